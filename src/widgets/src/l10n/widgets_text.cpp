#include "widgets/l10n/widgets_text.h"

#include <array>

namespace zt {

namespace {
#define ZT_TEXT_TABLE_FILE "widgets/l10n/widgets_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

WidgetsText::WidgetsText(Language language)
    : CorvaneText(language)
{}

std::span<const WidgetsText::Row> WidgetsText::rows()
{
    return kRows;
}

QString WidgetsText::form(int row, int f) const
{
    return ZTTextTable::text(kRows[row], language(), f);
}

const WidgetsText &WidgetsText::of(Language language)
{
    static const WidgetsText en(ZTTextLanguage::en);
    static const WidgetsText nl(ZTTextLanguage::nl);
    return language == ZTTextLanguage::en ? en : nl;
}

const WidgetsText &WidgetsText::current()
{
    return of(ZTTextTable::displayLanguage(QLocale()));
}

#define ZT_TEXT_CLASS WidgetsText
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
