/*
 * Scans a demo shop for files that share a name but don't stand for the same media, and checks the
 * report, the progress texts and the export. The rule tests call the static resolve(),
 * exportText() and exportFileName() directly. The fixture tests build a scan with make() and run
 * it through scanned(), which also checks that processing goes on once and off once. The answers
 * come from the test server, and a test replaces single answers to reach an empty, faultless or
 * failing scan. The top folders must be fetched before a scan, because the shop's folder is found
 * by its name.
 */
#include "../../file_system/tests/file_system_world.h"

#include "core/dialogs/zt_shop_duplicates_scan.h"
#include "core/services/file_io.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "zt_until.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zt::shop_duplicates_scan_test {

using namespace Qt::StringLiterals;
using Scan = ZTShopDuplicatesScan;

// A bullet and an en space open a report line; kIndent puts an em space in front for the lines
// below it. The export turns these into "* " and "  * ".
const QString kBullet = u"\u2022\u2002"_s;
const QString kIndent = u"\u2003\u2022\u2002"_s;

// The server's answer of duplicate names.
JsonValue nameList(const QStringList &names)
{
    JsonListPtr list = makeJsonList();
    for (const QString &name : names)
        list->push_back(JsonValue(name));
    return JsonValue(list);
}

// A file's value is looked up by the definition's name, so the name given here has to match the
// field set on the file.
std::shared_ptr<CorvaneMetadataDefinition> linkDefinition(qint64 id, const QString &name)
{
    auto definition =
        std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    definition->id = id;
    definition->name = name;
    definition->inputType = u"FileLink"_s;
    definition->active = true;
    return definition;
}

