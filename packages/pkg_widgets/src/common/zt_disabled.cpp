/*
 * Dims a child and keeps pointer events from it while the disabled flag is set. A single event
 * filter on the application asks ignoresPointer() whether a widget is, or lies inside, a disabled
 * wrapper and swallows the event if so. Of nested disabled wrappers only the outermost dims,
 * through an opacity effect or by leaving it to a text that paints itself dimmed. Since that role
 * depends on the ancestors, a change of flag, child or place refreshes this wrapper and those
 * inside it.
 */
#include "pkg_widgets/common/zt_disabled.h"

#include "common/text_dimming.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace zt {

namespace {

bool isPointerEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// One filter on the application drops pointer events on widgets inside a disabled wrapper,
// wherever the event comes from (the window's hit test or a direct send). Leave events pass so
// that hover state ends.
class PointerGate final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the events of the whole application, so the cheap type test comes before
        // the walk up the parents. The widget test makes the cast below valid.
        if (!isPointerEvent(event->type()) || !watched->isWidgetType())
            return false;
        if (!ZTDisabled::ignoresPointer(static_cast<QWidget *>(watched)))
            return false;
        event->accept(); // taken here: not passed on to the parent either
        return true;
    }
};

void installPointerGate()
{
    static PointerGate *gate = nullptr;
    // Without an application nothing is installed and gate stays null, so a later wrapper tries
    // again.
    if (gate || !qApp)
        return;
    gate = new PointerGate(qApp);
    qApp->installEventFilter(gate);
}

} // namespace

ZTDisabled::ZTDisabled(QWidget *child, bool disabled, QWidget *parent)
    : QWidget(parent)
    , m_layout(tightColumn(this))
    , m_disabled(disabled)
{
    installPointerGate();
    setChild(child);
    refresh();
    // A new place may put a disabled wrapper above this one, or take it away.
    whenPlaced(this, [this] {
        refresh();
        refreshDescendants();
    });
}

void ZTDisabled::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    // The wrapper owns its child: the old one is deleted, not handed back. Null leaves the wrapper
    // empty.
    delete m_child;
    m_child = child;
    if (m_child) {
        m_layout->addWidget(m_child);
        setSizePolicy(m_child->sizePolicy());
    }
    // A text dims itself; another child is dimmed through the effect.
    refresh();
    refreshDescendants();
}

void ZTDisabled::setDisabledFlag(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    refresh();
    refreshDescendants();
}

const ZTDisabled *ZTDisabled::dimmingAncestor() const
{
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        const auto *wrapper = qobject_cast<const ZTDisabled *>(w);
        if (wrapper && wrapper->m_disabled)
            return wrapper;
    }
    return nullptr;
}

bool ZTDisabled::isDimming() const
{
    // Effects of nested wrappers would multiply: an opacity of 0.5 applied twice would leave 0.25.
    return m_disabled && !dimmingAncestor();
}

bool ZTDisabled::ignoresPointer(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const auto *wrapper = qobject_cast<const ZTDisabled *>(w);
        if (wrapper && wrapper->m_disabled)
            return true;
    }
    return false;
}

double ZTDisabled::inheritedOpacity(const QWidget *widget)
{
    // One step of dimming, however many disabled wrappers lie above.
    return ignoresPointer(widget) ? kOpacity : 1.0;
}

bool ZTDisabled::dimsByPainting(const QWidget *widget)
{
    // Overwritten on the way up, so the last wrapper found is the outermost, the one in charge of
    // dimming. If it has no effect, the dimming is left to the painting.
    const ZTDisabled *outermost = nullptr;
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        const auto *wrapper = qobject_cast<const ZTDisabled *>(w);
        if (wrapper && wrapper->m_disabled)
            outermost = wrapper;
    }
    return outermost && !outermost->m_effect;
}

bool ZTDisabled::childDimsItself() const
{
    const auto *label = dynamic_cast<const ZTTextLabel *>(m_child);
    if (const auto *text = dynamic_cast<const ZTText *>(m_child))
        label = text->label();
    return label && drawsItselfDimmed(*label);
}

void ZTDisabled::changeEvent(QEvent *event)
{
    // A style sheet may take the text's own drawing away.
    if (event->type() == QEvent::StyleChange)
        refresh();
    QWidget::changeEvent(event);
}

void ZTDisabled::refresh()
{
    const bool dim = isDimming() && !childDimsItself();
    // Repainted even when the effect stays as it is, because a child that dims itself has to draw
    // in its new state.
    if (m_child)
        m_child->update();
    if (dim && !m_effect) {
        m_effect = new QGraphicsOpacityEffect(this);
        m_effect->setOpacity(kOpacity);
        setGraphicsEffect(m_effect); // takes ownership
    } else if (!dim && m_effect) {
        setGraphicsEffect(nullptr); // deletes it
        m_effect = nullptr;
    }
}

void ZTDisabled::refreshDescendants()
{
    // Searches at all depths, since a wrapper far below may start or stop being the outermost.
    for (ZTDisabled *inner : findChildren<ZTDisabled *>())
        inner->refresh();
}

} // namespace zt
