/*
 * Runs the connector, import and replace launches against the demo server, and checks their
 * payload texts and the export ids without it. The callback from open() records each component
 * asked for, so a test can compare what was opened with the locks the server holds afterwards. A
 * successful launch leaves its locks in place for the opened component, so a test that launches
 * repeatedly has to release them between rounds.
 */
#include "file_system_client_test.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/file_system/zt_file_actions.h"
#include "protocol/records/entity_records.h"

namespace zt {
namespace {

// "Voorjaar 2027" (402) with files 501-503; bas holds "affiche-voorjaar.pdf" (819).

struct Opened
{
    QString tag;
    QString payload;
    bool operator==(const Opened &) const = default;
};

class FileActionsTest : public FileSystemClientTest
{
protected:
    // The callback holds this, so it may not outlive the test. Entries are appended in call order,
    // and an empty m_opened proves that a launch stopped early.
    ZTOpenComponent open()
    {
        return [this](const QString &tag, const QString &payload) {
            m_opened.append({tag, payload});
        };
    }

    // Every tag but the template replace's, which has no component yet.
    KnownTagsFactory m_factory{[](const QString &tag) {
        // This one unknown tag is what lets a test see a launch that takes no lock.
        return tag != ZTComponentTags::penrovaDefinitionReplaceSlideout;
    }};
    // Compared as a whole list, so a second, unexpected opening fails a test as surely as a wrong
    // tag.
    QList<Opened> m_opened;
};

// There is no name for 503 on purpose: opening it alone plays a record that is gone once its lock
// is taken. Launches of several files send ids and no label, so 503 can still be used there.
const auto kNames = [](qint64 id) -> std::optional<QString> {
    if (id == 402)
        return u"Voorjaar 2027"_qs;
    if (id == 501)
        return u"folder-voorjaar.pdf"_qs;
    return std::nullopt;
};

// The payload texts the slideouts read are the contract: they stay as they were written before
// the typed parameter objects (the batch editor's keys in the order a JSON document sorts them).
TEST(FileActionPayloads, TheTextsStayAsTheSlideoutsRead)
{
    const struct
    {
        QString text;
        // Compared as text, not as parsed JSON, so key order, spacing and escaping count. Ids keep
        // the order they were given: {503, 501} stays [503,501].
        QString expected;
    } cases[] = {
        {ZTFileActionPayloads::singleConnector(u"CorvaneFolder"_qs, u"Map \"A\""_qs, 402),
         uR"({"@class":"CorvaneFolder","label":"Map \"A\"","@rid":402})"_qs},
        {ZTFileActionPayloads::classAndIds(u"CorvaneFile"_qs, {}),
         uR"({"@class":"CorvaneFile","ids":[]})"_qs},
        {ZTFileActionPayloads::spreadsheetImport(0, u"app-1"_qs),
         uR"({"targetId":0,"applicationId":"app-1"})"_qs},
        {ZTFileActionPayloads::batchRecordEditor(u"CorvaneFile"_qs, {503, 501},
                                                 {u"name"_qs, u"title"_qs}),
         uR"({"@class":"CorvaneFile","fields":["name","title"],"recordIds":[503,501]})"_qs},
        {ZTFileActionPayloads::batchRecordEditor(u"CorvaneFolder"_qs, {}, {}),
         uR"({"@class":"CorvaneFolder","fields":[],"recordIds":[]})"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// One record opens its connector with its name and keeps the lock for it; several open the
// batch connector with their ids; the Users entry sends the user connectors the same payloads.
TEST_F(FileActionsTest, ConnectorsOpenWithTheLockedRecords)
{
    struct Case
    {
        const char *what;
        ZTConnectorKind kind;
        ZTSelection selection;
        Opened opened;
    };
    const Case cases[] = {
        {"one folder",
         ZTConnectorKind::metadata,
         fileSystemSelection(FileSystemFocusMode::folders, {402}),
         {u"zt-metadata-connector-slideout"_qs,
          u"{\"@class\":\"CorvaneFolder\",\"label\":\"Voorjaar 2027\",\"@rid\":402}"_qs}},
        {"two files",
         ZTConnectorKind::metadata,
         fileSystemSelection(FileSystemFocusMode::files, {502, 501}),
         {u"zt-batch-metadata-connector-slideout"_qs,
          u"{\"@class\":\"CorvaneFile\",\"ids\":[502,501]}"_qs}},
        {"users, one file",
         ZTConnectorKind::users,
         fileSystemSelection(FileSystemFocusMode::files, {501}),
         {u"zt-user-connector-slideout"_qs,
          u"{\"@class\":\"CorvaneFile\",\"label\":\"folder-voorjaar.pdf\",\"@rid\":501}"_qs}},
        {"users, two files",
         ZTConnectorKind::users,
         fileSystemSelection(FileSystemFocusMode::files, {501, 503}),
         {u"zt-batch-user-connector-slideout"_qs,
          u"{\"@class\":\"CorvaneFile\",\"ids\":[501,503]}"_qs}},
        {"user groups",
         ZTConnectorKind::userGroups,
         fileSystemSelection(FileSystemFocusMode::files, {501, 503}),
         {u"zt-batch-user-group-connector-slideout"_qs,
          u"{\"@class\":\"CorvaneFile\",\"ids\":[501,503]}"_qs}},
    };
    // The number of ids decides between the connectors: one id gives a payload with label and
    // @rid, two give the batch tag with an ids array in selection order.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_opened.clear();
        runTask(ZTFileActions::openConnector(context(), c.selection, c.kind, kNames, &m_factory,
                                             open()));
        EXPECT_EQ(m_opened, QList<Opened>{c.opened});
        EXPECT_EQ(heldBy(kAnnaRecord).size(), c.selection.ids.size()) << "handed over";
        // The rows share files, so locks left behind would spoil the next count: after "two files"
        // 502 and 501 are held, and "users, one file" would then find 2 locks instead of 1.
        runTask(m_client->corvaneEntityLocks.unlockAll(kPorvelt, kAnnaRecord));
    }
    // The single user group connector has no row above, so its tag is checked directly; false asks
    // for the one that is not a batch.
    EXPECT_EQ(ZTFileActionPayloads::connectorTag(ZTConnectorKind::userGroups, false),
              u"zt-user-group-connector-slideout"_qs);
}

// A locked first record or a refused lock opens nothing ("Item is locked"); a record gone
// after its lock is unlocked at once; a tag the registry does not know takes no lock.
TEST_F(FileActionsTest, LaunchesOpenNothingWithoutTheirLocks)
{
    // File 819 is locked by another user and comes first here. In the next launch it comes second,
    // so that 501 could be locked but its partner could not; the final check on held locks proves
    // that 501 is not left behind.
    runTask(ZTFileActions::openConnector(
        context(), fileSystemSelection(FileSystemFocusMode::files, {819, 501}),
        ZTConnectorKind::metadata, kNames, &m_factory, open()));
    runTask(ZTFileActions::openConnector(
        context(), fileSystemSelection(FileSystemFocusMode::files, {501, 819}),
        ZTConnectorKind::metadata, kNames, &m_factory, open()));
    runTask(ZTFileActions::openConnector(context(),
                                         fileSystemSelection(FileSystemFocusMode::files, {}),
                                         ZTConnectorKind::metadata, kNames, &m_factory, open()));
    // The messages stand in launch order: two refusals, then the empty selection. The launch of
    // 503 below adds its own step after this check.
    EXPECT_EQ(errors(), (QStringList{u"Item is locked"_qs, u"Item is locked"_qs,
                                     u"Select something first"_qs}));
    // The lock on 503 succeeds, then kNames gives no name, so nothing opens and the lock has to be
    // given back.
    runTask(ZTFileActions::openConnector(context(),
                                         fileSystemSelection(FileSystemFocusMode::files, {503}),
                                         ZTConnectorKind::metadata, kNames, &m_factory, open()));
    EXPECT_TRUE(m_opened.isEmpty());
    // Of the four launches just the one for 503 gets as far as a lock call for a single record.
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_qs, u"lock"_qs).size(), 1);
    EXPECT_TRUE(heldBy(kAnnaRecord).isEmpty());

