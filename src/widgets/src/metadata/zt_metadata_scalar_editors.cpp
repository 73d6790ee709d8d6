/*
 * Builds the editor widgets for single values: numbers, check boxes and a plain text display. Each
 * number or check box constructor asks shouldRenderDisabled() and creates either a live input or a
 * read-only label or viewer; the later methods test which of the two exists. A live input keeps
 * the pending value itself, while a read-only widget writes to the stored value and redraws.
 * Number editors hand back the held value until something is edited, so showing a field does not
 * alter its record.
 */
#include "widgets/metadata/zt_metadata_editors.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_metadata_editor_parts.h"

namespace zt {

namespace Rules = ZTMetadataEditorRules;

namespace {

// Currency leaves the switch by break, so the last return serves it and every path yields a
// logger.
const Logger &numberLogger(ZTMetadataEditorNumberInput::Kind kind)
{
    using Kind = ZTMetadataEditorNumberInput::Kind;
    switch (kind) {
    case Kind::integer:
        return ZTMetadataEditorIntegerInput::logger();
    case Kind::real:
        return ZTMetadataEditorFloatInput::logger();
    case Kind::currency:
        break;
    }
    return ZTMetadataEditorCurrencyInput::logger();
}

} // namespace

ZTMetadataEditorNumberInput::ZTMetadataEditorNumberInput(Kind kind, QString key,
                                                         MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::readOnlySetting)
    , m_kind(kind)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    // After this early return m_input stays unset, which getValue and setValue take as the mark of
    // a read-only editor. The label gets its text through the callback, so refresh() picks up a
    // newly stored value.
    if (shouldRenderDisabled()) {
        m_label = metadataValueLabel([this] { return shownText(); }, true, hidden());
        row->addWidget(m_label);
        return;
    }
    // The definition is kept in a local because settings below is a reference into it.
    const CorvaneMetadataDefinition definition = metadataDefinition();
    const JsonBlob &settings = definition.settings;
    const JsonValue minimum = settings.getField(u"minimumValue");
    const JsonValue maximum = settings.getField(u"maximumValue");
    ZTTypedNumberOptions options{
        .text = startText(),
        .label = [] { return QString(); },
        .hint = [] { return QString(); },
        .onChanged =
            [this](const QString &) {
                // Set before reporting, so that a listener calling getValue() gets the typed text
                // and not the held value.
                m_edited = true;
                reportChange();
            },
        .withBorder = viewtype() == ViewType::list,
        .withSteppers = settings.getField(u"withSteppers").toBool(),
    };
    if (kind == Kind::integer) {
        options.minimum = static_cast<double>(Rules::integerLimitOf(minimum));
        options.maximum = static_cast<double>(Rules::integerLimitOf(maximum));
        m_input = new ZTIntegerInput(std::move(options));
    } else {
        options.minimum = Rules::realLimitOf(minimum);
        options.maximum = Rules::realLimitOf(maximum);
        m_input = new ZTFloatInput(std::move(options));
    }
    m_input->setObjectName(fieldKey());
    row->addWidget(m_input);
}

// Depends on m_kind, which the constructor sets before calling this. A stored none becomes "0" for
// an integer and "0.0" for a real number; currency leaves that case to its own rule.
QString ZTMetadataEditorNumberInput::startText() const
{
    const FieldValue stored = storedValue();
    if (m_kind == Kind::currency)
        return Rules::currencyStartText(stored);
    if (isNone(stored))
        return m_kind == Kind::integer ? QStringLiteral("0") : QStringLiteral("0.0");
    return Rules::textOf(stored);
}

QString ZTMetadataEditorNumberInput::shownText() const
{
    if (m_kind == Kind::currency)
        return startText();
    // Works from the stored value directly, so a none does not turn into the "0" or "0.0" that
    // startText gives a live input.
    return ZTFormattersMixin::formatEmpty(Rules::textOf(storedValue()));
}

