/*
 * Shows an application's caption in a label, with text that comes from a function received over
 * the event bus. The constructor registers the response handler and queues a request under the
 * widget's component id; a matching response stores its function and redraws. Because the function
 * is kept and not only its text, a locale change or a LanguageChange event can call it again for
 * the new wording.
 */
#include "widgets/tabs/zt_application_caption.h"

#include "core/apps/zt_application_events.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

ZTApplicationCaption::ZTApplicationCaption(const ZTComponentContext &context, Params params,
                                           QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_label(new ZTTextLabel)
    , m_bus(context.bus)
    , m_locale(context.locale)
{
    setObjectName(m_params.componentId);
    auto *column = tightColumn(this);
    column->addWidget(m_label);
    m_label->setAlignment(m_params.center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    attach();
    followLocale();
}

ZTApplicationCaption::~ZTApplicationCaption()
{
    EventBusExtension::unregisterHandler(this,
                                         &ZTApplicationCaption::EB_ApplicationCaptionResponse);
}

void ZTApplicationCaption::attach()
{
    if (!m_bus) {
        logger().log(Level::WARNING, QStringLiteral("no event bus to ask for the caption"));
        return;
    }
    EventBusExtension::registerHandler(*m_bus, this,
                                       &ZTApplicationCaption::EB_ApplicationCaptionResponse);
    QPointer<ZTApplicationCaption> self(this);
    // Fired from a microtask, so the constructor is finished before an answer can come in. The
    // guarded pointer covers a widget deleted in between.
    scheduleMicrotask([self] {
        if (self && self->m_bus)
            self->m_bus->fire(ZTApplicationCaptionRequestEvent{self->m_params.componentId});
    });
}

void ZTApplicationCaption::EB_ApplicationCaptionResponse(
    const ZTApplicationCaptionResponseEvent &event)
{
    // Responses meant for other captions arrive here too, so the id decides. An empty function
    // leaves the caption held so far in place.
    if (event.componentId != m_params.componentId || !event.captionFunction)
        return;
    // Functions cannot be compared in C++; one that gives the same text as the one held is the
    // same answer again, kept without a redraw.
    QString text;
    try {
        text = event.captionFunction();
    } catch (const std::exception &e) {
        logger().log(Level::WARNING, QString::fromUtf8(e.what()));
        return;
    }
    // The comparison uses the text before upper-casing. The newer function still replaces the old
    // one, since later redraws call it.
    if (m_caption && text == m_captionText) {
        m_caption = event.captionFunction;
        return;
    }
    ZTTracerMixin::trace(logger(), m_params.componentId);
    m_caption = event.captionFunction;
    m_captionText = text;
    redraw();
    Q_EMIT redrawn();
}

// With no function held, or when it throws, the label becomes empty. With upperCase set, "Orders"
// is shown as "ORDERS".
void ZTApplicationCaption::redraw()
{
    QString text;
    if (m_caption) {
        try {
            text = m_caption();
        } catch (const std::exception &e) {
            logger().log(Level::WARNING, QString::fromUtf8(e.what()));
        }
    }
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(m_params.upperCase ? text.toUpper() : text);
}

QString ZTApplicationCaption::text() const
{
    return m_label->text();
}

void ZTApplicationCaption::followLocale()
{
    // Dropping the earlier connection keeps a repeated call from redrawing twice for one change.
    disconnect(m_localeChanged);
    if (m_locale)
        m_localeChanged =
            connect(m_locale, &ZTChangeNotifier::changed, this, &ZTApplicationCaption::redraw);
}

bool ZTApplicationCaption::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        redraw();
    return QWidget::event(event);
}

} // namespace zt
