#include "platform/core/PdfCanvas.h"
#include "platform/core/PdfFile.h"
#include "platform/core/QPainterCanvas.h"

#include "support/Files.h"
#include "support/HostCommand.h"
#include "support/PrintOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Canvas;
using platform::FontMetrics;
using platform::FontSpec;
using platform::PdfCanvas;
using platform::PdfFile;

namespace {

constexpr int dpi = 600;
// An A5 sheet whose printable region starts 0.25 in from the left and 0.3 in from the top.
const QSize sheetPoints(420, 595);
const QRect printable(150, 180, 3200, 4500);

// Each character at its advance as the layout rounds it at the device's height.
QList<int> advancesOf(const FontSpec& font, const QString& text)
{
    QList<int> advances;
    for (QChar c : text)
        advances.append(qRound(FontMetrics::of(font).advance(c)));
    return advances;
}

void text(Canvas& canvas, QPoint at, const FontSpec& font, const QString& s,
    const std::optional<QRect>& clip = std::nullopt, const QColor& color = Qt::black)
{
    canvas.textOut(at, font, color, s, advancesOf(font, s), clip);
}

const FontSpec serif {QStringLiteral("Times New Roman"), 100};
const FontSpec serifSmall {QStringLiteral("Times New Roman"), 57};
const FontSpec serifBold {QStringLiteral("Times New Roman"), 80, true};
const FontSpec sansItalicUnderlined {QStringLiteral("Arial"), 70, false, true, true};
const FontSpec sansStruck {QStringLiteral("Arial"), 70, false, false, false, true};

// Everything a report page draws: texts in three faces with Cyrillic and ё, underline and
// strike-out, a text clipped to its frame, thin and wide lines, dashes, outlines, fills and
// a polygon, and a narrowed clip restored.
void firstPage(Canvas& canvas)
{
    text(canvas, QPoint(100, 100), serif, QStringLiteral("Свидетельство № 123 — Ёлкина Алёна"));
    text(canvas, QPoint(100, 300), serifBold, QStringLiteral("ВОДИТЕЛЬ категории «B» 2026"));
    text(canvas, QPoint(100, 450), sansItalicUnderlined, QStringLiteral("Подчёркнутый курсив"));
    text(canvas, QPoint(100, 600), sansStruck, QStringLiteral("Зачёркнуто"));
    text(canvas, QPoint(100, 800), serif, QStringLiteral("Обрезанный по рамке текст"),
        QRect(100, 800, 700, 60));
    text(canvas, QPoint(100, 950), serif, QStringLiteral("Серый"), std::nullopt, Qt::darkGray);
    // The same face at a second size, and a run the layout spread apart, some characters a
    // dot or two past their rounded advance.
    const QString spread = QStringLiteral("Разрядка мелким шрифтом: ёлка");
    QList<int> advances = advancesOf(serifSmall, spread);
    for (qsizetype i = 0; i < advances.size(); i += 3)
        advances[i] += 1 + int(i % 2);
    canvas.textOut(QPoint(1100, 950), serifSmall, Qt::black, spread, advances, std::nullopt);
    text(canvas, QPoint(1100, 1050), serifSmall, QStringLiteral("Ёлкина Алёна"));
    // A clip that cuts the descenders off, and one with room around the whole text.
    text(canvas, QPoint(2600, 100), serif, QStringLiteral("руду"), QRect(2600, 0, 500, 200));
    text(canvas, QPoint(2600, 300), serif, QStringLiteral("Ёлкина"), QRect(2500, 250, 650, 250));

    canvas.line(QPoint(100, 1200), QPoint(2000, 1200));
    canvas.line(QPoint(2000, 1300), QPoint(100, 1300));
    canvas.line(QPoint(100, 1400), QPoint(100, 2000));
    canvas.line(QPoint(300, 1400), QPoint(900, 1700));
    canvas.setPen({QColor(Qt::black), 7, Qt::SolidLine});
    canvas.line(QPoint(1000, 1400), QPoint(2500, 1400));
    canvas.setPen({QColor(Qt::black), 3, Qt::DashLine});
    canvas.line(QPoint(1000, 1600), QPoint(2500, 1600));
    canvas.setPen({QColor(Qt::black), 1, Qt::SolidLine});
    canvas.setBrush(std::nullopt);
    canvas.rectangle(QRect(QPoint(200, 2100), QPoint(1200, 2600)));
    canvas.setPen({QColor(Qt::black), 5, Qt::SolidLine});
    canvas.setBrush(QColor(Qt::lightGray));
    canvas.rectangle(QRect(QPoint(1400, 2100), QPoint(2400, 2600)));
    canvas.fillRect(QRect(200, 2800, 900, 100), Qt::black);
    canvas.setPen({QColor(Qt::black), 2, Qt::SolidLine});
    canvas.polygon({QPoint(1400, 2800), QPoint(2400, 2800), QPoint(1900, 3400)});

    const QRegion whole = canvas.clipRegion();
    canvas.intersectClipRect(QRect(0, 3600, 1000, 400));
    canvas.setPen({QColor(Qt::black), 1, Qt::SolidLine});
    canvas.line(QPoint(0, 3700), QPoint(3000, 3700));
    canvas.setClipRegion(whole);
    canvas.line(QPoint(0, 3900), QPoint(3000, 3900));
    // Past the printable region nothing lands.
    canvas.fillRect(QRect(3100, 4400, 400, 400), Qt::black);
}

void secondPage(Canvas& canvas)
{
    text(canvas, QPoint(400, 400), serif, QStringLiteral("Лист 2 из 2"));
}

QString throughQt(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    QPageLayout layout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    platform::QPainterCanvas canvas(writer, platform::QPainterCanvas::Printer, printable);
    firstPage(canvas);
    writer.newPage();
    secondPage(canvas);
    return path;
}

QString throughOurs(const QString& path)
{
    PdfFile file(path, QStringLiteral("Свидетельство"));
    EXPECT_TRUE(file.isOpen()) << file.errorString().toStdString();
    PdfCanvas canvas(file, QPoint(dpi, dpi), printable);
    canvas.beginPage(sheetPoints);
    firstPage(canvas);
    canvas.beginPage(sheetPoints);
    secondPage(canvas);
    EXPECT_TRUE(file.finish()) << file.errorString().toStdString();
    return path;
}

// Pixels inked in one picture and not in the other (grey below half counts as ink).
int inkDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128))
                ++differing;
    return differing;
}

