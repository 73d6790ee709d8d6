/*
 * Turns messages, errors and connection events from the event bus into popups and shows the latest
 * severity as an icon. subscribe() maps events to reports; report() sets the severity, opens the
 * popup and leaves a detached coroutine waiting for its answer. m_open tracks these popups until
 * they end or closeAll() takes them. Holding the left mouse button on the icon starts a demo that
 * fires test events on the same bus, so they take the same path as real ones.
 */
#include "application/footer/zt_error_handler.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/popup/zt_popup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>

namespace zt {

// Opens one popup through the modal host and forgets it once it has closed (if the handler
// is still there: a popup that ends after the handler went leaves nothing behind).
struct ZTErrorHandlerPopupRun
{
    static QCoro::Task<> run(QPointer<ZTErrorHandler> self, ZTPopup *popup, bool dismissible)
    {
        co_await ModalHost::open(self.data(), popup, popup->answer(),
                                 {.dismissOnBarrier = dismissible});
        if (self)
            self->popupEnded(popup);
    }
};

namespace {

const ApplicationText &errorHandlerTexts()
{
    return ApplicationText::current();
}

// The title is looked up each time the provider is called, so it can follow a change of language.
// The messages, in contrast, are fixed when the event arrives.
ZTTextProvider errorHandlerTitle(QString (ApplicationText::*text)() const)
{
    return [text] { return (errorHandlerTexts().*text)(); };
}

} // namespace

QWidget *ZTErrorHandler::create(const ZTComponentContext &context, const std::optional<QString> &,
                                const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTErrorHandler(context, parent);
}

ZTErrorHandler::ZTErrorHandler(const ZTComponentContext &context, QWidget *parent)
    : ZTErrorHandler(context, Params{}, parent)
{}

ZTErrorHandler::ZTErrorHandler(const ZTComponentContext &context, Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(params)
    , m_bus(m_context.bus)
    , m_userInfoModel(m_context.userInfo)
    , m_pressTimer(new QTimer(this))
    , m_demoTimer(new QTimer(this))
{
    m_icon = new ZTIcon(ZTPopup::severityIcon(m_severity), ZTPopup::severityColor(m_severity),
                        kIconSize);
    // Presses land on the icon and not on this widget, so they are caught with an event filter.
    m_icon->installEventFilter(this);
    m_tooltip =
        new ZTTooltip([] { return errorHandlerTexts().errorHandlerTooltip(); }, m_icon, this);
    auto *row = tightRow(this);
    row->addWidget(m_tooltip);

    // The press timer fires once, after the button has been held long enough; the demo timer
    // repeats until ON_DemoStep() stops it.
    m_pressTimer->setSingleShot(true);
    m_pressTimer->setInterval(m_params.longPress);
    connect(m_pressTimer, &QTimer::timeout, this, &ZTErrorHandler::startDemo);
    m_demoTimer->setInterval(m_params.demoStep);
    connect(m_demoTimer, &QTimer::timeout, this, &ZTErrorHandler::ON_DemoStep);

    if (m_userInfoModel)
        connect(m_userInfoModel, &ZTChangeNotifier::changed, this,
                &ZTErrorHandler::ON_UserInfoChanged);
    // Called once by hand, because the signal tells only of later changes. Without a user model
    // the icon stays hidden.
    ON_UserInfoChanged();
    subscribe();
}

ZTErrorHandler::~ZTErrorHandler() = default;

// Without a bus there is nothing to listen to and the handler stays passive. The subscriptions are
// kept in m_subscriptions.
void ZTErrorHandler::subscribe()
{
    if (!m_bus)
        return;
    auto add = [this](ZTEventBusSubscription subscription) {
        m_subscriptions.push_back(std::move(subscription));
    };
    // An ok message is shown as it came; info, warning, error and fatal messages go through
    // cleanMessage() first.
    add(m_bus->listen<SimpleOkEvent>(this, [this](const SimpleOkEvent &e) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleOk),
                .message = e.message,
                .severity = ErrorSeverity::ok});
    }));
    add(m_bus->listen<SimpleInfoEvent>(this, [this](const SimpleInfoEvent &e) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleInfo),
                .message = cleanMessage(e.message, errorHandlerTexts()),
                .severity = ErrorSeverity::info});
    }));
    add(m_bus->listen<SimpleWarningEvent>(this, [this](const SimpleWarningEvent &e) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleWarning),
                .message = cleanMessage(e.message, errorHandlerTexts()),
                .severity = ErrorSeverity::warning});
    }));
    add(m_bus->listen<SimpleErrorEvent>(this, [this](const SimpleErrorEvent &e) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleError),
                .message = cleanMessage(e.message, errorHandlerTexts()),
                .details = e.detail,
                .severity = ErrorSeverity::error});
    }));
    // Shared by two events that carry a message and a stack trace. The listeners capture a copy,
    // since this local is gone once subscribe() returns. The title says fatal, while the severity
    // is that of an error.
    auto fatal = [this](const QString &message, const QString &stackTrace) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleFatal),
                .message = cleanMessage(message, errorHandlerTexts()),
                .details = stackTrace,
                .severity = ErrorSeverity::error});
    };
    add(m_bus->listen<FatalErrorEvent>(
        this, [fatal](const FatalErrorEvent &e) { fatal(e.message, e.stackTrace); }));
    add(m_bus->listen<ZTApplicationNotFoundEvent>(
        this, [fatal](const ZTApplicationNotFoundEvent &e) { fatal(e.message, e.stackTrace); }));
    add(m_bus->listen<AccessDeniedErrorEvent>(this, [this](const AccessDeniedErrorEvent &) {
        report({.title = errorHandlerTitle(&ApplicationText::popupTitleError),
                .message = errorHandlerTexts().popupAccessDenied(),
                .severity = ErrorSeverity::error});
    }));
    // A restored connection opens no popup: it resets the icon and closes what is open, including
    // the reconnect popup that a click beside it does not dismiss.
    add(m_bus->listen<WebSocketConnectedEvent>(this, [this](const WebSocketConnectedEvent &) {
        logger().log(Level::FINEST, QStringLiteral("EB_WebSocketConnected"));
        setSeverity(ErrorSeverity::ok);
        closeAll();
    }));
    // Each attempt closes the popups before it, so attempt 2 replaces the notice of attempt 1
    // instead of piling up on it.
    add(m_bus->listen<WebSocketReconnectAttemptEvent>(
        this, [this](const WebSocketReconnectAttemptEvent &e) {
            report({.title = errorHandlerTitle(&ApplicationText::popupConnectionLost),
                    .message = errorHandlerTexts().webSocketReconnectAttempt(e.attempt, e.seconds),
                    .severity = ErrorSeverity::error,
                    .closesOthers = true,
                    .dismissible = false});
        }));
    add(m_bus->listen<WebSocketReconnectFailedEvent>(
        this, [this](const WebSocketReconnectFailedEvent &) {
            report({.title = errorHandlerTitle(&ApplicationText::popupTitleFatal),
                    .message = errorHandlerTexts().popupReconnectFailed(),
                    .severity = ErrorSeverity::error,
                    .closesOthers = true});
        }));
    // closesOthers is not set here, so popups that are already open stay, and this one is added to
    // them.
    add(m_bus->listen<WebSocketDisconnectedFromAnotherSessionEvent>(
        this, [this](const WebSocketDisconnectedFromAnotherSessionEvent &) {
            report({.title = errorHandlerTitle(&ApplicationText::popupConnectionLost),
                    .message = errorHandlerTexts().popupDisconnectedAnotherSession(),
                    .severity = ErrorSeverity::error});
        }));
    add(m_bus->listen<WebSocketDisconnectedFromInactiveSessionEvent>(
        this, [this](const WebSocketDisconnectedFromInactiveSessionEvent &) {
            report({.title = errorHandlerTitle(&ApplicationText::popupConnectionLost),
                    .message = errorHandlerTexts().popupDisconnectedInactiveSession(),
                    .severity = ErrorSeverity::error});
        }));
}

