#pragma once

#include <QString>
#include <QStringView>

namespace zt {

// Names that the server fixes and this client must agree on. Each has a default here and a
// setting (QSettings, application scope) that overrides it, so a server with other names can
// be reached without a rebuild.
struct ProtocolNames
{
    // Wire class names and endpoint names of the authentication module begin with this.
    static constexpr QStringView kDefaultAuthModulePrefix = u"auth.";
    static constexpr QStringView kAuthModulePrefixSetting = u"protocol/authModulePrefix";
    // ... and those of the production-management module with this.
    static constexpr QStringView kDefaultKalvaraModulePrefix = u"kalvara.";
    static constexpr QStringView kKalvaraModulePrefixSetting = u"protocol/kalvaraModulePrefix";
    // The session key is kept under "<prefix>_<run mode>" (secret store entry or file name).
    static constexpr QStringView kDefaultSessionKeyPrefix = u"zelmo_session_key";
    static constexpr QStringView kSessionKeyPrefixSetting = u"protocol/sessionKeyPrefix";
    // The service name under which the secret store files the session key.
    static constexpr QStringView kSecretStoreService = u"Zelmo Media Manager";

    static QString authModulePrefix();
    static QString kalvaraModulePrefix();
    static QString sessionKeyPrefix();
};

} // namespace zt
