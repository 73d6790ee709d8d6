/*
 * Drives the overwrite dialog in a real window by clicks, keys and direct handler calls, and
 * checks its buttons, its name checks and the payload it ends with. A helper starts a coroutine
 * that asks for the choice and writes the answer into the fixture; a second helper waits for that
 * answer and unwraps it. Since the answer stays there until it is reset, a test that opens a
 * further dialog resets it first. Server replies for the name checks and the validation are
 * replaced where a test needs other results, and messages from the event bus are collected in two
 * lists.
 */
#include "../../../widgets/tests/signed_in_widget_test.h"

#include "application/applications/file_system/zt_file_overwrite_dialog.h"
#include "core/events/app_events.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace zt {
namespace {

using namespace std::chrono_literals;

// "poster-a2.pdf" (502) of "Voorjaar 2027" (402) clashes in "Najaar 2027" (403), which also
// holds "poster-a2 (1).pdf".
constexpr qint64 kClashSource = 402;
constexpr qint64 kClashTarget = 403;
const QString kClashPersister = QStringLiteral("corvaneFilePersister");

// Wraps a JSON array of findings as the server's validation reply: "[]" becomes {"report":[]}. The
// text goes in unescaped, so it must be valid JSON itself.
HttpReply validationOf(const char *reportJson)
{
    return HttpReply{200, QByteArray(R"({"report":)") + reportJson + "}"};
}

class FileOverwriteDialogTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the window on the next line is built from the scope it prepares.
        SignedInWidgetTest::SetUp();
        m_window = std::make_unique<testing::ScopeWindow>(*m_scope);
        m_window->resize(1100, 700);
        m_window->show();
        // By default validation finds nothing, so a typed name counts as valid unless a test sets
        // another report.
        m_server.setReply(kClashPersister, u"validate"_qs, validationOf("[]"));
        m_oks = m_bus.listen<SimpleOkEvent>(
            m_window.get(), [this](const SimpleOkEvent &e) { oks.append(e.message); });
        m_errors = m_bus.listen<SimpleErrorEvent>(
            m_window.get(), [this](const SimpleErrorEvent &e) { errors.append(e.message); });
    }
    void TearDown() override
    {
        // The window goes before the base's teardown, so the dialogs below it are destroyed while
        // the server, bus and scope still exist. Draining then lets work queued by that
        // destruction run before those go too.
        m_window.reset();
        drainMicrotasks();
        SignedInWidgetTest::TearDown();
    }

    // Opens the dialog for poster-a2.pdf and keeps the task that ends with its choice.
    ZTFileOverwriteDialog *open(int count, ZTFileOverwriteDialogPayload incoming = {})
    {
        CorvaneFile file = CorvaneFile::empty();
        file.id = 502;
        file.customerId = kPorvelt;
        file.parentId = kClashSource;
        file.name = QStringLiteral("poster-a2.pdf");
        // The lambda captures nothing on purpose. A coroutine's parameters are kept in its frame,
        // but captures would live in this local closure, which is gone when open() returns while
        // the coroutine still waits. The reference it takes is to a member of the fixture, which
        // lasts longer.
        auto run =
            [](QWidget *opener, ZTFileOverwriteDialog::Params params,
               std::optional<std::optional<ZTFileOverwriteDialogPayload>> &out) -> QCoro::Task<> {
            out = co_await ZTFileOverwriteDialog::ask(opener, testing::contextAt(opener), params);
        };
        // An earlier dialog that has answered may still be closing: the new one is the one
        // that was not there before.
        QList<QPointer<ZTFileOverwriteDialog>> earlier;
        for (ZTFileOverwriteDialog *dialog : m_window->findChildren<ZTFileOverwriteDialog *>())
            earlier.append(dialog);
        // A QCoro task starts running at once, up to its first suspension. The search below relies
        // on that: the dialog must exist as soon as this call returns.
        m_task.emplace(run(m_window.get(),
                           {.payload = incoming.copyWith(file, kClashSource, kClashTarget),
                            .count = count,
                            .closeDelay = 1ms,
                            .checkDelay = 1ms},
                           m_chosen));
        for (ZTFileOverwriteDialog *dialog : m_window->findChildren<ZTFileOverwriteDialog *>()) {
            if (!earlier.contains(dialog))
                return dialog;
        }
        // Null means that no new dialog appeared during the call, so callers assert on the result
        // before using it.
        return nullptr;
    }
    // Waits for the coroutine to store its result. On a timeout, or an answer without a payload,
    // it returns a default payload, so the test fails on its expectations and not on an empty
    // optional. It does not clear the answer: without a reset, the next call would return the old
    // one immediately.
    ZTFileOverwriteDialogPayload chosen()
    {
        EXPECT_TRUE(waitUntil([this] { return m_chosen.has_value(); }));
        return m_chosen && *m_chosen ? **m_chosen : ZTFileOverwriteDialogPayload{};
    }
    // Returns void because ASSERT_NE needs that; a failed assertion leaves this helper but not the
    // calling test.
    void type(ZTFileOverwriteDialog *dialog, const QString &name)
    {
        auto *edit = dialog->nameInput()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        // The spy must exist before the first key, or an early answer could be missed.
        QSignalSpy checked(dialog, &ZTFileOverwriteDialog::nameChecked);
        // With the old text selected, the first key replaces it; otherwise the new name would be
        // added to "poster-a2.pdf".
        edit->selectAll();
        // "nieuw.pdf" is nine keys and so nine checks, yet one signal is expected, from the check
        // of the full name.
        QTest::keyClicks(edit, name);
        // Every key starts a check; only the last one's answer counts.
        EXPECT_TRUE(waitUntil([&] { return checked.count() == 1; }));
    }
    static bool enabled(const ZTButton *button) { return !button->isDisabledButton(); }

    std::unique_ptr<testing::ScopeWindow> m_window;
    std::optional<QCoro::Task<>> m_task;
    // The outer optional says whether the dialog has ended, the inner one whether it ended with a
    // payload.
    std::optional<std::optional<ZTFileOverwriteDialogPayload>> m_chosen;
    QStringList oks;
    QStringList errors;
    ZTEventBusSubscription m_oks;
    ZTEventBusSubscription m_errors;
};

