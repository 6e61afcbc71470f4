// Reports with bands prepared from their data: rows, groups, totals, page heads and feet,
// stretched rows, and the templates that describe them.

#include "report/engine/rpDataSource.h"
#include "report/engine/rpPreviewPages.h"
#include "report/engine/rpReport.h"
#include "report/model/rpBands.h"
#include "report/model/rpReadError.h"
#include "report/render/rpRenderMemo.h"

#include "support/MessageRecorder.h"
#include "support/ReportTestHelpers.h"
#include "support/Utf8.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A band of the fixture with one text across it.
QString band(const char* cls, const char* name, double height, const char* text,
    const char* extra = "", const char* memoExtra = "")
{
    return QStringLiteral(R"(<%1 Name="%2" Width="378" Height="%3" %4>
      <TrpMemoView Name="%2Text" Width="378" Height="%3" Font.Name="Liberation Serif" Font.Height="-9" ParentFont="false" %5><Lines Name="Memo"><Line>%6</Line></Lines></TrpMemoView>
    </%1>)")
        .arg(u(cls), u(name))
        .arg(height)
        .arg(u(extra), u(memoExtra), u(text).toHtmlEscaped());
}

// A page 100 mm wide and 60 mm high (226.8 pixels) without margins, holding the bands.
QString page(const QString& bands, const char* extra = "")
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<TrpReport Name="Список">
  <TrpReportPage Name="Page1" PaperWidth="100" PaperHeight="60" PaperSize="256" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0" %1>
    %2
  </TrpReportPage>
</TrpReport>
)")
        .arg(u(extra), bands);
}

void load(TrpReport& report, const QString& xml)
{
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    report.LoadFromStream(buffer);
    report.EngineOptions().SilentMode = simSilent;
}

// A prepared text: what it shows and where, from the page's printable area's top.
struct Shown {
    QString name;
    QString text;
    double top = 0;
    double height = 0;
};

QList<Shown> shownOn(TrpReport& report, int index)
{
    QList<Shown> shown;
    TrpReportPage* prepared = report.PreviewPages().GetPage(index);
    for (TrpComponent* object : prepared->AllObjects()) {
        if (auto* text = dynamic_cast<TrpCustomMemoView*>(object))
            shown.append({text->Name(), text->Memo().join(u'\n'), text->AbsTop(), text->Height()});
    }
    std::stable_sort(
        shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.top < b.top; });
    return shown;
}

QStringList textsOf(const QList<Shown>& shown, const QString& name)
{
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.name == name)
            texts.append(s.text);
    }
    return texts;
}

// Pupils by month: January 3, February 20, March 1; hours 1, 2, 3, … by row.
TrpListDataSource pupils(int january = 3, int february = 20, int march = 1)
{
    QList<QVariantList> rows;
    int number = 0;
    for (const auto& [month, count] :
        {std::pair {u("январь"), january}, {u("февраль"), february}, {u("март"), march}}) {
        for (int i = 0; i < count; ++i) {
            ++number;
            rows.append({u("Ученик %1").arg(number), month, number});
        }
    }
    return TrpListDataSource({u("ФИО"), u("Месяц"), u("Часы")}, rows);
}

QString bookBands()
{
    return band("TrpPageHeaderBand", "Шапка", 20, "Лист [Page] из [TotalPages]")
        + band("TrpReportTitleBand", "Титул", 15, "[Школа]")
        + band("TrpColumnHeaderBand", "Колонки", 10, "ФИО")
        + band("TrpGroupHeaderBand", "Месяц", 10, "[Ученики.Месяц]", R"(Condition="Ученики.Месяц")")
        + band("TrpMasterDataBand", "Строка", 10, "[Line]. [Ученики.ФИО]", R"(DataSet="Ученики")")
        + band("TrpGroupFooterBand", "ИтогМесяца", 10,
            "[Ученики.Месяц]: [COUNT()] / [SUM(Ученики.Часы)]")
        + band("TrpReportSummaryBand", "Итог", 10, "Всего [COUNT()], часов [SUM(Ученики.Часы)]")
        + band("TrpPageFooterBand", "Подвал", 10, "[Page]/[TotalPages]");
}

constexpr double kPageHeight = 60 * rp01cm;

