#include "pkg_core/string_extension.h"

#include "pkg_core/int_extension.h"
#include "pkg_core/zt_regexes.h"

#include <QHash>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace zt::StringExtension {

bool equals(const std::optional<QString> &a, const std::optional<QString> &b)
{
    // Two absent values are equal, but an absent value differs from an empty text.
    return a == b;
}

bool notEquals(const std::optional<QString> &a, const std::optional<QString> &b)
{
    return !equals(a, b);
}

bool equalsIgnoreCase(const QString &s, const QString &other)
{
    return s.toLower() == other.toLower();
}

bool notEqualsIgnoreCase(const QString &s, const QString &other)
{
    return !equalsIgnoreCase(s, other);
}

int compareToIgnoreCase(const QString &s, const QString &other)
{
    // Orders by UTF-16 code units after lowering, not by the rules of a language.
    return QString::compare(s.toLower(), other.toLower(), Qt::CaseSensitive);
}

bool containsIgnoreCase(const QString &s, const QString &other)
{
    return s.toLower().contains(other.toLower());
}

bool startsWithIgnoreCase(const QString &s, const QString &other)
{
    return s.toLower().startsWith(other.toLower());
}

bool endsWithIgnoreCase(const QString &s, const QString &other)
{
    return s.toLower().endsWith(other.toLower());
}

bool notContains(const QString &s, const QString &other)
{
    return !s.contains(other);
}

bool containsAny(const QString &s, const QStringList &others)
{
    // An empty list gives false; an empty entry matches any text.
    return std::any_of(others.cbegin(), others.cend(),
                       [&s](const QString &o) { return s.contains(o); });
}

bool notContainsAny(const QString &s, const QStringList &others)
{
    return !containsAny(s, others);
}

bool startsWithAny(const QString &s, const QStringList &others)
{
    return std::any_of(others.cbegin(), others.cend(),
                       [&s](const QString &o) { return s.startsWith(o); });
}

bool isUpperCase(const QString &s)
{
    // Means that upper-casing changes nothing, so "123" and the empty text also count.
    return s == s.toUpper();
}

bool isBlank(const QString &s)
{
    return trimAll(s).isEmpty();
}

bool isNotBlank(const QString &s)
{
    return !isBlank(s);
}

bool isInteger(const QString &s)
{
    return ZTRegexes::reInteger().match(s).hasMatch();
}

size_t fastHash(const QString &s)
{
    return qHash(QStringView(s));
}

QString beforeFirst(const QString &s, const QString &separator)
{
    const qsizetype i = s.indexOf(separator);
    // For "a.b.c" and "." this gives "a", beforeLast "a.b", afterFirst "b.c" and afterLast "c".
    return i < 0 ? s : s.left(i);
}

QString beforeLast(const QString &s, const QString &separator)
{
    const qsizetype i = s.lastIndexOf(separator);
    return i < 0 ? s : s.left(i);
}

QString afterFirst(const QString &s, const QString &separator)
{
    const qsizetype i = s.indexOf(separator);
    return i < 0 ? s : s.mid(i + separator.size());
}

QString afterLast(const QString &s, const QString &separator)
{
    const qsizetype i = s.lastIndexOf(separator);
    return i < 0 ? s : s.mid(i + separator.size());
}

QString afterFirstAndIncluding(const QString &s, const QString &separator)
{
    const qsizetype i = s.indexOf(separator);
    // Keeps the separator: "a.b.c" gives ".b.c".
    return i < 0 ? s : s.mid(i);
}

QString between(const QString &s, const QString &start, const QString &end)
{
    // The end is searched only after the start: "a]b[c]d" between "[" and "]" gives "c". Without
    // the start mark the result begins at the front of the text.
    return beforeFirst(afterFirst(s, start), end);
}

QString getRange(const QString &s, qsizetype start, std::optional<qsizetype> end)
{
    // Only a bad start throws. A start equal to the size is allowed and gives an empty text; an
    // end past the text is cut back, and one at or before the start gives an empty text.
    if (start < 0 || start > s.size())
        throw std::out_of_range("getRange: start outside the text");
    const qsizetype stop = std::min(end.value_or(s.size()), s.size());
    return stop <= start ? QString() : s.mid(start, stop - start);
}

QString slice(const QString &s, qsizetype start, std::optional<qsizetype> end)
{
    return stringSlice(s, start, end);
}

