#pragma once

#include "core/metadata/input_types.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"

#include <QString>
#include <QStringList>

namespace zt {

class IMetadataFormState;

// The metadata-definition editor's decisions, without a screen.
struct ZTMetadataDefinitionRules
{
    // The input types the editor offers, in the registry's order: every type for a definition
    // without a stored id or without a value type, else only those of its value type.
    static QStringList offeredInputTypes(const CorvaneMetadataDefinition &record,
                                         const InputTypes &types = InputTypes::instance());
    // Every input type of the registry (the viewer's list).
    static QStringList allInputTypes(const InputTypes &types = InputTypes::instance());
    // The value type of an input type; the empty text for one the registry does not know.
    static QString valueTypeOf(const QString &inputType,
                               const InputTypes &types = InputTypes::instance());
    // The combo-box options of the input types: sort keys "000", "001", ..., the name as value
    // and as the Dutch label (shown in both languages through the Dutch fallback).
    static JsonList inputTypeOptions(const QStringList &inputTypes);
    // The definition's own columns as fields of the form: "label", "help", "private",
    // "batchEditable" and "inputType" (sort keys "Z01".."Z05"), the last a combo box of the
    // input types. The viewer's carry a value type only on "inputType".
    static QList<CorvaneMetadataDefinition> ownFields(const QStringList &inputTypes, bool editor);
};

// The settings and validation each input type starts with in one opening of the editor: the
// stored ones for the type the definition had when it opened, empty ones for any other.
class ZTMetadataDefinitionSettings
{
public:
    explicit ZTMetadataDefinitionSettings(const CorvaneMetadataDefinition &opened);

    const QString &openedInputType() const { return m_inputType; }
    // An independent copy, for the settings form of that type.
    JsonObjectV2 settingsFor(const QString &inputType) const;

    // A change of input type: the type, its value type and the settings and validation it
    // starts with.
    void changeType(CorvaneMetadataDefinition &record, const QString &inputType) const;

    // What Validate and Save send: the value type of the input type, the sort key as text, and
    // the settings and validation of the type's form; without a form those the record carries.
    static void readBack(CorvaneMetadataDefinition &record, const IMetadataFormState *form);

private:
    QString m_inputType;
    JsonBlob m_settings;
    JsonBlob m_inputValidation;
};

} // namespace zt