FieldValue ZTMetadataEditorNumberInput::getValue() const
{
    // The start text is the stored value's: read back, it would rewrite none as 0 or a whole
    // number as a real one.
    if (!m_input || !m_edited || shouldRenderDisabled())
        return heldValue();
    const QString text = m_input->text();
    // Rounding to halves is a setting of real numbers alone; a currency field passes false here
    // even if its settings carry roundToHalves.
    const bool halves =
        m_kind == Kind::real && metadataDefinition().settings.getField(u"roundToHalves").toBool();
    FieldValue value =
        m_kind == Kind::integer ? Rules::integerOfText(text) : Rules::realOfText(text, halves);
    // A string in the result means the text could not be read as a number. It is logged, as a
    // warning for integers and at the finest level otherwise, and still returned, so callers must
    // expect a string from a number editor.
    if (const QString *unread = std::get_if<QString>(&value)) {
        const QString what = m_kind == Kind::integer ? QStringLiteral(" Name Not an integer ")
                                                     : QStringLiteral(" Name Not a float ");
        const QString message = fieldKey() + what + *unread;
        if (m_kind == Kind::integer)
            ZTTracerMixin::warning(numberLogger(m_kind), message);
        else
            ZTTracerMixin::finest(numberLogger(m_kind), message);
    }
    return value;
}

void ZTMetadataEditorNumberInput::setValue(const FieldValue &value)
{
    if (m_input) {
        // Without this mark getValue() would go on returning the held value and ignore the text
        // set here.
        m_edited = true;
        m_input->setText(Rules::textOf(value));
        return;
    }
    // No input means the constructor made the label. The value must be stored before the refresh,
    // because the label's callback reads it back from there.
    storeValue(value);
    m_label->refresh();
}

ZTMetadataEditorCheckBoxBase::ZTMetadataEditorCheckBoxBase(Kind kind, QString key,
                                                           MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters),
                           kind == Kind::lockedByApproval ? DisabledRule::plain
                                                          : DisabledRule::activeFieldEditable)
    , m_kind(kind)
{
    const FieldValue stored = storedValue();
    // An integer field counts as checked above zero: a stored 3 gives a ticked box, 0 or -1 an
    // empty one. Once read through a live box, that 3 comes back as 1.
    m_checked = kind == Kind::integer ? Rules::wholeNumberOf(stored) > 0 : Rules::checkedOf(stored);
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        m_viewer = new ZTBooleanViewer(m_checked, true);
        row->addWidget(m_viewer);
    } else {
        // showChecked comes first because getValue() answers from m_checked; a listener told
        // earlier would read the previous state.
        m_box = new ZTCheckBox({.value = m_checked, .onChanged = [this](bool checked) {
                                    showChecked(checked);
                                    reportChange();
                                }});
        m_box->setObjectName(fieldKey());
        row->addWidget(m_box);
    }
    row->addStretch(1);
}

// Keeps the value's type in line with the field: integer kinds get a qint64 1 or 0, the others a
// bool. The explicit qint64 picks the integer alternative of FieldValue.
FieldValue ZTMetadataEditorCheckBoxBase::valueOf(bool checked) const
{
    if (m_kind == Kind::integer)
        return qint64(checked ? 1 : 0);
    return checked;
}

FieldValue ZTMetadataEditorCheckBoxBase::getValue() const
{
    if (!m_box || shouldRenderDisabled())
        return heldValue();
    return valueOf(m_checked);
}

void ZTMetadataEditorCheckBoxBase::setValue(const FieldValue &value)
{
    // Integer kinds use integerCheckedOf here, not the greater-than-zero test of the constructor.
    const bool checked =
        m_kind == Kind::integer ? Rules::integerCheckedOf(value) : Rules::checkedOf(value);
    showChecked(checked);
    // A live box keeps the new state pending for getValue(). Without a box the state is stored at
    // once, in the form valueOf gives it and not as it was passed in.
    if (!m_box)
        storeValue(valueOf(checked));
}

void ZTMetadataEditorCheckBoxBase::showChecked(bool checked)
{
    m_checked = checked;
    if (m_box)
        m_box->setValue(checked);
    if (m_viewer)
        m_viewer->setValue(checked);
}

ZTMetadataEditorDummyBase::ZTMetadataEditorDummyBase(bool greyedByRule, QString key,
                                                     MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
{
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    if (shouldRenderDisabled()) {
        // The argument named parameters hides the method and has already been moved from, so the
        // base's copy must be reached through this->.
        const bool greyed = greyedByRule || this->parameters().disabled();
        // The callback reads the stored value each time it is asked, whereas the ZTText below
        // receives a string made once from the held value.
        m_label = metadataValueLabel(
            [this] { return ZTFormattersMixin::formatEmpty(Rules::textOf(storedValue())); }, greyed,
            hidden());
        row->addWidget(m_label);
        return;
    }
    m_text = new ZTText(Rules::textOf(heldValue()));
    row->addWidget(m_text);
}

QString ZTMetadataEditorDummyError::reason()
{
    return WidgetsText::current().metadataEditorHiddenByLogic();
}

} // namespace zt
