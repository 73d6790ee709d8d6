#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/metadata/zt_metadata_text_rules.h"
#include "pkg_core/password_strength.h"
#include "pkg_core/zt_latest_query.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/inputs/zt_type_ahead_input.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

class QHBoxLayout;
class QVBoxLayout;

namespace zt {

class ZTJsonEditor;
class ZTPasswordStrengthChecker;

// The "mode" entry of a text input editor's parameters.
class ZTMetadataTextInputModeValue final : public JsonOther
{
public:
    explicit ZTMetadataTextInputModeValue(ZTMetadataInputtypesEditorsTextInputMode mode)
        : m_mode(mode)
    {}
    QString typeName() const override { return QStringLiteral("TextInputMode"); }
    QString toDisplayString() const override { return toString(m_mode); }
    ZTMetadataInputtypesEditorsTextInputMode mode() const { return m_mode; }

private:
    ZTMetadataInputtypesEditorsTextInputMode m_mode;
};

// The "suggestionsCallback" entry: the texts offered for what was typed so far.
class ZTMetadataSuggestionsValue final : public JsonOther
{
public:
    explicit ZTMetadataSuggestionsValue(ZTTextInputWithTypeAhead::Suggestions suggestions)
        : m_suggestions(std::move(suggestions))
    {}
    QString typeName() const override { return QStringLiteral("SuggestionsCallback"); }
    const ZTTextInputWithTypeAhead::Suggestions &suggestions() const { return m_suggestions; }

private:
    ZTTextInputWithTypeAhead::Suggestions m_suggestions;
};

// One line of text in one of four modes: plain (5 lines for a JSON-like text, with
// suggestions when a callback is given), password (a key button asks the server for one, the
// strength shows after the first change), identifier (a button makes a random UUID) and JSON
// (a tree and text editor). Disabled (also by "readOnly"), a greyed label; a password shows
// as "//" there. The password input never starts with the stored value.
class ZTMetadataEditorTextInput final : public ZTMetadataEditorBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorTextInput")
    using Mode = ZTMetadataInputtypesEditorsTextInputMode;

    static constexpr int kButtonRoom = 34; // taken from the input by a trailing button
    static constexpr int kButtonGap = 10;
    static constexpr int kJsonLines = 5;
    static constexpr int kJsonEditorHeight = 160;
    static constexpr int kStrengthGap = 7;

    ZTMetadataEditorTextInput(QString key, MetadataEditorParameters parameters);
    ~ZTMetadataEditorTextInput() override;

    static JsonValue modeValue(Mode mode);
    static JsonValue suggestionsValue(ZTTextInputWithTypeAhead::Suggestions suggestions);

    // Plain and identifier modes: the text normalised ("--" as empty; with "emptyAllowed" empty
    // and "null" as none). A password as typed (only the empty one as none with
    // "emptyAllowed"). JSON: the held value until the editor reports an edit, then the edit in
    // the field's value type. Disabled: the held value.
    FieldValue getValue() const override;
    // Plain and type-ahead inputs take the text; otherwise the value goes into the session
    // (the host's clone) and the inputs keep theirs.
    void setValue(const FieldValue &value) override;

    Mode mode() const { return m_mode; }
    ZTTextInput *input() const { return m_input; }
    ZTTextInputWithTypeAhead *typeAheadInput() const { return m_typeAhead; }
    ZTPasswordInput *passwordInput() const { return m_password; }
    // Null until the password's first change.
    ZTPasswordStrengthChecker *strengthChecker() const { return m_strength; }
    std::optional<PasswordStrength> strength() const { return m_strengthValue; }
    ZTJsonEditor *jsonEditor() const { return m_json; }
    ZTLabel *valueLabel() const { return m_label; }
    // The password or identifier generator.
    ZTIconButton *generateButton() const { return m_generate; }
    // The password input's hint: none while nobody is signed in, else by whether the record
    // is stored.
    QString passwordHint() const;

    QCoro::Task<> ON_PasswordGeneratorClick();
    void ON_IdGeneratorClick();

private:
    void buildPlain(QHBoxLayout *row, const QString &shown);
    void buildPassword(QHBoxLayout *row);
    void buildUuid(QHBoxLayout *row, const QString &shown);
    void buildJson(QHBoxLayout *row, const QString &shown);
    void passwordChanged(const QString &text);
    bool emptyAllowed() const;

