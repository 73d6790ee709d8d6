/*
 * A text field that puts one interface over either a QLineEdit or a QPlainTextEdit and surrounds
 * it with a floating label, a placeholder, a bottom line and an error text. The constructor makes
 * just one of the two editors, and later methods branch on whether m_line is set. Typing runs
 * through userEdited(), which filters the text, refreshes the surroundings and then tells the
 * owner; changes made by the program raise m_programmatic to stay off that path. refresh() derives
 * padding, placeholder and error from the options, text and focus of the moment, while applyLook()
 * sets fonts and colours from the theme.
 */
#include "pkg_widgets/input/zt_text_input.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include "common/pixels.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "pkg_core/zt_formatters_mixin.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Shown where there is no hint; hintText() also takes a hint of exactly this text as none.
const QString kDashes = QStringLiteral("--");
constexpr int kLineEditTextInset = 2;

QString callSafely(const ZTTextProvider &provider)
{
    // An unset provider counts as empty text, so a label or hint can be left out of the options.
    return provider ? provider() : QString();
}

using ColorExtension::withAlpha;

} // namespace

// The box around the editor: paints the line under the text and the floating label in the
// padding above it.
class ZTTextInput::Field final : public QWidget
{
public:
    // Made without a parent; the column layout in the ZTTextInput constructor gives it one.
    explicit Field(ZTTextInput *owner)
        : QWidget(nullptr)
        , m_owner(owner)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ThemeData &theme = ThemeQt::current();
        // Asked anew at each paint, so a focus change needs no stored state here, only the repaint
        // that refresh() requests.
        const bool focused = m_owner->hasFocusInside();
        QPainter painter(this);
        if (m_owner->hasBorder()) {
            const QColor line = focused ? theme.colorScheme.primary : theme.colorScheme.outline;
            const int width = focused ? 2 : 1;
            // The line lies inside the bottom edge: in a focused field 40 high it fills rows 38
            // and 39, in an unfocused one row 39 alone.
            painter.fillRect(QRect(0, height() - width, this->width(), width), line);
        }
        if (m_owner->isLabelFloating()) {
            // isLabelFloating() is true only when labelText() has a value, which is what lets the
            // drawing below dereference it.
            const std::optional<QString> label = m_owner->labelText();
            const QFont font = m_owner->labelFont();
            painter.setFont(font);
            painter.setPen(focused ? theme.colorScheme.primary
                                   : withAlpha(theme.colorScheme.onSurface, 0x99));
            const ZTEdgeInsets pad = m_owner->contentPadding();
            const QFontMetrics metrics(font);
            // Works upwards from the text. textTop() reserves at least the label's height plus
            // kLabelGap whenever there is a label, so this does not go below 0.
            const int top = m_owner->textTop() - kLabelGap - metrics.height();
            // A line edit draws its text 2 pixels in; the label starts where the text does.
            const int left = px(pad.left) + (m_owner->m_line ? kLineEditTextInset : 0);
            const QRect box(left, top, width() - left - px(pad.right), metrics.height());
            painter.drawText(box, Qt::AlignBottom | Qt::TextSingleLine,
                             metrics.elidedText(*label, Qt::ElideRight, box.width()));
        }
    }

private:
    ZTTextInput *m_owner;
};

