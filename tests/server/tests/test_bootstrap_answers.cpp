/*
 * Checks what the demo server answers to a client that starts up: signing in, finding or creating
 * the account's user record, reading the tenant's folders, files and definitions, and following
 * links to the storage host. The tests talk to the server through the client and look into the
 * server's own state through m_served and m_server. Most expectations rest on the ids and counts
 * in the demo records, so a change of those records has to be followed here. Switches on the
 * served answers alter a reply while the server runs. Two fixtures are used: the demo tenant, and
 * a server that starts without records.
 */
#include "demo_client_fixture.h"

#include "pkg_core/json_value.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/vo/value_objects.h"
#include "test_server/test_clients.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

namespace zt {
namespace {

const QString kCustomerClass = QStringLiteral("CorvaneCustomer");
const QString kUserClass = QStringLiteral("CorvaneUser");

// Sets just the two fields that the insert rules tested below look at, the customer and the
// account; the others stay as empty() gives them.
CorvaneUser userRecord(qint64 customerId, qint64 account)
{
    CorvaneUser user = CorvaneUser::empty();
    user.customerId = customerId;
    user.userInfo = account;
    return user;
}

// Every demo account signs in (or is refused) as ACCOUNTS.txt says, and finds its user record
// when it has one. The blocked one is signed in by the server and out again by the client at
// once: it keeps no session.
TEST_F(DemoClientTest, DemoAccountsSignInAndFindTheirUserRecords)
{
    enum class Outcome { signedIn, refused, blocked };
    struct Row
    {
        const char *email;
        const char *password;
        Outcome outcome;
        qint64 account;
        std::optional<qint64> customerId; // of the user record; none: no record yet
    };
    // The last row repeats Anna's address with a wrong password. Its account and customer are not
    // compared, since a row that isn't signed in leaves the loop early.
    const Row rows[] = {
        {"root@zelmo-tarrowin.example", "demo-root-101", Outcome::signedIn, 101, 1},
        {"anna@porvelt.example", "demo-anna-102", Outcome::signedIn, 102, 2},
        {"bas@porvelt.example", "demo-bas-103", Outcome::signedIn, 103, 2},
        {"nina@porvelt.example", "demo-nina-104", Outcome::signedIn, 104, std::nullopt},
        {"otto@elders.example", "demo-otto-105", Outcome::signedIn, 105, std::nullopt},
        {"bram@porvelt.example", "demo-bram-106", Outcome::blocked, 106, 2},
        {"lotte@wendrik.example", "demo-lotte-107", Outcome::signedIn, 107, 3},
        {"ivo@oldevaart.example", "demo-ivo-108", Outcome::signedIn, 108, 4},
        {"anna@porvelt.example", "wrong", Outcome::refused, 102, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.email);
        const AuthenticationResponse answer = runTask(m_client->modules.auth.signInWithEmail(
            QString::fromLatin1(row.email), QString::fromLatin1(row.password)));
        EXPECT_EQ(answer.success, row.outcome == Outcome::signedIn);
        // Success is false for a refused and for a blocked account alike. The user information
        // tells them apart: it is there and marked as blocked in the second case.
        EXPECT_EQ(answer.userInfo && answer.userInfo->blocked, row.outcome == Outcome::blocked);
        // Neither the server nor the client may hold a key now. This works because each signed-in
        // row signs out at its end; otherwise the key of Otto's row would still be live when
        // Bram's is checked.
        if (row.outcome != Outcome::signedIn) {
            EXPECT_TRUE(m_server.liveKeys().isEmpty());
            EXPECT_EQ(runTask(m_client->sessionKeyStore().get()), std::nullopt);
            continue;
        }
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(row.account));
        // Stops the test when one side has a record and the other has none, so the customer id can
        // be dereferenced below whenever a user was found.
        ASSERT_EQ(user.has_value(), row.customerId.has_value());
        if (user) {
            EXPECT_EQ(user->customerId, *row.customerId);
            EXPECT_EQ(user->userInfo, row.account);
            EXPECT_EQ(user->getField(QStringLiteral("email")),
                      FieldValue(QString::fromLatin1(row.email)));
        }
        // The account's own description, which the user information shows.
        const auto account =
            runTask(m_client->corvaneUserPersister.findUserInfoByAuthId(row.account));
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->id, row.account);
        EXPECT_EQ(account->email, std::optional<QString>(QString::fromLatin1(row.email)));
        EXPECT_TRUE(account->userName && !account->userName->isEmpty());
        // Leaves no session behind for the next row, whose checks may expect that there are no
        // live keys.
        runTask(m_client->modules.auth.signOut());
    }
}

