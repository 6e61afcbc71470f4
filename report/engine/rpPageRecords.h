#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class TrpComponent;

// The compact form in which the prepared pages keep their objects while the program runs.
//
// Each object is one record: who it is (its alias's place in the dictionary, or, for an
// object without an alias, its class name), the properties that differ from its base (the
// alias's source copy, or a new object of the class) as the property's place in its class's
// list and the value in binary, then its children's records. Nothing but the store reads
// these bytes, and they are never written to a file: a prepared-report file holds the same
// objects as XML, converted when the file is written. Writing a record costs a few copies
// where the XML writer formats and escapes every value, which is most of a long report's
// preparation.
namespace rpPageRecords {

// The alias of an object (its place in the dictionary), or -1 when it has none.
using AliasFunction = std::function<int(const TrpComponent&)>;
// The object an alias stands for (the base whose values a record leaves out).
using SourceFunction = std::function<const TrpComponent&(int alias)>;
// The objects written inside an object.
using ChildrenFunction = std::function<QList<TrpComponent*>(const TrpComponent&)>;

// Appends the record of an object and of the children the function chooses.
void append(QByteArray& data, const TrpComponent& object, const AliasFunction& aliasOf,
    const SourceFunction& source, const ChildrenFunction& children);

// A new object for a record: a copy of the alias's source, or (alias -1) a new object of the
// named class.
using Factory = std::function<std::unique_ptr<TrpComponent>(int alias, QStringView className)>;

// The objects of all records, each with its children, in the order they were appended.
std::vector<std::unique_ptr<TrpComponent>> read(const QByteArray& data, const Factory& factory);

} // namespace rpPageRecords
