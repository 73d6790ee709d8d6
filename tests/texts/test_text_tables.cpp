#include "gallery/gallery_text.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <gtest/gtest.h>

using namespace zt;

// Every table of texts: the client's, each package's that has texts, the gallery's. A new table
// joins this list.
TEST(TextTables, EveryRowHasBothLanguagesAndTheSamePlaceholders)
{
    struct Table
    {
        const char *name;
        std::span<const ZTTextRow> rows;
    };
    const Table tables[] = {
        {"CorvaneText", CorvaneText::rows()},
        {"PkgWidgetsText", PkgWidgetsText::rows()},
        {"GalleryText", gallery::GalleryText::rows()},
    };
    for (const Table &table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_FALSE(table.rows.empty());
        EXPECT_EQ(ZTTextTable::problems(table.rows).join(u'\n'), QString());
    }
}
