// The customer editions over the loopback test server at ZT_GALLERY_HOST, each after its
// edition's model has installed the configuration, hooks and dialog colours as the home screen's
// does: Rq's store 5101 in the file editor with the pavement signs' fields hidden and, its switch
// ticked, shown; and Porvelt's own-settings dialog with the customer's green header.
#include "application/dialogs/zt_user_settings_dialog.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_customer_scaffold_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/user_groups_store.h"
#include "core/theme/zt_theme_model.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_renderer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

namespace zt::gallery {
namespace editions_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The id the record is fetched and looked up by. The 5101 in the name and the page titles is the
// store's number and is not passed to any lookup.
constexpr qint64 kStore5101 = 2840;
const QString kSwitch = u"dna_sm_stoepborden_aanwezig"_s;

// Runs as the prepare step of both store pages. The order matters: sign in, install the edition,
// then fetch, because storeEditor later reads the record with a plain findById that does not wait
// for the server.
QCoro::Task<> rikWithAStore()
{
    co_await signInAs(u"rik@rq.example"_s, u"demo-rik-111"_s);
    co_await installWorkingEdition();
    const ZTProvider &root = signedInWorld().controller->scope();
    // Without a FilesStore in the scope the fetch is skipped, and storeEditor falls back to
    // passing the bare id.
    if (auto *files = root.maybeOf<FilesStore>())
        co_await files->fetchById(kStore5101);
}

// Fetches no record, since ownSettings takes what it needs from the signed-in scope.
QCoro::Task<> annaWithHerEdition()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    co_await installWorkingEdition();
}

// Returns null while no editor under the page has a container yet. Callers ask again on a later
// poll instead of treating null as a failure, and they must not keep the result from before the
// form was built.
ZTMetadataRenderer *rendererOf(QWidget *page)
{
    for (auto *editor : page->findChildren<ZTFileRecordEditorSlideout *>()) {
        if (editor->container())
            return editor->container()->renderer();
    }
    return nullptr;
}

// Opens the editor as a modal slideout over the signed-in page. With tick set, a poll on a timer
// clicks the switch later, so the returned page still shows the form unticked.
QWidget *storeEditor(QWidget *parent, bool tick)
{
    const auto *files = signedInWorld().controller->scope().maybeOf<FilesStore>();
    const RecordPtr<CorvaneFile> store = files ? files->findById(kStore5101) : nullptr;
    ZTApplicationInfo info;
    info.componentId = u"gallery-store-editor"_s;
    info.componentTag = ZTComponentTags::fileRecordEditorSlideout;
    info.parentId = u"gallery-files"_s;
    // The payload takes one of two forms: the whole record as JSON when the store holds it, or
    // just the text "2840" when it does not.
    info.payload = store ? QString::fromUtf8(store->toJsonText()) : QString::number(kStore5101);
    info.modal = true;
    SignedInComponentPage *page = SignedInComponentPage::withSlideout(
        parent, info, u"Winkel DNA"_s, ZTComponentTags::fileRecordEditorSlideout);
    if (!tick)
        return page;
    // Ticked as a user does, once the form shows the switch.
    auto *timer = new QTimer(page);
    // The timer is a child of the page and the page is also the connection's context, so the
    // captured raw pointers cannot outlive what they point to.
    QObject::connect(timer, &QTimer::timeout, page, [page, timer] {
        ZTMetadataRenderer *renderer = rendererOf(page);
        // The lookup may give null or an editor of another kind. The cast turns both into null,
        // which counts as not ready below.
        auto *box = renderer
                        ? dynamic_cast<ZTMetadataEditorCheckBoxBase *>(renderer->editorOf(kSwitch))
                        : nullptr;
        QWidget *button = box && box->checkBox() ? box->checkBox()->button() : nullptr;
        // Returning with the timer still running means another try 50 ms later. The visibility
        // test matters because the editor can exist before the form is on screen.
        if (!button || !button->isVisible())
            return;
        // Stopped before the click is sent, so that no later tick can click again and turn the
        // switch back off.
        timer->stop();
        // Local coordinates of the button's middle: a button of 40 by 20 gives (20, 10). The
        // global position is mapped from the same point so that the two agree.
        const QPointF at = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's convention for the held buttons differs per event: a press lists the left
            // button as down, while a release no longer does, although it still names it as the
            // button that changed.
            QMouseEvent click(type, at, button->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            // sendEvent delivers before it returns, so an event on the stack is enough; postEvent
            // would need one on the heap.
            QCoreApplication::sendEvent(button, &click);
        }
    });
    timer->start(50);
    return page;
}

// The group's first field shows, or does not, as the page asks.
bool groupShows(QWidget *page, bool shows)
{
    // A missing field gives false for both values of shows. The page with the hidden group
    // therefore waits for the form to be built as well, and does not take an absent editor for a
    // hidden one.
    ZTMetadataRenderer *renderer = rendererOf(page);
    QWidget *field = renderer ? renderer->editorOf(u"dna_sm_stoepborden_aantal"_s) : nullptr;
    return field && field->isVisible() == shows;
}

// The dialog's services are looked up with maybeOf in the signed-in scope, so this has to run
// after the prepare step has signed in.
QWidget *ownSettings(QWidget *parent)
{
    const ZTProvider &scope = signedInWorld().controller->scope();
    auto *page = new QWidget(parent);
    new ZTProvider(page, &scope);
    auto *dialog =
        new ZTUserSettingsDialog({.flow = {.client = scope.maybeOf<Client>(),
                                           .bus = scope.maybeOf<ZTEventBus>(),
                                           .user = scope.maybeOf<ZTUserInfoModel>()},
                                  .definitions = scope.maybeOf<MetadataDefinitionsStore>(),
                                  .folders = scope.maybeOf<FoldersStore>(),
                                  .configuration = scope.maybeOf<ZTCustomerConfiguration>(),
                                  .width = int(ZTFormFieldModel().slideoutWidth()),
                                  .context = componentContextOf(scope)});
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, dialog));
    return page;
}

const QSize kSize{1280, 768};

// Registrations are constructed at program start, but build and prepare are merely stored there,
// so nothing touches the signed-in world until they are called. This page and the next differ in
// two flags that must agree: whether the switch is ticked and whether the group is expected to
// show.
const PageRegistration hidden{
    {.name = u"edition-rq-dna-hidden"_s,
     .title = u"Rq's store 5101: the pavement signs' fields hidden while the switch is off"_s,
     .build = [](QWidget *parent) { return storeEditor(parent, false); },
     .size = kSize,
     .prepare = &rikWithAStore,
     .settleMs = 2500,
     .ready = [](QWidget *page) { return groupShows(page, false); }}};
const PageRegistration shown{
    {.name = u"edition-rq-dna-shown"_s,
     .title = u"Rq's store 5101: the switch ticked, the pavement signs' fields shown"_s,
     .build = [](QWidget *parent) { return storeEditor(parent, true); },
     .size = kSize,
     .prepare = &rikWithAStore,
     .settleMs = 2500,
     .ready = [](QWidget *page) { return groupShows(page, true); }}};
// Sets no ready check, so the settle time alone has to cover the dialog's loading.
const PageRegistration porvelt{
    {.name = u"edition-porvelt-dialog-colours"_s,
     .title = u"Porvelt's own-settings dialog in the customer's dialog colours"_s,
     .build = &ownSettings,
     .size = {900, 640},
     .prepare = &annaWithHerEdition,
     .settleMs = 1500}};

} // namespace editions_page
} // namespace zt::gallery
