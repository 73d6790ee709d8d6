#pragma once

#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QString>

#include <memory>

namespace zt {

// The stock record of a shop file's "StockItem" field and the small form its editor shows,
// apart from any widget: four values under fixed keys, each edited by the standard editor of
// its pseudo definition.
namespace ZTStockItemRules {

// "actual", "minimum", "contents", "packing", in this order.
const QList<QString> &keys();

// The four pseudo definitions, sort keys Z01 to Z04, labelled in both languages; "packing"
// (a combo box) takes the field's own settings, so it offers the options set for the field.
QList<CorvaneMetadataDefinition> pseudoDefinitions(const CorvaneMetadataDefinition &field);

// The stored stock record's map: a blob, an object, a JSON map or a JSON object text; none
// for anything else.
std::optional<JsonBlob> storedMapOf(const FieldValue &stored);

// A blank dummy record holding the stored record's values; blank with nothing stored.
std::shared_ptr<IDatabaseObject> formRecordOf(const FieldValue &stored);

// The value of a filled-in form: the four keys, each null where the record has none.
JsonBlob valueOf(const IDatabaseObject &form);
// The value before the form is built: the stored record's four values as they are (null where
// missing), an empty object when nothing is stored.
JsonBlob valueOfStored(const FieldValue &stored);

} // namespace ZTStockItemRules

} // namespace zt
