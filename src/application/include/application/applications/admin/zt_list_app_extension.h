#pragma once

#include "widgets/drawer/zt_drawer_menu.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace zt {

class ZTRecordListWidget;
struct ZTRecordListParams;

// What one list application adds to the template's screen: controls after the toolbar's filter
// button, changes to the record list's parameters, and a drawer of its own. The tab makes it
// right after its state and flows, before its panes, and it lives as long as the tab.
class ZTListAppExtension : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The controls placed after the filter button; they outlive the bar (the toolbar takes
    // them back before a bar goes), so each is made once.
    virtual QList<QWidget *> toolbarControls(QWidget *parent)
    {
        Q_UNUSED(parent);
        return {};
    }
    // What the list's parameters change (its cells, ...), before the list is made.
    virtual void adjustListParams(ZTRecordListParams &params) const { Q_UNUSED(params); }
    // The record list was made.
    virtual void listMade(ZTRecordListWidget &list) { Q_UNUSED(list); }
    // The drawer's entries in place of the template's, and a key of what they show now (a new
    // key makes the menu anew); none: the template's drawer.
    virtual std::optional<QList<ZTDrawerMenuItem>> drawerItems() { return std::nullopt; }
    virtual QString drawerShape() const { return {}; }

Q_SIGNALS:
    // The drawer's entries may have changed.
    void drawerChanged();
};

} // namespace zt
