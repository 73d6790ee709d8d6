#pragma once

#include "application/applications/admin/zt_list_app.h"
#include "application/applications/admin/zt_list_app_extension.h"
#include "core/admin/zt_users_flows.h"
#include "core/admin/zt_users_state.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_record_id_fields.h"

#include <QPointer>

namespace zt {

// What the users list adds to the template's screen: the user-group filter after the filter
// button, the "Last login" cell, the paging report, and its own drawer (user groups, the
// Delete and Import/Export sub-menus). It owns the users' state and flows and is their screen:
// the template dialog, the deleting-users dialog and the spreadsheet export dialog.
class ZTUsersAppExtension final : public ZTListAppExtension, private IUsersAppPort
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersApp")

    // The users drawer's entries, in menu order.
    enum class Entry {
        edit,
        add,
        duplicate,
        metadata,
        userGroups,
        deleteUser,
        deleteUsers,
        spreadsheetImport,
        spreadsheetExport,
        jsonExport
    };

    ZTUsersAppExtension(ZTListApp &screen, ZTUsersServices services);
    ~ZTUsersAppExtension() override;

    ZTUsersState &state() const { return *m_state; }
    ZTUsersFlows &flows() const { return *m_flows; }
    ZTUserGroupsSelector *groupSelector() const { return m_groupSelector; }
    ZTBooleanOperationSelector *operationSelector() const { return m_operationSelector; }

    // What the entry does (after closing the drawer).
    void run(Entry entry);

    QList<QWidget *> toolbarControls(QWidget *parent) override;
    void adjustListParams(ZTRecordListParams &params) const override;
    void listMade(ZTRecordListWidget &list) override;
    std::optional<QList<ZTDrawerMenuItem>> drawerItems() override;
    QString drawerShape() const override;

private:
    // IUsersAppPort
    QCoro::Task<std::optional<QString>>
    chooseUserTemplate(QList<RecordPtr<CorvaneUser>> templates) override;
    QCoro::Task<> deleteUsersWithProgress(QList<qint64> ids) override;
    QCoro::Task<> spreadsheetExport(QList<qint64> recordIds, QList<qint64> allIds,
                                    QStringList fields) override;

    void renderOperation();

    ZTListApp &m_screen;
    ZTUsersState *m_state = nullptr;
    ZTUsersFlows *m_flows = nullptr;
    QPointer<ZTUserGroupsSelector> m_groupSelector;
    QPointer<ZTBooleanOperationSelector> m_operationSelector;
};

// "zt-users-app": the working customer's users.
class ZTUsersApp final : public ZTListApp
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTUsersApp(const ZTComponentContext &context, std::unique_ptr<ZTListAppParts> parts,
               ZTListAppServices services, ZTUsersServices users, std::optional<QString> key,
               std::optional<JsonMap> parameters, QWidget *parent);

    ZTUsersAppExtension &users() const;
};

} // namespace zt
