#pragma once

#include "pkg_core/zt_text_table.h"

#include <QString>

#include <functional>
#include <span>

namespace zt::gallery {

// The gallery pages' own sample words in one language (the controls bring theirs). Members are
// declared by gallery_text_table.inc.
class GalleryText final
{
public:
    using Language = ZTTextLanguage;
    using Member = QString (GalleryText::*)() const;

    explicit GalleryText(Language language);

    // The texts of the default locale's language: English for English, Dutch otherwise.
    static const GalleryText &current();
    static std::span<const ZTTextRow> rows();
    // A provider that reads the text from current() each time it is shown.
    static std::function<QString()> provider(Member text);
    // The text in the language of the moment.
    static QString now(Member text) { return (current().*text)(); }

#define ZT_TEXT_TABLE_FILE "gallery/gallery_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

} // namespace zt::gallery
