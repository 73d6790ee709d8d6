/*
 * Writes a record's class name and id as JSON text and reads them back, giving default parameters
 * for JSON that is not an object.
 */
#include "core/shop/zt_shop_order_trunk_form_slideout_parameters.h"

#include "pkg_core/json_value.h"

namespace zt {

QString ZTShopOrderTrunkFormSlideoutParameters::toString() const
{
    JsonMapPtr map = JsonMap::create();
    map->append(QStringLiteral("@class"), className);
    map->append(QStringLiteral("id"), id);
    return QString::fromUtf8(writeJson(JsonValue(map)));
}

ZTShopOrderTrunkFormSlideoutParameters
ZTShopOrderTrunkFormSlideoutParameters::fromJsonString(const QString &text)
{
    const JsonMapPtr map = parseJson(text).toMap();
    ZTShopOrderTrunkFormSlideoutParameters parameters;
    if (!map)
        return parameters;
    parameters.className = map->value(u"@class").toString();
    const JsonValue id = map->value(u"id");
    // An id that is missing or not an integer reads as 0.
    parameters.id = id.isInt() ? id.toInt() : 0;
    return parameters;
}

} // namespace zt
