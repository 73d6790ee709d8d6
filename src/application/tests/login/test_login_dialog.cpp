/*
 * Drives the login dialog with synthetic clicks and keystrokes, then checks its controls, its
 * model and the requests a loopback server recorded. A test first prepares the server's answers,
 * the customer or the cookies, gets a dialog from open(), switches forms with setForm() and finds
 * the current form's parts by name with control(). Answers arrive through the event loop, so the
 * tests wait with settle(), waitUntil() or runEventsFor() before they look at an effect. The last
 * test builds its windows itself, because there the order of choosing the form and showing the
 * window is what is compared.
 */
#include "desktop/desktop_world.h"
#include "login_dialog_fixture.h"
#include "widgets/common/zt_scope_context.h"

#include "application/customer/zt_edition_parts.h"
#include "application/desktop/zt_maintenance_poller.h"
#include "application/l10n/application_text.h"
#include "application/registry/zt_widget_factory.h"
#include "application/routes/my_login_page.h"
#include "core/apps/tags/zt_application_tags.h"
#include "pkg_core/zt_detach.h"
#include "pkg_locale/zt_locale_picker.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/password/zt_password_strength.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/inputs/zt_email_input.h"
#include "widgets/inputs/zt_password_input.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace zt {
namespace {

using Forms = EmailAuthenticationForms;
using login_test::LoginDialogTest;

// A null target is recorded as a fatal failure, but that returns from this helper alone: the
// calling test runs on without the click having been sent.
void click(QWidget *target)
{
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// Sends one key at a time, so the edit passes through every intermediate value as it does under a
// person's hands: "ann" goes through "a" and "an". Text already in the edit is not cleared first.
void typeInto(QLineEdit *edit, const QString &text)
{
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The search goes down through all levels of children, so the edit need not be a direct child. A
// null input gives null, which typeInto() then reports as a failure.
QLineEdit *lineOf(QWidget *input)
{
    return input ? input->findChild<QLineEdit *>() : nullptr;
}

// Counts what the server has recorded so far, so the number grows during a test; compare it with a
// total, not with the calls since the last check. The cast lets it be compared with plain int
// literals.
int isEmptyCalls(const LoopbackServer &server)
{
    return int(server.calls(u"corvanePublicApi"_s, u"isEmpty"_s).size());
}

// The maker's name counts in whatever case it is written: three spellings of it give no poller,
// and neither does a null name. The one other name gives a poller.
TEST_F(LoginDialogTest, WatchesMaintenanceOnlyForANamedEditionOtherThanTheMakersOwn)
{
    const struct
    {
        QString edition;
        bool poller;
    } cases[] = {
        {QString(), false},          {u"zelmotarrowin"_s, false}, {u"ZelmoTarrowin"_s, false},
        {u"ZELMOTARROWIN"_s, false}, {u"Porvelt"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edition.toStdString());
        // Has to come before open(), because the poller is looked at as soon as the dialog is
        // there.
        m_configuration->setCustomer(c.edition);
        ZTLoginDialog &dialog = open();
        EXPECT_EQ(dialog.poller() != nullptr, c.poller);
        // Out of maintenance the sign-in form shows either way.
        EXPECT_TRUE(waitUntil([&] { return dialog.frame() != nullptr; }));
        EXPECT_EQ(dialog.model().form(), Forms::login);
    }
}

TEST_F(LoginDialogTest, EditionDialogShowsTheMaintenanceNoticeWhileTheServerIsInMaintenance)
{
    m_answers.switches.maintenance = true;
    m_configuration->setCustomer(u"Porvelt"_s);
    ZTLoginDialog::Options options = fast();
    // With a debounce of 20 ms and a poll every 50 ms, both the start and the end of the
    // maintenance are noticed well within a wait.
    options.poller.debounceMs = 20;
    options.poller.interval = 50ms;
    ZTLoginDialog &dialog = open(options);
    ASSERT_NE(dialog.poller(), nullptr);
    // Both conditions are needed: the maintenance state can already be true while the dialog still
    // has its form, and the notice is looked up right after this.
    ASSERT_TRUE(waitUntil([&] { return m_maintenance->maintenance() && !dialog.form(); }));
    settle();
    auto *notice = qobject_cast<ZTDialog *>(dialog.poller()->shown());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->header()->heading()->shownText(),
              ApplicationText::current().loginMaintenanceTitle());
    EXPECT_FALSE(notice->isProcessing());
    EXPECT_EQ(notice->footer(), nullptr) << "no controls";
    EXPECT_EQ(notice->box()->width(), ZTLoginDialog::kDefaultWidth);
    EXPECT_TRUE(notice->findChildren<QLineEdit *>().isEmpty());

    // The test changes nothing but the server's answer. That the form comes back shows that
    // polling goes on while the notice is up.
    m_answers.switches.maintenance = false;
    ASSERT_TRUE(waitUntil([&] { return dialog.frame() != nullptr; }));
    EXPECT_EQ(dialog.model().form(), Forms::login);
}

TEST_F(LoginDialogTest, RememberedEmailFillsTheFieldOtherwiseTheEmptyFieldTakesTheFocus)
{
    {
        SCOPED_TRACE("nothing remembered");
        ZTLoginDialog &dialog = open();
        // Qt reports a focus widget only inside an active window, so without these two lines the
        // focus check below would wait in vain.
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto *email = control<ZTEmailInput>("email");
        ASSERT_NE(email, nullptr);
        EXPECT_TRUE(email->text().isEmpty());
        // The focus sits on the line edit inside the input and not on the input itself, hence the
        // question about an ancestor instead of a comparison of pointers.
        EXPECT_TRUE(waitUntil([&] { return email->isAncestorOf(QApplication::focusWidget()); }));
    }
    {
        SCOPED_TRACE("remembered");
        // Stored before the dialog opens, and with capitals on purpose: the field has to end up
        // with the lower-case address.
        m_application.cookies.insert(ZTLoginDialog::kEmailCookie.toString(), u"Ann@Example.com"_s);
        ZTLoginDialog &dialog = open();
        // The address arrives after the form showed: the input is made again with it.
        EXPECT_TRUE(waitUntil([&] {
            // Looked up again on each poll. The input is replaced when the address arrives, so a
            // pointer taken before the wait would belong to the old one.
            auto *email = control<ZTEmailInput>("email");
            return email && email->text() == kEmail;
        }));
        // findChildren() finds hidden widgets too, so a replaced input that was merely hidden
        // would be counted here.
        EXPECT_EQ(dialog.findChildren<ZTEmailInput *>().size(), 1);
        auto *password = control<ZTPasswordInput>("password");
        ASSERT_NE(password, nullptr);
        EXPECT_TRUE(password->text().isEmpty()) << "a password is never prefilled";
    }
}

TEST_F(LoginDialogTest, TypingUpdatesTheControlsInPlaceSoFocusAndCaretStay)
{
    ZTLoginDialog &dialog = open();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The create form has three values to fill in, and its button stays disabled until the last of
    // them, the password, is there. The checks on the button below follow that order.
    setForm(Forms::create);
    auto *user = control<ZTTextInput>("username");
    auto *email = control<ZTEmailInput>("email");
    auto *create = control<ZTButton>("primary");
    ASSERT_TRUE(user && email && create);
    EXPECT_TRUE(create->isDisabledButton());

    typeInto(user->lineEdit(), u"ann"_s);
    typeInto(lineOf(email), u"ann@exam"_s);
    settle();
    QLineEdit *line = lineOf(email);
    // Compares pointers: an input made anew would show the same text but would have lost the focus
    // and the caret.
    EXPECT_EQ(control<ZTEmailInput>("email"), email) << "no new input while typing";
    EXPECT_EQ(QApplication::focusWidget(), line);
    // "ann@exam" has 8 characters, so the caret stands at 8. The 7 of "ple.com" bring it to 15
    // further down. Writing the model's text back into the edit could move it.
    EXPECT_EQ(line->cursorPosition(), 8);
    QTest::keyClicks(line, u"ple.com"_s);
    settle();
    EXPECT_EQ(dialog.model().email(), kEmail);
    EXPECT_TRUE(email->isValidAddress());
    EXPECT_NE(email->textColor(), ZTPasswordInput::shortColor()) << "a valid address is not red";
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(line->cursorPosition(), 15);
    EXPECT_TRUE(create->isDisabledButton()) << "no password yet";

    auto *password = control<ZTPasswordInput>("password");
    ASSERT_NE(password, nullptr);
    typeInto(lineOf(password), kPassword);
    settle();
    EXPECT_EQ(control<ZTButton>("primary"), create);
    EXPECT_FALSE(create->isDisabledButton());
}

TEST_F(LoginDialogTest, EveryFormShowsProcessingAndBlocksInputWhileBusy)
{
    ZTLoginDialog &dialog = open();
    for (Forms form :
         {Forms::login, Forms::create, Forms::confirmCreate, Forms::reset, Forms::confirmReset}) {
        SCOPED_TRACE(int(form));
        setForm(form);
        // Kept to compare by identity once busy is raised: the form has to change its look without
        // being replaced.
        QWidget *shown = dialog.form();
        ASSERT_NE(dialog.frame(), nullptr);
        EXPECT_FALSE(dialog.frame()->isProcessing());
        EXPECT_FALSE(dialog.blocker()->isDisabledFlag());
        EXPECT_EQ(dialog.frame()->box()->width(), ZTLoginDialog::kDefaultWidth);

        // Raised directly on the dialog's counter with no operation behind it, so the check covers
        // what busy does to the form and nothing a server call might add.
        dialog.busy().increment();
        settle();
        EXPECT_EQ(dialog.form(), shown) << "busy updates the form, it does not make a new one";
        EXPECT_TRUE(dialog.frame()->isProcessing());
        EXPECT_TRUE(dialog.blocker()->isDisabledFlag());
        EXPECT_TRUE(ZTDisabled::ignoresPointer(control<QWidget>("primary")));

        // Pairs with the increment above. Left out, the next form in the loop would start busy and
        // fail its first checks.
        dialog.busy().decrement();
        settle();
        EXPECT_FALSE(dialog.frame()->isProcessing());
        EXPECT_FALSE(dialog.blocker()->isDisabledFlag());
    }
}

TEST_F(LoginDialogTest, FailedSignInKeepsTheEmailEmptiesThePasswordAndStillRemembersTheEmail)
{
    ZTLoginDialog &dialog = open();
    // Typed with leading spaces and capitals, so that the remembered address further down shows
    // whether it was normalised.
    typeInto(lineOf(control<ZTEmailInput>("email")), u"  Ann@Example.com"_s);
    typeInto(lineOf(control<ZTPasswordInput>("password")), u"wrong-password"_s);
    settle();
    click(control<ZTButton>("primary")->ink());
    settle();
    EXPECT_TRUE(dialog.frame()->isProcessing()) << "busy from the click on";

    // Waits for two things, the end of busy and the write of the e-mail, so the test does not
    // depend on which of them comes first.
    ASSERT_TRUE(
        waitUntil([&] { return dialog.busy().isNotBusy() && !m_application.writes.isEmpty(); }));
    settle();
    ZTSnackbar *snackbar = ZTSnackbar::current(&dialog);
    ASSERT_NE(snackbar, nullptr);
    EXPECT_EQ(snackbar->text(), ApplicationText::current().loginFailed());
    EXPECT_EQ(snackbar->background(), QColor::fromRgba(0xFFFF0000));
    EXPECT_EQ(snackbar->icon(), ZTControlIcons::error);

    EXPECT_EQ(dialog.model().form(), Forms::login);
    // Compared trimmed and in lower case, which leaves open whether the field shows the address as
    // typed or as the model holds it.
    EXPECT_EQ(control<ZTEmailInput>("email")->text().trimmed().toLower(), kEmail);
    EXPECT_TRUE(control<ZTPasswordInput>("password")->text().isEmpty());
    // No password and an empty one count as the same here.
    EXPECT_EQ(dialog.model().password().value_or(QString()), QString());
    // Comparing the whole list also proves that there was a single write, under the one cookie
    // name, and that the password was not stored with it.
    const QList<QPair<QString, QString>> expected{{u"last.login.email"_s, kEmail}};
    EXPECT_EQ(m_application.writes, expected);
    EXPECT_FALSE(dialog.frame()->isProcessing());
}

TEST_F(LoginDialogTest, SuccessfulSignInRemembersTheEmailWithoutTheSnackbar)
{
    ZTLoginDialog &dialog = open();
    typeInto(lineOf(control<ZTEmailInput>("email")), kEmail);
    typeInto(lineOf(control<ZTPasswordInput>("password")), kPassword);
    settle();
    // Calls the handler directly, without a click on the button; the way from the click to the
    // operation is covered by the failed sign-in.
    dialog.ON_LoginClick();
    ASSERT_TRUE(waitUntil([&] { return !m_application.writes.isEmpty(); }));
    EXPECT_EQ(m_application.writes.last().second, kEmail);
    ZTSnackbar *snackbar = ZTSnackbar::current(&dialog);
    EXPECT_EQ(snackbar, nullptr) << (snackbar ? snackbar->text().toStdString() : std::string());
    // This is what proves the sign-in. The remembered e-mail alone does not, since a refused
    // sign-in writes it as well.
    EXPECT_FALSE(m_server.liveKeys().isEmpty());
}

TEST_F(LoginDialogTest, KeyButtonAsksForAPasswordOfTenAndShowsItInClearWithItsStrength)
{
    ZTLoginDialog &dialog = open();
    dialog.model().setEmail(kEmail);
    // Without a code the key, the password, the strength display and the main button are all out
    // of use; typing the code releases the first two, and the generated password then enables the
    // button.
    setForm(Forms::confirmReset);
    auto *key = control<QWidget>("key");
    ASSERT_NE(key, nullptr);
    auto *strength = control<ZTPasswordStrengthChecker>("strength");
    ASSERT_NE(strength, nullptr);
    EXPECT_TRUE(ZTDisabled::ignoresPointer(key)) << "no code yet";
    EXPECT_TRUE(control<ZTPasswordInput>("password")->isDisabled());
    EXPECT_TRUE(ZTDisabled::ignoresPointer(strength));
    EXPECT_TRUE(control<ZTButton>("primary")->isDisabledButton());

    typeInto(control<ZTTextInput>("code")->lineEdit(), u"123456"_s);
    settle();
    EXPECT_FALSE(ZTDisabled::ignoresPointer(key));
    EXPECT_FALSE(control<ZTPasswordInput>("password")->isDisabled());
    EXPECT_TRUE(control<ZTPasswordInput>("password")->isObscured());

    click(qobject_cast<ZTIconButton *>(key)->ink());
    // The counter goes up when the answer has been taken, so from here on the password can be read
    // from the model.
    ASSERT_TRUE(waitUntil([&] { return dialog.model().passwordGeneratedCount() == 1; }));
    settle();
    const auto calls = m_server.calls(u"corvanePublicApi"_s, u"generatePassword"_s);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().argument(u"length").toInt(), 10);

    // Fetched after the answer, so that the checks read the input the form has now and not one
    // from before the click.
    auto *password = control<ZTPasswordInput>("password");
    ASSERT_NE(password, nullptr);
    const QString generated = dialog.model().password().value_or(QString());
    EXPECT_EQ(generated.size(), 10);
    EXPECT_EQ(password->text(), generated);
    EXPECT_FALSE(password->isObscured()) << "a generated password shows in clear";
    EXPECT_EQ(strength->strength(), dialog.model().passwordStrength());
    // Stops the test before the next line dereferences an empty optional. That line relies on the
    // enumerators being in rising order, so it accepts strong and whatever ranks above it.
    ASSERT_TRUE(strength->strength().has_value());
    EXPECT_GE(*strength->strength(), PasswordStrength::strong);
    EXPECT_FALSE(control<ZTButton>("primary")->isDisabledButton());
}

// Two presses of the key, the first one's answer coming last: only the later press's password
// is taken.
TEST_F(LoginDialogTest, OnlyTheLatestKeyPressSetsThePassword)
{
    ZTLoginDialog &dialog = open();
    dialog.model().setEmail(kEmail);
    setForm(Forms::confirmReset);
    typeInto(control<ZTTextInput>("code")->lineEdit(), u"123456"_s);
    settle();
    // Receives the function that sends the held first answer. Until the test calls it, the first
    // key press stays without a reply.
    std::function<void()> sendFirst;
    // The replies are given out in the order of the calls: the first request gets the held one,
    // the second is answered at once.
    m_server.setAnswerSequence(
        u"corvanePublicApi"_s, u"generatePassword"_s,
        {HttpReply{.status = 200,
                   .body = QByteArrayLiteral("\"Tulip#First1\""),
                   .hold = [&](std::function<void()> send) { sendFirst = std::move(send); }},
         HttpReply{200, QByteArrayLiteral("\"Tulip#Second2\"")}});
    detach(dialog.ON_PasswordGeneratorClick(), "first key press");
    // The first request has to be at the server before the second press, or the two requests could
    // take each other's replies.
    ASSERT_TRUE(waitUntil([&] { return bool(sendFirst); }));
    detach(dialog.ON_PasswordGeneratorClick(), "second key press");
    ASSERT_TRUE(waitUntil([&] { return dialog.model().passwordGeneratedCount() > 0; }));
    // Empties the variable before the call, so the held answer goes out once.
    std::exchange(sendFirst, {})();
    // Time for the late answer to arrive: taken, it would count a second password.
    runEventsFor(200);
    settle();
    EXPECT_EQ(m_server.calls(u"corvanePublicApi"_s, u"generatePassword"_s).size(), 2);
    // One password taken against two requests made: both presses asked the server, and the late
    // "Tulip#First1" was dropped.
    EXPECT_EQ(dialog.model().passwordGeneratedCount(), 1);
    EXPECT_EQ(dialog.model().password(), std::optional<QString>(u"Tulip#Second2"_s));
}

TEST_F(LoginDialogTest, WithoutTheLocalePickerTheLoginButtonFillsTheFooter)
{
    for (const bool picker : {true, false}) {
        SCOPED_TRACE(picker);
        ZTLoginDialog &dialog = open(fast({.showLocalePicker = picker}));
        ZTDialogFooter *footer = dialog.frame()->footer();
        auto *login = control<ZTButton>("primary");
        ASSERT_TRUE(footer && login);
        // The footer's row of controls, inside its padding.
        QWidget *host = login->parentWidget();
        // The button's parent carries the footer's row layout, so the button's geometry and the
        // row's margins are in the same coordinates.
        ASSERT_EQ(host->layout(), footer->row());
        const QRect row = host->rect().marginsRemoved(footer->row()->contentsMargins());
        ASSERT_GT(row.width(), 200);
        auto *locale = control<ZTLocalePicker>("locale");
        EXPECT_EQ(locale != nullptr, picker);
        if (picker) {
            EXPECT_LT(login->width(), row.width() / 2);
            EXPECT_EQ(login->geometry().right(), row.right());
            // mapTo() brings the picker's corner into the coordinates of the row, whatever widgets
            // lie between the two.
            EXPECT_EQ(locale->mapTo(host, QPoint(0, 0)).x(), row.left());
        } else {
            // The expected y and height are the button's own, so the comparison is really about
            // the left edge and the width.
            EXPECT_EQ(login->geometry(),
                      QRect(row.left(), login->y(), row.width(), login->height()));
        }
    }
}

TEST_F(LoginDialogTest, AccountCreationIsAskedAgainEachTimeTheLoginFormShows)
{
    ZTLoginDialog &dialog = open();
    ASSERT_TRUE(waitUntil([&] { return control<ZTFlatButton>("create") != nullptr; }));
    EXPECT_EQ(isEmptyCalls(m_server), 2) << "the model's question and the form's";
    EXPECT_EQ(control<ZTFlatButton>("create")->fields().label(),
              ApplicationText::current().loginCreateTitle());
    for (int i = 0; i < 3; ++i)
        dialog.repaint();
    // Gives a request caused by painting the time to reach the server before the count is read.
    runEventsFor(50);
    EXPECT_EQ(isEmptyCalls(m_server), 2) << "painting asks nothing";

    setForm(Forms::reset);
    EXPECT_EQ(control<ZTFlatButton>("create"), nullptr);
    setForm(Forms::login);
    ASSERT_TRUE(waitUntil([&] { return control<ZTFlatButton>("create") != nullptr; }));
    // Coming back to the login form adds one question, 2 to 3. The model was not made anew, so its
    // own question is not repeated.
    EXPECT_EQ(isEmptyCalls(m_server), 3);

    click(control<ZTFlatButton>("create")->ink());
    settle();
    EXPECT_EQ(dialog.model().form(), Forms::create);
}

TEST_F(LoginDialogTest, WithCustomersOnlyTheForgottenPasswordLinkShows)
{
    // Set before open(), because the model asks while the dialog is being made.
    m_server.setResult(u"corvanePublicApi"_s, u"isEmpty"_s, false);
    ZTLoginDialog &dialog = open();
    ASSERT_TRUE(waitUntil([&] { return isEmptyCalls(m_server) == 1; }));
    runEventsFor(50);
    EXPECT_EQ(isEmptyCalls(m_server), 1) << "not offered: the form does not ask";
    EXPECT_EQ(control<ZTFlatButton>("create"), nullptr);
    auto *forgot = control<ZTFlatButton>("forgot");
    ASSERT_NE(forgot, nullptr);
    click(forgot->ink());
    settle();
    EXPECT_EQ(dialog.model().form(), Forms::reset);
}

TEST_F(LoginDialogTest, RegistryRowMakesTheDialogAndTheLoginPageShowsItCentred)
{
    ZTWidgetFactory registry;
    testing::ScopeWindow place(m_scope);
    std::unique_ptr<QWidget> made(registry.create(ZTComponentTags::loginDialog,
                                                  componentContextOf(m_scope), std::nullopt,
                                                  std::nullopt, &place));
    auto *dialog = qobject_cast<ZTLoginDialog *>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().width, 360);
    EXPECT_TRUE(dialog->options().showLocalePicker);
    EXPECT_TRUE(dialog->options().entryAnimation);
    // Dropped before the page makes its own dialog, and while the window handed to the factory
    // still stands.
    made.reset();

