/*
 * Holds a styled text and its modes: editing, where the stored markup is read raw, and showing,
 * where it is interpolated first. Markup goes through readMarkup into a text and a list with one
 * style per code unit; writeRichText turns the two back into markup or PDF flow. Text edits enter
 * through setValue, which records an undo step, moves the style list along and then replaces the
 * value, in that order. Style and alignment changes bypass setValue but end in the same
 * scheduleRelayout and notifyListeners. Generation counters record whether text, styles or
 * paragraph settings changed.
 */
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_rich_text_editor/parsers/spannable_text_parser_sync.h"
#include "pkg_rich_text_editor/writers/rich_text_writer.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <unordered_map>

namespace zt {

namespace {

// Where one edit changed `oldText` into `newText`: the field's range when it fits the two
// texts (the document counts its last paragraph end in some ranges: they are cut to the
// texts), else the common prefix and suffix.
ZTTextEdit locateEdit(const QString &oldText, const QString &newText,
                      const std::optional<ZTTextEdit> &edit)
{
    // The field's range is believed only if, once cut, it accounts exactly for the difference in
    // length; otherwise the two texts are compared from both ends.
    const qsizetype oldSize = oldText.size();
    const qsizetype newSize = newText.size();
    if (edit && edit->position >= 0 && edit->position <= oldSize && edit->removed >= 0 &&
        edit->inserted >= 0) {
        // Replacing all of "abc" by "xy" may be reported as 4 removed and 3 inserted at 0. Cut to
        // the texts this is 3 and 2, and 2 - 3 equals the length difference of -1, so the range is
        // taken.
        const qsizetype removed = std::min(edit->removed, oldSize - edit->position);
        const qsizetype inserted = std::min(edit->inserted, newSize - edit->position);
        if (inserted - removed == newSize - oldSize)
            return {edit->position, removed, inserted};
    }
    const qsizetype shorter = std::min(oldSize, newSize);
    qsizetype prefix = 0;
    while (prefix < shorter && oldText.at(prefix) == newText.at(prefix))
        ++prefix;
    // The suffix may only use what the prefix left of the shorter text. For "aa" becoming "aaa"
    // the prefix is 2, so the suffix must stay 0 and the result is 1 inserted at 2; unbounded, the
    // suffix would also reach 2 and the removed count would be negative.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           oldText.at(oldSize - 1 - suffix) == newText.at(newSize - 1 - suffix))
        ++suffix;
    // Among equal neighbours the place is ambiguous: a letter typed inside a row of the same
    // letter is located at the end of that row.
    return {prefix, oldSize - prefix - suffix, newSize - prefix - suffix};
}

// A full queue drops its oldest step first: each holds at most five.
void pushCapped(std::deque<ZTControllerHistory> &queue, ZTControllerHistory step)
{
    if (queue.size() >= std::size_t(ZTRichTextController::kHistoryLimit))
        queue.pop_front();
    queue.push_back(std::move(step));
}

} // namespace

QString ZTControllerHistory::toString() const
{
    return QStringLiteral("ControllerHistory(text: ") % value.text %
           QStringLiteral(", styleList: ") % styleList.toString() %
           QStringLiteral(", textAlign: ") % zt::toString(textAlign) % u')';
}

ZTRichTextController::ZTRichTextController(ZTRichTextControllerOptions options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_defaultStyle(options.defaultStyle)
    , m_onComputationsFinished(std::move(options.onComputationsFinished))
    , m_onFocusChanged(std::move(options.onFocusChanged))
    , m_onInterpolate(std::move(options.onInterpolate))
    , m_useSpotcolors(options.useSpotcolors)
    , m_usePenrovaFixes(options.usePenrovaFixes)
    , m_availableFonts(std::move(options.availableFonts))
    , m_enabled(options.enabled)
    , m_editing(options.editing)
    , m_textAlign(options.textAlign)
    , m_storedMarkup(options.text)
{
    m_value.text = options.text;
    // The list matches the text's length from the start, because setValue only moves it by
    // differences. If the read below fails, the raw markup stays as the text in these default
    // styles and the controller is not ready.
    m_styles = SpannableList::generate(m_value.text.size());
    // A markup is read at once (interpolated when showing); a plain text stays as it is, in
    // default styles and not ready, until forceUpdate or a change of mode reads it.
    if (m_value.text.contains(u'<'))
        readMarkup(m_editing ? m_storedMarkup : interpolate(m_storedMarkup));
}

ZTRichTextController::~ZTRichTextController() = default;

// ---- the value ------------------------------------------------------------------------------

void ZTRichTextController::setValue(ZTTextEditingValue value, std::optional<ZTTextEdit> edit)
{
    const bool textChanged = value.text != m_value.text;
    if (textChanged && !m_applyingHistory) {
        // The snapshot has to come before the list and the value change, so that the step pairs
        // the old text with the old styles. New typing also drops the redo steps, which belong to
        // a text that no longer follows.
        pushUndo(snapshot());
        m_redoHistory.clear();
        updateList(m_value.text, value.text, edit);
    }
    // Cleared by the value change that applied a step, whether or not it changed the text: a
    // flag left set would keep the next typing from being recorded and its styles from moving.
    m_applyingHistory = false;
    // Equality covers selection and composing range too, so a moved caret still reaches the
    // listeners, without an undo step or a new layout.
    if (!textChanged && value == m_value)
        return;
    m_value = std::move(value);
    if (textChanged) {
        ++m_textGeneration;
        // Measured against the new text, so it must follow the assignment.
        checkListLength();
        scheduleRelayout();
    }
    notifyListeners();
}

void ZTRichTextController::clear()
{
    // Goes the way of an edit: clearing a text that is not empty records an undo step and empties
    // the style list with it.
    setValue({});
}

void ZTRichTextController::updateList(const QString &oldText, const QString &newText,
                                      const std::optional<ZTTextEdit> &edit)
{
    const qsizetype difference = newText.size() - oldText.size();
    // A replacement of equal length leaves the styles by position: overtyping one bold character
    // gives a bold one.
    if (difference == 0)
        return;
    const ZTTextEdit at = locateEdit(oldText, newText, edit);
    if (difference > 0) {
        // The first new character keeps the first replaced character's style.
        const qsizetype position = at.removed > 0 ? at.position + 1 : at.position;
        // Replacing 3 code units at 4 by 5 gives a difference of 2, inserted at 5: position 4
        // keeps its style, 5 and 6 take the composing style, and 7 and 8 keep those of the old 5
        // and 6. What follows the edit, from the old 7 on, moves to 9 with its own styles.
        m_styles.insert(std::clamp<qsizetype>(position, 0, m_styles.size()), m_composingStyle,
                        difference);
    } else {
        const qsizetype position = std::clamp<qsizetype>(at.position, 0, m_styles.size());
        // Replacing 5 code units at 4 by 2 removes the entries 4 to 6, so the two new ones take
        // the styles of the last two replaced.
        m_styles.remove(position, std::min(-difference, m_styles.size() - position));
    }
}

void ZTRichTextController::checkListLength()
{
    const qsizetype textLength = m_value.text.size();
    if (m_styles.size() == textLength)
        return;
    // The writers refuse a list out of step: mend it at the end, so that what is in step keeps
    // its styles and the text can still be written.
    logger().log(Level::SEVERE, QStringLiteral("style list out of step: %1 styles for %2 code "
                                               "units; the list is regenerated at its end")
                                    .arg(m_styles.size())
                                    .arg(textLength));
    if (m_styles.size() > textLength)
        m_styles.remove(textLength, m_styles.size() - textLength);
    else
        m_styles.append(m_composingStyle, textLength - m_styles.size());
    ++m_styleGeneration;
}

// ---- modes and stored texts ---------------------------------------------------------------

QString ZTRichTextController::interpolate(const QString &markup) const
{
    // The result is handed on and never put in m_storedMarkup, which keeps its placeholders for
    // the next reading.
    return m_onInterpolate ? m_onInterpolate(markup) : markup;
}

bool ZTRichTextController::readMarkup(const QString &markup)
{
    m_textReady = false;
    // The writer puts carriage returns at line starts when it writes metrics; taken out here, they
    // do not come back as line feeds of the text.
    QString cleaned = markup;
    cleaned.remove(u'\r');
    ZTMarkupRead read;
    try {
        read = SpannableTextParserSync::fromString(
            cleaned,
            {.defaultFamily = m_defaultStyle.fontFamily, .defaultSize = m_defaultStyle.fontSize});
    } catch (const ZTMarkupError &error) {
        // The controller stays as it was and not ready: nothing is shown.
        logger().log(Level::SEVERE, QString::fromUtf8(error.what()));
        logger().log(Level::SEVERE, cleaned);
        return false;
    }
    // The last fs and h read are the text's size and line height.
    if (read.lastFontSize || read.lastHeight) {
        if (read.lastFontSize)
            m_defaultStyle.fontSize = *read.lastFontSize;
        if (read.lastHeight)
            m_defaultStyle.height = *read.lastHeight;
        // The strut follows the size and height just read, so that the line boxes fit the text.
        m_strutStyle = m_defaultStyle.strut();
        ++m_paragraphGeneration;
    }
    // Empties the old content through setValue, which records a step; the histories are therefore
    // cleared only afterwards, or undo would lead into the previous content.
    clear();
    // Needs the default style updated above, so that text typed next has the size and height of
    // the markup.
    m_composingStyle = SpannableStyle{}.copyWith(
        {.height = m_defaultStyle.height, .fontSize = m_defaultStyle.fontSize});
    m_undoHistory.clear();
    m_redoHistory.clear();
    m_applyingHistory = false;
    // One undo step leads back to the empty text.
    setValue({.text = read.text, .selection = ZTTextSelection::collapsed(-1)});
    // setValue has just filled the list with the composing style. The styles read replace it
    // afterwards; set earlier, they would have been moved by the insertion and the list would be
    // too long.
    m_styles = std::move(read.styles);
    ++m_styleGeneration;
    checkListLength();
    m_textReady = true;
    scheduleRelayout();
    // Listeners called by the value changes above still saw the controller as not ready; this call
    // lets them see the finished text.
    notifyListeners();
    return true;
}

void ZTRichTextController::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    // In editing the shown text is the uninterpolated one, so it may become the stored markup. On
    // entering editing the shown text is interpolated, and writing it back would replace the
    // placeholders by their values for good.
    if (!editing)
        m_storedMarkup = writeShown({});
    // Switched before the reading, because scheduleRelayout looks at the mode and does nothing in
    // editing.
    m_editing = editing;
    readMarkup(editing ? m_storedMarkup : interpolate(m_storedMarkup));
    setSelection(ZTTextSelection::collapsed(m_value.text.size()));
    scheduleRelayout();
    notifyListeners();
}

void ZTRichTextController::setEnabled(bool enabled)
{
    // The flag also decides what style methods act on: the selection when enabled, the whole text
    // when disabled.
    m_enabled = enabled;
    notifyListeners();
}

void ZTRichTextController::setCursorColor(const std::optional<QColor> &color)
{
    if (color == m_cursorColor)
        return;
    m_cursorColor = color;
    notifyListeners();
}

QString ZTRichTextController::writeShown(ZTGetTextOptions options)
{
    QList<ZTLineMetrics> lines;
    if (options.withMetrics) {
        // The line lists run in parallel, entry i of each belonging to line i.
        lines.reserve(m_lineWidths.size());
        for (qsizetype i = 0; i < m_lineWidths.size(); ++i)
            lines.append({.width = m_lineWidths.at(i),
                          .ascent = m_lineAscents.at(i),
                          .descent = m_lineDescents.at(i),
                          .dx = m_lineOffsets.at(i).x(),
                          .dy = m_lineOffsets.at(i).y()});
    }
    ZTRichTextWritten written =
        writeRichText(m_value.text, m_styles,
                      {.forPdflib = options.forPdflib,
                       .withMetrics = options.withMetrics,
                       .lineStarts = options.withMetrics ? m_linePositions : QList<qsizetype>{},
                       .lines = std::move(lines),
                       .useSpotcolors = m_useSpotcolors,
                       .availableFonts = m_availableFonts});
    // Each writing refreshes the colours, which is why this is not const. When the writer throws,
    // the earlier colours stay.
    m_textColors = std::move(written.usedColors);
    return std::move(written.text);
}

QString ZTRichTextController::getText(ZTGetTextOptions options)
{
    // Asking for the text ends editing: what was typed becomes the stored markup and is read
    // again, interpolated. The format and metrics options count only for the interpolated form;
    // otherwise the stored markup is returned as it is.
    if (m_editing)
        setEditing(false);
    // The shown content is interpolated already: it is never interpolated again.
    return options.interpolated ? writeShown(options) : m_storedMarkup;
}

void ZTRichTextController::forceUpdate()
{
    // Reads the stored markup anew, for changed interpolation values or a plain text not read yet,
    // and so resets the undo history. In editing it would overwrite what was typed.
    if (!m_editing)
        readMarkup(interpolate(m_storedMarkup));
}

void ZTRichTextController::updateText(const QString &plainText)
{
    // A copy, since the reading below replaces the list it comes from.
    const SpannableStyle first = m_styles.isEmpty() ? m_composingStyle : m_styles.at(0);
    // format escapes the text: "a < b" is stored with a reference for the "<" and reads back as
    // typed.
    m_storedMarkup = first.format(plainText);
    // Set directly: setEditing(false) would write the shown text over the markup just stored.
    m_editing = false;
    m_markupBuffer.clear();
    m_interpolatedBuffer.clear();
    m_pdflibBuffer.clear();
    readMarkup(interpolate(m_storedMarkup));
}

QString ZTRichTextController::toJson(bool sparse) const
{
    return m_styles.toJson(sparse);
}

void ZTRichTextController::dispose()
{
    m_onRedrawRequested = {};
    m_onFocusChanged = {};
    // A timer already started then finds nothing pending and returns.
    m_relayoutPending = false;
    ZTChangeNotifier::dispose();
}

// ---- styles and selection ---------------------------------------------------------------

void ZTRichTextController::setComposingStyle(const SpannableStyle &style)
{
    if (style == m_composingStyle)
        return;
    m_composingStyle = style;
    notifyListeners();
}

void ZTRichTextController::setSelection(const ZTTextSelection &selection)
{
    if (selection == m_value.selection)
        return;
    m_composingStyle = getSelectionStyle();
    m_value.selection = selection;
    notifyListeners();
}

SpannableStyle ZTRichTextController::getSelectionStyle() const
{
    if (!m_enabled)
        return m_styles.isEmpty() ? m_composingStyle : m_styles.at(0);
    const ZTTextSelection &selection = m_value.selection;
    if (!selection.isValid() || m_styles.isEmpty())
        return m_composingStyle;
    const qsizetype start = selection.start();
    // A caret takes the style of the character before it: at 5 that is entry 4, at 0 entry 0. A
    // range takes its first entry, so 2 to 5 gives entry 2.
    const qsizetype index = selection.isCollapsed() && start > 0 ? start - 1 : start;
    return m_styles.at(std::clamp<qsizetype>(index, 0, m_styles.size() - 1));
}

void ZTRichTextController::applyToRange(qsizetype start, qsizetype end, const StyleChange &change)
{
    start = std::max<qsizetype>(start, 0);
    end = std::min(end, m_styles.size());
    // Once per distinct style: a long text holds few.
    std::unordered_map<quint32, SpannableStyle> changed;
    for (qsizetype i = start; i < end; ++i) {
        // Equal indices mean equal styles, so the change is called once for each index met: twice
        // for a thousand code units in two styles. It must therefore depend on the style alone,
        // not on the position.
        const quint32 index = m_styles.indexAt(i);
        auto found = changed.find(index);
        if (found == changed.end())
            found = changed.emplace(index, change(m_styles.at(i))).first;
        m_styles.set(i, found->second);
    }
}

void ZTRichTextController::stylesChanged()
{
    ++m_styleGeneration;
    scheduleRelayout();
}

void ZTRichTextController::setSelectionStyle(const StyleChange &change)
{
    if (m_enabled) {
        const ZTTextSelection &selection = m_value.selection;
        if (selection.isValid()) {
            // Also for a caret: the step a toolbar press on it makes.
            pushUndo(snapshot());
            // For a caret start equals end, so no entry changes.
            applyToRange(selection.start(), selection.end(), change);
        }
    } else {
        applyToRange(0, m_styles.size(), change);
    }
    stylesChanged();
    notifyListeners();
}

void ZTRichTextController::setAllStyle(const StyleChange &change)
{
    pushUndo(snapshot());
    // Ignores both the selection and the enabled flag.
    applyToRange(0, m_value.text.size(), change);
    stylesChanged();
    notifyRedraw();
    notifyListeners();
}

void ZTRichTextController::toggleFlag(bool SpannableStyle::*flag,
                                      std::optional<SpannableStyle> spannableStyle)
{
    // The first selected character decides for the whole range: if it is bold and the rest is not,
    // a bold toggle clears bold everywhere. The value is fixed before the change, so every entry
    // gets the same one instead of being flipped singly.
    const SpannableStyle shown = spannableStyle ? *spannableStyle : getSelectionStyle();
    const bool value = !(shown.*flag);
    setSelectionStyle([flag, value](const SpannableStyle &style) {
        SpannableStyle changed = style;
        changed.*flag = value;
        return changed;
    });
    SpannableStyle composing = shown;
    composing.*flag = value;
    // Text typed next takes the toggled flag too, also at a caret, where no entry changed.
    setComposingStyle(composing);
    requestFocus();
}

void ZTRichTextController::toggleBold(std::optional<SpannableStyle> spannableStyle)
{
    toggleFlag(&SpannableStyle::bold, std::move(spannableStyle));
}

void ZTRichTextController::toggleItalic(std::optional<SpannableStyle> spannableStyle)
{
    toggleFlag(&SpannableStyle::italic, std::move(spannableStyle));
}

void ZTRichTextController::setTextAlign(ZTTextAlign align)
{
    // Taken before the assignment, so that undo restores the old alignment.
    pushUndo(snapshot());
    m_textAlign = align;
    ++m_paragraphGeneration;
    scheduleRelayout();
    notifyRedraw();
    notifyListeners();
}

QStringList ZTRichTextController::fonts() const
{
    QStringList families;
    for (const SpannableStyleGroup &run : m_styles.runs()) {
        // Families come in order of first appearance, each once. The style is tested because an
        // empty list still gives one run, without a style.
        if (run.style && !families.contains(run.style->fontFamily))
            families.append(run.style->fontFamily);
    }
    return families;
}

void ZTRichTextController::setDefaultStyle(const ZTRichTextDefaultStyle &style)
{
    if (style == m_defaultStyle)
        return;
    m_defaultStyle = style;
    ++m_paragraphGeneration;
    scheduleRelayout();
}

void ZTRichTextController::setStrutStyle(const ZTRichTextStrut &strut)
{
    if (strut == m_strutStyle)
        return;
    m_strutStyle = strut;
    ++m_paragraphGeneration;
    scheduleRelayout();
}

ZTRichTextDefaultStyle ZTRichTextController::firstStyle() const
{
    // Without a first character the default style stands in.
    if (m_value.text.isEmpty() || m_styles.isEmpty())
        return m_defaultStyle;
    ZTRichTextDefaultStyle first = m_defaultStyle;
    first.fontSize = m_styles.at(0).fontSize;
    first.height = m_styles.at(0).height;
    return first;
}

// ---- history ------------------------------------------------------------------------------

ZTControllerHistory ZTRichTextController::snapshot() const
{
    // The list copy shares its storage until one side changes, so a step is cheap even for a long
    // text.
    return {m_value, m_styles.copy(), m_textAlign};
}

void ZTRichTextController::pushUndo(ZTControllerHistory step)
{
    pushCapped(m_undoHistory, std::move(step));
}

void ZTRichTextController::pushRedo(ZTControllerHistory step)
{
    pushCapped(m_redoHistory, std::move(step));
}

void ZTRichTextController::undo()
{
    if (m_undoHistory.empty())
        return;
    // The present state moves to the other queue before the step replaces it. With A and B to undo
    // and C shown, undo keeps C for redo and shows B; redo then keeps B for undo and shows C
    // again.
    pushRedo(snapshot());
    ZTControllerHistory step = std::move(m_undoHistory.back());
    m_undoHistory.pop_back();
    applyHistory(std::move(step));
}

void ZTRichTextController::redo()
{
    if (m_redoHistory.empty())
        return;
    pushUndo(snapshot());
    ZTControllerHistory step = std::move(m_redoHistory.back());
    m_redoHistory.pop_back();
    applyHistory(std::move(step));
}

void ZTRichTextController::applyHistory(ZTControllerHistory step)
{
    // Makes setValue skip its recording and list update; setValue itself clears the flag.
    m_applyingHistory = true;
    const bool alignChanged = step.textAlign != m_textAlign;
    m_textAlign = step.textAlign;
    // Put in place before setValue, whose length check compares this list with the step's text.
    m_styles = std::move(step.styleList);
    ++m_styleGeneration;
    if (alignChanged)
        ++m_paragraphGeneration;
    // Not recorded and the list not moved: the step's list is the text's.
    setValue(std::move(step.value));
    scheduleRelayout();
    if (alignChanged)
        notifyRedraw();
    // Also after a step of styles alone, which leaves the value as it was.
    notifyListeners();
}

// ---- focus --------------------------------------------------------------------------------

void ZTRichTextController::requestFocus()
{
    if (!isDisposed())
        Q_EMIT focusRequested();
}

void ZTRichTextController::reportFocus(bool hasFocus)
{
    if (hasFocus == m_hasFocus)
        return;
    // Stored before the callback, so the host meets the new state and a failure does not undo the
    // report.
    m_hasFocus = hasFocus;
    if (!m_onFocusChanged)
        return;
    // Called from the field's focus events: the host's failure stops here.
    try {
        m_onFocusChanged(*this);
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE,
                     QStringLiteral("onFocusChanged failed: ") % QString::fromUtf8(error.what()));
    }
}

