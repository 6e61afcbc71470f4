#include "platform/core/FontSetup.h"
#include "support/Faces.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// What a family's bold face is, as its font files make it: a bold cut drawn with heavier
// strokes, or no bold that reads as bold (a single face, or a bold cut with the regular
// strokes).
enum class Bold { OwnCut, NoneVisible };

struct FaceCase {
    QString family;
    Bold bold;
    const char* why;
    bool linuxName = false; // known on Linux only (hasLinuxFaces)
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.family.toStdString(); }

// The family whose bold face draws the family's bold text.
QString expectedBoldFamily(const FaceCase& c)
{
    return c.bold == Bold::OwnCut ? c.family : sansFace();
}

class BoldFace : public ::testing::TestWithParam<FaceCase> { };

// A family keeps its bold where its bold cut reads as bold, and borrows Arial's where it has
// none that does. The families whose bold is nearest their regular face in weight (Liberation
// Mono and Sans Narrow, Nimbus Roman) are where a choice that asks too much of a bold face
// shows first.
TEST_P(BoldFace, TheFamilyKeepsItsBoldOnlyWhereItReadsAsBold)
{
    const FaceCase& c = GetParam();
    const QString& family = c.family;
    if (family == u"MS Sans Serif" && !hasMsSansSerif())
        GTEST_SKIP() << "no MS Sans Serif here";
    if (c.linuxName && !hasLinuxFaces())
        GTEST_SKIP() << family.toStdString() << " is a family of Linux's font configuration";
    ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString() << " is not installed";
    const QString expected = expectedBoldFamily(c);
    EXPECT_EQ(platform::boldFaceFamily(family), expected) << c.why;
    // Drawn with a bold face of the family chosen (named with its foundry where two
    // foundries make the family).
    const QFontInfo bold(platform::pixelFont(family, 11, true));
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(bold.family(), QFontInfo(QFont(expected)).family());
    const QFont regular = platform::pixelFont(family, 11);
    EXPECT_EQ(regular.family(), family) << "the regular face keeps its family";
    EXPECT_FALSE(QFontInfo(regular).bold());
}

// Wine's Tahoma Bold is cut with the regular strokes on Linux; Windows' font services (Wine's
// under the Windows build) draw it visibly heavier.
const Bold kTahomaBold = boldWindowFace() == u"Tahoma" ? Bold::OwnCut : Bold::NoneVisible;

INSTANTIATE_TEST_SUITE_P(Families, BoldFace,
    ::testing::Values(FaceCase {sansFace(), Bold::OwnCut, "Arial or its metric twin"},
        FaceCase {serifFace(), Bold::OwnCut, "Times New Roman or its metric twin"},
        FaceCase {QStringLiteral("Liberation Mono"), Bold::OwnCut,
            "a bold cut of strokes a little heavier", true},
        FaceCase {
            QStringLiteral("Liberation Sans Narrow"), Bold::OwnCut, "a narrow bold cut", true},
        FaceCase {QStringLiteral("Nimbus Roman"), Bold::OwnCut,
            "a serif bold cut of moderate weight", true},
        FaceCase {
            QStringLiteral("URW Bookman"), Bold::OwnCut, "a light face and a demi-bold one", true},
        FaceCase {
            QStringLiteral("Tahoma"), kTahomaBold, "Wine's bold cut with the regular strokes"},
        FaceCase {QStringLiteral("MS Sans Serif"), Bold::NoneVisible, "a single face"}),
    [](const ::testing::TestParamInfo<FaceCase>& info) {
        std::string name = info.param.family.toStdString();
        std::erase(name, ' ');
        return name;
    });

} // namespace
