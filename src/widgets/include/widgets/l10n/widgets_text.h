#pragma once

#include "l10n/shared_text.h"

namespace zt {

// The texts that only the widgets show, above the shared ones (SharedText; the core's own texts
// are CorvaneText, beside this class): widgets sources name this class (its current() gives the
// shared texts too), and a new text of this table recompiles the widgets and the application
// (whose texts derive from this class), never the core.
class WidgetsText : public SharedText
{
public:
    using Member = QString (WidgetsText::*)() const;

    explicit WidgetsText(Language language);

    static const WidgetsText &current();
    static const WidgetsText &of(Language language);
    static std::span<const Row> rows();

#define ZT_TEXT_TABLE_FILE "widgets/l10n/widgets_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;
};

} // namespace zt
