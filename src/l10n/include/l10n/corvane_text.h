#pragma once

#include "pkg_core/zt_text_table.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <span>

namespace zt {

// The client's texts in one language. Members are declared by the client's table
// (corvane_text_table.inc): the texts of src/core and those that several libraries show. The
// widgets' and the application's own texts are tables of their libraries, in classes derived
// from this one (WidgetsText, ApplicationText), so that a new text recompiles its library only.
// A screen takes its texts from current() each time it shows them and reads them again on
// QEvent::LanguageChange.
class CorvaneText
{
public:
    using Language = ZTTextLanguage;
    using Kind = ZTTextKind;
    using Row = ZTTextRow;
    // A constant text named as a value (&CorvaneText::loginTitle), read in the language of the
    // moment: (CorvaneText::current().*text)().
    using Member = QString (CorvaneText::*)() const;

    explicit CorvaneText(Language language);

    Language language() const { return m_language; }
    bool isDutch() const { return m_language == Language::nl; }
    // The canonical name of the language, "en" or "nl".
    QString localeName() const { return ZTTextTable::localeName(m_language); }

    // The texts of the default locale's language: English for English, Dutch otherwise.
    static const CorvaneText &current();
    // The texts of one language.
    static const CorvaneText &of(Language language);
    static std::span<const Row> rows();
    // The text with %1..%9 replaced by the arguments in one pass (a value is never re-read).
    static QString fill(const QString &text, std::initializer_list<ZTTextArg> args);

#define ZT_TEXT_TABLE_FILE "l10n/corvane_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

// The texts for a locale: English for any English locale, Dutch for any Dutch one; any other
// language throws ZTUnsupportedLocaleError naming the locale.
const CorvaneText &lookupCorvaneText(const QLocale &locale);
bool isSupportedCorvaneTextLocale(const QLocale &locale);
// A provider of a constant text (a label's, a tooltip's) that reads it from the current texts
// of the class that declares it each time, so that a language change reaches it; none gives "".
template <class Texts>
std::function<QString()> currentText(QString (Texts::*text)() const)
{
    return [text] { return text ? (Texts::current().*text)() : QString(); };
}

} // namespace zt
