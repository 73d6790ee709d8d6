#include "../applications/file_system_app_window.h"

#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_tabs.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/models/i_campaign_week.h"
#include "protocol/messages/push_messages.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_container.h"

namespace zt {
namespace test_file_record_form_rules {

namespace Tags = ZTComponentTags;
const QString kComponentId = QStringLiteral("file-form-1");
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kDnaFolder = 1004;
constexpr qint64 kStoreFile = 1241;      // "1002.json", directly in "DNA", region "Noord"
constexpr qint64 kStoreMediaFile = 1286; // in "DNA/#1240;"

class CampaignWeek final : public ICampaignWeek
{
public:
    bool hasSelectedWeekFolder() const override { return true; }
};

// The file editor and viewer as the container opens them, over the signed-in demo world.
class FileRecordFormRulesTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        ZTRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    }

    // The customer's label texts, which the form rules and the tabbed form need.
    void loadLabels()
    {
        m_application->labels().set(
            u"ff"_qs, parseJson(QByteArrayView(R"({"_text":"Media","_sortKey":"#2"})")));
    }

    template <class W>
    W *open(const QString &tag, const QString &payload, const QString &pushValue = {})
    {
        ZTApplicationInfo info;
        info.componentId = kComponentId;
        info.componentTag = tag;
        info.payload = payload;
        info.pushValue = pushValue;
        return qobject_cast<W *>(showComponent(m_registry, info));
    }
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }

    // The store file's record as a launch's JSON, moved to the parent folder given, with the
    // definitions of its name, sort key and region listed besides its own.
    QString storeFileJson(qint64 parentId, std::optional<qint64> id = kStoreFile) const
    {
        CorvaneFile file = CorvaneFile::fromJson(
            JsonValue(m_served->records.record(u"CorvaneFile"_qs, kStoreFile)));
        file.parentId = parentId;
        file.id = id;
        QList<qint64> ids{301, 1590};
        ids << file.metadataDefinitionIds.value_or(QList<qint64>());
        file.metadataDefinitionIds = ids;
        return QString::fromUtf8(file.toJsonText());
    }

    ZTWidgetFactory m_registry;
    CampaignWeek m_week;
};

// With the customer's labels, a new name gives the sort key with the region, and a new region
// swaps the region's definitions, which every read-back keeps; without labels neither happens.
TEST_F(FileRecordFormRulesTest, EditorFieldRulesFollowAnEdit)
{
    signInAsAnna();
    provideWindowWorld();
    const QList<qint64> noord{1380, 1381, 1382, 1383, 1384};
    for (const bool labelled : {true, false}) {
        SCOPED_TRACE(labelled ? "labels" : "no labels");
        if (labelled)
            loadLabels();
        else
            m_application->labels() = JsonMap();
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout,
                                                        storeFileJson(kVoorjaar));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
        ZTRecordEditSession *edits = editor->session();
        ASSERT_NE(edits, nullptr);
        const QString sortKey = edits->edited().sortKey.value_or(QString());

        edits->setValue(u"name"_qs, u"Haven.json"_qs);
        EXPECT_EQ(edits->edited().sortKey.value_or(QString()),
                  labelled ? u"HAVEN.JSONNoord"_qs : sortKey);

        edits->setValue(u"regio"_qs, u"Zuid"_qs);
        EXPECT_EQ(edits->edited().sortKey.value_or(QString()),
                  labelled ? u"HAVEN.JSONZuid"_qs : sortKey);
        editor->onValidateClick();
        ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
        const QList<qint64> ids = editor->record().metadataDefinitionIds.value_or(QList<qint64>());
        for (const qint64 id : noord)
            EXPECT_EQ(ids.contains(id), !labelled) << id;
        EXPECT_TRUE(ids.contains(1200)) << "the region's own field stays";
        dispose();
    }
}

// Inside the campaign application a campaign store user sees neither the editor's own rows nor
// a template's own columns and campaign fields; outside it everything shows.
TEST_F(FileRecordFormRulesTest, EditorHidesRowsFromACampaignUser)
{
    signInAs(u"carla@porvelt.example"_qs, u"demo-carla-109"_qs, 109);
    provideWindowWorld();
    runTask(m_files->fetchById(1248));
    CorvaneFile blocks =
        CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, 501)));
    blocks.fileType = u"blocks"_qs;
    blocks.metadataDefinitionIds = QList<qint64>{301};
    const QString payload = QString::fromUtf8(blocks.toJsonText());
    for (const bool inCampaign : {false, true}) {
        SCOPED_TRACE(inCampaign ? "campaign application" : "elsewhere");
        if (inCampaign)
            m_root.provideExternal<ICampaignWeek>(&m_week);
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, payload);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !editor->isBusy(); }));
        EXPECT_EQ(editor->isCampaignUser(), inCampaign);
        const ZTMetadataSettings &settings = editor->container()->settings();
        for (const char *field : {"active", "sortKey", "fileType", "name", "campaignWeekApproved",
                                  "campaignItemShopType"})
            EXPECT_EQ(settings.hiddenFields.contains(QString::fromUtf8(field)), inCampaign)
                << field;
        EXPECT_EQ(settings.showFileType, !inCampaign);
        QStringList rows;
        for (const ZTMetadataItem &item : settings.suffixItems)
            rows << item.key;
        EXPECT_EQ(rows.isEmpty(), inCampaign) << rows.join(u',').toStdString();
        dispose();
    }
}

