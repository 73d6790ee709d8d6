/*
 * Stores a form's settings and value, notifying listeners after each assignment, even an unchanged
 * one, so they read the new state.
 */
#include "core/test_workbench/zt_test_settings_model.h"

namespace zt {

ZTTestSettingsModel::ZTTestSettingsModel(QObject *parent)
    : ZTChangeNotifier(parent)
{}

void ZTTestSettingsModel::setSettings(JsonObjectV2 settings)
{
    m_settings = std::move(settings);
    notifyListeners();
}

void ZTTestSettingsModel::setValue(FieldValue value)
{
    m_value = std::move(value);
    notifyListeners();
}

} // namespace zt
