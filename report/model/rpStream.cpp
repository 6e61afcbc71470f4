/*
 * Turns component trees into XML and back. TrpObjectWriter writes each object as an element, puts
 * its differing scalar properties into attributes, and moves texts XML cannot carry into
 * hex-encoded Value elements. It then writes Lines properties and children as nested elements.
 * TrpObjectReader walks the same shape recursively: it creates objects through its factory, parses
 * each attribute against the class's property table, attaches each object to its parent before
 * reading its children, and runs the optional check when an element closes. Every problem is
 * thrown as an EReadError that carries a line of the document.
 */
#include "rpStream.h"

#include "rpBands.h"
#include "rpClass.h"
#include "rpPages.h"

#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <optional>

namespace {

// Deeper nesting than any report has is refused rather than followed.
constexpr int kMaxDepth = 32;

// Element and attribute names shared by the writer and the reader; both sides must spell them
// alike for a written file to read back.
const QString kLines = QStringLiteral("Lines");
const QString kLine = QStringLiteral("Line");
const QString kName = QStringLiteral("Name");
const QString kValue = QStringLiteral("Value");
const QString kEncoding = QStringLiteral("Encoding");
const QString kUtf16 = QStringLiteral("utf16");

// Whether XML carries the text unchanged: no character XML forbids, and no carriage
// return, which a reader turns into a line feed.
bool xmlSafe(const QString& text)
{
    // Walks UTF-16 code units. Tab and line feed pass. Any other code below 0x20, a carriage
    // return, U+FFFE and U+FFFF each make the text unsafe, so "a\rb" gives false.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || (c < 0x20 && c != u'\t' && c != u'\n') || c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high surrogate is safe only when a low surrogate follows it. A low surrogate met on
        // its own, outside a pair, is refused.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            // Skips the low half of a valid pair so the next pass does not reject it as a lone
            // surrogate.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Texts XML cannot carry are written as their UTF-16 code units in hexadecimal.
QString toUtf16Hex(const QString& text)
{
    QString hex;
    for (const QChar c : text)
        hex += QString::number(c.unicode(), 16).rightJustified(4, u'0');
    return hex;
}

std::optional<QString> fromUtf16Hex(const QString& hex)
{
    // Any length that is not a multiple of four, such as "00d", cannot be whole units and is
    // refused. An empty string decodes to an empty text.
    if (hex.size() % 4 != 0)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i < hex.size(); i += 4) {
        bool ok = false;
        const ushort unit = hex.mid(i, 4).toUShort(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Units are copied as they are, so a lone surrogate that was encoded comes back unchanged.
        text += QChar(unit);
    }
    return text;
}

QString formatValue(const TrpProperty& p, const QVariant& value)
{
    switch (p.type) {
    case TrpPropType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case TrpPropType::Int:
        return QString::number(value.toInt());
    case TrpPropType::Float:
        // The shortest form that reads back to the same double. QString::number ignores the
        // locale, so the decimal separator is always a dot.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TrpPropType::Color:
        // Always "0x" followed by eight uppercase digits, so 255 becomes "0x000000FF".
        return QStringLiteral("0x")
            + QString::number(value.toUInt(), 16).toUpper().rightJustified(8, u'0');
    case TrpPropType::Enum:
        // QList::value gives an empty string for an index outside the names.
        return p.names.value(value.toInt());
    case TrpPropType::Set: {
        QStringList members;
        for (int i = 0; i < p.names.size(); ++i) {
            // Each listed name whose bit is set in the value joins the text. Bits 0 and 2 give
            // "a,c", with no spaces, and 0 gives an empty string.
            if (value.toInt() & rpBit(i))
                members.append(p.names[i]);
        }
        return members.join(u',');
    }
    case TrpPropType::String:
    case TrpPropType::Lines:
        break;
    }
    return value.toString();
}

QString outOfRange(double value) { return QStringLiteral("%1 is out of range").arg(value); }

// The value of an attribute; on failure an invalid variant and the reason in error.
QVariant parseValue(const TrpProperty& p, const QString& text, QString& error)
{
    bool ok = false;
    switch (p.type) {
    case TrpPropType::Bool:
        if (text == u"true")
            return true;
        if (text == u"false")
            return false;
        error = QStringLiteral("\"%1\" is not a boolean value").arg(text);
        return {};
    case TrpPropType::Int: {
        // The limit bounds the magnitude, so with a limit of 1000 both "1001" and "-1001" are out
        // of range.
        const int value = text.toInt(&ok);
        if (!ok)
            error = QStringLiteral("\"%1\" is not a valid integer value").arg(text);
        else if (std::abs(double(value)) > p.limit)
            error = outOfRange(value);
        else
            return value;
        return {};
    }
    case TrpPropType::Float: {
        const double value = text.toDouble(&ok);
        // A non-finite result is refused even when the text parses, so no infinity or NaN reaches
        // a property.
        if (!ok || !std::isfinite(value))
            error = QStringLiteral("\"%1\" is not a valid floating point value").arg(text);
        else if (std::abs(value) > p.limit)
            error = outOfRange(value);
        else
            return value;
        return {};
    }
    case TrpPropType::Color: {
        const quint32 value
            = text.startsWith(u"0x") ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok);
        if (ok)
            return QVariant::fromValue(value);
        error = QStringLiteral("\"%1\" is not a valid colour").arg(text);
        return {};
    }
    case TrpPropType::Enum: {
        // The match is exact and case-sensitive against the names list.
        const int value = static_cast<int>(p.names.indexOf(text));
        if (value >= 0)
            return value;
        error = QStringLiteral("\"%1\" is not one of %2").arg(text, p.names.join(u", "));
        return {};
    }
    case TrpPropType::Set: {
        int value = 0;
        // Empty parts are skipped and each member is trimmed, so "a, c" and "a,,c" both give bits
        // 0 and 2, and an empty text gives 0. A name repeated only sets its bit again.
        for (const QString& member : text.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype bit = p.names.indexOf(member.trimmed());
            if (bit < 0) {
                error = QStringLiteral("\"%1\" is not one of %2").arg(member, p.names.join(u", "));
                return {};
            }
            value |= rpBit(static_cast<int>(bit));
        }
        return value;
    }
    case TrpPropType::String:
        return text;
    case TrpPropType::Lines:
        break;
    }
    // Lines properties are never parsed from a single text. The callers refuse them before getting
    // here.
    error = QStringLiteral("the value belongs in a Lines element");
    return {};
}

std::unique_ptr<TrpComponent> newObjectOfClass(QStringView name)
{
    const TrpClassInfo* info = rpFindClass(name);
    // A name with no registered class gives null, which readElement reports as an unknown class.
    return info ? std::unique_ptr<TrpComponent>(info->create()) : nullptr;
}

} // namespace

