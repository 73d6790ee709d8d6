#pragma once

#include "pkg_core/zt_text_table.h"

#include <QString>

#include <span>

class QWidget;

namespace zt {

// The filename composer's texts in one language. Its language is the widget kit's for the same
// control (PkgWidgetsText::of): Dutch where the kit's texts are Dutch, else English.
class FilenameComposerText final
{
public:
    using Language = ZTTextLanguage;
    using Member = QString (FilenameComposerText::*)() const;

    explicit FilenameComposerText(Language language);

    Language language() const { return m_language; }

    static const FilenameComposerText &of(const QWidget *context);
    static const FilenameComposerText &current();
    static std::span<const ZTTextRow> rows();

#define ZT_TEXT_TABLE_FILE "pkg_filename_composer_material/l10n/filename_composer_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

} // namespace zt
