// The toolbar on the offscreen platform: the shown style and target selection, the toggles,
// colours and alignment, the size and line-height pickers and their dialog, undo and redo,
// the family drop-down and both languages.
#include "pkg_core/zt_detach.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_widgets/l10n/rich_text_editor_text.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_number_dialog.h"
#include "pkg_rich_text_widgets/toolbar/zt_rich_text_toolbar.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zt;
using Button = ZTRichTextToolbar::Button;

namespace {

// Family and size are fixed here; later tests rely on them when they expect Roboto or a size of
// 14.
QString toolbarMarkup(const QString &inner)
{
    return u"<span><ff value=\"Roboto\"><fs value=\"14.0\">"_qs + inner + u"</fs></ff></span>"_qs;
}

// A colour chooser that answers what the test sets, and remembers what it was asked with.
struct FakeChooser
{
    // Empty stands for a chooser closed without a choice.
    std::optional<QColor> answer;
    std::optional<QColor> askedWith;
    int asked = 0;
};

// A window with a toolbar on an editing controller of `inner`.
struct ToolbarWindow
{
    explicit ToolbarWindow(const QString &inner, ZTRichTextControllerOptions options = {})
    {
        // The markup of `inner` replaces whatever text the options carried.
        options.text = toolbarMarkup(inner);
        controller = std::make_unique<ZTRichTextController>(std::move(options));
        window.resize(640, 400);
        auto *column = new QVBoxLayout(&window);
        // The callback holds its own share of the chooser, so it stays valid however long the
        // toolbar keeps the callback.
        toolbar = new ZTRichTextToolbar(controller.get(),
                                        {.onColorSelection = [chooser = chooser](QColor current)
                                             -> QCoro::Task<std::optional<QColor>> {
                                             ++chooser->asked;
                                             chooser->askedWith = current;
                                             // Read when the toolbar asks, so a test can set
                                             // another answer between two presses.
                                             co_return chooser->answer;
                                         },
                                         .fontFamilies =
                                             [] {
                                                 // Out of order on purpose, with two names that
                                                 // differ only in the case of the first letter, for
                                                 // the sorting check in TheFamilyDropDown.
                                                 return QStringList{u"Roboto"_qs, u"DejaVu Sans"_qs,
                                                                    u"kalmera"_qs, u"Kalmera"_qs};
                                             }});
        column->addWidget(toolbar);
        column->addStretch(1);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    void press(Button which) const { toolbar->button(which)->press(); }
    QColor color(Button which) const { return toolbar->buttonColor(which); }

    std::shared_ptr<FakeChooser> chooser = std::make_shared<FakeChooser>();
    // Declared before the window, so the toolbar is destroyed while its controller still exists.
    std::unique_ptr<ZTRichTextController> controller;
    QWidget window;
    ZTRichTextToolbar *toolbar = nullptr;
};

// The dialog may appear some turns after it was asked for, so it is polled for. The result is null
// when it never comes, which is why callers assert on it.
ZTRichTextNumberDialog *openDialog(QWidget &window)
{
    ZTRichTextNumberDialog *dialog = nullptr;
    (void)waitUntil([&] { return (dialog = window.findChild<ZTRichTextNumberDialog *>()); });
    return dialog;
}

bool dialogClosed(QWidget &window)
{
    // Waits until the dialog is no longer a child of the window; a hidden one would still be
    // found.
    return waitUntil([&] { return window.findChild<ZTRichTextNumberDialog *>() == nullptr; });
}

class RichTextToolbar : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ProgramLook::install(); }
};

} // namespace

