/*
 * Lists the named sets of a store and either stores the current value under a name or answers a
 * stored one; the four classes at the end differ in the frame they pass. load reads the store and
 * showSets fills the list; clicks and typing set m_name, sync enables the buttons from it, and
 * ON_ConfirmClick leads to an answer through m_answer, in save mode after the store has written.
 * The answer is JSON text, with an empty list for cancel. m_processing locks the dialog from the
 * confirm until it closes or the save fails.
 */
#include "application/dialogs/zt_named_set_dialogs.h"

#include "application/l10n/application_text.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/lists/list_filter_object.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QPointer>

namespace zt {

namespace named_set_dialogs {

constexpr int kGap = 20;

QWidget *verticalGap()
{
    auto *gap = new QWidget;
    gap->setFixedHeight(kGap);
    return gap;
}

// The tooltip of a set of field names: each field's label, joined by ", ".
std::function<QString(const JsonValue &)>
fieldsTooltip(std::function<QString(const QString &)> fieldLabel)
{
    // The function keeps its own fieldLabel, so it can outlive the parameters it came from. With
    // no fieldLabel the bare names are shown: "a" and "b" give "a, b".
    return [fieldLabel = std::move(fieldLabel)](const JsonValue &value) {
        QStringList labels;
        for (const QString &name : ZTNamedSetStore::namesOf(value))
            labels.append(fieldLabel ? fieldLabel(name) : name);
        return labels.join(QStringLiteral(", "));
    };
}

} // namespace named_set_dialogs

// Takes the closing stretch out of the body so that filler gets the spare height. takeAt passes
// the item to the caller, hence the delete; filler must be one of children, or the stretch factor
// finds no widget to apply to.
ZTDialogBody *fillingDialogBody(const QList<QWidget *> &children, QWidget *filler)
{
    auto *body = new ZTDialogBody({.children = children});
    if (QLayoutItem *stretch = body->column()->takeAt(body->column()->count() - 1))
        delete stretch;
    body->column()->setStretchFactor(filler, 1);
    return body;
}

// The store is made from m_frame because frame has been moved from by then, so m_frame must be
// declared before m_store.
ZTNamedSetDialog::ZTNamedSetDialog(Frame frame, Services services, QWidget *parent)
    : ZTDialog({.width = kWidth, .height = kHeight}, parent)
    , m_frame(std::move(frame))
    , m_services(services)
    , m_store(m_frame.kind, m_frame.listName)
    , m_answer(this)
{
    const bool saving = m_frame.mode == Mode::save;
    QPointer<ZTNamedSetDialog> self(this);
    ZTListbox::Params listParams{
        .multiSelect = false,
        .labelProvider = [](const IDatabaseObject &set) { return set.name; },
        .onItemClick =
            [self](const ZTListbox::Item &item) {
                if (self && item)
                    self->ON_ItemClick(item->name);
            }};
    // Rows carry a name but no value, so the value is looked up in the store when the tooltip is
    // asked for. The filter dialogs pass no tooltip and leave the provider unset.
    if (m_frame.tooltip) {
        listParams.tooltipProvider = [self](const IDatabaseObject &set) {
            if (!self)
                return QString();
            const std::optional<ZTNamedSetStore::Set> found = self->m_store.find(set.name);
            return found ? self->m_frame.tooltip(found->value) : QString();
        };
    }
    m_list = new ZTListbox(std::move(listParams));
    QList<QWidget *> body{m_list};
    // Load mode makes no name field; m_input may be used in save mode alone.
    if (saving) {
        m_input = new ZTTextInput({.label = currentText(&ApplicationText::name),
                                   .hint = currentText(&ApplicationText::namedSetNameHint),
                                   .onChanged = [self](const QString &text) {
                                       if (self)
                                           self->ON_TextChanged(text);
                                   }});
        body << named_set_dialogs::verticalGap() << m_input;
    }
    m_cancel = new ZTCancelButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->cancel();
                                       },
                                   .withLabel = true,
                                   .tooltip = currentText(&ApplicationText::buttonCancel)});
    const auto confirm = [self] {
        if (self)
            self->ON_ConfirmClick();
    };
    // Either button goes into m_confirm, which lets sync work without knowing the mode.
    if (saving)
        m_confirm = new ZTSaveButton({.onPressed = confirm,
                                      .withLabel = true,
                                      .tooltip = currentText(&ApplicationText::namedSetSaveTitle)});
    else
        m_confirm =
            new ZTApplyButton({.onPressed = confirm,
                               .withLabel = true,
                               .tooltip = currentText(&ApplicationText::namedSetApplyTooltip)});
    // The list takes the room the name leaves.
    ZTDialogBody *dialogBody = fillingDialogBody(body, m_list);
    setParts(
        new ZTDialogHeader(m_frame.title), dialogBody,
        new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_confirm}}));
    // Disables the confirm button while nothing is named yet. The load follows once the parts are
    // set, as a QCoro task starts running at once and ends in showSets.
    sync();
    detach(load(), "reading the named sets");
}

