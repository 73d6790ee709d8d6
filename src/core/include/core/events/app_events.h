#pragma once

#include "core/events/notification_severity.h"
#include "pkg_server_utils/entity_class.h"
#include "protocol/records/entity_records_fwd.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace zt {

class ZTUserInfoModel;

// The events the client fires on its application bus. Each is a plain value, built with its
// fields in order, fired once and dropped; a subscriber selects events by their exact type, so
// an event without fields is a complete message. Events that carry the user-info model hold a
// guarded pointer: a handler that runs after the model went sees null, never a dangling one.

struct AccessDeniedErrorEvent
{};

struct AlertEvent
{
    QString message;
    QString link; // "" for none
    NotificationSeverity severity = NotificationSeverity::info;
};

struct FatalErrorEvent
{
    QString message;
    QString stackTrace;
};

struct FirewallErrorEvent
{};

struct FontLoadedEvent
{};

struct FontsToLoadEvent
{};

struct PopupNotificationEvent
{
    QString message;
    QString link;
    NotificationSeverity severity = NotificationSeverity::info;
    // The link names a file that this client itself just wrote into the downloads folder
    // (set by FileIo alone); a link without it may come from elsewhere and is no local file.
    bool clientFileLink = false;
};

// Progress of one talkback address: text and progress open or update, neither closes.
struct PopupProgressEvent
{
    QString address;
    std::optional<QString> text;
    std::optional<qint64> progress; // percent
};

struct RequestEditNextEvent
{
    QString parentId; // the list's parent record id, as the editor holds it
    qint64 recordId = 0;
};

struct ShopCartFinalizingEvent
{
    bool slideoutOpen = false;
};

struct ShopCartRefreshEvent
{};

// The bootstrap is done. The bus copies every event, so "one shared instance" carries no
// meaning here: the type alone is the message.
struct SignedInEvent
{};

// The streaming connection is gone and the user is signed out.
struct SignedOutEvent
{};

struct SimpleErrorEvent
{
    QString message;
    std::optional<QString> detail;
};

struct SimpleInfoEvent
{
    QString message;
};

struct SimpleOkEvent
{
    QString message;
};

struct SimpleWarningEvent
{
    QString message;
};

struct StatusMessageEvent
{
    QString parentId; // the application the line belongs to; an empty one is refused
    QString name;
    QString message;

    // "StatusMessageEvent(<parentId>, <name>, <message>)"
    QString toString() const;
};

// How much a store holds: the summed length of its records' map text.
struct UsedStorageEvent
{
    EntityClass entityClass = EntityClass::CorvaneDummyRecord;
    qint64 length = 0;
};

struct UsedStorageRequestEvent
{};

struct UserInfoEvent
{
    QPointer<ZTUserInfoModel> userInfoModel;
    std::shared_ptr<const CorvaneUser> user;
};

struct UserInfoModelEvent
{
    QPointer<ZTUserInfoModel> userInfoModel;
};

struct UserIsImpersonatingEvent
{
    QPointer<ZTUserInfoModel> userInfoModel;
};

struct WebSocketConnectedEvent
{};

struct WebSocketDisconnectedEvent
{};

struct WebSocketDisconnectedFromAnotherSessionEvent
{};

struct WebSocketDisconnectedFromInactiveSessionEvent
{};

struct WebSocketInfoEvent
{
    qint64 messageCount = 0;
    qint64 notifyCount = 0;

    // "M:<messageCount> / N:<notifyCount>"
    QString toString() const;
};

struct WebSocketReconnectAttemptEvent
{
    qint64 attempt = 0;
    qint64 seconds = 0;
};

struct WebSocketReconnectFailedEvent
{};

// The dashboard's tiles are to be read again (after the active branch changed).
struct ZTDashboardUpdateRequestEvent
{};

} // namespace zt
