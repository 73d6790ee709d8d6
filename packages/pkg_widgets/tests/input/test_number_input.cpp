/*
 * Checks a number field at two levels: the static filter and validation functions by tables of
 * cases, then the whole widget by key presses. Typed text is filtered first, and what remains is
 * reported to the owner and checked against the bounds. The first check waits for the event loop
 * after showing, so tests that need its result show the field and process events first. Text set
 * from code takes a different path from typed text: it is neither reported nor followed by a
 * check.
 */
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Stands for a missing bound on either side: used as it is for the maximum and negated for the
// minimum.
constexpr double kNoBound = ZTNumberInput::kNone;
const PkgWidgetsText kEnglish(ZTTextLanguage::en);
const PkgWidgetsText kDutch(ZTTextLanguage::nl);

// Holds a field with a fixed label and hint and records each reported edit. The callback captures
// this, so a fixture must stay where it was built: moving it would leave the callback pointing at
// the old object.
struct InputFixture
{
    explicit InputFixture(ZTNumberInput::Options options)
    {
        // These three assignments replace whatever the caller put in the same options; the kind,
        // text and bounds pass through.
        options.label = [] { return QStringLiteral("Width"); };
        options.hint = [] { return QStringLiteral("In Millimetres"); };
        options.onChanged = [this](const QString &t) { changes.append(t); };
        input = std::make_unique<ZTNumberInput>(std::move(options));
        // Fixed here so that the expected English messages do not depend on the machine's locale.
        input->setLocale(QLocale(QLocale::English));
    }
    // The window is activated before the events run because a line edit gets keyboard focus only
    // in an active window. Processing events also lets the first check happen, so a message may be
    // present on return.
    void showAndSettle()
    {
        input->show();
        input->activateWindow();
        line()->setFocus();
        QApplication::processEvents();
    }
    QLineEdit *line() const { return input->input()->lineEdit(); }
    QString shownMessage() const
    {
        QLabel *error = input->input()->errorLabel();
        // isVisibleTo() asks whether the label would show if the field did, so the answer does not
        // depend on the window being on screen. A hidden label gives an empty text, even if it
        // still holds an old message.
        return error->isVisibleTo(input.get()) ? error->text() : QString();
    }
    std::unique_ptr<ZTNumberInput> input;
    QStringList changes;
};

} // namespace