// What each file stands for, by its link and trunk-order fields.
TEST(ShopDuplicatesScanRules, EachFileStandsForItsLinkItselfOrNothing)
{
    // Id 12 is a known link field for which the lookup has no definition, and 30 is in neither
    // set, so it plays no part in the result.
    const QSet<qint64> links{10, 11, 12};
    const QSet<qint64> trunkOrders{20};
    const Scan::DefinitionLookup lookup =
        [](qint64 id) -> std::shared_ptr<const CorvaneMetadataDefinition> {
        if (id == 10)
            return linkDefinition(10, u"media"_s);
        if (id == 11)
            return linkDefinition(11, u"extra"_s);
        return nullptr; // 12 is not in the store
    };
    // The target is the id the file stands for: another record's id, its own id 7, or 0 for
    // nothing. An empty target means that several link fields leave no single answer, and
    // multipleLinks then names them.
    struct Case
    {
        const char *what;
        bool present;
        QList<qint64> definitionIds;
        QList<std::pair<QString, FieldValue>> values;
        std::optional<qint64> target;
        QList<qint64> multipleLinks = {};
    };
    // A link value may be a number or text: "43" resolves to 43. A value of 0, or no value, falls
    // back to the file itself, 7. With fields 11, 30 and 10 the answer is the list 11, 10: the
    // file's own order is kept and 30 is skipped.
    const Case cases[] = {
        {"the server returned no record", false, {}, {}, 0},
        {"no link field", true, {30}, {}, 7},
        {"one link holding an id", true, {10}, {{u"media"_s, qint64(42)}}, 42},
        {"one link holding the id as text", true, {10}, {{u"media"_s, u"43"_s}}, 43},
        {"a link holding no record id", true, {10}, {{u"media"_s, qint64(0)}}, 7},
        {"a link without a value", true, {10}, {}, 7},
        {"a trunk-order field wins over the link", true, {10, 20}, {{u"media"_s, qint64(42)}}, 7},
        {"a link the store does not hold", true, {12}, {}, 0},
        {"two link fields", true, {11, 30, 10}, {{u"media"_s, qint64(42)}}, std::nullopt, {11, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneFile file = CorvaneFile::empty();
        file.id = 7;
        file.metadataDefinitionIds = c.definitionIds;
        for (const auto &[name, value] : c.values)
            file.setField(name, value);
        // A record the server did not return is passed as a null pointer and resolves to 0.
        const Scan::Resolution r =
            Scan::resolve(7, c.present ? &file : nullptr, links, trunkOrders, lookup);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.multipleLinks, c.multipleLinks);
    }
}

TEST(ShopDuplicatesScanRules, TheExportIsPlainTextNamedAfterTheCustomer)
{
    const QList<ZTLogInfo> lines{ZTLogInfo(kBullet + u"kaart.pdf: Error: files link to nothing."_s),
                                 ZTLogInfo(kIndent + u"Shop/Actie"_s), ZTLogInfo(u"Ready..."_s)};
    const QString text = Scan::exportText(lines);
    // Lines are joined with a line break and none follows the last. "Ready..." has no bullet and
    // stays as it is.
    EXPECT_EQ(text, u"* kaart.pdf: Error: files link to nothing.\n  * Shop/Actie\nReady..."_s);
    for (const QChar c : {QChar(0x2022), QChar(0x2002), QChar(0x2003)})
        EXPECT_FALSE(text.contains(c));
    const QString name =
        Scan::exportFileName(u"Porvelt"_s, QDateTime(QDate(2027, 3, 10), QTime(9, 5, 1, 20)));
    // The time is padded to two digits, so 9:05:01 becomes "09-05-01". What stands between this
    // start and ".txt" is left open.
    EXPECT_TRUE(name.startsWith(u"Porvelt_shop_report_2027-03-10_09-05-01-")) << name.toStdString();
    EXPECT_TRUE(name.endsWith(u".txt")) << name.toStdString();
}

// anna scans the demo shop: "Shop" (1220) with "Dubbelen", "Actie" and "Seizoen" below it.
class ShopDuplicatesScanTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        ASSERT_TRUE(m_root.isValid());
        signInAsAnna();
        // The scan looks for the shop among these folders; without them it would find no folder of
        // that name.
        runTask(m_folders->fetch()); // the top folders, "Shop" among them
        FileIo::Options options;
        // Exports go to a temporary folder that is removed with the fixture. The lambda holds its
        // own copy of the path.
        options.downloadsFolder = [path = m_root.path()] { return path; };
        m_fileIo = std::make_unique<FileIo>(m_bus, options);
        // Drops the requests made by signing in and fetching, so the tests count those of the
        // scan.
        m_server.clearRequests();
    }
    // The scan holds plain pointers to m_fileIo and to the base fixture's services, so it is
    // destroyed first. The queue is drained before anything it used goes away.
    void TearDown() override
    {
        m_scan.reset();
        drainMicrotasks();
        m_fileIo.reset();
        FileSystemWorldTest::TearDown();
    }
    // Replaces the scan of an earlier call, whose reference is then no longer valid. Passing
    // another folder name makes a scan that finds no shop.
    Scan &make(const QString &shopFolder = u"Shop"_s)
    {
        m_scan = std::make_unique<Scan>(Scan::Services{.client = m_client.get(),
                                                       .files = m_files.get(),
                                                       .folders = m_folders.get(),
                                                       .definitions = m_definitions.get(),
                                                       .bus = &m_bus,
                                                       .fileIo = m_fileIo.get(),
                                                       .customerId = kPorvelt,
                                                       .userId = m_model->user()->id.value_or(0),
                                                       .customerName = u"Porvelt"_s,
                                                       .shopFolderName = shopFolder});
        return *m_scan;
    }
    QStringList lines() const
    {
        QStringList messages;
        for (const ZTLogInfo &line : m_scan->log().fetchAll())
            messages.append(line.message());
        return messages;
    }
    // Runs a scan to its end and lets the lines that were not awaited come in.
    QStringList scanned(Scan &scan)
    {
        QList<bool> processing;
        const QMetaObject::Connection heard =
            QObject::connect(&scan, &Scan::processingChanged, &scan,
                             [&processing](bool busy) { processing.append(busy); });
        runTask(scan.run());
        // The handler writes to a local list by reference, so it has to be disconnected before
        // this function returns.
        QObject::disconnect(heard);
        drainMicrotasks();
        // Holds for failed scans as well: a call that throws must still switch processing off.
        EXPECT_EQ(processing, (QList<bool>{true, false}));
        EXPECT_FALSE(scan.isProcessing());
        return lines();
    }

    QTemporaryDir m_root;
    std::unique_ptr<FileIo> m_fileIo;
    std::unique_ptr<Scan> m_scan;
};