TEST_F(FileOverwriteDialogTest, OpensWithOverwriteAndOffersApplyToAllForSeveralFiles)
{
    for (const int count : {1, 3}) {
        SCOPED_TRACE(count);
        // Without this the second round would read the first round's skip.
        m_chosen.reset();
        ZTFileOverwriteDialog *dialog = open(count);
        ASSERT_NE(dialog, nullptr);
        // One file gives no box (null), three files give one.
        EXPECT_EQ(dialog->applyToAllBox() != nullptr, count > 1);
        EXPECT_EQ(dialog->nameInput()->text(), u"poster-a2.pdf"_qs);
        EXPECT_TRUE(enabled(dialog->overwriteButton()));
        EXPECT_TRUE(enabled(dialog->skipButton()));
        EXPECT_TRUE(enabled(dialog->cancelButton()));
        // The input still holds the clashing name, so there is nothing to rename to yet.
        EXPECT_FALSE(enabled(dialog->renameButton()));
        QTest::mouseClick(dialog->skipButton(), Qt::LeftButton);
        const ZTFileOverwriteDialogPayload payload = chosen();
        EXPECT_TRUE(payload.skip);
        EXPECT_EQ(payload.targetName, u"poster-a2.pdf"_qs); // the input's text, whatever the choice
        EXPECT_EQ(payload.toAnswer().choice, ZTClashChoice::skip);
    }
}