qsizetype count(const QString &s, const QString &pattern)
{
    // Also keeps the loop finite: an empty pattern would be found at the same place again and
    // again.
    if (pattern.isEmpty())
        return s.size();
    qsizetype n = 0;
    // Goes on after each hit, so hits do not overlap: "aaaa" holds "aa" twice.
    for (qsizetype i = s.indexOf(pattern); i >= 0; i = s.indexOf(pattern, i + pattern.size()))
        ++n;
    return n;
}

QString trimMid(const QString &s)
{
    // Nothing to fold, and the pattern is compiled on its first use.
    if (s.size() < 2)
        return s;
    QString out = s;
    return out.replace(ZTRegexes::reMultipleSpaces(), QStringLiteral(" "));
}

QString trimAll(const QString &s)
{
    return trimMid(s.trimmed());
}

QString capitalizeFirst(const QString &s)
{
    if (s.isEmpty())
        return s;
    // The rest keeps its case: "fooBar" becomes "FooBar".
    return s.left(1).toUpper() + s.mid(1);
}

namespace {

QString caseConversion(const QString &s, QChar joiner)
{
    // Without this, "ABC" would be split at each letter into "a-b-c".
    if (isUpperCase(s))
        return s.toLower();
    QString text = s;
    // The form with both spaces must go first: "Foo & bar" becomes the single word "Foobar".
    // Removing " &" first would leave a space and give two words.
    text.remove(QStringLiteral(" & ")).remove(QStringLiteral(" &")).remove(QStringLiteral("& "));
    QString words;
    const QStringList parts = trimAll(text).split(QLatin1Char(' '));
    for (const QString &word : parts)
        words += capitalizeFirst(word);
    QString out;
    out.reserve(words.size() * 2);
    for (const QChar c : words) {
        // Each capital A-Z opens a new part, so "FooBar" becomes "-foo-bar"; the joiner in front
        // is removed below.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out += joiner;
            out += c.toLower();
        } else {
            out += c;
        }
    }
    if (out.startsWith(joiner))
        out.remove(0, 1);
    // Rejoins a leading "ZT", which the loop has split: "ZTDateTime" gives "z-t-date-time", then
    // "zt-date-time".
    const QString splitPrefix = QStringLiteral("z") + joiner + QStringLiteral("t") + joiner;
    if (out.startsWith(splitPrefix))
        out.replace(0, splitPrefix.size(), QStringLiteral("zt") + joiner);
    return out;
}

} // namespace

QString camelCaseToDashCase(const QString &s)
{
    return caseConversion(s, QLatin1Char('-'));
}

QString camelCaseToSnakeCase(const QString &s)
{
    // An underscore already in the text meets the one added before a capital: "foo_Bar" gives
    // "foo__bar", then "foo_bar".
    return caseConversion(s, QLatin1Char('_')).replace(QStringLiteral("__"), QStringLiteral("_"));
}

QString removeDiacritics(const QString &s)
{
    // Decomposition turns "é" into "e" and a separate accent, which the loop can drop. Letters
    // with no decomposition, such as "ø", stay. The last step recomposes what is left.
    const QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
            category != QChar::Mark_Enclosing)
            out += c;
    }
    return out.normalized(QString::NormalizationForm_C);
}

QString toSafeFilename(const QString &s)
{
    QString out = removeDiacritics(s);
    // These are the Unicode hyphens and dashes from U+2010 to U+2015.
    for (char16_t dash = 0x2010; dash <= 0x2015; ++dash)
        out.replace(QChar(dash), QLatin1Char('-'));
    for (const char c : {',', ' ', ';', '/', '\\', ':', '\'', '"', '\0'})
        out.replace(QLatin1Char(c), QLatin1Char('_'));
    // Neighbouring replacements fold together: "a, b" gives "a__b", then "a_b".
    out.replace(QStringLiteral("__"), QStringLiteral("_"));
    out = trimAll(out);
    // The name is joined to a folder: it must name an entry inside it.
    if (out.isEmpty() || out == QStringLiteral(".") || out == QStringLiteral(".."))
        return QStringLiteral("_");
    return out;
}

QString removeAll(const QString &s, const QString &text)
{
    QString out = s;
    return out.remove(text);
}

QString suffix(const QString &s, const QString &text)
{
    return s + text;
}

