/*
 * Lets the user choose and order the fields to show, and load or save such a choice as a named
 * set. m_columns holds the state and the picklist displays it: user moves go from the picklist
 * into m_columns, while a loaded set goes the other way through showColumns(). The caller hears of
 * each move at once through the request's callbacks, and Cancel sends the original fields again to
 * take those changes back. Load and Save open a second dialog, and m_subDialogOpen disables the
 * buttons until it returns.
 */
#include "application/dialogs/zt_field_select_dialog.h"

#include "application/dialogs/zt_dialog_parts.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/dialogs/zt_named_set_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QPointer>

namespace zt {

namespace field_select_dialog {

using Items = ZTPickListModel::Items;
using Definition = ZTFieldSelectColumns::Definition;

// Turns typed definitions into the picklist's general items; the pointers are shared and no
// definition is copied.
Items itemsOf(const QList<Definition> &definitions)
{
    Items items;
    items.reserve(definitions.size());
    for (const Definition &definition : definitions)
        items.append(definition);
    return items;
}

// The way back from itemsOf(). An item that is no CorvaneMetadataDefinition makes the cast return
// null and is left out, so the result can be shorter than the input.
QList<Definition> definitionsOf(const Items &items)
{
    QList<Definition> definitions;
    definitions.reserve(items.size());
    for (const ZTPickListModel::Item &item : items) {
        if (auto definition = std::dynamic_pointer_cast<const CorvaneMetadataDefinition>(item))
            definitions.append(std::move(definition));
    }
    return definitions;
}

} // namespace field_select_dialog

ZTFieldSelectDialog::ZTFieldSelectDialog(ZTFieldSelectRequest request, Services services,
                                         QWidget *parent)
    : ZTDialog({.width = kWidth, .height = kHeight}, parent)
    , m_request(std::move(request))
    , m_services(services)
    , m_answer(this)
{
    ZTFieldSelectColumns::Sources sources;
    // Without a definitions store the sources stay at their defaults, and the columns are still
    // created, so later code can use m_columns without a null test.
    if (m_services.definitions)
        sources = ZTFieldSelectColumns::fromStore(*m_services.definitions, m_request.entityClass,
                                                  m_request.notOffered);
    // Must exist before the picklist, which takes its first lists from it.
    m_columns = std::make_unique<ZTFieldSelectColumns>(std::move(sources), m_request.shown);

    // The callbacks capture this guarded pointer instead of the dialog itself and do nothing once
    // the dialog is gone.
    QPointer<ZTFieldSelectDialog> self(this);
    auto *gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_picklist = new ZTPicklist(
        {.orderable = true,
         .maximum = m_request.maximum,
         .available = field_select_dialog::itemsOf(m_columns->left()),
         .chosen = field_select_dialog::itemsOf(m_columns->right()),
         .leftLabelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
         .rightLabelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
         .leftSortFunction =
             [](const ZTPickListModel::Items &items) {
                 // The sort works on definitions, so the items are converted, sorted and converted
                 // back.
                 return field_select_dialog::itemsOf(
                     ZTFieldSelectColumns::sortProvider(field_select_dialog::definitionsOf(items)));
             },
         .onChanged =
             [self] {
                 // False stands for a field added or removed, true further down for a new order;
                 // the flag decides which request callback is told.
                 if (self)
                     self->ON_PicklistChanged(false);
             },
         .onOrdered =
             [self] {
                 if (self)
                     self->ON_PicklistChanged(true);
             }});
    m_filter = pickListSearch(m_picklist, &ZTMetadataDefinitionsPickerDialog::shownLabel,
                              m_services.filterDelay, logger(), kFilterWidth);

    m_load = new ZTLoadButton({.onPressed =
                                   [self] {
                                       // The handler is a coroutine; detach() takes the task, as a
                                       // button callback can't await it.
                                       if (self)
                                           detach(self->ON_LoadClick(), "loading a field set");
                                   },
                               .withLabel = true,
                               .tooltip = currentText(&ApplicationText::namedSetLoadTitle)});
    m_save = new ZTSaveButton({.onPressed =
                                   [self] {
                                       if (self)
                                           detach(self->ON_SaveClick(), "saving a field set");
                                   },
                               .withLabel = true,
                               .tooltip = currentText(&ApplicationText::namedSetSaveTitle)});
    m_cancel = new ZTCancelButton({.onPressed =
                                       [self] {
                                           if (self)
                                               self->ON_CancelClick();
                                       },
                                   .withLabel = true,
                                   .tooltip = currentText(&ApplicationText::dialogClosePopup)});
    m_apply = new ZTApplyButton({.onPressed =
                                     [self] {
                                         if (self)
                                             self->ON_ApplyClick();
                                     },
                                 .withLabel = true,
                                 .tooltip = currentText(&ApplicationText::namedSetApplyTooltip)});
    setParts(
        new ZTDialogHeader(currentText(&ApplicationText::fileSystemSelectFields), {gap, m_filter}),
        fillingDialogBody({m_picklist}, m_picklist),
        new ZTDialogFooter(
            {.children = {m_load, m_save, ZTDialogFooter::flexibleSpace(), m_cancel, m_apply}}));
    // The filter is prepared with the fields of both columns, so a field that later changes sides
    // already has its text.
    if (m_services.definitions) {
        ZTPickListModel::Items all;
        for (const ZTFieldSelectColumns::Definition &definition : m_columns->left())
            all.append(definition);
        for (const ZTFieldSelectColumns::Definition &definition : m_columns->right())
            all.append(definition);
        m_filter->prepareTexts(all);
    }
    // Needs all four buttons and m_columns, hence the last step.
    sync();
}

ZTFieldSelectDialog::~ZTFieldSelectDialog() = default;

QString ZTFieldSelectDialog::fieldLabel(const QString &name) const
{
    const ZTFieldSelectColumns::Definition definition =
        m_services.definitions ? m_services.definitions->findByName(name) : nullptr;
    // A name without a definition is shown as it is, so a set naming an unknown field still gets a
    // label.
    return definition ? ZTMetadataDefinitionsPickerDialog::shownLabel(*definition) : name;
}

void ZTFieldSelectDialog::sync()
{
    const bool closing = m_answer.isAnswered();
    for (ZTButton *button : {m_load, m_cancel, m_apply})
        button->setDisabled(closing || m_subDialogOpen);
    // Save also needs at least one chosen field, while Apply accepts an empty choice.
    m_save->setDisabled(closing || m_subDialogOpen || m_columns->fields().isEmpty());
}

void ZTFieldSelectDialog::ON_PicklistChanged(bool ordered)
{
    if (m_answer.isAnswered())
        return;
    // m_columns takes the new choice first, because both the callback's list and the state of Save
    // are read from it.
    m_columns->choose(field_select_dialog::definitionsOf(m_picklist->chosen()));
    const QStringList fields = m_columns->fields();
    const auto &callback = ordered ? m_request.onReordered : m_request.onChanged;
    // The callbacks are optional, and calling an empty std::function would throw.
    if (callback)
        callback(fields);
    sync();
}

// Writes m_columns into the picklist, the opposite direction of ON_PicklistChanged(). Needed when
// the choice changed without the user moving items, as after loading a set.
void ZTFieldSelectDialog::showColumns()
{
    m_picklist->setLists(field_select_dialog::itemsOf(m_columns->left()),
                         field_select_dialog::itemsOf(m_columns->right()));
}

void ZTFieldSelectDialog::ON_ApplyClick()
{
    if (m_answer.isAnswered())
        return;
    // The fields are handed over before the dialog answers, so the caller has them by the time the
    // answer "true" arrives.
    if (m_request.onApply)
        m_request.onApply(m_columns->fields());
    m_answer.closeAfter(QStringLiteral("true"), std::chrono::milliseconds(0));
    sync();
}

void ZTFieldSelectDialog::ON_CancelClick()
{
    if (m_answer.isAnswered())
        return;
    // Moves were reported live, so a caller already showing them has to get the original fields
    // again. This comes before onCancel, which therefore finds the old choice restored.
    if (m_request.onChanged)
        m_request.onChanged(m_columns->original());
    if (m_request.onCancel)
        m_request.onCancel();
    m_answer.closeAfter(QStringLiteral("false"), std::chrono::milliseconds(0));
    sync();
}

// Opens the save or the load dialog and waits for its answer. The result is empty when this dialog
// was already answered, another set dialog is open, this dialog was destroyed meanwhile, or the
// set dialog gave no answer.
QCoro::Task<std::optional<QString>> ZTFieldSelectDialog::openSetDialog(bool saving)
{
    ZTTracerMixin::trace(logger());
    if (m_answer.isAnswered() || m_subDialogOpen)
        co_return std::nullopt;
    QPointer<ZTFieldSelectDialog> self(this);
    // The label function is handed to the other dialog and may be called late; with this dialog
    // gone it falls back to the plain name.
    const auto label = [self](const QString &name) { return self ? self->fieldLabel(name) : name; };
    const ZTNamedSetDialog::Services services{.application = m_services.application,
                                              .bus = m_services.bus,
                                              .closeDelay = m_services.closeDelay};
    ZTNamedSetDialog *dialog = nullptr;
    if (saving)
        dialog = new ZTFieldSelectSaveDialog({.cookieSettingsName = m_request.settingsName,
                                              .fields = m_columns->fields(),
                                              .fieldLabel = label},
                                             services);
    else
        dialog = new ZTFieldSelectLoadDialog(
            {.cookieSettingsName = m_request.settingsName, .fieldLabel = label}, services);
    // Set before the suspension: it disables the buttons and makes a second call return at once,
    // so two set dialogs can't be open together.
    m_subDialogOpen = true;
    sync();
    const std::optional<QString> result = co_await ModalHost::open(this, dialog, dialog->answer());
    // Tested before any member is touched, since this dialog may have been destroyed while the
    // other was open.
    if (!self)
        co_return std::nullopt;
    m_subDialogOpen = false;
    sync();
    ZTTracerMixin::trace(logger(), (saving ? QStringLiteral("SAVE") : QStringLiteral("LOAD")) +
                                       QStringLiteral(" DIALOG RETURNED ") +
                                       result.value_or(QStringLiteral("null")));
    co_return result;
}

QCoro::Task<> ZTFieldSelectDialog::ON_SaveClick()
{
    // The answer is dropped, because saving a set doesn't change the chosen fields.
    co_await openSetDialog(true);
}

QCoro::Task<> ZTFieldSelectDialog::ON_LoadClick()
{
    QPointer<ZTFieldSelectDialog> self(this);
    const std::optional<QString> result = co_await openSetDialog(false);
    if (!self)
        co_return;
    QStringList names;
    if (result) {
        // The answer is JSON text. Text that can't be parsed or read as names ends as an empty
        // list, the same as a cancelled dialog.
        try {
            names = ZTNamedSetStore::namesOf(parseJson(*result));
        } catch (const std::exception &) {
            names.clear(); // no list: nothing changes
        }
    }
    // This also means that a set without names can't empty the columns.
    if (names.isEmpty())
        co_return; // cancelled
    // The order matters: m_columns takes the names first, then the picklist and the buttons are
    // refreshed from it, and the callbacks get the resulting fields.
    m_columns->load(names);
    showColumns();
    sync();
    if (m_request.onChanged)
        m_request.onChanged(m_columns->fields());
    // A loaded set is applied at once, without a press on Apply, and the dialog stays open for
    // further changes.
    if (m_request.onApply)
        m_request.onApply(m_columns->fields());
}

} // namespace zt
