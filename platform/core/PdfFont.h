#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

namespace platform {

// One face embedded in a PDF file: the glyphs that the file's pages use, what character each
// stands for (so that the text can be read back), and the face's TrueType program cut down
// to those glyphs.
//
// The cut keeps every glyph's number: the glyphs not used are left empty, so the pages can
// name glyphs by their numbers in the face (a CID font with the identity map) and no glyph
// is renumbered. A composite glyph keeps the glyphs it is made of.
class PdfFont {
public:
    explicit PdfFont(const QRawFont& face);

    // Whether the face has a TrueType program to embed (a 'glyf' table); a face without one
    // is drawn as outlines instead.
    bool embeddable() const { return FEmbeddable; }
    const QRawFont& face() const { return FFace; }
    // The face's name without spaces, as PDF names a font ("LiberationSerif-Bold").
    QString postScriptName() const;

    // The pages set the face at sizes (in the page's units), each a font of the file of its
    // own: its widths are the advances the layout gives the glyphs at that size, so that a
    // run of glyphs at those advances needs no adjustment between them. The index of a size,
    // noted when first asked for.
    int sizeIndex(double size);
    double size(int index) const { return FSizes[size_t(index)].size; }
    // Notes that a glyph is used for a character at a size with the given advance, and answers
    // the advance the size's widths give it: the first one noted.
    int use(quint32 glyph, QChar character, int size, int advance);
    bool empty() const { return FUsedCount == 0; }

    // The face's program with the used glyphs only, as a TrueType file.
    QByteArray subset() const;
    // The advances of the glyphs used at a size in thousandths of the em: the W array's body
    // of that size's font.
    QByteArray widths(int size) const;
    // The map from the used glyphs to their characters: the font's ToUnicode CMap.
    QByteArray toUnicode() const;

    // The face's measures in thousandths of the em, for the font descriptor.
    struct Measures {
        int ascent = 0;
        int descent = 0;
        int capHeight = 0;
        int xMin = 0;
        int yMin = 0;
        int xMax = 0;
        int yMax = 0;
        double italicAngle = 0;
    };
    Measures measures() const;

    // The face's tables that an embedded face is made of, read from the face once for the
    // program's life: a document that embeds a face costs no copy of its tables.
    struct Tables {
        QByteArray head, hhea, maxp, loca, glyf, hmtx, cmap, os2, cvt, fpgm, prep, post;
    };

private:
    QRawFont FFace;
    std::shared_ptr<const Tables> FTables;
    bool FEmbeddable = false;
    int FUnitsPerEm = 1000;
    // By glyph number: the character a used glyph stands for, 0 for a glyph not used.
    std::vector<char16_t> FUsed;
    int FUsedCount = 0;
    struct Size {
        double size = 0;
        // By glyph number: the glyph's advance at this size, -1 for a glyph not used at it.
        std::vector<int> advances;
    };
    std::vector<Size> FSizes;
};

} // namespace platform
