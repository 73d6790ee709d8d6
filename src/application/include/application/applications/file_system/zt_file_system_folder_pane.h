#pragma once

#include "core/composition/zt_component_context.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class ZTFileSystemFocusBar;
class ZTFileSystemState;
class ZTParentFolderNavigator;
class ZTRecordListWidget;

// The Files application's folder pane: its focus bar, the toolbar (page size, pager, the way
// back to the parent folder) and the folder list of the state's parent folder. It redraws on
// the state's folder, selection, focus, busy and settings signals only.
class ZTFileSystemFolderPane final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QString componentId;
        std::function<void(qint64 folderId)> onInfo{};
    };

    ZTFileSystemFolderPane(const ZTComponentContext &context, ZTFileSystemState &state,
                           Params params, QWidget *parent = nullptr);

    ZTFileSystemFocusBar *focusBar() const { return m_bar; }
    ZTParentFolderNavigator *navigator() const { return m_navigator; }
    // None without a folders store.
    ZTRecordListWidget *list() const { return m_list; }

private:
    QWidget *renderToolbar();
    void renderNavigator();
    void applyListParams();
    void showStateSelection();

    ZTComponentContext m_context;
    ZTFileSystemState &m_state;
    ZTFileSystemFocusBar *m_bar = nullptr;
    QWidget *m_toolbar = nullptr;
    ZTParentFolderNavigator *m_navigator = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    std::optional<qint64> m_shownParent;
    QList<qint64> m_shownSelection;
};

} // namespace zt
