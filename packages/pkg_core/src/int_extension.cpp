/*
 * Converts byte counts to short texts with decimal units and reads such texts back. Writing uses
 * powers of 1000 only, while reading also knows the binary units, and a text it cannot read gives
 * no value.
 */
#include "pkg_core/int_extension.h"

#include "pkg_core/zt_regexes.h"

#include <cmath>

namespace zt::IntExtension {

QString formatBytes(qint64 bytes)
{
    // Zero and negative counts leave here as well, so the logarithm below sees values from 1000 up
    // and k is at least 1. For 1500 k is 1, which gives "1.5 KB".
    if (bytes <= 999)
        return QString::number(bytes) + QStringLiteral(" B");
    const auto n = static_cast<double>(bytes);
    // The small addend keeps exact powers of 1000 in the higher unit.
    const int k = std::min(6, static_cast<int>(std::floor(std::log(n) / std::log(1000.0) + 1e-10)));
    static const QString units = QStringLiteral("KMGTPE");
    return QString::number(n / std::pow(1000.0, k), 'f', 1) + QLatin1Char(' ') + units.at(k - 1) +
           QLatin1Char('B');
}

std::optional<qint64> tryParseBytes(const QString &text)
{
    const QRegularExpressionMatch match = ZTRegexes::reDouble().match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString numberText = match.captured(1);
    bool ok = false;
    const double number = numberText.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = text.mid(text.indexOf(numberText) + numberText.size()).trimmed();
    // A number without a unit is not taken as bytes.
    if (unit.isEmpty())
        return std::nullopt;
    static const QString powers = QStringLiteral("BKMGTPEZY");
    // The position in the list is the exponent: B is 0, K is 1, M is 2.
    const qsizetype p = powers.indexOf(unit.at(0).toUpper());
    if (p < 0)
        return std::nullopt;
    // An "i" in the unit selects the binary base: "2 KiB" gives 2048 and "2 KB" gives 2000.
    const double base = unit.toLower().contains(QLatin1Char('i')) ? 1024.0 : 1000.0;
    const double value = std::trunc(number * std::pow(base, static_cast<double>(p)));
    // Counts beyond 64 bits (large Z and Y sizes) have no value.
    if (!(value < 9223372036854775808.0 && value >= -9223372036854775808.0))
        return std::nullopt;
    // The range test has to come first, since converting a double outside the 64-bit range is
    // undefined.
    return static_cast<qint64>(value);
}

} // namespace zt::IntExtension
