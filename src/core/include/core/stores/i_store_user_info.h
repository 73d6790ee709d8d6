#pragma once

#include <QString>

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
    // The id of the signed-in user's own user record; none without one.
    virtual std::optional<qint64> userId() const { return std::nullopt; }
    // The signed-in account's user name; none without one.
    virtual std::optional<QString> userName() const { return std::nullopt; }
    // Whether the customer's users are loaded and shown: to a user acting for another customer,
    // an administrator or a manager. It decides what is shown only; the server decides what an
    // account may read.
    virtual bool seesAllUsers() const { return false; }
};

} // namespace zt