TrpObjectWriter::TrpObjectWriter(
    QXmlStreamWriter& xml, BaseFunction base, ChildrenFunction children)
    : fXml(xml), fBase(std::move(base)), fChildren(std::move(children))
{
}

void TrpObjectWriter::write(const TrpComponent& object)
{
    const TrpElement element
        = fBase ? fBase(object) : TrpElement {object.ClassName(), &object.classInfo().prototype()};
    fXml.writeStartElement(element.name);
    const QList<TrpPropertyValue> diff = rpDiff(object, *element.base);
    QList<TrpPropertyValue> encoded;
    // Attributes must follow the start element before anything else is written into it. For that
    // reason every safe value is written first, and unsafe ones are only collected here for the
    // Value elements after them.
    for (const TrpPropertyValue& v : diff) {
        if (v.property->type == TrpPropType::Lines)
            continue;
        const QString text = formatValue(*v.property, v.value);
        if (xmlSafe(text))
            fXml.writeAttribute(v.property->name, text);
        else
            encoded.append(v);
    }
    for (const TrpPropertyValue& v : encoded) {
        fXml.writeStartElement(kValue);
        fXml.writeAttribute(kName, v.property->name);
        fXml.writeAttribute(kEncoding, kUtf16);
        // The text is formatted once more here instead of being kept from the first pass.
        fXml.writeCharacters(toUtf16Hex(formatValue(*v.property, v.value)));
        fXml.writeEndElement();
    }
    for (const TrpPropertyValue& v : diff) {
        if (v.property->type != TrpPropType::Lines)
            continue;
        fXml.writeStartElement(kLines);
        fXml.writeAttribute(kName, v.property->name);
        for (const QString& line : v.value.toStringList()) {
            fXml.writeStartElement(kLine);
            // Each line is checked on its own, so only the lines that need it carry the Encoding
            // attribute.
            if (xmlSafe(line)) {
                fXml.writeCharacters(line);
            } else {
                fXml.writeAttribute(kEncoding, kUtf16);
                fXml.writeCharacters(toUtf16Hex(line));
            }
            fXml.writeEndElement();
        }
        fXml.writeEndElement();
    }
    // A children function replaces the object's own children. Whatever it returns is written
    // recursively in that order, each child through the same base and children functions.
    if (fChildren) {
        for (const TrpComponent* child : fChildren(object))
            write(*child);
    } else {
        for (const TrpComponent* child : object.Objects())
            write(*child);
    }
    fXml.writeEndElement();
}

