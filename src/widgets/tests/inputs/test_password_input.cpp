/*
 * Checks a password field: when its text is hidden, when the eye and copy buttons show, how short
 * passwords are coloured, and what reaches the clipboard, the event bus and the log. Most tests
 * use a helper that places the field in a window with its own bus and records the reported
 * changes. The copy tests follow the text from the button to the clipboard and on to its timed
 * clearing. Clipboard and default locale are shared by the whole process, so tests that change
 * them put them back or empty them.
 */
#include "widgets/inputs/zt_password_input.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_text_input.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "zt_captured_log.h"
#include "zt_until.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;
using namespace std::chrono_literals;

namespace {

// Asks a throwaway default field for its colour, so the tests follow the current theme and name no
// colour of their own.
QColor themeTextColor()
{
    return ZTTextInput({}).effectiveTextColor();
}

// A password field in a window with an event bus, recording the changes it reports.
struct PasswordForm
{
    // Overwrites onChanged and bus in the options, so a test cannot pass its own; the others go
    // through as given. The provider is a child of the window and lives as long as it does.
    explicit PasswordForm(ZTPasswordInput::Options options = {})
    {
        auto *scope = new ZTProvider(&window);
        bus = scope->provide<ZTEventBus>(
            [](const ZTProvider &) { return std::make_shared<ZTEventBus>(); });
        options.onChanged = [this](const QString &t) { changes.append(t); };
        options.bus = bus;
        input = new ZTPasswordInput(std::move(options), &window);
        window.resize(320, 80);
        input->resize(320, input->sizeHint().height());
        window.show();
        QApplication::processEvents();
    }
    void type(const QString &keys)
    {
        input->input()->editor()->setFocus();
        QTest::keyClicks(input->input()->editor(), keys);
    }
    // isVisibleTo tells whether the button would show if the input did, so the answer does not
    // depend on the window being on screen.
    bool eyeShows() const { return input->eyeButton()->isVisibleTo(input); }
    bool copyShows() const { return input->copyButton()->isVisibleTo(input); }
    QLineEdit::EchoMode echo() const { return input->input()->lineEdit()->echoMode(); }

    QWidget window;
    ZTEventBus *bus = nullptr;
    ZTPasswordInput *input = nullptr;
    QStringList changes;
};

} // namespace

TEST(ZTPasswordInput, InitialTextNoPasswordMarkerStartsEmpty)
{
    // Three question marks stand for no password and become an empty text, while a single one is
    // kept as a password. Blank text is kept too, but brings up no icons.
    const struct
    {
        QString initial;
        QString raw;
        bool eye;
    } cases[] = {
        {QStringLiteral("???"), QString(), false},
        {QStringLiteral("  "), QStringLiteral("  "), false},
        {QStringLiteral("?"), QStringLiteral("?"), true},
        {QStringLiteral(" geheim "), QStringLiteral(" geheim "), true},
    };
    for (const auto &c : cases) {
        PasswordForm form({.text = c.initial, .copyAllowed = true});
        EXPECT_EQ(form.input->text(), c.raw) << c.initial.toStdString();
        EXPECT_TRUE(form.input->isObscured());
        EXPECT_EQ(form.echo(), QLineEdit::Password);
        EXPECT_EQ(form.eyeShows(), c.eye) << c.initial.toStdString();
        EXPECT_EQ(form.copyShows(), c.eye) << c.initial.toStdString();
        EXPECT_TRUE(form.changes.isEmpty());
    }
}

