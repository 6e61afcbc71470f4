/*
 * Writes a PDF straight to a save file, object by object, recording each object's byte offset for
 * the cross-reference table written last. Objects 1 to 4 (catalog, page tree, shared resources,
 * info) have fixed numbers but are written only in finish(), once every page and font is known;
 * every other number comes from newObject(). A page's content collects in FContent between
 * beginPage() and endPage(). font() hands out resource names and records glyph use through
 * PdfFont, and finish() embeds those faces before it writes the page tree and trailer and commits.
 */
#include "PdfFile.h"

#include <QDateTime>

namespace platform {

namespace {

// Fixed numbers for the objects every file has; the constructor sizes FOffsets to hold them, so
// newObject() starts at 5.
constexpr int catalogObject = 1;
constexpr int pageTreeObject = 2;
constexpr int resourcesObject = 3;
constexpr int infoObject = 4;

// zlib's stream as FlateDecode reads it: qCompress's output without its length prefix. Page
// content, the bulk of a long report, is compressed fast.
QByteArray deflate(const char* data, qsizetype size, int level)
{
    QByteArray packed = qCompress(reinterpret_cast<const uchar*>(data), size, level);
    packed.remove(0, 4);
    return packed;
}

QByteArray deflate(const QByteArray& data, int level)
{
    return deflate(data.constData(), data.size(), level);
}

// A text string in UTF-16 with its byte-order mark, as a hexadecimal string.
QByteArray textString(const QString& text)
{
    QByteArray bytes("FEFF");
    // Each UTF-16 code unit becomes four hex digits, so a surrogate pair stays two units; "A"
    // gives <FEFF0041>.
    for (QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return '<' + bytes.toUpper() + '>';
}

QByteArray reference(int object) { return QByteArray::number(object) + " 0 R"; }

QByteArray number(double value) { return QByteArray::number(value, 'f', 3); }

// The six-letter tag that marks a cut-down face, different for each face of a file.
QByteArray subsetTag(int index)
{
    QByteArray tag(6, 'A');
    // Fills from the right in base 26 until the index runs out: 0 gives AAAAAA, 1 gives AAAAAB and
    // 27 gives AAAABB.
    for (int i = 5; i >= 0 && index > 0; --i, index /= 26)
        tag[i] = char('A' + index % 26);
    return tag;
}

} // namespace

PdfFile::PdfFile(const QString& fileName, const QString& title)
    : FFile(fileName), FTitle(title), FOffsets(infoObject + 1, 0)
{
    // Only an opened file gets the header; otherwise isOpen() stays false and every later write()
    // is skipped.
    FOpen = FFile.open(QIODevice::WriteOnly);
    if (FOpen)
        write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfFile::~PdfFile()
{
    // A file never finished is given up rather than committed; finish() clears FOpen, so a
    // finished file is left alone.
    if (FOpen)
        abandon();
}

// A write that fails closes the file for good: finish() then reports it.
void PdfFile::write(const QByteArray& data)
{
    if (!FOpen)
        return;
    if (FFile.write(data) == data.size())
        FWritten += data.size();
    else
        FOpen = false;
}

int PdfFile::newObject()
{
    FOffsets.push_back(0);
    // The number is the new slot's index; its offset stays 0 until beginObject() sets it.
    return int(FOffsets.size()) - 1;
}

void PdfFile::beginObject(int number)
{
    // Must come before the object's header is written, so the offset points at "N 0 obj".
    FOffsets[size_t(number)] = FWritten;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfFile::writeStream(int number, const QByteArray& dictionary, const QByteArray& data)
{
    beginObject(number);
    write("<<" + dictionary + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
    write(data);
    write("\nendstream\nendobj\n");
}

void PdfFile::beginPage(const QSizeF& points)
{
    if (FPageOpen)
        endPage();
    FPageOpen = true;
    FPageSize = points;
    FContent.clear();
}

void PdfFile::endPage()
{
    if (!FPageOpen)
        return;
    FPageOpen = false;
    // The content stream takes its number before the page, so the page can refer to it; every page
    // names the shared resources object, whose font list is written only in finish().
    const int contents = newObject();
    writeStream(
        contents, "/Filter /FlateDecode", deflate(FContent.data(), qsizetype(FContent.size()), 1));
    const int page = newObject();
    beginObject(page);
    write("<</Type /Page /Parent " + reference(pageTreeObject) + " /MediaBox [0 0 "
        + number(FPageSize.width()) + ' ' + number(FPageSize.height()) + "] /Resources "
        + reference(resourcesObject) + " /Contents " + reference(contents) + ">>\nendobj\n");
    FPages.push_back(page);
    FContent.clear();
}

PdfFile::FontUse PdfFile::font(const QRawFont& face, double size)
{
    // A face is matched by the same key that tablesOf() uses, so one PdfFont serves every use of
    // it. Each distinct face-and-size pair then gets a resource, found by linear search, named by
    // its position plus one: face 0 at 10 and then at 12 gives F1 and F2.
    const QString key = face.familyName() + u'\n' + face.styleName() + u'\n'
        + QString::number(face.weight()) + u'\n' + QString::number(int(face.style()));
    auto found = FFaceIndex.constFind(key);
    int index = 0;
    if (found == FFaceIndex.constEnd()) {
        index = int(FFonts.size());
        // Behind unique_ptr, so the pointer returned in FontUse stays valid as FFonts grows.
        FFonts.push_back(std::make_unique<PdfFont>(face));
        FFaceIndex.insert(key, index);
    } else {
        index = *found;
    }
    PdfFont& font = *FFonts[size_t(index)];
    const int sizeIndex = font.sizeIndex(size);
    size_t resource = 0;
    while (resource < FResources.size()
        && (FResources[resource].face != index || FResources[resource].size != sizeIndex))
        ++resource;
    if (resource == FResources.size())
        FResources.push_back({index, sizeIndex});
    return {'F' + QByteArray::number(qsizetype(resource) + 1), &font, sizeIndex};
}

bool PdfFile::finish()
{
    // Nothing further is written once a write has failed or the file was never opened.
    if (!FOpen)
        return false;
    endPage();

    // Each face's program, descriptor and character map once, shared by its sizes.
    struct Embedded {
        QByteArray name;
        int descriptor = 0;
        int unicode = 0;
    };
    std::vector<Embedded> embedded(FFonts.size());
    for (size_t i = 0; i < FFonts.size(); ++i) {
        const PdfFont& font = *FFonts[i];
        // A face that is not embeddable or is empty() gets no objects; its descriptor stays 0, and
        // its resources are left out of the font dictionary below.
        if (!font.embeddable() || font.empty())
            continue;
        Embedded& e = embedded[i];
        e.name = '/' + subsetTag(int(i)) + '+' + font.postScriptName().toLatin1();
        const PdfFont::Measures m = font.measures();
        const QByteArray program = font.subset();
        const int file = newObject();
        writeStream(file, "/Filter /FlateDecode /Length1 " + QByteArray::number(program.size()),
            deflate(program, 6));
        e.descriptor = newObject();
        beginObject(e.descriptor);
        write("<</Type /FontDescriptor /FontName " + e.name + " /Flags "
            + QByteArray::number(4 | (m.italicAngle != 0 ? 64 : 0)) + " /FontBBox ["
            + QByteArray::number(m.xMin) + ' ' + QByteArray::number(m.yMin) + ' '
            + QByteArray::number(m.xMax) + ' ' + QByteArray::number(m.yMax) + "] /ItalicAngle "
            + number(m.italicAngle) + " /Ascent " + QByteArray::number(m.ascent) + " /Descent "
            + QByteArray::number(m.descent) + " /CapHeight " + QByteArray::number(m.capHeight)
            + " /StemV 80 /FontFile2 " + reference(file) + ">>\nendobj\n");
        e.unicode = newObject();
        writeStream(e.unicode, "/Filter /FlateDecode", deflate(font.toUnicode(), 6));
    }
    QByteArray fonts;
    for (size_t r = 0; r < FResources.size(); ++r) {
        const Resource& resource = FResources[r];
        const Embedded& e = embedded[size_t(resource.face)];
        if (e.descriptor == 0)
            continue;
        const int cidFont = newObject();
        beginObject(cidFont);
        // With Identity-H and an identity CID-to-glyph map, the two-byte codes in the page content
        // are glyph numbers themselves; /DW 0 gives any glyph missing from /W no width.
        write("<</Type /Font /Subtype /CIDFontType2 /BaseFont " + e.name
            + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
              " /FontDescriptor "
            + reference(e.descriptor) + " /DW 0 /W ["
            + FFonts[size_t(resource.face)]->widths(resource.size)
            + "] /CIDToGIDMap /Identity>>\nendobj\n");
        const int type0 = newObject();
        beginObject(type0);
        write("<</Type /Font /Subtype /Type0 /BaseFont " + e.name
            + " /Encoding /Identity-H /DescendantFonts [" + reference(cidFont) + "] /ToUnicode "
            + reference(e.unicode) + ">>\nendobj\n");
        fonts += " /F" + QByteArray::number(qsizetype(r) + 1) + ' ' + reference(type0);
    }

    // The four fixed objects go last: their offsets are filled in now, and the table below lists
    // objects by number, not by the order they were written.
    beginObject(resourcesObject);
    write("<</ProcSet [/PDF /Text] /Font <<" + fonts + ">>>>\nendobj\n");
    QByteArray kids;
    for (int page : FPages)
        kids += reference(page) + ' ';
    beginObject(pageTreeObject);
    write("<</Type /Pages /Kids [" + kids + "] /Count "
        + QByteArray::number(qsizetype(FPages.size())) + ">>\nendobj\n");
    beginObject(catalogObject);
    write("<</Type /Catalog /Pages " + reference(pageTreeObject) + ">>\nendobj\n");
    beginObject(infoObject);
    write("<</Title " + textString(FTitle) + " /Producer " + textString(QStringLiteral("vorsela"))
        + " /CreationDate (D:"
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
        + "Z)>>\nendobj\n");

    const qint64 xref = FWritten;
    QByteArray table
        = "xref\n0 " + QByteArray::number(qsizetype(FOffsets.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < FOffsets.size(); ++i)
        table += QByteArray::number(FOffsets[i]).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    write("trailer\n<</Size " + QByteArray::number(qsizetype(FOffsets.size())) + " /Root "
        + reference(catalogObject) + " /Info " + reference(infoObject) + ">>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n");
    // A failed write has already cleared FOpen, so commit() runs only when every byte went out.
    const bool written = FOpen && FFile.commit();
    FOpen = false;
    return written;
}

void PdfFile::abandon()
{
    FFile.cancelWriting();
    FOpen = false;
    FPageOpen = false;
}

} // namespace platform
