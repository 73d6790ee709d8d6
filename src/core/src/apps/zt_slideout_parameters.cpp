/*
 * Gives typed access to a JSON parameter map: the getters read through the getField() family and
 * the setters write through set(). The entity class travels as a name under "@class" and is turned
 * into the enum and back here.
 */
#include "core/apps/zt_slideout_parameters.h"

#include "pkg_server_utils/errors.h"

namespace zt {

void ZTSlideoutParameters::copyFrom(const JsonValue &map)
{
    addAll(map);
}

EntityClass ZTSlideoutParameters::entityClassValue() const
{
    // A value that is not text throws here, before any lookup of the class name.
    const JsonValue value = getField(u"@class");
    if (!value.isString())
        throw ArgumentException(QStringLiteral("No entity class under \"@class\""));
    return entityClassFromName(value.toString());
}

void ZTSlideoutParameters::setEntityClassValue(EntityClass value)
{
    set(QStringLiteral("@class"), JsonValue(entityClassName(value)));
}

qint64 ZTSlideoutParameters::integerOrZero(QStringView key) const
{
    return getInteger(key);
}

qint64 ZTSlideoutParameters::requiredInteger(QStringView key) const
{
    // The type is checked here before the value is used, so a text such as "5" throws too.
    const JsonValue value = getField(key);
    if (!value.isInt())
        throw ArgumentException(QStringLiteral("No integer under \"") + key.toString() +
                                QStringLiteral("\""));
    return value.toInt();
}

QList<qint64> ZTSlideoutParameters::integerList(QStringView key) const
{
    return getIntegers(key);
}

void ZTSlideoutParameters::setIntegerList(const QString &key, const QList<qint64> &ids)
{
    // An empty list of ids is still stored, as an empty list under the key.
    JsonValue list = JsonValue::newList();
    for (const qint64 id : ids)
        list.listIf()->push_back(JsonValue(id));
    set(key, list);
}

QStringList ZTSlideoutParameters::textList(QStringView key) const
{
    return getStrings(key);
}

void ZTSlideoutParameters::setTextList(const QString &key, const QStringList &texts)
{
    JsonValue list = JsonValue::newList();
    for (const QString &text : texts)
        list.listIf()->push_back(JsonValue(text));
    set(key, list);
}

} // namespace zt
