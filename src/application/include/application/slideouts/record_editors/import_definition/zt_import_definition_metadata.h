#pragma once

#include "protocol/records/entity_records.h"

#include <QList>

#include <optional>

namespace zt {

struct ZTMetadataSettings;

// The sheet settings of an import definition: the metadata container of the editor's and the
// viewer's frame over the record, showing its own fields ("value" hidden) and the eleven import
// settings. Their sort keys, option values and option sort keys are those the stored
// definitions and the server read: "z01" and "z02" in lower case, "Z03" to "Z12" without "Z11",
// "User" sharing "1" with "Folder". Only "active" reaches the record at once (the frame redraws
// the form, and the editor dims its field list); every other setting stays in the form until it
// is read back for Validate or Save.
class ZTImportDefinitionMetadata final
{
public:
    // The eleven settings in their order, made for the user's effective customer.
    static QList<CorvaneMetadataDefinition> definitions(std::optional<qint64> customerId);
    // The container's settings for the sheet: "value" hidden, the eleven as extra definitions.
    static void apply(ZTMetadataSettings &settings, std::optional<qint64> customerId);
};

} // namespace zt
