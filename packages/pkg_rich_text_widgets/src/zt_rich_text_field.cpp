/*
 * Keeps a text edit and a rich text controller in step, in both directions. Controller changes
 * enter through onControllerChanged, which refills the document when the text moved and otherwise
 * reapplies only formats, selection and look; user edits and caret moves leave through
 * onContentsChange and onCursorMoved as setValue calls. m_syncing is up while one side is being
 * written from the other, so the echoing signals are dropped. m_text mirrors the text last
 * exchanged, and the remembered generations tell which part of the controller has changed. Styles
 * for inserted text are queued as a pending range and applied once the edit is over.
 */
#include "pkg_rich_text_widgets/zt_rich_text_field.h"

#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/zt_rich_text_layout.h"
#include "zt_contained.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cmath>
#include <unordered_map>

namespace zt {

namespace {

// Beyond this many code units a fix-up sets the formats without comparing them first.
constexpr qsizetype kCompareLimit = 64;

// Both event() and keyPressEvent() ask here, so the keys claimed from the window's shortcuts are
// exactly the keys handled as toggles.
bool isBoldOrItalicKey(const QKeyEvent *event)
{
    // Control alone: Shift, Alt and Meta up (the keypad flag is no key held).
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier &&
           (event->key() == Qt::Key_B || event->key() == Qt::Key_I);
}

} // namespace

// The signals are connected before fill() runs; the first load is not reported as an edit because
// fill() raises m_syncing around it.
ZTRichTextField::ZTRichTextField(ZTRichTextController *controller, Options options, QWidget *parent)
    : QTextEdit(parent)
    , m_controller(controller)
    , m_options(options)
{
    setObjectName(QStringLiteral("zt-rich-text-field"));
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    // With the document's own undo on, Control+Z would change the text behind the controller's
    // history.
    setUndoRedoEnabled(false);
    // No scroll bars are needed: updateHeight() makes the widget as high as its document.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCursorWidth(kCursorWidth);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Typing, a new wrap width and new formats can all change the document's size, so the height
    // follows this signal instead of the single callers.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateHeight(); });
    // The slots contain their failures: nothing they throw reaches Qt.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
                rich_text_detail::contained(logger(), "reporting an edit",
                                            [&] { onContentsChange(position, removed, added); });
            });
    const auto cursorMoved = [this] {
        rich_text_detail::contained(logger(), "reporting the selection",
                                    [this] { onCursorMoved(); });
    };
    // Both signals are needed: clearing a selection with the caret left in place changes the
    // selection but not the position. When both fire for one move, the second reports the same
    // value again.
    connect(this, &QTextEdit::cursorPositionChanged, this, cursorMoved);
    connect(this, &QTextEdit::selectionChanged, this, cursorMoved);
    if (m_controller) {
        connect(m_controller, &ZTChangeNotifier::changed, this, [this] {
            rich_text_detail::contained(logger(), "following the controller",
                                        [this] { onControllerChanged(); });
        });
        connect(m_controller, &ZTRichTextController::focusRequested, this,
                [this] { setFocus(Qt::OtherFocusReason); });
    }
    fill();
}

ZTRichTextField::~ZTRichTextField()
{
    // The document goes with the field: nothing it reports then is an edit.
    m_syncing = true;
    if (m_controller && hasFocus())
        m_controller->reportFocus(false);
}

// Document formats and the composing format are both built here. applyFormats() and
// syncComposing() compare against this result, so a format made without the hinting preference
// would count as different.
QTextCharFormat ZTRichTextField::formatOf(const SpannableStyle &style) const
{
    QTextCharFormat format = textFormatOf(style, m_options.displayScale);
    format.setFontHintingPreference(QFont::PreferNoHinting);
    return format;
}

