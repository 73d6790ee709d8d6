/*
 * Gives access to a table of texts in two languages through one shared object per language; the
 * macros defined here set up the shared include files that follow them.
 */
#include "pkg_penrova/l10n/penrova_text.h"

namespace zt::penrova_l10n {

namespace {

#define ZT_TEXT_TABLE_FILE "pkg_penrova/l10n/penrova_text_table.inc"
#include "pkg_core/zt_text_rows.inc"

} // namespace

PenrovaText::PenrovaText(Language language)
    : m_language(language)
{}

const PenrovaText &PenrovaText::of(Language language)
{
    // Function-local statics are built once, on first use, and the returned references stay valid
    // until the program ends.
    static const PenrovaText en(ZTTextLanguage::en);
    static const PenrovaText nl(ZTTextLanguage::nl);
    // Anything other than en gets nl.
    return language == ZTTextLanguage::en ? en : nl;
}

const PenrovaText &PenrovaText::forLocale(const QLocale &locale)
{
    return of(ZTTextTable::displayLanguage(locale));
}

const PenrovaText &lookupPenrovaText(const QLocale &locale)
{
    return PenrovaText::of(ZTTextTable::languageOf(locale, "PenrovaText"));
}

std::span<const ZTTextRow> PenrovaText::rows()
{
    return kRows;
}

QString PenrovaText::form(int row, int f) const
{
    // The row is not range-checked, so it must be a valid index into kRows.
    return ZTTextTable::text(kRows[row], m_language, f);
}

#define ZT_TEXT_CLASS PenrovaText
#define ZT_TEXT_COUNT_VALUE(n) QString::number(n)
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt::penrova_l10n

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
