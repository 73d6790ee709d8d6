/*
 * Shows a password field with an eye button, a copy button and an optional trailing widget. Typing
 * and text set from outside both end in one refresh step, which derives the hiding, the text
 * colour and the visible buttons from the current text and two flags: whether text is to be
 * hidden, and whether the eye is held down. The owner is told of a change after that, so its
 * handler finds the field up to date. Copying goes through a clipboard helper that clears the
 * password after a delay.
 */
#include "widgets/inputs/zt_password_input.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/form/zt_input_error.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zt {

namespace {

// Text of spaces alone counts as no password, which hides both the eye and the copy button.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QWidget *gap(int width)
{
    auto *spacer = new QWidget;
    spacer->setFixedSize(width, 1);
    return spacer;
}

} // namespace

// The eye: shows the text from press to release. Leaving it with the button down releases too,
// so the password never stays on screen by accident.
class ZTPasswordInput::Eye final : public QWidget
{
public:
    explicit Eye(ZTPasswordInput *owner)
        : m_owner(owner)
        , m_icon(new ZTIcon(ZTControlIcons::eyeOff, std::nullopt, kIconSize))
    {
        auto *layout = tightRow(this);
        layout->addWidget(m_icon);
        setCursor(Qt::PointingHandCursor);
    }
    ZTIcon *icon() const { return m_icon; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner->setRevealed(true);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner->setRevealed(false);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Without mouse tracking, Qt sends moves only while a button is down, so this sees a drag
        // and not mere hovering. Dragging back onto the eye does not reveal the text again; that
        // takes a new press.
        if (m_owner->isRevealed() && !rect().contains(event->position().toPoint()))
            m_owner->setRevealed(false);
    }

private:
    ZTPasswordInput *m_owner;
    ZTIcon *m_icon;
};

ZTPasswordInput::ZTPasswordInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // kNoPassword marks a password that is not set, and the field then starts empty instead of
    // showing the marker.
    const QString initial = m_options.text == kNoPassword ? QString() : m_options.text;
    m_options.text.clear();
    // Setting this same text later is then no change and is not reported.
    m_lastText = initial;

    auto *suffix = new QWidget;
    auto *row = tightRow(suffix);
    m_eye = new Eye(this);
    row->addWidget(
        new ZTTooltip([] { return WidgetsText::current().passwordShowTooltip(); }, m_eye));
    // The gap is a widget of its own, not layout spacing, so it can disappear together with the
    // copy button.
    m_copyGap = gap(kGap);
    row->addWidget(m_copyGap);
    m_copy =
        new ZTIconButton({.onPressed = [this] { copyToClipboard(); },
                          .icon = ZTFileIcons::copy,
                          .tooltip = [] { return WidgetsText::current().passwordCopyTooltip(); },
                          .iconSize = kIconSize});
    row->addWidget(m_copy);
    if (m_options.trailing) {
        m_trailingGap = gap(kGap);
        row->addWidget(m_trailingGap);
        row->addWidget(m_options.trailing);
    }

    m_input = new ZTTextInput({
        .text = initial,
        .label = m_options.label,
        .hint = m_options.hint,
        .onChanged = [this](const QString &text) { edited(text); },
        .onSubmit = m_options.onSubmit,
        .autofillHints = m_options.autofillHints,
        .autofocus = m_options.autofocus,
        .border = m_options.border,
        .disabled = m_options.disabled,
        .fontSize = ThemeQt::current().textTheme.bodyLarge.fontSize.value_or(16),
        .suffix = suffix,
        .obscureText = m_options.obscure,
    });
    auto *layout = tightColumn(this);
    layout->addWidget(m_input);
    // Sets the colour and the buttons for the initial text, which reaches the field without
    // passing through edited().
    refresh();
}

QWidget *ZTPasswordInput::eyeButton() const
{
    return m_eye;
}

QString ZTPasswordInput::text() const
{
    return m_input->text();
}

// A text that is not blank is shown in the clear and the eye goes away, as there is nothing to
// reveal. A blank one turns hiding on again. Typing does not touch this flag, so a given password
// stays readable while it is being edited.
void ZTPasswordInput::setText(const QString &text)
{
    m_input->setText(text);
    // A password given from outside (a generated one) is meant to be read.
    m_hideText = isBlank(text);
    refresh();
    if (text != m_lastText) {
        // Stored before the handler runs, so a handler that sets the same text again does not
        // cause a second report.
        m_lastText = text;
        if (m_options.onChanged)
            m_options.onChanged(text);
    }
}

void ZTPasswordInput::edited(const QString &text)
{
    m_lastText = text;
    refresh();
    if (m_options.onChanged)
        m_options.onChanged(text);
}

bool ZTPasswordInput::isObscured() const
{
    return m_options.obscure && m_hideText && !m_revealed;
}

bool ZTPasswordInput::isDisabled() const
{
    return m_input->isDisabled();
}

// Disabling ends a reveal in progress, so the text is not left readable if the button is still
// held down. Enabling again needs no such step.
void ZTPasswordInput::setDisabled(bool disabled)
{
    m_input->setDisabled(disabled);
    if (disabled)
        setRevealed(false);
}

QColor ZTPasswordInput::textColor() const
{
    return m_input->effectiveTextColor();
}

QColor ZTPasswordInput::shortColor()
{
    return ZTErrorBox::color();
}

// May be called twice for one press, first when the pointer leaves the eye and then at the
// release; the second call finds nothing to change.
void ZTPasswordInput::setRevealed(bool revealed)
{
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    refresh();
}

void ZTPasswordInput::refresh()
{
    const QString raw = m_input->text();
    const bool blank = isBlank(raw);
    m_input->setObscureText(isObscured());
    // The length counts without surrounding spaces, so "  ab  " counts as 2. No colour given means
    // the field's normal one.
    m_input->setTextColor(raw.trimmed().size() < kMinLength ? std::optional(shortColor())
                                                            : std::nullopt);
    // This does not ask isObscured(), which turns false while the eye is held: the eye would then
    // vanish under the pressed mouse button.
    const bool eye = m_options.obscure && m_hideText && !blank;
    m_eye->icon()->setIcon(m_revealed ? ZTControlIcons::eyeOn : ZTControlIcons::eyeOff);
    m_eye->parentWidget()->setVisible(eye);
    const bool copy = m_options.copyAllowed && !blank;
    m_copy->setVisible(copy);
    m_copyGap->setVisible(copy);
}

// Copies the text exactly as it stands, including surrounding spaces; trimming serves only the
// test for blank.
void ZTPasswordInput::copyToClipboard()
{
    const QString raw = m_input->text();
    if (isBlank(raw))
        return;
    ZTSensitiveClipboard::copy(raw, m_options.clipboardClearDelay);
    if (ZTEventBus *bus = m_options.bus)
        bus->fire(SimpleOkEvent{WidgetsText::current().passwordCopied()});
    else
        logger().log(Level::WARNING, QStringLiteral("no event bus to tell of the copy"));
}

} // namespace zt
