#pragma once

#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/record_util.h"

namespace zt::shop_values {

// A link value as a record id: an integer above 0, or a text of one; else 0.
inline qint64 recordIdOf(const FieldValue &value)
{
    if (const auto *n = std::get_if<qint64>(&value))
        return isRecordId(std::optional<qint64>(*n)) ? *n : 0;
    if (const auto *text = std::get_if<QString>(&value))
        return toRecordId(text->trimmed());
    return 0;
}

} // namespace zt::shop_values
