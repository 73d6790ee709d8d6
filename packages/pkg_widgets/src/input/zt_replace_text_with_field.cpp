/*
 * Shows a JSON value or key as text that turns into a line edit when clicked, and a boolean as a
 * check box with its word beside it. rebuild() makes one of these three contents from the value's
 * type and m_editing. A click on the text reaches startEditing() through the event filter; losing
 * the focus queues focusLost(), which converts the text, reports it and goes back to the plain
 * view. m_current carries the text across these changes, so it has to be up to date before a
 * rebuild.
 */
#include "pkg_widgets/input/zt_replace_text_with_field.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <limits>

namespace zt {

namespace {

// Empty text fails, which is how a lone "-" or a bare "0x" is turned down by the callers.
bool allOf(QStringView text, bool (*test)(char16_t))
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!test(c.unicode()))
            return false;
    }
    return true;
}

bool isDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(char16_t c)
{
    return isDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isRealChar(char16_t c)
{
    return isDecimalDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
}

// The text of a value as the field shows it: a text as it is, anything else as JSON writes it.
QString textForm(const JsonValue &value)
{
    if (const QString *text = value.stringIf())
        return *text;
    return QString::fromUtf8(writeJson(value));
}

} // namespace

// Tries hexadecimal, then plain digits, then a real: "-0x10" gives -16, "+5" gives 5 and "1.5e3"
// gives 1500. The sign is taken off for the character checks, while the decimal conversions read
// the full text with its sign. A real must start with a digit or a full stop after the sign, so
// "e5" and "--1" are no numbers.
std::optional<JsonValue> readJsonNumber(const QString &text)
{
    QStringView digits(text);
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);

    if (digits.startsWith(u"0x") || digits.startsWith(u"0X")) {
        const QStringView hex = digits.mid(2);
        if (!allOf(hex, isHexDigit))
            return std::nullopt;
        bool ok = false;
        const qulonglong magnitude = hex.toULongLong(&ok, 16);
        constexpr auto max = static_cast<qulonglong>(std::numeric_limits<qint64>::max());
        // The negative range reaches one further than the positive: -0x8000000000000000 is
        // accepted, the same digits without the minus are not.
        if (!ok || magnitude > max + (negative ? 1 : 0))
            return std::nullopt;
        // The lowest value is returned as a constant, because its magnitude does not fit qint64
        // and could not be negated there.
        if (negative)
            return JsonValue(magnitude == max + 1 ? std::numeric_limits<qint64>::min()
                                                  : -static_cast<qint64>(magnitude));
        return JsonValue(static_cast<qint64>(magnitude));
    }
    if (allOf(digits, isDecimalDigit)) {
        // A whole number that does not fit is no number (it is not made a real either).
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok, 10);
        return ok ? std::optional<JsonValue>(JsonValue(whole)) : std::nullopt;
    }
    // The character check keeps out what toDouble would take besides plain reals ("nan",
    // "inf"); a real that overflows reads as not ok.
    if (!allOf(digits, isRealChar) ||
        !allOf(digits.first(1), [](char16_t c) { return isDecimalDigit(c) || c == u'.'; }))
        return std::nullopt;
    bool ok = false;
    const double real = text.toDouble(&ok);
    if (!ok || !std::isfinite(real))
        return std::nullopt;
    return JsonValue(real);
}

// The result's type follows from the text alone, not from the earlier value: "007" becomes the
// number 7, while "true" and "null" become texts.
JsonValue editedJsonValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (std::optional<JsonValue> number = readJsonNumber(trimmed))
        return *number;
    return JsonValue(trimmed);
}

// The editing box: the line edit inside a padding of 3, outlined in black while it has the
// focus.
class ZTReplaceTextWithField::EditBox final : public QWidget
{
public:
    // Adding the line edit to the layout makes this box its parent, so both go together and m_edit
    // stays valid for the box's lifetime.
    explicit EditBox(QLineEdit *edit)
        : m_edit(edit)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(kEditPadding, kEditPadding, kEditPadding, kEditPadding);
        layout->addWidget(edit);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The focus belongs to the child, so this box is not repainted by itself when it changes;
        // the field's event filter asks for that.
        if (!m_edit->hasFocus())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        // Moved in by half the pen width, so that the whole outline falls inside the box.
        const double half = kOutlineWidth / 2;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    QLineEdit *m_edit;
};

