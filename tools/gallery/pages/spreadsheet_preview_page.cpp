// The spreadsheet preview over the loopback test server at ZT_GALLERY_HOST (scripts/
// screenshots.sh starts one with the demo tenant): signed in as Porvelt's anna, it previews
// "prijslijst.xlsx" (a header and 40 rows, a three-line cell, a long text, a short and a long
// row) and the empty "leeg.csv". With the server's getRowSamples scripted to fail, the first
// page shows the error text.
#include "core/composition/zt_provide_core.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_fakes.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"

#include <QTemporaryDir>

#include <qcoro/qcorotimer.h>

namespace zt::gallery {
namespace spreadsheet_preview_page {

constexpr qint64 kPriceList = 505; // prijslijst.xlsx
constexpr qint64 kEmptyList = 509; // leeg.csv

struct PreviewWorld
{
    PreviewWorld()
        : client(loopbackClient(keys.path()))
        , customers(*client, bus)
        , users(*client, session, bus, configuration, nullptr, customers)
        , files(*client, bus, users)
    {
        ZTProvider *scope = &gallery::scope();
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provideExternal<Client>(client.get());
        provideServices(*scope, *client);
        scope->provideExternal<ZTUserInfoModel>(&users);
        scope->provideExternal<FilesStore>(&files);
    }

    // anna@porvelt.example (tests/server/fixtures/demo/ACCOUNTS.txt), her user record, and the
    // two spreadsheets in the file store.
    QCoro::Task<> signIn()
    {
        co_await client->modules.auth.signInWithEmail(QStringLiteral("anna@porvelt.example"),
                                                      QStringLiteral("demo-anna-102"));
        const std::optional<CorvaneUser> user =
            co_await client->corvaneUserPersister.findByAuthId(102);
        if (user)
            co_await users.set(std::make_shared<const CorvaneUser>(*user));
        // The store takes the customer from the model's event, delivered on the bus.
        for (int waited = 0; files.customerId() == 0 && waited < 5000; waited += 20)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        for (const qint64 id : {kPriceList, kEmptyList})
            co_await files.fetchById(id);
    }

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    SignedInSession session;
    PageConfiguration configuration;
    CustomersStore customers;
    ZTUserInfoModel users;
    FilesStore files;
};

PreviewWorld &world()
{
    static auto *instance = new PreviewWorld;
    return *instance;
}

QCoro::Task<> signedIn()
{
    co_await world().signIn();
}

QWidget *preview(qint64 fileId, QWidget *parent)
{
    // The viewer slideout's number of rows.
    return new ZTSpreadsheetDataGrid(gallery::contextAt(parent), fileId, 4096, parent);
}

const PageRegistration priceList{
    {.name = QStringLiteral("spreadsheet-preview"),
     .title = QStringLiteral("Spreadsheet preview"),
     .build = [](QWidget *parent) { return preview(kPriceList, parent); },
     .size = {1024, 600},
     .prepare = &signedIn,
     .settleMs = 1500,
     .ready = &noSpinnerShows}};
const PageRegistration emptyList{
    {.name = QStringLiteral("spreadsheet-preview-empty"),
     .title = QStringLiteral("Spreadsheet preview, no rows"),
     .build = [](QWidget *parent) { return preview(kEmptyList, parent); },
     .size = {640, 300},
     .prepare = &signedIn,
     .settleMs = 1500,
     .ready = &noSpinnerShows}};

} // namespace spreadsheet_preview_page
} // namespace zt::gallery
