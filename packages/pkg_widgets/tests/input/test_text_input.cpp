/*
 * Drives real ZTTextInput widgets with synthetic keys and clicks and checks what the caller hears,
 * what the field shows and where its parts sit. Tests that watch callbacks route them into a
 * Recorder through recorded(), and tests that expect typing to take effect call showFocused()
 * first. One options struct yields a single-line or a multi-line field: lineEdit() is null for the
 * latter, while editor() serves both. Geometry is read once the widget is shown and events have
 * run, and line heights come from the live font metrics, so the numbers hold whatever font is
 * installed.
 */
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Keeps each reported text in order, so a test can check both how often the callback ran and with
// what.
struct Recorder
{
    QStringList changes;
    int submits = 0;
};

// Takes the options by value and sets both callbacks, replacing any already there. The lambdas
// refer to r, so the Recorder must be declared before the input and outlive it.
ZTTextInput::Options recorded(Recorder &r, ZTTextInput::Options options = {})
{
    options.onChanged = [&r](const QString &t) { r.changes.append(t); };
    options.onSubmit = [&r] { ++r.submits; };
    return options;
}

// Keyboard focus needs an active window, so showing and activating come before setFocus. The
// pending events then run, so that state depending on focus is settled when the test goes on.
void showFocused(QWidget &widget, QWidget *focus)
{
    widget.show();
    widget.activateWindow();
    focus->setFocus();
    QApplication::processEvents();
}

} // namespace

