#pragma once

#include "pkg_core/zt_locale_names.h"
#include "pkg_core/zt_text_table.h"

#include <QString>

#include <functional>
#include <span>

namespace zt {

// The texts that more than one library of the client shows, in one language (the table
// shared_text_table.inc). The core's own texts (CorvaneText) and the widgets' (WidgetsText,
// and the application's above them) are classes derived from this one, side by side, so that a
// new core text recompiles no widget, a new widget text no core source, and a new application
// text the application only. Code that several libraries call with
// their texts (a caption, a report) takes this class.
class SharedText
{
public:
    using Language = ZTTextLanguage;
    using Kind = ZTTextKind;
    using Row = ZTTextRow;
    // A constant text named as a value (&SharedText::cancel), read in the language of the
    // moment: (SharedText::current().*text)().
    using Member = QString (SharedText::*)() const;

    explicit SharedText(Language language);

    Language language() const { return m_language; }
    bool isDutch() const { return m_language == Language::nl; }
    // The canonical name of the language, "en" or "nl".
    QString localeName() const { return ZTTextTable::localeName(m_language); }
    // The language with its region, "en_US" or "nl_NL", as the server's jobs take a locale.
    const QString &regionalLocaleName() const { return ZTLocaleNames::ofLanguage(isDutch()); }

    // The texts of the default locale's language: English for English, Dutch otherwise.
    static const SharedText &current();
    // The texts of one language.
    static const SharedText &of(Language language);
    static std::span<const Row> rows();
    // The text with %1..%9 replaced by the arguments in one pass (a value is never re-read).
    static QString fill(const QString &text, std::initializer_list<ZTTextArg> args);

#define ZT_TEXT_TABLE_FILE "l10n/shared_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

// A provider of a constant text (a label's, a tooltip's) that reads it from the current texts
// of the class that declares it each time, so that a language change reaches it; none gives "".
template <class Texts>
std::function<QString()> currentText(QString (Texts::*text)() const)
{
    return [text] { return text ? (Texts::current().*text)() : QString(); };
}

} // namespace zt
