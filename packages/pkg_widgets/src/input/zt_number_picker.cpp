/*
 * Draws a framed row of minus button, value and plus button, and steps the value within its
 * bounds. Taps, timer ticks of a held button, wheel turns and the public increment and decrement
 * calls all end in step(), which updates m_value and the shown text and then reports to the owner.
 * Holding a button starts m_repeat, and the end of the press stops it. refresh() carries the
 * options and the enabled state over to the child widgets, so it has to run after either of them
 * changes.
 */
#include "pkg_widgets/input/zt_number_picker.h"

#include "common/pixels.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_number_step_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zt {

QString toString(NumberPickerAction action)
{
    return action == NumberPickerAction::increment ? QStringLiteral("NumberPickerAction.increment")
                                                   : QStringLiteral("NumberPickerAction.decrement");
}

ZTNumberPicker::ZTNumberPicker(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_value(m_options.value)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1); // inside the frame
    row->setSpacing(0);
    // Ties the picker's size to the layout's size hint, so it follows when the value box changes
    // width.
    row->setSizeConstraint(QLayout::SetFixedSize);

    // A tap passes no step of its own, so step() looks up the step size in the options current at
    // that moment.
    const auto button = [this](NumberPickerAction action) {
        const ZTIcons icon = action == NumberPickerAction::increment ? ZTControlIcons::increment
                                                                     : ZTControlIcons::decrement;
        return new ZTNumberStepButton({.icon = icon,
                                       .iconSize = kIconSize,
                                       .padding = m_options.iconPadding,
                                       .onTap = [this, action] { step(action, std::nullopt); },
                                       .longPressDelay = m_options.longPressDelay,
                                       .onLongPressStart = [this, action] { startRepeat(action); },
                                       .onPressEnd = [this] { stopRepeat(); }});
    };
    m_minus = button(NumberPickerAction::decrement);
    m_text = new ZTText(valueText(), {.style = ZTTextStyle{.color = std::nullopt,
                                                           .fontSize = kValueFontSize,
                                                           .fontWeight = std::nullopt},
                                      .textAlign = Qt::AlignCenter,
                                      .fadeOverflow = true,
                                      .maxLines = 1});
    m_valueArea = new ZTInkArea(m_text);
    m_plus = button(NumberPickerAction::increment);
    row->addWidget(m_minus, 0, Qt::AlignVCenter);
    row->addWidget(m_valueArea, 0, Qt::AlignVCenter);
    row->addWidget(m_plus, 0, Qt::AlignVCenter);

    // The whole row takes the wheel, over the buttons and the value too.
    for (QWidget *part : {static_cast<QWidget *>(m_minus), static_cast<QWidget *>(m_valueArea),
                          static_cast<QWidget *>(m_plus)})
        part->installEventFilter(this);

    // Direction and step are read at each tick, so options set during a hold count from the next
    // tick on.
    connect(&m_repeat, &QTimer::timeout, this,
            [this] { step(m_repeatAction, m_options.repeatStep); });
    refresh();
}

ZTNumberPicker::~ZTNumberPicker()
{
    // A tick after this point would step a destroyed picker.
    stopRepeat();
    // The buttons report the end of a press when the tree hides them on its way out; they go
    // first, while this picker is still whole.
    delete m_minus;
    delete m_plus;
}

// Takes over the owner's value as it is, without a report and without fitting it to the bounds.
void ZTNumberPicker::setOptions(Options options)
{
    m_options = std::move(options);
    m_value = m_options.value;
    // Buttons stay in place: a press under way keeps going while the owner stores each step.
    refresh();
}

QString ZTNumberPicker::valueText() const
{
    return ZTNumberFormat::format(m_value, m_options.kind, m_options.decimals);
}

// The parameter hides the method of the same name, hence the explicit this.
void ZTNumberPicker::increment(std::optional<double> step)
{
    this->step(NumberPickerAction::increment, step);
}

void ZTNumberPicker::decrement(std::optional<double> step)
{
    this->step(NumberPickerAction::decrement, step);
}

// A step is taken in full or not at all: at 9 with a step of 2 and a maximum of 10, 11 is too
// large and the value stays 9 instead of moving to 10.
bool ZTNumberPicker::isActionAllowed(NumberPickerAction action, double step) const
{
    return action == NumberPickerAction::increment ? m_value + step <= m_options.maximum
                                                   : m_value - step >= m_options.minimum;
}

// Without a given step the one from the options is used. The owner gets a report even when the
// bound blocks the step, then with the unchanged value.
void ZTNumberPicker::step(NumberPickerAction action, std::optional<double> step)
{
    const double s = step.value_or(m_options.step);
    if (isActionAllowed(action, s)) {
        // Plain addition: the report carries the unrounded sum, the view rounds it.
        m_value = action == NumberPickerAction::increment ? m_value + s : m_value - s;
        m_text->setText(valueText());
    }
    // The owner may delete the picker from its handler: nothing of it is touched afterwards.
    const auto onChanged = m_options.onChanged;
    // Value and handler are both held locally, as the handler may call setOptions(), which
    // replaces the stored function while it is running.
    const double value = m_value;
    if (onChanged)
        onChanged(value);
}

