#pragma once

#include "core/composition/zt_component_context.h"

#include <QList>
#include <QObject>

class QWidget;

namespace zt {

class ZTFileSystemState;
class ZTFolderPath;
class ZTListFilterSimpleCore;

// What the Files application shows in the scaffold's title bar: the breadcrumb of the folder
// pane's parent (with the selected folder's name) and the two search fields, of which only the
// focused pane's shows (both keep their text); the file search alone for a fixed folder. It
// redraws on the state's folder, selection, focus and busy signals only.
class ZTFileSystemTitleBar final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSearchFieldWidth = 200;

    // The widgets are made with the screen as their parent.
    ZTFileSystemTitleBar(const ZTComponentContext &context, ZTFileSystemState &state,
                         QWidget *screen);

    // The scaffold's actions, in order.
    const QList<QWidget *> &actions() const { return m_actions; }
    ZTFolderPath *folderPath() const { return m_folderPath; }
    ZTListFilterSimpleCore *folderSearch() const { return m_folderSearch; }
    ZTListFilterSimpleCore *fileSearch() const { return m_fileSearch; }

private:
    ZTComponentContext m_context;
    bool m_pathPending = false;
    void renderPath();
    void renderSearches();

    ZTFileSystemState &m_state;
    QList<QWidget *> m_actions;
    ZTFolderPath *m_folderPath = nullptr;
    ZTListFilterSimpleCore *m_folderSearch = nullptr;
    ZTListFilterSimpleCore *m_fileSearch = nullptr;
};

} // namespace zt