TEST_F(DemoClientTest, DemoTenantHasAFolderTreeFilesAndDefinitions)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    EXPECT_FALSE(runTask(m_client->corvanePublicApi.isEmpty()));
    const QList<qint64> top = runTask(m_client->corvaneFolderPersister.findIdsByParentId(2, {}));
    // The cells' Sjablonen, the Files application's Shop, Help, Archief and Projecten,
    // Campagnes, Huisstijl, Fonts, then the content viewers' Documenten, Beeldbank, Video and DNA.
    EXPECT_EQ(top,
              (QList<qint64>{801, 1220, 1221, 1222, 1223, 401, 404, 406, 1001, 1002, 1003, 1004}));
    // Voorjaar 2027, Najaar 2027, the joker folder "*" and the drawer's Archief 2026.
    EXPECT_EQ(runTask(m_client->corvaneFolderPersister.getFolderCount(2, 401)), 4);
    // Folder 402 has no subfolders, though it holds the 63 files read next: the folder count
    // leaves files out.
    EXPECT_EQ(runTask(m_client->corvaneFolderPersister.getFolderCount(2, 402)), 0);
    const QList<CorvaneFile> spring =
        collect(m_client->corvaneFilePersister.findByParentId(2, qint64(402)));
    QStringList springNames;
    for (const CorvaneFile &file : spring)
        springNames.append(file.name);
    // The library's files, then the lists' 57 (records/lists.json), the e-mail template and the
    // blocks file (records/file_records.json).
    ASSERT_EQ(springNames.size(), 63);
    // The list is ordered by name and not by where the records come from: the e-mail template,
    // named last in the note above, stands second. The size was asserted first, so a short list
    // stops the test before this comparison.
    EXPECT_EQ(
        springNames.mid(0, 5),
        (QStringList{u"affiche-voorjaar.pdf"_qs, u"bevestiging-voorjaar.mail"_qs,
                     u"etalage-blokken.pdf"_qs, u"folder-voorjaar.pdf"_qs, u"poster-a2.pdf"_qs}));
    QStringList names;
    for (const CorvaneMetadataDefinition &definition :
         collect(m_client->corvaneMetadataDefinitionPersister.find(2)))
        names.append(definition.name);
    // Looks for a few names and leaves the rest open, so that definitions can be added to the demo
    // without a change here.
    for (const char *needed : {"name", "active", "email"})
        EXPECT_TRUE(names.contains(QLatin1String(needed))) << needed;
    // Another customer's records and accounts stay closed to a Porvelt session.
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.findUserInfoByAuthId(107)));
    // Customer 1 is another tenant than Anna's customer 2. The call has to fail; an empty list
    // would not do.
    EXPECT_ANY_THROW(runTask(m_client->corvaneFolderPersister.findIdsByParentId(1, {})));
}