ZTNamedSetDialog::~ZTNamedSetDialog() = default;

QCoro::Task<> ZTNamedSetDialog::load()
{
    // Without a settings service the list stays empty, and a save fails with an error of its own.
    if (!m_services.application)
        co_return;
    QPointer<ZTNamedSetDialog> self(this);
    co_await m_store.load(*m_services.application);
    if (!self)
        co_return;
    showSets();
}

// Builds the rows anew after a load and after a save. Ids count from 1 in store order, so two sets
// named "x" become rows 1 and 2; as they are renumbered each time, clicks and tooltips go by name.
void ZTNamedSetDialog::showSets()
{
    ZTListbox::Items items;
    qint64 id = 0;
    for (const ZTNamedSetStore::Set &set : m_store.sets()) {
        auto record = std::make_shared<CorvaneDummyRecord>(CorvaneDummyRecord::empty());
        record->id = ++id; // a row of its own, also for equal names
        record->name = set.name;
        items.append(record);
    }
    m_list->setItems(std::move(items));
}

// To be called after each change of m_name or m_processing, as the buttons do not follow them by
// themselves.
void ZTNamedSetDialog::sync()
{
    // Save needs a name; Apply a clicked set, whose name is never blank once clicked.
    m_confirm->setDisabled(m_processing || !ZTNamedSetStore::isUsableName(m_name));
    m_cancel->setDisabled(m_processing);
    setProcessing(m_processing);
}

void ZTNamedSetDialog::ON_ItemClick(const QString &name)
{
    if (m_processing)
        return;
    m_name = name;
    if (m_frame.mode == Mode::save) {
        // Kept apart from m_name, which typing goes on changing: a click on "A", then edited to
        // "AB", gives the store the name "AB" and the clicked set "A".
        m_clicked = name;
        m_input->setText(name);
    } else if (const std::optional<ZTNamedSetStore::Set> set = m_store.find(name)) {
        m_chosen = set->value;
    }
    sync();
}

void ZTNamedSetDialog::ON_TextChanged(const QString &text)
{
    m_name = text; // as typed, white space included
    sync();
}

QString ZTNamedSetDialog::answerText(const JsonValue &value) const
{
    // Only what a set of its kind holds: texts, or the rows' objects.
    const JsonValue list = m_frame.kind == Kind::fieldNames
                               ? ZTNamedSetStore::valueOf(ZTNamedSetStore::namesOf(value))
                               : ZTNamedSetStore::valueOf(ZTNamedSetStore::rowsOf(value));
    return QString::fromUtf8(writeJson(list));
}