// ---- redraw -------------------------------------------------------------------------------

void ZTRichTextController::setOnRedrawRequested(std::function<void()> callback)
{
    m_onRedrawRequested = std::move(callback);
}

void ZTRichTextController::notifyRedraw()
{
    if (!m_onRedrawRequested)
        return;
    // The callback runs later, when the controller may be destroyed, disposed or without a
    // callback, so all three are tested again.
    scheduleMicrotask([guard = QPointer<ZTRichTextController>(this)] {
        if (guard && !guard->isDisposed() && guard->m_onRedrawRequested)
            guard->m_onRedrawRequested();
    });
}

void ZTRichTextController::scheduleRelayout()
{
    // Nothing is measured in editing: leaving it schedules the next layout.
    if (m_relayoutPending || m_editing || isDisposed())
        return;
    m_relayoutPending = true;
    // Several changes before the event loop turns share one layout. With this as its context, the
    // timer does not fire into a destroyed controller.
    QTimer::singleShot(0, this, [this] {
        if (!m_relayoutPending)
            return;
        // Reset before the layout, so that a change made during it can schedule another.
        m_relayoutPending = false;
        // A slot: what the writers or the host's callbacks throw stops here.
        try {
            relayout();
        } catch (const std::exception &error) {
            logger().log(Level::SEVERE,
                         QStringLiteral("relayout failed: ") % QString::fromUtf8(error.what()));
        }
    });
}

} // namespace zt