TEST(BandReport, everyRowOnceInOrderWithHeadsFeetGroupsAndTotals)
{
    TrpReport report;
    load(report, page(bookBands()));
    TrpListDataSource rows = pupils();
    report.SetDataSource(u("Ученики"), &rows);
    report.SetValue(u("Школа"), u("Автошкола «Ворсела»"));
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();

    const int count = report.PreviewPages().Count();
    ASSERT_GE(count, 2);
    QStringList rowsSeen;
    QStringList footers;
    QStringList summaries;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QList<Shown> shown = shownOn(report, i);
        // Heads first, the foot at the bottom, "page of pages" right on every page.
        ASSERT_GE(shown.size(), 3);
        EXPECT_EQ(shown[0].text, u("Лист %1 из %2").arg(i + 1).arg(count));
        EXPECT_EQ(textsOf(shown, u("КолонкиText")), QStringList {u("ФИО")});
        EXPECT_EQ(shown.last().text, u("%1/%2").arg(i + 1).arg(count));
        EXPECT_NEAR(shown.last().top, kPageHeight - 10, 1e-6);
        EXPECT_EQ(textsOf(shown, u("ТитулText")),
            i == 0 ? QStringList {u("Автошкола «Ворсела»")} : QStringList {});
        // Nothing of the flow runs into the foot.
        for (const Shown& s : shown) {
            if (s.name != u("ПодвалText")) {
                EXPECT_LE(s.top + s.height, kPageHeight - 10 + 1e-6) << s.text.toStdString();
            }
        }
        rowsSeen += textsOf(shown, u("СтрокаText"));
        footers += textsOf(shown, u("ИтогМесяцаText"));
        summaries += textsOf(shown, u("ИтогText"));
    }
    QStringList expected;
    for (int i = 1; i <= 24; ++i)
        expected.append(u("%1. Ученик %1").arg(i));
    EXPECT_EQ(rowsSeen, expected);
    // A group's footer counts its own rows and reads its own last row.
    EXPECT_EQ(
        footers, (QStringList {u("январь: 3 / 6"), u("февраль: 20 / 270"), u("март: 1 / 24")}));
    EXPECT_EQ(summaries, QStringList {u("Всего 24, часов 300")});
    // The template keeps its expressions.
    EXPECT_EQ(memo(report, u("СтрокаText"))->Memo(), QStringList {u("[Line]. [Ученики.ФИО]")});
}

TEST(BandReport, aGroupHeaderNeverEndsAPage)
{
    TrpReport report;
    load(report, page(bookBands()));
    // Sizes chosen so that a group header falls on the last line of a page unless it moves.
    for (int january = 1; january <= 18; ++january) {
        SCOPED_TRACE(january);
        TrpListDataSource rows = pupils(january, 3, 0);
        report.SetDataSource(u("Ученики"), &rows);
        report.SetValue(u("Школа"), u("Школа"));
        ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
        for (int i = 0; i < report.PreviewPages().Count(); ++i) {
            const QList<Shown> shown = shownOn(report, i);
            // The last flow band above the foot is never a group's header.
            ASSERT_GE(shown.size(), 2);
            EXPECT_NE(shown[shown.size() - 2].name, u("МесяцText")) << "page " << i + 1;
        }
    }
}

TEST(BandReport, anEmptySourcePrintsItsHeadsAndTotalsOrNothingAsTheBandSays)
{
    TrpListDataSource none({u("ФИО"), u("Месяц"), u("Часы")}, {});
    {
        TrpReport report;
        load(report, page(bookBands()));
        report.SetDataSource(u("Ученики"), &none);
        report.SetValue(u("Школа"), u("Школа"));
        ASSERT_TRUE(report.PrepareReport());
        ASSERT_EQ(report.PreviewPages().Count(), 1);
        const QList<Shown> shown = shownOn(report, 0);
        EXPECT_EQ(textsOf(shown, u("ИтогText")), QStringList {u("Всего 0, часов 0")});
        EXPECT_EQ(textsOf(shown, u("СтрокаText")), QStringList {});
        EXPECT_EQ(textsOf(shown, u("ИтогМесяцаText")), QStringList {});
        EXPECT_EQ(shown.first().text, u("Лист 1 из 1"));
    }
    {
        QString bands = bookBands();
        bands.replace(u(R"(DataSet="Ученики")"), u(R"(DataSet="Ученики" PrintIfEmpty="false")"));
        TrpReport report;
        load(report, page(bands));
        report.SetDataSource(u("Ученики"), &none);
        report.SetValue(u("Школа"), u("Школа"));
        ASSERT_TRUE(report.PrepareReport());
        EXPECT_EQ(report.PreviewPages().Count(), 0);
    }
}

