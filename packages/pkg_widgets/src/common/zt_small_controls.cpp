/*
 * Provides small helper widgets: an empty filler, a builder that fills itself in later, a size
 * reporter and a tab order group. The delayed builder runs its builder at most once, by timer or
 * by buildNow, and both ways end in build. The size reporter gathers the resize and show events of
 * its child into one queued check, so its callback runs after those events and not in the middle
 * of them.
 */
#include "pkg_widgets/common/zt_small_controls.h"

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zt {

ZTNothing::ZTNothing(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(0, 0);
}

ZTDelayedBuilder::ZTDelayedBuilder(Builder builder, std::chrono::milliseconds delay,
                                   QWidget *placeholder, QWidget *parent, Start start)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_stack(new QStackedLayout(this))
    , m_start(start)
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(placeholder ? placeholder : new ZTNothing);
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &ZTDelayedBuilder::build);
    if (start == Start::atOnce)
        m_timer.start();
}

void ZTDelayedBuilder::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_start == Start::whenShown)
        start();
}

void ZTDelayedBuilder::start()
{
    // A running timer is left alone, so showing the widget again does not put the build off; once
    // the builder has run it is null and nothing starts.
    if (m_builder && !m_timer.isActive())
        m_timer.start();
}

void ZTDelayedBuilder::buildNow()
{
    m_timer.stop();
    build();
}

QWidget *ZTDelayedBuilder::current() const
{
    return m_stack->currentWidget();
}

void ZTDelayedBuilder::build()
{
    if (m_built || !m_builder)
        return;
    QWidget *made = nullptr;
    bool failed = false;
    try {
        made = m_builder();
    } catch (const std::exception &e) {
        // A part that cannot be made keeps its placeholder; the rest of the screen stays.
        failed = true;
        Logger::get(QStringLiteral("ZTDelayedBuilder"))
            .log(Level::WARNING,
                 QStringLiteral("the builder failed: ") + QString::fromUtf8(e.what()));
    }
    // Cleared after a caught failure as well, so a failed build is not tried again.
    m_builder = nullptr; // once for this control's life
    // A builder that returns null replaces the placeholder with an empty widget; one that failed
    // leaves it in place.
    if (!failed) {
        m_built = made ? made : new ZTNothing;
        m_stack->addWidget(m_built);
        m_stack->setCurrentWidget(m_built);
    }
    // Sent after a caught failure too, so a listener cannot take it as proof of a new widget.
    Q_EMIT builtNow();
}

ZTMeasureSize::ZTMeasureSize(QWidget *child, OnChange onChange, bool visible, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_onChange(std::move(onChange))
{
    auto *layout = tightColumn(this);
    if (m_child) {
        layout->addWidget(m_child);
        m_child->installEventFilter(this);
        if (!visible) {
            // Laid out, focusable and interactive, but not painted.
            auto *hidden = new QGraphicsOpacityEffect(m_child);
            hidden->setOpacity(0);
            m_child->setGraphicsEffect(hidden);
        }
    }
}

bool ZTMeasureSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        check();
    return QWidget::eventFilter(watched, event);
}

void ZTMeasureSize::check()
{
    if (m_pending)
        return;
    m_pending = true;
    // After the frame under way: a queued call runs once the current events are handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the callback, so a resize it causes queues a new check.
            m_pending = false;
            const std::optional<QSize> now =
                m_child ? std::optional<QSize>(m_child->size()) : std::nullopt;
            // Only the size at this moment counts: going from a reported 100x20 to 120x20 and back
            // before the call runs reports nothing.
            if (now == m_last)
                return;
            m_last = now;
            if (m_onChange && now)
                m_onChange(*now);
        },
        Qt::QueuedConnection);
}

ZTFocusGroup::ZTFocusGroup(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    tightColumn(this)->addWidget(m_child);
    applyOrder();
}

// Links neighbours pair by pair: A, B, C gives A to B, then B to C. Widgets added later are not in
// the chain until this runs again.
void ZTFocusGroup::applyOrder()
{
    if (!m_child)
        return;
    // findChildren walks the tree depth first in child order: the build order.
    QWidget *previous = nullptr;
    const auto all = m_child->findChildren<QWidget *>();
    QList<QWidget *> chain;
    if (m_child->focusPolicy() & Qt::TabFocus)
        chain.append(m_child);
    for (QWidget *w : all)
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
    for (QWidget *w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace zt