void ZTNamedSetDialog::ON_ConfirmClick()
{
    // Repeats the test behind the disabled button and adds the answer already given, so a second
    // confirm neither stores nor answers twice.
    if (m_processing || m_answer.isAnswered() || !ZTNamedSetStore::isUsableName(m_name))
        return;
    m_processing = true;
    sync();
    if (m_frame.mode == Mode::save) {
        detach(save(), "storing a named set");
        return;
    }
    // m_processing stays set during closeDelay, so a click on another set no longer changes
    // anything.
    m_answer.closeAfter(answerText(m_chosen), m_services.closeDelay);
}

QCoro::Task<> ZTNamedSetDialog::save()
{
    QPointer<ZTNamedSetDialog> self(this);
    // A copy, because the dialog and its members may be gone when the store has finished.
    ZTEventBus *bus = m_services.bus;
    std::exception_ptr failure;
    try {
        if (!m_services.application)
            throw std::runtime_error("no per-user settings service");
        co_await m_store.save(*m_services.application, m_name, m_clicked, m_frame.value);
    } catch (const ZTNamedSetStore::NotStored &) {
        failure = std::current_exception(); // reported by the settings service
        bus = nullptr;
    } catch (...) {
        failure = std::current_exception();
    }
    // Before the self check, so a failed save is reported even if the dialog was destroyed
    // meanwhile.
    if (failure && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, failure);
    if (!self)
        co_return;
    if (failure) {
        // Unlocks the dialog with the name and the clicked set unchanged, so the user can try
        // again.
        m_processing = false;
        sync();
        co_return;
    }
    // Shows the stored set in the list for the time closeDelay leaves the dialog open.
    showSets();
    m_answer.closeAfter(answerText(m_frame.value), m_services.closeDelay);
}

void ZTNamedSetDialog::cancel()
{
    if (m_processing || m_answer.isAnswered())
        return;
    // ZTListFilterEditSheet::ON_LoadClick takes such an empty list as a cancel and keeps its rows.
    m_answer.closeAfter(QStringLiteral("[]"), std::chrono::milliseconds(0));
}

ZTFieldSelectSaveDialog::ZTFieldSelectSaveDialog(Params params, Services services, QWidget *parent)
    : ZTNamedSetDialog({.kind = Kind::fieldNames,
                        .mode = Mode::save,
                        .listName = params.cookieSettingsName,
                        .title = currentText(&ApplicationText::namedSetSaveTitle),
                        .value = ZTNamedSetStore::valueOf(params.fields),
                        .tooltip = named_set_dialogs::fieldsTooltip(params.fieldLabel)},
                       services, parent)
{}

// Has no value to pass: load mode answers with m_chosen, and m_frame.value is read when saving.
ZTFieldSelectLoadDialog::ZTFieldSelectLoadDialog(Params params, Services services, QWidget *parent)
    : ZTNamedSetDialog({.kind = Kind::fieldNames,
                        .mode = Mode::load,
                        .listName = params.cookieSettingsName,
                        .title = currentText(&ApplicationText::namedSetLoadTitle),
                        .tooltip = named_set_dialogs::fieldsTooltip(params.fieldLabel)},
                       services, parent)
{}

ZTListFilterEditSaveDialog::ZTListFilterEditSaveDialog(Params params, Services services,
                                                       QWidget *parent)
    : ZTNamedSetDialog({.kind = Kind::filterRows,
                        .mode = Mode::save,
                        .listName = params.cookieSettingsName,
                        .title = currentText(&ApplicationText::filterSetSaveTitle),
                        .value = ZTNamedSetStore::valueOf(params.filters)},
                       services, parent)
{}

ZTListFilterEditLoadDialog::ZTListFilterEditLoadDialog(Params params, Services services,
                                                       QWidget *parent)
    : ZTNamedSetDialog({.kind = Kind::filterRows,
                        .mode = Mode::load,
                        .listName = params.cookieSettingsName,
                        .title = currentText(&ApplicationText::filterSetLoadTitle)},
                       services, parent)
{}

} // namespace zt
