#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <stdexcept>

// The common form of the bilingual text tables (the client's and the widget kit's): one row per
// member with its English and Dutch forms, placeholders %1..%n, counted texts with a zero, one
// and other form.
namespace zt {

// One value put into a placeholder: a text or a number in plain decimal digits.
struct ZTTextArg
{
    QString text;
    ZTTextArg(const QString &t) // NOLINT: texts and numbers convert implicitly
        : text(t)
    {}
    ZTTextArg(int n) // NOLINT
        : text(QString::number(n))
    {}
    ZTTextArg(qint64 n) // NOLINT
        : text(QString::number(n))
    {}
    ZTTextArg(double n) // NOLINT
        : text(QString::number(n))
    {}
};

// A text table asked for a language it does not have.
class ZTUnsupportedLocaleError final : public std::runtime_error
{
public:
    ZTUnsupportedLocaleError(const char *table, const QString &locale);
};

enum class ZTTextKind { constant, arguments, counted };
enum class ZTTextLanguage { en, nl };

// One row of a table: the English and Dutch forms (one form, or zero, one and other).
struct ZTTextRow
{
    const char *member;
    ZTTextKind kind;
    int arity;
    const char *en[3];
    const char *nl[3];
};

namespace ZTTextTable {

// The text with %1..%9 replaced by the arguments in one pass (a value is never re-read).
QString fill(const QString &text, std::initializer_list<ZTTextArg> args);
// English and Dutch plural forms: 0 zero, 1 one, 2 other (every other count).
int pluralForm(qint64 n);
// A row's form in the language.
QString text(const ZTTextRow &row, ZTTextLanguage language, int form);
// "en" or "nl".
QString localeName(ZTTextLanguage language);
bool isSupported(const QLocale &locale);
// English for any English locale, Dutch for any Dutch one; any other language throws
// ZTUnsupportedLocaleError naming the table and the locale.
ZTTextLanguage languageOf(const QLocale &locale, const char *table);
// What drawing code shows, so that it never throws: English for English, Dutch otherwise.
ZTTextLanguage displayLanguage(const QLocale &locale);
// What is wrong with a table, one "member: fault" line each: a member given twice, a form
// missing or empty in one language (each of a counted text's three), placeholders that differ
// between the languages, a placeholder beyond the arguments and count, an argument no form
// shows. Empty when the table is whole.
QStringList problems(std::span<const ZTTextRow> rows);

} // namespace ZTTextTable

} // namespace zt

// Parameter lists of the table members: arguments, then the count of a counted text.
#define ZT_TEXT_P1 const ZTTextArg &a1
#define ZT_TEXT_P2 ZT_TEXT_P1, const ZTTextArg &a2
#define ZT_TEXT_P3 ZT_TEXT_P2, const ZTTextArg &a3
#define ZT_TEXT_P4 ZT_TEXT_P3, const ZTTextArg &a4
#define ZT_TEXT_C0 qint64 n
#define ZT_TEXT_C1 ZT_TEXT_P1, qint64 n
#define ZT_TEXT_C2 ZT_TEXT_P2, qint64 n
#define ZT_TEXT_C3 ZT_TEXT_P3, qint64 n
#define ZT_TEXT_ARGS_FILL_1 a1
#define ZT_TEXT_ARGS_FILL_2 a1, a2
#define ZT_TEXT_ARGS_FILL_3 a1, a2, a3
#define ZT_TEXT_ARGS_FILL_4 a1, a2, a3, a4
#define ZT_TEXT_COUNT_FILL_0 count
#define ZT_TEXT_COUNT_FILL_1 a1, count
#define ZT_TEXT_COUNT_FILL_2 a1, a2, count
#define ZT_TEXT_COUNT_FILL_3 a1, a2, a3, count