QString xmlEscape(const QString &s)
{
    QString out = s;
    // The ampersand must go first, or the entities written by the later steps would be escaped
    // again: "&lt;" would become "&amp;lt;".
    out.replace(QStringLiteral("&"), QStringLiteral("&amp;"))
        .replace(QStringLiteral("\""), QStringLiteral("&quot;"))
        .replace(QStringLiteral("'"), QStringLiteral("&apos;"))
        .replace(QStringLiteral("<"), QStringLiteral("&lt;"))
        .replace(QStringLiteral(">"), QStringLiteral("&gt;"));
    return out;
}

QString resolveSoftHyphen(const QString &s)
{
    // A text that is just two hyphens keeps them; elsewhere the pair marks a soft hyphen.
    if (s == QStringLiteral("--"))
        return s;
    QString out = s;
    return out.replace(QStringLiteral("--"), QString(QChar(0x00AD)));
}

namespace {

// Sign, decimal digits or "0x" and hexadecimal digits, surrounding whitespace ignored.
std::optional<qint64> parseInteger(const QString &s)
{
    static const QRegularExpression form(QStringLiteral("^([+-]?)(?:0[xX]([0-9a-fA-F]+)|(\\d+))$"));
    const QRegularExpressionMatch m = form.match(s.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const bool negative = m.capturedView(1) == u"-";
    const bool hex = m.capturedLength(2) > 0;
    bool ok = false;
    const qulonglong magnitude =
        (hex ? m.capturedView(2) : m.capturedView(3)).toULongLong(&ok, hex ? 16 : 10);
    if (!ok)
        return std::nullopt;
    // The negative range reaches one further than the positive: a magnitude of 9223372036854775808
    // is accepted only with a minus sign. Working unsigned lets the negation wrap instead of
    // overflowing a signed value.
    const auto limit = static_cast<qulonglong>(std::numeric_limits<qint64>::max());
    if (!negative && magnitude <= limit)
        return static_cast<qint64>(magnitude);
    if (negative && magnitude <= limit + 1)
        return static_cast<qint64>(0 - magnitude);
    return std::nullopt;
}

std::optional<double> parseReal(const QString &s)
{
    bool ok = false;
    const double value = s.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

qint64 toInt(const QString &s)
{
    // Exact integers come first, since a double cannot hold every large one. Other numbers are
    // truncated toward zero: "-2.7" gives -2 and "1e3" gives 1000.
    if (const auto i = parseInteger(s))
        return *i;
    // Not-a-number and infinities have no integer value: they fall through to the byte size.
    if (const auto d = parseReal(s); d && std::isfinite(*d)) {
        // As a double this constant rounds up to 2^63, which no longer fits qint64, so the
        // comparison must include equality before the cast. Integers too large for parseInteger
        // also arrive here and end at the limit.
        constexpr double bound = 9223372036854775807.0;
        if (*d >= bound)
            return std::numeric_limits<qint64>::max();
        if (*d <= -bound)
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(std::trunc(*d));
    }
    return IntExtension::tryParseBytes(s).value_or(0);
}

double toDouble(const QString &s, double defaultValue)
{
    // No form below reads a blank text, and the patterns are compiled on their first use.
    if (s.trimmed().isEmpty())
        return defaultValue;
    // Real numbers come first here, so a fraction survives. Unlike toInt, this also returns
    // infinities and not-a-number as read.
    if (const auto d = parseReal(s))
        return *d;
    if (const auto i = parseInteger(s))
        return static_cast<double>(*i);
    if (const auto bytes = IntExtension::tryParseBytes(s))
        return static_cast<double>(*bytes);
    return defaultValue;
}

} // namespace zt::StringExtension

namespace zt::StringListExtension {

bool containsIgnoreCase(const QStringList &list, const QString &text)
{
    // Compares whole entries, not parts of them.
    const QString lower = text.toLower();
    return std::any_of(list.cbegin(), list.cend(),
                       [&lower](const QString &item) { return item.toLower() == lower; });
}

} // namespace zt::StringListExtension

namespace zt {

QString stringSlice(const QString &s, qsizetype start, std::optional<qsizetype> end)
{
    const qsizetype n = s.size();
    // Negative positions count from the end: for "hello", -3 and -1 become 2 and 4, giving "ll".
    if (start < 0)
        start += n;
    qsizetype stop = n;
    if (end) {
        stop = *end < 0 ? *end + n : *end;
        stop = std::min(stop, n);
    }
    // Clamped only after the shift: -9 on "hello" becomes -4, then 0.
    start = std::max<qsizetype>(start, 0);
    return start < stop ? s.mid(start, stop - start) : QString();
}

} // namespace zt
