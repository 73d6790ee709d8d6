#pragma once

#include "core/composition/zt_component_context.h"
#include "widgets/metadata/zt_metadata_frames.h"

#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class ZTBooleanViewer;
class ZTCheckBox;
class ZTIconButton;
class ZTLabel;
class ZTLocaleTextInput;
class ZTText;
class ZTTextInput;
class ZTTypedNumberInput;

// The registry's constructor of an editor class: the key, a copy of the map and the context.
template <class Editor>
QWidget *createMetadataEditor(const ZTComponentContext &context, const std::optional<QString> &key,
                              const std::optional<JsonMap> &map, QWidget *parent)
{
    MetadataEditorParameters given = MetadataEditorParameters::fromMap(map);
    given.setContext(context);
    auto *editor = new Editor(key.value_or(QString()), std::move(given));
    editor->setParent(parent);
    return editor;
}

// A number in a text field (or a stepper with "withSteppers"), within the limits
// "minimumValue" and "maximumValue" (0: none); a border only in the list view type. Disabled
// (or "readOnly"), the value as a greyed label. The live value is the field's text, read as a
// number when asked (a text that is none is given as the text) once it was edited or set.
class ZTMetadataEditorNumberInput : public ZTMetadataEditorBase
{
public:
    enum class Kind { integer, real, currency };

    // Untouched or disabled, the held value unchanged.
    FieldValue getValue() const override;
    // Shown: the field's text; disabled: into the session, then the label shows it.
    void setValue(const FieldValue &value) override;

    Kind kind() const { return m_kind; }
    // Null while disabled.
    ZTTypedNumberInput *input() const { return m_input; }
    ZTLabel *valueLabel() const { return m_label; }
    // The field's first text.
    QString startText() const;

protected:
    ZTMetadataEditorNumberInput(Kind kind, QString key, MetadataEditorParameters parameters);

private:
    QString shownText() const;

    Kind m_kind;
    ZTTypedNumberInput *m_input = nullptr;
    ZTLabel *m_label = nullptr;
    bool m_edited = false;
};

class ZTMetadataEditorIntegerInput final : public ZTMetadataEditorNumberInput
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorIntegerInput")
    ZTMetadataEditorIntegerInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorNumberInput(Kind::integer, std::move(key), std::move(parameters))
    {}
};

class ZTMetadataEditorFloatInput final : public ZTMetadataEditorNumberInput
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorFloatInput")
    ZTMetadataEditorFloatInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorNumberInput(Kind::real, std::move(key), std::move(parameters))
    {}
};

// Starts with two decimals (1234.5 as "1234.50").
class ZTMetadataEditorCurrencyInput final : public ZTMetadataEditorNumberInput
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorCurrencyInput")
    ZTMetadataEditorCurrencyInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorNumberInput(Kind::currency, std::move(key), std::move(parameters))
    {}
};

// A point in time as milliseconds (below 1: none): a value label ("--", "yyyy-MM-dd" or
// "yyyy-MM-dd - HH:mm:ss" in local time), Clear with "emptyAllowed" while there is a value,
// and Browse, which opens the date picker (then the time picker for a date-time). Disabled,
// the row stays, greyed.
class ZTMetadataEditorDateInputBase : public ZTMetadataEditorBase
{
public:
    ~ZTMetadataEditorDateInputBase() override;

    FieldValue getValue() const override;
    // Milliseconds, "yyyy-MM-dd" or "yyyy-MM-dd - HH:mm:ss"; none clears. Anything else keeps
    // the value (logged).
    void setValue(const FieldValue &value) override;

    qint64 timestamp() const { return m_timestamp; }
    bool withTime() const { return m_withTime; }
    ZTLabel *valueLabel() const { return m_label; }
    ZTIconButton *clearButton() const { return m_clear; }
    ZTIconButton *browseButton() const { return m_browse; }
    // The label's text of a timestamp.
    QString textOf(qint64 timestamp) const;

    QCoro::Task<> ON_Browse();
    void ON_Clear();

protected:
    ZTMetadataEditorDateInputBase(bool withTime, QString key, MetadataEditorParameters parameters);
    virtual const Logger &editorLogger() const = 0;

private:
    void showTimestamp(qint64 timestamp);

    bool m_withTime;
    qint64 m_timestamp = 0;
    ZTLabel *m_label = nullptr;
    ZTIconButton *m_clear = nullptr;
    ZTIconButton *m_browse = nullptr;
};

class ZTMetadataEditorDateInput final : public ZTMetadataEditorDateInputBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorDateInput")
    ZTMetadataEditorDateInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorDateInputBase(false, std::move(key), std::move(parameters))
    {}

protected:
    const Logger &editorLogger() const override { return logger(); }
};

class ZTMetadataEditorDateTimeInput final : public ZTMetadataEditorDateInputBase
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorDateTimeInput")
    ZTMetadataEditorDateTimeInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorDateInputBase(true, std::move(key), std::move(parameters))
    {}

protected:
    const Logger &editorLogger() const override { return logger(); }
};

// A yes/no value in a check box; disabled, a greyed check mark. The check box and the integer
// check box of a field named "active" are not disabled by an inactive record.
class ZTMetadataEditorCheckBoxBase : public ZTMetadataEditorBase
{
public:
    enum class Kind { boolean, integer, lockedByApproval };

    // A bool (1 or 0 for the integer kind); disabled, the held value.
    FieldValue getValue() const override;
    // A text by the yes-words (the integer kind: unchecked for 0 only).
    void setValue(const FieldValue &value) override;

