/*
 * Writes a tree of report components into a page's bytes as compact records and reads them back.
 * Each object is written as an alias (or, when the alias is negative, the alias followed by its
 * class name), then only the properties that differ from a base object, each as its position in
 * the class's property list with its value, then a count of its children and the children in the
 * same form. The base is the class prototype for a negative alias and otherwise what the source
 * function gives for that alias, so the factory handed to read must make objects starting from
 * that same base. append and read must agree on this order byte for byte.
 */
#include "rpPageRecords.h"

#include "platform/core/Exception.h"
#include "report/model/rpClass.h"
#include "report/model/rpComponent.h"
#include "report/model/rpProperty.h"

#include <QString>
#include <QStringList>

#include <cstring>
#include <type_traits>
#include <vector>

namespace rpPageRecords {

namespace {

// A record is put together here and appended to the page at once: appending each value to
// the page's bytes on its own costs more than writing it.
using Buffer = std::vector<char>;

void putBytes(Buffer& data, const void* bytes, size_t size)
{
    const auto* from = static_cast<const char*>(bytes);
    data.insert(data.end(), from, from + size);
}

template <class T> void put(Buffer& data, T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    putBytes(data, &value, sizeof value);
}

// Text is its length in UTF-16 units followed by the raw units: "ab" takes 4 bytes of length and 4
// of characters.
void putText(Buffer& data, const QString& text)
{
    put<qint32>(data, static_cast<qint32>(text.size()));
    putBytes(data, text.constData(), static_cast<size_t>(text.size()) * sizeof(QChar));
}

// Each property type has a fixed encoding and width; Reader::value must decode the same type the
// same way, with Int, Enum and Set sharing one 32-bit form.
void putValue(Buffer& data, const TrpProperty& p, const QVariant& value)
{
    switch (p.type) {
    case TrpPropType::Bool:
        put<quint8>(data, value.toBool() ? 1 : 0);
        return;
    case TrpPropType::Int:
    case TrpPropType::Enum:
    case TrpPropType::Set:
        put<qint32>(data, value.toInt());
        return;
    case TrpPropType::Float:
        put<double>(data, value.toDouble());
        return;
    case TrpPropType::Color:
        put<quint32>(data, value.toUInt());
        return;
    case TrpPropType::String:
        putText(data, value.toString());
        return;
    case TrpPropType::Lines: {
        const QStringList lines = value.toStringList();
        put<qint32>(data, static_cast<qint32>(lines.size()));
        for (const QString& line : lines)
            putText(data, line);
        return;
    }
    }
}

// Reads back what the functions above appended, in the same order. The bytes are the
// store's own, written in this run, so a read past their end is a fault of the program.
class Reader {
public:
    explicit Reader(const QByteArray& data) : fData(data) { }

    // No count of top-level objects is stored, so read keeps taking whole records until every byte
    // of the page is used.
    bool atEnd() const { return fAt >= fData.size(); }

    template <class T> T get()
    {
        T value;
        take(&value, sizeof value);
        return value;
    }

    QString text()
    {
        // The length comes first, then exactly that many units are copied into the string, whose
        // contents start uninitialized.
        QString result(get<qint32>(), Qt::Uninitialized);
        take(result.data(), static_cast<qsizetype>(result.size() * sizeof(QChar)));
        return result;
    }

    QVariant value(const TrpProperty& p)
    {
        switch (p.type) {
        case TrpPropType::Bool:
            return get<quint8>() != 0;
        case TrpPropType::Int:
        case TrpPropType::Enum:
        case TrpPropType::Set:
            return get<qint32>();
        case TrpPropType::Float:
            return get<double>();
        case TrpPropType::Color:
            return QVariant::fromValue(get<quint32>());
        case TrpPropType::String:
            return text();
        case TrpPropType::Lines: {
            QStringList lines;
            for (qint32 n = get<qint32>(); n > 0; --n)
                lines.append(text());
            return lines;
        }
        }
        return {};
    }

    std::unique_ptr<TrpComponent> object(const Factory& factory)
    {
        const auto alias = get<qint32>();
        // Mirrors putObject: a class name follows only a negative alias, and the factory gets an
        // empty name otherwise.
        const QString className = alias < 0 ? text() : QString();
        std::unique_ptr<TrpComponent> object = factory(alias, className);
        if (!object)
            throw platform::Exception(
                QStringLiteral("A prepared page's record names no object it can make"));
        const TrpPropertyList& properties = object->classInfo().properties();
        for (quint16 n = get<quint16>(); n > 0; --n) {
            // The stored number is the property's position in the class's list, written by
            // putObject as a pointer difference from its first entry.
            const TrpProperty& p = properties[get<quint16>()];
            p.set(*object, value(p));
        }
        // Loaded runs after this object's own properties are set and before any of its children
        // are read and adopted.
        object->Loaded();
        for (qint32 n = get<qint32>(); n > 0; --n)
            object->Adopt(this->object(factory));
        return object;
    }

private:
    void take(void* to, qsizetype size)
    {
        // Comparing with the bytes left, rather than adding size to fAt, keeps the check itself
        // from overflowing; a negative size is refused as well.
        if (size < 0 || size > fData.size() - fAt)
            throw platform::Exception(QStringLiteral("A prepared page's record is cut short"));
        std::memcpy(to, fData.constData() + fAt, static_cast<size_t>(size));
        fAt += size;
    }

    const QByteArray& fData;
    qsizetype fAt = 0;
};

} // namespace

namespace {

void putObject(Buffer& data, const TrpComponent& object, const AliasFunction& aliasOf,
    const SourceFunction& source, const ChildrenFunction& children)
{
    const int alias = aliasOf(object);
    put<qint32>(data, alias);
    if (alias < 0)
        putText(data, object.ClassName());
    // Only the difference from this base is written, so an object equal to its base costs just a
    // zero property count.
    const TrpComponent& base = alias < 0 ? object.classInfo().prototype() : source(alias);
    const QList<TrpPropertyValue> diff = rpDiff(object, base);
    const TrpProperty* first = object.classInfo().properties().constData();
    put<quint16>(data, static_cast<quint16>(diff.size()));
    for (const TrpPropertyValue& v : diff) {
        put<quint16>(data, static_cast<quint16>(v.property - first));
        putValue(data, *v.property, v.value);
    }
    const QList<TrpComponent*> inside = children(object);
    put<qint32>(data, static_cast<qint32>(inside.size()));
    for (const TrpComponent* child : inside)
        putObject(data, *child, aliasOf, source, children);
}

} // namespace

void append(QByteArray& data, const TrpComponent& object, const AliasFunction& aliasOf,
    const SourceFunction& source, const ChildrenFunction& children)
{
    // The buffer is kept per thread and only cleared, so its capacity is reused from one record to
    // the next instead of growing anew each time.
    thread_local Buffer record;
    record.clear();
    putObject(record, object, aliasOf, source, children);
    data.append(record.data(), static_cast<qsizetype>(record.size()));
}

std::vector<std::unique_ptr<TrpComponent>> read(const QByteArray& data, const Factory& factory)
{
    std::vector<std::unique_ptr<TrpComponent>> objects;
    Reader reader(data);
    while (!reader.atEnd())
        objects.push_back(reader.object(factory));
    return objects;
}

} // namespace rpPageRecords
