/*
 * Reads a face's TrueType tables once per face, then records which glyphs the pages used, the
 * first character each one stood for, and its advance at each size. PdfFile::font() creates one
 * PdfFont per face and gets a size index from sizeIndex(); each drawn glyph goes through use(),
 * which settles its advance. When the file is finished, subset() builds a font program holding
 * only the used glyphs and the glyphs they are made of. widths(), toUnicode() and measures()
 * supply the /W array, the character map and the descriptor's numbers from the same record.
 */
#include "PdfFont.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// TrueType numbers are big-endian; a read past a table's end gives 0, so a damaged table
// yields empty glyphs rather than a read outside it.
quint32 u16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint32(p[0]) << 8 | p[1];
}

qint32 s16(const QByteArray& data, qsizetype at) { return qint16(quint16(u16(data, at))); }

quint32 u32(const QByteArray& data, qsizetype at)
{
    // The two halves are read separately, so a value cut off by the table's end keeps only the
    // half that lies inside.
    return u16(data, at) << 16 | u16(data, at + 2);
}

void put16(QByteArray& data, qsizetype at, quint32 value)
{
    data[at] = char(value >> 8 & 0xff);
    data[at + 1] = char(value & 0xff);
}

void put32(QByteArray& data, qsizetype at, quint32 value)
{
    put16(data, at, value >> 16);
    put16(data, at + 2, value & 0xffff);
}

void append32(QByteArray& data, quint32 value)
{
    data.append(char(value >> 24 & 0xff));
    data.append(char(value >> 16 & 0xff));
    data.append(char(value >> 8 & 0xff));
    data.append(char(value & 0xff));
}

quint32 checksum(const QByteArray& data)
{
    // The sum of big-endian 32-bit words, wrapping modulo 2^32; callers pad the data to four bytes
    // first.
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4)
        sum += u16(data, at) << 16 | u16(data, at + 2);
    return sum;
}

void padToFour(QByteArray& data)
{
    while (data.size() % 4 != 0)
        data.append('\0');
}

// The glyphs that a composite glyph is made of (none for a simple glyph).
QList<quint32> components(const QByteArray& glyph)
{
    constexpr quint32 argsAreWords = 0x0001;
    constexpr quint32 haveScale = 0x0008;
    constexpr quint32 moreComponents = 0x0020;
    constexpr quint32 haveXYScale = 0x0040;
    constexpr quint32 haveTwoByTwo = 0x0080;
    QList<quint32> parts;
    // Fewer than ten bytes means there is no header; a non-negative contour count marks a simple
    // glyph.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return parts;
    qsizetype at = 10;
    quint32 flags = moreComponents;
    while ((flags & moreComponents) != 0 && at + 4 <= glyph.size()) {
        // Each component is its flags and glyph number, then its offsets (two words or two bytes),
        // then its scale (none, one, two or four words); with argsAreWords and haveScale set, the
        // step is 4 + 4 + 2 = 10 bytes.
        flags = u16(glyph, at);
        parts.append(u16(glyph, at + 2));
        at += 4 + ((flags & argsAreWords) != 0 ? 4 : 2);
        if ((flags & haveScale) != 0)
            at += 2;
        else if ((flags & haveXYScale) != 0)
            at += 4;
        else if ((flags & haveTwoByTwo) != 0)
            at += 8;
    }
    return parts;
}

QByteArray hex4(quint32 value) { return QByteArray::number(value, 16).rightJustified(4, '0'); }

} // namespace

namespace {

// Faces are told apart by name, style and weight, as the program's font service keeps them.
std::shared_ptr<const PdfFont::Tables> tablesOf(const QRawFont& face)
{
    // Shared by every PdfFont of the same face and kept for the program's life; a table the face
    // lacks is empty, and the readers above then see zeros.
    static QHash<QString, std::shared_ptr<const PdfFont::Tables>> known;
    const QString key = face.familyName() + u'\n' + face.styleName() + u'\n'
        + QString::number(face.weight()) + u'\n' + QString::number(int(face.style()));
    auto found = known.constFind(key);
    if (found != known.constEnd())
        return *found;
    auto tables = std::make_shared<PdfFont::Tables>();
    tables->head = face.fontTable("head");
    tables->hhea = face.fontTable("hhea");
    tables->maxp = face.fontTable("maxp");
    tables->loca = face.fontTable("loca");
    tables->glyf = face.fontTable("glyf");
    tables->hmtx = face.fontTable("hmtx");
    tables->cmap = face.fontTable("cmap");
    tables->os2 = face.fontTable("OS/2");
    tables->cvt = face.fontTable("cvt ");
    tables->fpgm = face.fontTable("fpgm");
    tables->prep = face.fontTable("prep");
    tables->post = face.fontTable("post");
    known.insert(key, tables);
    return tables;
}

} // namespace

