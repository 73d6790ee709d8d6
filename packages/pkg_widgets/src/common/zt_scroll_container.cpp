/*
 * Puts a child widget into a scrolling viewport that can also be dragged with the pointer, and
 * offers a button back to the top. A change of the vertical scroll bar, be it by wheel, drag or
 * animation, arrives in onVerticalScroll, which asks the rule whether the prompt is due and acts
 * only when the answer changes. The prompt and the animations are made on first need, so code that
 * touches them must allow for null. Jumps to the bottom go through a single-shot timer, which
 * settles the layout before it scrolls.
 */
#include "pkg_widgets/common/zt_scroll_container.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

// Tells from the way scrolled whether to offer the way back to the top. The anchor follows the
// farthest point while hidden and the nearest while shown, so only a move of more than the
// distance back from it switches. With a limit of 400 and a distance of 100, going down to 900 and
// back to 799 shows the prompt (101 > 100), and going down again to 900 hides it.
bool ZTScrollToTopRule::update(double offset)
{
    // Near the top it hides at once, whatever the distance, and the count starts again from here.
    if (offset <= m_offeredBeyond) {
        m_visible = false;
        m_anchor = offset;
        return false;
    }
    if (m_visible) {
        m_anchor = std::min(m_anchor, offset); // nearest the top while shown
        if (offset - m_anchor > m_distance) {
            m_visible = false;
            m_anchor = offset;
        }
    } else {
        m_anchor = std::max(m_anchor, offset); // farthest from the top while hidden
        if (m_anchor - offset > m_distance) {
            m_visible = true;
            m_anchor = offset;
        }
    }
    return m_visible;
}

namespace ZTScrollbar {
void apply(QAbstractScrollArea *area, Qt::Orientations orientations)
{
    area->setVerticalScrollBarPolicy(orientations & Qt::Vertical ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(orientations & Qt::Horizontal ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
}
} // namespace ZTScrollbar

namespace {

// Drags the view's content with the pointer when the press lands on no control that takes it.
class DragScroller final : public QObject
{
public:
    explicit DragScroller(QAbstractScrollArea *area)
        : QObject(area)
        , m_area(area)
    {}
    // Keeps its state from press to release. The press and short moves are passed on, so a plain
    // click still works; only the moves of a real drag and the release that ends it are swallowed.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            m_pressed = true;
            m_dragging = false;
            m_last = e->globalPosition().toPoint();
            m_start = m_last;
            return false;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (!m_pressed || !(e->buttons() & Qt::LeftButton))
                return false;
            const QPoint now = e->globalPosition().toPoint();
            // With a start distance of 10, a move by (6, 3) counts 9 and is still a click, while
            // (6, 4) starts the drag. m_last is still the press point then, so the first step
            // makes up the whole way.
            if (!m_dragging &&
                (now - m_start).manhattanLength() < QApplication::startDragDistance())
                return false;
            m_dragging = true;
            const QPoint delta = now - m_last;
            m_last = now;
            // Subtracted, so the content follows the pointer: 5 pixels to the right lowers the
            // value by 5. The bar keeps the value within its range.
            m_area->horizontalScrollBar()->setValue(m_area->horizontalScrollBar()->value() -
                                                    delta.x());
            m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->value() - delta.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // Kept aside because the next line clears the flag.
            const bool dragged = m_dragging;
            m_pressed = m_dragging = false;
            return dragged;
        }
        default:
            return false;
        }
    }

private:
    QAbstractScrollArea *m_area;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_start, m_last;
};

constexpr int kPromptSize = 40;

} // namespace

namespace ZTCustomScrollBehavior {
void install(QAbstractScrollArea *area)
{
    // Touch arrives as synthesised mouse events, the trackpad as wheel events.
    area->viewport()->installEventFilter(new DragScroller(area));
}
} // namespace ZTCustomScrollBehavior

