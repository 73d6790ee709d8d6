/*
 * Runs a signed-in user's edit of their own record through ZTOwnUserSettings, from lock and read
 * to validation, save and release. The first two tests cover the static rules for password
 * strength and dialog height and need no server. The others build the flow with make(), run load()
 * to reach Phase::editing, change values through the session and then call validate() or save().
 * Results are read from three sides: the returned phase or outcome, the events heard on the bus,
 * and the requests, locks and records of the test server. Lock holders are changed directly on the
 * server to play the part of another user.
 */
#include "../../file_system/tests/file_system_world.h"
#include "../../tests/heard_on_bus.h"

#include "core/dialogs/zt_own_user_settings.h"
#include "core/events/app_events.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt::own_user_settings_test {

using namespace Qt::StringLiterals;
using Phase = ZTOwnUserSettings::Phase;

// The record being edited and the signed-in user share this id. kBas is only used as the other
// lock holder.
constexpr qint64 kAnna = 702;
constexpr qint64 kBas = 703;

// The field's strength and whether it lets Save through.
TEST(OwnUserSettingsRules, StrengthDecidesWhetherSaveIsOffered)
{
    struct Case
    {
        const char *what;
        QString typed;
        PasswordStrength strength;
        bool saves;
    };
    // Strong and secure let Save through; medium, weak and alreadyExposed do not. Length and
    // character classes both count: nine characters of four classes are weak, while ten of three
    // classes are strong. An empty field rates as secure, as otherwise a user who changes only
    // other values could not save.
    const Case cases[] = {
        {"empty: the current password stays", u""_s, PasswordStrength::secure, true},
        {"nine characters of four classes", u"Ab1!cdefg"_s, PasswordStrength::weak, false},
        {"ten characters of three classes", u"Abcdefgh12"_s, PasswordStrength::strong, true},
        {"ten of four classes", u"Abcdefg12!"_s, PasswordStrength::secure, true},
        {"ten of two classes", u"abcdefgh12"_s, PasswordStrength::medium, false},
        {"a common password", u"password"_s, PasswordStrength::alreadyExposed, false},
        {"short", u"abc"_s, PasswordStrength::weak, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTOwnUserSettings::strengthOf(c.typed), c.strength);
        EXPECT_EQ(ZTOwnUserSettings::allowsSave(c.strength), c.saves);
    }
}

TEST(OwnUserSettingsRules, HeightGrowsWithTheDefinitionsUpToTheCap)
{
    // The expected heights grow by 42 for each definition from a base of 248: four give 248 + 168
    // = 416 and six give 500. Ten would give 668 and are held at 520. A missing list counts as an
    // empty one.
    const std::pair<std::optional<QList<qint64>>, int> cases[] = {
        {std::nullopt, 248},
        {QList<qint64>{}, 248},
        {QList<qint64>{1, 2, 3, 4}, 416},
        {QList<qint64>{1, 2, 3, 4, 5, 6}, 500},
        {QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 520}};
    for (const auto &[ids, height] : cases) {
        CorvaneUser user = CorvaneUser::empty();
        user.metadataDefinitionIds = ids;
        EXPECT_EQ(ZTOwnUserSettings::heightFor(&user), height) << (ids ? ids->size() : -1);
    }
    EXPECT_EQ(ZTOwnUserSettings::heightFor(nullptr), 248);
}

// anna (record 702) edits her own record on the demo server.
class OwnUserSettingsTest : public FileSystemWorldTest
{
protected:
    void SetUp() override
    {
        FileSystemWorldTest::SetUp();
        signInAsAnna();
    }
    // The flow holds plain pointers to the client, the bus and the model, so it goes before the
    // base fixture takes those down. Draining in between lets work queued by its destruction run
    // while they still exist.
    void TearDown() override
    {
        m_settings.reset();
        drainMicrotasks();
        FileSystemWorldTest::TearDown();
    }
    // The reference is valid until the next make() or a reset of m_settings, as either destroys
    // the flow behind it.
    ZTOwnUserSettings &make()
    {
        m_settings = std::make_unique<ZTOwnUserSettings>(ZTOwnUserSettings::Services{
            .client = m_client.get(), .bus = &m_bus, .user = m_model.get()});
        return *m_settings;
    }
    int calls(const QString &endpoint, const QString &method) const
    {
        return int(m_server.calls(endpoint, method).size());
    }
    // Reads the server's own lock list, not the flow's view of it. Locks that another user holds
    // on the same record are left out.
    QList<EntityLocks::Lock> annasLocks() const
    {
        QList<EntityLocks::Lock> held;
        for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
            if (lock.userId == kAnna && lock.className == u"CorvaneUser")
                held << lock;
        }
        return held;
    }
    // The form's edit: one value changed in the session.
    void edit(const QString &key, const QString &value) const
    {
        // The tests call this after load() has reached Phase::editing.
        m_settings->session()->setValue(key, value);
    }
    // Pending microtasks are run first, so events still under way are included. The list grows
    // over the whole test; a second error makes two entries.
    QStringList errors() const
    {
        drainMicrotasks();
        QStringList out;
        for (const SimpleErrorEvent &e : m_errors.events)
            out << e.message;
        return out;
    }

    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<SimpleOkEvent> m_ok{m_bus};
    std::unique_ptr<ZTOwnUserSettings> m_settings;
};