int ink(const QImage& image, const QRect& within)
{
    int inked = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return inked;
}

int ink(const QImage& image) { return ink(image, image.rect()); }

class PdfCanvasTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

} // namespace

// The ink lands on the same dots as through Qt's PDF writer, whose output the printing tests
// measured; only the edges of glyphs may differ by a dot where the two writers round their
// positions differently.
TEST_F(PdfCanvasTest, thePagesHaveTheInkOfQtsPdfWriter)
{
    const QString qt = throughQt(path("qt.pdf"));
    const QString ours = throughOurs(path("ours.pdf"));
    EXPECT_EQ(pdfPageSize(ours), pdfPageSize(qt));
    EXPECT_EQ(pdfInfoField(ours, QStringLiteral("Pages")), QStringLiteral("2"));
    for (int page = 1; page <= 2; ++page) {
        const QImage expected = rasterAt600(qt, page);
        const QImage actual = rasterAt600(ours, page);
        ASSERT_FALSE(expected.isNull());
        ASSERT_EQ(actual.size(), expected.size()) << "page " << page;
        EXPECT_LE(inkDifference(actual, expected), ink(expected) / 100) << "page " << page;
    }
    const QImage page = rasterAt600(ours);
    // The dots the canvas rules put: the printable region's corner moves the origin, a thin
    // line leaves out its end pixel, a clip holds the ink inside it until it is restored.
    EXPECT_EQ(firstInkColumn(page, printable.y() + 1200), printable.x() + 100);
    EXPECT_EQ(qGray(page.pixel(printable.x() + 1999, printable.y() + 1200)), 0);
    EXPECT_GT(qGray(page.pixel(printable.x() + 2000, printable.y() + 1200)), 128);
    EXPECT_GT(qGray(page.pixel(printable.x() + 1500, printable.y() + 3700)), 128);
    EXPECT_EQ(qGray(page.pixel(printable.x() + 1500, printable.y() + 3900)), 0);
    EXPECT_GT(qGray(page.pixel(printable.right() + 10, printable.bottom() + 10)), 128);
    const QPoint corner = printable.topLeft();
    EXPECT_GT(ink(page, QRect(2600, 150, 500, 50).translated(corner)), 0);
    // Below the clip's edge (whose row the rasteriser inks, through Qt's writer as well) the
    // descenders are cut off.
    EXPECT_EQ(ink(page, QRect(2600, 201, 500, 49).translated(corner)), 0);
    EXPECT_GT(ink(page, QRect(2600, 360, 500, 40).translated(corner)), 0);
}