// Builds from the inside out: the editor in m_field, m_field and the error label in a column, the
// column in m_disabled. The calls at the end come last because setDisabled() uses m_disabled, and
// applyLook() and refresh() use m_error.
ZTTextInput::ZTTextInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // The limits are put in order before isMultiLine() is asked: minLines 0 becomes 1, and
    // minLines 4 with maxLines 2 gives 4 for both.
    m_options.minLines = std::max(1, m_options.minLines);
    m_options.maxLines = std::max(m_options.minLines, m_options.maxLines);
    m_options.obscureText = m_options.obscureText && !isMultiLine();
    m_field = new Field(this);
    auto *fieldLayout = new QVBoxLayout(m_field);
    fieldLayout->setSpacing(0);
    if (isMultiLine()) {
        m_multi = new QPlainTextEdit;
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->document()->setDocumentMargin(0);
        m_multi->setTabChangesFocus(true);
        m_multi->setInputMethodHints(Qt::ImhMultiLine | Qt::ImhNoPredictiveText |
                                     m_options.inputMethodHints);
        // Set before the signal is connected, so the initial text does not reach userEdited() or
        // onChanged.
        m_multi->setPlainText(m_options.text);
        // The height has to follow every change of text, so fitLines() runs for the program's
        // changes too; only the report to the owner depends on the guard.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            fitLines();
            if (!m_programmatic)
                userEdited();
        });
        fieldLayout->addWidget(m_multi);
    } else {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_line->setInputMethodHints(Qt::ImhNoPredictiveText | m_options.inputMethodHints);
        m_line->setText(m_options.text);
        m_line->setAlignment(m_options.textAlign | Qt::AlignVCenter);
        // setObscureText() tests m_line, so it can only be called once the line edit exists.
        m_line->setTextMargins(0, 0, 0, 0);
        // The echo mode adds the hidden and sensitive hints to those above.
        setObscureText(m_options.obscureText);
        // textEdited leaves out setText, but insert() sends it: the guard keeps the program's
        // own changes out.
        connect(m_line, &QLineEdit::textEdited, this, [this] {
            if (!m_programmatic)
                userEdited();
        });
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_options.onSubmit && !m_options.disabled)
                m_options.onSubmit();
        });
        // The suffix shares a row with the line edit, which takes all the spare width. Adding the
        // row to the field's layout makes the suffix a child widget of m_field.
        if (m_options.suffix) {
            auto *row = tightRow(nullptr);
            row->addWidget(m_line, 1);
            row->addWidget(m_options.suffix, 0, Qt::AlignVCenter);
            fieldLayout->addLayout(row);
        } else {
            fieldLayout->addWidget(m_line);
        }
    }
    // eventFilter() gets the editor's focus and palette events through this, as they are not sent
    // to the outer widget.
    editor()->installEventFilter(this);
    m_options.text.clear(); // the editor holds the text from here on (a password too)

    auto *column = new QWidget;
    auto *columnLayout = tightColumn(column);
    columnLayout->addWidget(m_field);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText); // data is never markup
    m_error->setWordWrap(true);
    m_error->hide();
    columnLayout->addWidget(m_error);

    m_disabled = new ZTDisabled(column, m_options.disabled);
    auto *layout = tightColumn(this);
    layout->addWidget(m_disabled);
    // Giving this widget the focus passes it on to the editor, so owners need not know which kind
    // is inside.
    setFocusProxy(editor());
    setDisabled(m_options.disabled);
    applyLook();
    refresh();
}

QWidget *ZTTextInput::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : m_multi;
}

QWidget *ZTTextInput::field() const
{
    return m_field;
}

// Read from the editor each time; no second copy is kept that could fall out of step.
QString ZTTextInput::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

// Replaces the whole text and puts the caret at its end. The owner's onChanged is not called, as
// the change is its own.
void ZTTextInput::setText(const QString &text)
{
    // QPlainTextEdit sends textChanged from within setPlainText(), so the guard must be up before
    // the call and down only after it.
    m_programmatic = true;
    if (m_line) {
        m_line->setText(text);
        m_line->setCursorPosition(static_cast<int>(text.size()));
    } else {
        m_multi->setPlainText(text);
        m_multi->moveCursor(QTextCursor::End);
    }
    m_programmatic = false;
    // The label may have to float or drop back now, since that depends on whether the text is
    // empty.
    refresh();
}

void ZTTextInput::clear()
{
    setText(QString());
}

// Inserts at the caret when nothing is selected. Like setText() it neither runs the input filter
// nor calls onChanged.
void ZTTextInput::replaceSelection(const QString &text)
{
    m_programmatic = true;
    if (m_line) {
        // insert() replaces the selection and leaves the caret behind what it inserted.
        m_line->insert(text);
    } else {
        QTextCursor cursor = m_multi->textCursor();
        cursor.insertText(text);
        // textCursor() returns a copy, so the moved caret must be handed back to the editor to
        // take effect.
        m_multi->setTextCursor(cursor);
    }
    m_programmatic = false;
    refresh();
}

int ZTTextInput::cursorPosition() const
{
    return m_line ? m_line->cursorPosition() : m_multi->textCursor().position();
}

void ZTTextInput::setDecoration(std::optional<ZTTextFieldDecoration> decoration)
{
    // An equal decoration costs no restyling or new layout.
    if (decoration == m_options.decoration)
        return;
    m_options.decoration = std::move(decoration);
    applyLook();
    refresh();
}

// With a decoration, any label that is not empty is shown as it is. Without one, ZTFormattersMixin
// decides which texts count as no label.
std::optional<QString> ZTTextInput::labelText() const
{
    const QString label = callSafely(m_options.label);
    if (m_options.decoration)
        return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
    const std::optional<QString> shown = ZTFormattersMixin::nullForEmpty(label);
    return shown;
}

QString ZTTextInput::hintText() const
{
    const QString hint = callSafely(m_options.hint);
    // Other hints are shown in lower case; a missing one gives the dashes.
    return hint.isEmpty() || hint == kDashes ? kDashes : hint.toLower();
}

