#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_state_management/zt_change_notifier.h"

namespace zt {

// The settings of a metadata page's dummy definition and the value of its dummy record's
// field. A setter stores and notifies at once (not debounced).
class ZTTestSettingsModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    explicit ZTTestSettingsModel(QObject *parent = nullptr);

    const JsonObjectV2 &settings() const { return m_settings; }
    const FieldValue &value() const { return m_value; }
    void setSettings(JsonObjectV2 settings);
    void setValue(FieldValue value);

private:
    JsonObjectV2 m_settings;
    FieldValue m_value;
};

} // namespace zt