PdfFont::PdfFont(const QRawFont& face) : FFace(face), FTables(tablesOf(face))
{
    const Tables& t = *FTables;
    // Embedding needs the whole head (indexToLocFormat sits at offset 50), the outlines with their
    // locations, and maxp's glyph count.
    FEmbeddable
        = t.head.size() >= 54 && !t.glyf.isEmpty() && !t.loca.isEmpty() && t.maxp.size() >= 6;
    if (t.head.size() >= 20 && u16(t.head, 18) != 0)
        FUnitsPerEm = int(u16(t.head, 18));
    // One mark per glyph in maxp's count, and at least one so glyph 0 fits when maxp is missing; 0
    // means unused, anything else is the character the glyph stood for.
    FUsed.assign(std::max<quint32>(1, u16(t.maxp, 4)), 0);
}

int PdfFont::sizeIndex(double size)
{
    for (size_t i = 0; i < FSizes.size(); ++i)
        if (FSizes[i].size == size)
            return int(i);
    FSizes.push_back({size, std::vector<int>(FUsed.size(), -1)});
    return int(FSizes.size()) - 1;
}

QString PdfFont::postScriptName() const
{
    QString name;
    const QString style = FFace.styleName();
    const QString whole = style.isEmpty() || style == QStringLiteral("Regular")
        ? FFace.familyName()
        : FFace.familyName() + u'-' + style;
    // Keeps only ASCII letters, digits and hyphens: family "My Face" with style "Bold Italic"
    // gives "MyFace-BoldItalic".
    for (QChar c : whole)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')
            || c == u'-')
            name.append(c);
    return name.isEmpty() ? QStringLiteral("Font") : name;
}

// A glyph number past the face's count (a damaged face) is not embedded; a glyph used for
// the character 0 stands for the replacement character in the text read back.
int PdfFont::use(quint32 glyph, QChar character, int size, int advance)
{
    if (glyph >= FUsed.size())
        return advance;
    int& known = FSizes[size_t(size)].advances[glyph];
    // The first advance met for a glyph at a size is kept and returned for every later use, so the
    // drawn text agrees with the single width that widths() reports.
    if (known < 0)
        known = advance;
    if (FUsed[glyph] == 0) {
        // The first character stays the glyph's meaning for toUnicode(); FUsedCount counts
        // distinct glyphs.
        FUsed[glyph] = character.unicode() != 0 ? character.unicode() : char16_t(0xFFFD);
        ++FUsedCount;
    }
    return known;
}