// The metadata demo: one definition per input type, each but the folder-only one valued on
// "typen-overzicht.pdf" in Huisstijl, with four more of odd values and a check box "active"
// that is the record's own flag; "typen-leeg.pdf" beside it has the definitions, no values.
// Huisstijl also holds the system folder "_Systeem".
TEST_F(DemoClientTest, DemoFileValuesADefinitionOfEveryInputType)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    // All definitions by id, to resolve the bare ids that the file carries; the types are gathered
    // in a set, so two definitions of one input type count once.
    QHash<qint64, CorvaneMetadataDefinition> byId;
    QSet<QString> types;
    for (const CorvaneMetadataDefinition &definition :
         collect(m_client->corvaneMetadataDefinitionPersister.find(2))) {
        byId.insert(*definition.id, definition);
        if (definition.name.startsWith(u"type"))
            types.insert(definition.inputType);
    }
    // 35 + 1 + 1 = 37. Definitions whose name doesn't start with "type" are left out of this
    // count.
    EXPECT_EQ(types.size(), 37) << "35 input types, the file type and one no registry knows";
    const auto file = runTask(m_client->corvaneFilePersister.findById(2, 520));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->name, u"typen-overzicht.pdf");
    EXPECT_EQ(file->parentId, 404);
    ASSERT_TRUE(file->metadataDefinitionIds);
    // The 37 types without the folder-only one are 36; the four odd values and "active" bring them
    // to 41.
    EXPECT_EQ(file->metadataDefinitionIds->size(), 41);
    for (const qint64 id : *file->metadataDefinitionIds) {
        ASSERT_TRUE(byId.contains(id)) << id;
        const QString name = byId.value(id).name;
        // "active" is a flag of the record itself, so no metadata value is demanded for it.
        if (name != u"active")
            EXPECT_TRUE(file->findMetadata(name)) << name.toStdString();
    }
    const auto empty = runTask(m_client->corvaneFilePersister.findById(2, 522));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->name, u"typen-leeg.pdf");
    // Equal definitions on both files make sure that the second one is empty for want of values,
    // not for want of definitions.
    EXPECT_EQ(empty->metadataDefinitionIds, file->metadataDefinitionIds);
    // An absent map and an empty one both count as "no values".
    EXPECT_TRUE(!empty->metadata || empty->metadata->isEmpty());
    const QList<CorvaneFile> system =
        collect(m_client->corvaneFilePersister.findByParentId(2, qint64(420)));
    // The system note, a file without stored content and two files belonging to each other.
    ASSERT_EQ(system.size(), 4);
    EXPECT_EQ(runTask(m_client->corvaneFolderPersister.findById(2, 420))->name, u"_Systeem");
}

// A first sign-in as the bootstrap makes it: the account reads only the customer of its
// e-mail domain, inserts its own record there, updates it and reads it back.
TEST_F(DemoClientTest, FirstSignInCreatesTheAccountsOwnUserRecord)
{
    ASSERT_TRUE(signIn(QStringLiteral("nina@porvelt.example"), QStringLiteral("demo-nina-104")));
    const QList<CorvaneCustomer> customers = collect(m_client->corvaneCustomerPersister.find());
    // Asserted before first() is called below, which needs a list that isn't empty.
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers.first().name, u"Porvelt");
    // Shows that the account has no record yet, so the one found after the insert must be the
    // inserted one.
    EXPECT_EQ(runTask(m_client->corvaneUserPersister.findByAuthId(104)), std::nullopt);

    // The insert answers the new record's id, which has to be the id that the lookup by account
    // then finds.
    const qint64 id = runTask(m_client->corvaneUserPersister.insert(userRecord(2, 104)));
    std::optional<CorvaneUser> created = runTask(m_client->corvaneUserPersister.findByAuthId(104));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, id);
    // Changes the record as it was read back, so the update carries the id the server gave it and
    // not the fresh record of the insert.
    created->name = QStringLiteral("Nina Nieuw");
    EXPECT_TRUE(runTask(m_client->corvaneUserPersister.update(*created)));
    EXPECT_EQ(runTask(m_client->corvaneUserPersister.findByAuthId(104))->name, u"Nina Nieuw");
    const std::optional<CorvaneCustomer> own =
        runTask(m_client->corvaneCustomerPersister.findById(2));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->emailDomain, u"porvelt.example");
    // Ends Nina's session before the second half, which repeats the first sign-in for an account
    // whose domain has no customer.
    runTask(m_client->modules.auth.signOut());

    // No customer of the domain: the list is empty and the record goes to customer 0.
    ASSERT_TRUE(signIn(QStringLiteral("otto@elders.example"), QStringLiteral("demo-otto-105")));
    EXPECT_TRUE(collect(m_client->corvaneCustomerPersister.find()).isEmpty());
    // Customer 0 is accepted here for an account that can read no customer at all; a record in
    // customer 1 for Nina is refused in the next test.
    runTask(m_client->corvaneUserPersister.insert(userRecord(0, 105)));
    EXPECT_EQ(runTask(m_client->corvaneUserPersister.findByAuthId(105))->customerId, 0);
    // The same customer 2 that Nina could read above is closed to Otto.
    EXPECT_ANY_THROW(runTask(m_client->corvaneCustomerPersister.findById(2)));
}

