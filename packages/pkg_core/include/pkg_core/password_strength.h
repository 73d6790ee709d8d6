#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <optional>

namespace zt {

// Weakest first; a higher value is a stronger password.
enum class PasswordStrength { alreadyExposed, weak, medium, strong, secure };

template <>
struct EnumNames<PasswordStrength>
{
    static constexpr const char *type = "PasswordStrength";
    static constexpr std::array<const char *, 5> members = {"alreadyExposed", "weak", "medium",
                                                            "strong", "secure"};
};

namespace PasswordStrengths {

// No strength for the empty text; alreadyExposed for one of 10,000 common passwords (exact
// case); otherwise by length and the classes of characters used.
std::optional<PasswordStrength> calculate(const QString &password);
// The fraction of the strength bar the rating fills.
double barFraction(PasswordStrength strength);
// The bar's colour as 0xAARRGGBB.
quint32 color(PasswordStrength strength);
// Whether the built-in set holds the password exactly.
bool isCommonPassword(const QString &password);

} // namespace PasswordStrengths

} // namespace zt
