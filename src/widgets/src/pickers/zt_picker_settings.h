#pragma once

#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/json_object_v2.h"

#include <qcoro/qcorotask.h>

namespace zt {

class IApplication;

// A picker's settings are read and written through copies (they share the settings' state),
// so a call may end after the picker is gone.
inline QCoro::Task<JsonObjectV2> loadPickerSettings(ZTCookieSettings settings,
                                                    IApplication *application)
{
    co_return co_await settings.load(*application);
}

// A failure ends up in the log of the detached task.
inline QCoro::Task<> savePickerSettings(ZTCookieSettings settings, IApplication *application)
{
    co_await settings.save(*application);
}

} // namespace zt
