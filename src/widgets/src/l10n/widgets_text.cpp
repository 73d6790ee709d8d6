/*
 * Builds the WidgetsText class from shared include templates, which read the table file, class
 * name and count form from the macros defined around them.
 */
#include "widgets/l10n/widgets_text.h"

#include <array>

namespace zt {

namespace {
#define ZT_TEXT_TABLE_FILE "widgets/l10n/widgets_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

WidgetsText::WidgetsText(Language language)
    : SharedText(language)
{}

#define ZT_TEXT_CLASS WidgetsText
#include "l10n/corvane_text_class.inc"
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