// A long name wraps inside its cell: the row grows to the text, the cells that take the row's
// height grow with it, and the next row starts below it.
TEST(BandReport, aStretchedRowGrowsToItsTextAndItsCellsWithIt)
{
    const QString cells = u(
        R"(<TrpMasterDataBand Name="Строка" DataSet="Ученики" Stretched="true" Width="378" Height="16">
      <TrpMemoView Name="ФИО" Width="100" Height="16" StretchMode="smActualHeight" Font.Name="Liberation Serif" Font.Height="-9" ParentFont="false"><Lines Name="Memo"><Line>[Ученики.ФИО]</Line></Lines></TrpMemoView>
      <TrpMemoView Name="Часы" Left="100" Width="50" Height="16" StretchMode="smMaxHeight" Frame.Typ="ftLeft,ftRight,ftTop,ftBottom" Font.Name="Liberation Serif" Font.Height="-9" ParentFont="false"><Lines Name="Memo"><Line>[Ученики.Часы]</Line></Lines></TrpMemoView>
    </TrpMasterDataBand>)");
    TrpReport report;
    load(report, page(cells));
    const QString longName
        = u("Константинопольский Александр-Христофор Вольдемарович ").repeated(2).trimmed();
    TrpListDataSource rows(
        {u("ФИО"), u("Часы")}, {{u("Иванов"), 1}, {longName, 2}, {u("Ёлкин"), 3}});
    report.SetDataSource(u("Ученики"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
    ASSERT_EQ(report.PreviewPages().Count(), 1);
    const QList<Shown> shown = shownOn(report, 0);
    QList<Shown> names;
    QList<Shown> hours;
    for (const Shown& s : shown)
        (s.name == u("ФИО") ? names : hours).append(s);
    ASSERT_EQ(names.size(), 3);
    ASSERT_EQ(hours.size(), 3);
    const Shown first = names[0];
    EXPECT_EQ(first.text, u("Иванов"));
    EXPECT_DOUBLE_EQ(first.height, 16);
    const Shown tall = names[1];
    EXPECT_EQ(tall.text, longName);
    EXPECT_NEAR(tall.top, 16, 1e-6);
    TrpMemoView probe;
    probe.SetWidth(100);
    probe.SetHeight(16);
    TrpFont font = probe.Font();
    font.Name = u("Liberation Serif");
    font.Height = -9;
    probe.SetFont(font);
    ASSERT_GT(rpMemoLineCount(probe, {longName}), 2);
    EXPECT_DOUBLE_EQ(tall.height, rpMemoTextHeight(probe, {longName}));
    const Shown tallHours = hours[1];
    EXPECT_EQ(tallHours.text, u("2"));
    EXPECT_DOUBLE_EQ(tallHours.height, tall.height);
    const Shown after = names[2];
    EXPECT_EQ(after.text, u("Ёлкин"));
    EXPECT_NEAR(after.top, tall.top + tall.height, 1e-6);
}

// A row taller than a page is cut at the page's bottom, said in the report's errors, and the
// rows after it go on on the next page.
TEST(BandReport, aRowTallerThanAPageIsCutAndSaid)
{
    TrpReport report;
    load(report,
        page(band("TrpMasterDataBand", "Строка", 12, "[Ученики.ФИО]",
            R"(DataSet="Ученики" Stretched="true")", R"(StretchMode="smActualHeight")")));
    TrpListDataSource rows(
        {u("ФИО")}, {{u("Первый")}, {u("Очень длинное имя ").repeated(400)}, {u("Третий")}});
    report.SetDataSource(u("Ученики"), &rows);
    EXPECT_FALSE(report.PrepareReport());
    ASSERT_EQ(report.Errors().size(), 1);
    EXPECT_TRUE(report.Errors()[0].startsWith(u("Band Строка is ")))
        << report.Errors()[0].toStdString();
    ASSERT_EQ(report.PreviewPages().Count(), 3);
    EXPECT_EQ(shownOn(report, 0)[0].text, u("Первый"));
    ASSERT_EQ(shownOn(report, 1).size(), 1);
    const Shown cut = shownOn(report, 1)[0];
    EXPECT_LE(cut.top + cut.height, kPageHeight + 1e-6);
    EXPECT_EQ(shownOn(report, 2)[0].text, u("Третий"));
}

// A value from the data is inserted as it stands: brackets in a name are not read again.
TEST(BandReport, aValueFromTheDataIsNeverReadAsAnExpression)
{
    TrpReport report;
    load(report,
        page(band("TrpMasterDataBand", "Строка", 10, "[Ученики.ФИО]", R"(DataSet="Ученики")")));
    TrpListDataSource rows({u("ФИО")}, {{u("Пётр [Page] [SUM(1)] Петров")}});
    report.SetDataSource(u("Ученики"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
    EXPECT_EQ(shownOn(report, 0)[0].text, u("Пётр [Page] [SUM(1)] Петров"));
}

// A text is read once for its expressions and then expanded for every row: each object still
// gets its own delimiters and display format, and each row its own values.
TEST(BandReport, theSameTextInTwoObjectsIsExpandedByEachObjectsOwnRules)
{
    const QString memo = QStringLiteral(
        R"(<TrpMemoView Name="%1" Width="189" Height="10" %2><Lines Name="Memo"><Line>&lt;Ученики.Часы&gt; [Ученики.Часы]</Line></Lines></TrpMemoView>)");
    TrpReport report;
    load(report,
        page(QStringLiteral(
            R"(<TrpMasterDataBand Name="Строка" Width="378" Height="10" DataSet="Ученики">%1%2</TrpMasterDataBand>)")
                 .arg(memo.arg(u("Квадратные"),
                          u(R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%3.2d")")),
                     memo.arg(u("Угловые"), u(R"(Left="189" ExpressionDelimiters="&lt;,&gt;")")))));
    TrpListDataSource rows = pupils(2, 0, 0);
    report.SetDataSource(u("Ученики"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
    const QList<Shown> shown = shownOn(report, 0);
    EXPECT_EQ(textsOf(shown, u("Квадратные")),
        (QStringList {u("<Ученики.Часы>  01"), u("<Ученики.Часы>  02")}));
    EXPECT_EQ(
        textsOf(shown, u("Угловые")), (QStringList {u("1 [Ученики.Часы]"), u("2 [Ученики.Часы]")}));
}

// A page without bands that names a data source prints once per row, its fields bound to the
// row's values; a field the rows lack is said with the object's name.
TEST(DataPage, aPageOfADataSetPrintsOncePerRowWithItsFieldsFromTheRow)
{
    const QString xml = page(
        u(R"(<TrpMemoView Name="Имя" Width="200" Height="20" DataSet="Ученики" DataField="ФИО"><Lines Name="Memo"><Line>образец</Line></Lines></TrpMemoView>
    <TrpMemoView Name="Номер" Top="20" Width="200" Height="20" AllowExpressions="false"><Lines Name="Memo"><Line>[Line]</Line></Lines></TrpMemoView>)"),
        R"(DataSet="Ученики")");
    TrpReport report;
    load(report, xml);
    TrpListDataSource rows({u("ФИО")}, {{u("Иванов [Page]")}, {u("Пётр Ёлкин")}, {u("")}});
    report.SetDataSource(u("Ученики"), &rows);
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(u'|').toStdString();
    ASSERT_EQ(report.PreviewPages().Count(), 3);
    EXPECT_EQ(shownOn(report, 0)[0].text, u("Иванов [Page]"));
    EXPECT_EQ(shownOn(report, 1)[0].text, u("Пётр Ёлкин"));
    EXPECT_EQ(shownOn(report, 2)[0].text, QString());
    EXPECT_EQ(shownOn(report, 2)[1].text, u("[Line]"));
    // The template keeps its own text.
    EXPECT_EQ(memo(report, u("Имя"))->Memo(), QStringList {u("образец")});

    TrpListDataSource other({u("Фамилия")}, {{u("Иванов")}});
    report.SetDataSource(u("Ученики"), &other);
    EXPECT_FALSE(report.PrepareReport());
    EXPECT_EQ(
        report.Errors(), QStringList {u("Имя: No field \"Ученики.ФИО\" in the report's data")});
    EXPECT_EQ(report.PreviewPages().Count(), 0);
}

// What keeps a band report from being prepared is said, and nothing is prepared.
TEST(BandReport, aReportItsDataCannotFillIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        QString bands;
        const char* source; // the name the rows are handed in under
        const char* error;
    };
    const Case cases[] = {
        {"no source under the band's name",
            band("TrpMasterDataBand", "Строка", 10, "x", R"(DataSet="Ученики")"), "Слушатели",
            "Строка: no data source \"Ученики\" was handed to the report"},
        {"a data band naming no source", band("TrpMasterDataBand", "Строка", 10, "x"), "Ученики",
            "Строка: the data band names no data source"},
        {"an aggregate outside a footer",
            band("TrpMasterDataBand", "Строка", 10, "[SUM(Ученики.Часы)]", R"(DataSet="Ученики")"),
            "Ученики", "СтрокаText: SUM is counted only in a group footer or a summary"},
        {"a sum of texts",
            band("TrpMasterDataBand", "Строка", 10, "x", R"(DataSet="Ученики")")
                + band("TrpReportSummaryBand", "Итог", 10, "[SUM(Ученики.ФИО)]"),
            "Ученики", "Итог: SUM(Ученики.ФИО) adds up numbers, not \"Ученик 1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrpReport report;
        load(report, page(c.bands));
        TrpListDataSource rows = pupils();
        report.SetDataSource(u(c.source), &rows);
        EXPECT_FALSE(report.PrepareReport());
        EXPECT_EQ(report.Errors(), QStringList {u(c.error)});
        EXPECT_EQ(report.PreviewPages().Count(), 0);
    }
}

// A template whose bands do not make a report is refused where it goes wrong.
TEST(BandTemplate, aBrokenBandStructureIsRefusedOnItsLine)
{
    const QString data = band("TrpMasterDataBand", "Строка", 10, "x", R"(DataSet="Ученики")");
    const QString header = band("TrpGroupHeaderBand", "Группа", 10, "x", R"(Condition="1")");
    const QString footer = band("TrpGroupFooterBand", "Конец", 10, "x");
    struct Case {
        const char* name;
        QString bands;
        const char* reason;
        // The object whose line the fault gives: by default the band the reason names.
        const char* at = nullptr;
    };
    const Case cases[] = {
        {"two data bands", data + band("TrpMasterDataBand", "Ещё", 10, "x"),
            "Ещё: a second data band on page Page1"},
        {"a group header after the data band", data + header,
            "Группа: a group header after the data band"},
        {"a group footer before the data band", header + footer + data,
            "Конец: a group footer before the data band"},
        {"more footers than groups",
            header + data + footer + band("TrpGroupFooterBand", "Лишний", 10, "x"),
            "Лишний: a group footer without a group to end"},
        {"a band inside a band",
            u(R"(<TrpPageHeaderBand Name="Внешняя" Height="10"><TrpPageFooterBand Name="Внутри" Height="5"/></TrpPageHeaderBand>)"),
            "Внутри: a band lies only on a report page"},
        // Only the page's end shows that no data band came (a fuzzing finding: the band
        // structure of such a template was broken after loading).
        {"a group header and no data band", header, "Группа: a group header without a data band",
            "Page1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString xml = page(c.bands);
        TrpReport report;
        try {
            load(report, xml);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.fault().reason, u(c.reason));
            // The line of the band that breaks the structure, or of its page.
            const QString name = c.at ? u(c.at) : u(c.reason).section(u':', 0, 0);
            const int line
                = int(xml.left(xml.indexOf(u("Name=\"%1\"").arg(name))).count(u'\n')) + 1;
            EXPECT_EQ(e.fault().line, line);
        }
    }
}

// Bands and their properties go into a template and come back the same; a page of bands
// prepared, saved as a prepared report and loaded again shows the same.
TEST(BandTemplate, bandsStreamBothWaysAndPreparedPagesKeepThem)
{
    TrpReport report;
    load(report, page(bookBands()));
    QByteArray written;
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        report.SaveToStream(buffer);
    }
    TrpReport again;
    load(again, QString::fromUtf8(written));
    auto* data = dynamic_cast<TrpMasterDataBand*>(again.FindObject(u("Строка")));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->DataSet(), u("Ученики"));
    auto* group = dynamic_cast<TrpGroupHeaderBand*>(again.FindObject(u("Месяц")));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Condition(), u("Ученики.Месяц"));
    EXPECT_EQ(again.FindObject(u("Подвал"))->ClassName(), u("TrpPageFooterBand"));

    TrpListDataSource rows = pupils();
    again.SetDataSource(u("Ученики"), &rows);
    again.SetValue(u("Школа"), u("Школа"));
    ASSERT_TRUE(again.PrepareReport());
    QByteArray prepared;
    {
        QBuffer buffer(&prepared);
        buffer.open(QIODevice::WriteOnly);
        again.PreviewPages().SaveToStream(buffer);
    }
    TrpReport loaded;
    QBuffer buffer(&prepared);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(loaded.PreviewPages().LoadFromStream(buffer));
    ASSERT_EQ(loaded.PreviewPages().Count(), again.PreviewPages().Count());
    for (int i = 0; i < loaded.PreviewPages().Count(); ++i) {
        const QList<Shown> before = shownOn(again, i);
        const QList<Shown> after = shownOn(loaded, i);
        ASSERT_EQ(before.size(), after.size());
        for (qsizetype k = 0; k < before.size(); ++k) {
            EXPECT_EQ(after[k].text, before[k].text);
            EXPECT_DOUBLE_EQ(after[k].top, before[k].top);
        }
    }
}

} // namespace