// Each separator is swapped for one newline, so an index in the result is also a document
// position: paragraphs "ab" and "c" give "ab\nc", with c at 3. The raw text also keeps no-break
// spaces, which toPlainText() would turn into plain ones.
QString ZTRichTextField::documentText() const
{
    QString text = document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

bool ZTRichTextField::takesInput() const
{
    return m_options.editable && m_controller && m_controller->enabled();
}

// Has to follow each exchange with the controller; with old numbers the next changed signal would
// refill or restyle for nothing.
void ZTRichTextField::rememberGenerations()
{
    if (!m_controller)
        return;
    m_textGeneration = m_controller->textGeneration();
    m_styleGeneration = m_controller->styleGeneration();
    m_paragraphGeneration = m_controller->paragraphGeneration();
}

// ---- from the controller ------------------------------------------------------------------

void ZTRichTextField::fill()
{
    if (!m_controller)
        return;
    // Covers setPlainText(), whose contentsChange would otherwise send the controller its own text
    // back as an edit.
    m_syncing = true;
    // A queued range counts in the old text and means nothing in the new one.
    m_pendingStart = m_pendingEnd = -1;
    m_text = m_controller->text();
    document()->setPlainText(m_text);
    applyFormats(0, m_text.size(), false);
    applyBlockFormats();
    m_syncing = false;
    rememberGenerations();
    // Loading the text puts the caret at the start, so the controller's selection is set again.
    // The flag is already down here, as syncSelection() ends by lowering it rather than restoring
    // it.
    syncSelection();
    syncComposing();
    syncLook();
    updateWrapWidth();
    updateHeight();
}

// Writes the styles of [start, end) into the document, run by run. With onlyWhereDifferent a short
// range is compared first and matching runs stay untouched, which spares the layout work after
// ordinary typing.
void ZTRichTextField::applyFormats(qsizetype start, qsizetype end, bool onlyWhereDifferent)
{
    const SpannableList &styles = m_controller->styleList();
    start = std::max<qsizetype>(start, 0);
    // The range is cut to what both the style list and the text cover, so indexAt() and at() stay
    // within bounds.
    end = std::min({end, styles.size(), qsizetype(m_text.size())});
    if (start >= end)
        return;
    // A range of 64 code units is still compared; one of 65 is written without a look.
    const bool compare = onlyWhereDifferent && end - start <= kCompareLimit;
    // One converted format per table index, so a style that returns in many runs is built once per
    // call.
    std::unordered_map<quint32, QTextCharFormat> formats;
    const auto formatAt = [&](qsizetype i) -> const QTextCharFormat & {
        const quint32 index = styles.indexAt(i);
        auto found = formats.find(index);
        if (found == formats.end())
            found = formats.emplace(index, formatOf(styles.at(i))).first;
        return found->second;
    };
    // Saved and restored, not simply lowered: fill() calls this with the flag already up and still
    // needs it afterwards.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    qsizetype i = start;
    while (i < end) {
        // A run of one table index; a paragraph end has no character format of its own.
        const quint32 index = styles.indexAt(i);
        // Indexes 0 0 1 1 give the runs [0, 2) and [2, 4), each written with a single
        // setCharFormat().
        qsizetype runEnd = i + 1;
        while (runEnd < end && styles.indexAt(runEnd) == index)
            ++runEnd;
        bool differs = !compare;
        if (compare) {
            for (qsizetype k = i; k < runEnd && !differs; ++k) {
                if (m_text.at(k) == u'\n')
                    continue;
                QTextCursor at(document());
                // charFormat() describes the character before the cursor, so character k is read
                // from position k + 1.
                at.setPosition(int(k + 1));
                differs = at.charFormat() != formatAt(i);
            }
        }
        if (differs) {
            cursor.setPosition(int(i));
            cursor.setPosition(int(runEnd), QTextCursor::KeepAnchor);
            cursor.setCharFormat(formatAt(i));
        }
        i = runEnd;
    }
    // The grouped change is reported when the block ends, so the flag may come down only after
    // this call.
    cursor.endEditBlock();
    m_syncing = wasSyncing;
}

// Gives all paragraphs the controller's alignment and one fixed line height taken from the strut,
// whatever font sizes a line holds. A box height of 16.5 at scale 2 becomes 33.
void ZTRichTextField::applyBlockFormats()
{
    const ZTRichTextLayout::LineBox box = ZTRichTextLayout::lineBoxOf(m_controller->strutStyle());
    QTextBlockFormat format;
    format.setAlignment(qtAlignmentOf(m_controller->textAlign()));
    format.setLineHeight(box.height * m_options.displayScale, QTextBlockFormat::FixedHeight);
    format.setTopMargin(0);
    format.setBottomMargin(0);
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(format);
    m_syncing = wasSyncing;
    // The first style is the document's own.
    QFont font(m_controller->firstStyle().fontFamily.value_or(SpannableStyle::defaultFamily()));
    // Qt takes no pixel size below 1: 14 at scale 1.5 gives 21, while 0.3 would round to 0 and is
    // raised to 1.
    font.setPixelSize(std::max(
        1, int(std::lround(m_controller->firstStyle().fontSize * m_options.displayScale))));
    document()->setDefaultFont(font);
}

// Moves the caret to the controller's selection; an invalid selection leaves it where it is.
// Offsets are clamped to the text, so an extent of 9 in "abcd" lands on 4.
void ZTRichTextField::syncSelection()
{
    const ZTTextSelection &selection = m_controller->selection();
    if (!selection.isValid())
        return;
    const int size = int(m_text.size());
    const int base = std::clamp(int(selection.baseOffset), 0, size);
    const int extent = std::clamp(int(selection.extentOffset), 0, size);
    QTextCursor cursor = textCursor();
    if (cursor.anchor() == base && cursor.position() == extent)
        return;
    m_syncing = true;
    // Base first, then the extent with the anchor kept, so a backward selection such as 4 to 1
    // keeps its direction.
    cursor.setPosition(base);
    cursor.setPosition(extent, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    m_syncing = false;
}

// Makes the composing style the format that the next typed character starts with.
void ZTRichTextField::syncComposing()
{
    // With a selection a new current format would style the selection itself.
    if (textCursor().hasSelection())
        return;
    const QTextCharFormat format = formatOf(m_controller->composingStyle());
    if (currentCharFormat() == format)
        return;
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    setCurrentCharFormat(format);
    m_syncing = wasSyncing;
}

// Needs a controller, so callers check for one first. The caret takes the controller's colour,
// else the parent's window text colour, else black.
void ZTRichTextField::syncLook()
{
    setReadOnly(!takesInput());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    // The caret is drawn in the text colour; the text has colours of its own.
    palette.setColor(QPalette::Text,
                     m_controller->cursorColor().value_or(
                         parentWidget() ? parentWidget()->palette().color(QPalette::WindowText)
                                        : QColor(Qt::black)));
    if (palette != this->palette())
        setPalette(palette);
}

// Changes the field itself causes through setValue() come back while m_syncing is up and stop
// here. A changed text leads to a full fill(), which covers all the steps below.
void ZTRichTextField::onControllerChanged()
{
    if (!m_controller || m_syncing)
        return;
    if (m_controller->textGeneration() != m_textGeneration || m_controller->text() != m_text) {
        fill();
        return;
    }
    if (m_controller->styleGeneration() != m_styleGeneration)
        applyFormats(0, m_text.size(), false);
    if (m_controller->paragraphGeneration() != m_paragraphGeneration)
        applyBlockFormats();
    rememberGenerations();
    syncSelection();
    syncComposing();
    syncLook();
}

// Unlike onControllerChanged() this refills even when no generation has moved.
void ZTRichTextField::reread()
{
    fill();
    setFocus(Qt::OtherFocusReason);
}

// The negated test also refuses NaN, which a test for scale <= 0 would let through. Fonts, line
// heights and the wrap width all carry the scale, hence the refill.
void ZTRichTextField::setDisplayScale(double scale)
{
    if (scale == m_options.displayScale || !(scale > 0))
        return;
    m_options.displayScale = scale;
    fill();
}

void ZTRichTextField::setEditable(bool editable)
{
    m_options.editable = editable;
    if (m_controller)
        syncLook();
}

// ---- to the controller --------------------------------------------------------------------

void ZTRichTextField::onContentsChange(int position, int removed, int added)
{
    if (m_syncing || !m_controller)
        return;
    // contentsChange is also emitted when only formats change, so the texts are compared to tell a
    // real edit.
    const QString text = documentText();
    if (text == m_text)
        return; // a change of formats alone
    const QTextCursor cursor = textCursor();
    // Stored before the controller is told, so that a later onCursorMoved() finds both texts equal
    // and reports the caret.
    m_text = text;
    m_syncing = true;
    // One character typed at offset 2 goes out as position 2, removed 0, added 1.
    m_controller->setValue({.text = text, .selection = {cursor.anchor(), cursor.position()}},
                           ZTTextEdit{position, removed, added});
    m_syncing = false;
    rememberGenerations();
    // The inserted text takes the list's styles once the edit is done (the document is not
    // changed from inside its own change signal).
    if (added > 0) {
        // Qt may count the closing paragraph end in `added`, so the end is cut to the text.
        const qsizetype end = std::min<qsizetype>(position + added, m_text.size());
        // Several edits before a flush merge into one range: [2, 3) pending and one character
        // added at 5 give [2, 6). A start of -1 means nothing is pending.
        m_pendingStart =
            m_pendingStart < 0 ? position : std::min<qsizetype>(m_pendingStart, position);
        m_pendingEnd = std::max(m_pendingEnd, end);
        // The user's own events flush when they are done; any other way in, after this turn.
        if (!m_inUserEdit)
            QTimer::singleShot(0, this, [this] { flushPendingFormats(); });
    }
}

void ZTRichTextField::flushPendingFormats()
{
    if (m_pendingStart < 0 || !m_controller)
        return;
    const qsizetype start = m_pendingStart;
    const qsizetype end = m_pendingEnd;
    // Cleared before the formats are applied; when several timers were queued in one turn, the
    // later ones find nothing and return.
    m_pendingStart = m_pendingEnd = -1;
    applyFormats(start, end, true);
}

void ZTRichTextField::onCursorMoved()
{
    if (m_syncing || !m_controller)
        return;
    const QTextCursor cursor = textCursor();
    ZTTextEditingValue value = m_controller->value();
    if (value.text != m_text)
        return; // an edit under way: its contentsChange reports the value
    value.selection = {cursor.anchor(), cursor.position()};
    m_syncing = true;
    m_controller->setValue(std::move(value));
    m_syncing = false;
    rememberGenerations();
    // After a caret move QTextEdit takes its current format from the neighbouring text, so the
    // composing format is put back.
    syncComposing();
}

// ---- events -------------------------------------------------------------------------------

bool ZTRichTextField::event(QEvent *event)
{
    // Control+B and Control+I are the field's, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride &&
        isBoldOrItalicKey(static_cast<QKeyEvent *>(event))) {
        // An accepted override makes Qt deliver the key as an ordinary key press, which then
        // reaches keyPressEvent().
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void ZTRichTextField::keyPressEvent(QKeyEvent *event)
{
    if (isBoldOrItalicKey(event)) {
        // The key is swallowed even when the controller is not editing, so the base class does not
        // see it.
        event->accept();
        if (m_controller && m_controller->editing()) {
            rich_text_detail::contained(logger(), "a style shortcut", [&] {
                if (event->key() == Qt::Key_B)
                    m_controller->toggleBold();
                else
                    m_controller->toggleItalic();
            });
        }
        return;
    }
    // While this is up onContentsChange() starts no timer; the flush below styles the typed text
    // before the handler returns.
    m_inUserEdit = true;
    QTextEdit::keyPressEvent(event);
    m_inUserEdit = false;
    flushPendingFormats();
}

void ZTRichTextField::inputMethodEvent(QInputMethodEvent *event)
{
    // A preedit lives in the layout, not the document: only committed text is a change.
    m_inUserEdit = true;
    QTextEdit::inputMethodEvent(event);
    m_inUserEdit = false;
    flushPendingFormats();
}

void ZTRichTextField::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    // A click continues in the style of the character before the caret.
    if (m_controller && takesInput())
        rich_text_detail::contained(logger(), "a click", [this] {
            // Runs after the base class has handled the release, so the style is read at the
            // selection the click left.
            m_controller->setComposingStyle(m_controller->getSelectionStyle());
        });
}

void ZTRichTextField::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (m_controller)
        m_controller->reportFocus(true);
}

void ZTRichTextField::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (m_controller)
        m_controller->reportFocus(false);
}

