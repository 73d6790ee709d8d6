/*
 * Holds the rich text editor's texts in English and Dutch and picks the set for a widget, a locale
 * or the application's default locale. The lookups end in richTextTexts, which hands out one of
 * two shared objects; the texts themselves come from the table file named below.
 */
#include "pkg_rich_text_widgets/l10n/rich_text_editor_text.h"

#include <QWidget>

namespace zt {

namespace {

#define ZT_TEXT_TABLE_FILE "pkg_rich_text_widgets/l10n/rich_text_editor_text_table.inc"
#include "pkg_core/zt_text_rows.inc"

const RichTextEditorText &richTextTexts(ZTTextLanguage language)
{
    // Both are built on the first call and live until the program ends, so callers may keep the
    // reference.
    static const RichTextEditorText en(ZTTextLanguage::en);
    static const RichTextEditorText nl(ZTTextLanguage::nl);
    return language == ZTTextLanguage::en ? en : nl;
}

} // namespace

RichTextEditorText::RichTextEditorText(Language language)
    : m_language(language)
{}

const RichTextEditorText &RichTextEditorText::of(const QWidget *context)
{
    return richTextTexts(ZTTextTable::displayLanguage(context ? context->locale() : QLocale()));
}

const RichTextEditorText &RichTextEditorText::current()
{
    return of(nullptr);
}

const RichTextEditorText &lookupRichTextEditorText(const QLocale &locale)
{
    return richTextTexts(ZTTextTable::languageOf(locale, "RichTextEditorText"));
}

std::span<const ZTTextRow> RichTextEditorText::rows()
{
    return kRows;
}

QString RichTextEditorText::form(int row, int f) const
{
    return ZTTextTable::text(kRows[row], m_language, f);
}

#define ZT_TEXT_CLASS RichTextEditorText
#include "pkg_core/zt_text_definitions.inc"
#undef ZT_TEXT_CLASS
#undef ZT_TEXT_TABLE_FILE

} // namespace zt
