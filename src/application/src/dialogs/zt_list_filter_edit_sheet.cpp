/*
 * Edits the filter rows of a list in a modal sheet and hands them to the owner through onChanged.
 * Edits from the row list, Add, Reset and the load dialog end up in m_rows and reach the owner
 * after a debounce. The per-user settings hold the lasting copy: they are read when the sheet is
 * built and again by Undo and Cancel, and written by Apply. An edit can wait in two places, the
 * row list's report delay and m_debounce, so Apply flushes, and Undo and Cancel drop, the first
 * before the second.
 */
#include "application/dialogs/zt_list_filter_edit_sheet.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_list.h"

namespace zt {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kSpacing = 20;

QWidget *gap()
{
    auto *spacer = new QWidget;
    spacer->setFixedWidth(kSpacing);
    return spacer;
}

} // namespace

// m_cookieSettingsName is built from m_params, since params has been moved from by then; m_params
// must therefore stay declared ahead of it. A settingsName of "orders" gives
// "zt-list-filter-orders".
ZTListFilterEditSheet::ZTListFilterEditSheet(Params params, QWidget *opener)
    : ZTDialog({.width = placement().maxWidth - 112})
    , m_params(std::move(params))
    , m_cookieSettingsName(u"zt-list-filter-"_s + m_params.settingsName)
    , m_answer(this)
    , m_opener(opener)
{

    m_settings.setName(m_cookieSettingsName);
    // The default is a JSON text, not a JSON array, because ON_CookieSettings accepts a string
    // alone. Read back, "[]" gives no rows, which that method turns into one default row.
    m_settings.settings().set(filtersKey(), u"[]"_s);

    auto *header = new ZTDialogHeader(currentText(&ApplicationText::listFilterSheetTitle));
    m_list = new ZTListFilterList(
        m_params.context, {}, [this](const Rows &rows) { ON_FiltersChanged(rows); },
        [this](Rows &rows) { ON_FilterRemoved(rows); }, {.reportDelay = m_params.rowReportDelay});
    auto *body = new ZTDialogBody({.children = {m_list}, .flex = 1});
    // The list fills the body: the body's closing stretch goes.
    if (QLayoutItem *stretch = body->column()->takeAt(body->column()->count() - 1))
        delete stretch;
    body->column()->setStretchFactor(m_list, 1);

    const ZTDialogFactories *factories = m_params.context.dialogs;
    QPointer<ZTListFilterEditSheet> self(this);
    m_load =
        new ZTLoadButton({.onPressed =
                              [self] {
                                  if (self)
                                      zt::detach(self->ON_LoadClick(), "list filter load dialog");
                              },
                          .disabled = !factories || !factories->listFilterLoad,
                          .withLabel = true});
    m_save =
        new ZTSaveButton({.onPressed =
                              [self] {
                                  if (self)
                                      zt::detach(self->ON_SaveClick(), "list filter save dialog");
                              },
                          .disabled = !factories || !factories->listFilterSave,
                          .withLabel = true});
    m_add = new ZTInlineFab([this] { ON_AddClick(); });
    m_add->setFixedHeight(72); // centred in the bar; its shadow may reach the bar's edges
    m_cancel = new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true});
    m_clear = new ZTClearButton({.onPressed = [this] { ON_ResetClick(); }, .withLabel = true});
    m_undo = new ZTUndoButton({.onPressed = [this] { ON_UndoClick(); }, .withLabel = true});
    m_apply = new ZTApplyButton({.onPressed = [this] { ON_ApplyClick(); }, .withLabel = true});
    // Spacing is 0 because the gap widgets set the distances; a layout spacing would be added to
    // their 20.
    auto *footer =
        new ZTDialogFooter({.children = {m_load, gap(), m_save, ZTDialogFooter::flexibleSpace(),
                                         m_add, ZTDialogFooter::flexibleSpace(), m_cancel, gap(),
                                         m_clear, gap(), m_undo, gap(), m_apply},
                            .spacing = 0});
    // The add button is a full-size round button: the bar keeps no room above and below it.
    footer->layout()->setContentsMargins(20, 0, 20, 0);
    setParts(header, body, footer);

    // Comes last: a QCoro task runs at once up to its first suspension, and the rows it brings go
    // into m_list. With false the owner is not called for merely opening the sheet.
    zt::detach(loadStored(false), "list filter settings");
}