TEST(ZTPasswordInput, ShortPasswordIsRedAndIconsNeedMoreThanWhiteSpace)
{
    // The colour goes by the trimmed length, and 6 is the first that is not red: "  abcde   "
    // trims to 5 and is red, " abcdef " trims to 6 and is not. Inner spaces count, so "a b c" has
    // length 5. Six spaces trim to nothing, which gives red text and no icons.
    const struct
    {
        QString typed;
        bool red;
        bool icons;
    } cases[] = {
        {QStringLiteral("abcde"), true, true},      {QStringLiteral("abcdef"), false, true},
        {QStringLiteral("  abcde   "), true, true}, {QStringLiteral(" abcdef "), false, true},
        {QStringLiteral("a b c"), true, true},      {QStringLiteral("      "), true, false},
    };
    for (const auto &c : cases) {
        PasswordForm form({.copyAllowed = true});
        form.type(c.typed);
        EXPECT_EQ(form.input->textColor(), c.red ? ZTPasswordInput::shortColor() : themeTextColor())
            << c.typed.toStdString();
        // The palette is read as well, to show that the colour the field names has reached the
        // editor that paints the text.
        EXPECT_EQ(form.input->input()->editor()->palette().color(QPalette::Text),
                  form.input->textColor());
        EXPECT_EQ(form.eyeShows(), c.icons) << c.typed.toStdString();
        EXPECT_EQ(form.copyShows(), c.icons) << c.typed.toStdString();
        EXPECT_EQ(form.changes.last(), c.typed);
        EXPECT_EQ(form.input->text(), c.typed); // as typed; only the colour counts trimmed
    }
    EXPECT_EQ(ZTPasswordInput::shortColor(), QColor::fromRgba(0xFFDC3545));

    // Deleting back to a short password turns the text red again.
    PasswordForm form;
    form.type(QStringLiteral("abcdef"));
    EXPECT_EQ(form.input->textColor(), themeTextColor());
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Backspace);
    EXPECT_EQ(form.input->textColor(), ZTPasswordInput::shortColor());
    EXPECT_FALSE(form.copyShows()); // copying was not allowed
}

