/*
 * Lays out and paints the bars of a scaffold: an app bar, a sub-toolbar, and the row of controls
 * with optional dividers that they can hold. The row has no Qt layout; it computes its hint and
 * its children's geometry itself, measuring both through one helper. Layout requests make it renew
 * the two together. Colours are settled at construction from settings, theme and fallbacks, and
 * the divider for app bar actions also follows later palette changes.
 */
#include "widgets/scaffold/zt_bars.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace zt {

namespace {

// What a layout would give the control: its size hint within its minimum and maximum.
QSize effectiveSize(const QWidget *widget)
{
    QSize hint = widget->sizeHint();
    // A plain widget without a layout hints (-1, -1), which would shorten the sums in
    // ZTDividedRow; it becomes 0 by 0.
    if (!hint.isValid())
        hint = hint.expandedTo(QSize(0, 0));
    // The maximum is applied last and wins: a hint of 200 with a maximum of 120 gives 120.
    return hint.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

void setForeground(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    // Children that set no colours of their own inherit this palette, so one call on a bar colours
    // its labels too.
    widget->setPalette(palette);
}

} // namespace

ZTVerticalDivider::ZTVerticalDivider(QColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTVerticalDivider::setColor(QColor color)
{
    m_color = color;
    update();
}

void ZTVerticalDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A line one pixel wide in the middle of the strip, kept kIndent away from both ends. A strip
    // lower than the two indents gets no line instead of a negative height.
    painter.fillRect(QRect((kWidth - 1) / 2, kIndent, 1, qMax(0, height() - 2 * kIndent)), m_color);
}

ZTDividedRow::ZTDividedRow(QList<QWidget *> children, std::optional<QColor> dividerColor,
                           QMargins padding, QWidget *parent)
    : QWidget(parent)
    , m_children(std::move(children))
    , m_padding(padding)
{
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        // Divider i - 1 stands before child i, so n children have n - 1 dividers, or none without
        // a colour. place() relies on this pairing.
        if (i > 0 && dividerColor)
            m_dividers << new ZTVerticalDivider(*dividerColor, this);
        m_children[i]->setParent(this);
        // A child whose content grows (a breadcrumb that loaded its path) asks for room.
        m_children[i]->installEventFilter(this);
    }
}

bool ZTDividedRow::eventFilter(QObject *watched, QEvent *event)
{
    // The request is only observed; passing it on lets the child's own layout handle it as well.
    if (event->type() == QEvent::LayoutRequest)
        childrenChanged();
    return QWidget::eventFilter(watched, event);
}

// As the row has no QLayout, Qt sends it a LayoutRequest when a child calls updateGeometry(). The
// filter above covers requests that go to the children themselves.
bool ZTDividedRow::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        childrenChanged();
    return QWidget::event(event);
}

void ZTDividedRow::childrenChanged()
{
    // Tells the outer layout about the new hint. If the row then keeps its size no resize event
    // follows, so the children are placed right away.
    updateGeometry();
    place();
}

QSize ZTDividedRow::sizeHint() const
{
    // Has to add up the same widths as place(), plus the padding; otherwise the row would ask for
    // more or less room than its children take.
    int width = m_padding.left() + m_padding.right();
    int height = 0;
    for (QWidget *child : m_children) {
        width += effectiveSize(child).width();
        height = qMax(height, effectiveSize(child).height());
    }
    width += int(m_dividers.size()) * ZTVerticalDivider::kWidth;
    return {width, height + m_padding.top() + m_padding.bottom()};
}

void ZTDividedRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTDividedRow::place()
{
    const QRect inner = rect().marginsRemoved(m_padding);
    // What the children leave of the width goes to those that expand (a spacer), in equal parts.
    const auto expands = [](const QWidget *child) {
        return !child->isHidden() &&
               (child->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
    };
    int used = int(m_dividers.size()) * ZTVerticalDivider::kWidth;
    int expanding = 0;
    for (QWidget *child : m_children) {
        used += effectiveSize(child).width();
        if (expands(child))
            ++expanding;
    }
    // With 500 inside, 380 used and two expanding children, each gets 60 more. A remainder of the
    // division stays free at the right. If the children need more than there is, the share is 0
    // and they run past the edge at their full width.
    const int share = expanding > 0 ? qMax(0, inner.width() - used) / expanding : 0;
    int x = inner.left();
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        // The second test covers a row made without dividers.
        if (i > 0 && i - 1 < m_dividers.size()) {
            m_dividers[i - 1]->setGeometry(x, inner.top(), ZTVerticalDivider::kWidth,
                                           inner.height());
            x += ZTVerticalDivider::kWidth;
        }
        QWidget *child = m_children[i];
        const QSize hint = effectiveSize(child);
        // A child taller than the row is cut to its height, others are centred: 30 in a row of 48
        // starts 9 down.
        const int h = qMin(hint.height(), inner.height());
        const int w = hint.width() + (expands(child) ? share : 0);
        child->setGeometry(x, inner.top() + (inner.height() - h) / 2, w, h);
        x += w;
    }
}

