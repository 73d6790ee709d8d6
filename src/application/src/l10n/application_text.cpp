#include "application/l10n/application_text.h"

#include <array>

namespace zt {

namespace {
#define ZT_TEXT_TABLE_FILE "application/l10n/application_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

ApplicationText::ApplicationText(Language language)
    : WidgetsText(language)
{}

#define ZT_TEXT_CLASS ApplicationText
#include "l10n/corvane_text_class.inc"
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