// Tries inserts that break one rule each and compares the server's record and push counts before
// and after, so that an insert which reports an error but still leaves something behind is
// noticed.
TEST_F(DemoClientTest, RefusedInsertsWriteNothing)
{
    struct Row
    {
        const char *name;
        const char *email;
        const char *password;
        // Called in the loop once the row's own account has signed in. The lambdas stay in the
        // array until the test ends, so the customer captured by the last one outlives the task
        // that uses it.
        std::function<QCoro::Task<qint64>(Client &)> insert;
    };
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.name = QStringLiteral("ZelmoTarrowin");
    // Each row signs in with a right password, so the refusal comes from the insert. Nina is
    // account 104 and offers a record for 105, Anna already has the record of 102, and customer 1
    // is not the one of Nina's domain.
    const Row rows[] = {
        {"a user record of another account", "nina@porvelt.example", "demo-nina-104",
         [](Client &c) { return c.corvaneUserPersister.insert(userRecord(2, 105)); }},
        {"a second record of the account", "anna@porvelt.example", "demo-anna-102",
         [](Client &c) { return c.corvaneUserPersister.insert(userRecord(2, 102)); }},
        {"a record in a customer of another domain", "nina@porvelt.example", "demo-nina-104",
         [](Client &c) { return c.corvaneUserPersister.insert(userRecord(1, 104)); }},
        // Once customers exist only the provider's staff add one (see test_customer_records).
        {"a customer while customers exist, by a tenant's administrator", "anna@porvelt.example",
         "demo-anna-102",
         [customer](Client &c) { return c.corvaneCustomerPersister.insert(customer); }},
    };
    // Taken before the first attempt and compared after the last, so one leftover of any row shows
    // up.
    const qsizetype users = m_served->records.recordsOf(kUserClass).size();
    const qsizetype customers = m_served->records.recordsOf(kCustomerClass).size();
    const qsizetype pushes = m_served->records.pushes().size();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(signIn(QString::fromLatin1(row.email), QString::fromLatin1(row.password)));
        // Asks for the server's typed error. Another exception, such as one from a lost
        // connection, fails the test.
        EXPECT_THROW(runTask(row.insert(*m_client)), CorvaneException);
        runTask(m_client->modules.auth.signOut());
    }
    EXPECT_EQ(m_served->records.recordsOf(kUserClass).size(), users);
    EXPECT_EQ(m_served->records.recordsOf(kCustomerClass).size(), customers);
    // An equal count means that no subscriber was told of a change that did not happen.
    EXPECT_EQ(m_served->records.pushes().size(), pushes);
    // Without a session nothing is answered at all.
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.insert(userRecord(0, 104))));
    // Account 102 has a record, as the sign-in test shows, so the failure comes from the missing
    // session and not from a missing record.
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.findByAuthId(102)));
    EXPECT_ANY_THROW(runTask(m_client->corvaneUserPersister.findUserInfoByAuthId(102)));
}