TEST_F(ShopDuplicatesScanTest, TheDemoShopReportsEachKindOfFaultOnce)
{
    Scan &scan = make();
    QStringList statuses;
    QObject::connect(&scan.status(), &ZTChangeNotifier::changed, &scan, [&] {
        // A cleared status has no message and is passed over, so the list holds progress texts
        // alone.
        if (scan.status().message)
            statuses.append(*scan.status().message);
    });
    scanned(scan);
    const QString multiple = kBullet + u"Shop/Dubbelen/Actie/banner.png: Contains multiple file "
                                       "links (not allowed): shop_media_link, shop_media_extra."_s;
    // Not awaited by the scan: it may come after "Ready...".
    ASSERT_TRUE(waitUntil([&] { return lines().contains(multiple); }));
    // The line that isn't awaited has no fixed place, so it is taken out before the rest is
    // compared in order.
    QStringList report = lines();
    report.removeOne(multiple);
    // Two copies with different hashes are listed with the hash each leads to; copies that link to
    // nothing are listed by folder alone. "tulp.jpg" and "etiket.pdf" are scanned too, as the
    // progress texts show, but leave no line.
    EXPECT_EQ(report, (QStringList{
                          kBullet + u"affiche.pdf: Not all files link to the same media."_s,
                          kIndent + u"Shop/Dubbelen/Actie -> 9f2c41e0a7"_s,
                          kIndent + u"Shop/Dubbelen/Seizoen -> 5be07d13c4"_s,
                          kBullet + u"kaart.pdf: Error: files link to nothing."_s,
                          kIndent + u"Shop/Dubbelen/Actie"_s,
                          kIndent + u"Shop/Dubbelen/Seizoen"_s,
                          kBullet + u"pakket.pdf: Not all files link to the same media."_s,
                          kIndent + u"Shop/Dubbelen/Actie -> c3a1b2d4e5"_s,
                          kIndent + u"Shop/Dubbelen/Seizoen -> 9f2c41e0a7"_s,
                          u"Ready..."_s,
                      }));
    EXPECT_EQ(statuses, (QStringList{u"tulp.jpg \u2022 1 / 6"_s, u"affiche.pdf \u2022 2 / 6"_s,
                                     u"kaart.pdf \u2022 3 / 6"_s, u"banner.png \u2022 4 / 6"_s,
                                     u"pakket.pdf \u2022 5 / 6"_s, u"etiket.pdf \u2022 6 / 6"_s}));
    const auto tree = m_server.calls(u"corvaneFolderPersister"_s, u"getFolderTreeIds"_s);
    ASSERT_EQ(tree.size(), 1);
    EXPECT_EQ(tree[0].argument(u"folderId").toInt(), 1220);
    EXPECT_EQ(tree[0].argument(u"customerId").toInt(), kPorvelt);
    EXPECT_TRUE(tree[0].argument(u"includeRoot").toBool());
    // One call for each of the six names.
    EXPECT_EQ(calls("corvaneFilePersister", "getDuplicateIdsByFileNameFromFileGroup"), 6);
    EXPECT_TRUE(errors().isEmpty());
    // The next scan starts from an empty log.
    scanned(scan);
    // Ten ordered lines and the one that isn't awaited make 11. A log that had not been emptied
    // would hold more, and the line would be counted twice.
    ASSERT_TRUE(waitUntil([&] { return lines().size() == 11; }));
    EXPECT_EQ(lines().count(multiple), 1);
}

