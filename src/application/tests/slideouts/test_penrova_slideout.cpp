// The layout-template file's editor slideout over the demo server, signed in as anna:
// "Wobbler rond.pdf" (3881) with its stored layout.
#include "viewer_world.h"

#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"
#include "application/slideouts/penrova/zt_penrova_record_editor.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_record_id_model.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QLabel>

namespace zt {
namespace penrova_slideout_test {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;
using Slideout = ZTFileRecordEditorPenrovaSlideout;
constexpr qint64 kWobbler = 3881;

// A message of the editor that is none of the three that may cross.
struct EditorOnlyEvent
{
    int value = 0;
};

class PenrovaSlideoutTest : public ViewerWorldTest
{
protected:
    Slideout *open(qint64 id = kWobbler)
    {
        runTask(m_files->fetchById(id));
        return make<Slideout>(Tags::fileRecordEditorPenrovaSlideout, QString::number(id));
    }
    qsizetype unlocks() const { return calls("corvaneEntityLocks", "unlockMultiple"); }
    bool loaded(Slideout *slideout) const
    {
        return slideout->editor() &&
               slideout->editor()->flow()->load() == ZTPenrovaEditorFlow::Load::loaded;
    }
};

// A cached file: its caption, the editor over a copy in a model of its own with its id, its
// layout loaded; when the slideout goes the launched id is released once.
TEST_F(PenrovaSlideoutTest, ACachedFileOpensInTheEditorAndIsReleasedOnce)
{
    Slideout *slideout = open();
    ASSERT_TRUE(slideout);
    EXPECT_EQ(slideout->caption(slideout)(), u"Edit Penrova template 'Wobbler rond.pdf'"_s);
    EXPECT_EQ(slideout->recordIdModel()->id(), kWobbler);
    EXPECT_EQ(slideout->recordModel()->record().id, kWobbler);
    EXPECT_NE(&slideout->recordModel()->record(), m_files->findById(kWobbler).get())
        << "the editor edits a copy";
    ASSERT_TRUE(waitUntil([&] { return loaded(slideout); }));
    EXPECT_EQ(unlocks(), 0);

    delete slideout;
    ASSERT_TRUE(waitUntil([&] { return unlocks() == 1; }));
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);
    const JsonListPtr released = m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s)
                                     .first()
                                     .argument(u"recordIds"_s)
                                     .toList();
    ASSERT_TRUE(released && released->size() == 1);
    EXPECT_EQ(released->front().toInt(), kWobbler);
}

// Of the editor's bus only the error, OK and fatal-error messages reach the application's.
TEST_F(PenrovaSlideoutTest, OnlyTheThreeMessagesLeaveTheEditorsBus)
{
    Slideout *slideout = open();
    ASSERT_TRUE(slideout);
    QStringList heard;
    QObject context;
    const ZTEventBusSubscription oks = m_bus.listen<SimpleOkEvent>(
        &context, [&](const SimpleOkEvent &e) { heard << u"ok "_s + e.message; });
    const ZTEventBusSubscription fatals = m_bus.listen<FatalErrorEvent>(
        &context, [&](const FatalErrorEvent &e) { heard << u"fatal "_s + e.message; });
    const ZTEventBusSubscription others = m_bus.listen<EditorOnlyEvent>(
        &context, [&](const EditorOnlyEvent &) { heard << u"other"_s; });
    const ZTEventBusSubscription stopsHeard = m_bus.listen<ZTApplicationStopEvent>(
        &context, [&](const ZTApplicationStopEvent &) { heard << u"stop"_s; });
    slideout->editorBus().fire(EditorOnlyEvent{1});
    slideout->editorBus().fire(ZTApplicationStopEvent{u"viewer-1"_s});
    slideout->editorBus().fire(SimpleErrorEvent{u"e"_s, std::nullopt});
    slideout->editorBus().fire(SimpleOkEvent{u"o"_s});
    slideout->editorBus().fire(FatalErrorEvent{u"f"_s, QString()});
    ASSERT_TRUE(waitUntil([&] { return heard.size() >= 2 && errors.contains(u"e"_s); }));
    drainMicrotasks();
    EXPECT_EQ(heard, (QStringList{u"ok o"_s, u"fatal f"_s}));
    EXPECT_EQ(errors, QStringList{u"e"_s});

    // The editor's close goes to the application's bus, once.
    slideout->close();
    slideout->close();
    ASSERT_TRUE(waitUntil([&] { return !stops.isEmpty(); }));
    drainMicrotasks();
    EXPECT_EQ(stops, QStringList{u"viewer-1"_s});
}

// An id the store does not hold: "File not found" with Close, no editor, the lock released at
// once and only once; signed out, nothing is released.
TEST_F(PenrovaSlideoutTest, AnUncachedIdIsNotFoundAndReleasedAtOnce)
{
    Slideout *slideout = make<Slideout>(Tags::fileRecordEditorPenrovaSlideout, u"3999"_s);
    ASSERT_TRUE(slideout);
    ASSERT_TRUE(slideout->notFound());
    EXPECT_EQ(slideout->notFound()->text(), u"File not found"_s);
    EXPECT_FALSE(slideout->editor());
    EXPECT_EQ(slideout->caption(slideout)(), u"Edit Penrova template"_s);
    ASSERT_TRUE(waitUntil([&] { return unlocks() == 1; }));
    delete slideout;
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);

    Slideout *late = open();
    m_session.signedIn = false;
    delete late;
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);
}

// Save through the editor closes the slideout, and the lock goes after the chain's last call.
TEST_F(PenrovaSlideoutTest, SaveClosesAndReleasesAfterTheRender)
{
    Slideout *slideout = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(slideout); }));
    ZTPurposeButton *save = slideout->editor()->saveButton();
    ASSERT_TRUE(save->isEnabled());
    slideout->editor()->save();
    ASSERT_TRUE(waitUntil([&] { return !stops.isEmpty(); }));
    EXPECT_EQ(stops, QStringList{u"viewer-1"_s});
    EXPECT_EQ(calls("corvanePenrova", "toPDF"), 1);
    EXPECT_EQ(unlocks(), 0) << "the host disposes the slideout";
    delete slideout;
    ASSERT_TRUE(waitUntil([&] { return unlocks() == 1; }));
}

} // namespace penrova_slideout_test
} // namespace zt