bool ZTTextInput::isLabelFloating() const
{
    // An empty field without focus shows its label as the placeholder instead, so the label is
    // never in both places.
    return labelText().has_value() && (hasFocusInside() || !text().isEmpty());
}

QString ZTTextInput::placeholderText() const
{
    const std::optional<QString> label = labelText();
    // With a label "Name" and a hint "Full name", an empty field shows "Name" until it gets the
    // focus, then "full name" with the label above.
    return label && !isLabelFloating() ? *label : hintText();
}

QString ZTTextInput::errorText() const
{
    return m_options.decoration ? m_options.decoration->errorText.value_or(QString()) : QString();
}

ZTEdgeInsets ZTTextInput::contentPadding() const
{
    // A decoration's padding replaces the default completely, isDense included.
    if (m_options.decoration)
        return m_options.decoration->contentPadding;
    const double vertical = m_options.isDense ? kDensePadding : kPadding;
    return {0, vertical, 0, vertical};
}

bool ZTTextInput::hasBorder() const
{
    // Either side can switch the line off: the option itself, or a decoration that has no border.
    return m_options.border && (!m_options.decoration || m_options.decoration->border);
}

// Hides the QWidget slot of the same name, so a call through a QWidget pointer does not come here.
// Besides passing the flag to m_disabled, it makes the editor read-only and takes it out of the
// tab order.
void ZTTextInput::setDisabled(bool disabled)
{
    m_options.disabled = disabled;
    m_disabled->setDisabledFlag(disabled);
    if (m_line)
        m_line->setReadOnly(disabled);
    else
        m_multi->setReadOnly(disabled);
    editor()->setFocusPolicy(disabled ? Qt::NoFocus : Qt::StrongFocus);
    // A changed focus policy does not take away focus already held. Clearing it sends FocusOut,
    // which makes eventFilter() refresh the field and emit focusChanged(false).
    if (disabled && editor()->hasFocus())
        editor()->clearFocus();
}

void ZTTextInput::setObscureText(bool obscure)
{
    // QPlainTextEdit has no echo mode, so in a multi-line field the option stays false whatever is
    // asked.
    m_options.obscureText = obscure && m_line;
    if (m_line)
        m_line->setEchoMode(m_options.obscureText ? QLineEdit::Password : QLineEdit::Normal);
}

void ZTTextInput::setTextColor(std::optional<QColor> color)
{
    if (color == m_options.textColor)
        return;
    m_options.textColor = color;
    // Starts from the editor's present palette so that the placeholder and background roles set by
    // applyLook() are kept.
    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, effectiveTextColor());
    editor()->setPalette(palette);
}

QColor ZTTextInput::effectiveTextColor() const
{
    // The colour set by the owner wins, then the theme's body text colour, then onSurface.
    const ThemeData &theme = ThemeQt::current();
    return m_options.textColor.value_or(
        theme.textTheme.bodyMedium.color.value_or(theme.colorScheme.onSurface));
}

// Runs after each edit by the user, in the order filter, refresh, report, so that the owner's
// onChanged finds the filtered text and an up-to-date field.
void ZTTextInput::userEdited()
{
    if (m_options.disabled)
        return;
    if (m_options.inputFilter) {
        const QString edited = text();
        const QString kept = m_options.inputFilter(edited);
        if (kept != edited) {
            // Keep the caret where it was, less what the filter took out before it.
            const int caret = cursorPosition();
            // For "12a" with the caret at 3 and "12" kept, one character is gone and the caret
            // lands at 2. The clamp holds it within the kept text whatever length the filter
            // returns.
            const int at = std::clamp(caret - static_cast<int>(edited.size() - kept.size()), 0,
                                      static_cast<int>(kept.size()));
            m_programmatic = true;
            if (m_line) {
                m_line->setText(kept);
                m_line->setCursorPosition(at);
            } else {
                m_multi->setPlainText(kept);
                QTextCursor cursor = m_multi->textCursor();
                cursor.setPosition(at);
                m_multi->setTextCursor(cursor);
            }
            m_programmatic = false;
        }
    }
    refresh();
    if (m_options.onChanged)
        m_options.onChanged(text());
}

