/*
 * Moves the certificate page's four margins between the settings file and a TrpPageGeometry.
 * marginIn maps a Margin to its field in the geometry. loadMargins reads the margins and checks
 * the whole page with rpPageGeometryProblem. marginEntries turns the margins back into entries to
 * write, and readRefusal words why the file was not read as settings.
 */
#include "app/logic/SettingsMargins.h"

#include "platform/core/NumberFormat.h"

using namespace Qt::Literals::StringLiterals;

namespace settings {

double& marginIn(TrpPageGeometry& geometry, Margin margin)
{
    switch (margin) {
    case Margin::Top:
        return geometry.TopMargin;
    case Margin::Bottom:
        return geometry.BottomMargin;
    case Margin::Left:
        return geometry.LeftMargin;
    case Margin::Right:
        // Right breaks out to the return after the switch, so every path, even an out-of-range
        // enum value, returns a reference.
        break;
    }
    return geometry.RightMargin;
}

// The geometry is taken by value, so marginIn can hand out a reference into this copy.
double marginOf(TrpPageGeometry geometry, Margin margin) { return marginIn(geometry, margin); }

LoadedMargins loadMargins(const platform::TIniFile& ini, TrpPageGeometry page)
{
    // The margins are read into a copy, so the caller's page stays untouched until the whole set
    // passes the check.
    TrpPageGeometry read = page;
    for (const MarginKey& entry : kMargins)
        marginIn(read, entry.margin) = ini.ReadFloat(kPage, entry.key, kDefaultMargin);
    const QString problem = rpPageGeometryProblem(read);
    if (problem.isEmpty())
        return {read, {}};
    // All four margins go back to the default, not only the bad one, because the check judges them
    // together. The refusal still reports what the file held.
    for (const MarginKey& entry : kMargins)
        marginIn(page, entry.margin) = kDefaultMargin;
    const auto mm = [](double value) { return platform::FloatToStr(value); };
    return {page,
        u"Поля страницы в файле настроек не приняты, свидетельство печатается с полями по "
        u"15 мм (в файле: левое %1 мм, верхнее %2 мм, правое %3 мм, нижнее %4 мм; для "
        u"свидетельства на листе %5 × %6 мм не остаётся места)."_s.arg(mm(read.LeftMargin),
            mm(read.TopMargin), mm(read.RightMargin), mm(read.BottomMargin), mm(read.PaperWidth),
            mm(read.PaperHeight))};
}

QList<platform::ProfileEntry> marginEntries(const TrpPageGeometry& page, bool withDefaults)
{
    QList<platform::ProfileEntry> entries;
    for (const MarginKey& entry : kMargins) {
        const double margin = marginOf(page, entry.margin);
        // The exact comparison means only a margin equal to kDefaultMargin is left out when
        // writing without defaults.
        if (withDefaults || margin != kDefaultMargin)
            entries.append({kPage, entry.key, platform::FloatToStr(margin)});
    }
    return entries;
}

QString readRefusal(const platform::TIniFile& ini)
{
    QString why;
    switch (ini.Refusal()) {
    case platform::ProfileRefusal::None:
        return {};
    case platform::ProfileRefusal::NotAFile:
        why = u"это не обычный файл"_s;
        break;
    case platform::ProfileRefusal::TooLarge:
        // The limit is divided by 1024 × 1024 in integer arithmetic to give whole megabytes.
        why = u"он больше %1 МБ, файл настроек не бывает таким большим"_s.arg(
            platform::kProfileFileLimit / (1024 * 1024));
        break;
    case platform::ProfileRefusal::NotText:
        why = u"в нём не текст"_s;
        break;
    }
    return u"Не удалось прочитать файл настроек %1: %2. Настройки взяты по умолчанию."_s.arg(
        ini.FileName(), why);
}

} // namespace settings
