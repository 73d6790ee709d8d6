/*
 * Opens the batch record editor on a few file records and checks both what it shows and what
 * reaches the test server. The fixture signs in, has the registry build the editor from a JSON
 * payload and puts it in a window; presses, pastes and typing then drive it. Results are read from
 * the editor and its table, from lists filled by bus events, and from the server's requests and
 * records. Save stays disabled until a validation has passed, so the tests choose a field, give
 * values, validate and then save. Locks go back only after dispose has dropped the window.
 */
#include "../applications/file_system_app_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"
#include "application/slideouts/batch_editor/zt_batch_record_table.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/metadata/metadata_parameters.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "zt_context_at.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace zt {
namespace test_batch_record_editor {

using namespace Qt::StringLiterals;
using Mode = ZTBatchRecordEditorMode;
// Given to the editor as its component id, and expected back in its stop event and as the callerId
// in the formatter's payload.
const QString kBatchId = u"batch-editor-1"_s;
const QString kFiles = u"corvaneFilePersister"_s;
// "Voorjaar 2027 oplagen": 2220..2225, "oplage" 100..600; 2225 is a layout file.
const QList<qint64> kFive{2220, 2221, 2222, 2223, 2224};

// The batch editor as the container opens it, over the signed-in demo world as anna.
class BatchRecordEditorTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        // The waits are static and outlive a test, so they return to their defaults first. Without
        // this the 200 ms rootLookup that one test sets would carry over into the tests after it.
        ZTBatchRecordEditorSlideout::waits() = {};
        ZTBatchRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
        signInAsAnna();
        provideWindowWorld();
        m_root.provideExternal<IWidgetFactory>(&m_registry);
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { stops << e.componentId; });
        m_oks = m_bus.listen<SimpleOkEvent>(&m_context,
                                            [this](const SimpleOkEvent &e) { oks << e.message; });
        m_infos = m_bus.listen<SimpleInfoEvent>(
            &m_context, [this](const SimpleInfoEvent &e) { infos << e.message; });
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, because its scope was built on the
        // inherited m_root. A test that has already called dispose loses nothing: resetting an
        // empty pointer does nothing.
        dispose();
        FileSystemAppWindowTest::TearDown();
    }

    // Returns null when the registry builds no editor of this type, so callers assert on the
    // result. Otherwise it returns once loading and processing have ended. Settings are waited for
    // only if there are records, which lets a batch without a single loaded record come back too.
    ZTBatchRecordEditorSlideout *open(const QList<qint64> &ids,
                                      const QString &className = u"CorvaneFile"_s, int height = 700)
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_root);
        ZTBatchRecordEditorParameters parameters;
        parameters.set(u"@class"_s, JsonValue(className));
        parameters.setRecordIds(ids);
        parameters.setFields({u"name"_s, u"oplage"_s});
        ZTApplicationInfo info;
        info.componentId = kBatchId;
        info.componentTag = ZTComponentTags::batchRecordEditorSlideout;
        info.payload = parameters.toJsonText();
        auto *built = qobject_cast<ZTBatchRecordEditorSlideout *>(m_registry.create(
            info.componentTag, testing::contextAt(m_window.get()), kBatchId, info.toMap()));
        if (!built)
            return nullptr;
        // From here the editor lives and dies with the window, which is what dispose relies on
        // when it resets m_window alone.
        m_window->adopt(built);
        m_window->resize(1000, height);
        m_window->show();
        // An ASSERT cannot be used in a function that returns a value, so a wait that runs out is
        // recorded as a failure and the editor is still returned.
        EXPECT_TRUE(waitUntil([built] {
            return built->isLoaded() && (built->records().isEmpty() || built->isSettingsLoaded()) &&
                   !built->isProcessing();
        }));
        return built;
    }
    // The record's row editor, once its row has come into view.
    static QWidget *rowEditor(const ZTBatchRecordTable *table, qint64 id)
    {
        EXPECT_TRUE(waitUntil([table, id] { return table->editor(id) != nullptr; }));
        return table->editor(id);
    }
    // Gives -1 for no value and for a value of another type. The tests expect positive numbers
    // only, so -1 can never pass for one of them.
    static qint64 integerOf(const std::optional<FieldValue> &value)
    {
        return value && std::holds_alternative<qint64>(*value) ? std::get<qint64>(*value) : -1;
    }
    QStringList commonNames(const ZTBatchRecordEditorSlideout &editor) const
    {
        QStringList names;
        for (const CorvaneMetadataDefinition &d : editor.commonDefinitions())
            names << d.name;
        return names;
    }
    // Reads the record the server holds, not the editor's copy, so a match shows that the update
    // arrived and was stored.
    qint64 printRunOnServer(qint64 id) const
    {
        const FieldValue value =
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_s, id)))
                .getField(u"oplage"_s);
        return std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : -1;
    }
    // Counts requests to the file persister only, since the last clearRequests if a test made one.
    int calls(const QString &method) const { return int(m_server.calls(kFiles, method).size()); }
    static void press(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    static bool settled(const ZTBatchRecordEditorSlideout *editor)
    {
        return !editor->isProcessing();
    }
    // Draining starts what the editor's end has set off, but the unlock request may still be on
    // its way, so tests wait for unlocked() afterwards.
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }

    ZTWidgetFactory m_registry;
    ZTEventBusSubscription m_stops;
    ZTEventBusSubscription m_oks;
    ZTEventBusSubscription m_infos;
    QStringList stops;
    QStringList oks;
    QStringList infos;
};

