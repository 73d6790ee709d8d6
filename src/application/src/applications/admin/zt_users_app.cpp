/*
 * Adds to the general list tab what the users list has of its own: a user group filter in the
 * toolbar, a last-login column, a drawer menu and several dialogs. The ZTUsersApp constructor
 * hands ZTListApp a function that makes the ZTUsersAppExtension, which in turn creates a
 * ZTUsersState for filter and gates and a ZTUsersFlows for the actions. Static tables describe the
 * drawer entries, the state's gates decide which are offered, and a tap goes through run, which
 * closes the drawer and starts a flow. The flows come back to the extension, as their port, to
 * open dialogs.
 */
#include "application/applications/admin/zt_users_app.h"

#include "application/applications/admin/dialogs/zt_user_from_template_dialog.h"
#include "application/applications/admin/zt_list_app_parts.h"
#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/admin/zt_users_rules.h"
#include "core/apps/tags/zt_metadata_tags.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_record_id_fields.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_users_app {

using Entry = ZTUsersAppExtension::Entry;
using Label = QString (ApplicationText::*)() const;

// One drawer entry as data, so that menu and shape string are produced from the same tables.
struct EntryRow
{
    Entry entry;
    ZTIcons icon;
    // Null for the two entries whose text takes an argument; labelOf supplies those.
    Label label;
    // A pointer to a member of the gates, read with gates.*row.gate, so a table can be static
    // while the gates change.
    bool ZTUsersDrawerGates::*gate;
};

// This text takes an argument and so does not fit the Label signature; it needs a function of its
// own, as does the user groups text.
QString metadataLabel()
{
    return ApplicationText::current().metadata(1);
}

QString userGroupsLabel()
{
    return ApplicationText::current().userGroup(2);
}

// Looks the text up anew on each call instead of storing it, so the label follows the texts that
// are current at that moment.
ZTTextProvider textOf(Label label)
{
    return [label] { return (ApplicationText::current().*label)(); };
}

// The entries in menu order: the top ones, then the sub-entries of Delete and Import/Export.
const QList<EntryRow> &topRows()
{
    static const QList<EntryRow> rows{
        {Entry::edit, ZTControlIcons::edit, &ApplicationText::drawerEdit,
         &ZTUsersDrawerGates::edit},
        {Entry::add, ZTControlIcons::add, &ApplicationText::add, &ZTUsersDrawerGates::add},
        {Entry::duplicate, ZTFileIcons::copy, &ApplicationText::drawerDuplicate,
         &ZTUsersDrawerGates::duplicate},
        {Entry::metadata, ZTAppIcons::metadata, nullptr, &ZTUsersDrawerGates::metadata},
        {Entry::userGroups, ZTAppIcons::userGroup, nullptr, &ZTUsersDrawerGates::userGroups},
    };
    return rows;
}

const QList<EntryRow> &deleteRows()
{
    static const QList<EntryRow> rows{
        {Entry::deleteUser, ZTFileIcons::trash, &ApplicationText::drawerDeleteUser,
         &ZTUsersDrawerGates::deleteUser},
        {Entry::deleteUsers, ZTFileIcons::trash, &ApplicationText::drawerDeleteUsers,
         &ZTUsersDrawerGates::deleteUsers},
    };
    return rows;
}

const QList<EntryRow> &importExportRows()
{
    // Import and export of spreadsheets share one gate and so open and close together; the JSON
    // export has its own.
    static const QList<EntryRow> rows{
        {Entry::spreadsheetImport, ZTFileIcons::fileDownload,
         &ApplicationText::drawerSpreadsheetImport, &ZTUsersDrawerGates::spreadsheet},
        {Entry::spreadsheetExport, ZTFileIcons::fileUpload,
         &ApplicationText::drawerSpreadsheetExport, &ZTUsersDrawerGates::spreadsheet},
        {Entry::jsonExport, ZTFileIcons::export_, &ApplicationText::buttonExport,
         &ZTUsersDrawerGates::jsonExport},
    };
    return rows;
}

