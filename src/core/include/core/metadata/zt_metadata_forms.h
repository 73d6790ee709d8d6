#pragma once

#include "core/metadata/zt_metadata_form_model.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

// What a host reads of a definition settings form: the settings object it stands for now and
// the JSON validation fragment the server checks the field's values with.
class IMetadataFormState
{
public:
    virtual ~IMetadataFormState() = default;
    virtual JsonObjectV2 settings() const = 0;
    virtual JsonObjectV2 inputValidation() const = 0;
};

// The 35 definition settings forms, one per input type (UserLink has no input type of the
// registry but a form).
enum class ZTMetadataFormKind {
    textInput,
    textArea,
    eMailInput,
    localeTextInput,
    localeTextAreaInput,
    integerInput,
    floatInput,
    currencyInput,
    dummy,
    brandList,
    dateInput,
    dateTimeInput,
    checkBox,
    integerCheckBox,
    lockedByApprovalCheckBox,
    workflowSelect,
    dnaLink,
    dnaLinks,
    fileLink,
    folderLink,
    userLink,
    pdflibBlocksTemplateLink,
    pdflibBlocksFieldMapping,
    jsonProperty,
    readOnlyJsonProperty,
    comboBox,
    multiComboBox,
    fieldSyncGroup,
    productionTypeGroup,
    shopItemOrderButton,
    shopTrunkOrderButton,
    shopUserItemOrderButton,
    shopOrderAmountLimitInput,
    stockItem,
    stockItemViewer,
};

// fields: one field per setting in a metadata container; message: only the "no configurable
// fields" text; mapping: the message over a model of its own that never changes; own: a model
// and what the form lays out itself (the group forms' pick list).
enum class ZTMetadataFormShape { fields, message, mapping, own };

// One setting shown as a field: the definition the form makes for it.
struct ZTMetadataFormField
{
    QString sortKey;
    QString name;
    QString inputType;
    QString valueType;
    CorvaneText::Member label = nullptr;
    // The field's own settings (the bounds of a number field), when it has any.
    std::optional<JsonObjectV2> settings = std::nullopt;
    // The field carries an empty input validation of its own.
    bool emptyInputValidation = false;
};

using ZTMetadataFormRule = std::function<JsonObjectV2(const JsonObjectV2 &settings)>;
using ZTMetadataFormCheck =
    std::function<CorvaneValidationResult(const CorvaneText &texts, const JsonObjectV2 &settings)>;

// Everything that tells one form from another; the form widget only follows it.
struct ZTMetadataFormDescription
{
    ZTMetadataFormKind kind;
    QString inputType;
    ZTMetadataFormShape shape = ZTMetadataFormShape::fields;
    QList<ZTMetadataFormField> fields = {};
    // What the stored settings become before the form shows them; none: a plain copy.
    ZTMetadataFormRule normalise = {};
    // The form's own checks; none: no first check, no report to the container.
    ZTMetadataFormCheck check = {};
    // What the settings read back from the fields become (workflow, JSON default); none: kept.
    ZTMetadataFormRule settingsOf = {};
    // The fragment of the settings the form stands for.
    ZTMetadataFormRule inputValidation = {};
    // The "Value" row below the fields in edit mode.
    bool valueRow = false;
    // The settings are the model's object, which option rows edit in place: a field's change
    // writes its key into it and the form's settings are a deep copy of it.
    bool ownSettings = false;
    // The default-value field offers the options: its own settings are a copy of the form's.
    bool defaultOffersSettings = false;
    // The fields are shown in view mode whatever the host asks.
    bool viewOnly = false;
};

// The description of a form, and the form of an input type (none for an input type without
// one).
const ZTMetadataFormDescription &metadataFormDescription(ZTMetadataFormKind kind);
const QList<ZTMetadataFormKind> &metadataFormKinds();
std::optional<ZTMetadataFormKind> metadataFormKindOf(const QString &inputType);

// "EMailInput" -> "e-mail-input": every capital after the first starts a new word.
QString dashCase(const QString &name);
// "zt-metadata-form-" followed by the dash case of the input type.
QString metadataFormTag(const QString &inputType);