void ZTErrorHandler::report(Report report)
{
    // The trace names the handler only: reported texts may hold what a log should not.
    logger().log(Level::FINEST, QStringLiteral("report"));
    // Has to come before the new popup joins m_open, or the popup would be closed along with the
    // others.
    if (report.closesOthers)
        closeAll();
    // Set before the popup is built, because the popup takes its severity from m_severity.
    setSeverity(report.severity);
    auto *popup = new ZTPopup({.title = std::move(report.title),
                               .message = report.message,
                               .details = std::move(report.details),
                               .severity = m_severity,
                               .bus = m_bus});
    // Listed before the run starts, so that popupEnded() finds the entry however soon the popup
    // ends.
    m_open.append(popup);
    detach(ZTErrorHandlerPopupRun::run(QPointer<ZTErrorHandler>(this), popup, report.dismissible),
           "error popup");
}

void ZTErrorHandler::popupEnded(ZTPopup *popup)
{
    m_open.removeAll(popup);
}

// The list holds guarded pointers: a popup deleted in the meantime reads as null and is left out.
QList<ZTPopup *> ZTErrorHandler::openPopups() const
{
    QList<ZTPopup *> out;
    for (const QPointer<ZTPopup> &popup : m_open)
        if (popup)
            out.append(popup);
    return out;
}

void ZTErrorHandler::closeAll()
{
    // Each ends on its own: take the list first, as an ending popup leaves it.
    const QList<QPointer<ZTPopup>> open = std::exchange(m_open, {});
    for (const QPointer<ZTPopup> &popup : open)
        if (popup)
            if (ZTModalWindow *window = ZTModalWindow::of(popup))
                window->finish();
}

// The icon keeps this severity after the popup has closed, until another report or a restored
// connection changes it.
void ZTErrorHandler::setSeverity(ErrorSeverity severity)
{
    m_severity = severity;
    m_icon->setIcon(ZTPopup::severityIcon(severity));
    m_icon->setColor(ZTPopup::severityColor(severity));
}