TEST_F(BatchRecordEditorTest, OffersTheSharedBatchEditableFieldsTheUserMayEdit)
{
    auto *editor = open(kFive);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->caption(editor)(), u"Edit multiple records"_s);
    EXPECT_EQ(editor->records().size(), 5);
    EXPECT_EQ(commonNames(*editor), (QStringList{u"oplage"_s, u"opmerking"_s, u"status"_s}))
        << "not the field for the group campaign, nor the one without settings";
    EXPECT_FALSE(editor->validateButton()->isEnabled()) << "no field chosen";
    EXPECT_FALSE(editor->saveButton()->isEnabled());

    // A language change retranslates only: nothing is fetched again, the choice stays.
    editor->chooseField(u"oplage"_s);
    // Counted after the editor has loaded, so the comparison below sees only reads caused by the
    // language change. The microtasks are drained first, to give a deferred read its chance to
    // show up.
    const int fetched = calls(u"findById"_s);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(editor, &change);
    drainMicrotasks();
    EXPECT_EQ(calls(u"findById"_s), fetched);
    EXPECT_TRUE(editor->validateButton()->isEnabled());
}

TEST_F(BatchRecordEditorTest, UniformValueValidatedThenSavedClosesAndUnlocksOnce)
{
    auto *editor = open(kFive);
    ASSERT_NE(editor, nullptr);
    editor->chooseField(u"oplage"_s);
    ASSERT_EQ(editor->mode(), Mode::uniform);
    editor->setUniformValue(qint64(250));
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return oks.contains(u"Validated"_s); }));
    // One validate request goes out for each record: five ids, five calls.
    EXPECT_EQ(calls(u"validate"_s), 5);
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }));

    // An edit after a clean validation needs a new one.
    editor->setUniformValue(qint64(260));
    // The button is checked straight after the new value, without a wait: the change itself must
    // take Save away. Saving 260 and finding 260 on the server then shows that the validated 250
    // was not kept.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kBatchId}; }));
    EXPECT_TRUE(oks.contains(u"Saved 5, failed 0"_s));
    for (const qint64 id : kFive)
        EXPECT_EQ(printRunOnServer(id), 260);
    // The stop event only asks for the editor to be closed. The widget still exists here and keeps
    // its locks until dispose.
    EXPECT_TRUE(unlocked().isEmpty());
    dispose();
    ASSERT_TRUE(waitUntil([&] { return unlocked() == kFive; }));
    // All five ids travel in a single unlockMultiple request.
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s).size(), 1);
}

