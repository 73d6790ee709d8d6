#include "application/l10n/application_text.h"
#include "gallery/gallery_text.h"
#include "l10n/corvane_text.h"
#include "pkg_filename_composer_material/l10n/filename_composer_text.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_rich_text_widgets/l10n/rich_text_editor_text.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zt;

// Every table of texts: the client's (its libraries' tables together: a member declared by two
// of them would hide one text, or give two libraries' texts one name), each package's that has
// texts, the gallery's. A new table joins this list.
TEST(TextTables, EveryRowHasBothLanguagesAndTheSamePlaceholders)
{
    struct Table
    {
        const char *name;
        std::span<const ZTTextRow> rows;
    };
    std::vector<ZTTextRow> client;
    for (std::span<const ZTTextRow> rows :
         {SharedText::rows(), CorvaneText::rows(), WidgetsText::rows(), ApplicationText::rows()})
        client.insert(client.end(), rows.begin(), rows.end());
    const Table tables[] = {
        {"SharedText, CorvaneText, WidgetsText and ApplicationText", client},
        {"PkgWidgetsText", PkgWidgetsText::rows()},
        {"FilenameComposerText", FilenameComposerText::rows()},
        {"PenrovaText", penrova_l10n::PenrovaText::rows()},
        {"RichTextEditorText", RichTextEditorText::rows()},
        {"GalleryText", gallery::GalleryText::rows()},
    };
    for (const Table &table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_FALSE(table.rows.empty());
        EXPECT_EQ(ZTTextTable::problems(table.rows).join(u'\n'), QString());
    }
}
