/*
 * Checks number inputs at three levels: the static filter and validation rules, the field that
 * applies them to typed text, and the variants with step buttons or a list of values. Typed text
 * is first filtered, then validated, and the outcome appears as a message while the text goes to
 * the owner's callback. The rule tables need no widget; the other tests click and type in a real
 * window and compare the reports with what is shown.
 */
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/input/zt_touch_spin.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include "zt_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Built on the first call and kept, so the rule tables compare with English messages whatever the
// default locale is.
const PkgWidgetsText &english()
{
    static const PkgWidgetsText texts(ZTTextLanguage::en);
    return texts;
}

std::optional<QString> check(const QString &text, ZTNumberKind kind, double min, double max)
{
    return ZTTypedNumberInput::validate(text, kind, min, max, english());
}

} // namespace

TEST(ZTTypedNumberInput, MessagesFollowTheBoundsOfEachKind)
{
    using K = ZTNumberKind;
    const std::optional<QString> none;
    struct Row
    {
        const char *name;
        QString text;
        K kind;
        double min, max;
        std::optional<QString> message;
    };
    // A bound of 0 counts as not set, and the range applies when both bounds are set: 500 passes
    // with 0 and 100, and -9 passes with 0 and 5. The bounds also choose the message for an empty
    // text: 1 and 0 give "Enter a number", 1 and 100 name the range. Real bounds are printed with
    // a decimal, so 1 reads 1.0.
    const Row rows[] = {
        {"minimum 0 applies no bound", "500", K::whole, 0, 100, none},
        {"above the maximum", "500", K::whole, 1, 100, "Enter a number smaller than 100"},
        {"below the minimum", "0", K::whole, 1, 100, "Enter a number larger than 1"},
        {"no maximum", "100000", K::whole, 1, 0, none},
        {"empty without a maximum", "", K::whole, 1, 0, "Enter a number"},
        {"empty with both", "", K::whole, 1, 100, "Enter a number between 1 and 100"},
        {"a lone minus", "-", K::whole, -5, 5, "'-' is not a valid number"},
        {"a minus inside", "5-3", K::whole, -5, 5, "'5-3' is not a valid number"},
        {"decimal: one bound is none", "9", K::real, 0.1, 0, none},
        {"decimal: no minimum is no bound", "-9", K::real, 0, 5, none},
        {"decimal: empty between", "", K::real, 0.1, 5.0, "Enter a number between 0.1 and 5.0"},
        {"decimal: above", "7.5", K::real, 0.1, 5.0, "Enter a number smaller than 5.0"},
        {"decimal: big maximum", "", K::real, 1, 9999999.0,
         "Enter a number between 1.0 and 9999999.0"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(check(row.text, row.kind, row.min, row.max), row.message) << row.name;

    struct Filter
    {
        QString typed;
        K kind;
        double min;
        QString kept;
    };
    // Filtering works on characters and leaves the meaning to validate: "-1-2" survives here with
    // a negative minimum, while validate refuses such text, as with "5-3" above. A comma is
    // dropped and not read as a decimal point, so "1,5" becomes "15".
    const Filter filters[] = {
        {"12a3", K::whole, 0, "123"},   {"-12", K::whole, 0, "12"},
        {"-1-2", K::whole, -1, "-1-2"}, // a minus anywhere with a negative minimum
        {"-", K::whole, -1, "-"},       {"1.2.3", K::real, 0, "1.23"}, // the second point goes
        {"1,5", K::real, 0, "15"},      {"-0.5", K::real, -1, "-0.5"},
    };
    for (const Filter &f : filters)
        EXPECT_EQ(ZTTypedNumberInput::filtered(f.typed, f.kind, f.min), f.kept)
            << f.typed.toStdString();
    EXPECT_EQ(ZTTypedNumberInput::filterPattern(K::whole, -1), "[-0-9]+");
    EXPECT_EQ(ZTTypedNumberInput::filterPattern(K::real, 0), "[0-9]+[.]?[0-9]*");
}

TEST(ZTTypedNumberInput, TheMessageShowsAfterTheFirstFrameAndSetTextIsSilent)
{
    QLocale::setDefault(QLocale(QLocale::English));
    QStringList changes;
    QWidget window;
    auto *input = new ZTIntegerInput(
        {.onChanged = [&](const QString &t) { changes << t; }, .minimum = 1, .maximum = 100},
        &window);
    // The constructor sets no message although the empty text deserves one; it comes after the
    // window is shown, hence the wait.
    EXPECT_FALSE(input->message().has_value());
    window.show();
    ASSERT_TRUE(waitUntil([&] { return input->message().has_value(); }));
    EXPECT_EQ(*input->message(), "Enter a number between 1 and 100");
    EXPECT_EQ(input->input()->errorText(), "Enter a number between 1 and 100");

    input->setText(QStringLiteral("500"));
    QApplication::processEvents();
    EXPECT_EQ(input->text(), "500");
    // 500 exceeds 100, yet the message still speaks of the empty field, because setText does not
    // validate.
    EXPECT_EQ(*input->message(), "Enter a number between 1 and 100") << "no check";
    EXPECT_TRUE(changes.isEmpty());

    input->input()->editor()->setFocus();
    // An edit by key does validate: "500" becomes "50", which lies within 1 to 100 and clears the
    // message.
    QTest::keyClick(input->input()->editor(), Qt::Key_Backspace);
    EXPECT_EQ(changes, QStringList{"50"});
    EXPECT_FALSE(input->message().has_value());
    // The "0" brings back 500, this time typed and therefore checked; the "x" is filtered out.
    QTest::keyClicks(input->input()->editor(), "0x");
    EXPECT_EQ(input->text(), "500");
    EXPECT_EQ(*input->message(), "Enter a number smaller than 100");
    QLocale::setDefault(QLocale::system());
}

TEST(ZTTypedNumberInput, SpinModeStepsWithinItsRangeAndReportsTheValueText)
{
    QStringList changes;
    QWidget window;
    auto *whole = new ZTIntegerInput({.text = QStringLiteral("5"),
                                      .onChanged = [&](const QString &t) { changes << t; },
                                      .withSteppers = true,
                                      .minimum = 5},
                                     &window);
    ASSERT_NE(whole->spin(), nullptr);
    // With steppers the field holds a spinner in place of the text input, so input() is null and
    // code must go through spin().
    EXPECT_EQ(whole->input(), nullptr);
    // No maximum was given, yet the spinner has a ceiling. The value 133 set further down reaches
    // it and disables the add button, just as the start value 5 meets the minimum and disables
    // minus.
    EXPECT_EQ(whole->spin()->options().maximum, 133);
    EXPECT_TRUE(whole->spin()->minusBtnDisabled());
    window.show();
    QTest::mouseClick(whole->spin()->addButton(), Qt::LeftButton);
    EXPECT_EQ(changes, QStringList{"6"});
    EXPECT_EQ(whole->text(), "6");
    EXPECT_FALSE(whole->message().has_value());

    // The owner rebuilds with another initial text: shown and reported.
    ZTTypedNumberOptions next = whole->options();
    // next is a copy of the current options, callback included, so the new text is reported to the
    // same list.
    next.text = QStringLiteral("133");
    whole->setOptions(next);
    EXPECT_EQ(whole->spin()->value(), 133);
    EXPECT_EQ(changes.last(), "133");
    EXPECT_TRUE(whole->spin()->addBtnDisabled());

    QStringList decimals;
    auto *real = new ZTFloatInput({.text = QStringLiteral("2"),
                                   .onChanged = [&](const QString &t) { decimals << t; },
                                   .withSteppers = true,
                                   .disabled = true}, // no disabled state of its own
                                  &window);
    // The disabled option does not make the spinner read-only: the click still steps 2 to 3,
    // reported with its decimal as "3.0".
    EXPECT_FALSE(real->spin()->options().readOnly);
    QTest::mouseClick(real->spin()->addButton(), Qt::LeftButton);
    EXPECT_EQ(decimals, QStringList{"3.0"});
}

TEST(ZTFloatArrayInput, TagsEnterAndCloseKeepARealZeroLine)
{
    QList<QList<double>> reports;
    QWidget window;
    auto *list = new ZTFloatArrayInput({.maximum = 1000,
                                        .values = {2, 0, 1, 2},
                                        .onChanged = [&](const QList<double> &v) { reports << v; }},
                                       &window);
    window.show();
    auto tagTexts = [&] {
        QStringList out;
        for (const ZTSimpleTagsContainer *c : list->tags()->containers())
            out << c->tag();
        return out;
    };
    // The values 2, 0, 1, 2 come out sorted and without the duplicate, and the owner is not told
    // of this tidying.
    EXPECT_EQ(tagTexts(), (QStringList{"0.0", "1.0", "2.0"}));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(list->selection().has_value());

    // Enter without a selection only adds: the 0.0 line stays.
    QLineEdit *field = list->input()->input()->lineEdit();
    field->setFocus();
    // The field reads 0.0 though no tag is selected, the same text as the tag of the real 0. The
    // selection tells the two apart; going by the text, Enter would replace that 0.
    EXPECT_EQ(field->text(), "0.0");
    field->selectAll();
    QTest::keyClicks(field, "3.5");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), (QList<double>{0, 1, 2, 3.5}));
    EXPECT_EQ(list->input()->text(), "0.0");

    // A tag's tap edits it: Enter puts the edit in its place; Enter without an edit keeps it.
    list->ON_TagTap(QStringLiteral("2.0"));
    EXPECT_EQ(list->input()->text(), "2.0");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(reports.last(), (QList<double>{0, 1, 2, 3.5}));
    list->ON_TagTap(QStringLiteral("1.0"));
    field->selectAll();
    QTest::keyClicks(field, "7");
    QTest::keyClick(field, Qt::Key_Return);
    // The 1 gives way to the 7, which is placed by size at the end and not where the 1 stood.
    EXPECT_EQ(reports.last(), (QList<double>{0, 2, 3.5, 7}));

    // The close icon removes its value.
    list->ON_Remove(QStringLiteral("0.0"));
    EXPECT_EQ(reports.last(), (QList<double>{2, 3.5, 7}));
    EXPECT_EQ(tagTexts(), (QStringList{"2.0", "3.5", "7.0"}));
    EXPECT_EQ(ZTFloatArrayInput::tagText(0.1), "0.1");
}
