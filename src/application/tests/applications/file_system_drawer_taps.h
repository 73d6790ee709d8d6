#pragma once

#include "application/applications/file_system/zt_file_system_app.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_state.h"
#include "l10n/shared_text.h"
#include "widgets/drawer/zt_drawer_menu.h"

#include <QTest>

namespace zt {

// Taps the entry of that caption in the Files drawer's menu, through its group's panel (none:
// the group's own row), as a user does; the rows stand in the order of the built entries.
inline bool tapDrawerEntry(ZTFileSystemApp &app, const QString &group, const QString &entry = {})
{
    ZTDrawerMenu *menu = app.drawerMenu();
    if (!menu)
        return false;
    const FileSystemDrawerContent content =
        app.state().drawer().build(app.drawerSnapshot(), SharedText::of(SharedText::Language::en));
    for (size_t i = 0; i < content.items.size(); ++i) {
        if (content.items[i].caption != group)
            continue;
        if (entry.isEmpty()) {
            if (int(i) >= menu->rows().size())
                return false;
            QTest::mouseClick(menu->rows()[int(i)], Qt::LeftButton);
            return true;
        }
        const auto &children = content.items[i].children;
        for (size_t j = 0; j < children.size(); ++j) {
            if (children[j].caption != entry)
                continue;
            menu->openSubDrawer(int(i));
            if (int(j) >= menu->subRows().size())
                return false;
            QTest::mouseClick(menu->subRows()[int(j)], Qt::LeftButton);
            return true;
        }
    }
    return false;
}

} // namespace zt