TrpObjectReader::TrpObjectReader(QXmlStreamReader& xml, Factory factory, Check check)
    : fXml(xml),
      fFactory(factory ? std::move(factory) : Factory(newObjectOfClass)),
      fCheck(std::move(check))
{
}

// Depth 0 with no parent, so the object read is returned to the caller.
std::unique_ptr<TrpComponent> TrpObjectReader::read() { return readElement(0, nullptr); }

void TrpObjectReader::fail(
    const QString& object, const QString& property, const QString& reason) const
{
    // The line is where the reader stands when the fault is found. The column is always 0.
    throw EReadError(TrpReadFault {fXml.lineNumber(), 0, object, property, reason});
}

void TrpObjectReader::fail(const QString& reason) const { fail({}, {}, reason); }

std::unique_ptr<TrpComponent> TrpObjectReader::readElement(int depth, TrpComponent* parent)
{
    // Taken before anything is read, so a check or duplicate-name fault is reported on the line
    // where this element starts.
    const qint64 line = fXml.lineNumber();
    const QString element = fXml.name().toString();
    // The root is depth 0, so 33 levels are read and a 34th is refused.
    if (depth > kMaxDepth)
        fail(element, {}, QStringLiteral("objects are nested too deeply"));
    std::unique_ptr<TrpComponent> object = fFactory(element);
    if (!object)
        fail(QStringLiteral("unknown class \"%1\"").arg(element));

    const QXmlStreamAttributes attributes = fXml.attributes();
    // The object's name for messages only: the Name attribute when present, else the element name.
    const QString objectName
        = attributes.hasAttribute(kName) ? attributes.value(kName).toString() : element;
    const TrpClassInfo& info = object->classInfo();
    QHash<const TrpProperty*, QVariant> values;
    // Every attribute must name a known property that is not a Lines property. Each value is
    // parsed and kept, and the first failure aborts the read.
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString propertyName = attribute.name().toString();
        const TrpProperty* property = info.property(propertyName);
        if (!property || property->type == TrpPropType::Lines)
            fail(objectName, propertyName, QStringLiteral("unknown property of %1").arg(info.name));
        QString error;
        const QVariant value = parseValue(*property, attribute.value().toString(), error);
        if (!error.isEmpty())
            fail(objectName, propertyName, error);
        values.insert(property, value);
    }
    // Values are set in the class's published order, not the order of the attributes, so the same
    // file sets properties in the same sequence whatever order it lists them in.
    for (const TrpProperty& property : info.properties()) {
        if (const auto found = values.constFind(&property); found != values.constEnd())
            property.set(*object, *found);
    }
    // Runs after the attribute values are set but before any Value element, Lines element or child
    // of this element is read.
    object->Loaded();
    TrpComponent* self = object.get();
    // A root object goes back to the caller; any other belongs to its parent.
    std::unique_ptr<TrpComponent> root;
    if (parent) {
        try {
            // A name already taken under the parent becomes a read fault on this element's line.
            parent->Adopt(std::move(object));
        } catch (const EDuplicateName& e) {
            throw EReadError(TrpReadFault {line, 0, {}, {}, e.message()});
        }
    } else {
        root = std::move(object);
    }

    // Nested elements are consumed by the recursive call, readLines and readValue. The first end
    // element met here is therefore this element's own.
    while (!fXml.atEnd()) {
        fXml.readNext();
        if (fXml.isEndElement()) {
            // The check runs only after every child has been read, so a page check sees all of its
            // bands.
            if (fCheck)
                if (QString problem = fCheck(*self); !problem.isEmpty())
                    throw EReadError(TrpReadFault {line, 0, {}, {}, std::move(problem)});
            // Null for any object that has a parent; its ownership already went to that parent.
            return root;
        }
        // Whitespace between elements is allowed. Comments and processing instructions fall
        // through to the continue below.
        if (fXml.isCharacters() && !fXml.isWhitespace())
            fail(objectName, {}, QStringLiteral("unexpected text"));
        if (!fXml.isStartElement())
            continue;
        if (fXml.name() == kLines) {
            readLines(*self);
            continue;
        }
        if (fXml.name() == kValue) {
            readValue(*self);
            continue;
        }
        // The result is null, since the child was handed to this object.
        readElement(depth + 1, self);
    }
    // Reached only when the input ends or breaks before this element closes.
    fail(fXml.hasError() ? fXml.errorString() : QStringLiteral("unexpected end of document"));
}

