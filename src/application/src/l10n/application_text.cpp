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

std::span<const ApplicationText::Row> ApplicationText::rows()
{
    return kRows;
}

QString ApplicationText::form(int row, int f) const
{
    return ZTTextTable::text(kRows[row], language(), f);
}

const ApplicationText &ApplicationText::of(Language language)
{
    static const ApplicationText en(ZTTextLanguage::en);
    static const ApplicationText nl(ZTTextLanguage::nl);
    return language == ZTTextLanguage::en ? en : nl;
}

const ApplicationText &ApplicationText::current()
{
    return of(ZTTextTable::displayLanguage(QLocale()));
}

#define ZT_TEXT_CLASS ApplicationText
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
