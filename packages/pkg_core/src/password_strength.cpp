/*
 * Rates a password and supplies the bar length and colour that show the rating. calculate first
 * looks the password up in a list of common ones, read from a resource on first use, then weighs
 * its length and the kinds of characters in it. The rating's numeric value is the index into the
 * table of looks.
 */
#include "pkg_core/password_strength.h"

#include <QFile>
#include <QSet>

#include <array>

// Resources of a static library are only linked in when something refers to them.
static void initPkgCoreResources()
{
    // The macro cannot be used inside a namespace, which is why this function stands outside zt.
    Q_INIT_RESOURCE(pkg_core);
}

namespace zt::PasswordStrengths {

namespace {

const QSet<QString> &commonPasswords()
{
    // Filled once; if the resource cannot be opened, the set stays empty and no password counts as
    // common.
    static const QSet<QString> set = [] {
        initPkgCoreResources();
        QSet<QString> words;
        QFile file(QStringLiteral(":/pkg_core/common-passwords.txt"));
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            words.reserve(lines.size());
            for (const QByteArray &line : lines) {
                if (!line.isEmpty())
                    words.insert(QString::fromUtf8(line));
            }
        }
        return words;
    }();
    return set;
}

struct StrengthLook
{
    double fraction;
    quint32 color;
};

// The order must follow the values of PasswordStrength, which barFraction and color use as
// indices.
constexpr std::array<StrengthLook, 5> looks = {{
    {0.075, 0xFF8B0000}, // alreadyExposed: dark red
    {0.15, 0xFFE53935},  // weak: red
    {0.4, 0xFFFB8C00},   // medium: orange
    {0.75, 0xFF7CB342},  // strong: light green
    {1.0, 0xFF2E7D32},   // secure: green
}};

bool isSymbol(QChar c)
{
    static const QString symbols = QStringLiteral("!@#$%&*()?\u00A3-_=");
    return symbols.contains(c);
}

} // namespace

bool isCommonPassword(const QString &password)
{
    return commonPasswords().contains(password);
}

std::optional<PasswordStrength> calculate(const QString &password)
{
    if (password.isEmpty())
        return std::nullopt;
    if (isCommonPassword(password))
        return PasswordStrength::alreadyExposed;
    // Up to nine UTF-16 units are weak whatever they mix: "Ab1!Ab1!x" ends here.
    if (password.size() <= 9)
        return PasswordStrength::weak;
    bool lower = false, upper = false, digit = false, symbol = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        lower = lower || (u >= u'a' && u <= u'z');
        upper = upper || (u >= u'A' && u <= u'Z');
        digit = digit || (u >= u'0' && u <= u'9');
        symbol = symbol || isSymbol(c);
    }
    // Counts kinds, not characters: "abcdefghij1" has lower case and digits, so 2, medium. Letters
    // outside a-z and A-Z add nothing.
    switch (int(lower) + int(upper) + int(digit) + int(symbol)) {
    case 4:
        return PasswordStrength::secure;
    case 3:
        return PasswordStrength::strong;
    case 2:
        return PasswordStrength::medium;
    default:
        return PasswordStrength::weak;
    }
}

double barFraction(PasswordStrength strength)
{
    return looks.at(static_cast<size_t>(strength)).fraction;
}

quint32 color(PasswordStrength strength)
{
    return looks.at(static_cast<size_t>(strength)).color;
}

} // namespace zt::PasswordStrengths