void TrpObjectReader::readLines(TrpComponent& object)
{
    const QString propertyName = fXml.attributes().value(kName).toString();
    const TrpProperty* property = object.classInfo().property(propertyName);
    if (!property || property->type != TrpPropType::Lines)
        fail(object.Name(), propertyName,
            QStringLiteral("unknown list property of %1").arg(object.ClassName()));
    QStringList lines;
    // Loops until the end of the Lines element. An empty Lines element sets an empty list.
    while (fXml.readNextStartElement()) {
        if (fXml.name() != kLine)
            fail(object.Name(), propertyName,
                QStringLiteral("unexpected element \"%1\"").arg(fXml.name().toString()));
        lines.append(readText(object, propertyName));
    }
    if (fXml.hasError())
        fail(object.Name(), propertyName, fXml.errorString());
    property->set(object, lines);
}

QString TrpObjectReader::readText(const TrpComponent& object, const QString& propertyName)
{
    // The attribute is read before readElementText, which leaves the reader on the end element.
    const QString encoding = fXml.attributes().value(kEncoding).toString();
    QString text = fXml.readElementText();
    if (fXml.hasError())
        fail(object.Name(), propertyName, fXml.errorString());
    // An Encoding attribute that is absent or empty means plain text. Any encoding other than
    // utf16 is refused.
    if (encoding.isEmpty())
        return text;
    const std::optional<QString> decoded
        = encoding == kUtf16 ? fromUtf16Hex(text) : std::optional<QString>();
    if (!decoded)
        fail(object.Name(), propertyName,
            QStringLiteral("the text is not in %1 encoding").arg(encoding));
    return *decoded;
}

void TrpObjectReader::readValue(TrpComponent& object)
{
    const QString propertyName = fXml.attributes().value(kName).toString();
    const TrpProperty* property = object.classInfo().property(propertyName);
    if (!property || property->type == TrpPropType::Lines)
        fail(object.Name(), propertyName,
            QStringLiteral("unknown property of %1").arg(object.ClassName()));
    // The decoded text goes through the same parsing as an attribute would, so a hex-encoded value
    // obeys the same limits.
    const QString text = readText(object, propertyName);
    QString error;
    const QVariant value = parseValue(*property, text, error);
    if (!error.isEmpty())
        fail(object.Name(), propertyName, error);
    property->set(object, value);
}

void rpWriteReport(QIODevice& device, const TrpCustomReport& report)
{
    QXmlStreamWriter xml(&device);
    // Indents nested elements by two spaces per level.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    TrpObjectWriter(xml).write(report);
    xml.writeEndDocument();
    // A failed device write only shows in the writer's error state, which is checked once the
    // whole document is written.
    if (xml.hasError())
        throw platform::Exception(QStringLiteral("Unable to write the report"));
}

std::unique_ptr<TrpCustomReport> rpReadReport(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    // Skips the XML declaration and anything else before the first element. A document without an
    // element is refused.
    if (!xml.readNextStartElement())
        throw EReadError(TrpReadFault {xml.lineNumber(), 0, {}, {},
            xml.hasError() ? xml.errorString() : QStringLiteral("the document holds no report")});
    // Kept for the message when the root turns out not to be a report.
    const qint64 rootLine = xml.lineNumber();
    // Each band is checked against the bands before it when it ends, and a report page,
    // when it ends, for what only the whole page shows (a group header with no data band).
    TrpObjectReader reader(xml, {}, [](const TrpComponent& object) {
        // A band gets whatever problem text rpBandPlacementProblem returns. Any other object gets
        // an empty string unless it is a report page, for which rpPageBands fills the problem
        // text.
        if (const auto* band = dynamic_cast<const TrpBand*>(&object))
            return rpBandPlacementProblem(*band);
        QString problem;
        if (const auto* page = dynamic_cast<const TrpReportPage*>(&object))
            rpPageBands(*page, problem);
        return problem;
    });
    std::unique_ptr<TrpComponent> root = reader.read();
    if (!dynamic_cast<TrpCustomReport*>(root.get()))
        throw EReadError(TrpReadFault {rootLine, 0, {}, {},
            QStringLiteral("the document holds a %1, not a report").arg(root->ClassName())});
    // Reads to the end so that malformed XML after the root element is still reported.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        throw EReadError(TrpReadFault {xml.lineNumber(), 0, {}, {}, xml.errorString()});
    // The dynamic_cast above has already confirmed the type, so ownership is moved over without a
    // second check.
    return std::unique_ptr<TrpCustomReport>(static_cast<TrpCustomReport*>(root.release()));
}
