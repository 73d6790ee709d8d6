#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"

#include <QStringList>

#include <optional>

namespace zt {

// Why a sign-in failed, by its wire index.
enum class AuthFailReason {
    invalidCredentials,
    userCreationDenied,
    internalError,
    tooManyFailedAttempts,
    blocked,
};

// The authentication module's record of a user ("UserInfo" within the module).
struct AuthUserInfo
{
    std::optional<qint64> id;
    QString userIdentifier;
    std::optional<QString> userName;
    std::optional<QString> fullName;
    std::optional<QString> email;
    ZTDateTime created;
    std::optional<QString> imageUrl;
    QStringList scopeNames;
    bool blocked = false;

    // Exact keys; required keys present, non-null and of their kind; no conversion between
    // kinds. Throws DecodeTypeError naming the class and the key.
    static AuthUserInfo fromJson(const JsonValue &json);
    JsonMapPtr toJson() const;
};

// The answer of a sign-in ("AuthenticationResponse" within the module).
struct AuthenticationResponse
{
    bool success = false;
    std::optional<QString> key;
    std::optional<qint64> keyId;
    std::optional<AuthUserInfo> userInfo;
    std::optional<AuthFailReason> failReason;

    static AuthenticationResponse fromJson(const JsonValue &json);
    JsonMapPtr toJson() const;
};

} // namespace zt