void ZTNumberPicker::startRepeat(NumberPickerAction action)
{
    if (!takesPointer())
        return;
    m_repeatAction = action;
    m_repeat.start(m_options.repeatInterval); // the first step one interval after the hold
}

void ZTNumberPicker::stopRepeat()
{
    m_repeat.stop();
}

// Two switches must both be on: the owner's option and Qt's enabled state, which also falls when a
// parent is disabled.
bool ZTNumberPicker::takesPointer() const
{
    return m_options.enabled && isEnabled();
}

// The width comes from the first source present: the given width, the sample text, or the longer
// of the two formatted bounds. For whole bounds 0 and 100 that is "100"; at equal length the
// maximum is taken. A width based on the bounds keeps the buttons from moving as the value
// changes.
int ZTNumberPicker::valueBoxWidth() const
{
    if (m_options.valueWidth)
        return px(*m_options.valueWidth);
    QString sample;
    if (m_options.sampleText) {
        sample = *m_options.sampleText;
    } else {
        const QString low =
            ZTNumberFormat::format(m_options.minimum, m_options.kind, m_options.decimals);
        const QString high =
            ZTNumberFormat::format(m_options.maximum, m_options.kind, m_options.decimals);
        sample = low.size() > high.size() ? low : high;
    }
    QFont font = m_text->label()->font();
    font.setPixelSize(static_cast<int>(kSampleFontSize));
    // Capped at 32 pixels per character, so a sample of three characters takes 96 at most.
    // Rounding up afterwards keeps a fraction of a pixel from being cut off.
    const double width = std::min(QFontMetricsF(font).horizontalAdvance(sample),
                                  32.0 * static_cast<double>(sample.size()));
    return static_cast<int>(std::ceil(width));
}

// Safe to repeat at any time: it derives everything from m_options, m_value and the enabled state.
// When inactive, it ends a running hold before the buttons are switched off.
void ZTNumberPicker::refresh()
{
    const bool active = takesPointer();
    if (!active) {
        stopRepeat();
        m_minus->cancelPress();
        m_plus->cancelPress();
    }
    const std::optional<QColor> iconColor =
        active ? std::nullopt : std::optional<QColor>(QColor::fromRgba(kDisabledColor));
    for (ZTNumberStepButton *b : {m_minus, m_plus}) {
        b->setActive(active);
        b->setColor(iconColor);
    }
    QPalette palette; // empty: the inherited text colour
    if (!active) {
        palette = m_text->label()->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(kDisabledColor));
    }
    m_text->label()->setPalette(palette);
    m_text->setText(valueText());

    if (active && m_options.onValueTap) {
        // The action holds its own copy, so it does not depend on m_options staying unchanged
        // during the call.
        const auto onValueTap = m_options.onValueTap;
        m_valueArea->setAction([onValueTap] { onValueTap(); });
    } else {
        m_valueArea->setAction({});
    }
    m_valueArea->setCursor(Qt::SizeVerCursor);
    // While inactive the mouse passes through the value area to the picker itself, whose
    // wheelEvent() then ignores the wheel.
    m_valueArea->setAttribute(Qt::WA_TransparentForMouseEvents, !active);
    m_valueArea->setFixedWidth(valueBoxWidth());
    update();
}

void ZTNumberPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(QColor::fromRgba(kBorderColor), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the one-pixel pen on pixel centres: at a width of 100 the lines
    // run at 0.5 and 99.5, inside the margin of 1 left by the layout.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void ZTNumberPicker::wheelEvent(QWheelEvent *event)
{
    if (!takesPointer()) {
        // An ignored wheel event goes on to the parent, so a surrounding scroll area can still
        // scroll.
        event->ignore();
        return;
    }
    event->accept();
    // Only the sign counts: a delta of 240 makes one step just as 120 does. The pixel delta is
    // used when there is no vertical angle.
    const int dy = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
    // Qt counts a turn away from the user as positive: that is a scroll up.
    if (dy < 0)
        decrement(m_options.repeatStep);
    else if (dy > 0)
        increment(m_options.repeatStep);
}

// Wheel events of the three parts are handled as the picker's own. The return value is read from
// the event, since the owner may have deleted the picker in its handler; an ignored event carries
// on to the part.
bool ZTNumberPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        return event->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

// Without this the timer would go on stepping and reporting while the picker is out of sight.
void ZTNumberPicker::hideEvent(QHideEvent *event)
{
    stopRepeat();
    QWidget::hideEvent(event);
}

// Also arrives when a parent is enabled or disabled, which changes the answer of takesPointer().
void ZTNumberPicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zt
