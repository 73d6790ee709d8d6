/*
 * Builds the gallery's sample texts from one table: the included files expand it into rows and
 * member functions, and form() fetches a row's text in the instance's language.
 */
#include "gallery/gallery_text.h"

#include <QLocale>

#include <array>

namespace zt::gallery {

namespace {
#define ZT_TEXT_TABLE_FILE "gallery/gallery_text_table.inc"
#include "pkg_core/zt_text_rows.inc"
} // namespace

GalleryText::GalleryText(Language language)
    : m_language(language)
{}

const GalleryText &GalleryText::current()
{
    // Both instances last until the program ends, so a returned reference stays valid after the
    // locale changes; it just keeps its old language.
    static const GalleryText en(ZTTextLanguage::en);
    static const GalleryText nl(ZTTextLanguage::nl);
    return ZTTextTable::displayLanguage(QLocale()) == ZTTextLanguage::en ? en : nl;
}

std::span<const ZTTextRow> GalleryText::rows()
{
    return kRows;
}

std::function<QString()> GalleryText::provider(Member text)
{
    return [text] { return now(text); };
}

QString GalleryText::form(int row, int f) const
{
    // The row indexes the table directly, so it has to be a valid position in kRows.
    return ZTTextTable::text(kRows[row], m_language, f);
}

#define ZT_TEXT_CLASS GalleryText
#define ZT_TEXT_COUNT_VALUE(n) n
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt::gallery

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