    bool checked() const { return m_checked; }
    ZTCheckBox *checkBox() const { return m_box; }
    ZTBooleanViewer *viewer() const { return m_viewer; }

protected:
    ZTMetadataEditorCheckBoxBase(Kind kind, QString key, MetadataEditorParameters parameters);

private:
    void showChecked(bool checked);
    FieldValue valueOf(bool checked) const;

    Kind m_kind;
    bool m_checked = false;
    ZTCheckBox *m_box = nullptr;
    ZTBooleanViewer *m_viewer = nullptr;
};

class ZTMetadataEditorCheckBox final : public ZTMetadataEditorCheckBoxBase
{
public:
    ZTMetadataEditorCheckBox(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorCheckBoxBase(Kind::boolean, std::move(key), std::move(parameters))
    {}
};

class ZTMetadataEditorIntegerCheckBox final : public ZTMetadataEditorCheckBoxBase
{
public:
    ZTMetadataEditorIntegerCheckBox(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorCheckBoxBase(Kind::integer, std::move(key), std::move(parameters))
    {}
};

class ZTMetadataEditorLockedByApprovalCheckBox final : public ZTMetadataEditorCheckBoxBase
{
public:
    ZTMetadataEditorLockedByApprovalCheckBox(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorCheckBoxBase(Kind::lockedByApproval, std::move(key),
                                       std::move(parameters))
    {}
};

// A text of several lines ("maxLines", 5 by default; "autoFocus") in a scroll container. A
// JSON text shows indented by 2 spaces; what the user did not edit is given back as held.
class ZTMetadataEditorTextArea final : public ZTMetadataEditorBase
{
public:
    ZTMetadataEditorTextArea(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override;
    void setValue(const FieldValue &value) override;
    // Replaces the selection (or inserts at the caret), as a user's edit; disabled, nothing.
    void replaceSelection(const QString &text);

    ZTTextInput *input() const { return m_input; }
    ZTLabel *valueLabel() const { return m_label; }

private:
    void edited();

    ZTTextInput *m_input = nullptr;
    ZTLabel *m_label = nullptr;
    FieldValue m_unedited;
    bool m_edited = false;
};

// One e-mail address, red while it is not a valid one (checked at every keystroke). Its value
// is the text trimmed, "--" for the empty text.
class ZTMetadataEditorEMailInput final : public ZTMetadataEditorBase
{
public:
    static QColor invalidColor() { return QColor::fromRgba(0xFFDC3545); }

    ZTMetadataEditorEMailInput(QString key, MetadataEditorParameters parameters);

    FieldValue getValue() const override;
    void setValue(const FieldValue &value) override;
    bool isValid() const;

    ZTTextInput *input() const { return m_input; }
    ZTLabel *valueLabel() const { return m_label; }

private:
    void colour();

    ZTTextInput *m_input = nullptr;
    ZTLabel *m_label = nullptr;
};

// A bilingual text, one field per language ("nl_NL", "en_US"); keys of other languages are
// kept. A plain stored text opens in both languages. Disabled, a locale label; setValue then
// changes nothing.
class ZTMetadataEditorLocaleTextInputBase : public ZTMetadataEditorBase
{
public:
    // A JsonBlob of what was opened with the fields' texts; unedited, the held value.
    FieldValue getValue() const override;
    void setValue(const FieldValue &value) override;

    ZTLocaleTextInput *input() const { return m_input; }

protected:
    ZTMetadataEditorLocaleTextInputBase(int maxLines, QString key,
                                        MetadataEditorParameters parameters);

private:
    ZTLocaleTextInput *m_input = nullptr;
    JsonObjectV2 m_opened;
    FieldValue m_unedited;
    bool m_edited = false;
};

class ZTMetadataEditorLocaleTextInput final : public ZTMetadataEditorLocaleTextInputBase
{
public:
    ZTMetadataEditorLocaleTextInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorLocaleTextInputBase(1, std::move(key), std::move(parameters))
    {}
};

class ZTMetadataEditorLocaleTextAreaInput final : public ZTMetadataEditorLocaleTextInputBase
{
public:
    ZTMetadataEditorLocaleTextAreaInput(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorLocaleTextInputBase(5, std::move(key), std::move(parameters))
    {}
};

// A field's value as text that cannot be changed: its held value, given back unchanged.
// Disabled, a label ("--" when empty), greyed only by the parameter "disabled" for the dummy
// and by the disabled rule for the dummy error (whose record holds the reason).
class ZTMetadataEditorDummyBase : public ZTMetadataEditorBase
{
public:
    FieldValue getValue() const override { return heldValue(); }
    void setValue(const FieldValue &) override {}

    ZTText *text() const { return m_text; }
    ZTLabel *valueLabel() const { return m_label; }

protected:
    ZTMetadataEditorDummyBase(bool greyedByRule, QString key, MetadataEditorParameters parameters);

private:
    ZTText *m_text = nullptr;
    ZTLabel *m_label = nullptr;
};

class ZTMetadataEditorDummy final : public ZTMetadataEditorDummyBase
{
public:
    ZTMetadataEditorDummy(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorDummyBase(false, std::move(key), std::move(parameters))
    {}
};

class ZTMetadataEditorDummyError final : public ZTMetadataEditorDummyBase
{
public:
    ZTMetadataEditorDummyError(QString key, MetadataEditorParameters parameters)
        : ZTMetadataEditorDummyBase(true, std::move(key), std::move(parameters))
    {}
    // The reason the dummy error's record holds, in the current language.
    static QString reason();
};

} // namespace zt