    Mode m_mode;
    ZTTextInput *m_input = nullptr;
    ZTTextInputWithTypeAhead *m_typeAhead = nullptr;
    QPointer<ZTPasswordInput> m_password;
    QVBoxLayout *m_passwordColumn = nullptr;
    ZTPasswordStrengthChecker *m_strength = nullptr;
    std::optional<PasswordStrength> m_strengthValue;
    ZTJsonEditor *m_json = nullptr;
    std::optional<JsonValue> m_jsonEdit;
    ZTLabel *m_label = nullptr;
    ZTIconButton *m_generate = nullptr;
    ZTLatestQuery<CallResult<QString>> m_generated{this, "generating a password"};
};

// The JSON text in a 15-line monospace field with a refresh button that lays it out again.
// Its value: a JSON text as an object (a list too), any other text trimmed ("--" as empty;
// with "emptyAllowed" empty and "null" as none). Disabled (also by "readOnly"), a greyed form
// label, which draws a JSON text as a tree.
class ZTMetadataEditorJsonProperty final : public ZTMetadataEditorBase
{
public:
    static constexpr int kLines = 15;

    ZTMetadataEditorJsonProperty(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override;
    void setValue(const FieldValue &value) override;
    // Writes the value back into the field: laid out again, trimmed, or "null" for none.
    // Reports nothing.
    void ON_Refresh();

    ZTTextInput *input() const { return m_input; }
    ZTLabel *valueLabel() const { return m_label; }
    QWidget *refreshButton() const { return m_refresh; }

private:
    ZTTextInput *m_input = nullptr;
    ZTLabel *m_label = nullptr;
    QWidget *m_refresh = nullptr;
};

// The keys of the record's JSON object that the definition's "defaultValue" lists, as a form
// label's tree; never editable, never hidden. Its value is the field as held.
class ZTMetadataEditorReadOnlyJsonProperty final : public ZTMetadataEditorBase
{
public:
    ZTMetadataEditorReadOnlyJsonProperty(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override { return heldValue(); }
    void setValue(const FieldValue &) override {}

    ZTLabel *valueLabel() const { return m_label; }
    // The label's JSON text.
    QString shownText() const;

private:
    ZTLabel *m_label = nullptr;
};

// The form shows the value (a JSON text as a tree); the other views the values found at the
// setting "query"'s paths, joined by ", " (empty when none).
ZT_METADATA_VIEWER(ZTMetadataViewerJsonProperty)
// The form shows the object with only the keys "defaultValue" lists; the other views the values
// at "query"'s paths (else "defaultValue"'s), "--" when none.
ZT_METADATA_VIEWER(ZTMetadataViewerReadOnlyJsonProperty)
// A thin 21-high box (lighter when hidden) whose tooltip says that the definition is not
// connected to, or not visible on, this record. Greyed only by the parameter "disabled".
ZT_METADATA_VIEWER(ZTMetadataViewerSystemDummy)
ZT_METADATA_VIEWER(ZTMetadataViewerFileDrop)
// The record's "_loginTime" as a date and time, "--" below 1.
ZT_METADATA_VIEWER(ZTMetadataViewerLoginTime)
// The field as a date and time, or with the definition's "timeOnly" as a time (with
// "isDuration" as hours, minutes, seconds and microseconds).
ZT_METADATA_VIEWER(ZTMetadataViewerPersistTime)

// What those viewers show as text: the JSON property's form text (a JSON text) or queried
// values, the read-only one's selected keys or queried values, the times.
QString metadataJsonPropertyText(const MetadataViewerParameters &parameters);
QString metadataReadOnlyJsonPropertyText(const MetadataViewerParameters &parameters);
QString metadataLoginTimeText(const MetadataViewerParameters &parameters);
QString metadataPersistTimeText(const MetadataViewerParameters &parameters);
// The system dummy's and file drop's tooltip.
QString metadataSystemDummyTooltip(const MetadataViewerParameters &parameters);

} // namespace zt