ZTListFilterEditSheet::~ZTListFilterEditSheet()
{
    // Gone without closing (its window went): what was still to be handed over is, so the
    // owner's list shows the rows the sheet showed last.
    if (!m_closing)
        m_debounce.flush(this);
}

QCoro::Task<> ZTListFilterEditSheet::open(QWidget *opener, Params params)
{
    auto *sheet = new ZTListFilterEditSheet(std::move(params), opener);
    co_await ModalHost::open(opener, sheet, sheet->answer(),
                             ModalHostOptions{.dismissOnBarrier = false, .sheet = placement()});
}

// Tells of the debounce alone: an edit the row list still holds back under its report delay does
// not count.
bool ZTListFilterEditSheet::hasPendingHandOver() const
{
    return m_debounce.isPending(this);
}

ListFilterObject ZTListFilterEditSheet::defaultRow() const
{
    return ListFilterObject::defaultRow(m_params.context.uuids ? *m_params.context.uuids
                                                               : ZTUuidFactory::instance());
}

// Undo and Cancel pass true, so that the owner gets the stored rows as well. Without an
// application this returns before loaded is emitted, which is why ON_CancelClick deals with that
// case itself.
QCoro::Task<> ZTListFilterEditSheet::loadStored(bool deliverAfter)
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTListFilterEditSheet> self(this);
    if (!m_params.context.application) {
        logger().log(Level::WARNING, u"no application object: the filters are not stored"_s);
        co_return;
    }
    // The sheet may be destroyed while this waits, so no member may be touched before self is
    // checked.
    const JsonObjectV2 settings = co_await m_settings.load(*m_params.context.application);
    if (!self)
        co_return;
    ON_CookieSettings(settings);
    Q_EMIT loaded();
    if (deliverAfter)
        deliver();
}

// Takes over rows all or nothing: the text is parsed into a local, and m_rows changes once that
// has worked. A missing key or an unreadable text leaves the rows shown; a value that is not a
// string ends in the same catch as a parse error.
void ZTListFilterEditSheet::ON_CookieSettings(const JsonObjectV2 &settings)
{
    ZTTracerMixin::trace(logger());
    if (!settings.containsKey(filtersKey()))
        return;
    Rows rows;
    try {
        const JsonValue stored = settings[filtersKey()];
        if (!stored.isString())
            throw JsonTypeError("the stored filters are no JSON text");
        rows = ListFilterObject::listFromJsonText(stored.toString());
    } catch (const JsonError &error) {
        // This load fails; the rows stay as they were.
        logger().log(Level::WARNING,
                     u"the stored list filters cannot be read: "_s + error.message());
        return;
    }
    if (rows.isEmpty())
        rows.append(defaultRow());
    m_rows = rows;
    rebuild();
}

// No rebuild here: the row list reports what it shows already. A caller with rows from elsewhere,
// such as ON_LoadClick, has to call rebuild itself.
void ZTListFilterEditSheet::ON_FiltersChanged(const Rows &rows)
{
    ZTTracerMixin::trace(logger());
    m_rows = rows;
    handOver();
}

// The rows come by reference, so the default row added to an emptied list reaches the caller's
// rows as well as m_rows. Removing the last row thus leaves one fresh row.
void ZTListFilterEditSheet::ON_FilterRemoved(Rows &rows)
{
    ZTTracerMixin::trace(logger());
    if (rows.isEmpty())
        rows.append(defaultRow());
    m_rows = rows;
    rebuild();
    handOver();
}

void ZTListFilterEditSheet::ON_AddClick()
{
    ZTTracerMixin::trace(logger());
    m_rows.append(defaultRow());
    rebuild();
    handOver();
}

// Leaves the settings unwritten, so Undo can still bring the stored rows back until Apply.
void ZTListFilterEditSheet::ON_ResetClick()
{
    ZTTracerMixin::trace(logger());
    m_rows = {defaultRow()};
    rebuild();
    handOver();
}