TEST_F(ShopDuplicatesScanTest, NamesWithoutFaultsLeaveOnlyTheEndLines)
{
    struct Case
    {
        const char *what;
        QString shopFolder;
        JsonValue names; // none: the server's own answer
        qint64 folderId;
    };
    // A default JsonValue is null and stands for "don't replace the answer". That differs from
    // nameList({}), which makes the server answer with an empty list.
    const JsonValue none;
    const Case cases[] = {
        {"no duplicate names", u"Shop"_s, nameList({}), 1220},
        {"three files linking one picture", u"Shop"_s, nameList({u"tulp.jpg"_s}), 1220},
        {"two pictures of equal content", u"Shop"_s, nameList({u"etiket.pdf"_s}), 1220},
        {"no top folder of the shop's name", u"Winkel"_s, none, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the count of one request below would include those of earlier cases.
        m_server.clearRequests();
        if (!c.names.isNull())
            m_server.setAnswerSequence(u"corvaneFilePersister"_s,
                                       u"getDuplicateFileNamesFromFileGroup"_s,
                                       {HttpReply{200, writeJson(c.names)}});
        EXPECT_EQ(scanned(make(c.shopFolder)),
                  (QStringList{u"Everything looks fine..."_s, u"Ready..."_s}));
        const auto asked =
            m_server.calls(u"corvaneFilePersister"_s, u"getDuplicateFileNamesFromFileGroup"_s);
        ASSERT_EQ(asked.size(), 1);
        // When no top folder matches, the request is still sent, with folder id 0. The file group
        // stays "Shop" even when the folder is called "Winkel".
        EXPECT_EQ(asked[0].argument(u"folderId").toInt(), c.folderId);
        EXPECT_EQ(asked[0].argument(u"fileGroup").toString(), u"Shop"_s);
    }
}

// A failed call ends the scan without its end lines, says so, and leaves it idle for another.
TEST_F(ShopDuplicatesScanTest, AFailedCallEndsTheScanReportedAndIdle)
{
    const HttpReply down =
        answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"shop down"_s));
    // Each round lets one of these calls fail and leaves the others to the server, so the scan
    // breaks off at a different step.
    const std::pair<const char *, const char *> failing[] = {
        {"corvaneFolderPersister", "getFolderTreeIds"},
        {"corvaneFilePersister", "getDuplicateFileNamesFromFileGroup"},
        {"corvaneFilePersister", "getDuplicateIdsByFileNameFromFileGroup"},
        {"corvaneFilePersister", "getHashById"},
        {"corvaneFilePersister", "getFileStack"},
    };
    // The same scan object is used in every round, which shows that a failure leaves it ready to
    // run again.
    Scan &scan = make();
    for (const auto &[endpoint, method] : failing) {
        SCOPED_TRACE(method);
        // Errors of the round before would otherwise satisfy the check for a reported error.
        m_errors.events.clear();
        m_server.setAnswerSequence(QString::fromLatin1(endpoint), QString::fromLatin1(method),
                                   {down});
        const QStringList report = scanned(scan);
        EXPECT_FALSE(report.contains(u"Ready..."_s));
        EXPECT_FALSE(report.contains(u"Everything looks fine..."_s));
        EXPECT_FALSE(errors().isEmpty());
        // The progress text must not stay behind after a scan that broke off.
        EXPECT_FALSE(scan.status().message);
    }
    // Each failure was one answer only: the next scan runs through.
    EXPECT_TRUE(scanned(scan).contains(u"Ready..."_s));
}

TEST_F(ShopDuplicatesScanTest, ExportWritesThePlainReportIntoDownloads)
{
    Scan &scan = make();
    // Limits the scan to one name, so the report is short enough to compare in full.
    m_server.setResult(u"corvaneFilePersister"_s, u"getDuplicateFileNamesFromFileGroup"_s,
                       nameList({u"kaart.pdf"_s}));
    scanned(scan);
    // The time is passed in, which makes the start of the file name predictable.
    const QString path = runTask(scan.exportReport(QDateTime(QDate(2027, 3, 10), QTime(9, 5, 1))));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(u"Porvelt_shop_report_2027-03-10_09-05-01"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the report in plain form: the name's line with "* ", its two folders with "
    // * ", then the end line without a line break.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"* kaart.pdf: Error: files link to nothing.\n  * Shop/Dubbelen/Actie\n"
              "  * Shop/Dubbelen/Seizoen\nReady..."_s);
}

} // namespace zt::shop_duplicates_scan_test
