// The editor, its text field and its static view on the offscreen platform: edits reach the
// controller with their ranges, the shortcuts, input only where allowed, redraw requests, the
// static view's sizes and repaints.
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"
#include "pkg_rich_text_widgets/zt_rich_text_editor.h"
#include "pkg_rich_text_widgets/zt_rich_text_field.h"
#include "pkg_rich_text_widgets/zt_rich_text_static.h"
#include "pkg_widgets/theme/program_look.h"
#include "zt_until.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Fixes the family and size around the text, so that each test starts from a known base style.
QString editorMarkup(const QString &inner)
{
    return u"<span><ff value=\"Roboto\"><fs value=\"14.0\">"_qs + inner + u"</fs></ff></span>"_qs;
}

// A window 320 wide with an editor on a controller of `inner`.
struct EditorWindow
{
    explicit EditorWindow(const QString &inner, ZTRichTextControllerOptions options = {},
                          ZTRichTextEditor::Options editorOptions = {})
    {
        // `inner` always decides the text; a text set in the options handed in is overwritten.
        options.text = editorMarkup(inner);
        controller = std::make_unique<ZTRichTextController>(std::move(options));
        window.resize(320, 200);
        auto *column = new QVBoxLayout(&window);
        editor = new ZTRichTextEditor(controller.get(), editorOptions);
        column->addWidget(editor);
        column->addStretch(1);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&window);
    }

    // Null while the controller is not editing, so tests that leave editing must fetch it again.
    ZTRichTextField *field() const { return editor->field(); }

    // Puts the caret (or a selection) into the field as a user does.
    void select(int anchor, int position) const
    {
        // Goes through the field's own cursor, so the selection reaches the controller by the
        // field's signals and not by a direct call.
        QTextCursor cursor = field()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        field()->setTextCursor(cursor);
    }

    // Declared before the window and so destroyed after it: the editor, a child of the window, is
    // gone before its controller.
    std::unique_ptr<ZTRichTextController> controller;
    QWidget window;
    ZTRichTextEditor *editor = nullptr;
};

class RichTextEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ProgramLook::install(); }
};

} // namespace

TEST_F(RichTextEditor, TypingReachesTheControllerWithItsRangeAndTheComposingStyle)
{
    EditorWindow w(u"ab<b>cd</b>"_qs);
    ZTRichTextField *field = w.field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->documentText(), u"abcd");
    w.select(2, 2);
    // A plain composing style, set while the caret stands between plain b and bold c.
    w.controller->setComposingStyle(SpannableStyle{});
    QTest::keyClicks(field, u"xy"_qs);
    EXPECT_EQ(w.controller->text(), u"abxycd");
    // In "abxycd" the typed x and y sit at 2 and 3, which moves the bold c from 2 to 4.
    EXPECT_EQ(w.controller->styleList().size(), 6);
    EXPECT_FALSE(w.controller->styleList().at(2).bold);
    EXPECT_TRUE(w.controller->styleList().at(4).bold);
    EXPECT_EQ(w.controller->selection(), ZTTextSelection::collapsed(4));
    // The document shows the list's styles.
    QTextCursor at(field->document());
    // The format read is that of the character before the cursor, so position 5 tells of c at
    // index 4.
    at.setPosition(5);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    // Deleting and a line break.
    QTest::keyClick(field, Qt::Key_Backspace);
    // Backspace took y and the break goes in at 3, so the list is back at six styles: the newline
    // has one too.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(w.controller->text(), u"abx\ncd");
    EXPECT_EQ(w.controller->styleList().size(), 6);
    // No key undoes: the history is the toolbar's.
    const QString before = w.controller->text();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.controller->text(), before);
}

TEST_F(RichTextEditor, PasteIsPlainTextOverTheSelection)
{
    EditorWindow w(u"a<b>b</b>c"_qs);
    w.select(1, 2);
    w.controller->setComposingStyle(SpannableStyle{});
    // The clipboard takes ownership, so the test does not delete it.
    auto *clip = new QMimeData;
    // HTML and plain text are both offered; the italic check below shows that only the plain text
    // was taken.
    clip->setHtml(u"<i>xyz</i>"_qs);
    clip->setText(u"xyz"_qs);
    QApplication::clipboard()->setMimeData(clip);
    w.field()->paste();
    EXPECT_EQ(w.controller->text(), u"axyzc");
    // x keeps b's style, y and z take the composing style.
    EXPECT_TRUE(w.controller->styleList().at(1).bold);
    EXPECT_FALSE(w.controller->styleList().at(2).bold);
    EXPECT_FALSE(w.controller->styleList().at(3).italic);
    EXPECT_TRUE(waitUntil([&] {
        QTextCursor at(w.field()->document());
        // Position 4 in "axyzc" reads the format of z at index 3.
        at.setPosition(4);
        return at.charFormat().fontWeight() != QFont::Bold && !at.charFormat().fontItalic();
    }));
}