TEST_F(FileOverwriteDialogTest, ApplyToAllEnablesRenameAndCancelDropsIt)
{
    ZTFileOverwriteDialog *dialog = open(3);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->applyToAllBox()->button(), Qt::LeftButton);
    // A suggested name fits one file, so it is off for all of them, while Rename becomes available
    // although the input still holds the clashing name.
    EXPECT_TRUE(dialog->suggestButton()->isDisabledButton());
    EXPECT_TRUE(enabled(dialog->renameButton()));
    QTest::mouseClick(dialog->renameButton(), Qt::LeftButton);
    ZTFileOverwriteDialogPayload payload = chosen();
    EXPECT_TRUE(payload.all);
    EXPECT_TRUE(payload.rename);
    EXPECT_EQ(payload.toAnswer().choice, ZTClashChoice::rename);
    EXPECT_TRUE(payload.toAnswer().applyToAll);

    // Cancel keeps an incoming skip and clears apply-to-all.
    m_chosen.reset();
    ZTFileOverwriteDialogPayload incoming;
    incoming.skip = true;
    incoming.all = true;
    dialog = open(3, incoming);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    payload = chosen();
    EXPECT_TRUE(payload.cancel);
    // Both flags are set here, yet the answer below is cancel: toAnswer() puts cancel before skip.
    EXPECT_TRUE(payload.skip);
    EXPECT_FALSE(payload.all);
    EXPECT_EQ(payload.toAnswer().choice, ZTClashChoice::cancel);
}

TEST_F(FileOverwriteDialogTest, ASecondPressWhileClosingDoesNothing)
{
    ZTFileOverwriteDialog *dialog = open(2);
    ASSERT_NE(dialog, nullptr);
    // The handlers are called directly and without an event loop in between, so what is tested is
    // the dialog's own guard, not the state of its buttons.
    dialog->ON_OverwriteClick();
    EXPECT_TRUE(dialog->isProcessing());
    dialog->ON_SkipClick();
    dialog->ON_CancelClick();
    dialog->ON_ApplyToAllClick(true);
    const ZTFileOverwriteDialogPayload payload = chosen();
    EXPECT_TRUE(payload.overwrite);
    EXPECT_FALSE(payload.skip || payload.cancel || payload.all || payload.rename);
}

TEST_F(FileOverwriteDialogTest, TypedNamesAreCheckedAndSuggestFindsTheNextFreeName)
{
    ZTFileOverwriteDialog *dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    type(dialog, u"nieuw.pdf"_qs);
    EXPECT_FALSE(dialog->nameExists());
    EXPECT_TRUE(enabled(dialog->renameButton()));
    // No file in the target has this name, so there is nothing to overwrite.
    EXPECT_FALSE(enabled(dialog->overwriteButton()));
    EXPECT_TRUE(oks.contains(u"All fields are valid"_qs));

    // The suggestion does not count on from the 7. "poster-a2.pdf" and "poster-a2 (1).pdf" are
    // taken in the target folder, so 2 is the first free number.
    dialog->nameInput()->setText(u"poster-a2 (7).pdf"_qs);
    QSignalSpy checked(dialog, &ZTFileOverwriteDialog::nameChecked);
    runTask(dialog->ON_SuggestClick());
    EXPECT_EQ(dialog->nameInput()->text(), u"poster-a2 (2).pdf"_qs);
    // The suggested name is checked like a typed one; Rename is clicked after that check has
    // ended.
    EXPECT_TRUE(waitUntil([&] { return checked.count() == 1; }));
    EXPECT_FALSE(dialog->nameExists());
    QTest::mouseClick(dialog->renameButton(), Qt::LeftButton);
    const ZTFileOverwriteDialogPayload payload = chosen();
    EXPECT_TRUE(payload.rename);
    EXPECT_EQ(payload.toAnswer().targetName, u"poster-a2 (2).pdf"_qs);
}

