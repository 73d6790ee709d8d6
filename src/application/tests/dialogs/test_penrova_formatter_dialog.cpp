// The layout formatter dialog over anna's demo world: made by the program's maker and by its
// tag, its footer as the run goes, Cancel and Close, and a run with a layout that does not read.
#include "../../../core/file_system/tests/file_system_world.h"

#include "application/dialogs/zt_dialog_makers.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/form/zt_form_field_model.h"
#include "zt_until.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::penrova_formatter_dialog_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kWobbler = 3881; // "Wobbler rond.pdf"
constexpr qint64 kEmpty = 3882;   // "Leeg ontwerp.pdf", no layout
constexpr qint64 kBroken = 3883;  // "Kapot ontwerp.pdf", a layout that does not read

class PenrovaFormatterDialogTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
        provideWorld(m_scope);
        m_context = componentContextOf(m_scope);
    }
    void TearDown() override
    {
        delete m_dialog.data();
        drainMicrotasks();
        FileSystemWorldTest::TearDown();
    }

    // A dialog of the payload with short pauses, shown; its answers are collected.
    ZTPenrovaFormatterDialog &open(QList<qint64> records, bool withCloseButton, bool start = true)
    {
        m_dialog = new ZTPenrovaFormatterDialog(
            m_context, {.componentId = u"formatter"_s,
                        .payload = {u"caller-1"_s, std::move(records), withCloseButton},
                        .timings = {.start = 1ms, .pause = 1ms},
                        .startWhenShown = start});
        watch(*m_dialog);
        m_dialog->show();
        return *m_dialog;
    }
    void watch(ZTPenrovaFormatterDialog &dialog)
    {
        dialog.answer().onAnswer([this](const QString &text) { answers.append(text); });
    }
    bool closed()
    {
        return waitUntil([&] { return !answers.isEmpty(); }, 20'000);
    }
    QList<qint64> rendered() const
    {
        QList<qint64> ids;
        for (const LayoutRenders::Render &render : m_served->renders.renders())
            ids.append(render.fileId);
        return ids;
    }
    // What the footer shows: the bar, Cancel, Close.
    struct Footer
    {
        bool shown, bar, cancel, close;
        friend bool operator==(const Footer &, const Footer &) = default;
    };
    Footer footer() const
    {
        return {m_dialog->footer()->isVisibleTo(m_dialog),
                m_dialog->progressBar()->isVisibleTo(m_dialog),
                m_dialog->cancelButton()->isVisibleTo(m_dialog),
                m_dialog->closeButton()->isVisibleTo(m_dialog)};
    }

    ZTProvider m_scope;
    ZTComponentContext m_context;
    QPointer<ZTPenrovaFormatterDialog> m_dialog;
    QStringList answers;
};