TEST_F(RichTextToolbar, UnderlineOnACaretSetsOnlyTheComposingStyle)
{
    ToolbarWindow w(u"plain"_qs);
    w.controller->setSelection(ZTTextSelection::collapsed(2));
    // Kept for comparison: with a caret there are no characters to style, so the list must come
    // out equal.
    const SpannableList before = w.controller->styleList();
    const QColor secondary = ThemeQt::current().colorScheme.secondary;
    EXPECT_NE(w.color(Button::underline), secondary);
    w.press(Button::underline);
    EXPECT_EQ(w.controller->styleList(), before);
    EXPECT_TRUE(w.controller->composingStyle().underline);
    EXPECT_EQ(w.color(Button::underline), secondary);
    // The next typed character is underlined.
    w.controller->setValue({.text = u"plxain"_qs, .selection = ZTTextSelection::collapsed(3)},
                           ZTTextEdit{2, 0, 1});
    EXPECT_TRUE(w.controller->styleList().at(2).underline);
    EXPECT_FALSE(w.controller->styleList().at(1).underline);
}

TEST_F(RichTextToolbar, BoldOverABoldAndAPlainWordMakesBothPlain)
{
    ToolbarWindow w(u"<b>bold</b> plain"_qs);
    // The field makes the style at the selection's start the composing style on a click.
    w.controller->setSelection({0, 10});
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    ASSERT_TRUE(w.toolbar->state().shownStyle.bold);
    ASSERT_TRUE(w.toolbar->state().targetSelection.has_value());
    // The shown style is bold, so the press turns bold off for the whole target instead of
    // flipping each character, which would have made "plain" bold.
    w.press(Button::bold);
    for (qsizetype i = 0; i < 10; ++i)
        EXPECT_FALSE(w.controller->styleList().at(i).bold) << i;
}

TEST_F(RichTextToolbar, SuperscriptAndSubscriptCanBothBeActive)
{
    ToolbarWindow w(u"x"_qs);
    w.controller->setSelection({0, 1});
    w.press(Button::superscript);
    // Done by hand as there is no field here: the second press then starts from a style that
    // already has superscript.
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    w.press(Button::subscript);
    EXPECT_TRUE(w.controller->styleList().at(0).superscript);
    EXPECT_TRUE(w.controller->styleList().at(0).subscript);
}

TEST_F(RichTextToolbar, OutsideEditingEverythingIsGreyAndDisabled)
{
    ToolbarWindow w(u"shown"_qs, {.editing = false});
    for (int i = 0; i < ZTRichTextToolbar::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        // Button values run from 0 up to kButtonCount, so the loop reaches each button.
        const auto which = Button(i);
        EXPECT_TRUE(w.toolbar->button(which)->isDisabledButton());
        EXPECT_EQ(w.color(which), ZTRichTextToolbar::outsideEditingColor());
    }
    EXPECT_FALSE(w.toolbar->familySelector()->dropdown()->isActive());
    EXPECT_FALSE(w.toolbar->fontSizeSelector()->picker()->options().enabled);
    EXPECT_FALSE(w.toolbar->leadingSelector()->picker()->options().enabled);
    // Editing enables them; undo and redo only with a step.
    w.controller->setEditing(true);
    EXPECT_FALSE(w.toolbar->button(Button::bold)->isDisabledButton());
    EXPECT_TRUE(w.toolbar->familySelector()->dropdown()->isActive());
    // Undo is on at once because reading the text already counts as a step, as
    // AlignmentUndoAndRedo shows; redo has nothing yet.
    EXPECT_FALSE(w.toolbar->button(Button::undo)->isDisabledButton());
    EXPECT_TRUE(w.toolbar->button(Button::redo)->isDisabledButton());
}

TEST_F(RichTextToolbar, ColourIconsNeverVanish)
{
    ToolbarWindow w(u"<fg value=\"FFFFFF\">white</fg> <fg value=\"C81E1E\">red</fg>"_qs);
    // The text is "white red": position 2 lies in the white word, and position 8 further down lies
    // in the red one, which covers 6 to 8.
    w.controller->setSelection(ZTTextSelection::collapsed(2));
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    EXPECT_EQ(w.color(Button::textColor), ZTRichTextToolbar::whiteColor());
    // No background is set here, and the icon then has a colour of its own for that.
    EXPECT_EQ(w.color(Button::backgroundColor), ZTRichTextToolbar::transparentColor());
    w.controller->setSelection(ZTTextSelection::collapsed(8));
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    EXPECT_EQ(w.color(Button::textColor), QColor(0xC8, 0x1E, 0x1E));
}

