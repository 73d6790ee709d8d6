#pragma once

#include "pkg_core/logging.h"

#include <QObject>
#include <QStringList>

#include <optional>

class QWidget;

namespace zt {

class ZTDrawerMenu;
class ZTEditFab;
class ZTListApp;

// What a list application's drawer offers now, by the state's gates, in menu order.
enum class ZTListAppEntry { edit, add, duplicate, metadata, users, userGroups, remove, jsonExport };

// A list application's drawer and edit button: the entries the state's gates let through,
// drawn as the drawer menu under a header of the caption, each closing the drawer before it
// calls the flows. The menu is made anew only when its entries change (and for a language
// change); the edit button shows the selection's count, none while a slideout is open.
class ZTListAppDrawerPanel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    static constexpr int kDrawerWidth = 500;
    static constexpr int kDrawerHeaderHeight = 56;

    explicit ZTListAppDrawerPanel(ZTListApp &screen);
    // Once the scaffold is there.
    void start();

    QWidget *panel() const { return m_panel; }
    // The menu, made first when entries changed while the drawer was closed.
    ZTDrawerMenu *menu();
    QWidget *fabs() const { return m_fabs; }
    ZTEditFab *editFab() const { return m_editFab; }
    // The entries shown now.
    QList<ZTListAppEntry> entries() const;
    // What the entry does (after closing the drawer).
    void run(ZTListAppEntry entry);

    void setSlideoutOpen(bool open);
    // The menu anew, its labels in the language now.
    void retranslate();

private:
    void render(bool force = false);
    // Makes the menu of the entries last rendered, when they are new.
    void showPending();
    void renderFab();

    ZTListApp &m_screen;
    QWidget *m_panel = nullptr;
    ZTDrawerMenu *m_menu = nullptr;
    std::optional<QStringList> m_shape;
    bool m_pending = false;
    QWidget *m_fabs = nullptr;
    ZTEditFab *m_editFab = nullptr;
    bool m_slideoutOpen = false;
};

} // namespace zt