void ZTErrorHandler::ON_UserInfoChanged()
{
    m_tooltip->setVisible(m_userInfoModel && m_userInfoModel->isSignedIn());
}

// A long press is a left press that lasts until m_pressTimer runs out; releasing the button or
// leaving the icon before that stops the timer. The event is passed on to the base class, so the
// icon still gets it.
bool ZTErrorHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_icon) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressTimer->start();
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
            m_pressTimer->stop();
    }
    return QWidget::eventFilter(watched, event);
}

bool ZTErrorHandler::isDemoRunning() const
{
    return m_demoTimer->isActive();
}

// A long press during a running demo starts it over: the step returns to 0 and QTimer::start()
// restarts an active timer.
void ZTErrorHandler::startDemo()
{
    m_demoStep = 0;
    m_demoTimer->start();
}

// The current step is fired before the counter moves on, so steps 0 to 13 are sent and the timer
// stops in the tick that sent 13. Without a bus the steps are counted but nothing is fired.
void ZTErrorHandler::ON_DemoStep()
{
    if (m_bus)
        fireDemoEvent(*m_bus, m_demoStep);
    if (++m_demoStep >= demoLength())
        m_demoTimer->stop();
}

// Has to match the cases in fireDemoEvent(), 0 to 13. A smaller number would cut off the last
// events, a larger one would add ticks that do nothing.
int ZTErrorHandler::demoLength()
{
    return 14;
}

void ZTErrorHandler::fireDemoEvent(ZTEventBus &bus, int step)
{
    switch (step) {
    case 0:
        return bus.fire(SimpleWarningEvent{QStringLiteral("TEST: warning")});
    case 1:
        return bus.fire(SimpleErrorEvent{QStringLiteral("TEST: error"), std::nullopt});
    case 2:
        return bus.fire(SimpleInfoEvent{QStringLiteral("TEST: info")});
    case 3:
        return bus.fire(FatalErrorEvent{QStringLiteral("TEST: fatal"), QString()});
    case 4:
        return bus.fire(AccessDeniedErrorEvent{});
    case 5:
    case 13:
        return bus.fire(SimpleOkEvent{QStringLiteral("TEST: ok")});
    // subscribe() has no listener for this event, so the handler opens no popup in this step.
    case 6:
        return bus.fire(WebSocketDisconnectedEvent{});
    case 7:
        return bus.fire(WebSocketDisconnectedFromAnotherSessionEvent{});
    case 8:
        return bus.fire(WebSocketDisconnectedFromInactiveSessionEvent{});
    case 9:
        // Steps 9 to 12 play a lost connection: two attempts, each replacing the popups before it,
        // then the failure, then a connection that closes them all.
        return bus.fire(WebSocketReconnectAttemptEvent{1, 5});
    case 10:
        return bus.fire(WebSocketReconnectAttemptEvent{2, 10});
    case 11:
        return bus.fire(WebSocketReconnectFailedEvent{});
    case 12:
        return bus.fire(WebSocketConnectedEvent{});
    default:
        return;
    }
}

// Removes these prefixes wherever they occur, not just at the start: "java.lang.Exception: Disk
// full" becomes "Disk full". Trimming takes away the space that is left over.
QString ZTErrorHandler::removeJavaExceptions(const QString &text)
{
    QString out = text;
    out.remove(QStringLiteral("java.lang.Exception:"));
    out.remove(QStringLiteral("java.lang.AssertionError:"));
    return out.trimmed();
}

// All three fragments must be present, in any order; then the whole text is replaced by a readable
// one. With one of them missing the text stays as it is.
QString ZTErrorHandler::simplifyErrorMessage(const QString &text, const ApplicationText &texts)
{
    // The server database's unique-index violation.
    if (text.contains(u"Cannot index record") && text.contains(u"found duplicated key") &&
        text.contains(u"previously assigned to the record"))
        return texts.popupRecordWithSameName();
    return text;
}

QString ZTErrorHandler::convertIfJson(const QString &text)
{
    // Spares ordinary texts the parsing. It also means that an object with anything before or
    // after its braces is not unpacked.
    if (!text.startsWith(u'{') || !text.endsWith(u'}'))
        return text;
    try {
        const JsonValue value = parseJson(text);
        const JsonMapPtr map = value.toMap();
        if (!map || !map->contains(u"message"))
            return text;
        const JsonValue message = map->value(u"message");
        // {"message":"No access","code":3} becomes: No access. A message that is not a string is
        // written out as JSON again, so {"message":{"a":1}} shows its inner object.
        return message.isString() ? message.toString() : QString::fromUtf8(writeJson(message));
    } catch (const std::exception &) {
        return text; // not JSON after all: shown as it came
    }
}

// The order matters: only when the Java prefix and its space are gone does a text such as
// java.lang.Exception: {"message":"x"} begin with a brace and get unpacked. The index violation is
// looked for before unpacking, so it is also recognised inside a JSON text.
QString ZTErrorHandler::cleanMessage(const QString &text, const ApplicationText &texts)
{
    return convertIfJson(simplifyErrorMessage(removeJavaExceptions(text), texts));
}

} // namespace zt