TEST(ZTTextInput, OnChangedHearsUserEditsOnlyAndEnterSubmits)
{
    Recorder r;
    ZTTextInput input(recorded(r, {.text = QStringLiteral("ab")}));
    showFocused(input, input.editor());
    // Puts the caret at the end without selecting, so the typed c is appended; with the caret at 0
    // the text would become "cab".
    input.lineEdit()->end(false);
    QTest::keyClicks(input.lineEdit(), QStringLiteral("c"));
    EXPECT_EQ(r.changes, QStringList{QStringLiteral("abc")});
    QTest::keyClick(input.lineEdit(), Qt::Key_Backspace);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(r.changes, (QStringList{QStringLiteral("abc"), QStringLiteral("ab")}));

    // Text the program sets is never reported.
    input.setText(QStringLiteral("xyz"));
    input.clear();
    input.replaceSelection(QStringLiteral("q"));
    // Still the two reports from typing: setText, clear and replaceSelection added none.
    EXPECT_EQ(r.changes.size(), 2);
    EXPECT_EQ(input.text(), QStringLiteral("q"));

    EXPECT_EQ(r.submits, 0);
    // Return is the key on the main block and Enter the one on the keypad. Qt gives them different
    // codes, so both are tried, and each adds one submit.
    QTest::keyClick(input.lineEdit(), Qt::Key_Return);
    QTest::keyClick(input.lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(r.submits, 2);
    EXPECT_EQ(r.changes.size(), 2);
}

TEST(ZTTextInput, MultiLineReportsEditsAndEnterIsANewLineNotASubmit)
{
    Recorder r;
    ZTTextInput input(recorded(r, {.text = QStringLiteral("a"), .maxLines = 5}));
    ASSERT_EQ(input.lineEdit(), nullptr);
    // Fatal, because the lines below dereference textEdit() and a null pointer would crash the
    // whole run.
    ASSERT_NE(input.textEdit(), nullptr);
    EXPECT_TRUE(input.isMultiLine());
    EXPECT_TRUE(input.editor()->inputMethodHints() & Qt::ImhMultiLine);
    showFocused(input, input.editor());
    input.textEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(input.textEdit(), Qt::Key_Return);
    QTest::keyClicks(input.textEdit(), QStringLiteral("b"));
    EXPECT_EQ(r.submits, 0);
    // Only the last report is compared, so the test does not depend on how many reports the two
    // keys cause. The line break reaches the caller as \n.
    EXPECT_EQ(r.changes.last(), QStringLiteral("a\nb"));
    const qsizetype reported = r.changes.size();
    input.setText(QStringLiteral("programmatic"));
    EXPECT_EQ(r.changes.size(), reported);
    // The caret lands behind the last of the 12 characters of "programmatic".
    EXPECT_EQ(input.cursorPosition(), 12);

    ZTTextInput single({.label = fixedText(QStringLiteral("x"))});
    EXPECT_FALSE(single.editor()->inputMethodHints() & Qt::ImhMultiLine);
    EXPECT_FALSE(single.isMultiLine());
}

TEST(ZTTextInput, LabelAndHintRules)
{
    struct Case
    {
        QString label, hint;
        // No value means that no label is shown at all, which differs from an empty label.
        std::optional<QString> shownLabel;
        QString shownHint;
    };
    // Labels keep their case and hints are shown in lower case. A label of "--" or an empty one
    // counts as no label, and an empty hint takes the label's text: "--" with "" gives no label
    // and the hint "--". In the last row the tags are ordinary characters, lower-cased in the hint
    // like the rest.
    const QList<Case> cases = {
        {QStringLiteral("Name"), QStringLiteral("Your Full NAME"), QStringLiteral("Name"),
         QStringLiteral("your full name")},
        {QStringLiteral("--"), QStringLiteral(""), std::nullopt, QStringLiteral("--")},
        {QStringLiteral(""), QStringLiteral("--"), std::nullopt, QStringLiteral("--")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("<I>Y</I>"), QStringLiteral("<b>x</b>"),
         QStringLiteral("<i>y</i>")},
    };
    for (const Case &c : cases) {
        ZTTextInput input({.label = fixedText(c.label), .hint = fixedText(c.hint)});
        EXPECT_EQ(input.labelText(), c.shownLabel) << c.label.toStdString();
        EXPECT_EQ(input.hintText(), c.shownHint) << c.hint.toStdString();
        // Empty and unfocused: the label rests in the text's place, else the hint shows.
        EXPECT_FALSE(input.isLabelFloating());
        // The label wins when there is one: "Name" in the first row, but the hint "--" in the
        // second.
        EXPECT_EQ(input.placeholderText(), c.shownLabel.value_or(c.shownHint));
        EXPECT_EQ(input.lineEdit()->placeholderText(), input.placeholderText());
    }
    // A caller's decoration keeps "--" as its label.
    ZTTextInput decorated({.label = fixedText(QStringLiteral("--")),
                           .hint = fixedText({}),
                           .decoration = ZTTextFieldDecoration{}});
    // The same texts as in the second row above, which gave no label there. A default-constructed
    // decoration is enough to change that.
    EXPECT_EQ(decorated.labelText(), QStringLiteral("--"));
    EXPECT_EQ(decorated.hintText(), QStringLiteral("--"));
}

TEST(ZTTextInput, LabelFloatsWithFocusOrTextAndTheHintTakesItsPlace)
{
    // The provider below captures this by reference, so it must outlive the input, and a later
    // assignment changes what the input reads.
    QString label = QStringLiteral("Name");
    ZTTextInput input({.label = [&] { return label; }, .hint = fixedText(QStringLiteral("Hint"))});
    QLineEdit other;
    input.show();
    other.show();
    EXPECT_FALSE(input.isLabelFloating());
    EXPECT_EQ(input.lineEdit()->placeholderText(), QStringLiteral("Name"));
    showFocused(input, input.editor());
    EXPECT_TRUE(input.isLabelFloating());
    EXPECT_EQ(input.lineEdit()->placeholderText(), QStringLiteral("hint"));
    other.activateWindow();
    other.setFocus();
    // Drops the focus explicitly, so the next check does not rest on the platform having switched
    // the active window.
    input.editor()->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(input.isLabelFloating());
    input.setText(QStringLiteral("x"));
    // Text alone floats the label, as the focus is gone by now.
    EXPECT_TRUE(input.isLabelFloating());
    // The provider is asked again each time.
    label = QStringLiteral("--");
    // The text "x" is still there, yet nothing floats, because the label now counts as missing.
    EXPECT_FALSE(input.isLabelFloating());
    EXPECT_EQ(input.labelText(), std::nullopt);
}

TEST(ZTTextInput, CaretAfterWritingAndReplacingTheSelection)
{
    ZTTextInput input({.text = QStringLiteral("start")});
    input.setText(QStringLiteral("abc"));
    EXPECT_EQ(input.cursorPosition(), 3);
    // QLineEdit takes a start and a length here, not a start and an end.
    input.lineEdit()->setSelection(1, 1); // the "b"
    input.replaceSelection(QStringLiteral("XY"));
    EXPECT_EQ(input.text(), QStringLiteral("aXYc"));
    // The caret ends behind the inserted text: start 1 plus the 2 characters of "XY" gives 3.
    EXPECT_EQ(input.cursorPosition(), 3);
    EXPECT_FALSE(input.lineEdit()->hasSelectedText());
    // A caret without a selection inserts there.
    input.lineEdit()->setCursorPosition(0);
    input.replaceSelection(QStringLiteral("-"));
    EXPECT_EQ(input.text(), QStringLiteral("-aXYc"));
    EXPECT_EQ(input.cursorPosition(), 1);

    ZTTextInput multi({.text = QStringLiteral("abc"), .maxLines = 3});
    QTextCursor cursor = multi.textEdit()->textCursor();
    // The first call sets both anchor and caret to 1. The second moves only the caret to 2, which
    // selects the "b".
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    // textCursor() returned a copy, so the selection reaches the editor only when the cursor is
    // set back.
    multi.textEdit()->setTextCursor(cursor);
    multi.replaceSelection(QStringLiteral("XY"));
    EXPECT_EQ(multi.text(), QStringLiteral("aXYc"));
    EXPECT_EQ(multi.cursorPosition(), 3);
}

TEST(ZTTextInput, DisabledTakesNoInputNoFocusAndIsDimmed)
{
    Recorder r;
    ZTTextInput input(recorded(r, {.text = QStringLiteral("a"), .disabled = true}));
    input.show();
    QApplication::processEvents();
    EXPECT_TRUE(input.disabledWrapper()->isDimming());
    EXPECT_EQ(input.editor()->focusPolicy(), Qt::NoFocus);
    // QTest hands these events straight to the line edit, focused or not, so the disabled state
    // itself has to turn them away.
    QTest::keyClicks(input.lineEdit(), QStringLiteral("bc"));
    QTest::keyClick(input.lineEdit(), Qt::Key_Return);
    QTest::mouseClick(input.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(input.text(), QStringLiteral("a"));
    EXPECT_TRUE(r.changes.isEmpty());
    EXPECT_EQ(r.submits, 0);

    input.setDisabled(false);
    EXPECT_FALSE(input.disabledWrapper()->isDimming());
    showFocused(input, input.editor());
    QTest::keyClicks(input.lineEdit(), QStringLiteral("b"));
    // Exactly one report: the keys sent while disabled were dropped, not kept for later.
    EXPECT_EQ(r.changes, QStringList{QStringLiteral("ab")});
}

TEST(ZTTextInput, FilterKeepsWhatItAllowsAndTheErrorLineShowsPlainText)
{
    Recorder r;
    // Keeps the digits in their order and drops the rest, so "1a" becomes "1".
    ZTTextInput input(recorded(r, {.inputFilter = [](const QString &t) {
                                   QString kept;
                                   for (QChar c : t)
                                       if (c.isDigit())
                                           kept.append(c);
                                   return kept;
                               }}));
    showFocused(input, input.editor());
    QTest::keyClicks(input.lineEdit(), QStringLiteral("1a2"));
    EXPECT_EQ(input.text(), QStringLiteral("12"));
    // One report for each key, even the refused one: 1 gives "1", a is dropped and gives "1"
    // again, 2 gives "12".
    EXPECT_EQ(r.changes,
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12")}));
    EXPECT_EQ(input.cursorPosition(), 2);

    // isHidden() looks at the label's own flag, so an empty error line is told apart from one that
    // is merely covered.
    EXPECT_TRUE(input.errorLabel()->isHidden());
    ZTTextFieldDecoration d;
    d.errorText = QStringLiteral("<b>bad</b>");
    d.errorStyle = ZTTextStyle{QColor(0xFFDC3545), 10.5, std::nullopt};
    d.contentPadding = {0, 10, 0, 10};
    input.setDecoration(d);
    EXPECT_FALSE(input.errorLabel()->isHidden());
    // In QLabel's default automatic format the tags would be taken as rich text and show a bold
    // "bad"; plain text keeps them readable as typed.
    EXPECT_EQ(input.errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(input.errorText(), QStringLiteral("<b>bad</b>"));
    EXPECT_EQ(input.errorLabel()->palette().color(QPalette::WindowText), QColor(0xFFDC3545));
    // Taking the decoration away takes its error with it, so the line must disappear again.
    input.setDecoration(std::nullopt);
    EXPECT_TRUE(input.errorLabel()->isHidden());
}

TEST(ZTTextInput, DenseAndPlainPaddingsBorderAndLines)
{
    ZTTextInput dense({.text = QStringLiteral("x")});
    dense.show();
    QApplication::processEvents();
    const int line = QFontMetrics(dense.editor()->font()).height();
    EXPECT_EQ(dense.editor()->font().pixelSize(), 14);
    // Dense padding is 10 above and 10 below the line: a line of 17 pixels gives a field of 37.
    EXPECT_EQ(dense.field()->height(), 10 + line + 10);
    EXPECT_EQ(dense.editor()->geometry().top(), 10);
    EXPECT_EQ(dense.editor()->geometry().left(), 0);
    EXPECT_TRUE(dense.hasBorder());

    ZTTextInput loose({.border = false, .isDense = false, .fontSize = 20});
    loose.show();
    QApplication::processEvents();
    EXPECT_EQ(loose.editor()->font().pixelSize(), 20);
    // Without isDense the padding is 12 on both sides, and the line is measured anew because this
    // font is larger.
    EXPECT_EQ(loose.field()->height(), 12 + QFontMetrics(loose.editor()->font()).height() + 12);
    EXPECT_FALSE(loose.hasBorder());

    // A label needs more room above the text than the dense padding gives.
    ZTTextInput labelled({.text = QStringLiteral("x"), .label = fixedText(QStringLiteral("Name"))});
    labelled.show();
    QApplication::processEvents();
    QFont labelFont = labelled.editor()->font();
    labelFont.setPixelSize(11); // 14 x 0.75, rounded
    const int labelRoom = QFontMetrics(labelFont).height() + ZTTextInput::kLabelGap;
    // Guards the case itself: with a label room of 10 or less, the dense padding could explain the
    // same positions and the checks below would prove nothing.
    ASSERT_GT(labelRoom, 10);
    EXPECT_EQ(labelled.textTop(), labelRoom);
    EXPECT_EQ(labelled.editor()->geometry().top(), labelRoom);
    // Only the top gives way to the label; the bottom stays at 10. The line height measured on the
    // first field is reused, as both have the default font size.
    EXPECT_EQ(labelled.field()->height(), labelRoom + line + 10);

    // Grows from two lines to at most four, then scrolls.
    ZTTextInput multi({.minLines = 2, .maxLines = 4});
    // Leaves room to spare, so that neither wrapping nor the window's height decides the number of
    // lines.
    multi.resize(300, 200);
    multi.show();
    QApplication::processEvents();
    // Stacked lines lie lineSpacing() apart, which is the font's height plus its leading, so
    // height() alone could come out too small here.
    const int spacing = QFontMetrics(multi.editor()->font()).lineSpacing();
    // An empty field already takes its two minimum lines.
    EXPECT_EQ(multi.editor()->height(), 2 * spacing);
    multi.setText(QStringLiteral("1\n2\n3"));
    EXPECT_EQ(multi.editor()->height(), 3 * spacing);
    multi.setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(multi.editor()->height(), 4 * spacing);
}

TEST(ZTTextInput, SuffixSitsAtTheRightEndAndHiddenTextStaysInTheField)
{
    // Made without a parent. The input puts it into its field, as the parentWidget() check shows,
    // and from then on Qt's parent ownership deletes it.
    auto *suffix = new QWidget;
    suffix->setFixedSize(30, 40); // taller than the text line
    ZTTextInput input({.text = QStringLiteral("secret"), .suffix = suffix, .obscureText = true});
    input.resize(300, input.sizeHint().height());
    input.show();
    QApplication::processEvents();

    const QRect editor = input.editor()->geometry();
    const QRect box = suffix->geometry();
    EXPECT_EQ(suffix->parentWidget(), input.field());
    // QRect::right() is left + width - 1, so the last pixel column of the field is width() - 1 and
    // a neighbour begins at right() + 1.
    EXPECT_EQ(box.right(), input.field()->width() - 1);
    EXPECT_EQ(editor.right() + 1, box.left());
    EXPECT_EQ(editor.center().y(), box.center().y());
    // The suffix is taller than the text line and so decides the height: 10 + 40 + 10 = 60.
    EXPECT_EQ(input.field()->height(), 10 + 40 + 10);

    EXPECT_EQ(input.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(input.lineEdit()->inputMethodHints().testFlag(Qt::ImhSensitiveData));
    // Hiding affects only what is drawn; text() still gives the real characters.
    EXPECT_EQ(input.text(), QStringLiteral("secret"));
    input.setObscureText(false);
    EXPECT_EQ(input.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(input.lineEdit()->inputMethodHints().testFlag(Qt::ImhSensitiveData));

    // A multi-line field never hides its text.
    ZTTextInput multi({.maxLines = 3, .obscureText = true});
    EXPECT_FALSE(multi.isObscureText());
}

TEST(ZTTextInput, TextColourFollowsTheCallerAndFallsBackToTheTheme)
{
    ZTTextInput input({.text = QStringLiteral("x")});
    const QColor theme = input.editor()->palette().color(QPalette::Text);
    EXPECT_EQ(input.effectiveTextColor(), theme);
    input.setTextColor(QColor(0xFFDC3545));
    EXPECT_EQ(input.editor()->palette().color(QPalette::Text), QColor(0xFFDC3545));
    // A theme change keeps the caller's colour.
    QEvent paletteChange(QEvent::PaletteChange);
    // sendEvent delivers at once, so the result can be checked without running the event loop, and
    // the event may live on the stack.
    QApplication::sendEvent(&input, &paletteChange);
    EXPECT_EQ(input.editor()->palette().color(QPalette::Text), QColor(0xFFDC3545));
    input.setTextColor(std::nullopt);
    EXPECT_EQ(input.editor()->palette().color(QPalette::Text), theme);
}

// Under the theme's style sheet a widget that moves to another window is polished again, and
// the style puts back the palette it saw first: the caller's colour must still win.
TEST(ZTTextInput, TextColourSurvivesAMoveToAnotherWindowUnderTheThemeStyleSheet)
{
    // The theme is application-wide, so it is kept here and put back at the end; otherwise later
    // tests would run under the light one.
    const ThemeData saved = ThemeQt::current();
    ThemeQt::apply(ThemeData::standardLight());
    {
        // The windows live in an inner scope, so they are gone before the theme is changed back.
        QWidget first;
        QWidget second;
        // Whichever window is the parent at the time owns the input, so it needs no delete. It
        // ends in the first window and goes with it.
        auto *input = new ZTTextInput({.text = QStringLiteral("x")}, &first);
        first.show();
        second.show();
        QApplication::processEvents();
        const QColor theme = input->effectiveTextColor();
        input->setTextColor(QColor(0xFFDC3545));
        QApplication::processEvents();
        // The caller's colour is set and taken back before the move, so the first move must end
        // with the theme's colour and not with the old red.
        input->setTextColor(std::nullopt);
        input->setParent(&second);
        // setParent() hides a widget, so it has to be shown again in its new window.
        input->show();
        QApplication::processEvents();
        EXPECT_EQ(input->editor()->palette().color(QPalette::Text), theme);
        input->setTextColor(QColor(0xFFDC3545));
        input->setParent(&first);
        input->show();
        QApplication::processEvents();
        EXPECT_EQ(input->editor()->palette().color(QPalette::Text), QColor(0xFFDC3545));
    }
    ThemeQt::apply(saved);
    // Clears the application's style sheet and palette too, so that the theme does not carry over
    // into later tests.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}
