/*
 * Stores the language, which derived text classes pass up to this constructor, and leaves the
 * filling of placeholders to ZTTextTable. Macros name the table and the class ahead of the
 * includes.
 */
#include "l10n/shared_text.h"

#include <array>

namespace zt {

namespace {
#define ZT_TEXT_TABLE_FILE "l10n/shared_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

SharedText::SharedText(Language language)
    : m_language(language)
{}

QString SharedText::fill(const QString &text, std::initializer_list<ZTTextArg> args)
{
    return ZTTextTable::fill(text, args);
}

#define ZT_TEXT_CLASS SharedText
#include "l10n/corvane_text_class.inc"
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
