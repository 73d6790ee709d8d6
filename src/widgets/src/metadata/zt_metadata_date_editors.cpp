/*
 * Edits a date, with or without a time, held as milliseconds since the epoch, where values below 1
 * mean that there is none. A label reads the held timestamp through a provider, so a new value
 * goes through showTimestamp, which also updates the clear button. Clearing and browsing report a
 * change afterwards, whereas setting a value from code does not.
 */
#include "widgets/metadata/zt_metadata_editors.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dialog/zt_picker_dialogs.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_metadata_editor_parts.h"

#include <QDateTime>

namespace zt {

ZTMetadataEditorDateInputBase::ZTMetadataEditorDateInputBase(bool withTime, QString key,
                                                             MetadataEditorParameters parameters)
    : ZTMetadataEditorBase(std::move(key), std::move(parameters), DisabledRule::plain)
    , m_withTime(withTime)
    , m_timestamp(ZTMetadataEditorRules::wholeNumberOf(storedValue()))
{
    const bool disabled = shouldRenderDisabled();
    // The label has no layout of its own for a list or an order line: it takes the form's.
    const ViewType labelView = viewtype() == ViewType::list || viewtype() == ViewType::orderLine
                                   ? ViewType::form
                                   : viewtype();
    // The provider reads m_timestamp anew on each refresh, so the member has to be set before the
    // label is refreshed.
    m_label = new ZTLabel([this] { return textOf(m_timestamp); }, labelView,
                          {.tooltip = currentText(m_withTime ? &WidgetsText::metadataDateTimeFormat
                                                             : &WidgetsText::metadataDateFormat),
                           .disabled = disabled,
                           .hidden = hidden()});
    QHBoxLayout *row = tightRow(this, 0, ZTFirstLayout::atShow);
    row->addWidget(m_label);
    // ON_Browse is a coroutine and a button callback cannot await it, so it is detached and
    // continues on its own while the pickers are open.
    const ZTMetadataClearBrowse buttons = metadataClearBrowse(
        row, [this] { ON_Clear(); }, [this] { detach(ON_Browse(), "date browse"); },
        currentText(&WidgetsText::metadataDateBrowse), disabled);
    m_clear = buttons.clear;
    m_browse = buttons.browse;
    // The buttons sit at the right of the field, past the flexible space.
    metadataEditorFillsWidth(this);
    // The label already shows the timestamp it was made with.
    showClear();
}

ZTMetadataEditorDateInputBase::~ZTMetadataEditorDateInputBase() = default;

QString ZTMetadataEditorDateInputBase::textOf(qint64 timestamp) const
{
    // The epoch itself and earlier times count as empty: 0 shows the empty marker, 1 is the first
    // value shown as a date.
    if (timestamp < 1)
        return ZTFormattersMixin::emptyMarker;
    try {
        return m_withTime ? ZTFormattersMixin::formatDateTime(timestamp)
                          : ZTFormattersMixin::formatDate(timestamp);
    } catch (const std::exception &) {
        // Beyond the range of date-times: shown as it is, never a throw while painting.
        return QString::number(timestamp);
    }
}

void ZTMetadataEditorDateInputBase::showTimestamp(qint64 timestamp)
{
    m_timestamp = timestamp;
    m_label->refresh();
    showClear();
}

// Clearing is offered only when there is a date to remove and the definition allows an empty
// value. Needs m_clear, so the constructor calls it after making the buttons.
void ZTMetadataEditorDateInputBase::showClear()
{
    m_clear->setVisible(m_timestamp >= 1 &&
                        metadataDefinition().settings.getField(u"emptyAllowed").toBool());
}

// A disabled editor answers with the held value, not the label's timestamp; setValue stores into
// it for that reason. An enabled editor without a date can return 0.
FieldValue ZTMetadataEditorDateInputBase::getValue() const
{
    if (shouldRenderDisabled())
        return heldValue();
    return m_timestamp;
}

void ZTMetadataEditorDateInputBase::setValue(const FieldValue &value)
{
    const std::optional<qint64> timestamp = ZTMetadataEditorRules::timestampOf(value);
    // A value that is no date is logged and dropped, leaving the shown and the stored value as
    // they were.
    if (!timestamp) {
        ZTTracerMixin::warning(editorLogger(), fieldKey() + QStringLiteral(" Name Not a date ") +
                                                   ZTMetadataEditorRules::textOf(value));
        return;
    }
    showTimestamp(*timestamp);
    if (shouldRenderDisabled())
        storeValue(*timestamp);
}

void ZTMetadataEditorDateInputBase::ON_Clear()
{
    ZTTracerMixin::trace(editorLogger());
    showTimestamp(0);
    reportChange();
}

QCoro::Task<> ZTMetadataEditorDateInputBase::ON_Browse()
{
    ZTTracerMixin::trace(editorLogger());
    const QPointer<ZTMetadataEditorDateInputBase> self(this);
    // Taken before the first wait, so both pickers start from the same moment; without a date that
    // is now.
    const QDateTime initial = m_timestamp >= 1 ? QDateTime::fromMSecsSinceEpoch(m_timestamp)
                                               : QDateTime::currentDateTime();
    const std::optional<QDate> day =
        co_await ZTDatePickerDialog::pick(this, {.initial = initial.date(), .locale = QLocale()});
    // Dismissed, or the editor went while the picker was open.
    if (!self || !day)
        co_return;
    if (!m_withTime) {
        // startOfDay is the first moment of the day in local time, normally midnight, but later
        // where a clock change skips midnight.
        showTimestamp(day->startOfDay().toMSecsSinceEpoch());
        reportChange();
        co_return;
    }
    const std::optional<QTime> time =
        co_await ZTTimePickerDialog::pick(this, {.initial = initial.time()});
    // Nothing has been changed up to here, so dismissing the time picker also discards the day
    // just chosen.
    if (!self || !time)
        co_return;
    // Only hour and minute are taken over: 14:35 becomes 14:35:00.000 local time, whatever seconds
    // the old value had.
    showTimestamp(QDateTime(*day, QTime(time->hour(), time->minute())).toMSecsSinceEpoch());
    reportChange();
}

} // namespace zt
