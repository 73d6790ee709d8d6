// The simple order processor over the loopback test server at ZT_GALLERY_HOST, as tim of Tovani:
// the form with week 12's order spreadsheet and the 2-up template (in English and Dutch), a PDF
// refused as emergency packages, the spreadsheet's preview, a run under way and a finished one.
#include "application/applications/shop/zt_simple_order_processor_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/edit/zt_record_edit_session.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QLayout>

namespace zt::gallery {
namespace sop_page {

using namespace Qt::StringLiterals;
namespace F = ZTSopFields;

// Has to be a sheet from which the form gets a branch name column: reached() goes no further while
// that column is empty, so another file here could keep all five pages from becoming ready.
constexpr qint64 kWeek12Sheet = 3580;
// Has to be a file that validation objects to. The page for Step::notSpreadsheet waits for a
// report that isn't empty, so with an accepted file it would stay unready.
constexpr qint64 kNotes = 3582;

QCoro::Task<> tim()
{
    co_await signInAsInAskedLanguage(u"tim@tovani.example"_s, u"demo-tim-121"_s);
}

class SopPage final : public SignedInComponentPage
{
public:
    explicit SopPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = u"gallery-sop"_s;
        info.componentTag = ZTComponentTags::simpleOrderProcessorApp;
        const ZTWidgetFactory registry;
        // When the registry makes nothing, the page stays empty; reached() then finds no app in it
        // and keeps answering false.
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
};

// How far a page takes the form before its picture.
enum class Step { form, notSpreadsheet, preview, running, done };

// A pick in one of the forms, as its editor reports it; false when the form is not there yet.
bool pick(ZTSimpleOrderProcessorApp &app, ZTSopForm form, const QString &field,
          const FieldValue &value)
{
    ZTMetadataContainer *container = app.form(form);
    ZTRecordEditSession *session = container ? container->session() : nullptr;
    if (!session)
        return false;
    // The value goes in before the handler is called, since the handler gets just the form and the
    // field's name, not the value.
    session->setValue(field, value);
    app.ON_ValueChanged(form, field);
    return true;
}

// Each call takes the next step that is due, once the screen is idle; true once `last` is shown.
bool reached(QWidget *page, Step last)
{
    auto *app = page ? page->findChild<ZTSimpleOrderProcessorApp *>() : nullptr;
    if (!app || !app->pages() || !app->form(ZTSopForm::choices))
        return false;
    ZTSopState &state = app->state();
    // The values and the busy flag are copies taken at the start of a call, so they are out of
    // date after a pick. That is why most picks return false and leave the next step to a later
    // call.
    const ZTSopFormValues v = state.values();
    const bool busy = state.isBusy();
    // The sheet is picked even while the app is busy. With id 0 a call picks 3580 and returns
    // false; once the form holds 3580, later calls pass this block. A pick that found no session
    // is simply tried again.
    if (v.spreadsheetId <= 0) {
        pick(*app, ZTSopForm::choices, F::spreadsheetId, kWeek12Sheet);
        return false;
    }
    // Relies on the order of Step: form, notSpreadsheet and preview wait for idle, while running
    // and done go on, because the run they need is itself a busy time.
    if (busy && last < Step::running)
        return false;
    // No pick here sets this column, so the remaining steps wait until the form has it.
    if (v.filiaalNaamColumn.isEmpty())
        return false;
    if (last == Step::notSpreadsheet) {
        if (v.noodpakkettenId <= 0)
            pick(*app, ZTSopForm::choices, F::noodpakkettenId, kNotes);
        // Read through the reference to the state, not from the copied values, so a report made by
        // the pick just above already counts.
        return !state.validation().report.isEmpty();
    }
    if (last == Step::preview) {
        // Navigates just once, as later calls find the tab at index 1 already open and only wait
        // for the grid.
        if (app->pages()->index() != 1)
            app->pages()->navigateTo(1);
        return app->preview(false)->display() == ZTSpreadsheetDataGrid::Display::grid;
    }
    if (v.templateName.isEmpty()) {
        pick(*app, ZTSopForm::choices, F::templateName, u"2-up A4"_s);
        return false;
    }
    // Returns before the run is started below, so the form is pictured with its process button
    // enabled and no run made.
    if (last == Step::form)
        return !busy && !app->processButton()->isDisabledButton();
    // The check on the output keeps a finished run from being started again by the next call. The
    // process is detached because this function returns a plain bool and can't await it.
    if (!busy && !state.run().outputReady() && !app->processButton()->isDisabledButton()) {
        detach(state.process(), "the gallery's run");
        return false;
    }
    // A picture of the run needs all three at once: still busy, the bar visible and at least three
    // log lines. Two lines are too few, and a run that has already ended no longer counts.
    if (last == Step::running)
        return busy && app->bar()->isVisible() && state.run().log().size() >= 3;
    return !busy && app->downloadButton() && !app->downloadButton()->isDisabledButton();
}

// The five registrations share their build, size and sign-in; apart from name and title, they
// differ in the Step given to reached(), which decides how far the form is taken.
const PageRegistration form{
    {.name = u"sop-form"_s,
     .title = u"The simple order processor's form: week 12 and a 2-up template"_s,
     .build = [](QWidget *parent) -> QWidget * { return new SopPage(parent); },
     .size = {1280, 900},
     .prepare = &tim,
     .settleMs = 500,
     .ready = [](QWidget *page) { return reached(page, Step::form); }}};

const PageRegistration notSpreadsheet{
    {.name = u"sop-not-spreadsheet"_s,
     .title = u"The simple order processor: a PDF chosen as emergency packages"_s,
     .build = [](QWidget *parent) -> QWidget * { return new SopPage(parent); },
     .size = {1280, 900},
     .prepare = &tim,
     .settleMs = 500,
     .ready = [](QWidget *page) { return reached(page, Step::notSpreadsheet); }}};

const PageRegistration preview{
    {.name = u"sop-preview"_s,
     .title = u"The simple order processor: the order spreadsheet's preview"_s,
     .build = [](QWidget *parent) -> QWidget * { return new SopPage(parent); },
     .size = {1280, 900},
     .prepare = &tim,
     .settleMs = 500,
     .ready = [](QWidget *page) { return reached(page, Step::preview); }}};

const PageRegistration running{
    {.name = u"sop-running"_s,
     .title =
         u"The simple order processor: a run under way (the server talks back without ready)"_s,
     .build = [](QWidget *parent) -> QWidget * { return new SopPage(parent); },
     .size = {1280, 900},
     .prepare = &tim,
     .settleMs = 500,
     .ready = [](QWidget *page) { return reached(page, Step::running); }}};

const PageRegistration done{
    {.name = u"sop-done"_s,
     .title = u"The simple order processor: a finished run with Download"_s,
     .build = [](QWidget *parent) -> QWidget * { return new SopPage(parent); },
     .size = {1280, 900},
     .prepare = &tim,
     .settleMs = 500,
     .ready = [](QWidget *page) { return reached(page, Step::done); }}};

} // namespace sop_page
} // namespace zt::gallery
