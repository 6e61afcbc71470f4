// Values and data sources handed to a report by name, as its texts read them.

#include "report/engine/rpDataSource.h"
#include "report/engine/rpExpression.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "templates/Templates.h"

#include "platform/core/NumberFormat.h"
#include "support/MessageRecorder.h"
#include "support/ReportTestHelpers.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Two rows: the first has an integer Часы of 42, the second a float of 12.5 and a name holding
// "[Page]" to show that values are not expanded again.
TrpListDataSource graduates()
{
    return TrpListDataSource({u("ФИО"), u("Серия"), u("Часы"), u("Выдано")},
        {{u("Иванов Иван"), u("АБ12"), 42, QDate(2026, 12, 1)},
            {u("Пётр [Page] Петров"), u("ВГ34"), 12.5, QDate(2026, 12, 2)}});
}

TEST(ReportData, textsReadValuesAndTheCurrentRowOfASourceByName)
{
    // Set to a comma for this scope, which is why 12.5 is expected as "12,5" below.
    const platform::ScopedNumberFormat comma {QLatin1Char(',')};
    TrpListDataSource rows = graduates();
    TrpReportData data;
    data.SetValue(u("Школа"), u("Автошкола «Ворсела»"));
    data.SetValue(u("Выпуск"), 7);
    // The source is handed in as a pointer, so First and Next called on rows afterwards change
    // what the texts read.
    data.SetDataSource(u("Выпускники"), &rows);
    TrpSystemVariables variables;
    // Every name the expander cannot resolve on its own is passed to data.Lookup.
    variables.lookup = [&data](const QString& name) { return data.Lookup(name); };
    const auto expand = [&](const char* text) {
        return rpExpandExpressions(u(text), QStringLiteral("[,]"), variables);
    };

    rows.First();
    // The lower-case "выпускники.серия" still reads АБ12, so source and field names match
    // regardless of case.
    EXPECT_EQ(expand("[Школа]: [Выпускники.ФИО], [выпускники.серия]"),
        u("Автошкола «Ворсела»: Иванов Иван, АБ12"));
    // Expressions compute: 7 + 1 gives 8, 42 * 2 gives 84.
    EXPECT_EQ(expand("[Выпуск + 1] [Выпускники.Часы * 2]"), u("8 84"));
    rows.Next();
    // A value is inserted as it is: the "[Page]" in a name is never read again.
    EXPECT_EQ(expand("[Выпускники.ФИО]"), u("Пётр [Page] Петров"));
    EXPECT_EQ(expand("[Выпускники.Часы]"), u("12,5"));
    // A "#" after the field gives its display format, so the date 2026-12-02 comes out as
    // 02.12.2026.
    EXPECT_EQ(expand("[Выпускники.Выдано #ddd.mm.yyyy]"), u("02.12.2026"));

    // What names nothing handed in stays an error, as any undeclared name.
    for (const char* unknown : {"[Выпускники.Адрес]", "[Слушатели.ФИО]", "[Директор]"}) {
        SCOPED_TRACE(unknown);
        // An unknown field, an unknown source and an unknown value each throw.
        EXPECT_THROW(expand(unknown), EExpressionError);
    }
    // A name that named nothing names what is handed in afterwards.
    data.SetValue(u("Директор"), u("Ёлкина А. А."));
    EXPECT_EQ(expand("[Директор]"), u("Ёлкина А. А."));
    TrpListDataSource listeners = graduates();
    listeners.First();
    data.SetDataSource(u("Слушатели"), &listeners);
    EXPECT_EQ(expand("[Слушатели.ФИО]"), u("Иванов Иван"));
    // Handing in nullptr removes the source, and its names fail again.
    data.SetDataSource(u("Выпускники"), nullptr);
    EXPECT_THROW(expand("[Выпускники.ФИО]"), EExpressionError);
}

TEST(ReportData, valuesOfEveryKindKeepTheirKind)
{
    EXPECT_EQ(rpValueOf(42).kind(), TrpValue::Integer);
    // 1 << 40 is beyond 32 bits and must come back exactly.
    EXPECT_EQ(rpValueOf(qint64(1) << 40).asInteger(), qint64(1) << 40);
    EXPECT_EQ(rpValueOf(2.5).kind(), TrpValue::Float);
    EXPECT_EQ(rpValueOf(true).kind(), TrpValue::Boolean);
    EXPECT_EQ(rpValueOf(QDate(2026, 1, 2)).kind(), TrpValue::Date);
    EXPECT_EQ(rpValueOf(QDateTime(QDate(2026, 1, 2), QTime(10, 0))).kind(), TrpValue::DateTime);
    EXPECT_EQ(rpValueOf(u("ё")).asString(), u("ё"));
    // A null QVariant reads as an empty string.
    EXPECT_EQ(rpValueOf(QVariant()).asString(), QString());
}

// The report hands what it was given to its texts while it prepares; the template keeps its
// expressions.
TEST(ReportData, aPreparedReportShowsWhatItWasHanded)
{
    MessageRecorder messages;
    TrpReport report;
    loadCertificateTemplate(report);
    allowExpressions(report);
    memo(report, u("Memo1"))->SetText(u("[Школа]"));
    memo(report, u("Memo5"))->SetText(u("[Выпускники.ФИО]"));
    TrpListDataSource rows = graduates();
    report.SetValue(u("Школа"), u("Автошкола «Ворсела»"));
    report.SetDataSource(u("Выпускники"), &rows);
    rows.First();
    // The cursor is left on the second row before preparing, so Memo5 shows Пётр.
    rows.Next();
    ASSERT_TRUE(report.PrepareReport(true));
    EXPECT_TRUE(report.Errors().isEmpty()) << report.Errors().join(u'|').toStdString();
    TrpReportPage& page = *report.PreviewPages().GetPage(0);
    EXPECT_EQ(memo(page, u("Memo1"))->Memo(), QStringList {u("Автошкола «Ворсела»")});
    EXPECT_EQ(memo(page, u("Memo5"))->Memo(), QStringList {u("Пётр [Page] Петров")});
    // The template's own memo keeps the expression; only the prepared page holds the value.
    EXPECT_EQ(memo(report, u("Memo5"))->Memo(), QStringList {u("[Выпускники.ФИО]")});
}

} // namespace