ZTReplaceTextWithField::ZTReplaceTextWithField(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    const JsonValue &value = m_options.value;
    // A boolean keeps only its flag. The new-key marker is not shown: the field opens as an empty
    // edit instead, and the focus waits for showEvent() because the widget is not visible yet.
    if (value.isBool()) {
        m_bool = value.toBool();
    } else if (value.isString() && value.toString() == kNewKeyMarker) {
        m_editing = true;
        m_focusPending = true;
    } else {
        m_current = textForm(value);
    }
    // Being a key is tested first, so a key gets the key width whatever its value's type.
    m_maxWidth = m_options.isKey    ? kKeyMaxWidth
                 : value.isNumber() ? kNumberMaxWidth
                                    : kValueMaxWidth;
    // Has to come before rebuild(), which adds the content to this widget's layout.
    tightRow(this);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    rebuild();
}

// The line edit has the last word while it exists; otherwise the stored text counts.
QString ZTReplaceTextWithField::currentText() const
{
    return m_edit ? m_edit->text() : m_current;
}

// Does nothing for a boolean, and for an edit already open only moves the focus there. A field not
// yet visible keeps the request for showEvent().
void ZTReplaceTextWithField::startEditing()
{
    if (isBoolValue())
        return;
    if (!m_editing) {
        m_editing = true;
        rebuild();
    }
    if (isVisible())
        m_edit->setFocus(Qt::MouseFocusReason);
    else
        m_focusPending = true;
}