TEST_F(RichTextToolbar, ColourChoicesApplyToTheTargetOrTheComposingStyle)
{
    ToolbarWindow w(u"abc"_qs);
    w.controller->setSelection({0, 2});
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    // Nothing chosen: nothing changes.
    const SpannableList before = w.controller->styleList();
    w.press(Button::textColor);
    // Waits for the question and not for a result, since an empty answer changes nothing that
    // could be awaited. The drain after it lets the rest of the task run before the lists are
    // compared.
    ASSERT_TRUE(waitUntil([&] { return w.chooser->asked == 1; }));
    drainMicrotasks();
    EXPECT_EQ(w.controller->styleList(), before);
    // The chooser opens with the current text colour, here black.
    EXPECT_EQ(w.chooser->askedWith, QColor(0, 0, 0));
    // A colour: on the selection.
    w.chooser->answer = QColor(10, 20, 30);
    w.press(Button::textColor);
    ASSERT_TRUE(waitUntil(
        [&] { return w.controller->styleList().at(1).foregroundColor == QColor(10, 20, 30); }));
    // Index 2 is just outside the selection [0, 2) and keeps its black.
    EXPECT_EQ(w.controller->styleList().at(2).foregroundColor, QColor(0, 0, 0));
    // On a caret: the composing style.
    w.controller->setSelection(ZTTextSelection::collapsed(3));
    w.chooser->answer = QColor(200, 200, 0);
    w.press(Button::backgroundColor);
    ASSERT_TRUE(waitUntil(
        [&] { return w.controller->composingStyle().backgroundColor == QColor(200, 200, 0); }));
    // The caret stands behind c, whose own background must stay transparent.
    EXPECT_EQ(w.controller->styleList().at(2).backgroundColor, SpannableStyle::transparent());
}

TEST_F(RichTextToolbar, AlignmentUndoAndRedo)
{
    ToolbarWindow w(u"abc"_qs);
    const QColor secondary = ThemeQt::current().colorScheme.secondary;
    const QColor onSurface = ThemeQt::current().colorScheme.onSurface;
    // Left is the alignment of a text that names none.
    EXPECT_EQ(w.color(Button::alignLeft), secondary);
    w.press(Button::alignCenter);
    EXPECT_EQ(w.controller->textAlign(), ZTTextAlign::center);
    EXPECT_EQ(w.color(Button::alignCenter), secondary);
    EXPECT_EQ(w.color(Button::alignLeft), onSurface);
    // Two steps: the read's and the alignment's. After the last one, undo is off and redo on.
    w.press(Button::undo);
    w.press(Button::undo);
    EXPECT_FALSE(w.controller->canUndo());
    EXPECT_TRUE(w.toolbar->button(Button::undo)->isDisabledButton());
    EXPECT_EQ(w.color(Button::undo), onSurface);
    EXPECT_FALSE(w.toolbar->button(Button::redo)->isDisabledButton());
    EXPECT_EQ(w.color(Button::redo), secondary);
    // The first redo replays the older of the two steps, the reading of the text.
    w.press(Button::redo);
    EXPECT_EQ(w.controller->text(), u"abc");
}

