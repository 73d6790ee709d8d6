// The imposition template editor's tab over the demo server, signed in as anna: "Vouwblad 8-op
// SRA3.pdf" (3981) is a 3 by 3 template on a ricoh sheet of 320 by 450.
#include "../slideouts/viewer_world.h"

#include "application/applications/imposition/zt_file_record_editor_imposition_app.h"
#include "application/applications/imposition/zt_imposition_metadata_form.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/imposition/zt_imposition_editor_flow.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "core/stores/folders_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/imposition/zt_imposition_editor_frame.h"
#include "widgets/imposition/zt_imposition_page_preview.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QLabel>
#include <QTest>

#include <stdexcept>

namespace zt {
namespace imposition_app_test {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;
using App = ZTFileRecordEditorImpositionApp;

constexpr qint64 kVouwblad = 3981;

class ImpositionAppTest : public ViewerWorldTest
{
protected:
    App *open(qint64 id = kVouwblad)
    {
        runTask(m_files->fetchById(id));
        return make<App>(Tags::fileRecordEditorImpositionApp, QString::number(id));
    }
    qsizetype unlocks() const { return calls("corvaneEntityLocks", "unlock"); }
    const QList<ImpositionPreviews::Request> &previews() const
    {
        return m_served->previews.requests();
    }
};

// The tab reads the template once: its caption, the preview's first request, the filename
// parts of its sizes, nine panels all closed and at most one open.
TEST_F(ImpositionAppTest, TheTabShowsTheTemplate)
{
    App *app = open();
    ASSERT_TRUE(app);
    EXPECT_EQ(app->caption(app)(), u"Edit imposition 'Vouwblad 8-op SRA3.pdf'"_s);
    EXPECT_EQ(app->composerModel()->getItemData(ZTFilenameComposerPartType::sheet_size).data(),
              u"320x450"_s);
    EXPECT_EQ(app->parametersModel()->columns().value(), 3);
    ZTZoomableImageView *view = app->content()->preview()->view();
    ASSERT_TRUE(
        waitUntil([&] { return !app->previewRequest()->isPlaceholder() && !view->isReading(); }));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first().fileId, kVouwblad);
    EXPECT_EQ(view->state(), ZTZoomableImageView::State::shown);
    EXPECT_EQ(app->content()->column()->width(), ZTImpositionScaffold::kColumnWidth);

    ZTImpositionPanels *panels = app->content()->panels();
    EXPECT_EQ(panels->list()->panelCount(), 9);
    EXPECT_EQ(panels->openPanel(), std::nullopt);
    for (const auto &[tap, open] :
         QList<std::pair<int, std::optional<int>>>{{5, 5}, {2, 2}, {2, std::nullopt}}) {
        panels->tap(tap);
        EXPECT_EQ(panels->openPanel(), open);
    }
    // Grid X + draws a fourth column, and the zoom stays.
    view->zoomBy(2.0, QPointF(10, 10));
    const double zoomed = view->scale();
    QSignalSpy taken(view, &ZTZoomableImageView::pictureChanged);
    app->parametersModel()->setColumns(ZTImpositionNumber::integer(4));
    ASSERT_TRUE(waitUntil([&] {
        return app->previewRequest()->svg().count(u"class=\"cell\"") == 12 &&
               !app->previewRequest()->isAsking() && !taken.isEmpty() && !view->isReading();
    }));
    EXPECT_DOUBLE_EQ(view->scale(), zoomed);
    EXPECT_EQ(previews().size(), 2);
}

// The drawer's page-box switch says what a tap does and draws again with the boxes.
TEST_F(ImpositionAppTest, TheDrawerSwitchesThePreview)
{
    App *app = open();
    ASSERT_TRUE(waitUntil([&] { return previews().size() == 1; }));
    EXPECT_EQ(app->drawer()->labels().mid(0, 2),
              (QStringList{u"Show PDF page boxes"_s, u"Show Debug info"_s}));
    app->drawer()->tap(0);
    EXPECT_EQ(app->drawer()->labels().first(), u"Hide PDF page boxes"_s);
    ASSERT_TRUE(waitUntil([&] { return previews().size() == 2; }));
    EXPECT_TRUE(previews().last().showPageBoxes);
    EXPECT_FALSE(app->parametersModel()->showDimensions());
}

// Save waits for its call (a second press is not taken), stores both definitions and closes
// its own tab; Cancel closes it without a call; the lock is released once when the tab goes.
TEST_F(ImpositionAppTest, SaveCancelAndTheLock)
{
    App *app = open();
    m_served->edits.holdValidate = true;
    ZTPurposeButton *save = app->content()->saveButton();
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(app->content()->validateButton()->isEnabled());
    EXPECT_TRUE(app->content()->cancelButton()->isEnabled());
    app->flow()->save();
    m_served->records.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !stops.isEmpty(); }));
    EXPECT_EQ(stops, QStringList{u"viewer-1"_s}) << "its own id, whichever tab is active";
    EXPECT_EQ(calls("corvaneFilePersister", "validate"), 1);
    EXPECT_TRUE(save->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return unlocks() == 1; })) << "the tab's end releases the lock";
    m_served->edits.holdValidate = false;

    stops.clear();
    const qsizetype before = m_server.requests().size();
    app->flow()->cancel();
    ASSERT_TRUE(waitUntil([&] { return !stops.isEmpty(); }));
    EXPECT_EQ(stops, QStringList{u"viewer-1"_s});
    EXPECT_EQ(m_server.requests().size(), before);

    delete app;
    ASSERT_TRUE(waitUntil([&] { return unlocks() >= 1; }));
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);
}