// Changes the switches while the server runs and expects the next call to follow them, then checks
// that they outlast a reset.
TEST_F(DemoClientTest, RunModeMaintenanceAndDevelopmentData)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    EXPECT_EQ(runTask(m_client->corvaneApplication.runMode()), u"development");
    EXPECT_FALSE(runTask(m_client->corvanePublicApi.getMaintenanceMode()));
    // No install() comes between the switch and the call: the answers look at the switches when
    // they are called, not when they are installed.
    m_served->bootstrap.switches.runMode = QStringLiteral("production");
    m_served->bootstrap.switches.maintenance = true;
    EXPECT_EQ(runTask(m_client->corvaneApplication.runMode()), u"production");
    EXPECT_TRUE(runTask(m_client->corvanePublicApi.getMaintenanceMode()));

    runTask(m_client->corvaneCustomerPersister.createDevelopmentData(2));
    EXPECT_ANY_THROW(runTask(m_client->corvaneCustomerPersister.createDevelopmentData(1)));
    // The refused request for customer 1 must not be recorded, so the list holds the one accepted
    // id.
    EXPECT_EQ(m_served->bootstrap.developmentDataRequests(), QList<qint64>{2});

    // A reset installs the answers again and keeps the switches.
    m_server.clearScripts();
    // Clearing takes the answers away, so they have to be put back before the next call; the other
    // way round, the clearing would undo the install.
    m_served->install();
    EXPECT_EQ(runTask(m_client->corvaneApplication.runMode()), u"production");
}

// The workflows the demo tenant offers; the switch fails the call, and a reset keeps it.
TEST_F(DemoClientTest, WorkflowNamesOfTheServerStateUntilSwitchedToFail)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    const QStringList demo{u"archiveren"_qs, u"drukklaar maken"_qs, u"publiceren"_qs,
                           u"ScriptRunner"_qs};
    EXPECT_EQ(runTask(m_client->corvaneBatchProcessor.workflowNames()), demo);
    // Set before the reset on purpose: the failure below then shows both that the switch works and
    // that the reset kept it.
    m_served->bootstrap.switches.failWorkflowNames = true;
    m_server.clearScripts();
    m_served->install();
    EXPECT_THROW(runTask(m_client->corvaneBatchProcessor.workflowNames()), CorvaneException);
    m_served->bootstrap.switches.failWorkflowNames = false;
    // The names return without another install(), in the same order as before.
    EXPECT_EQ(runTask(m_client->corvaneBatchProcessor.workflowNames()), demo);
}

// The run mode: the switch's, else the one the tenant's records name, else "development"; a
// failing switch makes the call fail whatever the mode, and a reset keeps the switches.
TEST_F(DemoClientTest, RunModeOfTheSwitchElseOfTheTenantElseDevelopment)
{
    // Since the demo tenant names "development" itself, it can't show the fallback of the same
    // name. That is why the cases below write tenants of their own.
    EXPECT_EQ(m_served->records.runMode(), std::optional<QString>(QStringLiteral("development")))
        << "the demo tenant names its own";

    // The rows go through the order of precedence: nothing set, the tenant's name alone, a switch
    // over the tenant's name, and then the failing switch over each of the two sources.
    const struct
    {
        const char *tenant; // the records' "runMode"; none: not named
        std::optional<QString> switched;
        bool fail;
        std::optional<QString> answer; // none: the call fails
    } cases[] = {
        {nullptr, std::nullopt, false, QStringLiteral("development")},
        {"staging-eu", std::nullopt, false, QStringLiteral("staging-eu")},
        {"staging-eu", QStringLiteral("production"), false, QStringLiteral("production")},
        {"staging-eu", std::nullopt, true, std::nullopt},
        {nullptr, QStringLiteral("production"), true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.tenant ? c.tenant : "-") + " " +
                     c.switched.value_or(QStringLiteral("-")).toStdString() +
                     (c.fail ? " failing" : ""));
        // A tenant of its own on a server of its own; the run mode needs no session.
        QTemporaryDir tenant;
        ASSERT_TRUE(QDir(tenant.path()).mkdir(QStringLiteral("records")));
        QFile records(tenant.filePath(QStringLiteral("records/tenant.json")));
        ASSERT_TRUE(records.open(QIODevice::WriteOnly));
        // Without a name the file is still a valid, empty object. With one it reads, for the
        // second case, {"runMode": "staging-eu"}.
        QByteArray content("{}");
        if (c.tenant)
            content = QByteArray(R"({"runMode": ")") + c.tenant + "\"}";
        records.write(content);
        // Closing writes out what the file object still buffers. Without it the server could read
        // an empty or partial file.
        records.close();
        // Locals are destroyed in reverse order, so the client goes first, then the served
        // answers, then the server they were given, and the temporary folder last.
        LoopbackServer server;
        ASSERT_TRUE(server.listen());
        ServedFixtures served(server, tenant.path());
        ASSERT_TRUE(served.install());
        served.bootstrap.switches.runMode = c.switched;
        served.bootstrap.switches.failRunMode = c.fail;
        Client client(server.address(), folderKeyStore(m_folder.path()),
                      [](const std::exception &, const QString &) {});
        // The first pass asks the fresh server, the second asks it after a reset. The switches are
        // not set again in between, so both passes must give the same answer.
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(reset);
            if (reset) {
                server.clearScripts();
                ASSERT_TRUE(served.install());
            }
            if (c.answer) {
                EXPECT_EQ(runTask(client.corvaneApplication.runMode()), *c.answer);
            } else {
                EXPECT_THROW(runTask(client.corvaneApplication.runMode()), CorvaneException);
            }
        }
    }
}