TEST_F(RichTextToolbar, ASizeOfTwentyFromTheDialogThenUndo)
{
    // Two sizes, 14 for a and 9 for b, so that the undo below has to give back different values.
    ToolbarWindow w(u"a<fs value=\"9.0\">b</fs>"_qs);
    ZTRichTextNumberSelector *size = w.toolbar->fontSizeSelector();
    ASSERT_EQ(size->picker()->value(), 9.0); // the last fs read is the text's size
    const std::size_t steps = w.controller->undoHistory().size();
    // Started without waiting for it: the task ends only when the dialog is answered, and the test
    // has to do that itself.
    detach(size->openDialog(), "test");
    ZTRichTextNumberDialog *dialog = openDialog(w.window);
    ASSERT_NE(dialog, nullptr);
    // The field shows one decimal, even for a whole number.
    EXPECT_EQ(dialog->input()->text(), u"9.0");
    dialog->input()->setText(u"20"_qs);
    dialog->okButton()->press();
    ASSERT_TRUE(dialogClosed(w.window));
    // The styles change when the waiting task goes on, which may be after the dialog has closed,
    // so they are awaited separately.
    ASSERT_TRUE(waitUntil([&] { return w.controller->styleList().at(0).fontSize == 20; }));
    EXPECT_EQ(w.controller->styleList().at(1).fontSize, 20);
    EXPECT_EQ(w.controller->defaultStyle().fontSize, 20);
    EXPECT_EQ(w.controller->strutStyle().fontSize, 20);
    EXPECT_EQ(w.controller->composingStyle().fontSize, 20);
    // Both characters change, yet the history grows by one step only.
    EXPECT_EQ(w.controller->undoHistory().size(), steps + 1);
    // Undo gives the characters their sizes back in one step; the default style, the strut
    // and so the picker keep 20.
    w.press(Button::undo);
    EXPECT_EQ(w.controller->styleList().at(0).fontSize, 14);
    EXPECT_EQ(w.controller->styleList().at(1).fontSize, 9);
    EXPECT_EQ(w.controller->defaultStyle().fontSize, 20);
    EXPECT_EQ(w.controller->strutStyle().fontSize, 20);
    EXPECT_EQ(size->picker()->value(), 20);
}

TEST_F(RichTextToolbar, CancelAndADialogWithoutAValueChangeNothing)
{
    ToolbarWindow w(u"a<fs value=\"9.0\">b</fs>"_qs);
    const SpannableList before = w.controller->styleList();
    const std::size_t steps = w.controller->undoHistory().size();
    detach(w.toolbar->leadingSelector()->openDialog(), "test");
    ZTRichTextNumberDialog *dialog = openDialog(w.window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->input()->text(), u"1.2");
    // A new value is typed before cancelling, so the test would notice if the text were applied
    // anyway.
    dialog->input()->setText(u"2.0"_qs);
    dialog->cancelButton()->press();
    ASSERT_TRUE(dialogClosed(w.window));
    // Lets a late change come through before the comparison; without it the check could pass too
    // early.
    drainMicrotasks();
    EXPECT_EQ(w.controller->styleList(), before);
    EXPECT_EQ(w.controller->undoHistory().size(), steps);
    EXPECT_EQ(w.controller->defaultStyle().height, 1.2);
    // A dialog whose window goes answers nothing: nothing changes either.
    detach(w.toolbar->fontSizeSelector()->openDialog(), "test");
    ASSERT_NE(openDialog(w.window), nullptr);
    // Deletes the window around the dialog with no button pressed, so the waiting task has to end
    // without a value.
    w.window.findChild<ZTModalWindow *>()->deleteLater();
    ASSERT_TRUE(dialogClosed(w.window));
    drainMicrotasks();
    EXPECT_EQ(w.controller->styleList(), before);
    EXPECT_EQ(w.controller->undoHistory().size(), steps);
}