QByteArray PdfFont::subset() const
{
    const Tables& t = *FTables;
    QByteArray head = t.head;
    const QByteArray& maxp = t.maxp;
    const QByteArray& loca = t.loca;
    const QByteArray& glyf = t.glyf;
    const quint32 glyphCount = u16(maxp, 4);
    const bool longOffsets = s16(head, 50) != 0;
    auto offset = [&](quint32 glyph) -> qsizetype {
        const qsizetype at
            = longOffsets ? qsizetype(u32(loca, glyph * 4)) : qsizetype(u16(loca, glyph * 2)) * 2;
        return std::min(at, glyf.size());
    };
    auto glyphData = [&](quint32 glyph) {
        const qsizetype from = offset(glyph);
        // A decreasing pair of entries yields an empty glyph rather than a negative length.
        const qsizetype to = std::max(from, offset(glyph + 1));
        return glyf.mid(from, to - from);
    };

    // The used glyphs, .notdef, and what composites are made of (to any depth, each once).
    QSet<quint32> kept;
    // Seeding glyph 0 keeps .notdef. Glyphs past maxp's count are dropped, and the kept set stops
    // a cycle of composites from looping.
    std::vector<quint32> pending {0};
    for (quint32 glyph = 0; glyph < FUsed.size(); ++glyph)
        if (FUsed[glyph] != 0)
            pending.push_back(glyph);
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        if (glyph >= glyphCount || kept.contains(glyph))
            continue;
        kept.insert(glyph);
        for (quint32 part : components(glyphData(glyph)))
            if (!kept.contains(part))
                pending.push_back(part);
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    // Every glyph keeps its entry, and unkept ones get zero length, so glyph numbers do not change
    // and the identity map from codes to glyphs still holds.
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph) {
        append32(newLoca, quint32(newGlyf.size()));
        if (kept.contains(glyph)) {
            newGlyf += glyphData(glyph);
            padToFour(newGlyf);
        }
    }
    append32(newLoca, quint32(newGlyf.size()));
    put32(head, 8, 0); // checkSumAdjustment, set once the file is whole
    put16(head, 50, 1); // long offsets in the new 'loca'

    struct Table {
        std::array<char, 4> tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    auto add = [&tables](const char* tag, QByteArray data) {
        if (data.isEmpty())
            return;
        Table table {{tag[0], tag[1], tag[2], tag[3]}, std::move(data)};
        tables.push_back(std::move(table));
    };
    // Added in ascending tag byte order, as the table directory needs; an empty table is left out,
    // and post is not carried over.
    add("OS/2", t.os2);
    add("cmap", t.cmap);
    add("cvt ", t.cvt);
    add("fpgm", t.fpgm);
    add("glyf", newGlyf);
    add("head", head);
    add("hhea", t.hhea);
    add("hmtx", t.hmtx);
    add("loca", newLoca);
    add("maxp", maxp);
    add("prep", t.prep);

    const auto count = quint32(tables.size());
    quint32 power = 1;
    quint32 selector = 0;
    // power is the largest power of two not above the count: for 11 tables, power is 8,
    // searchRange 128, entrySelector 3 and rangeShift 176 - 128 = 48.
    while (power * 2 <= count) {
        power *= 2;
        ++selector;
    }
    QByteArray file;
    append32(file, 0x00010000);
    file.append(char(count >> 8)).append(char(count & 0xff));
    file.append(char((power * 16) >> 8)).append(char((power * 16) & 0xff));
    file.append(char(selector >> 8)).append(char(selector & 0xff));
    const quint32 shift = count * 16 - power * 16;
    file.append(char(shift >> 8)).append(char(shift & 0xff));
    // Table data starts after the 12-byte header and one 16-byte record per table; each offset
    // advances by the padded length, while the record keeps the unpadded one.
    quint32 at = 12 + count * 16;
    qsizetype headAt = -1;
    for (const Table& table : tables) {
        file.append(table.tag.data(), 4);
        QByteArray padded = table.data;
        padToFour(padded);
        append32(file, checksum(padded));
        append32(file, at);
        append32(file, quint32(table.data.size()));
        if (std::memcmp(table.tag.data(), "head", 4) == 0)
            headAt = at;
        at += quint32(padded.size());
    }
    for (const Table& table : tables) {
        file += table.data;
        padToFour(file);
    }
    if (headAt >= 0)
        put32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

QByteArray PdfFont::widths(int size) const
{
    const Size& at = FSizes[size_t(size)];
    QByteArray out;
    quint32 previous = 0;
    bool open = false;
    // Consecutive glyphs share one run: at size 10, advances 6 and 5 for glyphs 3 and 4 and 3 for
    // glyph 7 give "3 [600.000 500.000] 7 [300.000]".
    for (quint32 glyph = 0; glyph < at.advances.size(); ++glyph) {
        if (at.advances[glyph] < 0)
            continue;
        if (!open || glyph != previous + 1) {
            if (open)
                out += "] ";
            out += QByteArray::number(glyph) + " [";
            open = true;
        } else {
            out += ' ';
        }
        out += QByteArray::number(at.advances[glyph] * 1000.0 / at.size, 'f', 3);
        previous = glyph;
    }
    if (open)
        out += ']';
    return out;
}

QByteArray PdfFont::toUnicode() const
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<quint32> glyphs;
    for (quint32 glyph = 0; glyph < FUsed.size(); ++glyph)
        if (FUsed[glyph] != 0)
            glyphs.append(glyph);
    // Entries go out in blocks of at most 100, the limit for a bfchar block, so 250 glyphs give
    // blocks of 100, 100 and 50.
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype to = std::min(glyphs.size(), from + 100);
        out += QByteArray::number(to - from) + " beginbfchar\n";
        for (qsizetype i = from; i < to; ++i)
            out += '<' + hex4(glyphs[i]) + "> <" + hex4(FUsed[glyphs[i]]) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

PdfFont::Measures PdfFont::measures() const
{
    const QByteArray& head = FTables->head;
    const QByteArray& hhea = FTables->hhea;
    const QByteArray& os2 = FTables->os2;
    const QByteArray& post = FTables->post;
    // Scales font units to thousandths of an em: with 2048 units per em, an ascent of 1901 becomes
    // 928.
    auto scaled = [this](qint32 units) { return qRound(units * 1000.0 / FUnitsPerEm); };
    Measures m;
    m.xMin = scaled(s16(head, 36));
    m.yMin = scaled(s16(head, 38));
    m.xMax = scaled(s16(head, 40));
    m.yMax = scaled(s16(head, 42));
    m.ascent = scaled(s16(hhea, 4));
    m.descent = scaled(s16(hhea, 6));
    // OS/2 carries a cap height from version 2 on, at offset 88; without it, the ascent stands in.
    m.capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? scaled(s16(os2, 88)) : m.ascent;
    // A signed 16.16 fixed number: 0xFFF40000 gives -12.0 degrees.
    m.italicAngle = qint32(u32(post, 4)) / 65536.0;
    return m;
}

} // namespace platform
