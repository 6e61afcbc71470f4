/*
 * Backs the names a report's texts read: an in-memory row source, a conversion of QVariant values
 * to TrpValue, and TrpReportData, which keeps handed-in values and data sources under trimmed,
 * case-folded keys. A name is resolved once into either a value key or a source and field, and
 * cached in FResolved; every SetValue, SetDataSource or Clear empties that cache. Lookup then
 * reads the value, or the source's current row, at the time of the call.
 */
#include "rpDataSource.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <utility>

namespace {

// " Total" and "TOTAL" give the same key.
QString key(const QString& name) { return name.trimmed().toCaseFolded(); }

} // namespace

TrpListDataSource::TrpListDataSource(QStringList fields, QList<QVariantList> rows)
    : FFields(std::move(fields)), FRows(std::move(rows))
{
}

int TrpListDataSource::column(const QString& field) const
{
    // Scanned on every call; with duplicate field names the first one wins.
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TrpListDataSource::Value(const QString& field) const
{
    const int at = column(field);
    // A missing field, or a cursor past the last row, gives an invalid QVariant.
    if (at < 0 || Eof())
        return {};
    return FRows[FRow].value(at);
}

TrpValue rpValueOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return TrpValue::boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TrpValue::integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return TrpValue::number(value.toDouble());
    case QMetaType::QDate:
        return TrpValue::dateTime(rpDateToDays(value.toDate()), TrpValue::Date);
    case QMetaType::QTime:
        return TrpValue::dateTime(rpTimeToDays(value.toTime()), TrpValue::Time);
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return TrpValue::dateTime(
            rpDateToDays(at.date()) + rpTimeToDays(at.time()), TrpValue::DateTime);
    }
    // Anything else goes to text; an invalid QVariant gives an empty string.
    default:
        return TrpValue::string(value.toString());
    }
}

void TrpReportData::SetValue(const QString& name, const QVariant& value)
{
    FValues.insert(key(name), value);
    // A new value can change what a cached name stands for.
    FResolved.clear();
}

void TrpReportData::SetDataSource(const QString& name, TrpDataSource* source)
{
    if (source)
        FSources.insert(key(name), source);
    else
        FSources.remove(key(name));
    FResolved.clear();
}

TrpDataSource* TrpReportData::DataSource(const QString& name) const
{
    return FSources.value(key(name));
}

void TrpReportData::Clear()
{
    FValues.clear();
    FSources.clear();
    FResolved.clear();
}

const TrpReportData::Resolved& TrpReportData::resolve(const QString& name) const
{
    // Cached under the name as written, so "A.x" and "a.x" are cached apart but resolve alike.
    if (const auto known = FResolved.constFind(name); known != FResolved.constEnd())
        return *known;
    Resolved resolved;
    const QString wanted = key(name);
    // A value wins over a source field of the same name.
    if (FValues.contains(wanted)) {
        resolved.isValue = true;
        resolved.value = wanted;
    } else if (const qsizetype dot = wanted.indexOf(u'.'); dot > 0) {
        TrpDataSource* source = FSources.value(wanted.left(dot));
        QString field = wanted.mid(dot + 1);
        if (source && source->HasField(field)) {
            resolved.source = source;
            resolved.field = std::move(field);
        }
    }
    // Names that resolve to nothing are cached too.
    return *FResolved.insert(name, resolved);
}

std::optional<TrpValue> TrpReportData::Lookup(const QString& name) const
{
    const Resolved& resolved = resolve(name);
    // The field is read now, so a cached resolution follows the source's cursor.
    if (resolved.source)
        return rpValueOf(resolved.source->Value(resolved.field));
    if (!resolved.isValue)
        return std::nullopt;
    return rpValueOf(FValues.value(resolved.value));
}