// Follows a thumbnail from the link the server hands out to the decoded picture, and separates a
// file that doesn't exist, which gives no link, from a customer the user may not read, which gives
// an error.
TEST_F(DemoClientTest, ThumbnailsAreDrawnPngsOnTheStorageHost)
{
    ASSERT_TRUE(signIn(QStringLiteral("bas@porvelt.example"), QStringLiteral("demo-bas-103")));
    const std::optional<QString> link =
        runTask(m_client->corvaneStorage.getThumbnailLink(QStringLiteral("h"), 2, 503, 1));
    ASSERT_TRUE(link);
    const QUrl url(*link);
    // The link must lead to the storage host's port, which is a different address from the one the
    // client's calls use.
    EXPECT_EQ(url.port(), m_server.storageAddress().port());
    EXPECT_EQ(runTask(m_client->corvaneStorage.getThumbnailLink(QStringLiteral("h"), 2, 503, 1)),
              link)
        << "drawn once per version";
    EXPECT_EQ(runTask(m_client->corvaneStorage.getThumbnailLink(QStringLiteral("h"), 2, 9999, 1)),
              std::nullopt);
    EXPECT_ANY_THROW(
        runTask(m_client->corvaneStorage.getThumbnailLink(QStringLiteral("h"), 1, 503, 1)));

    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    // The deletion waits for the event loop, so the reply can still be read two lines on.
    reply->deleteLater();
    QImage image;
    // Naming the format makes the load fail for data in another image format.
    ASSERT_TRUE(image.loadFromData(reply->readAll(), "PNG"));
    EXPECT_EQ(image.size(), QSize(FileImages::kWidth, FileImages::kHeight));
    // The last request is the download above, made with a plain network manager. The link has to
    // be enough by itself, without the session's key.
    EXPECT_FALSE(m_server.requests().last().http.hasHeader("authorization"));
}