TEST(ZTPasswordInput, EyeRevealsOnlyWhileHeld)
{
    PasswordForm form;
    form.type(QStringLiteral("geheim123"));
    auto *eye = form.input->eyeButton();
    auto *icon = eye->findChild<ZTIcon *>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->icon(), ZTControlIcons::eyeOff);
    EXPECT_EQ(icon->effectiveSize(), ZTPasswordInput::kIconSize);

    QTest::mousePress(eye, Qt::LeftButton);
    EXPECT_FALSE(form.input->isObscured());
    EXPECT_EQ(form.echo(), QLineEdit::Normal);
    EXPECT_EQ(icon->icon(), ZTControlIcons::eyeOn);
    // The eye has to stay while the text is revealed, since it is the widget that receives the
    // release.
    EXPECT_TRUE(form.eyeShows());
    QTest::mouseRelease(eye, Qt::LeftButton);
    EXPECT_TRUE(form.input->isObscured());
    EXPECT_EQ(form.echo(), QLineEdit::Password);
    EXPECT_EQ(icon->icon(), ZTControlIcons::eyeOff);

    // Dragging off the eye hides the text again before the button comes up.
    QTest::mousePress(eye, Qt::LeftButton);
    // The move has no button as its cause but lists the left one as held, which is how Qt
    // describes a drag. The point (-20, -20) lies outside the eye.
    QMouseEvent away(QEvent::MouseMove, QPointF(-20, -20), eye->mapToGlobal(QPointF(-20, -20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(eye, &away);
    EXPECT_TRUE(form.input->isObscured());

    // Disabled: the eye takes no press.
    form.input->setDisabled(true);
    QTest::mousePress(eye, Qt::LeftButton);
    EXPECT_TRUE(form.input->isObscured());
    QTest::mouseRelease(eye, Qt::LeftButton);
}

TEST(ZTPasswordInput, SetTextShowsAGivenPasswordAndABlankOneHidesAgain)
{
    PasswordForm form({.copyAllowed = true});
    // Text given from code is shown in clear, which leaves the eye nothing to reveal, so it goes
    // away while the copy button stays. Unlike the e-mail field's setText, this one reports the
    // change.
    form.input->setText(QStringLiteral("  Gen3rated!  "));
    EXPECT_FALSE(form.input->isObscured());
    EXPECT_EQ(form.echo(), QLineEdit::Normal);
    EXPECT_FALSE(form.eyeShows());
    EXPECT_TRUE(form.copyShows());
    EXPECT_EQ(form.input->text(), QStringLiteral("  Gen3rated!  ")); // as given
    EXPECT_EQ(form.changes, QStringList{QStringLiteral("  Gen3rated!  ")});

    // Typing on keeps it in clear.
    form.type(QStringLiteral("x"));
    EXPECT_FALSE(form.input->isObscured());
    EXPECT_FALSE(form.eyeShows());

    // A blank text ends the clear display: the field hides its text again, and what is typed next
    // gets its eye back.
    form.input->setText(QStringLiteral(" "));
    EXPECT_TRUE(form.input->isObscured());
    EXPECT_EQ(form.echo(), QLineEdit::Password);
    form.type(QStringLiteral("abc"));
    EXPECT_TRUE(form.eyeShows());
    EXPECT_TRUE(form.input->isObscured());

    // The same text again is no change.
    const qsizetype before = form.changes.size();
    form.input->setText(form.input->text());
    EXPECT_EQ(form.changes.size(), before);

    // Without hiding the field never obscures and shows no eye.
    PasswordForm open({.text = QStringLiteral("zichtbaar"), .obscure = false});
    EXPECT_FALSE(open.input->isObscured());
    EXPECT_EQ(open.echo(), QLineEdit::Normal);
    EXPECT_FALSE(open.eyeShows());
}

TEST(ZTPasswordInput, TrailingButtonAtTheRightEndAfterAGap)
{
    // Made without a parent and handed to the field, which takes it in. The mapTo call below
    // relies on that, as it needs the field to be an ancestor of the button.
    auto *key = new QWidget;
    key->setFixedSize(24, 24);
    PasswordForm form({.trailing = key, .copyAllowed = true});
    form.type(QStringLiteral("abcdefg"));
    // Typing brought up the icons, and pending layout work has to run before their positions are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(form.input->trailingButton(), key);
    const QWidget *field = form.input->input()->field();
    // QRect::right() is the last pixel inside the box, left + width - 1. A box of width 24 at x =
    // 10 has right() 33 and its neighbour could start at 34, hence the - 1 and + 1 in the checks
    // below.
    const QRect keyBox(key->mapTo(field, QPoint(0, 0)), key->size());
    const QRect copyBox(form.input->copyButton()->mapTo(field, QPoint(0, 0)),
                        form.input->copyButton()->size());
    const QRect eyeBox(form.input->eyeButton()->mapTo(field, QPoint(0, 0)),
                       form.input->eyeButton()->size());
    EXPECT_EQ(keyBox.right(), field->width() - 1);
    EXPECT_EQ(copyBox.right() + 1 + ZTPasswordInput::kGap, keyBox.left());
    EXPECT_EQ(eyeBox.right() + 1 + ZTPasswordInput::kGap, copyBox.left());
    // The editor ends before the leftmost icon, so a long password does not run beneath the
    // buttons.
    EXPECT_LT(form.input->input()->editor()->geometry().right(), eyeBox.left());

    // An empty field still shows the trailing button.
    form.input->setText(QString());
    EXPECT_FALSE(form.eyeShows());
    EXPECT_FALSE(form.copyShows());
    EXPECT_TRUE(key->isVisibleTo(form.input));
}

TEST(ZTPasswordInput, SubmitAndDisabled)
{
    int submits = 0;
    PasswordForm form({.onSubmit = [&] { ++submits; }});
    form.type(QStringLiteral("abcdefg"));
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Return);
    EXPECT_EQ(submits, 1);
    form.input->setDisabled(true);
    EXPECT_TRUE(form.input->isDisabled());
    // Neither letters nor Return get through while disabled; the text and the count stay as they
    // were.
    QTest::keyClicks(form.input->input()->editor(), QStringLiteral("zz"));
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Return);
    EXPECT_EQ(form.input->text(), QStringLiteral("abcdefg"));
    EXPECT_EQ(submits, 1);
    form.input->setDisabled(false);
    QTest::keyClick(form.input->input()->editor(), Qt::Key_Return);
    EXPECT_EQ(submits, 2);
}

