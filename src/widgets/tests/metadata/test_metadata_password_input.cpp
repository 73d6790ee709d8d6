/*
 * Drives the text editor in its password mode, from the hint it opens with to a password generated
 * by the demo server. The fixture builds a user-info model and a password service on one client
 * and offers both through a scope; open() puts an editor into a new window below that scope.
 * Typing and generating then change the editor's value, its strength display and the record, and
 * the tests read these back. Answers come asynchronously, so the tests wait for a change count or
 * for a held reply.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../../core/tests/models/user_info/user_info_fixture.h"
#include "text_fields_fixture.h"

#include "core/services/login_form_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/password/zt_password_strength.h"
#include "widgets/inputs/zt_password_input.h"
#include "zt_captured_log.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace zt::text_fields_test {
namespace password_input_test {

using Mode = ZTMetadataInputtypesEditorsTextInputMode;

// A password field's editor in a window that provides the server's password service, the bus
// and, when signed in, the user-info model.
class MetadataPasswordInputTest : public DemoClientTest
{
protected:
    // The base set-up runs first because the model and the service are built on m_client. The
    // service's factory keeps a plain pointer to the client, which must outlive the services made
    // from it.
    void SetUp() override
    {
        DemoClientTest::SetUp();
        m_userSession.signedIn = true;
        m_user = std::make_unique<ZTUserInfoModel>(*m_client, m_userSession, m_bus, m_configuration,
                                                   nullptr, m_customers);
        m_scope.provide<ILoginFormService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<LoginFormService>(*client);
        });
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        m_scope.provideExternal<ZTUserInfoModel>(m_user.get());
    }
    void TearDown() override
    {
        // The window with its editor goes before the model. The microtasks are drained in between,
        // so that work queued by the closing widgets runs while the model still exists.
        m_window.reset();
        drainMicrotasks();
        m_user.reset();
        drainMicrotasks();
    }

    ZTMetadataEditorTextInput *open(TextFieldWorld &world)
    {
        world.extra.set(u"mode"_s, ZTMetadataEditorTextInput::modeValue(Mode::password));
        // Opening again replaces the window and so destroys the previous editor; a pointer from an
        // earlier open() is dead after this line.
        m_window = std::make_unique<QWidget>();
        // The nested provider belongs to the window and links it to the services of m_scope. It is
        // put there before the editor is made.
        auto *inner = new ZTProvider(m_window.get(), &m_scope);
        Q_UNUSED(inner);
        auto *editor = world.edit<ZTMetadataEditorTextInput>(m_window.get());
        m_window->resize(500, 200);
        m_window->show();
        return editor;
    }
    QList<RecordedRequest> generated() const
    {
        return m_server.calls(u"corvanePublicApi"_s, u"generatePassword"_s);
    }

    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_userSession;
    user_info_test::FakeConfiguration m_configuration;
    user_info_test::FakeProvider<CorvaneCustomer> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_user;
    ZTProvider m_scope;
    std::unique_ptr<QWidget> m_window;
};

TEST_F(MetadataPasswordInputTest, HintsFollowTheRecordAndTheSignIn)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> id;
        bool signedIn;
        QString locale;
        QString hint;
    };
    // The last case has the same stored record and locale as the second and differs only in the
    // sign-in, which alone turns the hint into "--".
    const Case cases[] = {
        {"new record", std::nullopt, true, u"en_GB"_s, u"please provide a password"_s},
        {"stored record", 4711, true, u"en_GB"_s, u"leave blank for current password"_s},
        {"stored record, Dutch", 4711, true, u"nl_NL"_s, u"laat leeg voor huidig wachtwoord"_s},
        {"nobody signed in", 4711, false, u"en_GB"_s, u"--"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TextFieldsLocale locale(c.locale);
        m_userSession.signedIn = c.signedIn;
        TextFieldWorld world(u"TextInput"_s);
        world.record->id = c.id;
        // A stored value is needed here: without one, the empty input checked below would prove
        // nothing.
        world.store(u"stored-secret"_s);
        ZTMetadataEditorTextInput *editor = open(world);
        ASSERT_NE(editor->passwordInput(), nullptr);
        EXPECT_EQ(editor->passwordInput()->input()->hintText(), c.hint);
        EXPECT_EQ(editor->passwordInput()->text(), u""_s) << "never starts with the stored value";
        // The untouched editor gives an empty text, not none and not the stored value.
        EXPECT_EQ(editor->getValue(), FieldValue(u""_s));
    }
}

TEST_F(MetadataPasswordInputTest, StrengthShowsAfterTheFirstChangeAndAGeneratedPasswordInClear)
{
    // Capturing starts before the editor is made, so the search at the end covers its whole life.
    testing::CapturedLog log;
    TextFieldWorld world(u"TextInput"_s);
    world.store(u"stored-secret"_s);
    ZTMetadataEditorTextInput *editor = open(world);
    ASSERT_NE(editor->generateButton(), nullptr);
    // Opening the editor on a stored password creates no strength display; the first typed
    // character does.
    EXPECT_EQ(editor->strengthChecker(), nullptr);
    EXPECT_FALSE(editor->strength().has_value());

    QLineEdit *line = editor->passwordInput()->input()->lineEdit();
    line->setFocus();
    // The spaces at both ends are part of the test: a trimmed value would be "Typed pass" and
    // would fail the comparisons below.
    QTest::keyClicks(line, u" Typed pass "_s);
    ASSERT_NE(editor->strengthChecker(), nullptr);
    EXPECT_EQ(editor->strength(), PasswordStrengths::calculate(u" Typed pass "_s));
    EXPECT_EQ(editor->strengthChecker()->strength(), editor->strength());
    EXPECT_EQ(editor->getValue(), FieldValue(u" Typed pass "_s)) << "a password is not trimmed";
    // The typing has already raised the count, so the wait below looks for a change beyond this
    // number.
    const int typedChanges = *world.changes;
    EXPECT_GT(typedChanges, 0);

    // The click's task is started without being awaited; its end is seen by the change it reports.
    detach(editor->ON_PasswordGeneratorClick(), "generate");
    ASSERT_TRUE(waitUntil([&] { return *world.changes > typedChanges; }));
    ASSERT_EQ(generated().size(), 1);
    EXPECT_EQ(generated().first().argument(u"length").toInt(), 10);
    const QString password = editor->passwordInput()->text();
    EXPECT_EQ(password.size(), 10);
    EXPECT_FALSE(editor->passwordInput()->isObscured());
    EXPECT_EQ(editor->getValue(), FieldValue(password));
    EXPECT_EQ(editor->strengthChecker()->strength(), PasswordStrengths::calculate(password));

    // The value goes to the record's field "f", while the input keeps showing the generated
    // password.
    editor->setValue(u"set-by-host"_s);
    EXPECT_EQ(editor->passwordInput()->text(), password) << "setValue leaves the input alone";
    EXPECT_EQ(world.record->getField(u"f"_s), FieldValue(u"set-by-host"_s));

    for (const LogRecord &record : log.records) {
        EXPECT_FALSE(record.message.contains(password)) << record.message.toStdString();
        // Searched without the outer spaces, so a trimmed copy in the log is found as well as the
        // full one.
        EXPECT_FALSE(record.message.contains(u"Typed pass"_s)) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains(u"stored-secret"_s)) << record.message.toStdString();
    }
}

TEST_F(MetadataPasswordInputTest, APasswordArrivingAfterTheEditorWentIsDropped)
{
    // The hold callback parks the reply's sender here, so the test decides when the answer leaves
    // the server.
    std::function<void()> send;
    m_server.setAnswerSequence(
        u"corvanePublicApi"_s, u"generatePassword"_s,
        {HttpReply{.status = 200,
                   .body = QByteArrayLiteral("\"Late#Pass12\""),
                   .hold = [&](std::function<void()> sender) { send = std::move(sender); }}});
    TextFieldWorld world(u"TextInput"_s);
    ZTMetadataEditorTextInput *editor = open(world);
    detach(editor->ON_PasswordGeneratorClick(), "generate");
    // A filled sender means the request has reached the server, so the editor is deleted while its
    // answer is still pending.
    ASSERT_TRUE(waitUntil([&] { return bool(send); }));
    // A QPointer turns null when its object is destroyed, which proves that the input went
    // together with the editor.
    QPointer<ZTPasswordInput> input = editor->passwordInput();
    delete editor;
    ASSERT_TRUE(input.isNull());
    // The exchange empties the variable and calls the sender it held, so the reply is sent once.
    std::exchange(send, {})();
    // A later call answers after the held one: by then the late password has arrived.
    LoginFormService service(*m_client);
    const CallResult<QString> later = runTask(service.generatePassword());
    ASSERT_TRUE(later.isAnswered());
    drainMicrotasks();
    // Two requests are expected: the held one of the deleted editor and the later one made
    // directly.
    EXPECT_EQ(generated().size(), 2);
    EXPECT_EQ(*world.changes, 0);
    // Nothing was stored in this test, so a field that is still none shows that the late password
    // did not reach the record.
    EXPECT_TRUE(isNone(world.record->getField(u"f"_s)));
}

} // namespace password_input_test
} // namespace zt::text_fields_test
