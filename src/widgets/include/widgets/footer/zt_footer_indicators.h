#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/common/zt_placed_part.h"

#include "core/events/app_events.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <map>
#include <optional>

namespace zt {

class IFutureCallsService;
class CorvaneFutureCallQueue;
class WidgetsText;
class ZTIcon;
class ZTListeningElement;
class ZTMailQueueModel;
class ZTServerTimeModel;
class ZTText;
class ZTTooltip;

// The summed size of the records every store holds, asked for once when first placed and then
// kept per entity class from each store's report; the tooltip says it is memory.
class ZTUsedStorage final : public ZTPlacedPart
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;

    explicit ZTUsedStorage(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTUsedStorage() override;

    qint64 total() const { return m_total; }
    QString text() const;
    ZTText *textWidget() const { return m_text; }
    ZTTooltip *tooltip() const { return m_tooltip; }

protected:
    void registerOn(ZTEventBus *bus) override;

private:
    void EB_UsedStorage(const UsedStorageEvent &event);

    std::map<EntityClass, qint64> m_sizes;
    qint64 m_total = 0;
    bool m_requested = false;
    ZTText *m_text;
    ZTTooltip *m_tooltip;
};

// "M:<messages> / N:<notifications>" of the last count the root reported. Beside it, a red
// warning when the server is spoken to over plain http on a host other than this machine.
class ZTWebSocketInfo final : public ZTPlacedPart
{
    Q_OBJECT
public:
    static constexpr double kWarningSize = 16;
    static QColor warningColor() { return QColor::fromRgba(0xFFDC3545); }

    static ZTComponentConstructor create;

    explicit ZTWebSocketInfo(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTWebSocketInfo() override;

    // The host of a plain http address that leaves this machine; none for https and loopback.
    static std::optional<QString> unencryptedHost(const QUrl &serverAddress);

    QString text() const;
    std::optional<QString> warnedHost() const { return m_unencryptedHost; }
    ZTText *textWidget() const { return m_text; }
    ZTTooltip *tooltip() const { return m_tooltip; }
    ZTIcon *warningIcon() const { return m_warning; }
    ZTTooltip *warningTooltip() const { return m_warningTooltip; }

protected:
    void registerOn(ZTEventBus *bus) override;
    void contextAttached() override;

private:
    void EB_WebSocketInfo(const WebSocketInfoEvent &event);

    WebSocketInfoEvent m_last;
    std::optional<QString> m_unencryptedHost;
    ZTText *m_text;
    ZTTooltip *m_tooltip;
    ZTIcon *m_warning;
    ZTTooltip *m_warningTooltip;
};

struct ZTFutureCallsInfoOptions
{
    // From each placement to the one report asked of the server.
    std::chrono::milliseconds reportDelay{5000};
};

// "F: <count>" of the server's scheduled jobs: asked once a while after being placed, then
// following every count the server pushes. A report that comes after the part is gone is
// dropped; a failed one leaves the count.
class ZTFutureCallsInfo final : public ZTPlacedPart
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFutureCallsInfo")

    using Options = ZTFutureCallsInfoOptions;

    static ZTComponentConstructor create;

    explicit ZTFutureCallsInfo(const ZTComponentContext &context, QWidget *parent = nullptr,
                               Options options = {});
    ~ZTFutureCallsInfo() override;

    qint64 count() const { return m_count; }
    QString text() const;
    bool reportPending() const { return m_reportTimer->isActive(); }
    ZTText *textWidget() const { return m_text; }
    ZTTooltip *tooltip() const { return m_tooltip; }

protected:
    void registerOn(ZTEventBus *bus) override;
    void contextAttached() override;

private:
    void EB_FutureCallInfo(const CorvaneFutureCallQueue &record);
    QCoro::Task<void> report();
    void setCount(qint64 count);

    Options m_options;
    IFutureCallsService *m_futureCalls = nullptr; // the root scope's, outliving the part
    bool m_scheduled = false;
    QTimer *m_reportTimer;
    qint64 m_count = 0;
    ZTText *m_text;
    ZTTooltip *m_tooltip;
};

struct ZTServerTimeOptions
{
    // The quiet time of the server's clock before the display follows it.
    int debounceMs = 500;
};

// The server's clock as it last pushed it, in local time; before the first push, the time of
// this machine.
class ZTServerTime final : public ZTPlacedPart
{
    Q_OBJECT
public:
    using Options = ZTServerTimeOptions;

    static ZTComponentConstructor create;

    explicit ZTServerTime(const ZTComponentContext &context, QWidget *parent = nullptr,
                          Options options = {});

    // "2026-05-15 • 03:11:41" in local time, the dot between two en spaces.
    static QString timeText(const ZTDateTime &time);

    QString text() const;
    ZTText *textWidget() const { return m_text; }

protected:
    void contextAttached() override;

private:
    Options m_options;
    QPointer<ZTServerTimeModel> m_model;
    ZTListeningElement *m_selector = nullptr;
    ZTText *m_text;
};

// A mail icon, green while the server's mail queue is empty and red while mails wait, with
// the count in its tooltip.
class ZTMailQueue final : public ZTPlacedPart
{
    Q_OBJECT
public:
    static constexpr double kIconSize = 22;
    static QColor emptyColor() { return QColor::fromRgba(0xFF198754); }
    static QColor waitingColor() { return QColor::fromRgba(0xFFDC3545); }

    static ZTComponentConstructor create;

    explicit ZTMailQueue(const ZTComponentContext &context, QWidget *parent = nullptr);

    static QString tooltipText(const WidgetsText &texts, qint64 count);

    qint64 count() const { return m_count; }
    ZTIcon *icon() const { return m_icon; }
    ZTTooltip *tooltip() const { return m_tooltip; }

protected:
    void contextAttached() override;

private:
    void showCount(qint64 count);

    QPointer<ZTMailQueueModel> m_model;
    ZTListeningElement *m_selector = nullptr;
    qint64 m_count = 0;
    ZTIcon *m_icon;
    ZTTooltip *m_tooltip;
};

// The version text of this build: its build and revision stamps.
class ZTBuildVersion final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;

    explicit ZTBuildVersion(QWidget *parent = nullptr);

    ZTText *textWidget() const { return m_text; }

private:
    ZTText *m_text;
};

// Empty space that takes the footer's free width, pushing the parts after it to the end.
class ZTSpacer final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;

    explicit ZTSpacer(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {0, 0}; }
};

} // namespace zt