// Swaps the content for the one fitting the current state. The event filter is taken off the old
// line edit before it is hidden, so that losing the focus this way does not start another
// focusLost().
void ZTReplaceTextWithField::rebuild()
{
    if (m_content) {
        // The old part may be the one whose event brought us here.
        if (m_edit)
            m_edit->removeEventFilter(this);
        // deleteLater() acts only when the event loop gets to it, so the old part is hidden now to
        // leave the row to the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    // These pointed into the old content. Other methods take a null pointer to mean that the part
    // is not there, so each one is cleared before the new part is made.
    m_edit = nullptr;
    m_editBox = nullptr;
    m_tapArea = nullptr;
    m_text = nullptr;
    m_empty = nullptr;
    m_checkBox = nullptr;

    if (isBoolValue()) {
        auto *row = new QWidget;
        auto *rowLayout = tightRow(row);
        QPointer<ZTReplaceTextWithField> self(this);
        m_checkBox =
            new ZTCheckBox({.value = m_bool,
                            .onChanged =
                                [self](bool checked) {
                                    if (!self)
                                        return;
                                    // The owner is told first and may delete the field in doing
                                    // so, hence the second test of the guarded pointer before the
                                    // new state is stored and shown.
                                    if (self->m_options.onChanged)
                                        self->m_options.onChanged(JsonValue(checked));
                                    if (!self)
                                        return;
                                    self->m_bool = checked;
                                    self->m_checkBox->setValue(checked);
                                    self->m_text->setText(checked ? QStringLiteral("true")
                                                                  : QStringLiteral("false"));
                                },
                            .scale = kCheckBoxScale});
        m_text = new ZTText(m_bool ? QStringLiteral("true") : QStringLiteral("false"));
        rowLayout->addWidget(m_checkBox, 0, Qt::AlignVCenter);
        rowLayout->addWidget(m_text, 0, Qt::AlignVCenter);
        m_content = row;
    } else if (m_editing) {
        m_edit = new QLineEdit(m_current);
        m_edit->setFrame(false);
        m_edit->setInputMethodHints(Qt::ImhNoPredictiveText);
        m_edit->setTextMargins(0, 0, 0, 0);
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        m_edit->setPalette(palette);
        m_edit->installEventFilter(this);
        // textEdited reports only the user's edits, not setText(). Keeping m_current in step means
        // that a rebuild during editing starts with the typed text.
        connect(m_edit, &QLineEdit::textEdited, this,
                [this](const QString &text) { m_current = text; });
        auto *box = new EditBox(m_edit);
        box->setMinimumWidth(kMinWidth);
        box->setFixedWidth(m_maxWidth);
        m_editBox = box;
        m_content = box;
    } else {
        auto *area = new QWidget;
        auto *areaLayout = new QHBoxLayout(area);
        areaLayout->setContentsMargins(0, 0, 0, 0);
        // An empty text would leave nothing to click, so an area of fixed size stands in for it.
        if (m_options.value.isString() && m_current.isEmpty()) {
            m_empty = new QWidget;
            m_empty->setFixedSize(kEmptyTextSize);
            areaLayout->addWidget(m_empty);
        } else {
            ZTTextOptions look;
            // Amber stays light in the dark theme too, so its text is black in both.
            if (m_options.highlight)
                look.style = ZTTextStyle{QColor(Qt::black), std::nullopt, std::nullopt};
            m_text = new ZTText(m_current, look);
            if (m_options.highlight) {
                // The highlight is the widget's Window colour, which is painted only with the
                // background fill on.
                m_text->setAutoFillBackground(true);
                QPalette palette = m_text->palette();
                palette.setColor(QPalette::Window, QColor::fromRgba(kHighlight));
                m_text->setPalette(palette);
            }
            areaLayout->addWidget(m_text);
        }
        area->setCursor(Qt::IBeamCursor);
        area->installEventFilter(this);
        m_tapArea = area;
        m_content = area;
    }
    layout()->addWidget(m_content);
}

// Handles the clicks of the plain view and the focus changes of the line edit; other events pass
// through. A tap needs the left button pressed and released within the area.
bool ZTReplaceTextWithField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tapArea && m_tapArea) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        // Only mouse events may be cast; the area sees every other kind too.
        auto *mouse = press || release ? static_cast<QMouseEvent *>(event) : nullptr;
        if (press && mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            return true;
        }
        if (release && mouse->button() == Qt::LeftButton) {
            const bool tapped =
                m_pressed && m_tapArea->rect().contains(mouse->position().toPoint());
            // Cleared before startEditing(), which replaces the area this event was sent to.
            m_pressed = false;
            if (tapped)
                startEditing();
            return true;
        }
    } else if (watched == m_edit && m_edit) {
        // The repaint comes after this event, when hasFocus() already gives the new state to the
        // box's outline.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_editBox->update();
        if (event->type() == QEvent::FocusOut) {
            // A context menu or another window taking the focus for a moment is not leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Handled once this event is over, so that the owner may rebuild or delete the
            // field from its report.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                QMetaObject::invokeMethod(this, &ZTReplaceTextWithField::focusLost,
                                          Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reports on each real loss of focus, even if the text is the same as before.
void ZTReplaceTextWithField::focusLost()
{
    // Focus may have come back before this ran, or the edit ended another way.
    if (!m_edit || m_edit->hasFocus())
        return;
    // The trimmed text is also what the plain view shows next: " 12 " is reported as the number 12
    // and shown as "12", while "0x10" is reported as 16 but still shown as typed.
    m_current = currentText().trimmed();
    const JsonValue value = editedJsonValue(m_current);
    QPointer<ZTReplaceTextWithField> self(this);
    if (m_options.onChanged)
        m_options.onChanged(value);
    if (!self)
        return; // the owner rebuilt its tree from the report
    // rebuild() chooses the content by this flag, so it is cleared first.
    m_editing = false;
    rebuild();
}

// Carries out a focus request made before the field was visible. Clearing the flag keeps a later
// show from taking the focus again.
void ZTReplaceTextWithField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_focusPending && m_edit) {
        m_focusPending = false;
        m_edit->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zt