// The program's maker: the screen's "formatter" with the caller's payload, 1.5 slideouts wide
// and one high; the files stepped through on the dialog's canvas, the bar counting the found
// ones; the layout that does not read is named and Close, offered though the caller asked for
// none, answers "yes".
TEST_F(PenrovaFormatterDialogTest, TheMakersDialogNamesTheFileItCouldNotFormatAndClosesYes)
{
    const ZTFormFieldModel form;
    const ZTMadeDialog made =
        makeDialogFactories(m_context, &form)
            .penrovaFormatter(u"caller-1"_s, {kWobbler, kBroken, kEmpty}, false);
    m_dialog = qobject_cast<ZTPenrovaFormatterDialog *>(made.dialog);
    ASSERT_TRUE(m_dialog);
    EXPECT_EQ(made.answer, &m_dialog->answer());
    EXPECT_EQ(m_dialog->componentId(), u"formatter"_s);
    EXPECT_EQ(m_dialog->payload(),
              (PenrovaFormatterDialogPayload{u"caller-1"_s, {kWobbler, kBroken, kEmpty}, false}));
    EXPECT_EQ(m_dialog->box()->width(), int(form.slideoutWidth()) * 3 / 2);
    EXPECT_EQ(m_dialog->header()->heading()->shownText(), u"PDF Formatter"_s);
    watch(*m_dialog);
    m_dialog->show();
    EXPECT_EQ(footer(), (Footer{true, true, false, false})) << "the bar alone while it runs";
    QList<double> bar;
    QObject::connect(m_dialog->run(), &ZTPenrovaFormatterRun::changed, m_dialog,
                     [&] { bar.append(m_dialog->progressBar()->fraction()); });
    ASSERT_TRUE(waitUntil([&] { return m_dialog->run()->isFinished(); }, 30'000));
    EXPECT_EQ(m_dialog->failureLabel()->text(), u"Not formatted: Kapot ontwerp.pdf"_s);
    EXPECT_TRUE(m_dialog->failureLabel()->isVisibleTo(m_dialog));
    EXPECT_EQ(footer(), (Footer{true, true, false, true}));
    EXPECT_EQ(rendered(), QList<qint64>{kWobbler});
    EXPECT_DOUBLE_EQ(m_dialog->progressBar()->fraction(), 1.0);
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_NEAR(bar.constFirst(), 1.0 / 3, 1e-9);
    EXPECT_TRUE(answers.isEmpty()) << "a run with failures waits for Close";
    QTest::mouseClick(m_dialog->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    EXPECT_EQ(answers, QStringList{u"yes"_s});
}

// By tag, as the batch editor launches it: the parameters "componentId" and "payload"; one
// file, no bar, Cancel while it is queued; formatted, the dialog closes with "yes".
TEST_F(PenrovaFormatterDialogTest, ByTagItReadsItsParametersAndClosesYesAfterAClearRun)
{
    const ZTWidgetFactory registry;
    ASSERT_TRUE(registry.isRegistered(ZTComponentTags::penrovaFormatterDialog));
    JsonMap parameters;
    parameters.set(u"componentId"_s, u"launched-7"_s);
    parameters.set(u"payload"_s,
                   PenrovaFormatterDialogPayload{u"batch-editor-1"_s, {kWobbler}, true}.toString());
    m_dialog = qobject_cast<ZTPenrovaFormatterDialog *>(registry.create(
        ZTComponentTags::penrovaFormatterDialog, m_context, u"launched-7"_s, parameters));
    ASSERT_TRUE(m_dialog);
    EXPECT_EQ(m_dialog->componentId(), u"launched-7"_s);
    EXPECT_EQ(m_dialog->payload(),
              (PenrovaFormatterDialogPayload{u"batch-editor-1"_s, {kWobbler}, true}));
    watch(*m_dialog);
    m_dialog->show();
    EXPECT_EQ(footer(), (Footer{true, false, true, false}));
    ASSERT_TRUE(closed());
    EXPECT_EQ(answers, QStringList{u"yes"_s});
    EXPECT_EQ(rendered(), QList<qint64>{kWobbler});
    EXPECT_TRUE(m_dialog->failureLabel()->text().isEmpty());

    // A payload that does not read formats nothing.
    JsonMap unreadable;
    unreadable.set(u"payload"_s, u"not json"_s);
    std::unique_ptr<QWidget> unread(
        registry.create(ZTComponentTags::penrovaFormatterDialog, m_context, {}, unreadable));
    auto *dialog = qobject_cast<ZTPenrovaFormatterDialog *>(unread.get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->componentId(), u"ZTPenrovaFormatterDialog"_s);
    EXPECT_TRUE(dialog->payload().records.isEmpty());
}

// The footer before the run: the bar above one record, Cancel while the queue holds ids and
// the caller asked for it, Close for an empty list; nothing at all for one record without.
TEST_F(PenrovaFormatterDialogTest, TheFooterFollowsTheRecordsAndTheCloseFlag)
{
    struct Case
    {
        const char *what;
        QList<qint64> records;
        bool withCloseButton;
        Footer footer;
    };
    const Case cases[] = {
        {"no records, with buttons", {}, true, {true, false, false, true}},
        {"one record, with buttons", {kWobbler}, true, {true, false, true, false}},
        {"one record, without", {kWobbler}, false, {false, false, false, false}},
        {"two records, without", {kWobbler, kEmpty}, false, {true, true, false, false}},
        {"two records, with buttons", {kWobbler, kEmpty}, true, {true, true, true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        delete m_dialog.data();
        open(c.records, c.withCloseButton, false);
        EXPECT_EQ(footer(), c.footer);
    }
}

// An empty list: with the buttons it waits for Close, without it closes by itself.
TEST_F(PenrovaFormatterDialogTest, AnEmptyListWaitsForCloseOnlyWhenItHasTheButton)
{
    open({}, true);
    runEventsFor(50);
    EXPECT_TRUE(m_dialog->run()->isFinished());
    EXPECT_TRUE(answers.isEmpty());
    QTest::mouseClick(m_dialog->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());

    answers.clear();
    delete m_dialog.data();
    open({}, false);
    ASSERT_TRUE(closed());
    EXPECT_EQ(answers, QStringList{u"yes"_s});
}

// Cancel during the first of two files: the queue empties, Close replaces Cancel, the file
// under way is still rendered, the second never loaded, and the dialog closes with "yes".
TEST_F(PenrovaFormatterDialogTest, CancelLetsTheFileUnderWayFinishThenCloses)
{
    open({kWobbler, kEmpty}, true);
    ASSERT_TRUE(waitUntil([&] { return m_dialog->run()->loadedCount() == 1; }));
    QTest::mouseClick(m_dialog->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(m_dialog->run()->queue().isEmpty());
    EXPECT_EQ(footer(), (Footer{true, true, false, true}));
    ASSERT_TRUE(closed());
    EXPECT_EQ(answers, QStringList{u"yes"_s});
    EXPECT_EQ(rendered(), QList<qint64>{kWobbler});
    EXPECT_EQ(m_dialog->run()->loadedCount(), 1);
}

} // namespace zt::penrova_formatter_dialog_test