// An entry without a label is taken to be metadata or else user groups. Another entry with a null
// label would show the user groups text, so this choice has to grow with the tables.
ZTTextProvider labelOf(const EntryRow &row)
{
    if (row.label)
        return textOf(row.label);
    return row.entry == Entry::metadata ? ZTTextProvider(&metadataLabel)
                                        : ZTTextProvider(&userGroupsLabel);
}

} // namespace zt_users_app

ZTUsersAppExtension::ZTUsersAppExtension(ZTListApp &screen, ZTUsersServices services)
    : ZTListAppExtension(&screen)
    , m_screen(screen)
{
    // The state comes first because the flows are built over a reference to it.
    m_state = new ZTUsersState(screen.state(), std::move(services), this);
    m_flows = new ZTUsersFlows(*m_state, screen.flows(), screen.port(), *this, this);
    // The list follows its stores; the drawer its gates.
    connect(m_state, &ZTUsersState::groupFilterChanged, this, [this] { renderOperation(); });
    // The start runs detached and the constructor does not wait for it. The connection above is
    // made beforehand, so a filter change during the start is already heard.
    detach(m_state->start(), "starting the users list");
}

// The flows were given references to the state and to this object. Deleting them here, while both
// still exist, keeps them from outliving either; the state, a child, goes later in the QObject
// destructor.
ZTUsersAppExtension::~ZTUsersAppExtension()
{
    delete std::exchange(m_flows, nullptr);
}

QList<QWidget *> ZTUsersAppExtension::toolbarControls(QWidget *parent)
{
    QPointer<ZTUsersState> state(m_state);
    // The selector works on a pointer to the state's own list of group copies, so that list must
    // stay in place while the selector uses it.
    m_groupSelector =
        new ZTUserGroupsSelector({.userGroups = &m_state->groupCopies(),
                                  .onUserGroupsChanged =
                                      [state](QList<CorvaneUserGroup> &groups) {
                                          if (state)
                                              state->ON_UserGroupsFilterChanged(groups);
                                      }},
                                 parent);
    // Made without params and filled in by the next call, so first display and later changes take
    // the same path.
    m_operationSelector = new ZTBooleanOperationSelector({}, parent);
    renderOperation();
    return {m_groupSelector, m_operationSelector};
}

void ZTUsersAppExtension::renderOperation()
{
    // The filter can change before the toolbar exists. Nothing is lost by returning, because
    // toolbarControls calls this function itself once the selector is made.
    if (!m_operationSelector)
        return;
    QPointer<ZTUsersState> state(m_state);
    m_operationSelector->setParams(
        {.operation = m_state->groupOperation(),
         .operations = ZTUsersState::offeredOperations(),
         .onChanged = [state](BooleanOperation operation) {
             // Later: a choice rebuilds the selector that reports it.
             QMetaObject::invokeMethod(
                 state,
                 [state, operation] {
                     // The state can go between the choice and the queued call, so it is tested
                     // again here.
                     if (state)
                         state->ON_UserGroupsBooleanOperationFilterChanged(operation);
                 },
                 Qt::QueuedConnection);
         }});
}

void ZTUsersAppExtension::adjustListParams(ZTRecordListParams &params) const
{
    // Room for a date and a time.
    params.columnWidths.insert(u"loginAt"_s, {.minimum = 170, .width = 170});
    // The hook captures nothing and takes the record from the settings passed in, so it does not
    // depend on this extension still being there.
    params.display.cell = [](const ZTMetadataSettings &settings,
                             const CorvaneMetadataDefinition &definition,
                             const QString &tag) -> std::optional<ZTMetadataCell> {
        // Both the field name and the tag must match. The loginAt field under another tag gets no
        // text from here, and neither does another date field under this tag.
        if (definition.name != u"loginAt" || tag != ZTComponentTags::metadataViewerDateInput)
            return std::nullopt;
        ZTMetadataCell cell;
        cell.text = ZTUsersRecords::lastLoginText(settings.record());
        return cell;
    };
}

