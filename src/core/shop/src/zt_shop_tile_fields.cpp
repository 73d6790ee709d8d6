/*
 * Picks the metadata fields that a shop tile shows and returns their names in display order. A
 * definition must first be a candidate by its name or input type and then have a real viewer; the
 * rest are sorted and passed through an optional hook.
 */
#include "core/shop/zt_shop_tile_fields.h"

#include "core/metadata/input_types.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

namespace zt {

bool ZTShopTileFields::isCandidate(const QString &name, const QString &inputType)
{
    static const QStringList names{QStringLiteral("name"), QStringLiteral("approved"),
                                   QStringLiteral("media_omschrijving"),
                                   QStringLiteral("media_type")};
    static const QStringList prefixes{QStringLiteral("shop"), QStringLiteral("trunk"),
                                      QStringLiteral("stock")};
    static const QStringList types{
        QStringLiteral("ShopItemOrderButton"), QStringLiteral("ShopMetadataFieldComboBox"),
        QStringLiteral("ShopOrderAmountLimitInput"), QStringLiteral("ShopTrunkOrderButton"),
        QStringLiteral("ShopUserItemOrderButton")};
    // Names and input types must match whole, prefixes only at the start: "stock_total" passes and
    // "in_stock" does not. The comparison is case-sensitive.
    return names.contains(name) || types.contains(inputType) ||
           std::ranges::any_of(prefixes, [&](const QString &p) { return name.startsWith(p); });
}

QStringList ZTShopTileFields::of(const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions,
                                 const InputTypes &types, const Hook &hook)
{
    QList<RecordPtr<CorvaneMetadataDefinition>> kept;
    for (const RecordPtr<CorvaneMetadataDefinition> &d : definitions) {
        if (!d || !isCandidate(d->name, d->inputType))
            continue;
        const IMetadataType *type = types.find(d->inputType);
        const QString viewer = type ? type->viewerTagName() : QString();
        // An input type that is not registered has no viewer and is dropped here, like a
        // placeholder viewer.
        if (viewer.isEmpty() || viewer.toLower().contains(u"dummy"))
            continue;
        kept.append(d);
    }
    // The stable sort keeps definitions with equal sort strings in the order they came in.
    std::ranges::stable_sort(
        kept, {}, [](const RecordPtr<CorvaneMetadataDefinition> &d) { return d->sortString(); });
    QStringList names;
    names.reserve(kept.size());
    for (const RecordPtr<CorvaneMetadataDefinition> &d : kept)
        names.append(d->name);
    // The hook gets the sorted names and has the last word on content and order.
    return hook ? hook(names) : names;
}

} // namespace zt