// One record pushed on a named stream reaches that stream of the subscribed client and no
// other; dropping the web sockets ends every subscription.
TEST_F(DemoClientTest, PushOnANamedStreamReachesThatStreamOnly)
{
    ASSERT_TRUE(signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102")));
    const QList<NotifyingEndpointRef *> &groups = m_client->notificationEndpoints();
    // The number 18 comes back in the waits below. Asserting it here makes a new or lost group
    // stop the test at once instead of running into a timeout.
    ASSERT_EQ(groups.size(), 18);
    // Sized before anyone subscribes: the handlers write to seen[i] by reference, so the outer
    // list must not change its length afterwards.
    QList<QList<qint64>> seen(groups.size());
    int errors = 0;
    int ended = 0;
    // Declared after the lists and counters that the handlers hold by reference, so that the
    // subscriptions are destroyed before them.
    std::vector<ZTStreamSubscription> subscriptions;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        subscriptions.push_back(groups[i]->notifications().listen(ZTStreamHandlers<std::any>{
            .onData =
                [&seen, i](const std::any &item) {
                    // The reference form of any_cast throws when the item has another type, so a
                    // message of an unexpected class doesn't pass unnoticed.
                    seen[i].append(std::any_cast<const CorvaneEntityChanged &>(item).id);
                },
            .onError = [&errors](std::exception_ptr) { ++errors; },
            .onDone = [&ended] { ++ended; }}));
    }
    // Listening returns before the server knows of the stream. A push sent too early would find no
    // listener, and the count of 1 expected below would not be met.
    ASSERT_TRUE(waitUntil([&] { return m_server.sockets().openStreams().size() == 18; }));

    // Each group gets an id of its own, 1 for the first and 18 for the last, so a message that
    // lands on the wrong stream can be recognised.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const JsonMapPtr change = JsonMap::create({{QStringLiteral("id"), qint64(i + 1)},
                                                   {QStringLiteral("customerId"), qint64(2)},
                                                   {QStringLiteral("version"), qint64(2)},
                                                   {QStringLiteral("className"), kUserClass}});
        EXPECT_EQ(m_served->side.pushOn(groups[i]->name(), QStringLiteral("CorvaneEntityChanged"),
                                        change),
                  1)
            << groups[i]->name().toStdString();
    }
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(seen.cbegin(), seen.cend(),
                           [](const auto &ids) { return !ids.isEmpty(); });
    }));
    // The whole list is compared, not just its first entry: the fourth stream must hold {4}, and
    // {4, 5} would mean that the fifth group's message reached it too.
    for (qsizetype i = 0; i < groups.size(); ++i)
        EXPECT_EQ(seen[i], QList<qint64>{i + 1}) << groups[i]->name().toStdString();
    EXPECT_EQ(m_served->side.pushOn(QStringLiteral("corvaneApplication"),
                                    QStringLiteral("CorvaneEntityChanged"), JsonMap::create()),
              -1)
        << "a group without a notification stream";

    m_server.sockets().dropAll();
    // Waits for the end of the streams and counts the errors after that, so each stream's error
    // has to be there by the time the last one is done.
    ASSERT_TRUE(waitUntil([&] { return ended == 18; }));
    EXPECT_EQ(errors, 18) << "each stream ends with an error";
}

// A server without records: every method answers its sample, the bootstrap's from the
// (missing) records.
class EmptyServerTest : public DemoClientTest
{
protected:
    // Replaces the demo fixture's SetUp() without calling it, so the demo tenant is not loaded and
    // the tests add the accounts they need.
    void SetUp() override { start({}); }
};