// The texts stay text in embedded faces cut down to the glyphs used: they read back as typed
// (ё kept), and the file holds a few kilobytes of each face, not the whole font. A face set
// at two sizes is two fonts of the file over one embedded program.
TEST_F(PdfCanvasTest, theTextReadsBackInEmbeddedCutDownFaces)
{
    const QString ours = throughOurs(path("ours.pdf"));
    const QString first = pageText(ours, 1);
    for (const char* expected :
        {"Свидетельство № 123 — Ёлкина Алёна", "ВОДИТЕЛЬ категории «B» 2026", "Подчёркнутый курсив",
            "Зачёркнуто", "Серый", "Разрядка мелким шрифтом: ёлка", "Ёлкина Алёна"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(pageText(ours, 2).contains(QStringLiteral("Лист 2 из 2")));
    EXPECT_EQ(pdfInfoField(ours, QStringLiteral("Title")), QStringLiteral("Свидетельство"));

    const QString fonts
        = QString::fromUtf8(runOnHost(QStringLiteral("pdffonts"), {hostPath(ours)}).out);
    const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(rows.size(), 5) << fonts.toStdString();
    EXPECT_EQ(readBytes(ours).count("/FontFile2"), 4);
    for (const QString& row : rows) {
        EXPECT_TRUE(row.contains(QStringLiteral("CID TrueType"))) << row.toStdString();
        EXPECT_TRUE(row.simplified().contains(QStringLiteral("Identity-H yes yes yes")))
            << row.toStdString();
    }
    EXPECT_LT(QFileInfo(ours).size(), 120 * 1024);
}

// A file that cannot be written says so and leaves nothing; a file given up leaves what was
// there before.
TEST_F(PdfCanvasTest, aFileThatCannotBeWrittenOrIsGivenUpLeavesWhatWasThere)
{
    const QString folderInItsPlace = path("taken.pdf");
    ASSERT_TRUE(QDir().mkpath(folderInItsPlace));
    {
        PdfFile file(folderInItsPlace, QString());
        EXPECT_FALSE(file.isOpen());
        PdfCanvas canvas(file, QPoint(dpi, dpi), printable);
        canvas.beginPage(sheetPoints);
        secondPage(canvas);
        EXPECT_FALSE(file.finish());
        EXPECT_FALSE(file.errorString().isEmpty());
    }
    EXPECT_TRUE(QFileInfo(folderInItsPlace).isDir());

    const QString earlier = path("earlier.pdf");
    writeBytes(earlier, "an earlier job");
    {
        PdfFile file(earlier, QString());
        PdfCanvas canvas(file, QPoint(dpi, dpi), printable);
        canvas.beginPage(sheetPoints);
        firstPage(canvas);
        file.abandon();
    }
    EXPECT_EQ(readBytes(earlier), QByteArray("an earlier job"));
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("earlier.pdf")});
}