// Sets what depends on the theme, the fonts and the decoration's styles. It needs the editor and
// m_error to exist, and ends in fitLines() because a new font changes the line height.
void ZTTextInput::applyLook()
{
    const ThemeData &theme = ThemeQt::current();
    QFont font = this->font();
    // QFont takes only pixel sizes above 0, hence the floor of 1.
    font.setPixelSize(std::max(1, px(m_options.fontSize)));
    font.setWeight(QFont::Normal);
    if (m_options.fontFamily)
        font.setFamily(*m_options.fontFamily);
    editor()->setFont(font);

    QPalette palette = editor()->palette();
    palette.setColor(QPalette::Text, effectiveTextColor());
    // Transparent backgrounds let whatever lies behind the field show through the editor.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    std::optional<QColor> hint;
    if (m_options.decoration && m_options.decoration->hintStyle)
        hint = m_options.decoration->hintStyle->color;
    palette.setColor(QPalette::PlaceholderText,
                     hint.value_or(withAlpha(theme.colorScheme.onSurface, 0x99)));
    editor()->setPalette(palette);
    editor()->setAutoFillBackground(false);
    // A QPlainTextEdit paints its text on a separate viewport widget, which has its own background
    // fill to switch off.
    if (m_multi)
        m_multi->viewport()->setAutoFillBackground(false);

    const ZTTextStyle errorStyle = m_options.decoration && m_options.decoration->errorStyle
                                       ? *m_options.decoration->errorStyle
                                       : ZTTextStyle{theme.colorScheme.error, 10.5, std::nullopt};
    QFont errorFont = this->font();
    errorFont.setPixelSize(std::max(1, px(errorStyle.fontSize.value_or(10.5))));
    m_error->setFont(errorFont);
    QPalette errorPalette = m_error->palette();
    errorPalette.setColor(QPalette::WindowText, errorStyle.color.value_or(theme.colorScheme.error));
    m_error->setPalette(errorPalette);
    fitLines();
}

// A line edit is fixed at one line; a multi-line editor grows with its text from minLines to
// maxLines and scrolls beyond that.
void ZTTextInput::fitLines()
{
    const QFontMetrics metrics(editor()->font());
    const int line = metrics.lineSpacing();
    if (m_line) {
        m_line->setFixedHeight(std::max(line, metrics.height()));
        return;
    }
    // The layout of a QPlainTextEdit gives the document height in lines, not pixels. With limits 1
    // and 3, five lines give 3 shown, a height of 3 * line and a scroll bar as needed.
    const int shown = std::clamp(
        static_cast<int>(std::ceil(m_multi->document()->documentLayout()->documentSize().height())),
        m_options.minLines, m_options.maxLines);
    m_multi->setFixedHeight(shown * line);
    m_multi->setVerticalScrollBarPolicy(
        shown < m_multi->document()->lineCount() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int ZTTextInput::textTop() const
{
    const int top = px(contentPadding().top);
    if (!labelText())
        return top;
    // The floating label sits in the padding above the text; the padding grows to hold it.
    return std::max(top, QFontMetrics(labelFont()).height() + kLabelGap);
}

QFont ZTTextInput::labelFont() const
{
    // Derived from the editor's font, so it takes its family and weight and must be asked after
    // applyLook() has set them.
    QFont font = editor()->font();
    font.setPixelSize(std::max(1, px(m_options.fontSize * kLabelScale)));
    return font;
}

// Must follow any change of text, focus, decoration or language, since the label, hint and error
// are derived here and not stored.
void ZTTextInput::refresh()
{
    const ZTEdgeInsets pad = contentPadding();
    m_field->layout()->setContentsMargins(px(pad.left), textTop(), px(pad.right), px(pad.bottom));
    const QString placeholder = placeholderText();
    if (m_line)
        m_line->setPlaceholderText(placeholder);
    else
        m_multi->setPlaceholderText(placeholder);
    const QString error = errorText();
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    // The label and the line are painted by m_field, which does not notice by itself that focus or
    // text changed.
    m_field->update();
}

bool ZTTextInput::hasFocusInside() const
{
    return editor()->hasFocus();
}

bool ZTTextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor()) {
        // A style sheet polishing the editor again (a move to another window, a new theme)
        // puts back the palette it saw first; the text colour of now wins over it.
        if (event->type() == QEvent::PaletteChange &&
            editor()->palette().color(QPalette::Text) != effectiveTextColor()) {
            QPalette palette = editor()->palette();
            palette.setColor(QPalette::Text, effectiveTextColor());
            editor()->setPalette(palette);
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            refresh();
            Q_EMIT focusChanged(event->type() == QEvent::FocusIn);
        }
    }
    // The event is only watched, so the editor still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void ZTTextInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Autofocus is for the first show only; hiding the field and showing it again does not pull
    // the focus back.
    if (!m_shownOnce) {
        m_shownOnce = true;
        refresh();
        if (m_options.autofocus && !m_options.disabled)
            editor()->setFocus(Qt::OtherFocusReason);
    }
}

void ZTTextInput::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A theme change arrives as a new application palette; a language change may change the
    // providers' texts.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange ||
        event->type() == QEvent::LocaleChange) {
        applyLook();
        refresh();
    }
}

} // namespace zt
