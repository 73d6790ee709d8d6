/*
 * Supplies the filename composer's texts per language from a table of rows that an include brings
 * in. The language is taken from PkgWidgetsText, for a given widget or for the current setting, so
 * these texts switch together with the widgets' own.
 */
#include "pkg_filename_composer_material/l10n/filename_composer_text.h"

#include "pkg_widgets/l10n/pkg_widgets_text.h"

namespace zt {

namespace {

#define ZT_TEXT_TABLE_FILE "pkg_filename_composer_material/l10n/filename_composer_text_table.inc"
#include "pkg_core/zt_text_rows.inc"

const FilenameComposerText &composerTexts(ZTTextLanguage language)
{
    // Both tables are built on first use and live until the program ends, so the references handed
    // out stay valid. A language other than en gets the nl texts.
    static const FilenameComposerText en(ZTTextLanguage::en);
    static const FilenameComposerText nl(ZTTextLanguage::nl);
    return language == ZTTextLanguage::en ? en : nl;
}

} // namespace

FilenameComposerText::FilenameComposerText(Language language)
    : m_language(language)
{}

const FilenameComposerText &FilenameComposerText::of(const QWidget *context)
{
    return composerTexts(PkgWidgetsText::of(context).language());
}

const FilenameComposerText &FilenameComposerText::current()
{
    return composerTexts(PkgWidgetsText::current().language());
}

std::span<const ZTTextRow> FilenameComposerText::rows()
{
    return kRows;
}

QString FilenameComposerText::form(int row, int f) const
{
    return ZTTextTable::text(kRows[row], m_language, f);
}

#define ZT_TEXT_CLASS FilenameComposerText
#include "pkg_core/zt_text_definitions.inc"
#undef ZT_TEXT_CLASS
#undef ZT_TEXT_TABLE_FILE

} // namespace zt