void ZTRichTextField::showEvent(QShowEvent *event)
{
    QTextEdit::showEvent(event);
    // Autofocus: a new field takes the focus when it first shows.
    if (m_focusOnShow && takesInput()) {
        // Stays up while the field takes no input, so a later show can still take the focus.
        m_focusOnShow = false;
        setFocus(Qt::OtherFocusReason);
    }
}

void ZTRichTextField::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // A new wrap width can change the height and so cause another resize; that one finds the width
    // unchanged and the chain ends.
    updateWrapWidth();
}

// Data with HTML alone is refused.
bool ZTRichTextField::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void ZTRichTextField::insertFromMimeData(const QMimeData *source)
{
    // Plain text: it takes the composing style (replacing a selection, the list's rules).
    if (!source->hasText() || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // A paste by key arrives inside keyPressEvent() with the flag already up, so the earlier value
    // is restored instead of false.
    const bool nested = m_inUserEdit;
    m_inUserEdit = true;
    cursor.insertText(source->text());
    setTextCursor(cursor);
    m_inUserEdit = nested;
    flushPendingFormats();
}

// The caller owns the returned object. selectedText() separates paragraphs with U+2029, which
// other programs would not read as a line break.
QMimeData *ZTRichTextField::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    QString text = textCursor().selectedText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    data->setText(text);
    return data;
}

void ZTRichTextField::updateHeight()
{
    const int height = int(std::ceil(document()->documentLayout()->documentSize().height()));
    const int wanted = std::max(1, height) + contentsMargins().top() + contentsMargins().bottom();
    // The minimum is compared as well: a widget that merely happens to have the right height is
    // not yet fixed to it.
    if (wanted != this->height() || minimumHeight() != wanted)
        setFixedHeight(wanted);
}

void ZTRichTextField::updateWrapWidth()
{
    // Rounded down, so that a line is never wrapped wider than the space left after the scaled
    // inset.
    const int width =
        std::max(1, int(std::floor(viewport()->width() - kWidthInset * m_options.displayScale)));
    if (lineWrapColumnOrWidth() != width)
        setLineWrapColumnOrWidth(width);
}

} // namespace zt
