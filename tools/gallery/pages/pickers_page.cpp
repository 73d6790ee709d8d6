// The pick lists and what is built on them, signed in as Porvelt's anna over the loopback test
// server at ZT_GALLERY_HOST (the demo tenant): a pick list of user groups with at most three,
// the users, user-groups and definitions fields over a copy of the folder Voorjaar 2027, the
// user-groups selector, the boolean viewer and operation selector, the user and import-definition
// pickers; the definitions picker with a search typed; and
// the program's window of the demo root user working for Porvelt with the debug user-groups
// picker open.
#include "core/models/zt_user_info_model.h"
#include "core/services/customer_switch_service.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_customer_picker.h"
#include "widgets/pickers/zt_debug_user_groups_picker.h"
#include "widgets/pickers/zt_import_definition_picker.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"
#include "widgets/pickers/zt_record_id_fields.h"
#include "widgets/pickers/zt_user_picker.h"

#include <QCoro/QCoroTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace zt::gallery {
namespace desktop_page {
// The program's window of the signed-in world (desktop_page.cpp).
QWidget *app(QWidget *parent);
} // namespace desktop_page

namespace pickers_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kVoorjaar = 402;

// What the fields and the selector edit: the page's own copies, as an owner keeps them.
struct Edited
{
    CorvaneFolder folder = CorvaneFolder::empty();
    QList<CorvaneUserGroup> groups;
};

Edited &edited()
{
    static auto *instance = new Edited;
    return *instance;
}

QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    SignedInWorld &w = signedInWorld();
    ZTProvider &scope = w.controller->scope();
    if (auto *users = scope.maybeOf<UsersStore>())
        co_await users->fetch();
    if (auto *definitions = scope.maybeOf<MetadataDefinitionsStore>())
        co_await definitions->fetch();
    Edited &e = edited();
    if (const std::optional<CorvaneFolder> folder =
            co_await w.client->corvaneFolderPersister.findById(kPorvelt, kVoorjaar))
        e.folder = *folder;
    // A few of each where the folder has none, so that every field shows lines.
    const auto some = [](std::optional<QList<qint64>> &ids, QList<qint64> given) {
        if (!ids || ids->isEmpty())
            ids = std::move(given);
    };
    some(e.folder.userIds, {702, 703});
    some(e.folder.userGroupIds, {201, 203});
    some(e.folder.metadataDefinitionIds, {301, 302, 303});
    e.groups.clear();
    if (const auto *groups = scope.maybeOf<UserGroupsStore>()) {
        for (const RecordPtr<CorvaneUserGroup> &group : groups->find())
            e.groups.append(*group);
    }
    if (!e.groups.isEmpty())
        e.groups.first().setField(ZTUserGroupsSelector::kSelectedField, FieldValue(true));
}

