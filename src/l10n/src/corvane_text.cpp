/*
 * Names the text table and the class through macros, which must be defined before the includes
 * that follow them. A locale is first turned into a language by ZTTextTable, and that language
 * then selects the texts.
 */
#include "l10n/corvane_text.h"

#include <array>

namespace zt {

namespace {
#define ZT_TEXT_TABLE_FILE "l10n/corvane_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

CorvaneText::CorvaneText(Language language)
    : SharedText(language)
{}

bool isSupportedCorvaneTextLocale(const QLocale &locale)
{
    return ZTTextTable::isSupported(locale);
}

const CorvaneText &lookupCorvaneText(const QLocale &locale)
{
    return CorvaneText::of(ZTTextTable::languageOf(locale, "CorvaneText"));
}

#define ZT_TEXT_CLASS CorvaneText
#include "l10n/corvane_text_class.inc"
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
