#pragma once

#include <QtGlobal>

#include <optional>

namespace zt {

// What a record store reads of the user-info model: the signed-in state and the customer
// worked for (none when nobody is).
class IStoreUserInfo
{
public:
    virtual ~IStoreUserInfo() = default;
    virtual bool isSignedIn() const = 0;
    virtual std::optional<qint64> customerId() const = 0;
};

} // namespace zt