void ZTUsersAppExtension::listMade(ZTRecordListWidget &list)
{
    QPointer<ZTUsersState> state(m_state);
    // With `this` as context the connection ends with the extension; the QPointer covers the state
    // separately. The three id lists are passed on unchanged.
    connect(&list, &ZTRecordListWidget::pageListed, this,
            [state](const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                    const QList<qint64> &page) {
                if (state)
                    state->ON_UsersPagingChanged(unfiltered, filtered, page);
            });
}

// Writes one digit for a gate in table order, ten in all: five top entries, two for Delete and
// three for Import/Export. If adding is the one open gate, the result is "users:0100000000". Equal
// strings mean that the same entries are open, so they can be compared without building the menu.
QString ZTUsersAppExtension::drawerShape() const
{
    using namespace zt_users_app;
    const ZTUsersDrawerGates gates = m_state->gates();
    QString shape = u"users:"_s;
    for (const QList<EntryRow> *rows : {&topRows(), &deleteRows(), &importExportRows()}) {
        for (const EntryRow &row : *rows)
            shape += gates.*row.gate ? u'1' : u'0';
    }
    return shape;
}

std::optional<QList<ZTDrawerMenuItem>> ZTUsersAppExtension::drawerItems()
{
    using namespace zt_users_app;
    // The gates are read once, so the entries of one menu agree with each other even if the state
    // changes afterwards.
    const ZTUsersDrawerGates gates = m_state->gates();
    QPointer<ZTUsersAppExtension> self(this);
    // Makes the handler for an entry. The menu items may still be around when the extension is
    // gone, and a tap then does nothing.
    const auto tap = [self](Entry entry) {
        return [self, entry](const ZTApplicationInfo &) {
            if (self)
                self->run(entry);
        };
    };
    QList<ZTDrawerMenuItem> items;
    for (const EntryRow &row : topRows()) {
        // render may return no item, in which case the entry is left out of the menu.
        if (auto item = ZTDrawerMenuItem::render(row.icon, {}, labelOf(row), tap(row.entry),
                                                 gates.*row.gate))
            items << *item;
    }
    // Captures by reference, which is fine because it is called within this function alone and is
    // not stored.
    const auto subItems = [&](const QList<EntryRow> &rows) {
        QList<ZTDrawerSubMenuItem> shown;
        for (const EntryRow &row : rows) {
            if (auto item = ZTDrawerSubMenuItem::render(row.icon, {}, labelOf(row), tap(row.entry),
                                                        gates.*row.gate))
                shown << *item;
        }
        return shown;
    };
    // The parent entries have no tap handler; they carry sub-entries instead. Their gates are
    // functions, deleteMenu and importExportMenu, not members named in the tables.
    if (auto item =
            ZTDrawerMenuItem::render(ZTFileIcons::trash, {}, textOf(&ApplicationText::drawerDelete),
                                     {}, gates.deleteMenu(), subItems(deleteRows())))
        items << *item;
    if (auto item = ZTDrawerMenuItem::render(
            ZTFileIcons::importExport, {}, textOf(&ApplicationText::drawerImportExport), {},
            gates.importExportMenu(), subItems(importExportRows())))
        items << *item;
    return items;
}

