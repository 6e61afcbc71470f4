#pragma once

// The benchmarks' register: 100,000 lines in an SQLite file, over ten years of groups, each
// line with its 42 field texts, made once for the whole program.

#include "register/CertificateRegister.h"

#include "BenchRows.h"

#include <QTemporaryDir>

#include <memory>

namespace bench {

using namespace Qt::Literals::StringLiterals;

// 100,000 lines, or fewer where VORSELA_BENCH_ROWS asks for fewer.
inline int registerLines()
{
    static const int lines = benchRows(100000);
    return lines;
}

inline const QStringList kSurnames {u"Иванов"_s, u"Петров"_s, u"Сидоров"_s, u"Кузнецов"_s,
    u"Смирнов"_s, u"Попов"_s, u"Васильев"_s, u"Соколов"_s, u"Михайлов"_s, u"Новиков"_s};

// Records the benchmarks' lines into a register.
inline void fillRegister(CertificateRegister& reg)
{
    QList<RegisterEntry> batch;
    const int lines = registerLines();
    for (int i = 0; i < lines; ++i) {
        RegisterEntry entry;
        entry.printedAt = QDateTime(QDate(2016, 1, 1).addDays(i / 30), QTime(10, 0));
        entry.printer = u"A5Laser"_s;
        entry.leftMargin = entry.topMargin = entry.rightMargin = entry.bottomMargin = 15;
        entry.series = u"АБ%1"_s.arg(i % 997);
        entry.graduate
            = u"%1 Выпускник %2"_s.arg(kSurnames[i % kSurnames.size()]).arg(i, 6, 10, QChar(u'0'));
        entry.periodFrom = entry.printedAt.date().addMonths(-3);
        entry.periodTo = entry.printedAt.date();
        entry.category = u"категории \"В\" "_s;
        entry.transmission = u"с механической трансмиссией"_s;
        entry.issuedOn = entry.printedAt.date();
        entry.head = u"Петров П.П."_s;
        entry.school = u"АНО ДПО \"Автошкола\""_s;
        entry.school2 = u" "_s;
        entry.locality = u"г. Тверь"_s;
        entry.hours = QStringList(RegisterEntry::kHourCount, u"12"_s);
        entry.grades = QStringList(RegisterEntry::kGradeCount, u"Зачтено"_s);
        for (int f = 1; f <= RegisterEntry::kFieldCount; ++f)
            entry.fields.append(u"поле %1 выпускника %2"_s.arg(f).arg(i));
        batch.append(entry);
        if (batch.size() == 5000) {
            reg.record(batch);
            batch.clear();
        }
    }
}

// The lines in an SQLite file.
inline CertificateRegister& filledRegister()
{
    static QTemporaryDir folder;
    static std::unique_ptr<CertificateRegister> reg = [] {
        auto made = std::make_unique<CertificateRegister>(
            RegisterLocation::sqliteFile(folder.filePath(u"register.sqlite"_s)));
        fillRegister(*made);
        return made;
    }();
    return *reg;
}

} // namespace bench

using bench::filledRegister;
using bench::fillRegister;
using bench::registerLines;