// Locked first, then read; the manager's branch links are left out; released once.
TEST_F(OwnUserSettingsTest, LocksThenReadsAndReleasesExactlyOnce)
{
    ZTOwnUserSettings &settings = make();
    // The flow counts as busy from construction, before load() is called.
    EXPECT_TRUE(settings.isBusy());
    EXPECT_EQ(runTask(settings.load()), Phase::editing);
    EXPECT_FALSE(settings.isBusy());
    const QList<RecordedRequest> all = m_server.requests();
    // Gives the position of the first matching request, or -1 if there is none.
    const auto at = [&all](const char *endpoint, const char *method) {
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].endpoint == QLatin1String(endpoint) &&
                all[i].method == QLatin1String(method))
                return i;
        }
        return qsizetype(-1);
    };
    // Without this check a lock request that was never sent would have position -1 and pass the
    // comparison below.
    ASSERT_GE(at("corvaneEntityLocks", "lock"), 0);
    EXPECT_LT(at("corvaneEntityLocks", "lock"), at("corvaneUserPersister", "findById"));
    // The third value is the locked record and the fourth the user holding the lock; here both are
    // the same person.
    EXPECT_EQ(annasLocks(), (QList<EntityLocks::Lock>{{2, u"CorvaneUser"_s, kAnna, kAnna}}));
    ASSERT_TRUE(settings.record());
    EXPECT_EQ(settings.record()->id, kAnna);
    if (m_model->isManager())
        EXPECT_FALSE(settings.record()->metadataDefinitionIds->contains(1203));

    // Two explicit releases and the destruction that follows may lead to one unlock request in
    // total. The count is taken after the lock is gone and the queue drained, so that a late
    // second request would be seen.
    settings.release();
    settings.release();
    m_settings.reset();
    ASSERT_TRUE(waitUntil([this] { return annasLocks().isEmpty(); }));
    drainMicrotasks();
    EXPECT_EQ(calls(u"corvaneEntityLocks"_s, u"unlockMultiple"_s), 1);
}

// Someone else's lock, or a failed lock call: "Item is locked", nothing read, nothing to
// release. A failed read leaves Cancel, not a busy dialog.
TEST_F(OwnUserSettingsTest, RefusedLockReadsNothingAndFailedReadIsNotBusy)
{
    // Has to be set before load(), which then finds the record taken.
    m_served->locks.lock({2, u"CorvaneUser"_s, kAnna, kBas});
    ZTOwnUserSettings &refused = make();
    EXPECT_EQ(runTask(refused.load()), Phase::refused);
    EXPECT_EQ(errors(), QStringList{u"Item is locked"_s});
    EXPECT_EQ(calls(u"corvaneUserPersister"_s, u"findById"_s), 0);
    // Destroying a refused flow must not give up a lock it never got, so the other user's lock is
    // still there afterwards.
    m_settings.reset();
    drainMicrotasks();
    EXPECT_TRUE(m_served->locks.isLocked(2, u"CorvaneUser"_s, kAnna));
    EXPECT_TRUE(annasLocks().isEmpty());

    // With the lock list empty the second flow passes the lock step and fails at the read.
    m_served->locks.clear();
    m_server.setAnswerSequence(
        u"corvaneUserPersister"_s, u"findById"_s,
        {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"gone"_s))});
    ZTOwnUserSettings &failed = make();
    EXPECT_EQ(runTask(failed.load()), Phase::failed);
    EXPECT_FALSE(failed.isBusy());
    EXPECT_FALSE(failed.maySave());
}

