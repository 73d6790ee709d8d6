// The rich text controller without a window: reading and modes, edits and the style list they
// move, the style operations, the history, the stored texts.
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"

#include "pkg_core/zt_microtask.h"
#include "zt_captured_log.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A style told apart by its red channel: the label of the character it was given to.
SpannableStyle ctlLabelled(int label)
{
    return SpannableStyle{}.copyWith({.foregroundColor = QColor(label, 0, 0)});
}

// The labels of the list, one per code unit (the composing style of a read is 0).
QList<int> ctlLabels(const ZTRichTextController &c)
{
    QList<int> labels;
    for (qsizetype i = 0; i < c.styleList().size(); ++i)
        labels.append(c.styleList().at(i).foregroundColor.red());
    return labels;
}

// An editing controller over `text`, character i labelled i + 1.
std::unique_ptr<ZTRichTextController> ctlEditing(const QString &text,
                                                 ZTRichTextControllerOptions options = {})
{
    SpannableList styles;
    for (qsizetype i = 0; i < text.size(); ++i)
        styles.append(ctlLabelled(int(i) + 1));
    options.text = writeRichText(text, styles).text;
    return std::make_unique<ZTRichTextController>(std::move(options));
}

void ctlType(ZTRichTextController &c, qsizetype position, qsizetype removed, const QString &what)
{
    QString text = c.text();
    text.replace(position, removed, what);
    c.setValue({.text = text, .selection = ZTTextSelection::collapsed(position + what.size())},
               ZTTextEdit{position, removed, what.size()});
}

const QString kCtlMarkup = u"<span><ff value=\"Roboto\"><fs value=\"5.0\">Hi</fs></ff></span>"_qs;

} // namespace

TEST(RichTextController, ReadyOnlyOnceAMarkupIsRead)
{
    // A plain text is held as it is, in default styles, and shown only once it is read.
    ZTRichTextController plain({.editing = false, .text = u"Hello"_qs});
    EXPECT_FALSE(plain.textReady());
    EXPECT_EQ(plain.text(), u"Hello");
    EXPECT_EQ(plain.styleList().size(), 5);
    EXPECT_TRUE(plain.buildTextRuns().isEmpty());
    plain.forceUpdate();
    EXPECT_TRUE(plain.textReady());
    EXPECT_EQ(plain.text(), u"Hello");
    EXPECT_FALSE(plain.buildTextRuns().isEmpty());

    ZTRichTextController markup({.editing = false, .text = kCtlMarkup});
    EXPECT_TRUE(markup.textReady());
    EXPECT_EQ(markup.text(), u"Hi");
    // The last fs read is the text's size, its strut's and the composing style's.
    EXPECT_EQ(markup.defaultStyle().fontSize, 5.0);
    EXPECT_EQ(markup.strutStyle().fontSize, 5.0);
    EXPECT_EQ(markup.composingStyle().fontSize, 5.0);

    // Outside editing the markup is read interpolated, once.
    int calls = 0;
    ZTRichTextController shown({.editing = false,
                                .onInterpolate =
                                    [&calls](const QString &m) {
                                        ++calls;
                                        return QString(m).replace(u"Hi"_qs, u"Ho &amp; co"_qs);
                                    },
                                .text = kCtlMarkup});
    EXPECT_EQ(shown.text(), u"Ho & co");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(shown.storedMarkup(), kCtlMarkup);
}

TEST(RichTextController, AMarkupThatDoesNotReadChangesNothing)
{
    bool broken = false;
    ZTRichTextController c(
        {.editing = false,
         .onInterpolate =
             [&broken](const QString &m) { return broken ? u"<span><b>open</span>"_qs : m; },
         .text = kCtlMarkup});
    ASSERT_TRUE(c.textReady());
    const std::size_t steps = c.undoHistory().size();
    broken = true;
    zt::testing::CapturedLog log(u"ZTRichTextController"_qs);
    c.forceUpdate();
    // Not ready, so nothing shows; value, styles and history as they were.
    EXPECT_FALSE(c.textReady());
    EXPECT_TRUE(c.buildTextRuns().isEmpty());
    EXPECT_EQ(c.text(), u"Hi");
    EXPECT_EQ(c.styleList().size(), 2);
    EXPECT_EQ(c.undoHistory().size(), steps);
    EXPECT_EQ(log.messages(u"ZTRichTextController"_qs, Level::SEVERE).size(), 2);
    broken = false;
    c.forceUpdate();
    EXPECT_TRUE(c.textReady());
}

