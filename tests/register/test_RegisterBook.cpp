#include "RegisterBackends.h"
#include "RegisterSamples.h"

#include "register/CertificateRegister.h"
#include "register/RegisterError.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using RegisterBookTest = RegisterBackend;
INSTANTIATE_FOR_BOTH_BACKENDS(RegisterBookTest);

QList<qint64> numbersOf(RegisterLineCursor& cursor)
{
    QList<qint64> numbers;
    for (cursor.first(); !cursor.atEnd(); cursor.next())
        numbers.append(cursor.line().number);
    return numbers;
}

// Lines 1…6 issued out of order across the turn of a month and the period's ends; line 5's
// sheet gave no date of issue, so the day it was printed (1 July) counts; lines 2 and 4 are
// spoiled, line 2 twice.
void fillRegister(CertificateRegister& reg)
{
    QList<RegisterEntry> entries {
        sampleEntry(QStringLiteral("Ёлкин Пётр Ильич"), QStringLiteral("АБ01"), QDate(2026, 6, 30)),
        sampleEntry(QStringLiteral("Иванов Иван"), QStringLiteral("АБ02"), QDate(2026, 6, 1)),
        sampleEntry(QStringLiteral("Петров Пётр"), QStringLiteral("АБ03"), QDate(2026, 7, 2)),
        sampleEntry(QStringLiteral("Сидоров Сидор"), QStringLiteral("АБ04"), QDate(2026, 5, 31)),
        sampleEntry(QStringLiteral("Без Даты"), QStringLiteral("АБ05"), QDate()),
        sampleEntry(QStringLiteral("Поздний"), QStringLiteral("АБ06"), QDate(2026, 8, 1)),
    };
    reg.record(entries);
    reg.markSpoiled(2, QStringLiteral("замята"), QDate(2026, 6, 2));
    reg.markSpoiled(2, QStringLiteral("порван"), QDate(2026, 6, 9));
    reg.markSpoiled(4, QStringLiteral("не тот год"), QDate(2026, 6, 3));
}

// Every line of the period once, of the kind asked, in the order asked; the ends of the period
// count, and the counts are those of the period's lines whatever kind the book lists.
TEST_P(RegisterBookTest, theBookTakesEveryLineOfItsPeriodOnceInItsOrder)
{
    CertificateRegister reg(location);
    fillRegister(reg);
    using Lines = RegisterBookQuery::Lines;
    using Order = RegisterBookQuery::Order;
    struct Case {
        const char* name;
        RegisterBookQuery query;
        QList<qint64> numbers;
        qint64 issued;
        qint64 spoiled;
    };
    const QDate june1(2026, 6, 1);
    const QDate july2(2026, 7, 2);
    const QList<Case> cases {
        {"all by number", {june1, july2, Lines::All, Order::ByNumber}, {1, 2, 3, 5}, 3, 1},
        {"all by date", {june1, july2, Lines::All, Order::ByDate}, {2, 1, 5, 3}, 3, 1},
        {"issued only", {june1, july2, Lines::Issued, Order::ByDate}, {1, 5, 3}, 3, 1},
        {"spoiled only", {QDate(2026, 5, 1), july2, Lines::Spoiled, Order::ByNumber}, {2, 4}, 3, 2},
        {"open ends", {{}, {}, Lines::All, Order::ByDate}, {4, 2, 1, 5, 3, 6}, 4, 2},
        {"one day", {july2, july2, Lines::All, Order::ByNumber}, {3}, 1, 0},
        {"empty period", {QDate(2025, 1, 1), QDate(2025, 12, 31), Lines::All, Order::ByNumber}, {},
            0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<RegisterLineCursor> cursor = reg.bookLines(c.query);
        EXPECT_EQ(numbersOf(*cursor), c.numbers);
        // Read again from its start, as a second pass over the book does.
        EXPECT_EQ(numbersOf(*cursor), c.numbers);
        const RegisterCounts counts = reg.bookCounts(c.query);
        EXPECT_EQ(counts.issued, c.issued);
        EXPECT_EQ(counts.spoiled, c.spoiled);
        EXPECT_EQ(counts.used(), c.issued + c.spoiled);
    }
}

// A line of the book is the register's line as stored: its texts as typed, its reasons, and
// the day of its first spoiling mark.
TEST_P(RegisterBookTest, aLineOfTheBookIsTheLineAsStored)
{
    CertificateRegister reg(location);
    fillRegister(reg);
    const std::unique_ptr<RegisterLineCursor> cursor
        = reg.bookLines({QDate(2026, 6, 1), QDate(2026, 6, 1), {}, {}});
    ASSERT_FALSE(cursor->atEnd());
    const RegisterLine line = cursor->line();
    EXPECT_EQ(line.number, 2);
    EXPECT_EQ(line.graduate, QStringLiteral("Иванов Иван"));
    EXPECT_EQ(line.series, QStringLiteral("АБ02"));
    EXPECT_EQ(line.desk, QStringLiteral("касса-1"));
    EXPECT_EQ(line.spoiledReason, QStringLiteral("замята; порван"));
    EXPECT_EQ(line.spoiledOn, QDate(2026, 6, 2));
    cursor->next();
    EXPECT_TRUE(cursor->atEnd());
    EXPECT_EQ(reg.entry(4).spoiledOn, QDate(2026, 6, 3));
    EXPECT_FALSE(reg.entry(1).spoiledOn.isValid());
}

// A register this desk may only read still gives its book.
TEST_P(RegisterBookTest, aReadOnlyRegisterGivesItsBook)
{
    {
        CertificateRegister reg(location);
        fillRegister(reg);
    }
    if (GetParam() == RegisterLocation::Kind::SQLite) {
        QFile::setPermissions(location.file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    } else {
        runStatements({QStringLiteral("DROP ROLE IF EXISTS book_%1").arg(location.database),
            QStringLiteral("CREATE ROLE book_%1 LOGIN").arg(location.database),
            QStringLiteral("GRANT SELECT ON certificates, certificate_texts, register_schema TO "
                           "book_%1")
                .arg(location.database)});
        location.user = QStringLiteral("book_%1").arg(location.database);
    }
    CertificateRegister reg(location);
    if (GetParam() == RegisterLocation::Kind::PostgreSQL) {
        EXPECT_TRUE(reg.readOnly());
    }
    EXPECT_EQ(numbersOf(*reg.bookLines({})), (QList<qint64> {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(reg.bookCounts({}).used(), 6);
}

} // namespace
