#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Operations on texts used across the client. Free functions in a namespace named after the
// type they extend; every one is a pure function of its arguments.
namespace zt::StringExtension {

// Null-safe equality: an absent text equals only an absent text.
bool equals(const std::optional<QString> &a, const std::optional<QString> &b);
bool notEquals(const std::optional<QString> &a, const std::optional<QString> &b);

bool equalsIgnoreCase(const QString &s, const QString &other);
bool notEqualsIgnoreCase(const QString &s, const QString &other);
// Negative, 0 or positive, by UTF-16 code units of the lower-case forms.
int compareToIgnoreCase(const QString &s, const QString &other);
bool containsIgnoreCase(const QString &s, const QString &other);
bool startsWithIgnoreCase(const QString &s, const QString &other);
bool endsWithIgnoreCase(const QString &s, const QString &other);
bool notContains(const QString &s, const QString &other);
bool containsAny(const QString &s, const QStringList &others);
bool notContainsAny(const QString &s, const QStringList &others);
bool startsWithAny(const QString &s, const QStringList &others);
// A text without letters, the empty text included, counts as upper case.
bool isUpperCase(const QString &s);
bool isBlank(const QString &s);
bool isNotBlank(const QString &s);
bool isInteger(const QString &s);
// Stable within one run of the program only; never store it.
size_t fastHash(const QString &s);

// The cutting operations return the whole text when the separator does not occur.
QString beforeFirst(const QString &s, const QString &separator);
QString beforeLast(const QString &s, const QString &separator);
QString afterFirst(const QString &s, const QString &separator);
QString afterLast(const QString &s, const QString &separator);
QString afterFirstAndIncluding(const QString &s, const QString &separator);
QString between(const QString &s, const QString &start, const QString &end);
// Throws std::out_of_range when start does not lie within the text; end is clamped.
QString getRange(const QString &s, qsizetype start, std::optional<qsizetype> end = std::nullopt);
QString slice(const QString &s, qsizetype start, std::optional<qsizetype> end = std::nullopt);
// Non-overlapping occurrences from the left; the length of the text for an empty pattern.
qsizetype count(const QString &s, const QString &pattern);

QString trimMid(const QString &s);
QString trimAll(const QString &s);
QString capitalizeFirst(const QString &s);
QString camelCaseToDashCase(const QString &s);
QString camelCaseToSnakeCase(const QString &s);
// A name that can be joined to a folder: never empty, "." or "..", and without a path
// separator or NUL.
QString toSafeFilename(const QString &s);
QString removeAll(const QString &s, const QString &text);
QString suffix(const QString &s, const QString &text);
QString xmlEscape(const QString &s);
QString resolveSoftHyphen(const QString &s);
// Accents removed: the canonical decomposition without its combining marks.
QString removeDiacritics(const QString &s);

// Lenient conversions: integer, then real, then byte size, then the fallback.
qint64 toInt(const QString &s);
double toDouble(const QString &s, double defaultValue = 0.0);

} // namespace zt::StringExtension

namespace zt::StringListExtension {

bool containsIgnoreCase(const QStringList &list, const QString &text);

} // namespace zt::StringListExtension

namespace zt {

// Python-like slicing: negative indexes count from the end, end is limited to the length.
QString stringSlice(const QString &s, qsizetype start, std::optional<qsizetype> end = std::nullopt);

} // namespace zt
