#pragma once

#include "core/file_system/zt_file_system_drawer.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class QWidget;

namespace zt {

class ZTDrawerMenu;
class ZTEditFab;
class ZTFileSystemApp;
class ZTFolderFab;
struct ZTDrawerFlowContext;

// The Files application's drawer and fabs: the entries its state's drawer builds, drawn as the
// drawer menu, and the handlers behind them. Every handler closes the drawer first; the flows
// live in core/file_system and outlive the screen where they must (locks, jobs). It redraws on
// the state's signals of what its rules read.
class ZTFileSystemDrawerPanel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    static constexpr int kDrawerWidth = 600;
    static constexpr int kDrawerHeaderHeight = 56;

    // The widgets are made with the screen as their parent; start() once the scaffold is there.
    explicit ZTFileSystemDrawerPanel(ZTFileSystemApp &screen);
    void start();

    // The box the scaffold slides in as the drawer, and what it shows now: the menu, or the
    // "not open" label while signed out (no menu then). A closed drawer makes its menu when it
    // shows, or when it is asked for here.
    QWidget *panel() const { return m_panel; }
    ZTDrawerMenu *menu();
    QWidget *fabs() const { return m_fabs; }
    ZTFolderFab *folderFab() const { return m_folderFab; }
    ZTEditFab *editFab() const { return m_editFab; }
    // What the drawer's rules read now.
    FileSystemDrawerSnapshot snapshot() const;
    bool isTalkingBack() const { return !m_talkbacks.isEmpty(); }
    // What a drawer flow is handed: its callbacks are guarded by this panel.
    ZTDrawerFlowContext flowContext();
    // The fabs hide while a slideout is open.
    void setSlideoutOpen(bool open);
    // Closes the drawer when it is open: every handler does first.
    void closeDrawer();

private:
    // Builds the drawer's entries; the menu is made anew only when they changed.
    void render();
    // Makes the menu of the entries built last, if not made yet.
    void showPending();
    // The fab of the focused pane with its count; none while read-only, while a slideout is
    // open or where the approval lock keeps this user out.
    void renderFabs();

    ZTFileSystemApp &m_screen;
    QWidget *m_panel = nullptr;
    ZTDrawerMenu *m_menu = nullptr;
    QWidget *m_shown = nullptr;
    std::optional<QStringList> m_shape;
    std::optional<FileSystemDrawerContent> m_pending;
    QStringList m_talkbacks;
    bool m_flowBusy = false;
    bool m_slideoutOpen = false;
    QWidget *m_fabs = nullptr;
    ZTFolderFab *m_folderFab = nullptr;
    ZTEditFab *m_editFab = nullptr;
};

} // namespace zt
