// The user's own settings dialog over anna's record on the demo server.
#include "../../../widgets/tests/lists_test_support.h"

#include "application/dialogs/zt_user_settings_dialog.h"
#include "core/events/app_events.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace user_settings_dialog_test {

class UserSettingsDialogTest : public SignedInSettingsTest
{
protected:
    void SetUp() override
    {
        SignedInSettingsTest::SetUp();
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        // The definitions are fetched here, as the dialog is only handed the store. The clearing
        // of requests below then removes this traffic, so the tests count calls of their dialogs
        // alone.
        runTask(m_definitions->fetch());
        m_errorsHeard = m_bus.listen<SimpleErrorEvent>(
            m_host.get(), [this](const SimpleErrorEvent &e) { m_errors.append(e.message); });
        m_server.clearRequests();
    }
    void TearDown() override
    {
        // The host goes first and takes the dialogs made under it along, since they hold plain
        // pointers to the definitions, the client and the model. The drain lets work they queued
        // finish before the definitions and then the base fixture are taken down.
        m_host.reset();
        drainMicrotasks();
        m_definitions.reset();
        SignedInSettingsTest::TearDown();
    }
    // The dialog is made under m_host, so callers need not delete it. The answer is listened to
    // before show, so that one given at once, as after a refused lock, is not missed.
    ZTUserSettingsDialog *open()
    {
        auto *dialog = new ZTUserSettingsDialog(
            {.flow = {.client = m_client.get(), .bus = &m_bus, .user = m_model.get()},
             .definitions = m_definitions.get(),
             .folders = {}},
            m_host.get());
        dialog->answer().onAnswer([this](const QString &text) { m_answers.append(text); });
        dialog->show();
        return dialog;
    }
    static void type(ZTUserSettingsDialog &dialog, const QString &text)
    {
        QLineEdit *line = dialog.passwordEditor()->passwordInput()->input()->lineEdit();
        // Key clicks add to the text already there, so a second call without this would test
        // "abcAbcdefgh12".
        line->clear();
        QTest::keyClicks(line, text);
    }
    // Counts from the last clearing of requests, which SetUp does after its own traffic.
    int unlocks() const
    {
        return int(m_server.calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s).size());
    }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    QStringList m_answers;
    QStringList m_errors;
    ZTEventBusSubscription m_errorsHeard;
};

// Loaded and editable; a weak password keeps Save off, a strong one saves and closes "true";
// the lock goes back once when the dialog goes.
TEST_F(UserSettingsDialogTest, StrongPasswordSavesAndClosesTrue)
{
    QPointer<ZTUserSettingsDialog> dialog = open();
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_TRUE(dialog->saveButton()->isDisabledButton());
    ASSERT_TRUE(waitUntil([&] { return !dialog->settings().isBusy(); }));
    EXPECT_EQ(dialog->settings().phase(), ZTOwnUserSettings::Phase::editing);
    ASSERT_TRUE(dialog->passwordEditor());
    // An empty password field does not block Save: the other settings can be saved without
    // choosing a new password.
    EXPECT_FALSE(dialog->saveButton()->isDisabledButton()) << "no new password";
    type(*dialog, u"abc"_s);
    EXPECT_TRUE(dialog->saveButton()->isDisabledButton());
    type(*dialog, u"Abcdefgh12"_s);
    EXPECT_FALSE(dialog->saveButton()->isDisabledButton());
    dialog->onSaveClick();
    ASSERT_TRUE(waitUntil([this] { return !m_answers.isEmpty(); }));
    EXPECT_EQ(m_answers, QStringList{u"true"_s});
    EXPECT_EQ(m_server.calls(u"corvaneUserPersister"_s, u"update"_s).size(), 1);
    delete dialog.data();
    // Waiting for the first unlock and counting again after a drain also catches a second one that
    // was queued behind it.
    ASSERT_TRUE(waitUntil([this] { return unlocks() == 1; }));
    drainMicrotasks();
    EXPECT_EQ(unlocks(), 1);
    // Signing in with the typed password shows that the server stored it, not merely that an
    // update call was made.
    EXPECT_TRUE(signIn(u"anna@porvelt.example"_s, u"Abcdefgh12"_s));
}

// Someone else holds anna's record: "Item is locked" and "false" at once; Cancel answers
// "false" without a call of its own.
TEST_F(UserSettingsDialogTest, RefusedLockAndCancelCloseFalse)
{
    // The lock is put straight into the server's table before the dialog opens, so the dialog's
    // own request for it is refused.
    m_served->locks.lock({kPorvelt, u"CorvaneUser"_s, kAnnaUser, 703});
    open();
    ASSERT_TRUE(waitUntil([this] { return !m_answers.isEmpty(); }));
    EXPECT_EQ(m_answers, QStringList{u"false"_s});
    EXPECT_EQ(m_errors, QStringList{u"Item is locked"_s});
    // The refusal ends the loading before the record is read, so findById is never called.
    EXPECT_TRUE(m_server.calls(u"corvaneUserPersister"_s, u"findById"_s).isEmpty());

    m_served->locks.clear();
    // Both dialogs append to the same list. Left in place, the first "false" would satisfy the
    // later wait before Cancel had answered.
    m_answers.clear();
    QPointer<ZTUserSettingsDialog> dialog = open();
    ASSERT_TRUE(waitUntil([&] { return !dialog->settings().isBusy(); }));
    dialog->onCancelClick();
    EXPECT_TRUE(dialog->cancelButton()->isDisabledButton());
    EXPECT_TRUE(dialog->isProcessing());
    ASSERT_TRUE(waitUntil([this] { return !m_answers.isEmpty(); }));
    EXPECT_EQ(m_answers, QStringList{u"false"_s});
    EXPECT_TRUE(m_server.calls(u"corvaneUserPersister"_s, u"update"_s).isEmpty());
}

} // namespace user_settings_dialog_test
} // namespace zt::lists_test