// An empty server takes one customer, the first sign-in's default one, and reads it to an
// account of its e-mail domain.
TEST_F(EmptyServerTest, TakesOneCustomer)
{
    // The address is stored with capitals while the sign-in and the customer's domain below use
    // small letters, so neither comparison may depend on case.
    m_server.addUser(TestUser{.id = 7,
                              .email = QStringLiteral("eve@Zelmo-Tarrowin.example"),
                              .password = QStringLiteral("pw"),
                              .userName = QStringLiteral("eve"),
                              .scopeNames = {},
                              .blocked = false});
    ASSERT_TRUE(signIn(QStringLiteral("eve@zelmo-tarrowin.example"), QStringLiteral("pw")));
    // Asked before and after the insert: the one customer is what turns the answer from true to
    // false.
    EXPECT_TRUE(runTask(m_client->corvanePublicApi.isEmpty()));
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.name = QStringLiteral("ZelmoTarrowin");
    customer.emailDomain = QStringLiteral("zelmo-tarrowin.example");
    const qint64 id = runTask(m_client->corvaneCustomerPersister.insert(customer));
    EXPECT_FALSE(runTask(m_client->corvanePublicApi.isEmpty()));
    // The very same record is refused now, since a customer exists. The single entry found next
    // confirms that nothing was added.
    EXPECT_THROW(runTask(m_client->corvaneCustomerPersister.insert(customer)), CorvaneException);
    const QList<CorvaneCustomer> found = collect(m_client->corvaneCustomerPersister.find());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().id, id);
    // The record was sent without a customer id of its own, so the server must have filled it in
    // from the new id.
    EXPECT_EQ(found.first().customerId, id) << "a customer is its own customer";
    runTask(m_client->corvaneUserPersister.insert(userRecord(id, 7)));
    EXPECT_EQ(runTask(m_client->corvaneUserPersister.findByAuthId(7))->customerId, id);
}

// The temporary download copies describe a GET on the storage host that serves the record's
// bytes; a folder's copy lists its files.
TEST_F(DemoClientTest, TemporaryCopiesPointAtTheStorageHost)
{
    ASSERT_TRUE(signIn(QStringLiteral("bas@porvelt.example"), QStringLiteral("demo-bas-103")));
    const std::optional<CorvaneStorageDescriptionResult> file =
        runTask(m_client->corvaneTempFile.createFromFileId(2, 1, 504));
    const std::optional<CorvaneStorageDescriptionResult> folder =
        runTask(m_client->corvaneTempFile.createFromFolderId(
            2, 1, 403, true, false, false, QStringLiteral("nl_NL"), QStringLiteral("talkback")));
    // Both results are dereferenced from here on, so a missing one has to stop the test.
    ASSERT_TRUE(file && folder);
    EXPECT_EQ(file->name, QStringLiteral("flyer-najaar.pdf"));
    EXPECT_EQ(file->folderId, 403);
    // An unknown file gives no result, while another customer's number with a file that does exist
    // gives an error.
    EXPECT_EQ(runTask(m_client->corvaneTempFile.createFromFileId(2, 1, 9999)), std::nullopt);
    EXPECT_ANY_THROW(runTask(m_client->corvaneTempFile.createFromFileId(1, 1, 504)));

    QNetworkAccessManager network;
    // Takes the address out of the JSON description, downloads it and returns the body. It uses
    // EXPECT and not ASSERT, because an ASSERT returns without a value and can't stand in a
    // function that returns one.
    const auto fetch = [&](const CorvaneStorageDescriptionResult &d) {
        const QUrl url(parseJson(d.uploadDescriptionData).toMap()->value(u"url").toString());
        EXPECT_EQ(url.port(), m_server.storageAddress().port());
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        const QByteArray body = reply->readAll();
        // The size announced in the description must be that of the bytes really served.
        EXPECT_EQ(body.size(), d.fileSize);
        return body;
    };
    // Compares the beginning alone; what follows the name and id in the body is left open.
    EXPECT_TRUE(fetch(*file).startsWith("File flyer-najaar.pdf (id 504)"));
    // One name a line, each ended by a line break, the last one too. The order is part of the
    // check and is not alphabetical: flyer-najaar.pdf comes after the posters.
    EXPECT_EQ(
        fetch(*folder),
        "archief-2026.zip\nbrochure-concept.pdf\nflyer-2026.pdf\n"
        "flyer-najaar-a5.pdf\nflyer-najaar-achterzijde.pdf\n"
        "catalogus-2027.pdf\naffiche-nieuw.pdf\nscan-onleesbaar.pdf\n"
        "poster-a2.pdf\nposter-a2 (1).pdf\nflyer-najaar.pdf\nprijslijst.xlsx\nleeg.csv\nkop.csv\n"
        "assortiment-groot.xlsx\n");
}

} // namespace
} // namespace zt
