#pragma once

#include <QString>

#include <optional>

namespace zt {

// What a number control edits: whole numbers or real numbers. The controls keep either in a
// double (whole numbers up to 2^53 are exact there); whole-number text is read as 64 bits.
enum class ZTNumberKind { whole, real };

namespace ZTNumberFormat {

// A whole value as it is; a real value, rounded to `decimals` when given, in its shortest form
// that reads back the same, always with a full stop (1 shows as "1.0"). Never grouped.
QString format(double value, ZTNumberKind kind, std::optional<int> decimals = std::nullopt);

// Reads text as a number of the kind with the full stop as decimal separator: a whole number
// must fit 64 bits, a real one may also be whole. Not-a-number and infinite spellings do not
// read. Never throws.
std::optional<double> read(const QString &text, ZTNumberKind kind);

} // namespace ZTNumberFormat

} // namespace zt