TEST(ZTNumberInput, TypedTextKeepsTheMatchingPartsOfTheKindsPattern)
{
    // The second argument adds the optional minus sign. At least one digit is required in each
    // pattern, so a lone sign or a lone point matches nothing.
    EXPECT_EQ(ZTNumberInput::filterPattern(ZTNumberKind::whole, false), QStringLiteral("[0-9]+"));
    EXPECT_EQ(ZTNumberInput::filterPattern(ZTNumberKind::real, false),
              QStringLiteral("[0-9]+[.]?[0-9]*"));
    EXPECT_EQ(ZTNumberInput::filterPattern(ZTNumberKind::whole, true), QStringLiteral("-?[0-9]+"));
    EXPECT_EQ(ZTNumberInput::filterPattern(ZTNumberKind::real, true),
              QStringLiteral("-?[0-9]+[.]?[0-9]*"));
    struct Case
    {
        ZTNumberKind kind;
        double minimum;
        const char *typed, *kept;
    };
    // The kept text is all matches joined together. For "x-1.5e3" with a negative minimum the
    // matches are "-1.5" and "3", giving "-1.53"; in "-x1.5e3" the sign has no digit after it and
    // is dropped. In "--5" the first sign is skipped and "-5" matches.
    const Case cases[] = {
        {ZTNumberKind::whole, 0, "12a3", "123"},
        {ZTNumberKind::whole, 0, "abc", ""},
        {ZTNumberKind::whole, 0, "-5", "5"}, // no minus sign without a negative minimum
        {ZTNumberKind::whole, 0, "1.5", "15"},
        {ZTNumberKind::whole, -10, "-5", "-5"},
        {ZTNumberKind::whole, -10, "5-", "5"},
        {ZTNumberKind::whole, -kNoBound, "--5", "-5"},
        {ZTNumberKind::real, 0, "1.2.", "1.2"}, // no second point after the first's digits
        {ZTNumberKind::real, 0, "12.", "12."},
        {ZTNumberKind::real, 0, "-1.5", "1.5"},
        {ZTNumberKind::real, 0, "1,5", "15"}, // the full stop is the only separator
        {ZTNumberKind::real, -1, "-1.5", "-1.5"},
        {ZTNumberKind::real, -1, "-x1.5e3", "1.53"} /* the sign only right before digits */,
        {ZTNumberKind::real, -1, "x-1.5e3", "-1.53"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTNumberInput::filtered(QString::fromLatin1(c.typed), c.kind, c.minimum),
                  QString::fromLatin1(c.kept))
            << c.typed;
}

TEST(ZTNumberInput, ValidationMessagesPerKindAndBounds)
{
    struct Case
    {
        ZTNumberKind kind;
        double minimum, maximum;
        const char *text;
        const PkgWidgetsText *texts;
        // No value means the text is valid.
        std::optional<const char *> message;
    };
    const auto W = ZTNumberKind::whole;
    const auto R = ZTNumberKind::real;
    // An empty text is an error even without bounds, and an unreadable one is reported before any
    // range is considered. The range counts only when both bounds are finite, which is why 50
    // passes with a maximum of 10 and no minimum. Twenty nines overflow a 64-bit whole number and
    // are unreadable, but read as a real number they are merely too large. The kind also sets how
    // bounds are written: 0 for whole, 0.0 for real.
    const Case cases[] = {
        {W, 0, 255, "", &kEnglish, "Enter a number between 0 and 255"},
        {W, 0, 255, "300", &kEnglish, "Enter a number smaller than 255"},
        {W, 0, 255, "255", &kEnglish, std::nullopt}, // a bound is valid
        {W, 0, 255, "0", &kEnglish, std::nullopt},
        {W, 1, 255, "0", &kEnglish, "Enter a number larger than 1"},
        {W, 0, 255, "12.5", &kEnglish, "'12.5' is not a valid number"},
        {W, 0, 255, "99999999999999999999", &kEnglish,
         "'99999999999999999999' is not a valid number"},
        {W, -kNoBound, kNoBound, "9223372036854775807", &kEnglish,
         std::nullopt}, // the largest 64-bit one
        {R, 0.0, 999.0, "", &kEnglish, "Enter a number between 0.0 and 999.0"},
        {R, 0.0, 999.0, "999.5", &kEnglish, "Enter a number smaller than 999.0"},
        {R, 0.5, 999.0, "0.25", &kEnglish, "Enter a number larger than 0.5"},
        {R, 0.0, 999.0, "12", &kEnglish, std::nullopt}, // a whole text reads as a real number
        {R, 0.0, 999.0, "12.75", &kEnglish, std::nullopt},
        {R, 0.0, 999.0, "99999999999999999999", &kEnglish, "Enter a number smaller than 999.0"},
        {R, 0.0, 999.0, "nan", &kEnglish, "'nan' is not a valid number"},
        {R, 0.0, 999.0, "inf", &kEnglish, "'inf' is not a valid number"},
        {R, 0.0, 999.0, "1,5", &kEnglish, "'1,5' is not a valid number"},
        {W, -kNoBound, 10, "", &kEnglish, "Enter a number"},
        {W, -kNoBound, 10, "50", &kEnglish, std::nullopt}, // an infinite bound: no range at all
        {R, 0, kNoBound, "-3", &kEnglish, std::nullopt},
        {W, 0, 255, "", &kDutch, "Voer een waarde in tussen 0 en 255"},
        {W, 0, 255, "300", &kDutch, "Voer een waarde in kleiner dan 255"},
        {R, 0.5, 9.0, "0", &kDutch, "Voer een waarde in groter dan 0.5"}, // full stop in Dutch too
        {W, 0, 255, "abc", &kDutch, "'abc' is een ongeldige waarde"},
        {R, -kNoBound, kNoBound, "", &kDutch, "Voer een waarde in"},
        {W, 0, 255, "<b>1</b>", &kEnglish, "'<b>1</b>' is not a valid number"},
    };
    for (const Case &c : cases) {
        const auto message = ZTNumberInput::validate(QString::fromLatin1(c.text), c.kind, c.minimum,
                                                     c.maximum, *c.texts);
        // The streamed text is evaluated only when an expectation fails, so in the second branch
        // the message is read only if there is one.
        if (c.message)
            EXPECT_EQ(message, QString::fromUtf8(*c.message)) << c.text;
        else
            EXPECT_EQ(message, std::nullopt) << c.text << ": " << message->toStdString();
    }
}

TEST(ZTNumberInput, TheFirstCheckRunsAfterTheFirstFrameOnly)
{
    InputFixture empty({.minimum = 0, .maximum = 255});
    EXPECT_EQ(empty.input->message(), std::nullopt);
    empty.input->show();
    EXPECT_EQ(empty.input->message(), std::nullopt); // not before the first frame
    // Neither the constructor nor show() checks the text; the check runs once events are
    // processed.
    QApplication::processEvents();
    EXPECT_EQ(empty.input->message(), QStringLiteral("Enter a number between 0 and 255"));
    EXPECT_EQ(empty.shownMessage(), QStringLiteral("Enter a number between 0 and 255"));
    // The message quotes what the user typed, so with rich text an entry such as <b>1</b> would be
    // rendered as markup rather than shown as written.
    EXPECT_EQ(empty.input->input()->errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(empty.input->input()->errorLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgba(ZTNumberInput::kErrorColor));
    // The first check is not an edit, so the owner hears nothing.
    EXPECT_TRUE(empty.changes.isEmpty());
    EXPECT_EQ(empty.input->focusWidget(), empty.line()); // it takes the focus when first shown

    // A later language change does not check again; the next edit does, in the new language.
    empty.input->setLocale(QLocale(QLocale::Dutch));
    QApplication::processEvents();
    EXPECT_EQ(empty.input->message(), QStringLiteral("Enter a number between 0 and 255"));
    empty.line()->setFocus();
    // Each key is an edit with its own check, so the message left at the end belongs to the full
    // text 300.
    QTest::keyClicks(empty.line(), QStringLiteral("300"));
    EXPECT_EQ(empty.input->message(), QStringLiteral("Voer een waarde in kleiner dan 255"));

    // A starting text is not filtered: 12x stays whole and is reported as unreadable, whereas
    // typing it would leave 12.
    InputFixture unreadable({.text = QStringLiteral("12x"), .minimum = 0, .maximum = 255});
    unreadable.showAndSettle();
    EXPECT_EQ(unreadable.input->message(), QStringLiteral("'12x' is not a valid number"));

    // Hidden again before the first frame: no check until it is shown.
    InputFixture hidden({.minimum = 0, .maximum = 255});
    // No events run between showing and hiding, so the first check is still pending when the field
    // disappears.
    hidden.input->show();
    hidden.input->hide();
    QApplication::processEvents();
    EXPECT_EQ(hidden.input->message(), std::nullopt);
    hidden.input->show();
    QApplication::processEvents();
    EXPECT_EQ(hidden.input->message(), QStringLiteral("Enter a number between 0 and 255"));
}

TEST(ZTNumberInput, EditsAreFilteredReportedAndChecked)
{
    InputFixture f({.minimum = 0, .maximum = 255});
    f.showAndSettle();
    QTest::keyClicks(f.line(), QStringLiteral("a"));
    EXPECT_EQ(f.input->text(), QString()); // a letter changes nothing
    EXPECT_EQ(f.input->message(), QStringLiteral("Enter a number between 0 and 255"));
    // With a minimum of 0 the minus sign is dropped as it is typed, and the digits after it are
    // kept.
    QTest::keyClicks(f.line(), QStringLiteral("-30"));
    EXPECT_EQ(f.input->text(), QStringLiteral("30"));
    QTest::keyClicks(f.line(), QStringLiteral("0"));
    EXPECT_EQ(f.input->message(), QStringLiteral("Enter a number smaller than 255"));
    EXPECT_EQ(f.changes.last(), QStringLiteral("300"));
    // Two backspaces turn 300 into 3, and typing 55 makes 355.
    QTest::keyClick(f.line(), Qt::Key_Backspace);
    QTest::keyClick(f.line(), Qt::Key_Backspace);
    QTest::keyClicks(f.line(), QStringLiteral("55"));
    EXPECT_EQ(f.input->text(), QStringLiteral("355"));
    // Moves to the start without selecting, so Delete removes just the 3. Typing 2 in front of the
    // remaining 55 then gives 255.
    f.line()->home(false);
    QTest::keyClick(f.line(), Qt::Key_Delete);
    QTest::keyClicks(f.line(), QStringLiteral("2"));
    EXPECT_EQ(f.input->text(), QStringLiteral("255"));
    EXPECT_EQ(f.input->message(), std::nullopt); // the bound itself is valid
    EXPECT_EQ(f.shownMessage(), QString());
    EXPECT_EQ(f.changes.last(), QStringLiteral("255"));

    InputFixture real({.kind = ZTNumberKind::real, .minimum = 0.0, .maximum = 999.0});
    real.showAndSettle();
    EXPECT_EQ(real.input->message(), QStringLiteral("Enter a number between 0.0 and 999.0"));
    // Filtering runs after each key: 12.5. falls back to 12.5, and the 3 then extends it to 12.53.
    QTest::keyClicks(real.line(), QStringLiteral("12.5.3"));
    EXPECT_EQ(real.input->text(), QStringLiteral("12.53"));

    InputFixture negative({.minimum = -10, .maximum = 10});
    negative.showAndSettle();
    // The digit is put in first because the pattern keeps a minus sign only in front of a digit.
    negative.input->setText(QStringLiteral("5"));
    negative.line()->home(false);
    QTest::keyClicks(negative.line(), QStringLiteral("-"));
    EXPECT_EQ(negative.input->text(), QStringLiteral("-5"));
    EXPECT_EQ(negative.input->message(), std::nullopt);

    InputFixture open({.minimum = -kNoBound, .maximum = kNoBound});
    open.showAndSettle();
    EXPECT_EQ(open.input->message(), QStringLiteral("Enter a number"));
    QTest::keyClicks(open.line(), QStringLiteral("99999"));
    EXPECT_EQ(open.input->message(), std::nullopt);
}

TEST(ZTNumberInput, ANewTextFromTheOwnerReplacesTheFieldsOnlyWhenItIsNew)
{
    InputFixture f({.text = QStringLiteral("1"), .minimum = 0, .maximum = 255});
    f.showAndSettle();
    ASSERT_EQ(f.input->message(), std::nullopt);
    // Works on a copy of the current options, so the bounds and callbacks stay the same and only
    // the text differs.
    auto options = f.input->options();
    options.text = QStringLiteral("300");
    f.input->setOptions(options);
    EXPECT_EQ(f.input->text(), QStringLiteral("300"));
    // 300 is above the maximum of 255, yet the earlier state without a message remains, since
    // replacing the text does not check it.
    EXPECT_EQ(f.input->message(), std::nullopt); // no check follows
    EXPECT_TRUE(f.changes.isEmpty());

    // Removes the last 0, which shows that the cursor stood at the end after the replacement. This
    // is the one edit made by key in this test.
    QTest::keyClick(f.line(), Qt::Key_Backspace);
    EXPECT_EQ(f.input->text(), QStringLiteral("30"));
    // The comparison is with the text of the previous options, 300, and not with the field's 30.
    // Otherwise any unrelated option change would undo the user's typing.
    f.input->setOptions(options); // the same text as before: the user's edit stays
    EXPECT_EQ(f.input->text(), QStringLiteral("30"));
    options.text = QStringLiteral("30"); // new, but what the field already shows
    f.input->setOptions(options);
    EXPECT_EQ(f.input->text(), QStringLiteral("30"));
    EXPECT_EQ(f.line()->cursorPosition(), 2);

    f.input->setText(QStringLiteral("1234"));
    EXPECT_EQ(f.line()->cursorPosition(), 4);
    f.input->clear();
    EXPECT_EQ(f.input->text(), QString());
    // Only the backspace was reported; setOptions(), setText() and clear() left the list alone.
    EXPECT_EQ(f.changes, QStringList{QStringLiteral("30")});
}

TEST(ZTNumberInput, LabelAndHintFollowTheKitsRules)
{
    InputFixture f({.minimum = 0, .maximum = 10});
    f.showAndSettle();
    EXPECT_EQ(f.input->input()->labelText(), QStringLiteral("Width"));
    // The hint was given as "In Millimetres" and comes out in lower case.
    EXPECT_EQ(f.input->input()->hintText(), QStringLiteral("in millimetres"));
    // A label of two dashes counts as no label, and an empty hint is replaced by two dashes. This
    // field is never shown, so both rules hold without a first frame.
    ZTNumberInput dashes(
        {.label = [] { return QStringLiteral("--"); }, .hint = [] { return QString(); }});
    EXPECT_EQ(dashes.input()->labelText(), std::nullopt);
    EXPECT_EQ(dashes.input()->hintText(), QStringLiteral("--"));
    // Focused and empty: the hint shows, in light grey; the resting label keeps its colour.
    ASSERT_TRUE(f.line()->hasFocus());
    EXPECT_EQ(f.input->input()->decoration()->hintStyle->color,
              QColor::fromRgba(ZTNumberInput::kHintColor));
    // Without focus the empty field shows its label as the placeholder, and the special hint
    // colour is gone.
    f.line()->clearFocus();
    EXPECT_EQ(f.input->input()->placeholderText(), QStringLiteral("Width"));
    EXPECT_EQ(f.input->input()->decoration()->hintStyle, std::nullopt);
    EXPECT_EQ(f.input->input()->contentPadding().top, 10);
    EXPECT_EQ(f.input->input()->contentPadding().bottom, 10);

    int submits = 0;
    auto options = f.input->options();
    // The counter is captured by reference and lives in the test body, so it is valid for the key
    // press below.
    options.onSubmit = [&] { ++submits; };
    f.input->setOptions(options);
    f.line()->setFocus();
    // Return must reach the callback exactly once, so the focus is restored first after being
    // cleared above.
    QTest::keyClick(f.line(), Qt::Key_Return);
    EXPECT_EQ(submits, 1);
}
