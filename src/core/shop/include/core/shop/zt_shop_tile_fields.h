#pragma once

#include "core/stores/i_record_provider.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

class InputTypes;

// The fields a shop tile shows: of the customer's definitions those named "name", "approved",
// "media_omschrijving" or "media_type", those whose name begins with "shop", "trunk" or
// "stock", and those of the shop's own input types; without the ones whose viewer is a dummy
// or missing; by the records' sort text; then through the edition's shop-field hook.
struct ZTShopTileFields
{
    using Hook = std::function<QStringList(const QStringList &)>;

    static QStringList of(const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions,
                          const InputTypes &types, const Hook &hook = {});
    // Whether a definition is a candidate by its name and input type (the first step).
    static bool isCandidate(const QString &name, const QString &inputType);
};

} // namespace zt
