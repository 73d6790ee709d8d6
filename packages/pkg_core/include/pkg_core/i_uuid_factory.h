#pragma once

#include <QString>

namespace zt {

// The one source of random UUIDs: instance ids, talkback addresses, log-entry ids.
class IUuidFactory
{
public:
    virtual ~IUuidFactory() = default;
    // A random version-4 UUID: 36 lower-case characters, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    virtual QString newUuid() = 0;
};

} // namespace zt
