/*
 * Checks a field that shows a JSON value as text, turns into a line edit when tapped and reports
 * the edited value when the focus leaves. The first test covers the parsing beneath it:
 * readJsonNumber accepts or refuses a text, and editedJsonValue falls back to the trimmed text.
 * The others use a fixture with a second line edit, since an edit ends by moving the focus there.
 * Booleans take another path, a check box that reports at once.
 */
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_replace_text_with_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

using namespace zt;

namespace {

using Field = ZTReplaceTextWithField;

// A field with a second focus target beside it, recording what it reports.
struct Fixture
{
    // addWidget makes the window the parent of both widgets, so the window deletes them and the
    // raw pointers below own nothing.
    explicit Fixture(JsonValue value, bool isKey = false)
    {
        auto *layout = new QHBoxLayout(&window);
        field = new Field({.value = std::move(value),
                           .isKey = isKey,
                           .onChanged = [this](const JsonValue &v) { reports.append(v); }});
        other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        // Keyboard focus needs an active window. The events are processed here so that the window
        // is ready before a test taps or types.
        window.activateWindow();
        QApplication::processEvents();
    }

    // Handles pending events after the click, so the switch to editing is complete when this
    // returns.
    void tap(QWidget *target)
    {
        QTest::mouseClick(target, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Types over the whole text, then moves the focus away.
    void edit(const QString &text)
    {
        // A field that is already editing, such as one for a new key, isn't tapped again.
        if (!field->isEditing())
            tap(field->tapArea());
        // With everything selected, the first key replaces the old text. An empty text types no
        // key and would leave the old one in place.
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        leave();
    }

    void leave()
    {
        // The reason matters: losing the focus to a popup doesn't end an edit, so a plain Tab is
        // used.
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget window;
    Field *field = nullptr;
    QLineEdit *other = nullptr;
    QList<JsonValue> reports;
};

} // namespace

// The form of the text decides the type: digits or hex give a 64-bit whole number, a point or an
// exponent gives a real. What doesn't fit is refused, not rounded.
TEST(ReadJsonNumber, ReadsWholeNumbersRealsAndHexButNoNaNOrInfinity)
{
    struct Case
    {
        QString text;
        std::optional<JsonValue> expected;
    };
    const qint64 max = std::numeric_limits<qint64>::max();
    // The negative range reaches one further, so "-0x8000000000000000" is accepted while the same
    // digits without the sign are not.
    const qint64 min = std::numeric_limits<qint64>::min();
    const QList<Case> cases = {
        {QStringLiteral("13"), JsonValue(qint64(13))},
        {QStringLiteral("+7"), JsonValue(qint64(7))},
        {QStringLiteral("-0"), JsonValue(qint64(0))},
        {QStringLiteral("0x1F"), JsonValue(qint64(31))},
        {QStringLiteral("-0X10"), JsonValue(qint64(-16))},
        {QStringLiteral("0x7FFFFFFFFFFFFFFF"), JsonValue(max)},
        {QStringLiteral("-0x8000000000000000"), JsonValue(min)},
        {QStringLiteral("0x8000000000000000"), std::nullopt},
        {QStringLiteral("0x"), std::nullopt},
        {QStringLiteral("0xG1"), std::nullopt},
        {QStringLiteral("9223372036854775807"), JsonValue(max)},
        {QStringLiteral("-9223372036854775808"), JsonValue(min)},
        // Beyond 64 bits: not a number, and not made a real either.
        {QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("123456789012345678901234567890"), std::nullopt},
        {QStringLiteral("1.5"), JsonValue(1.5)},
        {QStringLiteral("-.25"), JsonValue(-0.25)},
        {QStringLiteral("2."), JsonValue(2.0)},
        {QStringLiteral("1e3"), JsonValue(1000.0)},
        {QStringLiteral("1.5E-2"), JsonValue(0.015)},
        {QStringLiteral("1e400"), std::nullopt},
        {QStringLiteral("NaN"), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("Infinity"), std::nullopt},
        {QStringLiteral("-Infinity"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("13a"), std::nullopt},
        {QStringLiteral("1,5"), std::nullopt},
        {QStringLiteral("1 000"), std::nullopt},
        {QStringLiteral("e5"), std::nullopt},
        {QStringLiteral("--1"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<JsonValue> read = readJsonNumber(c.text);
        // Stops here on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text.toStdString();
        if (read) {
            // The type is checked apart from the value, so that "1e3" has to be the real 1000.0
            // and not a whole number.
            EXPECT_EQ(read->type(), c.expected->type()) << c.text.toStdString();
            EXPECT_EQ(*read, *c.expected) << c.text.toStdString();
        }
    }
    // What the field reports: the number, else the trimmed text (NaN stays writable JSON).
    EXPECT_EQ(editedJsonValue(QStringLiteral("  13 ")), JsonValue(qint64(13)));
    EXPECT_EQ(editedJsonValue(QStringLiteral(" NaN ")), JsonValue(QStringLiteral("NaN")));
    // JSON has no literal for infinity, so the word is written as a quoted string.
    EXPECT_EQ(writeJson(editedJsonValue(QStringLiteral("Infinity"))), QByteArray("\"Infinity\""));
}

// The typed text alone decides the reported type, not the old value: a field holding 12 reports a
// string after "13a".
TEST(ZTReplaceTextWithField, EditingANumberReportsANumberOrTheTrimmedText)
{
    struct Case
    {
        QString typed;
        JsonValue expected;
    };
    const QList<Case> cases = {
        {QStringLiteral("  13  "), JsonValue(qint64(13))},
        {QStringLiteral("13a"), JsonValue(QStringLiteral("13a"))},
        {QStringLiteral("0xff"), JsonValue(qint64(255))},
        {QStringLiteral("NaN"), JsonValue(QStringLiteral("NaN"))},
        {QStringLiteral(" 2.5e1"), JsonValue(25.0)},
    };
    for (const Case &c : cases) {
        Fixture f(JsonValue(qint64(12)));
        EXPECT_FALSE(f.field->isEditing());
        EXPECT_EQ(f.field->shownText()->text(), QStringLiteral("12"));
        f.edit(c.typed);
        // Exactly one report for each edit, checked before the first entry is read.
        ASSERT_EQ(f.reports.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(f.reports[0].type(), c.expected.type()) << c.typed.toStdString();
        EXPECT_EQ(f.reports[0], c.expected) << c.typed.toStdString();
        // Back to showing, with the trimmed text.
        EXPECT_FALSE(f.field->isEditing());
        ASSERT_NE(f.field->shownText(), nullptr);
        // The field keeps the spelling and not the parsed number: "0xff" reports 255 but still
        // shows "0xff".
        EXPECT_EQ(f.field->shownText()->text(), c.typed.trimmed());
    }
}

// Leaving the editor counts as a report even when nothing was typed, and trimming applies then
// too: "  word " comes back as "word".
TEST(ZTReplaceTextWithField, TapEditsAndLeavingUnchangedStillReportsOnce)
{
    Fixture f(JsonValue(QStringLiteral("  word ")));
    EXPECT_EQ(f.field->shownText()->text(), QStringLiteral("  word "));
    EXPECT_EQ(f.field->tapArea()->cursor().shape(), Qt::IBeamCursor);
    f.tap(f.field->tapArea());
    ASSERT_TRUE(f.field->isEditing());
    ASSERT_NE(f.field->lineEdit(), nullptr);
    EXPECT_TRUE(f.field->lineEdit()->hasFocus());
    EXPECT_EQ(f.field->lineEdit()->text(), QStringLiteral("  word "));
    // A context menu taking the focus for a moment does not end the edit.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    // Sends the event without moving the real focus, so leave() can still take it away afterwards.
    QApplication::sendEvent(f.field->lineEdit(), &popup);
    EXPECT_TRUE(f.field->isEditing());
    f.leave();
    EXPECT_EQ(f.reports, QList<JsonValue>{JsonValue(QStringLiteral("word"))});
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.field->currentText(), QStringLiteral("word"));
    // Leaving again reports nothing more: the field no longer edits.
    f.leave();
    EXPECT_EQ(f.reports.size(), 1);
}

// Keys follow the same rule as values, so the string key "name" becomes the number 7.
TEST(ZTReplaceTextWithField, AKeyEditedToADigitIsANumberAndANewKeyStartsEditing)
{
    Fixture key(JsonValue(QStringLiteral("name")), true);
    EXPECT_EQ(key.field->maximumFieldWidth(), 100);
    key.edit(QStringLiteral("7"));
    EXPECT_EQ(key.reports, QList<JsonValue>{JsonValue(qint64(7))});

    // The marker value opens the editor during construction, and the editor starts empty instead
    // of showing the marker.
    Fixture added(JsonValue(Field::kNewKeyMarker), true);
    ASSERT_TRUE(added.field->isEditing());
    EXPECT_TRUE(added.field->lineEdit()->hasFocus());
    EXPECT_EQ(added.field->lineEdit()->text(), QString());
    QTest::keyClicks(added.field->lineEdit(), QStringLiteral(" id "));
    added.leave();
    EXPECT_EQ(added.reports, QList<JsonValue>{JsonValue(QStringLiteral("id"))});
}

// The largest width depends on key or value first and then on the type: 100 for a key, 80 for a
// number, 200 for the rest.
TEST(ZTReplaceTextWithField, WidthsAndTheEmptyTextArea)
{
    struct Case
    {
        JsonValue value;
        bool isKey;
        int width;
    };
    const QList<Case> cases = {
        {JsonValue(QStringLiteral("k")), true, 100},
        {JsonValue(qint64(1)), true, 100},
        {JsonValue(qint64(1)), false, 80},
        {JsonValue(1.5), false, 80},
        {JsonValue(QStringLiteral("v")), false, 200},
        {JsonValue(), false, 200},
        {JsonValue(Field::kNewKeyMarker), false, 200},
    };
    for (const Case &c : cases) {
        Fixture f(c.value, c.isKey);
        EXPECT_EQ(f.field->minimumFieldWidth(), 20);
        EXPECT_EQ(f.field->maximumFieldWidth(), c.width);
        f.field->startEditing();
        // Lets the layout settle, so that the sizes below are the final ones.
        QApplication::processEvents();
        EXPECT_EQ(f.field->editBox()->width(), c.width);
        EXPECT_EQ(f.field->lineEdit()->geometry().topLeft(), QPoint(3, 3));
        // The line edit is inset by 3 on both sides, so a box of 100 leaves 94.
        EXPECT_EQ(f.field->lineEdit()->width(), c.width - 6);
    }

    Fixture empty(JsonValue(QStringLiteral("")));
    // An empty text would leave nothing to tap, so an area of fixed size takes the place of the
    // text widget, and shownText() is null.
    EXPECT_EQ(empty.field->shownText(), nullptr);
    ASSERT_NE(empty.field->emptyArea(), nullptr);
    EXPECT_EQ(empty.field->emptyArea()->size(), QSize(200, 18));
    empty.tap(empty.field->emptyArea());
    EXPECT_TRUE(empty.field->isEditing());

    // Braces are needed: with JsonValue() in their place this line would declare a function. The
    // null value shows as the word "null" and so needs no empty area.
    Fixture null(JsonValue{});
    EXPECT_EQ(null.field->shownText()->text(), QStringLiteral("null"));
    EXPECT_EQ(null.field->emptyArea(), nullptr);
}

// A boolean has no editing state. The click changes the value, box and text together and reports
// without waiting for the focus to leave.
TEST(ZTReplaceTextWithField, ABoolIsASmallCheckBoxReportedAtOnceAndNeverEdited)
{
    Fixture f(JsonValue(true));
    ASSERT_NE(f.field->checkBox(), nullptr);
    EXPECT_EQ(f.field->checkBox()->size(), QSize(18, 18));
    EXPECT_EQ(f.field->shownText()->text(), QStringLiteral("true"));
    QTest::mouseClick(f.field->checkBox()->button()->ink(), Qt::LeftButton);
    EXPECT_EQ(f.reports, QList<JsonValue>{JsonValue(false)});
    EXPECT_FALSE(f.field->currentBool());
    EXPECT_FALSE(f.field->checkBox()->value());
    EXPECT_EQ(f.field->shownText()->text(), QStringLiteral("false"));
    // Must do nothing for a boolean, so lineEdit() stays null.
    f.field->startEditing();
    EXPECT_FALSE(f.field->isEditing());
    EXPECT_EQ(f.field->lineEdit(), nullptr);
}

TEST(ZTReplaceTextWithField, AnOwnerMayDeleteTheFieldFromItsReport)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *other = new QLineEdit;
    QPointer<Field> field;
    // The callback captures the QPointer by reference and reads it when called, so it finds the
    // field although the pointer is still null while the field is being built.
    field = new Field({.value = JsonValue(qint64(1)),
                       .onChanged = [&](const JsonValue &) { delete field.data(); }});
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    field->startEditing();
    QApplication::processEvents();
    // Losing the focus ends the edit, which reports, which deletes the field, all within the
    // field's own handling. The field must therefore touch none of its members after reporting.
    other->setFocus();
    QApplication::processEvents();
    // QPointer clears itself when its object dies. The deleted field has also left its parent, so
    // the window won't delete it again.
    EXPECT_TRUE(field.isNull());
}
