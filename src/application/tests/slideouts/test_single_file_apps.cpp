#include "viewer_world.h"

#include "application/applications/zt_single_file_apps.h"
#include "application/registry/zt_unknown_components.h"
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_applications_store.h"
#include "protocol/serialization/wire_encoding.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/slideout/zt_slideout.h"

#include <QLabel>

namespace zt {
namespace {

namespace Tags = ZTComponentTags;

class SingleFileAppsTest : public ViewerWorldTest
{
protected:
    // A file of Documenten with that name, cached in the files store.
    qint64 cachedFile(const QString &name)
    {
        CorvaneFile file = CorvaneFile::empty();
        file.customerId = kPorvelt;
        file.parentId = 1001;
        file.name = name;
        const qint64 id = m_served->records.write(QStringLiteral("CorvaneFile"),
                                                  toWireValue(file.toJson()).toMap());
        runTask(m_files->fetchById(id));
        return id;
    }
};

// The content viewer application asks whether the file exists, then shows the viewer of its
// kind at full width, the payload its file's id and its own id as component id.
TEST_F(SingleFileAppsTest, TheContentViewerAppEmbedsTheViewerOfItsKind)
{
    struct Case
    {
        const char *name;
        const char *type;
        bool viewer;
    };
    for (const Case &c : {Case{"leesmij.txt", "txt", true}, Case{"Report.PDF", "pdf", true},
                          Case{"notes", "", false}}) {
        SCOPED_TRACE(c.name);
        const qint64 id = cachedFile(QString::fromLatin1(c.name));
        auto *app = make<ZTFileContentViewerApp>(Tags::fileContentViewerApp, QString::number(id));
        ASSERT_TRUE(app);
        EXPECT_EQ(app->caption(app)(), u"File '"_qs + QString::fromLatin1(c.name) + u'\'');
        if (*c.type)
            ASSERT_TRUE(waitUntil([app] { return !app->contentType().isEmpty(); }));
        else
            drainMicrotasks();
        EXPECT_EQ(app->contentType(), QString::fromLatin1(c.type));
        EXPECT_EQ(bool(app->viewer()), c.viewer) << "notes has no kind";
        if (auto *viewer = qobject_cast<ZTFileContentViewerSlideout *>(app->viewer())) {
            EXPECT_TRUE(viewer->applicationInfo().fullWidth);
            EXPECT_FALSE(viewer->expandButton());
            EXPECT_EQ(viewer->applicationInfo().componentId, u"viewer-1");
            EXPECT_EQ(viewer->applicationInfo().payload, QString::number(id));
        }
        delete app;
    }
    EXPECT_GE(calls("corvaneFilePersister", "existsByName"), 2);

    // A record id the store does not hold is the empty record: nothing is asked, nothing shown.
    m_server.clearRequests();
    auto *uncached = make<ZTFileContentViewerApp>(Tags::fileContentViewerApp, u"1011"_qs);
    drainMicrotasks();
    EXPECT_EQ(uncached->caption(uncached)(), u"File ''");
    EXPECT_FALSE(uncached->viewer());
    EXPECT_EQ(calls("corvaneFilePersister", "existsByName"), 0);
}

// The record viewer and the shop-record editor take their slideout from the registry: the
// viewer shows the record as a read-only form (not tabbed outside a tab folder), the editor its
// placeholder until that slideout exists. The shop-record editor's caption is fixed, an empty
// record says so, and closing releases the file's lock exactly once (by one owner, the file
// editor inside, whichever call it takes), only for a record and while signed in.
TEST_F(SingleFileAppsTest, TheRecordViewerAndTheShopRecordEditor)
{
    const qint64 id = cachedFile(QStringLiteral("1235.json"));
    auto *viewer = make<ZTFileRecordViewerApp>(Tags::fileRecordViewerApp, QString::number(id));
    auto *shown = qobject_cast<ZTFileRecordViewerSlideout *>(viewer->viewer());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->file().id, id);
    EXPECT_EQ(shown->caption(shown)(), u"1235.json");
    EXPECT_FALSE(shown->container()->settings().withTabs) << "a file of Documenten";
    ASSERT_NE(shown->findChild<ZTSlideout *>(), nullptr);
    EXPECT_EQ(shown->findChild<ZTSlideout *>()->scrollContainer(), nullptr)
        << "one scroll bar: the viewer's own";
    EXPECT_EQ(shown->container()->settings().mode, ZTMetadataContainerMode::view);
    EXPECT_EQ(viewer->caption(viewer)(), u"File '1235.json'");

    auto *editor =
        make<ZTFileRecordEditorUserDnaApp>(Tags::fileRecordEditorUserDnaApp, QString::number(id));
    EXPECT_EQ(editor->caption(editor)(), u"Shop DNA");
    EXPECT_FALSE(editor->emptyNotice());
    ASSERT_TRUE(qobject_cast<ZTFileRecordEditorSlideout *>(editor->editor()));
    const auto releases = [this] {
        return calls("corvaneEntityLocks", "unlock") +
               calls("corvaneEntityLocks", "unlockMultiple");
    };
    delete editor;
    ASSERT_TRUE(waitUntil([&] { return releases() >= 1; }));
    drainMicrotasks();
    EXPECT_EQ(releases(), 1) << "one owner releases it, once";
    ASSERT_EQ(m_served->locks.unlocked().size(), 1);
    const EntityLocks::Lock released = m_served->locks.unlocked().constFirst();
    EXPECT_EQ(released.className, u"CorvaneFile");
    EXPECT_EQ(released.recordId, id);
    EXPECT_EQ(released.customerId, kPorvelt);
    EXPECT_EQ(released.userId, m_model->user()->id.value_or(0));

    auto *empty = make<ZTFileRecordEditorUserDnaApp>(Tags::fileRecordEditorUserDnaApp, u"1011"_qs);
    ASSERT_TRUE(empty->emptyNotice());
    EXPECT_EQ(empty->emptyNotice()->text(), u"No shop record");
    delete empty;
    m_session.signedIn = false;
    auto *signedOut =
        make<ZTFileRecordEditorUserDnaApp>(Tags::fileRecordEditorUserDnaApp, QString::number(id));
    delete signedOut;
    drainMicrotasks();
    EXPECT_EQ(releases(), 1) << "none for the empty record or after sign-out";
}

} // namespace
} // namespace zt
