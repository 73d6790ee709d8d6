/*
 * Reads an integer from a JSON integer as it stands, or from text made of digits alone; signs,
 * spaces, empty text and overflow give nullopt.
 */
#include "core/lists/zt_record_ids.h"

#include "pkg_core/json_value.h"

#include <limits>

namespace zt {

std::optional<qint64> ZTRecordIds::plainInteger(const JsonValue &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isString())
        return plainInteger(QStringView(value.toString()));
    return std::nullopt;
}

std::optional<qint64> ZTRecordIds::plainInteger(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 whole = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, as signed overflow is undefined. After 922337203685477580 a
        // digit 7 still fits, while 8 lowers the bound to 922337203685477579 and is refused.
        if (whole > (kMax - digit) / 10)
            return std::nullopt;
        whole = whole * 10 + digit;
    }
    return whole;
}

} // namespace zt