// The slideout goes while a record of its save is under way: the batch's locks go back once
// that record has been stored, not before, and once.
TEST_F(BatchRecordEditorTest, ClosedDuringASaveReleasesTheLocksAfterTheRecordUnderWay)
{
    auto *editor = open(kFive);
    ASSERT_NE(editor, nullptr);
    editor->chooseField(u"oplage"_s);
    editor->setUniformValue(qint64(270));
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
    // Only the first record's read is held: the window's own reads (its folders) go on.
    m_served->records.switches.holdFindByIdOf = [](const QString &className, qint64 id) {
        return className == u"CorvaneFile" && id == 2220;
    };
    press(editor->saveButton());
    // The wait makes sure the save has reached the first record's read. Disposing earlier could
    // end the editor before any record was under way.
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    dispose();
    EXPECT_TRUE(m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s).isEmpty())
        << "the first record's read is still under way";
    // The switch is cleared before the held answer is let go, so that a further read of 2220 is
    // not held as well.
    m_served->records.switches.holdFindByIdOf = {};
    EXPECT_EQ(m_served->records.releaseHeld(), 1);
    // All five locks come back, also those of the four records the save never got to.
    ASSERT_TRUE(waitUntil([&] { return unlocked() == kFive; }));
    drainMicrotasks();
    const QList<RecordedRequest> all = m_server.requests();
    // Each index ends at the last matching request, and -1 means none was seen. Without an update,
    // updated would stay -1 and any release would count as later, so the number of updates is
    // checked as well.
    qsizetype updated = -1;
    qsizetype released = -1;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].endpoint == kFiles && all[i].method == u"update")
            updated = i;
        if (all[i].method == u"unlockMultiple")
            released = i;
    }
    EXPECT_EQ(calls(u"update"_s), 1) << "the record under way only";
    EXPECT_GT(released, updated);
    EXPECT_EQ(m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s).size(), 1);
    EXPECT_EQ(printRunOnServer(2220), 270);
}

TEST_F(BatchRecordEditorTest, UniqueValuesMarkOnlyTheFailingRowsAndAFailedSaveStaysOpen)
{
    auto *editor = open({2220, 2221, 2222});
    ASSERT_NE(editor, nullptr);
    editor->chooseField(u"oplage"_s);
    editor->setMode(Mode::unique);
    ZTBatchRecordTable *table = editor->recordTable();
    auto *first = rowEditor(table, 2220);
    ASSERT_NE(dynamic_cast<IMetadataEditorState *>(first), nullptr);

    // Each line is a file name, a tab and a value. The second has its name in capitals and spaces
    // around the tab. Record 2222 gets no line, so it keeps its normal weight and its value.
    editor->paste(u"folder-oplage-a4.pdf\t20000\nFOLDER-OPLAGE-A5.PDF \t 250\n"_s);
    // Two errors are due, one from the validation of the pasted values and one about the paste
    // itself. Both must be in before their order can be checked.
    ASSERT_TRUE(waitUntil([&] { return settled(editor) && errors.size() == 2; }));
    EXPECT_TRUE(errors.first().startsWith(u"1 record is not valid"_s))
        << "the paste's validation speaks first";
    EXPECT_TRUE(errors.last().startsWith(u"Data pasted\nPasted data for poster-oplage-a2.pdf"_s));
    EXPECT_EQ(table->nameLabel(2220)->font().weight(), QFont::Medium) << "pasted";
    EXPECT_EQ(table->nameLabel(2222)->font().weight(), QFont::Normal);
    EXPECT_EQ(table->nameLabel(2220)->toolTip(), u"The print run is too high"_s);
    EXPECT_TRUE(table->nameLabel(2221)->toolTip().isEmpty()) << "only the failing row is red";
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "a paste needs a new Validate";

    // The finding mended by typing, one record changed by another client during the save.
    auto *line = first->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), u"20000"_s) << "the editor shows the pasted value";
    // Selecting the text first makes the typing replace it; otherwise the digits would be added to
    // 20000.
    line->selectAll();
    QTest::keyClicks(line, u"300"_s);
    // The table's value follows the typing at once, with no Enter or change of focus needed.
    EXPECT_EQ(integerOf(table->editorValue(2220)), 300);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
    // The server changes 2221 just before its update, so that update fails while the one for 2220
    // goes through. Record 2222 still has its old value and is in neither count: three records,
    // one saved, one failed.
    m_served->records.switches.changeBeforeUpdateOf = 2221;
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return errors.contains(u"Saved 1, failed 1"_s); }));
    ASSERT_TRUE(waitUntil([&] { return settled(editor); }));
    EXPECT_TRUE(stops.isEmpty()) << "the slideout stays open with the failed row marked";
    EXPECT_FALSE(table->nameLabel(2221)->toolTip().isEmpty());
    // The failure of 2221 does not undo the record that was saved.
    EXPECT_EQ(printRunOnServer(2220), 300);
}

