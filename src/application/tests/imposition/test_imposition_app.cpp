// The imposition template editor's tab over the demo server, signed in as anna: "Vouwblad 8-op
// SRA3.pdf" (3981) is a 3 by 3 template on a ricoh sheet of 320 by 450.
#include "../slideouts/viewer_world.h"

#include "application/applications/imposition/zt_file_record_editor_imposition_app.h"
#include "application/applications/imposition/zt_imposition_metadata_form.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/imposition/zt_imposition_editor_flow.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/imposition/zt_imposition_editor_frame.h"
#include "widgets/imposition/zt_imposition_page_preview.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QLabel>
#include <QTest>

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
    ASSERT_TRUE(waitUntil([&] { return !app->previewRequest()->isPlaceholder(); }));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first().fileId, kVouwblad);
    EXPECT_EQ(app->content()->preview()->view()->state(), ZTZoomableImageView::State::shown);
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
    app->content()->preview()->view()->zoomBy(2.0, QPointF(10, 10));
    const double zoomed = app->content()->preview()->view()->scale();
    app->parametersModel()->setColumns(ZTImpositionNumber::integer(4));
    ASSERT_TRUE(waitUntil([&] {
        return app->previewRequest()->svg().count(u"class=\"cell\"") == 12 &&
               !app->previewRequest()->isAsking();
    }));
    EXPECT_DOUBLE_EQ(app->content()->preview()->view()->scale(), zoomed);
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

} // namespace imposition_app_test
} // namespace zt