void ZTUsersAppExtension::run(Entry entry)
{
    ZTTracerMixin::trace(logger(), QString::number(int(entry)));
    // The drawer closes before the flow starts, so a dialog opened by the flow does not appear
    // with the menu still open.
    m_screen.closeDrawer();
    ZTListAppFlows &flows = m_screen.flows();
    // Editing, duplicating, metadata and user groups use the flows of the general list; adding,
    // deleting, spreadsheets and the JSON export use those of the users. The flows are detached,
    // so run returns without waiting for a dialog, and the text given to detach names the task.
    switch (entry) {
    case Entry::edit:
        detach(flows.edit(), "editing users");
        break;
    case Entry::add:
        detach(m_flows->add(), "adding a user");
        break;
    case Entry::duplicate:
        detach(flows.duplicate(), "duplicating a user");
        break;
    case Entry::metadata:
        detach(flows.metadata(), "connecting metadata");
        break;
    case Entry::userGroups:
        detach(flows.userGroups(), "connecting user groups");
        break;
    case Entry::deleteUser:
        detach(m_flows->deleteUser(), "deleting a user");
        break;
    case Entry::deleteUsers:
        detach(m_flows->deleteUsers(), "deleting users");
        break;
    case Entry::spreadsheetImport:
        detach(m_flows->spreadsheetImport(), "the spreadsheet import");
        break;
    case Entry::spreadsheetExport:
        detach(m_flows->spreadsheetExport(), "the spreadsheet export");
        break;
    case Entry::jsonExport:
        detach(m_flows->jsonExport(), "the users' JSON export");
        break;
    }
}

// ---- the users' port

QCoro::Task<std::optional<QString>>
ZTUsersAppExtension::chooseUserTemplate(QList<RecordPtr<CorvaneUser>> templates)
{
    // The dialog stays open for as long as the user likes, so the opener is held as a QPointer. An
    // answer of nullopt is logged as "null" and returned as it is.
    QPointer<QWidget> opener(&m_screen);
    const std::optional<QString> answer =
        co_await ZTUserFromTemplateDialog::choose(opener, std::move(templates));
    logger().log(Level::FINEST, u"USER TEMPLATE DIALOG RETURNED "_s + answer.value_or(u"null"_s));
    co_return answer;
}

QCoro::Task<> ZTUsersAppExtension::deleteUsersWithProgress(QList<qint64> ids)
{
    QPointer<QWidget> opener(&m_screen);
    // The answer is logged and goes no further. A caller that awaits this task resumes once the
    // dialog has given its answer, not when it opens.
    const std::optional<QString> answer = co_await ZTDeletingDialogBase::open(
        opener, new ZTDeletingUsersDialog(m_screen.context(), {.ids = std::move(ids)}));
    logger().log(Level::FINEST, u"DELETING USERS DIALOG RETURNED "_s + answer.value_or(u"null"_s));
}

QCoro::Task<> ZTUsersAppExtension::spreadsheetExport(QList<qint64> recordIds, QList<qint64> allIds,
                                                     QStringList fields)
{
    QPointer<QWidget> opener(&m_screen);
    const auto *factories = m_screen.context().dialogs;
    // Without dialog factories, or without a maker for this dialog, the task ends quietly and no
    // dialog opens.
    const auto maker = factories ? factories->spreadsheetExportUsers : nullptr;
    if (!maker)
        co_return;
    // What is passed is a function that makes the dialog, not the dialog itself. It captures
    // copies of both id lists and the fields.
    co_await openMadeDialog(
        opener, [maker, recordIds, allIds, fields] { return maker(recordIds, allIds, fields); },
        u"SPREADSHEETEXPORTUSERS"_s, logger());
}

// ---- the tab

ZTUsersApp::ZTUsersApp(const ZTComponentContext &context, std::unique_ptr<ZTListAppParts> parts,
                       ZTListAppServices services, ZTUsersServices users,
                       std::optional<QString> key, std::optional<JsonMap> parameters,
                       QWidget *parent)
    : ZTListApp(context, ZTListAppProfile::of(ZTListAppKind::users), std::move(parts),
                std::move(services), std::move(key), std::move(parameters), parent,
                [users](ZTListApp &screen) { return new ZTUsersAppExtension(screen, users); })
{}

// The static_cast rests on the constructor above, whose function makes a ZTUsersAppExtension. The
// pointer is dereferenced unchecked, so the extension must exist before this is called.
ZTUsersAppExtension &ZTUsersApp::users() const
{
    return *static_cast<ZTUsersAppExtension *>(extension());
}

} // namespace zt
