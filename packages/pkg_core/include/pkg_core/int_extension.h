#pragma once

#include <QString>

#include <optional>

namespace zt::IntExtension {

// "999 B", "1.5 KB", "1.0 MB" ... with base 1000.
QString formatBytes(qint64 bytes);
// "1.5 MB", "2 GiB", "-1 K"; none without a unit, for an unknown unit or when the count
// does not fit in 64 bits.
std::optional<qint64> tryParseBytes(const QString &text);

} // namespace zt::IntExtension
