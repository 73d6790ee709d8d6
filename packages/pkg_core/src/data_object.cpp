#include "pkg_core/data_object.h"

#include "pkg_core/not_implemented_exception.h"

namespace zt {

DataObject::DataObject()
    : label(JsonObjectV2::fromJsonString(getLabelString(QString())))
{}

QString DataObject::getLabelString(const QString &text)
{
    if (text.startsWith(u'{') && text.endsWith(u'}'))
        return text;
    JsonObjectV2 both;
    both.set(QStringLiteral("en_US"), text);
    both.set(QStringLiteral("nl_NL"), text);
    return both.toString();
}

DataObject DataObject::fromJson(const JsonObjectV2 &map)
{
    DataObject o;
    o.active = map[u"active"].as<bool>();
    o.key = map[u"key"].as<QString>();
    o.value = map[u"value"].as<QString>();
    o.sortKey = map[u"sortKey"].as<QString>();
    o.selected = map[u"selected"] == JsonValue(true);

    const JsonValue entry = map[u"label"];
    QString labelText;
    if (entry.isNull())
        labelText = getLabelString(QStringLiteral("--"));
    else if (entry.isString())
        labelText = getLabelString(entry.toString());
    else if (entry.isObject())
        labelText = entry.toObject().toString();
    else if (entry.isMap())
        labelText = QString::fromUtf8(writeJson(entry));
    else
        throw NotImplementedException(QStringLiteral("Unhandled string '") +
                                      entry.toDisplayString() +
                                      QStringLiteral("' in DataObject.fromJson"));
    o.label = JsonObjectV2::fromJsonString(labelText);
    return o;
}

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
    const JsonValue text = label.isValue() ? JsonValue() : label[locale];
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
