#pragma once

#include "core/apps/zt_application_info.h"

#include <QString>

#include <functional>
#include <optional>

namespace zt {

// The events of the launch protocol on the application bus. The launcher service and the
// tabbed container exchange them; applications listen for the ones naming their own ids.

struct ZTApplicationStartingEvent
{};

struct ZTApplicationStartEvent
{
    QString applicationId; // the tab's id; a slideout's is its parent's componentId
    ZTApplicationInfo info;
    // A start page lands only on a desktop without tabs: what the user opened meanwhile keeps
    // the front, and the start is declined.
    bool startPage = false;
};

// A start page that found a tab open when it landed.
struct ZTApplicationStartDeclinedEvent
{
    QString applicationId;
};

struct ZTApplicationStartedEvent
{
    QString applicationId;
    ZTApplicationInfo info;
};

// Absent `info` asks for the active application.
struct ZTApplicationInfoRequestEvent
{
    QString applicationId;
    std::optional<ZTApplicationInfo> info;
};

struct ZTApplicationInfoResponseEvent
{
    QString applicationId;
    std::optional<ZTApplicationInfo> info; // the request's, unchanged
    std::optional<ZTApplicationInfo> foundInfo;
};

struct ZTApplicationPushEvent
{
    QString componentId;
    QString pushValue;
};

struct ZTApplicationStopEvent
{
    QString componentId;
};

struct ZTApplicationStoppedEvent
{
    ZTApplicationInfo info;
};

struct ZTApplicationActivateEvent
{
    ZTApplicationInfo info;
};

struct ZTApplicationDeactivateEvent
{
    ZTApplicationInfo info;
};

struct ZTApplicationTabChangedEvent
{};

struct ZTApplicationNotFoundEvent
{
    QString message; // "Application not found (<tag>)"
    QString stackTrace;
};

struct ZTApplicationCountEvent
{};

struct ZTApplicationCaptionRequestEvent
{
    QString componentId;
};

struct ZTApplicationCaptionResponseEvent
{
    QString componentId;
    std::function<QString()> captionFunction;
};

struct ZTApplicationPayloadEvent
{};

// "Application not found (<tag>)".
QString applicationNotFoundMessage(const QString &tag);

} // namespace zt