TEST(ZTPasswordInput, CopyPutsTheUntrimmedTextOnTheClipboardMarkedSecretAndTells)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A default-constructed QLocale copies the current default, which is put back after the loop.
    const QLocale before;
    const struct
    {
        QLocale locale;
        QString message;
    } cases[] = {
        {QLocale(QLocale::English), QStringLiteral("Password copied to clipboard")},
        {QLocale(QLocale::Dutch), QStringLiteral("Wachtwoord naar het klembord gekopieerd")},
    };
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        PasswordForm form({.text = QStringLiteral(" geheim 1 "), .copyAllowed = true});
        QStringList told;
        auto subscription = form.bus->listen<SimpleOkEvent>(
            &form.window, [&](const SimpleOkEvent &e) { told.append(e.message); });
        form.input->copyButton()->ink()->setFocus();
        QTest::mouseClick(form.input->copyButton()->ink(), Qt::LeftButton);
        EXPECT_EQ(clipboard->text(), QStringLiteral(" geheim 1 "));
        EXPECT_EQ(form.input->text(), clipboard->text()); // what is copied is what it returns
        ASSERT_TRUE(clipboard->mimeData());
        // Clipboard managers that honour this hint keep the entry out of their history.
        EXPECT_EQ(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")),
                  QByteArray("secret"));
        // The event may arrive after the click has returned, so the test waits before it compares
        // the message.
        EXPECT_TRUE(waitUntil([&] { return !told.isEmpty(); }));
        EXPECT_EQ(told, QStringList{c.message});
    }
    QLocale::setDefault(before);
    clipboard->clear();
}

TEST(ZTSensitiveClipboard, ClearsItsOwnDataAfterTheDelayOnly)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Still ours after the delay: emptied, also when the copying field has gone.
    {
        PasswordForm form(
            {.text = QStringLiteral("geheim12"), .copyAllowed = true, .clipboardClearDelay = 50ms});
        QTest::mouseClick(form.input->copyButton()->ink(), Qt::LeftButton);
        // Confirms that the text did arrive; otherwise the empty clipboard found later would prove
        // nothing. The field is destroyed right after this.
        ASSERT_EQ(clipboard->text(), QStringLiteral("geheim12"));
    }
    EXPECT_TRUE(waitUntil([&] { return clipboard->text().isEmpty(); }));

    // Something copied since: left alone.
    ZTSensitiveClipboard::copy(QStringLiteral("geheim12"), 50ms);
    clipboard->setText(QStringLiteral("later copy"));
    // Four times the 50 ms delay, so the clearing has had its turn before the check.
    runEventsFor(200);
    EXPECT_EQ(clipboard->text(), QStringLiteral("later copy"));

    // Two copies: the first one's clearing leaves the second alone until its own time.
    ZTSensitiveClipboard::copy(QStringLiteral("one"), 50ms);
    // The second delay reaches far beyond the 200 ms run below, so if "two" were gone by then, the
    // clearing meant for "one" would have taken it.
    ZTSensitiveClipboard::copy(QStringLiteral("two"), 10s);
    runEventsFor(200);
    EXPECT_EQ(clipboard->text(), QStringLiteral("two"));
    clipboard->clear();
}

TEST(ZTPasswordInput, NeverLogsThePassword)
{
    const QString password = QStringLiteral("Zeer-Geheim-42");
    // Declared outside the block, so it also hears what the field logs while it is destroyed.
    zt::testing::CapturedLog log;
    {
        // No bus: the copy is still made and the missing bus is logged, without the text.
        ZTPasswordInput input({.copyAllowed = true});
        input.show();
        input.input()->editor()->setFocus();
        QTest::keyClicks(input.input()->editor(), password);
        QTest::mouseClick(input.copyButton()->ink(), Qt::LeftButton);
        input.setText(password);
        QTest::mousePress(input.eyeButton(), Qt::LeftButton);
        QTest::mouseRelease(input.eyeButton(), Qt::LeftButton);
        // Lets queued work run, and log, while the field still exists.
        runEventsFor(20);
    }
    // Without a record the loop below would pass having checked nothing; the missing bus provides
    // at least one.
    ASSERT_FALSE(log.records.empty());
    for (const LogRecord &r : log.records)
        EXPECT_FALSE(r.message.contains(password)) << r.message.toStdString();
    QGuiApplication::clipboard()->clear();
}
