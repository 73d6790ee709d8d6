#pragma once

#include <QString>

namespace zt {

// The configuration model's customer edition name, as the user-info model reads and writes it:
// the name given on the command line, or the signed-in user's own customer once known.
class IConfigurationCustomer
{
public:
    virtual ~IConfigurationCustomer() = default;

    // "" when none is set.
    virtual QString customer() const = 0;
    virtual void setCustomer(QString customer) = 0;
};

} // namespace zt
