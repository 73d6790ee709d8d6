#pragma once

#include "widgets/l10n/widgets_text.h"

namespace zt {

// The texts that only the application shows, above those of WidgetsText: application sources name
// this class (its current() gives every text below it too), and a new text of this table recompiles
// the application only.
class ApplicationText : public WidgetsText
{
public:
    using Member = QString (ApplicationText::*)() const;

    explicit ApplicationText(Language language);

    static const ApplicationText &current();
    static const ApplicationText &of(Language language);
    static std::span<const Row> rows();

#define ZT_TEXT_TABLE_FILE "application/l10n/application_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;
};

} // namespace zt