// Only the rows in view are built; a paste reaches the others through their sessions, and a
// row scrolled into view shows what it holds.
TEST_F(BatchRecordEditorTest, RowsAreBuiltAsTheyComeIntoViewAndAPasteReachesTheOthers)
{
    // The height of 360 instead of 700 leaves too little room for all six rows, which the test
    // needs.
    auto *editor = open({2220, 2221, 2222, 2223, 2224, 2225}, u"CorvaneFile"_s, 360);
    ASSERT_NE(editor, nullptr);
    editor->chooseField(u"oplage"_s);
    editor->setMode(Mode::unique);
    ZTBatchRecordTable *table = editor->recordTable();
    auto *area = editor->findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    // The table's top at the top of the view: its first rows in view, its last not.
    area->verticalScrollBar()->setValue(table->mapTo(area->widget(), QPoint(0, 0)).y());
    QWidget *first = rowEditor(table, 2220);
    ASSERT_NE(first, nullptr);
    // A precondition: were this row already built, the checks below would say nothing about rows
    // without an editor.
    ASSERT_FALSE(table->isRowBuilt(2225)) << "the last row is out of view";

    editor->paste(u"schapkaart-oplage.json\t20000\nfolder-oplage-a4.pdf\t150\n"_s);
    ASSERT_TRUE(waitUntil([&] { return settled(editor) && errors.size() == 2; }));
    EXPECT_TRUE(errors.first().startsWith(u"1 record is not valid"_s))
        << "the pasted value of the unbuilt row was validated";
    // The table answers for a row that has no editor widget yet, so the pasted value is held
    // outside the widget.
    EXPECT_EQ(integerOf(table->editorValue(2225)), 20000);
    EXPECT_EQ(integerOf(dynamic_cast<IMetadataEditorState *>(first)->getValue()), 150)
        << "a built editor shows the pasted value";
    // The print runs rise by 100 from 2220 on, so 2221 starts at 200 and still has it after the
    // paste.
    EXPECT_EQ(integerOf(table->editorValue(2221)), 200) << "a row without a pasted line keeps";

    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    auto *last = dynamic_cast<IMetadataEditorState *>(rowEditor(table, 2225));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(integerOf(last->getValue()), 20000);
    EXPECT_EQ(table->nameLabel(2225)->font().weight(), QFont::Medium) << "pasted";
    EXPECT_EQ(table->nameLabel(2225)->toolTip(), u"The print run is too high"_s);
}