TEST_F(RichTextToolbar, TwoHundredShowsTheRangeAndOkIsGreyAndInert)
{
    ToolbarWindow w(u"abc"_qs);
    const SpannableList before = w.controller->styleList();
    detach(w.toolbar->fontSizeSelector()->openDialog(), "test");
    ZTRichTextNumberDialog *dialog = openDialog(w.window);
    ASSERT_NE(dialog, nullptr);
    // Green while valid, before any change too.
    EXPECT_EQ(dialog->okButton()->effectiveColor(), QColor::fromRgba(0xFF198754));
    EXPECT_EQ(dialog->cancelButton()->effectiveColor(), QColor::fromRgba(0xFFDC3545));
    QLineEdit *edit = dialog->input()->input()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // The old text is selected first, so the typed digits replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, u"200"_qs);
    EXPECT_EQ(dialog->input()->text(), u"200");
    ASSERT_TRUE(dialog->input()->message().has_value());
    // The message names the upper limit of 128.
    EXPECT_TRUE(dialog->input()->message()->contains(u"128"_qs));
    EXPECT_TRUE(dialog->okButton()->isDisabledButton());
    EXPECT_EQ(dialog->okButton()->effectiveColor(), QColor::fromRgba(0xFFDCDCDC));
    // Enter does nothing while the text is out of range; OK neither.
    QTest::keyClick(edit, Qt::Key_Return);
    dialog->okButton()->press();
    // Neither key nor button may answer the dialog, which is still open at this point.
    EXPECT_FALSE(dialog->answer().isAnswered());
    dialog->cancelButton()->press();
    ASSERT_TRUE(dialogClosed(w.window));
    drainMicrotasks();
    EXPECT_EQ(w.controller->styleList(), before);
    // Enter in a valid input is OK.
    detach(w.toolbar->fontSizeSelector()->openDialog(), "test");
    dialog = openDialog(w.window);
    ASSERT_NE(dialog, nullptr);
    // Looked up again, because the earlier line edit went with the first dialog.
    edit = dialog->input()->input()->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, u"12.5"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(dialogClosed(w.window));
    EXPECT_TRUE(waitUntil([&] { return w.controller->styleList().at(0).fontSize == 12.5; }));
}

TEST_F(RichTextToolbar, PlusAtOneHundredTwentyEightIsRefusedAndAppliedAgain)
{
    // The last size read becomes the picker's value, so the picker starts at its upper limit while
    // a itself still has 14.
    ToolbarWindow w(u"a<fs value=\"128.0\">b</fs>"_qs);
    ZTNumberPicker *picker = w.toolbar->fontSizeSelector()->picker();
    ASSERT_EQ(picker->value(), 128);
    w.controller->setSelection({0, 1});
    const std::size_t steps = w.controller->undoHistory().size();
    picker->increment();
    EXPECT_EQ(picker->value(), 128);
    // The refused step leaves the picker at 128 but still applies that value, so a goes from 14 to
    // 128 and one undo step is added.
    EXPECT_EQ(w.controller->styleList().at(0).fontSize, 128);
    EXPECT_EQ(w.controller->undoHistory().size(), steps + 1);
    // The line height's step applies to every character as well.
    w.toolbar->leadingSelector()->picker()->increment();
    // 1.2 plus a step of 0.1, compared with a tolerance as neither number is exact in binary.
    // Index 1 lies outside the selection [0, 1) and changes all the same.
    EXPECT_NEAR(w.controller->styleList().at(1).height, 1.3, 1e-9);
    EXPECT_NEAR(w.controller->strutStyle().height, 1.3, 1e-9);
}

TEST_F(RichTextToolbar, AFixedTextIsStyledWhole)
{
    // With the controller disabled no selection is needed for a target: the toolbar works on all
    // ten characters.
    ToolbarWindow w(u"<i>fixed</i> text"_qs, {.enabled = false});
    // The shown style is the controller's, the target the whole text.
    EXPECT_TRUE(w.toolbar->state().shownStyle.italic);
    ASSERT_TRUE(w.toolbar->state().targetSelection.has_value());
    EXPECT_EQ(*w.toolbar->state().targetSelection, w.controller->getFullSelection());
    w.press(Button::underline);
    for (qsizetype i = 0; i < w.controller->text().size(); ++i)
        EXPECT_TRUE(w.controller->styleList().at(i).underline) << i;
    w.press(Button::italic);
    // The shown style is italic, so one press takes italic off everywhere: 8 lies in the word that
    // was plain already, 0 in the one that was italic.
    EXPECT_FALSE(w.controller->styleList().at(8).italic);
    EXPECT_FALSE(w.controller->styleList().at(0).italic);
}