    m_scope.provideExternal<IWidgetFactory>(&registry);
    // The page's desktop places the dialog from the shipped configuration.
    app_test::DesktopWorld desktops(*m_client, m_bus, m_application);
    desktops.provideIn(m_scope, false);
    ASSERT_TRUE(desktops.install(u"default_config"_s));
    testing::ScopeWindow window(m_scope);
    auto *page = new MyLoginPage(componentContextOf(m_scope), false, &window);
    window.resize(1200, 800);
    page->resize(window.size());
    window.show();
    settle();
    QWidget *shown = page->loginDialog();
    ASSERT_NE(qobject_cast<ZTLoginDialog *>(shown), nullptr);
    const QRect body = page->body()->rect();
    const QRect placed = shown->geometry();
    // One pixel of tolerance, because QRect::center() gives whole pixels: a rectangle with an odd
    // width and one with an even width cannot share an exact centre.
    EXPECT_LE(std::abs(placed.center().x() - body.center().x()), 1);
    EXPECT_LE(std::abs(placed.center().y() - body.center().y()), 1);
}

// What a form's layout gives its parts: the footer's buttons (where their labels are drawn) and
// the explanation's text (the height it has against the height its width needs).
struct FormGeometry
{
    // Stored at the origin with the button's size, so that a label rectangle in the button's own
    // coordinates can be tested against it with contains().
    QList<QRect> buttons;
    QList<QRect> labels;
    // Runs in parallel with neededHeights: entry i of both belongs to the same label.
    QList<QSize> texts;
    QList<int> neededHeights;
    bool operator==(const FormGeometry &) const = default;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay next to the
// struct. Without it a failed comparison would print raw bytes.
void PrintTo(const FormGeometry &g, std::ostream *out)
{
    const auto rects = [](const QList<QRect> &all) {
        QStringList parts;
        for (const QRect &r : all)
            parts << u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        return parts.join(u"; "_s).toStdString();
    };
    *out << "buttons [" << rects(g.buttons) << "] labels [" << rects(g.labels) << "] texts [";
    // value(i) gives 0 past the end of the list, so printing does not fail even if the two lists
    // differ in length.
    for (qsizetype i = 0; i < g.texts.size(); ++i)
        *out << g.texts[i].width() << "x" << g.texts[i].height() << " needs "
             << g.neededHeights.value(i) << "; ";
    *out << "]";
}

// A null form or an absent button gives shorter lists and no failure. Two empty results would
// compare equal, which is why the test checks the number of buttons and texts before it compares.
FormGeometry geometryOf(QWidget *form)
{
    FormGeometry g;
    if (!form)
        return g;
    for (const char *name : {"cancel", "primary"}) {
        auto *button = form->findChild<ZTButtonBase *>(QString::fromLatin1(name));
        if (!button)
            continue;
        g.buttons << QRect(QPoint(), button->size());
        g.labels << button->labelRect();
    }
    // Only wrapped labels have a height that depends on their width, and an empty one has nothing
    // to cut off.
    for (ZTTextLabel *text : form->findChildren<ZTTextLabel *>()) {
        if (!text->wordWrap() || text->text().isEmpty())
            continue;
        g.texts << text->size();
        g.neededHeights << text->heightForWidth(text->width());
    }
    return g;
}

// A form made once the dialog is on the screen (the reset form after "forgot password") lays
// out as the same form made before the dialog first showed: every button's label inside its
// button, every wrapped explanation as tall as its width needs. In the plain dialog and in the
// customer edition's (the flat look, filled buttons without icon, its own width).
TEST_F(LoginDialogTest, AFormMadeAfterTheDialogShowedLaysOutAsOneMadeBefore)
{
    struct Host
    {
        const char *name;
        bool edition;
    };
    for (const Host host : {Host{"plain", false}, Host{"edition", true}}) {
        SCOPED_TRACE(host.name);
        for (const Forms form : {Forms::reset, Forms::confirmReset}) {
            SCOPED_TRACE(static_cast<int>(form));
            const auto make = [&](bool formFirst) {
                // The old window goes first and its pending events are run, so nothing of the
                // earlier layout reaches the new one. m_dialog is set again below before it is
                // used.
                m_window.reset();
                settle();
                m_window = std::make_unique<testing::ScopeWindow>(m_scope);
                m_window->resize(1280, 800);
                if (host.edition) {
                    m_dialog =
                        m_window->place<ZTEditionLoginDialog>(testing::contextAt(m_window.get()))
                            ->dialog();
                } else {
                    m_dialog =
                        m_window->place<ZTLoginDialog>(testing::contextAt(m_window.get()), fast());
                }
                // The one difference between the two runs: here the form is chosen before the
                // first show, below it is chosen after the window was exposed and has settled.
                if (formFirst)
                    m_dialog->model().setForm(form);
                m_window->show();
                // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion
                // would need a plain return.
                EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
                settle();
                if (!formFirst)
                    setForm(form);
                EXPECT_TRUE(waitUntil([&] {
                    return m_dialog->form() && m_dialog->model().form() == form &&
                           control<ZTButtonBase>("primary");
                }));
                settle();
                return geometryOf(m_dialog->form());
            };
            // The result holds copied rectangles and no widgets, so it stays valid when the second
            // call destroys this window.
            const FormGeometry before = make(true);
            const FormGeometry after = make(false);
            ASSERT_EQ(before.buttons.size(), 2);
            ASSERT_FALSE(before.texts.isEmpty());
            for (qsizetype i = 0; i < before.buttons.size(); ++i)
                EXPECT_TRUE(before.buttons[i].contains(before.labels[i])) << i;
            for (qsizetype i = 0; i < before.texts.size(); ++i)
                EXPECT_GE(before.texts[i].height(), before.neededHeights[i]) << i;
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
} // namespace zt