ZTAppBarActionsDivider::ZTAppBarActionsDivider(QWidget *parent)
    : QWidget(parent)
    , m_divider(new ZTVerticalDivider(colorFor(ThemeQt::current()), this))
{
    setFixedWidth(ZTVerticalDivider::kWidth);
    auto *layout = tightRow(this);
    layout->addWidget(m_divider);
}

QColor ZTAppBarActionsDivider::colorFor(const ThemeData &theme)
{
    const QColor color = theme.dividerColor.value_or(QColor::fromRgba(0x64BDBDBD));
    // A light theme uses the divider colour as it is; a dark one takes black or white, whichever
    // contrasts more with it.
    if (theme.isLight())
        return color;
    return ColorExtension::mostContrastingBlackOrWhite(color);
}

void ZTAppBarActionsDivider::changeEvent(QEvent *event)
{
    // The divider stores its colour, so it is worked out again from the theme. setColor() just
    // repaints and does not touch a palette, so this cannot trigger itself.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        m_divider->setColor(colorFor(ThemeQt::current()));
    QWidget::changeEvent(event);
}

ZTAppBar::ZTAppBar(ZTAppBarSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
{
    const ThemeData &theme = ThemeQt::current();
    // The bar's own setting comes first, then the theme's app bar colour, then the surface colour
    // of its scheme.
    m_background = m_settings.backgroundColor.value_or(
        theme.appBarTheme.backgroundColor.value_or(theme.colorScheme.surface));
    m_iconColor = iconColorFor(theme);
    const QColor foreground = m_settings.foregroundColor.value_or(
        theme.appBarTheme.foregroundColor.value_or(theme.colorScheme.onSurface));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setForeground(this, foreground);
    // Taken from the theme even when the settings give a foreground; a caller who wants icons in
    // that colour sets the property again afterwards.
    setProperty(ZTIconPainter::kInheritedIconColor, m_iconColor);

    auto *row = tightRow(this);
    if (m_settings.leading) {
        auto *box = new QWidget(this);
        // The fixed box centres a leading widget of any size and keeps the title's start
        // independent of it.
        box->setFixedSize(kLeadingWidth, kHeight);
        auto *boxLayout = tightRow(box);
        boxLayout->addWidget(m_settings.leading, 0, Qt::AlignCenter);
        row->addWidget(box);
    }
    row->addSpacing(m_settings.titleSpacing);
    if (m_settings.title)
        row->addWidget(m_settings.title, 1);
    row->addStretch(0); // the space a title of fixed width leaves
    for (QWidget *action : std::as_const(m_settings.actions))
        row->addWidget(action);
}

QColor ZTAppBar::iconColorFor(const ThemeData &theme)
{
    return theme.appBarTheme.foregroundColor.value_or(theme.colorScheme.onSurface);
}

void ZTAppBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}

ZTApplicationSubToolbar::ZTApplicationSubToolbar(ZTApplicationSubToolbarSettings settings,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_decoration(settings.decoration.value_or(
          ZTBorderDecoration::bottom({.backgroundColor = QColor::fromRgba(0xFFFAFAFA),
                                      .borderColor = QColor::fromRgba(0xFFEAEAEA)})))
{
    // The extra pixel matches the bottom margin of 1 below, so the row gets exactly kHeight, the
    // same height the decoration is painted in.
    setFixedHeight(kHeight + 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setForeground(this, QColor::fromRgba(0xDD000000)); // black87
    std::optional<QColor> dividerColor;
    if (settings.dividers)
        dividerColor = QColor::fromRgba(0x80000000);
    m_row = new ZTDividedRow(std::move(settings.children), dividerColor,
                             QMargins(kPadding, 0, kPadding, 0), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->addWidget(m_row);
}

void ZTApplicationSubToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_decoration.paint(painter, QRectF(0, 0, width(), kHeight));
}

} // namespace zt