// The definitions a form shows, in sort-key order: unsaved except for the negative ids the
// form's own lookup answers, each with the customer id, the bilingual label and the field's
// own settings or validation.
QList<CorvaneMetadataDefinition> metadataFormDefinitions(const ZTMetadataFormDescription &form,
                                                         qint64 customerId);

// The lookup of a form's container: its own definitions first, then the shared store (none:
// only its own).
class ZTMetadataFormDefinitions final : public IMetadataDefinitionLookup
{
public:
    ZTMetadataFormDefinitions(QList<CorvaneMetadataDefinition> own,
                              const IMetadataDefinitionLookup *shared);
    QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &inputType) const override;
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override;
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override;
    QList<qint64> ids() const;

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_own;
    const IMetadataDefinitionLookup *m_shared;
};

// The settings rules of the forms. No rule throws or changes its argument: a value that does
// not parse counts as 0 or as empty.
namespace ZTMetadataFormRules {

// A value read as an integer or a decimal through its text form; 0 when absent or not one.
qint64 integerOf(const JsonValue &value);
double decimalOf(const JsonValue &value);

// "minimumLength" and "maximumLength": the empty text as 0, another text as the integer it
// reads as (0 when none); other values stay.
JsonObjectV2 normaliseTextSettings(const JsonObjectV2 &settings);
// "minimumValue" and "maximumValue" likewise, as integers or as decimals.
JsonObjectV2 normaliseNumberSettings(const JsonObjectV2 &settings, bool decimal);

// The length rules of the text forms, and a pattern that is no valid regular expression.
CorvaneValidationResult checkText(const CorvaneText &texts, const JsonObjectV2 &settings);
// The bound and default rules of the number forms; a bound counts only where the fragment
// writes it (numberBounds).
CorvaneValidationResult checkNumber(const CorvaneText &texts, const JsonObjectV2 &settings,
                                    bool decimal);
// A workflow and a script must be given.
CorvaneValidationResult checkWorkflow(const CorvaneText &texts, const JsonObjectV2 &settings);

// Which bounds a number fragment writes: the minimum unless both are 0, the maximum when it is
// not 0 and not below the minimum.
struct NumberBounds
{
    bool minimum = false;
    bool maximum = false;
};
NumberBounds numberBounds(double minimum, double maximum);

// The workflow settings as stored: "defaultValue" the trimmed workflow name, with "," and the
// script when there is one; a blank or "--" workflow gives the empty text.
JsonObjectV2 composeWorkflowDefault(const JsonObjectV2 &settings);
// A JSON-property default given as the text of a JSON object becomes that object; anything
// else stays as it is.
JsonValue jsonPropertyDefault(const JsonValue &value);
// What the "Value" row shows of a default: its object as compact JSON, "{}" for anything else.
QString jsonPropertyValueText(const JsonValue &value);

// The fragments, keys in the server's order.
JsonObjectV2 textInputValidation(const JsonObjectV2 &settings);
JsonObjectV2 eMailInputValidation(const JsonObjectV2 &settings);
JsonObjectV2 numberInputValidation(const JsonObjectV2 &settings, bool decimal);
JsonObjectV2 dateInputValidation(const JsonObjectV2 &settings);
JsonObjectV2 checkBoxInputValidation(const JsonObjectV2 &settings, const QString &type);
JsonObjectV2 linkInputValidation(const JsonObjectV2 &settings);
JsonObjectV2 dnaLinksInputValidation(const JsonObjectV2 &settings);
// The type alone, or the type and "null" when the field may stay empty.
JsonValue typeOrNull(const QString &type, bool orNull);
// "emptyAllowed" is the boolean true.
bool emptyAllowed(const JsonObjectV2 &settings);
// The fixed fragments: {"type": type, "additionalProperties": additional}.
JsonObjectV2 fixedInputValidation(const JsonValue &type, bool additional);

} // namespace ZTMetadataFormRules

} // namespace zt
