/*
 * Supplies a check box that can be pressed, a check mark that is only shown, a wrapping layout and
 * a list of text tags with gestures. A press on the check box reports the opposite value, and the
 * box itself changes once setValue() is called. ZTSimpleTags makes one ZTSimpleTagsContainer for
 * each tag and puts it in a ZTFlowLayout, which measures and places its items with the same pass.
 * In a container two timers turn mouse events into taps and long presses, while an animation gives
 * the opacity it paints with.
 */
#include "pkg_widgets/common/zt_choices.h"

#include "common/pixels.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {
constexpr double kBoxSize = 24;
} // namespace

// ---------------------------------------------------------------------------------------------

ZTCheckBox::ZTCheckBox(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    const int side = px(kBoxSize * m_options.scale);
    setFixedSize(side, side);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Never calls onChanged, so an owner can set the value from inside that handler without starting a
// loop. An unchanged value keeps the present button.
void ZTCheckBox::setValue(bool value)
{
    if (value == m_options.value)
        return;
    m_options.value = value;
    rebuild();
}

// Icon and press handler are fixed when a button is made, so another value takes another button.
void ZTCheckBox::rebuild()
{
    if (m_button) {
        // The old button may be inside its own click (an owner that sets the value at once).
        m_button->hide();
        // Until the event loop deletes it, the old button is still an item of the layout; being
        // hidden, it takes no room beside the new one.
        m_button->deleteLater();
    }
    const bool value = m_options.value;
    const auto onChanged = m_options.onChanged;
    // Unscaled, the icon keeps the ambient size.
    std::optional<double> iconSize;
    // With a theme size of 20 and a scale of 1.5 the icon gets 30; without a theme size it is 24
    // times the scale.
    if (m_options.scale != 1)
        iconSize = ThemeQt::current().iconTheme.size.value_or(kBoxSize) * m_options.scale;
    m_button = new ZTIconButton(
        {.onPressed =
             [value, onChanged] {
                 if (onChanged)
                     onChanged(!value);
             },
         .icon = value ? ZTControlIcons::checkboxChecked : ZTControlIcons::checkboxUnchecked,
         .color = m_options.color,
         .iconSize = iconSize,
         .disabled = m_options.disabled});
    layout()->addWidget(m_button);
}

ZTBooleanViewer::ZTBooleanViewer(std::optional<bool> value, bool disabled, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_disabled(disabled)
{
    setFixedSize(px(kBoxSize), px(kBoxSize));
    // Clicks and moves go to the widget beneath, so a viewer can lie inside something clickable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTBooleanViewer::setValue(std::optional<bool> value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void ZTBooleanViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_disabled)
        painter.setOpacity(ZTDisabled::kOpacity);
    const std::optional<QColor> inherited = ZTIconPainter::inheritedColor(this);
    ZTIconPainter::paint(painter, rect(),
                         checked() ? ZTControlIcons::checkboxChecked
                                   : ZTControlIcons::checkboxUnchecked,
                         inherited.value_or(ThemeQt::iconColor(ThemeQt::current())), kBoxSize);
}

// ---------------------------------------------------------------------------------------------

ZTFlowLayout::ZTFlowLayout(QWidget *parent, double spacing, double runSpacing)
    : QLayout(parent)
    , m_spacing(px(spacing))
    , m_runSpacing(px(runSpacing))
{
    // Neither place() nor the size hints count contents margins, so a margin set here would have
    // no effect on where the items go.
    setContentsMargins(0, 0, 0, 0);
}

ZTFlowLayout::~ZTFlowLayout()
{
    // takeAt() gives null once the list is empty, which ends the loop. Deleting a widget's item
    // leaves the widget itself to its parent.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ZTFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ZTFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *ZTFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ZTFlowLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize ZTFlowLayout::minimumSize() const
{
    // At the narrowest each item has a row to itself, so the largest single minimum is enough; the
    // heights of the rows are not added up here.
    QSize size;
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

QSize ZTFlowLayout::sizeHint() const
{
    // One row of everything.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        // Gaps come only between items: widths of 40, 50 and 60 with a spacing of 8 give 166.
        if (width > 0)
            width += m_spacing;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

void ZTFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

// Measures the items and, with apply, also moves them in one pass, so the reported height matches
// the real rows. In a width of 100 with both spacings 8, three items of 40 by 20 start at x 0, 48
// and then 0 again, since the third would end at 136; the height is 20 + 8 + 20 = 48. No items
// give 0.
int ZTFlowLayout::place(const QRect &rect, bool apply) const
{
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        QSize hint = item->sizeHint();
        // An item wider than a row that can flow itself (a flow inside a flow) takes the row's
        // width and the height it needs there, instead of being cut off at the edge.
        if (hint.width() > rect.width() && rect.width() > 0 && item->hasHeightForWidth()) {
            // The item's minimum still wins: a row of 200 and a minimum of 220 give 220, which
            // then reaches past the edge.
            const int width = std::max(rect.width(), item->minimumSize().width());
            hint = QSize(width, item->heightForWidth(width));
        }
        // The first item of a row never wraps, or an item wider than the row would leave an empty
        // row above it. right() is the last pixel inside, hence the + 1.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += rowHeight + m_runSpacing;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + m_spacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight - rect.y();
}

// ---------------------------------------------------------------------------------------------

ZTSimpleTagsContainer::ZTSimpleTagsContainer(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // The style is asked for once, here, whereas decoration() calls its builder each time it is
    // needed.
    if (m_options.textStyleBuilder)
        m_style = m_options.textStyleBuilder(m_options.tag);
    setMouseTracking(true);
    setCursor(m_options.mouseCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_singleTap.setSingleShot(true);
    // Without doubleTapMs the platform's double click interval applies; onTap comes that long
    // after the release.
    m_singleTap.setInterval(m_options.doubleTapMs.value_or(QApplication::doubleClickInterval()));
    connect(&m_singleTap, &QTimer::timeout, this, [this] {
        if (m_options.onTap)
            m_options.onTap();
    });
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(m_options.longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Set even without a handler, so the release that ends a long press is not taken for a
        // tap.
        m_longPressed = true;
        if (m_options.onLongPress)
            m_options.onLongPress();
    });

    m_animation = new ZTShownAnimation(
        this,
        {.durationMs = m_options.fadeMs, .easing = QEasingCurve::InCubic, .everyAppearance = false},
        [this] { update(); });
}

double ZTSimpleTagsContainer::opacity() const
{
    return m_animation->value();
}

bool ZTSimpleTagsContainer::isFading() const
{
    return m_animation->isRunning();
}

ZTBoxDecoration ZTSimpleTagsContainer::decoration() const
{
    // The builder wins over the fixed decoration. It runs for measuring as well as painting, so a
    // border width that varies between calls would shift text and icon.
    if (m_options.decorationBuilder)
        return m_options.decorationBuilder(m_options.tag);
    return m_options.decoration.value_or(ZTBoxDecoration{});
}

QFont ZTSimpleTagsContainer::textFont() const
{
    // Starts from the widget's font, so the family and whatever the style leaves unset are
    // inherited. Sizes are cut to whole pixels: 13.8 becomes 13.
    QFont f = font();
    if (m_style && m_style->fontSize)
        f.setPixelSize(static_cast<int>(*m_style->fontSize));
    if (m_style && m_style->fontWeight)
        f.setWeight(static_cast<QFont::Weight>(*m_style->fontWeight));
    return f;
}

QColor ZTSimpleTagsContainer::textColor() const
{
    if (m_style && m_style->color)
        return *m_style->color;
    return palette().color(QPalette::WindowText);
}

QSize ZTSimpleTagsContainer::textSize() const
{
    // One line, measured as a plain text label measures itself.
    return QFontMetrics(textFont())
        .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, m_options.tag)
        .size();
}

QMargins ZTSimpleTagsContainer::padding() const
{
    const int pad = px(kPadding);
    const int border = px(decoration().borderWidth);
    // The top gets kMarginTop more than the other sides because paintTag() leaves that strip free
    // above the box. A thicker border enlarges the tag instead of covering its text.
    return {pad + border, px(kMarginTop) + pad + border, pad + border, pad + border};
}

QSize ZTSimpleTagsContainer::sizeHint() const
{
    const QSize text = textSize();
    const int icon = m_options.icon ? px(kIconSize) : 0;
    const QMargins m = padding();
    return {m.left() + text.width() + icon + m.right(),
            m.top() + std::max(text.height(), icon) + m.bottom()};
}

QRect ZTSimpleTagsContainer::textRect() const
{
    const QRect content = rect().marginsRemoved(padding());
    return {content.topLeft(), QSize(textSize().width(), content.height())};
}

QRect ZTSimpleTagsContainer::iconRect() const
{
    const QRect content = rect().marginsRemoved(padding());
    if (!m_options.icon)
        return {QPoint(textRect().right() + 1, content.top()), QSize(0, content.height())};
    const int size = px(kIconSize);
    return {QPoint(textRect().right() + 1, content.top() + (content.height() - size) / 2),
            QSize(size, size)};
}

void ZTSimpleTagsContainer::paintTag(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const ZTBoxDecoration d = decoration();
    if (d.color || (d.borderColor && d.borderWidth > 0)) {
        // A pen is centred on its path: a border of 2 moves the path in by 1, so its outer half is
        // not clipped at the widget's edge.
        const double inset = d.borderColor ? d.borderWidth / 2 : 0;
        const QRectF box = QRectF(rect()).adjusted(inset, kMarginTop + inset, -inset, -inset);
        p.setPen(d.borderColor && d.borderWidth > 0 ? QPen(*d.borderColor, d.borderWidth)
                                                    : QPen(Qt::NoPen));
        p.setBrush(d.color ? QBrush(*d.color) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(box, d.borderRadius, d.borderRadius);
    }
    p.setFont(textFont());
    p.setPen(textColor());
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_options.tag);
    if (m_options.icon) {
        const QColor iconColor =
            ZTIconPainter::inheritedColor(this).value_or(ThemeQt::iconColor(ThemeQt::current()));
        ZTIconPainter::paint(p, iconRect(), *m_options.icon, iconColor, kIconSize);
    }
}

void ZTSimpleTagsContainer::paintEvent(QPaintEvent *)
{
    const double opacity = isVisible() ? m_animation->value() : 0;
    if (opacity <= 0)
        return;
    QPainter p(this);
    if (opacity >= 1) {
        paintTag(p);
        return;
    }
    // While fading the tag is laid down as one picture, so its box does not show through the
    // text.
    QImage picture(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    // The picture has physical pixels but is painted in logical ones: at a ratio of 2 a tag of 50
    // by 20 gets 100 by 40 pixels, and its text stays sharp.
    picture.setDevicePixelRatio(devicePixelRatio());
    picture.fill(Qt::transparent);
    {
        QPainter offscreen(&picture);
        paintTag(offscreen);
    }
    p.setOpacity(opacity);
    p.drawImage(QPoint(0, 0), picture);
}

void ZTSimpleTagsContainer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void ZTSimpleTagsContainer::followCursor(const QPoint &at)
{
    // The icon is its own tap target; the text takes the tag's cursor.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_options.icon && iconRect().contains(at))
        shape = Qt::PointingHandCursor;
    else if (textRect().contains(at))
        shape = m_options.mouseCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void ZTSimpleTagsContainer::mouseMoveEvent(QMouseEvent *event)
{
    followCursor(event->position().toPoint());
    event->accept();
}

void ZTSimpleTagsContainer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Remembered for the release: an icon press starts no long press, and ends in onIconTap only
    // if it is released on the icon too.
    m_pressedOnIcon = m_options.icon && iconRect().contains(event->position().toPoint());
    if (m_pressedOnIcon)
        return;
    m_longPressed = false;
    m_longPress.start();
}

void ZTSimpleTagsContainer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressedOnIcon) {
        m_pressedOnIcon = false;
        // The handler may remove this tag (it is deleted later): nothing of it is touched after.
        if (m_options.onIconTap && iconRect().contains(event->position().toPoint()))
            m_options.onIconTap();
        return;
    }
    // Stopped first, so that the long press cannot fire once the button is up. A release outside
    // the tag then cancels the gesture.
    m_longPress.stop();
    if (m_longPressed || !rect().contains(event->position().toPoint()))
        return;
    // A tap counts once the wait for a second one is over.
    m_singleTap.start();
}

// Qt sends this in place of the second press, so the icon test of mousePressEvent() is repeated
// here for the release that follows.
void ZTSimpleTagsContainer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (m_options.icon && iconRect().contains(event->position().toPoint())) {
        m_pressedOnIcon = true; // the second press of a double tap on the icon
        return;
    }
    m_singleTap.stop();
    m_longPress.stop();
    if (m_options.onDoubleTap)
        m_options.onDoubleTap();
}

// ---------------------------------------------------------------------------------------------

ZTSimpleTags::ZTSimpleTags(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_layout(new ZTFlowLayout(this, m_options.spacing))
{
    setTags(m_options.tags);
}

void ZTSimpleTags::resizeEvent(QResizeEvent *event)
{
    // Layouts that do not ask for the height at a width still get room for every row.
    setMinimumHeight(m_layout->heightForWidth(width()));
    QWidget::resizeEvent(event);
}

// The container has no parent until addWidget() gives it one. Its handlers are never empty
// functions: each wraps the check for the list's own handler and holds a copy of the tag.
ZTSimpleTagsContainer *ZTSimpleTags::make(const QString &tag)
{
    // Each handler is called with the tag's text, and only when it is given.
    const auto with = [tag](const std::function<void(const QString &)> &handler) {
        return std::function<void()>([handler, tag] {
            if (handler)
                handler(tag);
        });
    };
    return new ZTSimpleTagsContainer({.tag = tag,
                                      .mouseCursor = m_options.mouseCursor,
                                      .decoration = m_options.tagDecoration,
                                      .decorationBuilder = m_options.tagDecorationBuilder,
                                      .textStyleBuilder = m_options.tagStyleBuilder,
                                      .icon = m_options.tagIcon,
                                      .onTap = with(m_options.onTagTap),
                                      .onDoubleTap = with(m_options.onTagDoubleTap),
                                      .onLongPress = with(m_options.onTagLongPress),
                                      .onIconTap = with(m_options.onIconTap),
                                      .fadeMs = m_options.fadeMs,
                                      .doubleTapMs = m_options.doubleTapMs});
}

// Keeps the common front and rebuilds the rest. From a, b, c to a, c the first container stays, b
// and c go and a new c is made. An equal list changes nothing, and repeated tags work because the
// comparison goes by position.
void ZTSimpleTags::setTags(const QStringList &tags)
{
    m_options.tags = tags;
    int keep = 0;
    while (keep < m_containers.size() && keep < tags.size() &&
           m_containers.at(keep)->tag() == tags.at(keep))
        ++keep;
    while (m_containers.size() > keep) {
        // Deleted later: an owner commonly sets the tags from inside a tag's own tap.
        ZTSimpleTagsContainer *gone = m_containers.takeLast();
        m_layout->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    for (qsizetype i = keep; i < tags.size(); ++i) {
        auto *container = make(tags.at(i));
        m_layout->addWidget(container);
        m_containers.append(container);
    }
}

} // namespace zt