TEST(RichTextController, AReadLeavesOneUndoStepToTheEmptyText)
{
    auto c = ctlEditing(u"abc"_qs);
    ASSERT_TRUE(c->canUndo());
    EXPECT_EQ(c->undoHistory().size(), 1u);
    EXPECT_FALSE(c->canRedo());
    c->undo();
    EXPECT_EQ(c->text(), u"");
    EXPECT_TRUE(c->styleList().isEmpty());
    EXPECT_TRUE(c->canRedo());
    c->redo();
    EXPECT_EQ(c->text(), u"abc");
    EXPECT_EQ(ctlLabels(*c), (QList<int>{1, 2, 3}));
}

// Each row an edit as the field reports it (position, removed, inserted), and the same value
// set without a range: both move the styles alike.
TEST(RichTextController, EditsMoveTheStylesWithTheText)
{
    struct Case
    {
        const char *what;
        QString text;
        ZTTextEdit edit;
        QString inserted;
        QList<int> labels; // 0: the composing style
    };
    const Case cases[] = {
        {"typing at the end", u"abc"_qs, {3, 0, 1}, u"x"_qs, {1, 2, 3, 0}},
        {"typing at the start", u"abc"_qs, {0, 0, 2}, u"xy"_qs, {0, 0, 1, 2, 3}},
        {"deleting one", u"abc"_qs, {1, 1, 0}, {}, {1, 3}},
        {"deleting a range", u"abcde"_qs, {1, 3, 0}, {}, {1, 5}},
        {"a paste over one character", u"abc"_qs, {1, 1, 3}, u"xyz"_qs, {1, 2, 0, 0, 3}},
        {"a range replaced by less", u"abcde"_qs, {1, 3, 1}, u"x"_qs, {1, 4, 5}},
        {"one for one", u"abc"_qs, {1, 1, 1}, u"x"_qs, {1, 2, 3}},
        {"everything replaced", u"abc"_qs, {0, 3, 2}, u"xy"_qs, {2, 3}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        for (const bool withRange : {true, false}) {
            SCOPED_TRACE(withRange ? "with the field's range" : "by prefix and suffix");
            auto c = ctlEditing(row.text);
            QString text = c->text();
            text.replace(row.edit.position, row.edit.removed, row.inserted);
            c->setValue({.text = text},
                        withRange ? std::optional<ZTTextEdit>(row.edit) : std::nullopt);
            EXPECT_EQ(c->text(), text);
            EXPECT_EQ(ctlLabels(*c), row.labels);
        }
    }
}

TEST(RichTextController, ARangeThatDoesNotFitTheTextsFallsBackToTheirDifference)
{
    auto c = ctlEditing(u"abc"_qs);
    // The document counts its last paragraph end: the range is cut to the texts.
    c->setValue({.text = u"abcx"_qs}, ZTTextEdit{3, 1, 2});
    EXPECT_EQ(ctlLabels(*c), (QList<int>{1, 2, 3, 0}));
    // A range that cannot be: prefix and suffix.
    c->setValue({.text = u"abx"_qs}, ZTTextEdit{9, 0, 7});
    EXPECT_EQ(ctlLabels(*c), (QList<int>{1, 2, 0}));
}

TEST(RichTextController, RandomEditsKeepTheListInStep)
{
    auto c = ctlEditing(u"the quick brown fox"_qs);
    // The controller mends a list out of step and says so: nothing may need mending.
    zt::testing::CapturedLog log(u"ZTRichTextController"_qs);
    QRandomGenerator random(113);
    for (int i = 0; i < 10'000; ++i) {
        const QString &text = c->text();
        const qsizetype position = random.bounded(int(text.size()) + 1);
        const qsizetype removed =
            random.bounded(int(std::min<qsizetype>(4, text.size() - position)) + 1);
        QString inserted;
        for (int k = random.bounded(5); k > 0; --k)
            inserted += QChar(u'a' + random.bounded(26));
        QString next = text;
        next.replace(position, removed, inserted);
        // Half with the field's range, half without; now and then a style change between.
        c->setValue({.text = next, .selection = ZTTextSelection::collapsed(position)},
                    i % 2
                        ? std::optional<ZTTextEdit>(ZTTextEdit{position, removed, inserted.size()})
                        : std::nullopt);
        if (i % 97 == 0) {
            c->setSelection({0, c->text().size() / 2});
            c->toggleBold();
        }
        if (i % 331 == 0)
            c->undo();
        ASSERT_EQ(c->styleList().size(), c->text().size()) << "after edit " << i;
    }
    EXPECT_TRUE(log.messages(u"ZTRichTextController"_qs, Level::SEVERE).isEmpty());
    EXPECT_NO_THROW(c->getText({.interpolated = true}));
}

TEST(RichTextController, TypingAfterABoldWordTakesTheComposingStyle)
{
    auto c = ctlEditing(u"bold"_qs);
    c->setSelection(c->getFullSelection());
    c->toggleBold();
    EXPECT_TRUE(c->styleList().at(3).bold);
    c->setComposingStyle(SpannableStyle{});
    ctlType(*c, 4, 0, u"x"_qs);
    EXPECT_FALSE(c->styleList().at(4).bold);
}

TEST(RichTextController, BoldOnACaretChangesNoCharacterButTheNextTyped)
{
    auto c = ctlEditing(u"abc"_qs);
    c->setSelection(ZTTextSelection::collapsed(1));
    const SpannableList before = c->styleList();
    const std::size_t steps = c->undoHistory().size();
    QSignalSpy focus(c.get(), &ZTRichTextController::focusRequested);
    c->toggleBold();
    EXPECT_EQ(c->styleList(), before);
    EXPECT_EQ(c->undoHistory().size(), steps + 1);
    EXPECT_TRUE(c->composingStyle().bold);
    EXPECT_EQ(focus.count(), 1);
    ctlType(*c, 1, 0, u"x"_qs);
    EXPECT_TRUE(c->styleList().at(1).bold);
    EXPECT_FALSE(c->styleList().at(0).bold);
}

TEST(RichTextController, SixStyleChangesLeaveFiveStepsAndStyleStepsKeepRedo)
{
    auto c = ctlEditing(u"abcdef"_qs);
    c->setSelection({0, 3});
    c->undo(); // the read's step: now the empty text, redo holds "abcdef"
    c->redo();
    ASSERT_EQ(c->text(), u"abcdef");
    ASSERT_EQ(c->redoHistory().size(), 0u);
    c->setSelection({0, 3});
    for (int i = 0; i < 6; ++i)
        c->setSelectionStyle(
            [i](const SpannableStyle &s) { return s.copyWith({.fontSize = 20.0 + i}); });
    EXPECT_EQ(c->undoHistory().size(), 5u);
    // The oldest step (before the first change) is gone: five undos end at the first change.
    for (int i = 0; i < 5; ++i)
        c->undo();
    EXPECT_FALSE(c->canUndo());
    EXPECT_EQ(c->styleList().at(0).fontSize, 20.0);
    // Style steps do not empty the redo queue; a typed text does.
    c->redo();
    c->setSelectionStyle([](const SpannableStyle &s) { return s.copyWith({.bold = true}); });
    EXPECT_TRUE(c->canRedo());
    ctlType(*c, 6, 0, u"g"_qs);
    EXPECT_FALSE(c->canRedo());
}

TEST(RichTextController, TypingAfterUndoingAStyleIsRecordedAndInStep)
{
    auto c = ctlEditing(u"abc"_qs);
    c->setSelection({0, 2});
    c->toggleItalic();
    c->undo();
    EXPECT_FALSE(c->styleList().at(0).italic);
    EXPECT_FALSE(c->applyingHistory());
    const std::size_t steps = c->undoHistory().size();
    ctlType(*c, 3, 0, u"xy"_qs);
    EXPECT_EQ(c->undoHistory().size(), steps + 1);
    EXPECT_EQ(c->styleList().size(), 5);
    c->undo();
    EXPECT_EQ(c->text(), u"abc");
    EXPECT_EQ(c->styleList().size(), 3);
}

TEST(RichTextController, UndoAndRedoOverEditsStylesAndAlignment)
{
    auto c = ctlEditing(u"abc"_qs);
    int redraws = 0;
    c->setOnRedrawRequested([&redraws] { ++redraws; });
    ctlType(*c, 3, 0, u"d"_qs); // abcd
    c->setSelection({0, 1});
    c->toggleBold();                      // a bold
    c->setTextAlign(ZTTextAlign::center); // centred
    ctlType(*c, 0, 1, u""_qs);            // bcd
    ASSERT_EQ(c->text(), u"bcd");
    c->undo();
    EXPECT_EQ(c->text(), u"abcd");
    EXPECT_TRUE(c->styleList().at(0).bold);
    EXPECT_EQ(c->textAlign(), ZTTextAlign::center);
    c->undo();
    EXPECT_EQ(c->textAlign(), ZTTextAlign::left);
    c->undo();
    EXPECT_FALSE(c->styleList().at(0).bold);
    c->undo();
    EXPECT_EQ(c->text(), u"abc");
    // And forward again to where it was.
    for (int i = 0; i < 4; ++i)
        c->redo();
    EXPECT_EQ(c->text(), u"bcd");
    EXPECT_EQ(c->textAlign(), ZTTextAlign::center);
    EXPECT_TRUE(c->styleList().size() == 3 && !c->canRedo());
    // The alignment's change, its undo and its redo asked for a redraw each, deferred.
    EXPECT_EQ(redraws, 0);
    drainMicrotasks();
    EXPECT_EQ(redraws, 3);
}

TEST(RichTextController, SelectionStyle)
{
    auto c = ctlEditing(u"abcdef"_qs);
    const auto at = [&c](ZTTextSelection s) {
        c->setSelection(s);
        return c->getSelectionStyle().foregroundColor.red();
    };
    EXPECT_EQ(at(ZTTextSelection::collapsed(0)), 1); // the first character
    EXPECT_EQ(at(ZTTextSelection::collapsed(3)), 3); // the one before the caret
    EXPECT_EQ(at({2, 5}), 3);                        // the start of the range
    EXPECT_EQ(at({5, 2}), 3);                        // either way round
    EXPECT_EQ(at(ZTTextSelection::collapsed(99)), 6);
    // Without a selection: the composing style.
    c->setSelection({});
    c->setComposingStyle(ctlLabelled(42));
    EXPECT_EQ(c->getSelectionStyle().foregroundColor.red(), 42);
    // A selection change first takes the style at the old selection as the composing style.
    c->setSelection(ZTTextSelection::collapsed(2));
    c->setSelection(ZTTextSelection::collapsed(5));
    EXPECT_EQ(c->composingStyle().foregroundColor.red(), 2);
}

TEST(RichTextController, ADisabledControllerStylesTheWholeTextUnrecorded)
{
    auto c = ctlEditing(u"abc"_qs, {.enabled = false});
    c->setSelection({1, 2});
    const std::size_t steps = c->undoHistory().size();
    c->setSelectionStyle([](const SpannableStyle &s) { return s.copyWith({.underline = true}); });
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_TRUE(c->styleList().at(i).underline);
    EXPECT_EQ(c->undoHistory().size(), steps);
    c->setSelection(ZTTextSelection::collapsed(3));
    EXPECT_EQ(c->getSelectionStyle().foregroundColor.red(), 1);
    // A toggle applies to everything too.
    c->toggleBold();
    EXPECT_TRUE(c->styleList().at(2).bold);
}

TEST(RichTextController, GetTextFlags)
{
    ZTRichTextController c(
        {.editing = false,
         .onInterpolate = [](const QString &m) { return QString(m).replace(u"Hi"_qs, u"Yo"_qs); },
         .text = kCtlMarkup});
    // Without `interpolated` the stored markup, whatever the other flags.
    EXPECT_EQ(c.getText(), kCtlMarkup);
    EXPECT_EQ(c.getText({.forPdflib = true, .withMetrics = true}), kCtlMarkup);
    const QString shown = c.getText({.interpolated = true});
    EXPECT_TRUE(shown.contains(u">Yo<"_qs)) << shown.toStdString();
    EXPECT_TRUE(c.getText({.forPdflib = true, .interpolated = true}).contains(u"Yo"_qs));
    EXPECT_EQ(c.textColors().size(), 2); // the text's black and its transparent background

    // In editing, getText ends editing first, storing what was edited.
    auto editing = ctlEditing(u"ab"_qs);
    ctlType(*editing, 2, 0, u"c"_qs);
    const QString markup = editing->getText();
    EXPECT_FALSE(editing->editing());
    EXPECT_TRUE(markup.contains(u">c<"_qs)) << markup.toStdString();
    EXPECT_EQ(editing->storedMarkup(), markup);
}

TEST(RichTextController, LeavingAndEnteringEditing)
{
    ZTRichTextController c(
        {.editing = true,
         .onInterpolate = [](const QString &m) { return QString(m).replace(u"{x}"_qs, u"42"_qs); },
         .text = u"<span><ff value=\"Roboto\"><fs value=\"14.0\">v{x}</fs></ff></span>"_qs});
    EXPECT_EQ(c.text(), u"v{x}");
    QSignalSpy changed(&c, &ZTChangeNotifier::changed);
    c.setEditing(false);
    EXPECT_EQ(c.text(), u"v42");
    EXPECT_EQ(c.selection(), ZTTextSelection::collapsed(3));
    EXPECT_GT(changed.count(), 0);
    c.setEditing(true);
    EXPECT_EQ(c.text(), u"v{x}");
    EXPECT_EQ(c.selection(), ZTTextSelection::collapsed(4));
}

TEST(RichTextController, UpdateTextStylesAPlainTextLikeTheFirstCharacter)
{
    auto c = ctlEditing(u"abc"_qs);
    c->setSelection(c->getFullSelection());
    c->toggleBold();
    c->updateText(u"A & <B>"_qs);
    EXPECT_FALSE(c->editing());
    EXPECT_TRUE(c->textReady());
    EXPECT_EQ(c->text(), u"A & <B>");
    EXPECT_TRUE(c->markupBuffer().isEmpty());
    EXPECT_TRUE(c->interpolatedBuffer().isEmpty());
    EXPECT_TRUE(c->pdflibBuffer().isEmpty());
    const QString markup = c->storedMarkup();
    EXPECT_TRUE(
        markup.startsWith(u"<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">"
                          "<fg value=\"010000\"><bg value=\"transparent\"><b>A &amp; &lt;B&gt;"_qs))
        << markup.toStdString();
    EXPECT_TRUE(c->styleList().at(6).bold);
}

TEST(RichTextController, ModeAndFlagsNotifyAndFontsAreListed)
{
    auto c = ctlEditing(u"ab"_qs);
    QSignalSpy changed(c.get(), &ZTChangeNotifier::changed);
    c->setEnabled(false);
    EXPECT_EQ(changed.count(), 1);
    c->setCursorColor(QColor(Qt::white));
    c->setCursorColor(QColor(Qt::white));
    EXPECT_EQ(changed.count(), 2);
    c->setSelection({0, 1});
    c->setEnabled(true);
    c->setSelectionStyle(
        [](const SpannableStyle &s) { return s.copyWith({.fontFamily = u"Kalmera"_qs}); });
    EXPECT_EQ(c->fonts(), (QStringList{u"Kalmera"_qs, u"Roboto"_qs}));
    EXPECT_EQ(c->getFullSelection(), (ZTTextSelection{0, 2}));
}

TEST(RichTextController, FocusRequestsAndChanges)
{
    int told = 0;
    auto c = ctlEditing(u"ab"_qs, {.onFocusChanged = [&told](ZTRichTextController &) { ++told; }});
    c->reportFocus(true);
    c->reportFocus(true);
    c->reportFocus(false);
    EXPECT_EQ(told, 2);
    QSignalSpy focus(c.get(), &ZTRichTextController::focusRequested);
    c->dispose();
    c->requestFocus();
    EXPECT_EQ(focus.count(), 0);
}

TEST(RichTextController, ARedrawAfterTheControllerWentDoesNothing)
{
    int redraws = 0;
    {
        auto c = ctlEditing(u"ab"_qs);
        c->setOnRedrawRequested([&redraws] { ++redraws; });
        c->setTextAlign(ZTTextAlign::right);
    }
    drainMicrotasks();
    EXPECT_EQ(redraws, 0);
}
