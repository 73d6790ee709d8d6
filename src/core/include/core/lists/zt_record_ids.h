#pragma once

#include <QStringView>

#include <optional>

namespace zt {

class JsonValue;

// Record ids read from values that users and other tenants wrote: a metadata link, a
// future call's customer. Only a plain integer names a record; a lenient number reader would
// turn "2 KB" into 2000 and "12.7" into 12, both of them ids of records nobody named.
class ZTRecordIds final
{
public:
    // A JSON integer, or a text of ASCII digits that fits 64 bits; anything else is none.
    static std::optional<qint64> plainInteger(const JsonValue &value);
    static std::optional<qint64> plainInteger(QStringView text);
};

} // namespace zt
