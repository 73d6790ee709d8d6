#pragma once

#include <QLocale>
#include <QString>

#include <span>
#include <stdexcept>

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

class ZTUnsupportedLocaleError final : public std::runtime_error
{
public:
    explicit ZTUnsupportedLocaleError(const QString &locale);
};

// The client's texts in one language. Members are declared by the one table of texts
// (corvane_text_table.inc); a screen takes its texts from current() each time it shows them
// and reads them again on QEvent::LanguageChange.
class CorvaneText final
{
public:
    enum class Language { en, nl };
    enum class Kind { constant, arguments, counted };

    // One row of the table: the English and Dutch forms (one form, or zero, one and other).
    struct Row
    {
        const char *member;
        Kind kind;
        int arity;
        const char *en[3];
        const char *nl[3];
    };

    explicit CorvaneText(Language language);

    Language language() const { return m_language; }
    bool isDutch() const { return m_language == Language::nl; }
    // The canonical name of the language, "en" or "nl".
    QString localeName() const;

    // The texts of the default locale's language: English for English, Dutch otherwise.
    static const CorvaneText &current();
    static std::span<const Row> rows();
    // The text with %1..%9 replaced by the arguments in one pass (a value is never re-read).
    static QString fill(const QString &text, std::initializer_list<ZTTextArg> args);

#define ZT_TEXT_P1 const ZTTextArg &a1
#define ZT_TEXT_P2 ZT_TEXT_P1, const ZTTextArg &a2
#define ZT_TEXT_P3 ZT_TEXT_P2, const ZTTextArg &a3
#define ZT_TEXT_P4 ZT_TEXT_P3, const ZTTextArg &a4
#define ZT_TEXT_C0 qint64 n
#define ZT_TEXT_C1 ZT_TEXT_P1, qint64 n
#define ZT_TEXT_C2 ZT_TEXT_P2, qint64 n
#define ZT_TEXT_C3 ZT_TEXT_P3, qint64 n
#define ZT_TEXT(member, en, nl) QString member() const;
#define ZT_TEXT_ARGS(member, arity, en, nl) QString member(ZT_TEXT_P##arity) const;
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne) QString member(ZT_TEXT_C##arity) const;
#include "l10n/corvane_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT

private:
    QString text(int row, int form) const;

    Language m_language;
};

// The texts for a locale: English for any English locale, Dutch for any Dutch one; any other
// language throws ZTUnsupportedLocaleError naming the locale.
const CorvaneText &lookupCorvaneText(const QLocale &locale);
bool isSupportedCorvaneTextLocale(const QLocale &locale);

} // namespace zt