TEST_F(RichTextToolbar, TheFamilyDropDown)
{
    ToolbarWindow w(u"abc"_qs);
    FontFamilySelector *family = w.toolbar->familySelector();
    // By code units: capitals first.
    EXPECT_EQ(family->families(),
              (QStringList{u"DejaVu Sans"_qs, u"Kalmera"_qs, u"Roboto"_qs, u"kalmera"_qs}));
    w.controller->setSelection({0, 2});
    w.controller->setComposingStyle(w.controller->getSelectionStyle());
    EXPECT_EQ(family->shownFamily(), u"Roboto");
    family->choose(u"Kalmera"_qs);
    EXPECT_EQ(w.controller->styleList().at(0).fontFamily, u"Kalmera");
    // Index 2 lies behind the selection [0, 2) and keeps its family.
    EXPECT_EQ(w.controller->styleList().at(2).fontFamily, u"Roboto");
    // A family the registry does not hold shows as none.
    ToolbarWindow customer(u"<ff value=\"Arial\">abc</ff>"_qs);
    customer.controller->setSelection(ZTTextSelection::collapsed(1));
    customer.controller->setComposingStyle(customer.controller->getSelectionStyle());
    EXPECT_EQ(customer.controller->composingStyle().fontFamily, u"Arial");
    // Only the display is empty; the composing style checked above still holds the family.
    EXPECT_EQ(customer.toolbar->familySelector()->shownFamily(), QString());
}

TEST_F(RichTextToolbar, FollowsAControllerHandedToItLater)
{
    ToolbarWindow w(u"first"_qs);
    ZTRichTextController second({.text = toolbarMarkup(u"second"_qs)});
    w.toolbar->setController(&second);
    second.setSelection(ZTTextSelection::collapsed(1));
    // Changes bold alone and keeps the rest of the second controller's style.
    second.setComposingStyle(second.composingStyle().copyWith({.bold = true}));
    EXPECT_TRUE(w.toolbar->state().shownStyle.bold);
    // A plain style on the first controller must not reach the toolbar any more, so bold from the
    // second one stays shown.
    w.controller->setComposingStyle(SpannableStyle{});
    EXPECT_TRUE(w.toolbar->state().shownStyle.bold);
}

TEST_F(RichTextToolbar, BothLanguages)
{
    // The language alone decides: Belgian Dutch and Australian English find the same texts as the
    // plain languages.
    EXPECT_EQ(lookupRichTextEditorText(QLocale(QLocale::Dutch, QLocale::Belgium)).bold(), u"Vet");
    EXPECT_EQ(lookupRichTextEditorText(QLocale(QLocale::English, QLocale::Australia)).bold(),
              u"Bold");
    EXPECT_EQ(lookupRichTextEditorText(QLocale(QLocale::Dutch)).cancel(), u"Annuleren");
    EXPECT_EQ(lookupRichTextEditorText(QLocale(QLocale::Dutch)).fontSize(), u"Letter grootte");
    // A language without texts throws rather than falling back to one of the two.
    EXPECT_THROW(lookupRichTextEditorText(QLocale(QLocale::German)), ZTUnsupportedLocaleError);
    // The toolbar's tooltips follow the current language.
    const QLocale previous;
    ToolbarWindow w(u"abc"_qs);
    // Switched after the toolbar was built, so the tooltip cannot be a text fixed at construction.
    QLocale::setDefault(QLocale(QLocale::Dutch));
    EXPECT_EQ(w.toolbar->button(Button::strikeThrough)->tooltipText(), u"Doorhalen");
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_EQ(w.toolbar->button(Button::strikeThrough)->tooltipText(), u"Strike-through");
    QLocale::setDefault(previous);
}