// The answer of an older check that comes late changes nothing.
TEST_F(FileOverwriteDialogTest, TheLatestNameCheckWins)
{
    ZTFileOverwriteDialog *dialog = open(1);
    ASSERT_NE(dialog, nullptr);
    int asked = 0;
    m_server.setHandler(kClashPersister, u"findByName"_qs, [&](const RecordedRequest &) {
        HttpReply reply{200, "null"}; // the first name is free, but its answer comes last
        // The first request is held back and later ones are answered at once with an existing
        // record, which reverses the order of the answers.
        if (++asked == 1)
            m_served->records.hold(reply);
        else
            reply = HttpReply{
                200, R"({"id":1501,"customerId":2,"parentId":403,"name":"poster-a2.pdf",)"
                     R"("active":true,"version":1,"createdAt":"2026-03-01T09:00:00.000Z"})"};
        return reply;
    });
    QSignalSpy checked(dialog, &ZTFileOverwriteDialog::nameChecked);
    detach(dialog->ON_Input(u"vrij.pdf"_qs), "first check");
    // The second check may start only when the first request is held; otherwise the handler could
    // count them in the wrong order.
    ASSERT_TRUE(waitUntil([&] { return m_served->records.heldCount() == 1; }));
    detach(dialog->ON_Input(u"poster-a2.pdf"_qs), "second check");
    ASSERT_TRUE(waitUntil([&] { return checked.count() == 1; }));
    EXPECT_TRUE(dialog->nameExists());
    m_served->records.releaseHeld();
    // A fixed pause, because the expected result is that nothing happens and there is no signal to
    // wait for.
    QTest::qWait(50);
    EXPECT_TRUE(dialog->nameExists());
    EXPECT_EQ(checked.count(), 1);
    // Had the late "null" been taken, the name would count as free and Overwrite would be off.
    EXPECT_TRUE(enabled(dialog->overwriteButton()));
}

// Findings without a field are the error line, never "All fields are valid"; findings of
// fields are counted; either disables Rename and Overwrite.
TEST_F(FileOverwriteDialogTest, ValidationFindingsDisableTheChoicesThatNeedAName)
{
    struct Case
    {
        const char *name;
        const char *report;
        const char *event; // "" for none
        const char *errorLine;
    };
    // The last case has three findings but two distinct paths, "/name" twice and "/sortKey" once,
    // hence "2 invalid fields".
    const Case cases[] = {
        {"no findings", "[]", "All fields are valid", ""},
        {"a record finding", R"([{"message":"Folder is locked"}])", "", "Folder is locked"},
        {"two fields",
         R"([{"instancePath":"/name","message":"Bad name"},{"instancePath":"/sortKey","message":"x"},)"
         R"({"instancePath":"/name","message":"Too long"}])",
         "2 invalid fields", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_chosen.reset();
        // The listeners belong to the fixture and not to one dialog, so messages of the case
        // before must go.
        oks.clear();
        errors.clear();
        m_server.setReply(kClashPersister, u"validate"_qs, validationOf(c.report));
        ZTFileOverwriteDialog *dialog = open(1);
        ASSERT_NE(dialog, nullptr);
        type(dialog, u"x.pdf"_qs);
        const QString event = QString::fromUtf8(c.event);
        const bool valid = QByteArray(c.report) == "[]";
        EXPECT_EQ(oks.contains(u"All fields are valid"_qs), valid);
        if (!valid && !event.isEmpty())
            EXPECT_TRUE(errors.contains(event)) << errors.join(u'|').toStdString();
        EXPECT_EQ(dialog->errorMessage(), QString::fromUtf8(c.errorLine));
        EXPECT_EQ(enabled(dialog->renameButton()), valid);
        // Off in all cases: with findings because of them, without findings because "x.pdf" does
        // not exist in the target.
        EXPECT_FALSE(enabled(dialog->overwriteButton()));
        dialog->ON_SkipClick();
        // Skip works despite findings. Waiting for its answer lets this round's coroutine end
        // before the next dialog opens.
        chosen();
    }
}

} // namespace
} // namespace zt