// A payload that names no cached file: "File not found", and the lock goes at once, once.
TEST_F(ImpositionAppTest, AFileNotCachedIsNotFound)
{
    App *app = make<App>(Tags::fileRecordEditorImpositionApp, u"3999"_s);
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->notFound());
    EXPECT_EQ(app->notFound()->text(), u"File not found"_s);
    EXPECT_FALSE(app->flow());
    ASSERT_TRUE(waitUntil([&] { return unlocks() == 1; }));
    delete app;
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);

    // After the session ended nothing is released.
    App *late = open();
    m_session.signedIn = false;
    delete late;
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);
}

// The customer's label texts, which the form's rules need.
class LabelledApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// The questions a customer's visibility hook was asked, as "field@region"; once told to, it
// fails on "filiaalnaam".
class AskedVisibility final : public VisibilityProvider
{
public:
    bool isVisibilitySource(const QString &name, const IDatabaseObject &, const QString &region,
                            const IStoreUserInfo &, ZTMetadataContainerMode) const override
    {
        asked.append(name + u'@' + region);
        if (fails && name == u"filiaalnaam")
            throw std::runtime_error("a broken hook");
        return name == u"regio";
    }
    mutable QStringList asked;
    bool fails = false;
};

class ImpositionFormTest : public ImpositionAppTest
{
protected:
    void SetUp() override
    {
        ImpositionAppTest::SetUp();
        m_caching = std::make_unique<SimpleCaching>(m_bus);
        m_folders =
            std::make_unique<FoldersStore>(*m_client, m_bus, *m_caching, *m_model, *m_definitions);
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        runTask(m_folders->fetch(std::nullopt));
        runTask(m_definitions->fetch());
        m_callbacks.visibilityProvider = m_visibility;
    }
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_folders.reset();
        m_caching.reset();
        ImpositionAppTest::TearDown();
    }

    // A store's file (1002.json, region "Noord", with the name, sort key and region
    // definitions) moved into the templates' folder "Drukwerk".
    std::shared_ptr<CorvaneFile> storeFileInDrukwerk() const
    {
        auto file = std::make_shared<CorvaneFile>(
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_s, 1241))));
        file->parentId = 3980;
        QList<qint64> ids{301, 1590};
        ids << file->metadataDefinitionIds.value_or(QList<qint64>());
        file->metadataDefinitionIds = ids;
        return file;
    }

    std::unique_ptr<SimpleCaching> m_caching;
    std::unique_ptr<FoldersStore> m_folders;
    LabelledApplication m_application;
    ZTCustomerCallbackProviders m_callbacks;
    std::shared_ptr<AskedVisibility> m_visibility = std::make_shared<AskedVisibility>();
};

// With the customer's labels a new name gives the sort key with the region, and a new region
// swaps the region's definitions in what is sent; without labels neither happens. The
// visibility hook is asked after every edit with the region's root folder, and a failing hook
// leaves the edit standing.
TEST_F(ImpositionFormTest, TheFormsRulesFollowAnEdit)
{
    const QList<qint64> noord{1380, 1381, 1382, 1383, 1384};
    struct Case
    {
        const char *what;
        bool labels;
        QString field;
        QString value;
        QString sortKey;
        bool swapped;
        QStringList asked;
    };
    const Case cases[] = {
        {"name",
         true,
         u"name"_s,
         u"Haven.json"_s,
         u"HAVEN.JSONNoord"_s,
         false,
         {u"sortKey@Sjablonen"_s, u"name@Sjablonen"_s}},
        {"region",
         true,
         u"regio"_s,
         u"Zuid"_s,
         u"1002.JSONZuid"_s,
         true,
         {u"sortKey@Sjablonen"_s, u"regio@Sjablonen"_s}},
        {"name without labels",
         false,
         u"name"_s,
         u"Haven.json"_s,
         u"1002.json"_s,
         false,
         {u"name@"_s}},
        {"region without labels",
         false,
         u"regio"_s,
         u"Zuid"_s,
         u"1002.json"_s,
         false,
         {u"regio@"_s}},
        {"a failing hook",
         true,
         u"filiaalnaam"_s,
         u"Porvelt Dok"_s,
         u"1002.json"_s,
         false,
         {u"filiaalnaam@Sjablonen"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_application.labels() =
            c.labels ? JsonMap{{u"ff"_s, parseJson(QByteArrayView(R"({"_text":"Media"})"))}}
                     : JsonMap();
        ZTComponentContext context = testing::contextAt(m_window.get());
        context.application = &m_application;
        context.callbacks = &m_callbacks;
        context.stores.folders = m_folders.get();
        m_visibility->fails = false;
        auto session = std::make_shared<ZTRecordEditSession>(storeFileInDrukwerk());
        auto *form = new ZTImpositionMetadataForm(context, session, nullptr, m_window.get());
        ASSERT_TRUE(waitUntil([&] { return !c.labels || !form->regionName().isEmpty(); }));
        EXPECT_EQ(form->regionName(), c.labels ? u"Sjablonen"_s : QString());
        m_visibility->asked.clear();
        m_visibility->fails = true;

        session->setValue(c.field, c.value);
        EXPECT_EQ(session->edited().getString(c.field), c.value) << "the edit stands";
        EXPECT_EQ(session->edited().sortKey.value_or(QString()), c.sortKey);
        EXPECT_EQ(m_visibility->asked, c.asked);
        std::unique_ptr<IDatabaseObject> sent = session->editedCopy();
        form->applyChoices(*sent);
        const QList<qint64> ids = sent->metadataDefinitionIds.value_or(QList<qint64>());
        for (const qint64 id : noord)
            EXPECT_EQ(ids.contains(id), !c.swapped) << id;
        EXPECT_TRUE(ids.contains(1200)) << "the region's own field stays";
        delete form;
    }
}

} // namespace imposition_app_test
} // namespace zt
