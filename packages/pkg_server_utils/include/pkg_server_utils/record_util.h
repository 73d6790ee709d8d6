#pragma once

#include <QString>

#include <optional>

namespace zt {

// Record ids are integers greater than 0; 0 and absent mean "no record". Links refer to
// records inside texts: "#dna:<id>;" (a store's master-data file) and "#user:<id>;".

bool isRecordId(const std::optional<QString> &text);
bool isRecordId(std::optional<qint64> value);
inline bool isNotRecordId(const std::optional<QString> &text)
{
    return !isRecordId(text);
}
inline bool isNotRecordId(std::optional<qint64> value)
{
    return !isRecordId(value);
}
// The id when the value is a record id, else 0.
qint64 toRecordId(const std::optional<QString> &text);
// The id when the value is a record id, else absent.
std::optional<qint64> toParentId(const std::optional<QString> &text);

QString dnaLink(qint64 id);
bool isDnaLink(const QString &text);
bool isUserLink(const QString &text);
// The integer between the first marker and the first ";" after it; FormatException when that
// part is not an integer.
qint64 recordIdFromDnaLink(const QString &text);
qint64 recordIdFromUserLink(const QString &text);

} // namespace zt