// The editor tabs a file anywhere below a tab folder, busy until its root folder is known (a
// parent the server does not have ends the lookup too); the viewer tabs only a file directly in
// it, and its tabs' media are read-only by the push value alone.
TEST_F(FileRecordFormRulesTest, TabsByTheRootFolderAndReadOnlyMediaByThePush)
{
    signInAsAnna();
    provideWindowWorld();
    loadLabels();
    runTask(m_files->fetchById(kStoreFile));
    runTask(m_files->fetchById(kStoreMediaFile));
    struct Case
    {
        const char *what;
        QString payload;
        QString push;
        bool editorTabs;
        bool viewerTabs;
        bool readOnly;
    };
    const Case cases[] = {
        {"store file", QString::number(kStoreFile), u"{\"readOnly\": true}"_qs, true, true, true},
        {"store media", QString::number(kStoreMediaFile), {}, true, false, false},
        {"campaign file", storeFileJson(kVoorjaar, 0), u"not json"_qs, false, false, false},
        {"lost parent", storeFileJson(987654, 0), u"{\"readOnly\": false}"_qs, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto *editor = open<ZTFileRecordEditorSlideout>(Tags::fileRecordEditorSlideout, c.payload);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([&] { return editor->tabs() && !editor->tabs()->isLooking(); }));
        EXPECT_FALSE(editor->isBusy());
        EXPECT_EQ(editor->container()->settings().withTabs, c.editorTabs);
        const ZTFormFieldModel *form = maybeOf<ZTFormFieldModel>(editor->container());
        EXPECT_EQ(form && form->values().labelWidth == ZTFileRecordTabs::kTabbedWidth &&
                      form->values().dataWidth == ZTFileRecordTabs::kTabbedWidth,
                  c.editorTabs);
        dispose();

        auto *viewer =
            open<ZTFileRecordViewerSlideout>(Tags::fileRecordViewerSlideout, c.payload, c.push);
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !viewer->tabs()->isLooking(); }));
        EXPECT_FALSE(viewer->closeButton()->isDisabledButton());
        EXPECT_EQ(viewer->container()->settings().withTabs, c.viewerTabs);
        EXPECT_EQ(viewer->container()->settings().readOnly, c.readOnly);
        EXPECT_EQ(viewer->isReadOnly(), c.readOnly);
        dispose();
    }
    EXPECT_EQ(m_folders->findById(kDnaFolder)->name, u"DNA"_qs);
}

// A newer stored version (the server's push) replaces the tabbed store record shown, which
// keeps its tabs and its read-only media.
TEST_F(FileRecordFormRulesTest, TheTabbedViewerFollowsAPush)
{
    signInAsAnna();
    provideWindowWorld();
    loadLabels();
    runTask(m_files->fetchById(kStoreFile));
    auto *viewer = open<ZTFileRecordViewerSlideout>(
        Tags::fileRecordViewerSlideout, QString::number(kStoreFile), u"{\"readOnly\": true}"_qs);
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return viewer->container()->settings().withTabs; }));
    const qint64 current = viewer->file().version;

    JsonMapPtr changed = m_served->records.record(u"CorvaneFile"_qs, kStoreFile);
    changed->set(u"name"_qs, u"1002-b.json"_qs);
    m_served->records.write(u"CorvaneFile"_qs, changed);
    CorvaneEntityChanged newer;
    newer.id = kStoreFile;
    newer.customerId = kPorvelt;
    newer.version = current + 1;
    newer.className = u"CorvaneFile"_qs;
    m_bus.fire(newer);
    ASSERT_TRUE(waitUntil([&] { return viewer->file().name == u"1002-b.json"_qs; }));
    EXPECT_GT(viewer->file().version, current);
    EXPECT_TRUE(viewer->container()->settings().withTabs);
    EXPECT_TRUE(viewer->container()->settings().readOnly);
}

} // namespace test_file_record_form_rules
} // namespace zt
