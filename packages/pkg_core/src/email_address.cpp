/*
 * Checks the form of an e-mail address without looking anything up. isValid splits the text at its
 * last "@" and hands the left side to isLocalPart and the right side to isDomain. Each side then
 * has two forms, told apart by the first character: a quoted string or dot-separated atoms on the
 * left, a bracketed IP literal or a domain name on the right. The helpers keep no state and answer
 * false at the first violation.
 */
#include "pkg_core/email_address.h"

#include <QList>
#include <QStringView>

namespace zt::EmailAddresses {

namespace {

// The DNS limit for one label, compared here with the number of UTF-16 units.
constexpr int kMaxLabelLength = 63;

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters, digits and marks beyond ASCII: international addresses.
bool isInternational(char32_t c)
{
    // The lower bound leaves ASCII to the other tests, so that each ASCII character has one rule.
    return c >= 0x80 && (QChar::isLetterOrNumber(c) || QChar::isMark(c));
}

bool isAtomChar(char32_t c)
{
    static const QString kSpecials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    // The range test comes before the cast because narrowing to 16 bits would turn a higher code
    // point into a different character.
    return isAsciiLetterOrDigit(c) || isInternational(c) ||
           (c < 0x80 && kSpecials.contains(QChar(static_cast<char16_t>(c))));
}

bool isDotAtoms(QStringView local)
{
    for (const QStringView atom : local.split(u'.')) {
        if (atom.isEmpty())
            return false; // a leading, trailing or doubled dot
        // Full code points are tested, so a letter stored as a surrogate pair is judged as one
        // character and not as two halves.
        for (const char32_t c : atom.toUcs4())
            if (!isAtomChar(c))
                return false;
    }
    return true;
}

// One string in double quotes: anything printable but a bare quote or backslash, and a
// backslash before any printable character.
bool isQuotedString(QStringView local)
{
    // The size test keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (local.size() < 2 || !local.startsWith(u'"') || !local.endsWith(u'"'))
        return false;
    const QList<uint> inner = local.mid(1, local.size() - 2).toUcs4();
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const char32_t c = inner[i];
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == '"')
            return false;
        if (c == '\\') {
            // The increment consumes the escaped character, so an escaped quote does not reach the
            // bare quote test. A backslash at the very end has nothing to escape and fails.
            if (++i == inner.size() || inner[i] < 0x20 || inner[i] == 0x7F)
                return false;
        }
    }
    return true;
}

bool isLocalPart(QStringView local)
{
    // The quotes of a quoted string count towards the length.
    if (local.isEmpty() || local.size() > kMaxLocalLength)
        return false;
    return local.startsWith(u'"') ? isQuotedString(local) : isDotAtoms(local);
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kMaxLabelLength || label.startsWith(u'-') ||
        label.endsWith(u'-'))
        return false;
    for (const char32_t c : label.toUcs4())
        if (!isAsciiLetterOrDigit(c) && !isInternational(c) && c != '-')
            return false;
    return true;
}

bool isDomainName(QStringView domain)
{
    // Empty pieces are kept by the split, so a leading, trailing or doubled dot yields an empty
    // label, which isLabel rejects.
    const QList<QStringView> labels = domain.split(u'.');
    // A name without a dot, such as "localhost", does not pass.
    if (labels.size() < 2)
        return false;
    for (const QStringView label : labels)
        if (!isLabel(label))
            return false;
    return true;
}

bool isIPv4(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QStringView part : parts) {
        // At most three digits keep the value below 1000, so the sum cannot overflow; leading
        // zeros are accepted.
        if (part.isEmpty() || part.size() > 3)
            return false;
        int value = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        if (value > 255)
            return false;
    }
    return true;
}

bool isHexGroup(QStringView group)
{
    if (group.isEmpty() || group.size() > 4)
        return false;
    // Digits and the letters a to f lie at or below "f" once lower-cased, so this comparison
    // removes just g to z.
    for (const QChar c : group)
        if (!isAsciiLetterOrDigit(c.unicode()) || c.toLower() > u'f')
            return false;
    return true;
}

// Eight groups of up to four hex digits, the last two possibly written as an IPv4 address, and
// one run of zero groups possibly written as "::".
bool isIPv6(QStringView text)
{
    // The second search starts one character after the first hit, so ":::" is refused as well.
    const qsizetype gap = text.indexOf(u"::");
    if (gap >= 0 && text.indexOf(u"::", gap + 1) >= 0)
        return false;
    // Adds the groups of one side to count and fails on a malformed one. An empty side is fine, as
    // in "::1".
    const auto groups = [](QStringView part, bool last, int &count) {
        if (part.isEmpty())
            return true;
        const QList<QStringView> items = part.split(u':');
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (last && i + 1 == items.size() && items[i].contains(u'.')) {
                if (!isIPv4(items[i]))
                    return false;
                // A dotted IPv4 tail fills 32 bits, the room of two groups.
                count += 2;
            } else if (isHexGroup(items[i])) {
                ++count;
            } else {
                return false;
            }
        }
        return true;
    };
    int count = 0;
    if (gap < 0)
        return groups(text, true, count) && count == 8;
    // The IPv4 tail may stand only at the very end, hence false for the left side. The gap must
    // replace at least one group, hence at most seven written ones: "1::2" counts 2 and passes.
    return groups(text.left(gap), false, count) && groups(text.mid(gap + 2), true, count) &&
           count <= 7;
}

bool isDomainLiteral(QStringView literal)
{
    static const QString kIPv6Tag = QStringLiteral("IPv6:");
    const QStringView inner = literal.mid(1, literal.size() - 2);
    if (inner.startsWith(kIPv6Tag, Qt::CaseInsensitive))
        return isIPv6(inner.mid(kIPv6Tag.size()));
    // An IPv6 literal is accepted without its tag too.
    return isIPv4(inner) || isIPv6(inner);
}

bool isDomain(QStringView domain)
{
    if (domain.startsWith(u'['))
        return domain.endsWith(u']') && isDomainLiteral(domain);
    return isDomainName(domain);
}

} // namespace

bool isValid(const QString &text)
{
    // The limit itself is already too long.
    if (text.size() >= kMaxLength)
        return false;
    // The domain holds no "@"; a quoted local part may.
    const qsizetype at = text.lastIndexOf(u'@');
    if (at < 0)
        return false;
    const QStringView view(text);
    return isLocalPart(view.left(at)) && isDomain(view.mid(at + 1));
}

} // namespace zt::EmailAddresses
