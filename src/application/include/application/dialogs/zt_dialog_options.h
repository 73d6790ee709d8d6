#pragma once

#include "application/l10n/application_text.h"
#include "core/composition/zt_component_context.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace zt {

class IMetadataDefinitionLookup;
class ZTMetadataContainer;

// The small option forms of the export dialogs: fields made locally (never stored) over a
// stand-in record in the metadata container.
namespace dialog_options {

// An active field of that input type, labelled with that text in both languages.
CorvaneMetadataDefinition option(const QString &sortKey, const QString &name,
                                 ApplicationText::Member label, const QString &inputType);
// A choice of formats, the first the default: (value, label) pairs, each label one text in both
// languages (an empty English label falls back to it).
JsonBlob formatSettings(const QList<std::pair<QString, QString>> &formats);
// The "Spreadsheet" choice (Z03, "fileExtension") of tsv, html, ods and xlsx, html labelled so.
CorvaneMetadataDefinition formatOption(const QString &htmlLabel);
// A field that may be neither batch edited nor left empty.
JsonBlob requiredSettings();
// A check box's value: true only for a true bool.
bool boolOf(const FieldValue &value);
// The form of those fields over the stand-in record, in edit mode; onChanged hears each edit.
ZTMetadataContainer *optionForm(const ZTComponentContext &context,
                                std::shared_ptr<IDatabaseObject> record,
                                const IMetadataDefinitionLookup *definitions,
                                QList<CorvaneMetadataDefinition> fields,
                                std::function<void()> onChanged);

} // namespace dialog_options

} // namespace zt
