/*
 * Builds unhinted, unkerned faces for font requests and keeps each in a process-wide table.
 * Characters are measured lazily, in pages of 256 entries. of() finds or creates a face.
 * charMetrics fills a character's glyph, advance and ink on first request, and advance and glyphs
 * read through it.
 */
#include "FontMetrics.h"

#include <QFontInfo>
#include <QHash>
#include <QSet>

#include <memory>

namespace platform {

size_t qHash(const FontSpec& wanted, size_t seed)
{
    // The style flags pack into one int, a bit each, so specs differing only in style hash apart.
    const int style = (wanted.bold ? 1 : 0) | (wanted.italic ? 2 : 0) | (wanted.underline ? 4 : 0)
        | (wanted.strikeOut ? 8 : 0);
    return ::qHashMulti(seed, wanted.family, wanted.pixelHeight, style);
}

namespace {

QFont makeFont(const FontSpec& wanted)
{
    QFont font(wanted.family);
    // Clamped to one pixel, since QFont takes no zero or negative pixel size.
    font.setPixelSize(qMax(1, wanted.pixelHeight));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

const FontMetrics& FontMetrics::of(const FontSpec& wanted)
{
    static QHash<FontSpec, std::shared_ptr<const FontMetrics>> faces;
    // Texts drawn one after another mostly share their font.
    static const FontMetrics* last = nullptr;
    static FontSpec lastWanted;
    // The one-entry cache is checked before hashing; its pointer stays valid because faces are
    // never removed from the table.
    if (last && wanted == lastWanted)
        return *last;
    auto found = faces.constFind(wanted);
    if (found == faces.constEnd())
        found = faces.insert(wanted, std::shared_ptr<const FontMetrics>(new FontMetrics(wanted)));
    last = found->get();
    lastWanted = wanted;
    return *last;
}

FontMetrics::FontMetrics(const FontSpec& wanted)
    : FFont(makeFont(wanted)), FRaw(QRawFont::fromFont(FFont))
{
}

QString FontMetrics::resolvedFamily() const { return QFontInfo(FFont).family(); }

const FontMetrics::CharMetrics& FontMetrics::charMetrics(QChar c) const
{
    // The high byte picks the page and the low byte the entry: U+0416 lands in page 4, entry 0x16.
    std::unique_ptr<CharPage>& page = FChars[c.unicode() >> 8];
    if (!page)
        page = std::make_unique<CharPage>();
    CharMetrics& known = (*page)[c.unicode() & 0xff];
    if (!known.known) {
        int count = 1;
        // When mapping fails the glyph is 0, the face's missing-glyph.
        if (!FRaw.glyphIndexesForChars(&c, 1, &known.glyph, &count))
            known.glyph = 0;
        const QList<QPointF> advances = FRaw.advancesForGlyphIndexes(
            {known.glyph}, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
        known.advance = advances.value(0).x();
        known.ink = FRaw.boundingRect(known.glyph);
        known.known = true;
    }
    return known;
}

double FontMetrics::advance(QChar c) const { return charMetrics(c).advance; }

QList<quint32> FontMetrics::glyphs(QStringView text) const
{
    QList<quint32> list;
    list.reserve(text.size());
    for (QChar c : text)
        list.append(charMetrics(c).glyph);
    return list;
}

QString FontMetrics::missing(QStringView text) const
{
    QString result;
    QSet<char32_t> seen;
    // Working in UCS-4 keeps a surrogate pair as one character, so an astral character the face
    // has is not reported.
    for (char32_t c : text.toUcs4()) {
        const bool control = QChar::category(c) == QChar::Other_Control;
        if ((control || !FRaw.supportsCharacter(c)) && !seen.contains(c)) {
            seen.insert(c);
            result.append(QStringView(QChar::fromUcs4(c)));
        }
    }
    return result;
}

} // namespace platform
