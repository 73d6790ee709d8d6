#pragma once

#include "l10n/shared_text.h"

#include <QLocale>

namespace zt {

// The texts that only src/core shows (its file system too), above those of SharedText: core
// sources name this class (its current() gives the shared texts too), and a new text of its
// table (corvane_text_table.inc) recompiles the sources that name it: the core's, the
// definition settings forms (src/widgets/metadata_forms, which show core texts) and the
// application sources that show a core text; no other widget. The widgets' and the
// application's texts derive from SharedText beside it. A screen takes its texts from current()
// each time it shows them and reads them again on QEvent::LanguageChange.
class CorvaneText : public SharedText
{
public:
    // A constant text named as a value (&CorvaneText::loginTitle), read in the language of the
    // moment: (CorvaneText::current().*text)().
    using Member = QString (CorvaneText::*)() const;

    explicit CorvaneText(Language language);

    // The texts of the default locale's language: English for English, Dutch otherwise.
    static const CorvaneText &current();
    // The texts of one language.
    static const CorvaneText &of(Language language);
    static std::span<const Row> rows();

#define ZT_TEXT_TABLE_FILE "l10n/corvane_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;
};

// The texts for a locale: English for any English locale, Dutch for any Dutch one; any other
// language throws ZTUnsupportedLocaleError naming the locale.
const CorvaneText &lookupCorvaneText(const QLocale &locale);
bool isSupportedCorvaneTextLocale(const QLocale &locale);

} // namespace zt
