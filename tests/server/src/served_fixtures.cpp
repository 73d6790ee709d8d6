/*
 * Joins the fixture modules of a loopback server into one set built over a single record store.
 * The constructor wires the modules together and hooks into the server's script reset, but serves
 * nothing itself; install() does that. It clears the modules' state, reloads the fixture folder
 * and registers the handlers, so a reset brings back the loaded starting state. Some modules
 * refine answers registered by earlier ones, which makes the order of calls in install() part of
 * its behaviour.
 */
#include "test_server/served_fixtures.h"

#include "test_server/endpoint_answers.h"
#include "test_server/folder_access.h"
#include "test_server/folder_stacks.h"
#include "test_server/shop_catalogue.h"
#include "test_server/shop_duplicates.h"
#include "test_server/shop_orders.h"

#include <QDir>

namespace zt {

QString ServedFixtures::demoFolder()
{
    return QStringLiteral(ZT_DEMO_FIXTURES_FOLDER);
}

// Modules are handed the ones they depend on, such as locks for edits or uploads for editions. C++
// builds members in the order the class declares them, whatever this list says, so a dependency
// must be declared before its users.
ServedFixtures::ServedFixtures(LoopbackServer &server, QString folder)
    : records(server)
    , side(server, &records)
    , settings(server, records)
    , bootstrap(server, records)
    , images(server, records)
    , tempFiles(server, records)
    , spreadsheets(server, records, tempFiles)
    , fileLinks(server, records)
    , locks(server, records)
    , signInBlocks(server, records)
    , uploads(server, records)
    , fonts(server, records, FontFiles::Serving::fixturesOnly)
    , largeFolder(server, records)
    , copies(server, records)
    , edits(server, records, locks)
    , fileSystemJobs(server, records, locks, tempFiles)
    , imports(server, records)
    , jsonImports(server, records, uploads)
    , generators(server, records)
    , renders(server, records, {images, fileLinks, uploads, fonts})
    , previews(server, records)
    , exports(server, records, tempFiles)
    , clock(side)
    , admin(records)
    , adminTools(server, records, bootstrap, side)
    , orderProcessing(server, records, side)
    , users(server, records, locks)
    , campaign(server, records)
    , editions(server, records, uploads)
    , dashboardCounts(server, records, side)
    , campaignMails(server, records, campaign)
    , campaignJobs(server, records, campaign, imports)
    , m_server(server)
    , m_folder(std::move(folder))
{
    // The context object is the server, not this object, so Qt will not drop the connection when
    // this object goes. The handle is kept for that.
    m_reset =
        QObject::connect(&server, &LoopbackServer::scriptsReset, &server, [this] { install(); });
}

ServedFixtures::~ServedFixtures()
{
    // Without this, a script reset after destruction would call install() on a dead object.
    QObject::disconnect(m_reset);
}

// Returns false at the first part of the folder that fails to load, before the modules further
// down are served. An empty folder name skips the loading and still serves them.
bool ServedFixtures::install()
{
    answerEveryEndpointMethod(m_server);
    side.clear();
    side.serve();
    records.clear();
    spreadsheets.clear();
    if (!m_folder.isEmpty()) {
        if (!m_server.loadFixtures(m_folder) || !spreadsheets.load(m_folder) ||
            !fileLinks.load(m_folder))
            return false;
        const QDir folder(QDir(m_folder).filePath(QStringLiteral("records")));
        // A missing "records" folder lists no names, so it is not a failure. QDir sorts by name by
        // default, which keeps the loading order stable.
        for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            if (!records.loadFile(folder.filePath(name)))
                return false;
        }
        if (!fonts.load(m_folder)) // the fonts are records of the folder
            return false;
    }
    // After the records' own persister answers, which these refine.
    admin.serve();
    admin.serveCustomers();
    settings.serve();
    serveFolderStacks(m_server, records);
    serveFolderPaths(m_server, records);
    bootstrap.serve();
    images.clear();
    images.serve();
    tempFiles.serve();
    spreadsheets.serve();
    fileLinks.clear();
    fileLinks.serve();
    locks.clear();
    locks.serve();
    signInBlocks.clear();
    signInBlocks.serve();
    uploads.clear();
    // Asks images at the time of the call, so content stored after this install counts too.
    uploads.hasStoredContent = [this](qint64 fileId) { return images.hasStoredContent(fileId); };
    uploads.serve();
    fonts.serve();
    largeFolder.serve();
    copies.clear();
    copies.serve();
    edits.serve();
    users.serve(); // after every class is served: its deletes refine the class's own
    fileSystemJobs.fileDeleteById = [this](const RecordedRequest &request) {
        return copies.answerDeleteById(request);
    };
    fileSystemJobs.serve();
    imports.clear();
    imports.serve();
    jsonImports.clear();
    jsonImports.serve();
    generators.clear();
    generators.serve();
    renders.clear();
    renders.serve();
    previews.clear();
    previews.serve();
    exports.serve();
    adminTools.moreFutureCalls = [this] { return campaign.futureCalls(); };
    adminTools.serve();
    campaign.clear();
    campaign.serve();
    serveFolderAccess(records); // beside the campaign's rule for folders
    editions.clear();
    editions.serve();
    dashboardCounts.serve();
    campaignMails.serve();
    campaignJobs.clear();
    campaignJobs.serve(); // after the campaign module and the imports, whose answers it joins
    // The same test that uploads gets, so both agree on which files have content.
    serveShopDuplicates(m_server, records,
                        [this](qint64 fileId) { return images.hasStoredContent(fileId); });
    serveShopCatalogue(m_server, records);
    serveShopOrders(m_server, records);
    orderProcessing.clear();
    orderProcessing.serve();
    return true;
}

} // namespace zt
