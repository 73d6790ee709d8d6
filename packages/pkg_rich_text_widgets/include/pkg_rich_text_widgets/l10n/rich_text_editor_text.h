#pragma once

#include "pkg_core/zt_text_table.h"

#include <QLocale>
#include <QString>

#include <span>

class QWidget;

namespace zt {

// The rich text editor's own texts in one language (the toolbar's tooltips, its dialogs),
// apart from the rest of the client's. Members are declared by rich_text_editor_text_table.inc.
class RichTextEditorText final
{
public:
    using Language = ZTTextLanguage;
    using Member = QString (RichTextEditorText::*)() const;

    explicit RichTextEditorText(Language language);

    Language language() const { return m_language; }

    // The texts of a widget's locale (inherited from its parents, else the default locale):
    // English for English, Dutch otherwise, so that a control never fails while it draws.
    static const RichTextEditorText &of(const QWidget *context);
    // The texts of the default locale, by the same rule.
    static const RichTextEditorText &current();
    static std::span<const ZTTextRow> rows();

#define ZT_TEXT_TABLE_FILE "pkg_rich_text_widgets/l10n/rich_text_editor_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

// The texts of a locale's language, whatever its country: English for "en", Dutch for "nl";
// any other language throws ZTUnsupportedLocaleError naming the locale.
const RichTextEditorText &lookupRichTextEditorText(const QLocale &locale);

} // namespace zt