// A page in the signed-in world's scope: what the pickers read is there while they are built.
QWidget *scopedPage()
{
    auto *page = new QWidget;
    new ZTProvider(page, &signedInWorld().controller->scope());
    return page;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget *build(QWidget *)
{
    QWidget *page = scopedPage();
    const ZTProvider &scope = signedInWorld().controller->scope();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    ZTPickListModel::Items available;
    ZTPickListModel::Items chosen;
    if (const auto *groups = scope.maybeOf<UserGroupsStore>()) {
        for (const RecordPtr<CorvaneUserGroup> &group : groups->find())
            (group->name == u"admin" || group->name == u"manager" ? chosen : available)
                .append(group);
    }
    column->addWidget(caption(u"Pick list, at most three"_s, page));
    column->addWidget(new ZTPicklist({.height = 320,
                                      .orderable = true,
                                      .maximum = 3,
                                      .available = available,
                                      .chosen = chosen,
                                      .leftLabelProvider = &ZTUserGroupsPickerDialog::groupLabel,
                                      .rightLabelProvider = &ZTUserGroupsPickerDialog::groupLabel},
                                     page));

    // The fields over the folder copy, and one row each for the other pickers.
    Edited &e = edited();
    auto *fields = new QWidget(page);
    auto *rows = tightColumn(fields);
    const auto changed = [](IDatabaseObject &) {};
    rows->addWidget(new ZTUsersField(gallery::contextAt(page),
                                     {.record = e.folder, .editable = true, .onChanged = changed},
                                     fields));
    rows->addWidget(new ZTUserGroupsField(
        gallery::contextAt(page), {.record = e.folder, .editable = true, .onChanged = changed},
        fields));
    rows->addWidget(new ZTMetadataDefinitionsField(
        gallery::contextAt(page),
        {.record = e.folder,
         .editable = true,
         .label = currentText(&WidgetsText::pickerMetadataDefinitions)},
        fields));
    column->addWidget(caption(u"Fields of Voorjaar 2027"_s, page));
    column->addWidget(fields);

    auto *others = new QFormLayout;
    others->setLabelAlignment(Qt::AlignLeft);
    others->addRow(caption(u"User-groups selector"_s, page),
                   new ZTUserGroupsSelector({.userGroups = &e.groups}, page));
    auto *booleans = new QHBoxLayout;
    booleans->addWidget(new ZTBooleanViewer(true, false, page));
    booleans->addWidget(new ZTBooleanViewer(false, false, page));
    booleans->addWidget(new ZTBooleanViewer(true, true, page));
    booleans->addStretch();
    others->addRow(caption(u"Boolean viewer"_s, page), booleans);
    others->addRow(
        caption(u"Boolean operation"_s, page),
        new ZTBooleanOperationSelector(
            {.operation = BooleanOperation::any,
             .operations = {BooleanOperation::all, BooleanOperation::not_, BooleanOperation::any},
             .onChanged = [](BooleanOperation) {}},
            page));
    others->addRow(caption(u"User picker"_s, page),
                   new ZTUserPicker(gallery::contextAt(page),
                                    {.onUserSelect = [](qint64) {}, .selectedUserId = 702}, page));
    others->addRow(
        caption(u"Import definition"_s, page),
        new ZTImportDefinitionPicker(gallery::contextAt(page), {.needsParentId = true}, page));
    column->addLayout(others);
    column->addStretch();
    return page;
}

// The definitions picker over the folder copy, "post" typed into its search field.
QWidget *definitionsPicker(QWidget *)
{
    QWidget *page = scopedPage();
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    auto *dialog = new ZTMetadataDefinitionsPickerDialog(
        {.record = edited().folder,
         .store = signedInWorld().controller->scope().maybeOf<MetadataDefinitionsStore>(),
         .filterDelay = std::chrono::milliseconds(0)},
        page);
    row->addWidget(dialog, 0, Qt::AlignCenter);
    if (ZTListFilterSimpleCore *filter = dialog->filterField())
        filter->searchFor(u"post"_s);
    return page;
}

// Once the window is up: Porvelt chosen in the customer picker, then, once the switch is done,
// the debug user-groups picker opened with "uploader" picked.
QCoro::Task<> openDebugPicker(QPointer<QWidget> window)
{
    ZTCustomerPicker *customers = nullptr;
    for (int i = 0; i < 200 && window && !customers; ++i) {
        customers = window->findChild<ZTCustomerPicker *>();
        if (!customers || !customers->dropdown())
            customers = nullptr;
        co_await QCoro::sleepFor(50ms);
    }
    ZTUserInfoModel *users = signedInWorld().controller->scope().maybeOf<ZTUserInfoModel>();
    if (!window || !customers || !users)
        co_return;
    customers->choose(kPorvelt);
    for (int i = 0; i < 200 && window && CustomerSwitchService::of(*users).isRunning(); ++i)
        co_await QCoro::sleepFor(50ms);
    ZTDebugUserGroupsPicker *picker =
        window ? window->findChild<ZTDebugUserGroupsPicker *>() : nullptr;
    if (!picker || picker->isHidden())
        co_return;
    picker->ON_PickUserGroups();
    for (int i = 0; i < 100 && picker && !picker->dialog(); ++i)
        co_await QCoro::sleepFor(50ms);
    if (!picker || !picker->dialog())
        co_return;
    ZTPickListModel &model = picker->dialog()->picklist()->model();
    // Porvelt's groups come once the switch has loaded them.
    for (int i = 0; i < 100 && picker && picker->dialog() && model.available().size() < 2; ++i)
        co_await QCoro::sleepFor(50ms);
    if (!picker || !picker->dialog())
        co_return;
    ZTPickListModel::Items uploader;
    for (const ZTPickListModel::Item &group : model.available()) {
        if (group->name == u"uploader")
            uploader.append(group);
    }
    model.setAvailableSelection(uploader);
    model.add();
}

QWidget *debugGroupsDesktop(QWidget *parent)
{
    QWidget *window = desktop_page::app(parent);
    detach(openDebugPicker(window), "the gallery's debug user-groups picker");
    return window;
}

const PageRegistration pickersPage{{.name = u"pickers"_s,
                                    .title = u"Pick lists, the id-list fields and selectors"_s,
                                    .build = &build,
                                    .size = {900, 900},
                                    .prepare = &signInAnna,
                                    .settleMs = 1500}};
const PageRegistration definitionsPage{
    {.name = u"picker-metadata-definitions"_s,
     .title = u"The metadata-definitions picker with a search typed"_s,
     .build = &definitionsPicker,
     .size = {800, 640},
     .prepare = &signInAnna,
     .settleMs = 1500}};
const PageRegistration debugGroupsPage{
    {.name = u"desktop-debug-user-groups"_s,
     .title = u"Desktop: the root user for Porvelt, picking debug user groups"_s,
     .build = &debugGroupsDesktop,
     .size = {1280, 768},
     .prepare = [] { return signInAs(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s); },
     .settleMs = 3000,
     .ready =
         [](QWidget *page) {
             const auto *picker = page->findChild<ZTDebugUserGroupsPicker *>();
             return picker && picker->dialog() && picker->dialog()->isVisible() &&
                    !picker->dialog()->picklist()->chosen().isEmpty();
         }}};

} // namespace pickers_page
} // namespace zt::gallery
