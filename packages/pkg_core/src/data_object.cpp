/*
 * Holds one entry with a key, a value and a bilingual label, and converts it to and from JSON. The
 * label is a JsonObjectV2, normally a map with an en_US and an nl_NL text, and the helpers at the
 * top bring plain text into that form. Writing runs from toMap through toJson or toString, and
 * ordering from sortString through compareTo.
 */
#include "pkg_core/data_object.h"

#include "pkg_core/not_implemented_exception.h"

namespace zt {

namespace {

// Looks at the first and last character alone, so braces with spaces around them count as plain
// text.
bool isObjectText(const QString &text)
{
    return text.startsWith(u'{') && text.endsWith(u'}');
}

// The text in both languages, made directly: option lists read thousands of labels, and a
// round trip through JSON text for each made opening a long list slow.
JsonObjectV2 bothLocales(const QString &text)
{
    JsonObjectV2 both;
    both.set(QStringLiteral("en_US"), text);
    both.set(QStringLiteral("nl_NL"), text);
    return both;
}

JsonObjectV2 labelFromText(const QString &text)
{
    return isObjectText(text) ? JsonObjectV2::fromJsonString(text) : bothLocales(text);
}

} // namespace

DataObject::DataObject()
    : label(bothLocales(QString()))
{}

QString DataObject::getLabelString(const QString &text)
{
    return isObjectText(text) ? text : bothLocales(text).toString();
}

DataObject DataObject::fromJson(const JsonObjectV2 &map)
{
    DataObject o;
    o.active = map[u"active"].as<bool>();
    o.key = map[u"key"].as<QString>();
    o.value = map[u"value"].as<QString>();
    o.sortKey = map[u"sortKey"].as<QString>();
    // A comparison instead of a conversion: a missing key reads as null, which is not equal to
    // true, and so gives false.
    o.selected = map[u"selected"] == JsonValue(true);

    const JsonValue entry = map[u"label"];
    // A missing label and a null one both arrive here, since the lookup returns null for each.
    if (entry.isNull())
        o.label = bothLocales(QStringLiteral("--"));
    else if (entry.isString())
        o.label = labelFromText(entry.toString());
    else if (entry.isObject())
        o.label = entry.toObject().clone();
    else if (entry.isMap())
        o.label = JsonObjectV2(entry.deepCopy()); // its own copy, apart from the list read
    else
        throw NotImplementedException(QStringLiteral("Unhandled string '") +
                                      entry.toDisplayString() +
                                      QStringLiteral("' in DataObject.fromJson"));
    return o;
}

// A label holding a plain value is written as that value, because JsonObjectV2::toMap throws for
// data without keys.
JsonMapPtr DataObject::toMap() const
{
    return JsonMap::create({
        {QStringLiteral("active"), active},
        {QStringLiteral("key"), key},
        {QStringLiteral("value"), value},
        {QStringLiteral("label"), label.isValue() ? label.value() : JsonValue(label.toMap())},
        {QStringLiteral("sortKey"), sortKey},
        {QStringLiteral("selected"), selected},
    });
}

JsonObjectV2 DataObject::toJson() const
{
    return JsonObjectV2::fromMap(toMap());
}

QString DataObject::sortString(const QString &locale) const
{
    // Looking up a locale in a plain value would throw, so null stands in for it.
    const JsonValue text = label.isValue() ? JsonValue() : label[locale];
    // The star sorts before digits and letters, so sort key "1" ("*1*") comes before "10"
    // ("*10*"); the label text decides between equal keys.
    return QStringLiteral("*") + sortKey + QStringLiteral("*") + text.toDisplayString();
}

int DataObject::compareTo(const DataObject &other, const QString &locale) const
{
    return QString::compare(sortString(locale), other.sortString(locale), Qt::CaseSensitive);
}

QString DataObject::toString() const
{
    return JsonValue(toMap()).toDisplayString();
}

} // namespace zt