// Findings at two fields count as two; a finding without a path is no "All fields are valid".
TEST_F(OwnUserSettingsTest, ValidationSummariesCountDistinctFields)
{
    ZTOwnUserSettings &settings = make();
    ASSERT_EQ(runTask(settings.load()), Phase::editing);
    // An empty name and an e-mail without "@" give findings at two different fields.
    edit(u"name"_s, QString());
    edit(u"email"_s, u"anna.porvelt"_s);
    const auto outcome = runTask(settings.validate());
    EXPECT_EQ(outcome.kind, ZTEditOutcome::Kind::findings);
    ASSERT_TRUE(settings.validationReport());
    EXPECT_EQ(errors(), QStringList{u"2 invalid fields"_s});

    // The name is valid again, but the e-mail is not, and the server now adds a finding that
    // belongs to no field. The run adds one error to the earlier one and sends no ok message.
    m_served->edits.switches.pathlessUserFinding = true;
    edit(u"name"_s, u"Anna"_s);
    runTask(settings.validate());
    EXPECT_EQ(errors().size(), 2);
    EXPECT_TRUE(m_ok.events.isEmpty());
    m_served->edits.switches.pathlessUserFinding = false;
    edit(u"email"_s, u"anna@porvelt.example"_s);
    runTask(settings.validate());
    drainMicrotasks();
    ASSERT_EQ(m_ok.events.size(), 1);
    EXPECT_EQ(m_ok.events.first().message, u"All fields are valid"_s);
    // A valid run also clears the report that the earlier findings had left.
    EXPECT_FALSE(settings.validationReport());
}

// A new password becomes the sign-in password; the record never keeps it, no log line shows
// it, and the flow forgets it after the save.
TEST_F(OwnUserSettingsTest, SavedPasswordSignsInAndIsKeptNowhere)
{
    const QString password = u"Zomer2027!x"_s;
    // The password travels in Base64, so the log is searched for this form as well as for the
    // plain one.
    const QString encoded = QString::fromLatin1(password.toUtf8().toBase64());
    // Set up before the flow, so that lines logged during load() are captured too.
    testing::CapturedLog log;
    ZTOwnUserSettings &settings = make();
    ASSERT_EQ(runTask(settings.load()), Phase::editing);
    // Each change replaces the one before it: the weak entry blocks Save, the next one allows it
    // again.
    settings.passwordChanged(u"abc"_s);
    EXPECT_FALSE(settings.maySave());
    settings.passwordChanged(password);
    EXPECT_TRUE(settings.maySave());
    edit(u"name"_s, u"Anna Admin"_s);
    const auto outcome = runTask(settings.save());
    EXPECT_TRUE(outcome.isSaved());
    EXPECT_FALSE(settings.hasNewPassword());
    const QList<RecordedRequest> updates = m_server.calls(u"corvaneUserPersister"_s, u"update"_s);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(CorvaneUser::fromJson(updates.first().argument(u"user")).getString(u"password"_s),
              encoded);
    // The update request carried the password, yet the stored record has an empty one. Version 2
    // shows that the record itself was written.
    const JsonMapPtr stored = m_served->records.record(u"CorvaneUser"_s, kAnna);
    EXPECT_EQ(stored->value(u"version").toInt(), 2);
    EXPECT_TRUE(CorvaneUser::fromJson(JsonValue(stored)).getString(u"password"_s).isEmpty());
    for (const LogRecord &r : log.records) {
        EXPECT_FALSE(r.message.contains(password)) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(encoded)) << r.message.toStdString();
    }
    // The old password must stop working as well; accepting the new one alone would not show that
    // it was replaced.
    EXPECT_FALSE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
    EXPECT_TRUE(signIn(u"anna@porvelt.example"_s, password));
}

// While another user holds the lock the server stores nothing, and the flow says so.
TEST_F(OwnUserSettingsTest, UpdateIsRefusedWhileAnotherUserHoldsTheLock)
{
    ZTOwnUserSettings &settings = make();
    ASSERT_EQ(runTask(settings.load()), Phase::editing);
    // Placed after load(), so the flow is already editing when the save meets another user's lock.
    m_served->locks.lock({2, u"CorvaneUser"_s, kAnna, kBas});
    settings.passwordChanged(u"Zomer2027!x"_s);
    // Taken before the save, so the comparison doesn't rest on a fixed version number.
    const qint64 version =
        m_served->records.record(u"CorvaneUser"_s, kAnna)->value(u"version").toInt();
    edit(u"name"_s, u"Anna B"_s);
    EXPECT_EQ(runTask(settings.save()).kind, ZTEditOutcome::Kind::refused);
    EXPECT_EQ(m_served->records.record(u"CorvaneUser"_s, kAnna)->value(u"version").toInt(),
              version);
    // The password change is refused together with the record: the old password still signs in.
    EXPECT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
}

} // namespace zt::own_user_settings_test