    // The template replace slideout has no component yet: its placeholder opens unlocked.
    m_server.clearRequests();
    runTask(ZTFileActions::openTemplateReplace(
        context(), fileSystemSelection(FileSystemFocusMode::files, {501, 502}), &m_factory,
        open()));
    EXPECT_EQ(m_opened, (QList<Opened>{{u"zt-penrova-definition-replace-slideout"_qs,
                                        u"{\"@class\":\"CorvaneFile\",\"ids\":[501,502]}"_qs}}));
    // The request log was cleared before this launch, so calls of the earlier launches cannot hide
    // or fake a result.
    EXPECT_TRUE(m_server.calls(u"corvaneEntityLocks"_qs, u"lockMultiple"_qs).isEmpty());
}

// The spreadsheet import locks the first selected folder and hands it to the slideout.
TEST_F(FileActionsTest, SpreadsheetImportLocksTheFolder)
{
    runTask(ZTFileActions::openSpreadsheetImport(context(), {402, 403}, u"app-1"_qs, &m_factory,
                                                 open()));
    EXPECT_EQ(m_opened, (QList<Opened>{{u"zt-spreadsheet-import-slideout"_qs,
                                        u"{\"targetId\":402,\"applicationId\":\"app-1\"}"_qs}}));
    // The list is compared whole: 402 is held and 403, although selected too, is not.
    EXPECT_EQ(heldBy(kAnnaRecord),
              (QList<EntityLocks::Lock>{{kPorvelt, u"CorvaneFolder"_qs, 402, kAnnaRecord}}));
}

TEST(FileActionPayloads, LaunchesAndTheSpreadsheetExportsIds)
{
    // The context is the first id given, 403, not the smallest. An empty selection gives null
    // here, not 0.
    EXPECT_EQ(ZTFileActionPayloads::jsonImport({403, 402}), u"{\"context\":403}"_qs);
    EXPECT_EQ(ZTFileActionPayloads::jsonImport({}), u"{\"context\":null}"_qs);
    EXPECT_EQ(ZTFileActionPayloads::jsonExportKind(FileSystemFocusMode::folders),
              ZTJsonExportKind::folders);
    EXPECT_EQ(ZTFileActionPayloads::jsonExportKind(FileSystemFocusMode::files),
              ZTJsonExportKind::files);

    // An application of its own has no parent and is not modal; a child names its parent and is
    // modal, without being full width.
    const ZTApplicationInfo importApp =
        ZTFileSystemLaunch::own(u"u-1"_qs, ZTComponentTags::jsonImportApp, u"{}"_qs);
    EXPECT_FALSE(importApp.parentId.has_value());
    EXPECT_FALSE(importApp.modal);
    const ZTApplicationInfo slideout =
        ZTFileSystemLaunch::child(u"u-2"_qs, u"zt-x"_qs, u"{}"_qs, u"app-1"_qs);
    EXPECT_EQ(slideout.parentId, std::optional(u"app-1"_qs));
    EXPECT_TRUE(slideout.modal);
    EXPECT_FALSE(slideout.fullWidth);

    // 11 and 13 are in region "Noord"; 14 is not cached.
    QHash<qint64, std::shared_ptr<const CorvaneFile>> files;
    for (const qint64 id : {11, 12, 13}) {
        auto file = std::make_shared<CorvaneFile>();
        file->id = id;
        file->name = id == 12 ? u"zuid"_qs : u"noord"_qs;
        files.insert(id, file);
    }
    // A miss such as 14 comes back as a null pointer. The filter below reads file->name without a
    // check, so misses have to be dropped before it runs. The map is held by reference and must
    // outlive this lookup.
    const ZTCachedFile cached = [&files](qint64 id) { return files.value(id); };
    const ZTSpreadsheetExportIds::RegionFilter noord = [](const auto &in) {
        QList<std::shared_ptr<const CorvaneFile>> out;
        for (const auto &file : in) {
            if (file->name == u"noord")
                out.append(file);
        }
        return out;
    };
    struct Case
    {
        const char *what;
        QList<qint64> selected;
        bool fixedRegion;
        bool withFilter;
        // The selected files if there are any, else the second argument, {12, 13}. The region does
        // not narrow it: 12 is "zuid" and still stays in the fixed region row.
        QList<qint64> recordIds;
        // Narrowed just when the region is fixed and a filter is given: from 11, 12, 13, 14 the
        // uncached 14 and the "zuid" file 12 drop out, which leaves 11 and 13. Without a filter
        // all four stay, even with a fixed region.
        QList<qint64> allIds;
    };
    const QList<qint64> unfiltered{11, 12, 13, 14};
    const Case cases[] = {
        {"nothing selected", {}, false, true, {12, 13}, unfiltered},
        {"selected files", {13}, false, true, {13}, unfiltered},
        {"fixed region", {}, true, true, {12, 13}, {11, 13}},
        {"fixed region without its filter", {}, true, false, {12, 13}, unfiltered},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTSpreadsheetExportIds ids = ZTSpreadsheetExportIds::of(
            c.selected, {12, 13}, unfiltered, c.fixedRegion,
            c.withFilter ? noord : ZTSpreadsheetExportIds::RegionFilter{}, cached);
        EXPECT_EQ(ids.recordIds, c.recordIds);
        EXPECT_EQ(ids.allIds, c.allIds);
    }
}

} // namespace
} // namespace zt