TEST_F(RichTextEditor, ControlBAndControlIToggleAndNothingElseDoes)
{
    EditorWindow w(u"bold text"_qs);
    w.select(0, 4);
    QTest::keyClick(w.field(), Qt::Key_B, Qt::ControlModifier);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_TRUE(w.controller->styleList().at(i).bold);
    // Index 4 is the space just behind the selection [0, 4).
    EXPECT_FALSE(w.controller->styleList().at(4).bold);
    QTest::keyClick(w.field(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(w.controller->styleList().at(0).italic);
    // Held down, it repeats: bold goes off again.
    QTest::keyPress(w.field(), Qt::Key_B, Qt::ControlModifier);
    // The last argument marks an automatic repeat. Bold is on from the first key, the press turns
    // it off and this repeat turns it on again, so the check expects bold.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier, QString(), true);
    QApplication::sendEvent(w.field(), &repeat);
    EXPECT_TRUE(w.controller->styleList().at(0).bold);
    // Meta+B and Control+Shift+B are no shortcut (with the caret at the end, so that what the
    // platform may type for them replaces nothing).
    w.select(9, 9);
    const SpannableList before = w.controller->styleList();
    const bool composingBold = w.controller->composingStyle().bold;
    QTest::keyClick(w.field(), Qt::Key_B, Qt::MetaModifier | Qt::ControlModifier);
    QTest::keyClick(w.field(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.field(), Qt::Key_B, Qt::MetaModifier);
    // Runs over the old length only, because a character typed at the end by the platform would
    // lie beyond it.
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(w.controller->styleList().at(i).bold, before.at(i).bold);
    EXPECT_EQ(w.controller->composingStyle().bold, composingBold);
    // Outside editing there is no field: the keys reach nothing.
    w.controller->setEditing(false);
    EXPECT_EQ(w.field(), nullptr);
    EXPECT_NE(w.editor->staticView(), nullptr);
}

TEST_F(RichTextEditor, NoInputWhenNotEditableOrTheControllerIsDisabled)
{
    // The first window is locked by the editor's option, the second one by the controller; each
    // alone must make the field read-only.
    EditorWindow locked(u"fixed"_qs, {}, {.editable = false});
    EXPECT_TRUE(locked.field()->isReadOnly());
    QTest::keyClicks(locked.field(), u"x"_qs);
    EXPECT_EQ(locked.controller->text(), u"fixed");
    // Checks the document as well: a character that reached only the field would leave the two
    // sides apart.
    EXPECT_EQ(locked.field()->documentText(), u"fixed");

    EditorWindow disabled(u"fixed"_qs);
    disabled.controller->setEnabled(false);
    EXPECT_TRUE(disabled.field()->isReadOnly());
    QTest::keyClicks(disabled.field(), u"x"_qs);
    EXPECT_EQ(disabled.controller->text(), u"fixed");
    // Input comes back without a new field, since the field sets its read-only state again when
    // the controller changes.
    disabled.controller->setEnabled(true);
    EXPECT_FALSE(disabled.field()->isReadOnly());
}

TEST_F(RichTextEditor, AnAlignmentChangeRereadsTheFieldAndTakesTheFocus)
{
    EditorWindow w(u"centre me"_qs);
    ZTRichTextField *field = w.field();
    w.window.setFocus();
    // The focus is taken away first, so that finding it later proves the redraw brought it back.
    field->clearFocus();
    ASSERT_FALSE(field->hasFocus());
    w.controller->setTextAlign(ZTTextAlign::center);
    // The redraw comes later and not within setTextAlign(), so it is awaited; a count of one means
    // a single redraw.
    ASSERT_TRUE(waitUntil([&] { return w.editor->redrawCount() == 1; }));
    // The same field, read again.
    EXPECT_EQ(w.field(), field);
    EXPECT_EQ(field->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    // The controller learns of the focus through the field's focusInEvent().
    EXPECT_TRUE(w.controller->hasFocus());
}

TEST_F(RichTextEditor, ClickingIntoABoldWordContinuesInBold)
{
    EditorWindow w(u"plain <b>bold</b> plain"_qs);
    // Plain at first, so that bold can only come from the click.
    w.controller->setComposingStyle(SpannableStyle{});
    QTextCursor cursor(w.field()->document());
    // The bold word covers 6 to 9, so position 8 lies inside it, behind the o.
    cursor.setPosition(8);
    // cursorRect() answers in viewport coordinates, so the click below goes to the viewport and
    // not to the field.
    const QPoint inBold = w.field()->cursorRect(cursor).center();
    QTest::mouseClick(w.field()->viewport(), Qt::LeftButton, {}, inBold);
    EXPECT_EQ(w.controller->selection(), ZTTextSelection::collapsed(8));
    EXPECT_TRUE(w.controller->composingStyle().bold);
    QTest::keyClicks(w.field(), u"x"_qs);
    EXPECT_TRUE(w.controller->styleList().at(8).bold);
}

TEST_F(RichTextEditor, WideningSetsTheLayoutWidthAtOnce)
{
    EditorWindow w(u"text"_qs, {}, {.displayScale = 2});
    w.window.resize(500, 200);
    (void)waitUntil([&] { return w.editor->width() > 400; }, 2000);
    // At display scale 2 the layout width is half the widget's.
    EXPECT_DOUBLE_EQ(w.controller->layoutWidth(), w.editor->width() / 2.0);
    // Resized directly and checked with no wait in between: 101 / 2 gives 50.5, so the half is not
    // rounded away.
    w.editor->resize(101, w.editor->height());
    EXPECT_DOUBLE_EQ(w.controller->layoutWidth(), 50.5);
}

TEST_F(RichTextEditor, TheStaticViewsSizes)
{
    // No metrics yet: 1000 high.
    ZTRichTextController unmeasured({.editing = false, .text = u"Hello"_qs});
    ZTRichTextStatic view(&unmeasured);
    // Without a box the view falls back to its empty size.
    EXPECT_EQ(view.size(), QSize(10, 10));
    view.setBox(200, 1000);
    EXPECT_EQ(view.width(), 200);
    // Not an exact height, as a descent may be added to the box.
    EXPECT_GE(view.height(), 1000);
    // One side of zero is enough to make the box empty again.
    view.setBox(0, 1000);
    EXPECT_EQ(view.size(), QSize(10, 10));
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

    EditorWindow w(u"one line"_qs, {.editing = false});
    ZTRichTextStatic *shown = w.editor->staticView();
    ASSERT_NE(shown, nullptr);
    // Line metrics and the redraw both have to be there before the sizes below mean something.
    ASSERT_TRUE(waitUntil(
        [&] { return !w.controller->lineOffsets().isEmpty() && w.editor->redrawCount() > 0; }));
    // As high as the last baseline (and its descent, which the widget does not cut).
    EXPECT_DOUBLE_EQ(shown->boxHeight(), w.controller->lineOffsets().last().y());
    // Rounded up once, over the sum: 16.4 and 3.3 give 20, while rounding each part would give 21.
    EXPECT_EQ(shown->height(), int(std::ceil(w.controller->lineOffsets().last().y() +
                                             w.controller->lineDescents().last())));
}

TEST_F(RichTextEditor, EveryChangeRepaintsTheStaticView)
{
    EditorWindow w(u"one"_qs, {.editing = false});
    ZTRichTextStatic *shown = w.editor->staticView();
    // The first paint is awaited, so that it cannot pass for the repaint caused by the colour.
    ASSERT_TRUE(waitUntil([&] { return shown->paintCount() > 0; }));
    const int painted = shown->paintCount();
    // The colour of a caret does not alter the text, yet the view repaints on any changed signal.
    w.controller->setCursorColor(QColor(Qt::red));
    EXPECT_TRUE(waitUntil([&] { return shown->paintCount() > painted; }));
}

TEST_F(RichTextEditor, EnteringAndLeavingEditingSwapsTheFace)
{
    EditorWindow w(u"swap"_qs, {.editing = false});
    EXPECT_EQ(w.field(), nullptr);
    w.controller->setEditing(true);
    ASSERT_NE(w.field(), nullptr);
    EXPECT_EQ(w.editor->staticView(), nullptr);
    EXPECT_EQ(w.field()->documentText(), u"swap");
    QTest::keyClicks(w.field(), u"!"_qs);
    // Leaving editing takes the field away, so the typed character must by then be in the stored
    // markup. Only its presence is checked, not its place.
    w.controller->setEditing(false);
    EXPECT_EQ(w.field(), nullptr);
    EXPECT_TRUE(w.controller->storedMarkup().contains(u"!"_qs));
}

TEST_F(RichTextEditor, ARedrawOrFocusRequestAfterTheEditorWentDoesNothing)
{
    // Lives outside the block below and so outlasts the window and its editor.
    auto controller = std::make_unique<ZTRichTextController>(
        ZTRichTextControllerOptions{.text = editorMarkup(u"left"_qs)});
    {
        QWidget window;
        auto *editor = new ZTRichTextEditor(controller.get(), {}, &window);
        window.show();
        // Asks for a redraw just before the window is destroyed, so whatever was queued runs in
        // the drain with the editor gone.
        controller->setTextAlign(ZTTextAlign::right);
        (void)editor;
    }
    drainMicrotasks();
    controller->requestFocus();
    controller->setTextAlign(ZTTextAlign::left);
    drainMicrotasks();
    // Getting here without a crash is the result.
    SUCCEED();
}
