/*
 * Supplies name prefixes from the application's settings, with built-in defaults. Each call reads
 * the settings anew.
 */
#include "protocol/client/protocol_names.h"

#include <QSettings>

namespace zt {

namespace {
// A missing and an empty setting both give the fallback. QSettings finds its store by the
// application's organization and name, so those must be set beforehand.
QString settingOr(QStringView key, QStringView fallback)
{
    const QString value = QSettings().value(key.toString()).toString();
    return value.isEmpty() ? fallback.toString() : value;
}
} // namespace

QString ProtocolNames::authModulePrefix()
{
    return settingOr(kAuthModulePrefixSetting, kDefaultAuthModulePrefix);
}

QString ProtocolNames::kalvaraModulePrefix()
{
    return settingOr(kKalvaraModulePrefixSetting, kDefaultKalvaraModulePrefix);
}

QString ProtocolNames::sessionKeyPrefix()
{
    return settingOr(kSessionKeyPrefixSetting, kDefaultSessionKeyPrefix);
}

} // namespace zt
