/*
 * Checks how the canvas paints onto a QImage: a line stops one pixel short of its end point, a
 * rectangle outline covers both of its corners, and the clip can be narrowed and then put back. It
 * also checks that text starts at the top of its cell, is spaced by the advances given, is cut by
 * its clip, and draws its underline or strike-out from the text's own start. Each test paints
 * inside a nested scope, so the canvas is destroyed before any pixel is read.
 */
#include "platform/core/QPainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

using platform::QPainterCanvas;

namespace {

// Every test starts from this 20 by 20 white image, so any black pixel found later was painted by
// the canvas.
QImage whiteImage()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Only exact black counts, so a grey anti-aliased pixel reads as not black.
bool black(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

TEST(QPainterCanvas, lineLeavesOutItsEndPixel)
{
    QImage image = whiteImage();
    {
        QPainterCanvas canvas(image);
        // The horizontal line from x 2 to x 8 should cover 2 to 7. The diagonal from (2,6) to
        // (8,12) moves one pixel per step, so (7,11) is its last painted pixel.
        canvas.line(QPoint(2, 3), QPoint(8, 3));
        canvas.line(QPoint(2, 6), QPoint(8, 12));
    }
    EXPECT_TRUE(black(image, 2, 3));
    EXPECT_TRUE(black(image, 7, 3));
    // On both lines the end point itself stays white.
    EXPECT_FALSE(black(image, 8, 3));
    EXPECT_TRUE(black(image, 7, 11));
    EXPECT_FALSE(black(image, 8, 12));
}

TEST(QPainterCanvas, rectangleOutlinePassesThroughBothCorners)
{
    QImage image = whiteImage();
    {
        QPainterCanvas canvas(image);
        // With no brush only the outline is drawn, so the inside point (5,5) must stay white.
        canvas.setBrush(std::nullopt);
        // A QRect made from two points includes both of them, giving columns 2 to 9 and rows 2 to
        // 7. The outline must reach (9,7) and must not spill over to (10,8).
        canvas.rectangle(QRect(QPoint(2, 2), QPoint(9, 7)));
    }
    EXPECT_TRUE(black(image, 2, 2));
    EXPECT_TRUE(black(image, 9, 7));
    EXPECT_FALSE(black(image, 10, 8));
    EXPECT_FALSE(black(image, 5, 5));
}

TEST(QPainterCanvas, clipNarrowsAndIsRestored)
{
    QImage image = whiteImage();
    {
        QPainterCanvas canvas(image);
        // The starting clip is saved so that it can be restored after the narrowing.
        const QRegion whole = canvas.clipRegion();
        // This keeps columns 0 to 9, so the line on row 5 must end at x 9.
        canvas.intersectClipRect(QRect(0, 0, 10, 20));
        canvas.line(QPoint(0, 5), QPoint(20, 5));
        canvas.setClipRegion(whole);
        canvas.line(QPoint(0, 8), QPoint(20, 8));
    }
    EXPECT_TRUE(black(image, 9, 5));
    EXPECT_FALSE(black(image, 10, 5));
    // After the saved region is set back, row 8 is painted past column 10.
    EXPECT_TRUE(black(image, 15, 8));
}

TEST(QPainterCanvas, textStartsAtTheCellTopAndStaysInItsClip)
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainterCanvas canvas(image);
        // Three characters with advances of 20, starting at x 5, sit at 5, 25 and 45. The clip
        // ends at x 35, so the second character is cut and the third is hidden.
        canvas.textOut(QPoint(5, 5), {QStringLiteral("Arial"), 16}, Qt::black,
            QStringLiteral("ЖЖЖ"), {20, 20, 20}, QRect(0, 0, 35, 30));
    }
    // top starts at the image height and right starts at 0, so the scan ends with the topmost row
    // and the rightmost column of any dark pixel.
    int top = 30;
    int right = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = qMin(top, y);
                right = qMax(right, x);
            }
        }
    }
    // The cell's internal leading lies above the capital.
    EXPECT_GE(top, 6);
    EXPECT_LE(top, 10);
    // The second character starts at 25; the clip cuts it at 35.
    EXPECT_EQ(right, 34);
}

// The underline and the strike-out run under the text's own characters, wherever the text
// starts, not from the canvas's left edge.
TEST(QPainterCanvas, underlineAndStrikeOutRunUnderTheTextItself)
{
    // One pass draws only the underline and the other draws only the strike-out, so each pass has
    // one decoration line to find.
    for (const bool underline : {true, false}) {
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainterCanvas canvas(image);
            // The font is 30 high, so the decoration is thick and long enough to find by its dark
            // run.
            platform::FontSpec font {QStringLiteral("Arial"), 30};
            font.underline = underline;
            font.strikeOut = !underline;
            // Four advances of 25 make the text 100 pixels wide, running from x 100. No clip is
            // given.
            canvas.textOut(QPoint(100, 10), font, Qt::black, QStringLiteral("ОООО"),
                {25, 25, 25, 25}, std::nullopt);
        }
        int longestRow = -1;
        int longest = 0;
        // Finds the row holding the longest unbroken run of dark pixels; the test takes that row
        // as the decoration line.
        for (int y = 0; y < image.height(); ++y) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
                if (run > longest) {
                    longest = run;
                    longestRow = y;
                }
            }
        }
        // The run must reach at least 90 of the text's 100 pixels.
        ASSERT_GE(longest, 90) << (underline ? "underline" : "strike-out");
        int first = -1;
        for (int x = 0; x < image.width() && first < 0; ++x)
            if (qGray(image.pixel(x, longestRow)) < 128)
                first = x;
        // The first dark pixel on that row must be at the text's start, x 100, and not at any
        // column to its left.
        EXPECT_EQ(first, 100) << (underline ? "underline" : "strike-out");
    }
}

} // namespace
