/*
 * Builds the small footer widgets: storage total, socket figures, future call count, server time,
 * mail queue icon, build version and a stretching spacer. Data reaches them on two paths: bus
 * events, whose handlers are set in registerOn(), and services or models picked up in
 * contextAttached(). Either path ends in a cached value or a rewritten text or icon. Widgets with
 * a bus handler take it off in their destructors through registerOn(nullptr). The constructors
 * that call attachToContext() do so last, when the child widgets that the updates write to exist.
 */
#include "widgets/footer/zt_footer_indicators.h"

#include "core/application/zt_build_info.h"
#include "core/models/mail_queue_model.h"
#include "core/models/server_time_model.h"
#include "core/services/future_calls_service.h"
#include "core/services/server_info_service.h"
#include "pkg_core/date_time_extension.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "protocol/messages/push_messages.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QHostAddress>

namespace zt {

namespace {

// A one-line footer text.
ZTText *footerIndicatorText(const QString &text)
{
    // With wrapping off, one line at most and visible overflow, a long text runs on instead of
    // being broken or shortened.
    return new ZTText(text, {.style = std::nullopt,
                             .textAlign = std::nullopt,
                             .overflow = ZTTextOverflow::visible,
                             .disabled = false,
                             .fadeOverflow = std::nullopt,
                             .softWrap = false,
                             .maxLines = 1});
}

} // namespace

// ---- used storage

QWidget *ZTUsedStorage::create(const ZTComponentContext &context, const std::optional<QString> &,
                               const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTUsedStorage(context, parent);
}

// The initialiser of m_text calls text(), which reads m_total, and the tooltip wraps m_text.
// Members are initialised in the order of their declaration, so the class must declare m_total,
// m_text and m_tooltip in that order.
ZTUsedStorage::ZTUsedStorage(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_text(footerIndicatorText(text()))
    , m_tooltip(new ZTTooltip([] { return WidgetsText::current().usedStorageTooltip(); }, m_text))
{
    tightRow(this, 4)->addWidget(m_tooltip);
    attachToContext();
}

ZTUsedStorage::~ZTUsedStorage()
{
    // Done here because this class's part of the object is already gone when a base destructor
    // runs, and the bus must not be left with a handler into it.
    registerOn(nullptr);
}

QString ZTUsedStorage::text() const
{
    return IntExtension::formatBytes(m_total);
}

// The stores report upon the one request; later changes they report by themselves.
void ZTUsedStorage::registerOn(ZTEventBus *bus)
{
    // Taking the handler off first lets one method serve three cases: a first bus, a change of
    // bus, and null, which only removes.
    EventBusExtension::unregisterHandler(this, &ZTUsedStorage::EB_UsedStorage);
    if (bus == nullptr)
        return;
    EventBusExtension::registerHandler(*bus, this, &ZTUsedStorage::EB_UsedStorage);
    // The request goes out after the handler is registered, so that reports sent while it is being
    // fired are not missed. m_requested is never reset here, so a later change of bus does not ask
    // again.
    if (!m_requested) {
        m_requested = true;
        bus->fire(UsedStorageRequestEvent{});
    }
}

void ZTUsedStorage::EB_UsedStorage(const UsedStorageEvent &event)
{
    // A report replaces the earlier size of its class, and the sum is then built anew. If A
    // reports 100 and B 50 the total is 150; when A later reports 70 it becomes 120, not 220.
    m_sizes[event.entityClass] = event.length;
    qint64 total = 0;
    for (const auto &[entityClass, size] : m_sizes)
        total += size;
    m_total = total;
    m_text->setText(text());
}

// ---- web socket info

QWidget *ZTWebSocketInfo::create(const ZTComponentContext &context, const std::optional<QString> &,
                                 const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTWebSocketInfo(context, parent);
}

ZTWebSocketInfo::ZTWebSocketInfo(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_text(footerIndicatorText(m_last.toString()))
    , m_tooltip(new ZTTooltip([] { return WidgetsText::current().webSocketInfoTooltip(); }, m_text))
    , m_warning(new ZTIcon(ZTControlIcons::warning, warningColor(), kWarningSize))
    , m_warningTooltip(new ZTTooltip(
          [this] {
              // Evaluated when the tooltip asks for its text, so it follows the host that
              // contextAttached() stored last.
              return m_unencryptedHost
                         ? WidgetsText::current().unencryptedConnection(*m_unencryptedHost)
                         : QString();
          },
          m_warning))
{
    QHBoxLayout *row = tightRow(this, 4);
    row->addWidget(m_warningTooltip, 0, Qt::AlignVCenter);
    row->addWidget(m_tooltip, 0, Qt::AlignVCenter);
    // Hidden before attachToContext(), because contextAttached() decides whether the warning
    // shows; hiding it afterwards could undo that decision.
    m_warningTooltip->hide();
    attachToContext();
}

ZTWebSocketInfo::~ZTWebSocketInfo()
{
    registerOn(nullptr);
}

std::optional<QString> ZTWebSocketInfo::unencryptedHost(const QUrl &serverAddress)
{
    if (serverAddress.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString host = serverAddress.host();
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // QHostAddress parses literal addresses only and looks up no names. A host name leaves it
    // null, skips the loopback test and is returned as it is.
    const QHostAddress address(host);
    if (!address.isNull() && address.isLoopback())
        return std::nullopt;
    return host;
}

QString ZTWebSocketInfo::text() const
{
    return m_last.toString();
}

void ZTWebSocketInfo::registerOn(ZTEventBus *bus)
{
    EventBusExtension::unregisterHandler(this, &ZTWebSocketInfo::EB_WebSocketInfo);
    if (bus != nullptr)
        EventBusExtension::registerHandler(*bus, this, &ZTWebSocketInfo::EB_WebSocketInfo);
}

// Without a server service there is no host, so the warning is hidden. The host is stored before
// the icon is shown, so the tooltip has its text by then.
void ZTWebSocketInfo::contextAttached()
{
    const IServerInfoService *server = context().services.server;
    m_unencryptedHost = server ? unencryptedHost(server->serverAddress()) : std::nullopt;
    m_warningTooltip->setVisible(m_unencryptedHost.has_value());
}

void ZTWebSocketInfo::EB_WebSocketInfo(const WebSocketInfoEvent &event)
{
    m_last = event;
    m_text->setText(text());
}

// ---- future calls

QWidget *ZTFutureCallsInfo::create(const ZTComponentContext &context,
                                   const std::optional<QString> &, const std::optional<JsonMap> &,
                                   QWidget *parent)
{
    return new ZTFutureCallsInfo(context, parent);
}

ZTFutureCallsInfo::ZTFutureCallsInfo(const ZTComponentContext &context, QWidget *parent,
                                     Options options)
    : ZTPlacedPart(context, parent)
    , m_options(options)
    , m_reportTimer(new QTimer(this))
    , m_text(footerIndicatorText(text()))
    , m_tooltip(new ZTTooltip([] { return WidgetsText::current().futureCallsTooltip(); }, m_text))
{
    tightRow(this, 4)->addWidget(m_tooltip);
    m_reportTimer->setSingleShot(true);
    // Connected before attachToContext(), since contextAttached() is what starts the timer. It
    // fires once per start, so each start leads to a single report.
    connect(m_reportTimer, &QTimer::timeout, this,
            [this] { detach(report(), "future calls report"); });
    attachToContext();
}

ZTFutureCallsInfo::~ZTFutureCallsInfo()
{
    registerOn(nullptr);
}

QString ZTFutureCallsInfo::text() const
{
    return QStringLiteral("F: %1").arg(m_count);
}

void ZTFutureCallsInfo::registerOn(ZTEventBus *bus)
{
    EventBusExtension::unregisterHandler(this, &ZTFutureCallsInfo::EB_FutureCallInfo);
    if (bus != nullptr)
        EventBusExtension::registerHandler(*bus, this, &ZTFutureCallsInfo::EB_FutureCallInfo);
}

// Another service is asked again, one delay later.
void ZTFutureCallsInfo::contextAttached()
{
    IFutureCallsService *futureCalls = context().services.futureCalls;
    // The same service attached again keeps the running delay, or the count already asked for.
    // Otherwise repeated attaching would push the report back each time.
    if (futureCalls == m_futureCalls && m_scheduled)
        return;
    m_futureCalls = futureCalls;
    m_scheduled = futureCalls != nullptr;
    // Starting a running timer restarts it, so a change of service within the delay drops the
    // pending report and leaves one for the new service. With no service the pending report is
    // cancelled.
    if (m_scheduled)
        m_reportTimer->start(m_options.reportDelay);
    else
        m_reportTimer->stop();
}

void ZTFutureCallsInfo::EB_FutureCallInfo(const CorvaneFutureCallQueue &record)
{
    setCount(record.count);
}

// Asks the service once for the current count. The widget can be deleted during the wait, hence
// the check before any member is used. A failed call leaves the shown count as it was; later
// changes come through EB_FutureCallInfo().
QCoro::Task<void> ZTFutureCallsInfo::report()
{
    QPointer<ZTFutureCallsInfo> self(this);
    if (m_futureCalls == nullptr)
        co_return;
    const CallResult<CorvaneFutureCallQueue> answer = co_await m_futureCalls->report();
    if (!self)
        co_return;
    if (answer.isAnswered())
        self->setCount(answer.value().count);
}

void ZTFutureCallsInfo::setCount(qint64 count)
{
    m_count = count;
    m_text->setText(text());
}

// ---- server time

QWidget *ZTServerTime::create(const ZTComponentContext &context, const std::optional<QString> &,
                              const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTServerTime(context, parent);
}

ZTServerTime::ZTServerTime(const ZTComponentContext &context, QWidget *parent, Options options)
    : ZTPlacedPart(context, parent)
    , m_options(options)
    , m_text(footerIndicatorText(timeText(ZTDateTime::now())))
{
    tightRow(this, 4)->addWidget(m_text);
    attachToContext();
}

// Formats the time in local time and puts a bullet between en spaces in place of the first blank,
// so "date time" reads "date • time". Later blanks stay, and a text without a blank is returned
// unchanged.
QString ZTServerTime::timeText(const ZTDateTime &time)
{
    QString text = DateTimeExtension::toFormattedDateTime(time.toLocal());
    const qsizetype blank = text.indexOf(u' ');
    if (blank >= 0)
        text.replace(blank, 1, QStringLiteral("\u2002\u2022\u2002"));
    return text;
}

QString ZTServerTime::text() const
{
    return m_text->text();
}

void ZTServerTime::contextAttached()
{
    ZTServerTimeModel *model = context().serverTime;
    // Nothing to do when the model is unchanged and already has its selector, or when there was
    // none and still is none.
    if (model == m_model && (m_selector != nullptr || model == nullptr))
        return;
    // The old selector goes before a new one is made, so that two models never write to the same
    // text. If the new model is null, the last time shown stays in place.
    delete m_selector;
    m_selector = nullptr;
    m_model = model;
    if (model == nullptr)
        return;
    m_selector = new ZTSelector<ZTServerTimeModel, std::optional<ZTDateTime>>(
        this, std::tie(*model),
        [](ZTServerTimeModel &value) { return std::optional<ZTDateTime>(value.get().time); },
        [this](ZTServerTimeModel &, const std::optional<ZTDateTime> &time) {
            // A model that has no time yet falls back to the local clock's current time.
            m_text->setText(timeText(time.value_or(ZTDateTime::now())));
        },
        {.shouldRebuild = {}, .onChange = {}, .debounceMs = m_options.debounceMs});
}

// ---- mail queue

QWidget *ZTMailQueue::create(const ZTComponentContext &context, const std::optional<QString> &,
                             const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTMailQueue(context, parent);
}

ZTMailQueue::ZTMailQueue(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_icon(new ZTIcon(ZTAppIcons::mail, emptyColor(), kIconSize))
    , m_tooltip(
          new ZTTooltip([this] { return tooltipText(WidgetsText::current(), m_count); }, m_icon))
{
    tightRow(this, 4)->addWidget(m_tooltip);
    attachToContext();
}

// Below 1 the tooltip gives the unsent count alone. With a count of 3 it first says that the mail
// server is unreachable, then ". " and the text for 3 unsent mails.
QString ZTMailQueue::tooltipText(const WidgetsText &texts, qint64 count)
{
    const QString unsent = texts.unsentEmails(count);
    if (count < 1)
        return unsent;
    return texts.mailServerUnreachable() + QStringLiteral(". ") + unsent;
}

void ZTMailQueue::contextAttached()
{
    ZTMailQueueModel *model = context().mailQueue;
    if (model == m_model && (m_selector != nullptr || model == nullptr))
        return;
    delete m_selector;
    m_selector = nullptr;
    m_model = model;
    if (model == nullptr) {
        // With the selector gone nothing would correct an old count, so the icon and tooltip
        // return to the empty state here.
        showCount(0);
        return;
    }
    m_selector = new ZTSelector<ZTMailQueueModel, qint64>(
        this, std::tie(*model), [](ZTMailQueueModel &value) { return value.get().count; },
        [this](ZTMailQueueModel &, const qint64 &count) { showCount(count); });
}

// Stores the count for the tooltip, whose function reads m_count when asked, and recolours the
// icon at once.
void ZTMailQueue::showCount(qint64 count)
{
    m_count = count;
    m_icon->setColor(count != 0 ? waitingColor() : emptyColor());
}

// ---- build version

QWidget *ZTBuildVersion::create(const ZTComponentContext &, const std::optional<QString> &,
                                const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTBuildVersion(parent);
}

// The version is read once at construction; it needs neither context nor bus, and nothing here
// updates it later.
ZTBuildVersion::ZTBuildVersion(QWidget *parent)
    : QWidget(parent)
    , m_text(footerIndicatorText(ZTBuildInfo::versionText()))
{
    tightRow(this, 4)->addWidget(m_text);
}

// ---- spacer

QWidget *ZTSpacer::create(const ZTComponentContext &, const std::optional<QString> &,
                          const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTSpacer(parent);
}

ZTSpacer::ZTSpacer(QWidget *parent)
    : QWidget(parent)
{
    // Expanding lets the spacer claim the spare width of its row, which pushes its neighbours
    // apart.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace zt
