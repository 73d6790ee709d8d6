/*
 * Shows the active application's status messages as one line of footer text and floats a centred
 * progress box over the window for each running job. Bus events drive both. Message events fill a
 * map per application id, activation picks the map to show, and updateMessage joins its values
 * into the label. Progress events are keyed by address and open, update or close a popup. Popups
 * are children of the panel's window rather than of the panel, so the panel tracks them through
 * QPointer and deletes the remaining ones in its destructor.
 */
#include "widgets/footer/zt_status_panel.h"

#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace zt {

ZTProgressPopup::ZTProgressPopup(QWidget *window, const QString &text, qint64 percentage,
                                 QPointer<ZTScaffoldModel> scaffold)
    : QWidget(window)
    , m_window(window)
    , m_scaffold(std::move(scaffold))
    , m_text(new ZTText(text, {.style = std::nullopt,
                               .textAlign = std::nullopt,
                               .overflow = ZTTextOverflow::clip,
                               .disabled = false,
                               .fadeOverflow = std::nullopt,
                               .softWrap = false,
                               .maxLines = 1}))
    , m_bar(new ZTLinearProgressIndicator({.color = barColor(),
                                           .backgroundColor = std::nullopt,
                                           .value = static_cast<double>(percentage),
                                           .maximum = 100,
                                           .width = kBarWidth}))
{
    setObjectName(QStringLiteral("ztProgressPopup"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kSpacing);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addWidget(m_bar, 0, Qt::AlignVCenter);
    // The layout pins the box to its size hint, the same size placement() centres, so position and
    // real size agree.
    row->setSizeConstraint(QLayout::SetFixedSize);
    // No layout of the window manages the popup, so it has to watch the window's resizes to stay
    // centred.
    if (m_window)
        m_window->installEventFilter(this);
    // The scaffold's offset is the left edge of the free area, so a change there moves the centre
    // too.
    if (m_scaffold)
        connect(m_scaffold, &ZTChangeNotifier::changed, this, &ZTProgressPopup::place);
    // Placed before it is shown, so it does not appear in the window's corner first. A child added
    // to a visible window stays hidden until show(), and raise() puts it above its siblings.
    place();
    raise();
    show();
}

QString ZTProgressPopup::text() const
{
    return m_text->text();
}

void ZTProgressPopup::setPercentage(qint64 percentage)
{
    m_bar->setValue(static_cast<double>(percentage));
}

qint64 ZTProgressPopup::percentage() const
{
    // The cast drops any fraction the bar holds.
    return static_cast<qint64>(m_bar->value());
}

QRect ZTProgressPopup::placement() const
{
    const QSize size = sizeHint();
    if (!m_window)
        return QRect(QPoint(0, 0), size);
    const int left = m_scaffold ? qRound(m_scaffold->scaffoldOffset()) : 0;
    // Centres the box in what is left of the window. With a 1000x600 window, an offset of 200, a
    // bottom margin of 50 and a 240x40 box, the area is 800x550 from x 200, so the box lands at x
    // 200 + 560 / 2 = 480 and y 510 / 2 = 255.
    const QRect area = m_window->rect().adjusted(left, 0, 0, -kBottomMargin);
    return QRect(QPoint(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2),
                 size);
}

void ZTProgressPopup::place()
{
    setGeometry(placement());
}

bool ZTProgressPopup::eventFilter(QObject *watched, QEvent *event)
{
    // The window already has its new size when the resize event arrives, so placement() reads the
    // right rect. The event is passed on, not consumed.
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void ZTProgressPopup::paintEvent(QPaintEvent *)
{
    const ZTColorScheme &scheme = ThemeQt::current().colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset keeps the 1-wide outline inside the widget, where it would otherwise be
    // cut in half at the edges.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.fillPath(box, scheme.surface);
    painter.setPen(QPen(scheme.primary, 1));
    painter.drawPath(box);
}

QWidget *ZTStatusPanel::create(const ZTComponentContext &context, const std::optional<QString> &,
                               const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTStatusPanel(context, parent);
}

ZTStatusPanel::ZTStatusPanel(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_text(new ZTText(QString(), {.style = std::nullopt,
                                    .textAlign = std::nullopt,
                                    .overflow = std::nullopt,
                                    .disabled = false,
                                    .fadeOverflow = true,
                                    .softWrap = std::nullopt,
                                    .maxLines = 1}))
{
    setObjectName(QStringLiteral("ztStatusPanel"));
    // The free width of the footer row is the panel's.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The label's own text width is ignored, so a long message fades at the end of the row instead
    // of widening the footer.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = tightRow(this);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    attachToContext();
}

ZTStatusPanel::~ZTStatusPanel()
{
    // Handlers go first, so no event reaches the panel while it is being taken apart.
    registerOn(nullptr);
    // A popup the window has already destroyed reads as null here, and deleting null does nothing.
    for (const QPointer<ZTProgressPopup> &popup : std::as_const(m_popups))
        delete popup.data();
}

ZTProgressPopup *ZTStatusPanel::progressPopup(const QString &address) const
{
    // Null both for an address with no entry and for a popup that has since been destroyed.
    return m_popups.value(address).data();
}

void ZTStatusPanel::registerOn(ZTEventBus *bus)
{
    using Ext = EventBusExtension;
    // Old registrations are dropped before new ones are made, so moving to another bus leaves none
    // behind; a null bus only unregisters.
    Ext::unregisterHandler(this, &ZTStatusPanel::EB_StatusMessage);
    Ext::unregisterHandler(this, &ZTStatusPanel::EB_ApplicationActivate);
    Ext::unregisterHandler(this, &ZTStatusPanel::EB_ApplicationStopped);
    Ext::unregisterHandler(this, &ZTStatusPanel::EB_UserIsImpersonating);
    Ext::unregisterHandler(this, &ZTStatusPanel::EB_PopupProgressEvent);
    if (bus == nullptr)
        return;
    Ext::registerHandler(*bus, this, &ZTStatusPanel::EB_StatusMessage);
    Ext::registerHandler(*bus, this, &ZTStatusPanel::EB_ApplicationActivate);
    Ext::registerHandler(*bus, this, &ZTStatusPanel::EB_ApplicationStopped);
    Ext::registerHandler(*bus, this, &ZTStatusPanel::EB_UserIsImpersonating);
    Ext::registerHandler(*bus, this, &ZTStatusPanel::EB_PopupProgressEvent);
}

void ZTStatusPanel::EB_StatusMessage(const StatusMessageEvent &event)
{
    if (event.parentId.isEmpty()) {
        logger().log(Level::SEVERE, QStringLiteral("application id is empty"));
        return;
    }
    // Messages are kept for inactive applications too, ready for their next activation. The entry
    // is created with an application's first message.
    QMap<QString, QString> &conversation = m_conversations[event.parentId];
    // An empty message withdraws what that name said before: with a = "Saved" and b = "Loading",
    // an empty message for a leaves "Loading".
    if (event.message.isEmpty())
        conversation.remove(event.name);
    else
        conversation.insert(event.name, event.message);
    // With no active application this comparison is false, so the message is stored but not shown.
    if (m_activeApplication == event.parentId)
        updateMessage();
}

void ZTStatusPanel::EB_ApplicationActivate(const ZTApplicationActivateEvent &event)
{
    m_activeApplication = event.info.componentId;
    updateMessage();
}

// The text of the still active application comes back with its next message or activation.
void ZTStatusPanel::EB_ApplicationStopped(const ZTApplicationStoppedEvent &event)
{
    m_conversations.remove(event.info.componentId);
    setMessage(QString());
}

void ZTStatusPanel::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    // Forgets the messages of every application, not just the active one. Open progress popups are
    // left alone.
    m_conversations.clear();
    m_activeApplication.reset();
    setMessage(QString());
}

// A job opens its popup with its text and 0, updates it with a percentage and closes it with
// neither text nor percentage; the text stays as it was first shown.
void ZTStatusPanel::EB_PopupProgressEvent(const PopupProgressEvent &event)
{
    const auto open = m_popups.find(event.address);
    if (open != m_popups.end()) {
        // For one address, text "Export" with 0 opens the popup, a lone 40 moves the bar to 40,
        // and an event with neither closes it. Text without a percentage sets the bar back to 0.
        if (!event.text && !event.progress) {
            closePopup(event.address);
        } else if (ZTProgressPopup *popup = open->data()) {
            popup->setPercentage(event.progress.value_or(0));
        }
        return;
    }
    // Opening needs both parts, so a late percentage for a job already closed does not bring up a
    // new popup.
    if (!event.text || !event.progress)
        return;
    m_popups.insert(event.address, new ZTProgressPopup(window(), *event.text, *event.progress,
                                                       ZTScaffoldModel::above(this)));
}

void ZTStatusPanel::closePopup(const QString &address)
{
    // A popup its window already took away needs no closing.
    if (ZTProgressPopup *popup = m_popups.take(address).data()) {
        // Hidden at once, since deleteLater() waits for the event loop. The address is already out
        // of the map, so a new job can use it right away.
        popup->hide();
        popup->deleteLater();
    }
}

void ZTStatusPanel::updateMessage()
{
    if (!m_activeApplication) {
        setMessage(QString());
        return;
    }
    // A QMap keeps its names in ascending order.
    const QMap<QString, QString> &conversation = m_conversations[*m_activeApplication];
    // The order follows the names, not arrival: b = "Loading" followed by a = "Saved" still reads
    // "Saved, Loading".
    setMessage(QStringList(conversation.values()).join(QStringLiteral(", ")));
}

void ZTStatusPanel::setMessage(const QString &message)
{
    m_message = message;
    m_text->setText(message);
}

} // namespace zt
