/*
 * Tests the JSON export in two layers: first the static transforms on records built in memory,
 * then whole exports against the demo server. A whole export starts from linkedFile() or a stored
 * record, is wrapped by job() and goes through run(), which returns the path of the saved file, or
 * an empty path when nothing was saved. The result is read back from disk, while m_errors and
 * m_toasts hold what was said on the bus. Both lists keep growing within a test, so a test with
 * several exports clears them or takes events out. Requests are counted from the end of SetUp,
 * which leaves the sign-in out.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"
#include "definitions_fake.h"
#include "l10n/corvane_text.h"

#include "core/events/app_events.h"
#include "core/file_system/zt_json_export.h"
#include "core/services/file_io.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

#include <QDir>
#include <QFile>

namespace zt {
namespace {

// Builds one metadata entry. The owner and definition ids are the same for every entry and do not
// reach the exported JSON, which has only key, value and type. An entry with the key typeFileLink
// is still resolved as a file link although its definitionId is that of typeFolderLink, so the key
// is what counts.
CorvaneFileMetadata exportEntry(qint64 id, const char *key, const char *value, const char *type)
{
    CorvaneFileMetadata m;
    m.id = id;
    m.customerId = 2;
    m.belongsToId = 501;
    m.definitionId = 353;
    m.key = QString::fromLatin1(key);
    m.value = QString::fromLatin1(value);
    m.type = QString::fromLatin1(type);
    return m;
}

// Writes without line breaks, so a transform can be compared as one exact string, including the
// order of its keys.
QString compactJson(const JsonMapPtr &map)
{
    return QString::fromUtf8(writeJson(JsonValue(map)));
}

TEST(JsonExportTransform, LeavesBookkeepingOutNamesIdsAndAddsTheListsBehindTheClass)
{
    CorvaneFile file;
    file.id = 501;
    file.customerId = 2;
    file.parentId = 402;
    file.name = u"poster.pdf"_qs;
    file.version = 3;
    file.createdBy = 702;
    file.copyOfId = 77;
    file.sortKey = u"p"_qs;
    // Ids become names in their own order: 304 gives "title", 302 gives "active", and 999, which
    // has no name, is dropped.
    file.metadataDefinitionIds = QList<qint64>{304, 999, 302};
    file.metadata = QList<CorvaneFileMetadata>{exportEntry(9001, "title", "Poster", "String")};
    file.userIds = QList<qint64>{703, 702};
    file.fileType = u"pdf"_qs;
    // Definition names come first and user group names second. User ids have no such table and
    // stay numbers, as [703,702] shows.
    const ZTJsonExportNames names{{{302, u"active"_qs}, {304, u"title"_qs}}, {{201, u"admin"_qs}}};
    // The id, customer, parent, version, creator and copy fields set above are gone. The file has
    // no user groups, so an empty userGroupIds list is added behind "@class"; lists it does have
    // keep their own place.
    EXPECT_EQ(compactJson(ZTJsonExport::exportedRecord(*file.toMap(), u"CorvaneFile"_qs, names)),
              u"{\"name\":\"poster.pdf\",\"active\":true,\"sortKey\":\"p\","
              "\"metadataDefinitionIds\":[\"title\",\"active\"],"
              "\"metadata\":[{\"key\":\"title\",\"value\":\"Poster\",\"type\":\"String\"}],"
              "\"userIds\":[703,702],\"fileType\":\"pdf\",\"@class\":\"CorvaneFile\","
              "\"userGroupIds\":[]}"_qs);

    CorvaneFolder folder;
    folder.id = 402;
    folder.name = u"Voorjaar 2027"_qs;
    folder.userGroupIds = QList<qint64>{201, 5};
    // Here metadata and metadataDefinitionIds are the absent lists, so they are added empty. Group
    // 5 has no name and drops out.
    EXPECT_EQ(
        compactJson(ZTJsonExport::exportedRecord(*folder.toMap(), u"CorvaneFolder"_qs, names)),
        u"{\"name\":\"Voorjaar 2027\",\"active\":true,\"userGroupIds\":[\"admin\"],"
        "\"@class\":\"CorvaneFolder\",\"metadata\":[],\"metadataDefinitionIds\":[]}"_qs);
}

TEST(JsonExportTransform, FileNamesAndTheChosenRecords)
{
    // The fraction has six digits when there are microseconds, 123456, and three when there are
    // none, 123.
    const ZTDateTime micros = *ZTDateTime::local(2026, 3, 1, 14, 5, 9, 123, 456);
    const ZTDateTime millis = *ZTDateTime::local(2026, 3, 1, 14, 5, 9, 123, 0);
    EXPECT_EQ(ZTJsonExport::fileName(ZTJsonExportKind::files, u"Porvelt"_qs, micros),
              u"Porvelt_files_2026-03-01_14-05-09-123456.json"_qs);
    EXPECT_EQ(ZTJsonExport::fileName(ZTJsonExportKind::folders, u"Porvelt"_qs, millis),
              u"Porvelt_folders_2026-03-01_14-05-09-123.json"_qs);
    // The leading dots go and each separator becomes an underscore, so "../x/y" turns into "_x_y"
    // and cannot name another folder.
    EXPECT_EQ(ZTJsonExport::fileName(ZTJsonExportKind::files, u"../x/y"_qs, millis),
              u"_x_y_files_2026-03-01_14-05-09-123.json"_qs);

    QList<std::shared_ptr<const IDatabaseObject>> files;
    for (const qint64 id : {501, 502, 503}) {
        auto file = std::make_shared<CorvaneFile>();
        file->id = id;
        files.append(file);
    }
    const auto ids = [](const QList<std::shared_ptr<const IDatabaseObject>> &records) {
        QList<qint64> out;
        for (const auto &record : records)
            out.append(record->id.value_or(0));
        return out;
    };
    // An empty selection means all records, not none.
    EXPECT_EQ(ids(ZTJsonExport::selectedOrAll(files, {})), (QList<qint64>{501, 502, 503}));
    // The records are filtered rather than looked up by id, so 503 before 501 in the selection has
    // no effect and the unknown 999 is passed over.
    EXPECT_EQ(ids(ZTJsonExport::selectedOrAll(files, {503, 501, 999})),
              (QList<qint64>{501, 503})); // the store's order
    // The first selected folder wins over the second argument, which is used only without a
    // selection; with neither there is no parent.
    EXPECT_EQ(ZTJsonExport::foldersParent({402, 403}, 401), std::optional<qint64>(402));
    EXPECT_EQ(ZTJsonExport::foldersParent({}, 401), std::optional<qint64>(401));
    EXPECT_EQ(ZTJsonExport::foldersParent({}, std::nullopt), std::nullopt);
}

// Exports against the demo tenant over real sockets: the definitions of Porvelt (2) by its
// stream, the stacks of "Campagnes/Voorjaar 2027" (402) with poster-a2.pdf (502) and of
// "Huisstijl" (404) with huisstijlgids.pdf (506); saved into a Downloads folder of its own.
class JsonExportTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(m_root.isValid());
        // Downloads lies one level below the temporary root, so a file that climbed out of it
        // would land in the root, where a test looks for it.
        ASSERT_TRUE(QDir(m_root.path()).mkdir(u"Downloads"_qs));
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        FileIo::Options options;
        // The member is read when the function is called, not copied now. That is why it can be
        // set below and emptied later by a test.
        options.downloadsFolder = [this] { return m_downloads; };
        m_fileIo = std::make_unique<FileIo>(m_bus, options);
        m_downloads = m_root.path() + u"/Downloads"_qs;
        m_server.clearRequests();
    }

    // Each list ends in an id without a name: 99999 is in no definition and 77 not among the
    // groups of job(), so both must be missing from the export.
    static std::shared_ptr<const IDatabaseObject> linkedFile(qint64 id,
                                                             QList<CorvaneFileMetadata> metadata)
    {
        auto file = std::make_shared<CorvaneFile>();
        file->id = id;
        file->customerId = 2;
        file->name = u"links-%1.json"_qs.arg(id);
        file->metadataDefinitionIds = QList<qint64>{353, 351, 99999};
        file->userGroupIds = QList<qint64>{201, 203, 77};
        file->metadata = std::move(metadata);
        return file;
    }

    // The fixed stamp makes the file name predictable and lets two exports in one test collide on
    // purpose. The kind keeps its default, which shows as "_files_" in the names. The definitions
    // are passed as a pointer to the fixture's member, so a job must not outlive the test.
    ZTJsonExport::Job job(QList<std::shared_ptr<const IDatabaseObject>> records,
                          QString customer = u"Porvelt"_qs)
    {
        ZTJsonExport::Job j;
        j.records = std::move(records);
        j.customerName = std::move(customer);
        j.stamp = *ZTDateTime::local(2026, 3, 1, 14, 5, 9, 123, 456);
        j.definitionCustomerIds = {2};
        j.userGroupNames = {{201, u"admin"_qs}, {203, u"uploader"_qs}};
        j.definitions = &m_definitions;
        return j;
    }
    QString run(ZTJsonExport::Job j)
    {
        ZTJsonExport::Services services{m_client.get(), 2, &m_bus, m_fileIo.get(),
                                        ZTTextLanguage::en};
        const QString path = runTask(ZTJsonExport::run(std::move(j), std::move(services)));
        // Lets events still queued as microtasks reach the listeners before a test counts them.
        drainMicrotasks();
        return path;
    }
    QStringList saved() const
    {
        // Hidden files are listed too, so a leftover under a dot name would also break the
        // expectations.
        return QDir(m_root.path() + u"/Downloads"_qs).entryList(QDir::Files | QDir::Hidden);
    }
    static JsonValue readJson(const QString &path)
    {
        QFile file(path);
        // EXPECT is used because ASSERT cannot leave a function that returns a value. If the file
        // does not open, the failure is noted and empty text is parsed.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return parseJson(QByteArrayView(file.readAll()));
    }
    // "key" -> "value" of one exported object's metadata.
    static QHash<QString, JsonValue> valuesOf(const JsonValue &object)
    {
        // With a repeated key the last entry would win, so the tests give each key once per
        // object.
        QHash<QString, JsonValue> values;
        for (const JsonValue &entry : *object.toMap()->value(u"metadata").toList())
            values.insert(entry.toMap()->value(u"key").toString(), entry.toMap()->value(u"value"));
        return values;
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }

    QTemporaryDir m_root;
    QString m_downloads;
    ZTEventBus m_bus;
    // The listeners are built on m_bus and must stay declared below it, as members are built from
    // top to bottom and destroyed in reverse.
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<PopupNotificationEvent> m_toasts{m_bus};
    // The input types of the demo's link definitions.
    FakeDefinitions m_definitions{{346, "typeDnaLink", "DnaLink"},
                                  {347, "typeDnaLinks", "DnaLinks"},
                                  {351, "typeFileLink", "FileLink"},
                                  {353, "typeFolderLink", "FolderLink"},
                                  {362, "typePdflibBlocksTemplateLink", "PdflibBlocksTemplateLink"},
                                  {373, "typeTextInput", "TextInput"}};
    std::unique_ptr<FileIo> m_fileIo;
};

TEST_F(JsonExportTest, LinksBecomePathsEachAskedOnceAndTheFileIsSaved)
{
    // The last two entries hold 402, the id of a real folder, to show that the definition's input
    // type decides and not the look of the value.
    const auto first =
        linkedFile(901, {exportEntry(1, "typeFolderLink", "402", "int"),
                         exportEntry(2, "typeFileLink", "506", "int"),
                         exportEntry(3, "typeDnaLink", "502.0", "int"),
                         exportEntry(4, "typeDnaLinks", "[502,9999,506]", "List<int>"),
                         exportEntry(5, "typePdflibBlocksTemplateLink", "9999", "int"),
                         exportEntry(6, "typeTextInput", "402", "String"),
                         exportEntry(7, "notDefined", "402", "String")});
    // 502 and 9999 also occur in the first file, so they must not lead to new requests; only 9998
    // does.
    const auto second = linkedFile(902, {exportEntry(8, "typeFolderLink", "9998", "int"),
                                         exportEntry(9, "typeDnaLink", "502", "int"),
                                         exportEntry(10, "typeDnaLinks", "[9999]", "List<int>")});
    const QString path = run(job({first, second}));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(saved(), QStringList{u"Porvelt_files_2026-03-01_14-05-09-123456.json"_qs});
    EXPECT_TRUE(m_errors.events.isEmpty());
    ASSERT_EQ(m_toasts.events.size(), 1);
    EXPECT_EQ(m_toasts.events.first().message, CorvaneText::current().fileSaved());

    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The saved file is indented by two spaces per level, unlike the compact form of the transform
    // tests.
    EXPECT_TRUE(text.readAll().startsWith("[\n  {\n    \"name\": \"links-901.json\""));
    const JsonValue exported = readJson(path);
    ASSERT_EQ(exported.toList()->size(), 2u);
    const JsonMapPtr object = exported.toList()->at(0).toMap();
    EXPECT_EQ(writeJson(object->value(u"metadataDefinitionIds")),
              "[\"typeFolderLink\",\"typeFileLink\"]");
    EXPECT_EQ(writeJson(object->value(u"userGroupIds")), "[\"admin\",\"uploader\"]");

    const QHash<QString, JsonValue> one = valuesOf(exported.toList()->at(0));
    EXPECT_EQ(one.value(u"typeFolderLink"_qs), JsonValue(u"Campagnes/Voorjaar 2027"_qs));
    EXPECT_EQ(one.value(u"typeFileLink"_qs), JsonValue(u"Huisstijl/huisstijlgids.pdf"_qs));
    // Only a plain integer names a record: "502.0" is kept as written.
    EXPECT_EQ(one.value(u"typeDnaLink"_qs), JsonValue(u"502.0"_qs));
    // The unknown 9999 is dropped from a list, whereas as a single link it keeps its number, as
    // the next check shows.
    EXPECT_EQ(writeJson(one.value(u"typeDnaLinks"_qs)),
              "[\"Campagnes/Voorjaar 2027/poster-a2.pdf\",\"Huisstijl/huisstijlgids.pdf\"]");
    EXPECT_EQ(one.value(u"typePdflibBlocksTemplateLink"_qs), JsonValue(u"9999"_qs));
    EXPECT_EQ(one.value(u"typeTextInput"_qs), JsonValue(u"402"_qs));
    EXPECT_EQ(one.value(u"notDefined"_qs), JsonValue(u"402"_qs));
    const QHash<QString, JsonValue> two = valuesOf(exported.toList()->at(1));
    EXPECT_EQ(two.value(u"typeFolderLink"_qs), JsonValue(u"9998"_qs));
    EXPECT_EQ(two.value(u"typeDnaLink"_qs), JsonValue(u"Campagnes/Voorjaar 2027/poster-a2.pdf"_qs));
    // A list with only unknown ids ends up empty; it does not fall back to the stored text.
    EXPECT_EQ(writeJson(two.value(u"typeDnaLinks"_qs)), "[]");

    // 402 and 9998; 506, 502 and 9999, each once.
    EXPECT_EQ(calls("corvaneFolderPersister", "getFolderStack"), 2);
    EXPECT_EQ(calls("corvaneFilePersister", "getFileStack"), 3);
}

// The demo's "poster-a1.pdf" (600) as stored: each link type's value becomes a name or path,
// the DNA list drops its unknown id, and its user group is named.
TEST_F(JsonExportTest, TheDemosLinkedFileExportsNamesAndPaths)
{
    auto stored = std::make_shared<CorvaneFile>(
        CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, 600))));
    ZTJsonExport::Job j = job({stored});
    // job() names only groups 201 and 203. Without this name the file's group would be dropped and
    // the last check would see an empty list.
    j.userGroupNames.insert(204, u"campaign"_qs);
    const JsonValue exported = readJson(run(std::move(j)));
    ASSERT_EQ(exported.toList()->size(), 1u);
    const QHash<QString, JsonValue> values = valuesOf(exported.toList()->at(0));
    EXPECT_EQ(values.value(u"typeFolderLink"_qs), JsonValue(u"Campagnes/Najaar 2027"_qs));
    EXPECT_EQ(values.value(u"typeFileLink"_qs), JsonValue(u"Huisstijl/huisstijlgids.pdf"_qs));
    // The apostrophe and the nested folder come through unchanged: paths inside the JSON are not
    // cleaned up the way file names are.
    EXPECT_EQ(values.value(u"typeDnaLink"_qs), JsonValue(u"Huisstijl/Logo's/logo-porvelt.png"_qs));
    EXPECT_EQ(writeJson(values.value(u"typeDnaLinks"_qs)),
              "[\"Campagnes/Voorjaar 2027/folder-voorjaar.pdf\",\"Sjablonen/prijskaart.pdf\"]");
    EXPECT_EQ(values.value(u"typePdflibBlocksTemplateLink"_qs),
              JsonValue(u"Sjablonen/prijskaart.pdf"_qs));
    EXPECT_EQ(writeJson(exported.toList()->at(0).toMap()->value(u"userGroupIds")),
              "[\"campaign\"]");
}

TEST_F(JsonExportTest, AFailingStepStopsTheExportAndWritesNothing)
{
    // script breaks one step just before the run; value and type form the single metadata entry
    // that leads the export to that step.
    struct Case
    {
        const char *what;
        std::function<void()> script;
        const char *value;
        const char *type;
        QString message;
    };
    const HttpReply down = answers::serverException(
        CorvaneException(CorvaneExceptionEnum::unknown, u"stacks down"_qs));
    // The expected messages are taken from the English text because run() asks for that language.
    const CorvaneText &en = CorvaneText::of(ZTTextLanguage::en);
    const Case cases[] = {
        {"the definitions' stream", [this] { m_served->records.switches.streamErrorAfter = 0; },
         "402", "int", en.jsonExportFailed(en.jsonExportDefinitionsUnread())},
        {"a folder stack",
         [this, down] {
             m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"getFolderStack"_qs, {down});
         },
         "402", "int", en.jsonExportFailed(en.jsonExportFolderPathUnread())},
        {"a DnaLinks value that is no list of integers", [] {}, "502,506", "String",
         en.jsonExportFailed(en.jsonExportDnaLinksUnreadable())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        // The link type follows from the value: "402" is a folder link, anything else a list.
        // "502,506" has no brackets, so it fails as a list without any script.
        const char *key = QByteArray(c.value) == "402" ? "typeFolderLink" : "typeDnaLinks";
        EXPECT_TRUE(run(job({linkedFile(901, {exportEntry(1, key, c.value, c.type)})})).isEmpty());
        // Switched back at once, since the next cases need the definitions' stream to get as far
        // as their own failure.
        m_served->records.switches.streamErrorAfter = -1;
        // Must stay an ASSERT: takeLast() below may not be called on an empty list.
        ASSERT_FALSE(m_errors.events.isEmpty());
        EXPECT_EQ(m_errors.events.takeLast().message, c.message);
        // Each case fails before the file is written, so neither a partial file nor a "saved"
        // toast may appear.
        EXPECT_TRUE(saved().isEmpty());
        EXPECT_TRUE(m_toasts.events.isEmpty());
    }
}

// A customer name with separators stays inside Downloads, a taken name gets " (1)", an export
// of nothing is "[]", and without a Downloads folder FileIo's toast says so and nothing is saved.
TEST_F(JsonExportTest, SavesInsideDownloadsUnderAFreeName)
{
    // Both exports use the same stamp and customer, so the second finds its name taken.
    const QString first = run(job({}, u"../x/y"_qs));
    const QString second = run(job({}, u"../x/y"_qs));
    EXPECT_EQ(saved(), (QStringList{u"_x_y_files_2026-03-01_14-05-09-123456 (1).json"_qs,
                                    u"_x_y_files_2026-03-01_14-05-09-123456.json"_qs}));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(m_downloads).absoluteFilePath());
    EXPECT_TRUE(second.endsWith(u" (1).json"_qs));
    EXPECT_EQ(writeJson(readJson(first)), "[]");
    // The root above Downloads must hold no JSON file, which is where "../" would have led.
    EXPECT_TRUE(QDir(m_root.path()).entryList({u"*.json"_qs}, QDir::Files).isEmpty());

    // Removes the toasts of the two successful exports, so the one counted below belongs to the
    // failed save.
    m_toasts.events.clear();
    m_downloads.clear();
    EXPECT_TRUE(run(job({})).isEmpty());
    ASSERT_EQ(m_toasts.events.size(), 1);
    EXPECT_EQ(m_toasts.events.first().severity, NotificationSeverity::error);
    // A failed save is told by an error toast only; SimpleErrorEvent is for an export that fails
    // before saving.
    EXPECT_TRUE(m_errors.events.isEmpty());
}

} // namespace
} // namespace zt
