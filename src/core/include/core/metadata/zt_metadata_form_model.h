#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_state_management/zt_change_notifier.h"

namespace zt {

// A form's settings and fragment, shared with its subtree. A setter notifies only when the new
// object is another one (JsonObjectV2 equality); after dispose it never notifies again.
class ZTMetadataFormModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    const JsonObjectV2 &settings() const { return m_settings; }
    const JsonObjectV2 &validation() const { return m_validation; }
    void setSettings(const JsonObjectV2 &settings);
    void setValidation(const JsonObjectV2 &validation);

private:
    JsonObjectV2 m_settings;
    JsonObjectV2 m_validation;
};

} // namespace zt