void ZTListFilterEditSheet::ON_UndoClick()
{
    ZTTracerMixin::trace(logger());
    // Edits still to be reported are the ones undone; the stored rows go to the owner at once.
    m_list->cancelReports();
    // After cancelReports, since a report coming through later would call handOver and start the
    // debounce again.
    m_debounce.cancel(this);
    zt::detach(loadStored(true), "list filter undo");
}

void ZTListFilterEditSheet::ON_CancelClick()
{
    ZTTracerMixin::trace(logger());
    m_list->cancelReports();
    m_debounce.cancel(this);
    if (!m_params.context.application) {
        close();
        return;
    }
    QPointer<ZTListFilterEditSheet> self(this);
    // Connected before the load starts, because the load could emit loaded before detach returns.
    // Single shot, so a later load does not close again.
    connect(
        this, &ZTListFilterEditSheet::loaded, this,
        [self] {
            if (self)
                self->close();
        },
        Qt::SingleShotConnection);
    zt::detach(loadStored(true), "list filter cancel");
}

void ZTListFilterEditSheet::ON_ApplyClick()
{
    ZTTracerMixin::trace(logger());
    // Every edit reaches the owner and the store, none waits behind the close.
    m_list->flushReports();
    // Second in order: the reports flushed before it go through ON_FiltersChanged, which only
    // schedules the hand-over.
    m_debounce.flush(this);
    // Settings that were never loaded are not written; the sheet closes all the same.
    if (m_settings.isLoaded() && m_params.context.application) {
        m_settings.settings().set(filtersKey(), ListFilterObject::listToJsonText(m_rows));
        zt::detach(m_settings.save(*m_params.context.application), "list filter save");
    }
    close();
}

QCoro::Task<> ZTListFilterEditSheet::ON_SaveClick()
{
    ZTTracerMixin::trace(logger());
    const ZTDialogFactories *factories = m_params.context.dialogs;
    if (!factories || !factories->listFilterSave)
        co_return;
    // Copies the name and the rows as they are at the click, so later edits do not change what the
    // dialog is given.
    const auto maker = [maker = factories->listFilterSave, name = m_cookieSettingsName,
                        rows = m_rows] { return maker(name, rows); };
    co_await openMadeDialogForAnswer(this, maker, u"SAVE"_s, logger());
}

QCoro::Task<> ZTListFilterEditSheet::ON_LoadClick()
{
    ZTTracerMixin::trace(logger());
    const ZTDialogFactories *factories = m_params.context.dialogs;
    if (!factories || !factories->listFilterLoad)
        co_return;
    QPointer<ZTListFilterEditSheet> self(this);
    const auto maker = [maker = factories->listFilterLoad, name = m_cookieSettingsName] {
        return maker(name);
    };
    const ZTMadeDialogResult result =
        co_await openMadeDialogForAnswer(this, maker, u"LOAD"_s, logger());
    if (!self || !result.answer)
        co_return;
    Rows rows;
    try {
        rows = ListFilterObject::listFromJsonText(*result.answer);
    } catch (const JsonError &error) {
        logger().log(Level::WARNING,
                     u"the loaded list filters cannot be read: "_s + error.message());
        co_return;
    }
    if (rows.isEmpty())
        co_return; // the dialog was cancelled
    ON_FiltersChanged(rows);
    rebuild();
}

void ZTListFilterEditSheet::rebuild()
{
    m_list->setFilters(m_rows);
}

void ZTListFilterEditSheet::handOver()
{
    // Keyed by this sheet, the key that flush, cancel and isPending use too. The callback reads
    // m_rows when it runs, so an edit made during the wait is included.
    m_debounce.run(this, m_params.handOverDelay, [this] { deliver(); });
}

void ZTListFilterEditSheet::deliver()
{
    if (m_params.onChanged)
        m_params.onChanged(m_rows);
}

void ZTListFilterEditSheet::close()
{
    if (m_closing)
        return;
    // Flushed before m_closing is set and closing is emitted, so the owner has the last rows when
    // it hears of the close. m_closing then keeps a second close and the destructor from repeating
    // the work.
    m_debounce.flush(this);
    m_closing = true;
    Q_EMIT closing();
    m_answer.closeAfter(u"true"_s, 0ms);
}

} // namespace zt
