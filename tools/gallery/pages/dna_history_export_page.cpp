// DNA export and users: the shop DNA's history export of two stores while its job runs, signed
// in as anna at ZT_GALLERY_HOST. The dialog follows a bus of the page's own, on which the page
// puts the job's first progress, so that the picture stays busy.
#include "application/dialogs/zt_dna_history_export_dialog.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "protocol/talkbacks/talkbacks.h"
#include "widgets/form/zt_form_field_model.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace dna_history_export_page {

// The definitions store is read from the signed-in scope, so the sign-in has to finish first;
// fetchIfEmpty() then leaves a store that already holds definitions as it is.
QCoro::Task<> historyAnnaSignedIn()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    co_await signedInWorld().controller->scope().read<MetadataDefinitionsStore>().fetchIfEmpty();
}

// Gathers the dialog's services by hand from the signed-in scope, except for the bus, and drives
// the dialog into its busy state from a timer. The page has to be built after
// historyAnnaSignedIn(), since user, client and definitions come from that session.
QWidget *buildHistoryBusy(QWidget *parent)
{
    const ZTProvider &scope = signedInWorld().controller->scope();
    auto *page = new QWidget(parent);
    new ZTProvider(page, &scope);
    // The dialog and the timer below must share this one bus; a talkback fired on another bus
    // would not reach the dialog.
    auto *bus = new ZTEventBus(page);
    ZTDnaHistoryExportDialog::Services services{.client = scope.maybeOf<Client>(),
                                                .bus = bus,
                                                .definitions =
                                                    scope.maybeOf<MetadataDefinitionsStore>(),
                                                .width = int(ZTFormFieldModel().slideoutWidth())};
    // Without a user in the scope the ids and the customer name keep the defaults of Services. A
    // user without a customer id gives 0, one without a customer an empty name.
    if (const auto *user = scope.maybeOf<ZTUserInfoModel>()) {
        services.customerId = user->customerId().value_or(0);
        services.userId = user->userId();
        services.customerName = user->customer() ? user->customer()->name : QString();
    }
    auto *dialog = new ZTDnaHistoryExportDialog({1040, 1041}, std::move(services));
    // The dialog is the timer's context object, so the call is dropped if the dialog is destroyed
    // within the 300 ms and the captured pointer is not used after that. The delay ends well
    // inside the 1500 ms of settleMs.
    QTimer::singleShot(300, dialog, [dialog, bus] {
        // The click goes first because jobAddress() is read after it: the talkback must carry the
        // address of the export just started to count as its progress.
        dialog->ON_ExportClick();
        CorvaneDnaGetHistoryChangesTalkback talkback;
        talkback.talkbackAddress = dialog->jobAddress();
        talkback.message = QStringLiteral("Collecting changes");
        // Step 1 of 2 leaves the job half done, so the dialog has progress to show but no end.
        talkback.progressCurrent = 1;
        talkback.progressMaximum = 2;
        bus->fire(talkback);
    });
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, dialog));
    return page;
}

const PageRegistration historyBusy{
    {.name = QStringLiteral("dialog-dna-history-export-busy"),
     .title = QStringLiteral("Dialogs: DNA history export while its job runs"),
     .build = &buildHistoryBusy,
     .size = {800, 560},
     .prepare = &historyAnnaSignedIn,
     .settleMs = 1500}};

} // namespace dna_history_export_page
} // namespace zt::gallery