// The uniform form is built with the records' root folder; a lookup that fails or does not
// answer still ends the wait, without one.
TEST_F(BatchRecordEditorTest, TheUniformFormWaitsForTheRootFolderAndAFailedLookupEndsTheWait)
{
    // Keeps the case that is never answered short. SetUp puts the default back for the next test.
    ZTBatchRecordEditorSlideout::waits().rootLookup = std::chrono::milliseconds(200);
    const QString folders = u"corvaneFolderPersister"_s;
    struct Case
    {
        const char *what;
        std::optional<HttpReply> reply; // none: the demo's answer
        QString root;
    };
    HttpReply held{200, "[]"};
    // The reply is passed to hold before the table below is built, because the table takes its own
    // copy of it.
    m_served->records.hold(held);
    // Uncached until the last case: neither the held nor the failed answer caches a folder.
    const QList<Case> cases{
        {"never answered", held, QString()},
        {"failed", HttpReply{500, {}}, QString()},
        {"answered", std::nullopt, u"Projecten"_s},
    };
    for (const Case &c : cases) {
        if (c.reply)
            m_server.setAnswerSequence(folders, u"getFolderStack"_s, {*c.reply});
        m_server.clearRequests();
        auto *editor = open({2220, 2221});
        ASSERT_NE(editor, nullptr) << c.what;
        // Shows that a lookup was really sent. Without this check the two cases that expect no
        // root would also pass if the editor never asked.
        EXPECT_GE(m_server.calls(folders, u"getFolderStack"_s).size(), 1) << c.what;
        EXPECT_EQ(editor->rootFolderName(), c.root) << c.what;
        editor->chooseField(u"oplage"_s);
        ASSERT_NE(editor->uniformForm(), nullptr) << c.what;
        EXPECT_EQ(editor->uniformForm()->settings().rootFolderName, c.root) << c.what;
        EXPECT_TRUE(editor->validateButton()->isEnabled()) << c.what;
        // The editor goes before the held answer is released, so in the first case the answer
        // arrives when nobody waits for it. Draining then finishes that work before the next case
        // opens.
        dispose();
        m_served->records.releaseHeld();
        drainMicrotasks();
    }
}

TEST_F(BatchRecordEditorTest, AClassOutsideTheTableOffersOnlyCancel)
{
    auto *editor = open({1, 2}, u"CorvaneShopCart"_s);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputError(), u"This record type cannot be edited in a batch"_s);
    EXPECT_FALSE(editor->validateButton()->isEnabled());
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(editor->cancelButton()->isEnabled());
    // Cancel ends the editor by the same stop event as a successful save, even when the class is
    // refused.
    press(editor->cancelButton());
    EXPECT_TRUE(waitUntil([&] { return stops == QStringList{kBatchId}; }));
}

TEST_F(BatchRecordEditorTest, NoRecordLoadedShowsWhySoAndStillReleasesEveryId)
{
    auto *editor = open({999901, 999902});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->inputError(), u"No records could be loaded"_s);
    EXPECT_FALSE(editor->validateButton()->isEnabled());
    dispose();
    // The ids come from the payload and not from loaded records, of which there are none here.
    // Locks taken for the batch would otherwise stay behind.
    ASSERT_TRUE(waitUntil([&] { return unlocked() == QList<qint64>{999901, 999902}; }));
}

TEST_F(BatchRecordEditorTest, ASavedLayoutFileIsHandedToTheFormatter)
{
    auto *editor = open({2224, 2225});
    ASSERT_NE(editor, nullptr);
    editor->chooseField(u"oplage"_s);
    editor->setUniformValue(qint64(700));
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return editor->saveButton()->isEnabled(); }));
    press(editor->saveButton());
    // Other start events may be in the list too, so the formatter's is looked for by its tag. This
    // wait also ensures that the search below finds one and does not return end().
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(starts.begin(), starts.end(), [](const ZTApplicationStartEvent &e) {
            return e.info.componentTag == u"zt-penrova-formatter-dialog"_s;
        });
    }));
    const auto launched =
        std::find_if(starts.begin(), starts.end(), [](const ZTApplicationStartEvent &e) {
            return e.info.componentTag == u"zt-penrova-formatter-dialog"_s;
        });
    // Both files were saved, but only the layout file 2225 is in the list. The payload is compared
    // as text, so the order of its keys counts as well.
    EXPECT_EQ(launched->info.payload,
              uR"({"callerId":"batch-editor-1","records":[2225],"withCloseButton":true})"_s);
}

} // namespace test_batch_record_editor
} // namespace zt