ZTScrollContainer::ZTScrollContainer(QWidget *child, ZTScrollContainerOptions options,
                                     QWidget *parent)
    : QScrollArea(parent)
    , m_child(child)
    , m_options(options)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    ZTScrollbar::apply(this,
                       options.scrollHorizontally ? (Qt::Horizontal | Qt::Vertical) : Qt::Vertical);
    ZTCustomScrollBehavior::install(this);

    // Made in the viewport it is shown in, so that taking the child restyles it only once.
    auto *content = new QWidget(viewport());
    auto *column = new QVBoxLayout(content);
    const ZTEdgeInsets pad = padding();
    auto px = [](double v) { return static_cast<int>(v); };
    column->setContentsMargins(px(pad.left), px(pad.top), px(pad.right), px(pad.bottom));
    column->setSpacing(0);
    if (m_child)
        column->addWidget(m_child);
    if (options.scrollHorizontally) {
        // Both ways: the content keeps its own size and scrolls where it is larger.
        setWidgetResizable(false);
        column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    }
    setWidget(content);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ZTScrollContainer::onVerticalScroll);

    m_bottomTimer.setSingleShot(true);
    m_bottomTimer.setInterval(options.scrollToBottomDelay);
    connect(&m_bottomTimer, &QTimer::timeout, this, [this] {
        // Pending layout changes are settled first, or the maximum could still be that of the old
        // content.
        if (QWidget *content = widget(); content && content->layout())
            content->layout()->activate();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
}

// The prompt: a round button over the content, grown in and out by its size. Made when it is
// first offered: most containers (a text area's, a short form's) never scroll that far, and a
// button with a style sheet of its own is a costly part of every container that is shown.
void ZTScrollContainer::makePrompt()
{
    m_prompt = new QToolButton(this);
    m_promptSize = new QPropertyAnimation(m_prompt, "maximumSize", this);
    m_prompt->setAutoRaise(true);
    m_prompt->setCursor(Qt::PointingHandCursor);
    m_prompt->setFocusPolicy(Qt::NoFocus);
    QPixmap arrow(24, 24);
    arrow.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is copied into the icon.
        QPainter painter(&arrow);
        ZTIconPainter::paint(painter, QRectF(0, 0, 24, 24), ZTControlIcons::up,
                             ThemeQt::current().colorScheme.onPrimary, 24);
    }
    m_prompt->setIcon(QIcon(arrow));
    m_prompt->setIconSize({24, 24});
    m_prompt->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; }")
                                .arg(ThemeQt::current().colorScheme.primary.name())
                                .arg(kPromptSize / 2));
    m_prompt->setFixedSize(kPromptSize, kPromptSize);
    m_prompt->setMaximumSize(0, 0);
    m_prompt->hide();
    m_promptSize->setDuration(static_cast<int>(m_options.promptAnimation.count()));
    m_promptSize->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_prompt, &QToolButton::clicked, this, &ZTScrollContainer::scrollToTop);
}

ZTEdgeInsets ZTScrollContainer::padding() const
{
    if (m_options.padding)
        return *m_options.padding;
    return m_options.scrollHorizontally ? ZTEdgeInsets{0, 0, 0, 20} : ZTEdgeInsets{};
}

void ZTScrollContainer::doScrollToBottom()
{
    // Starting a running timer restarts it, so a burst of calls ends in one jump, the delay after
    // the last.
    m_bottomTimer.start();
}

void ZTScrollContainer::onVerticalScroll(int value)
{
    const bool was = m_rule.visible();
    const bool now = m_rule.update(value);
    if (was == now)
        return;
    if (!m_prompt)
        makePrompt();
    m_promptSize->stop();
    m_promptSize->setStartValue(m_prompt->maximumSize());
    m_promptSize->setEndValue(now ? QSize(kPromptSize, kPromptSize) : QSize(0, 0));
    if (now) {
        placePrompt();
        m_prompt->show();
        m_prompt->raise();
    }
    m_promptSize->start();
    if (!now)
        connect(
            m_promptSize, &QPropertyAnimation::finished, m_prompt,
            [this] {
                // Stopping an animation early does not emit finished, so this connection can
                // outlive an interrupted hiding and fire at the end of the next showing; the rule
                // is asked again so that a prompt due by then stays.
                if (!m_rule.visible())
                    m_prompt->hide();
            },
            Qt::SingleShotConnection);
}

void ZTScrollContainer::placePrompt()
{
    if (!m_prompt)
        return;
    const QRect vp = viewport()->geometry();
    // The prompt is a child of the container, not of the content, so it stays put while scrolling.
    // In a viewport 400 wide at x 0, right() is 399 and the prompt starts at 399 - 40 - 16 = 343.
    m_prompt->move(vp.right() - kPromptSize - 16, vp.bottom() - kPromptSize - 16);
}

void ZTScrollContainer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placePrompt();
}

void ZTScrollContainer::scrollToTop()
{
    if (!m_scrollAnimation) {
        m_scrollAnimation = new QPropertyAnimation(verticalScrollBar(), "value", this);
        m_scrollAnimation->setDuration(static_cast<int>(m_options.promptAnimation.count()));
        m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    }
    m_scrollAnimation->stop();
    // Read anew at each click, as the animation object is reused.
    m_scrollAnimation->setStartValue(verticalScrollBar()->value());
    m_scrollAnimation->setEndValue(0);
    m_scrollAnimation->start();
}

} // namespace zt
