#include "widgets/pickers/zt_pick_list_dialogs.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"

#include <QLocale>

#include <cmath>

namespace zt {

namespace {

using Items = ZTPickListModel::Items;

// The store's records as pick-list items, in the store's order; none once the store has gone.
template <class Store>
std::function<Items()> recordsOf(Store *store)
{
    return [store = QPointer<Store>(store)] {
        Items items;
        if (!store)
            return items;
        for (const auto &record : store->find()) {
            if (record)
                items.append(record);
        }
        return items;
    };
}

} // namespace

// ---- the shared frame

ZTPickListDialog::ZTPickListDialog(Frame frame, QWidget *parent)
    : ZTDialog({.width = frame.width, .height = kHeight}, parent)
    , m_answer(this)
    , m_closeDelay(frame.closeDelay)
    , m_headerExtras(std::move(frame.headerExtras))
    , m_title(std::move(frame.title))
{}

ZTPickListDialog::~ZTPickListDialog() = default;

int ZTPickListDialog::widthFor(const QWidget *opener)
{
    const ZTFormFieldModel *form = opener ? ZTFormFieldModel::above(opener) : nullptr;
    return form ? int(std::lround(form->slideoutWidth())) : kDefaultWidth;
}

QString ZTPickListDialog::returnedLine(const QString &name, const std::optional<bool> &result)
{
    const QString value = result ? (*result ? QStringLiteral("true") : QStringLiteral("false"))
                                 : QStringLiteral("null");
    return name + QStringLiteral(" DIALOG RETURNED ") + value;
}

void ZTPickListDialog::build(ZTPickLabelProvider labels, ZTChangeNotifier *store,
                             QList<ZTButton *> buttons)
{
    if (buttons.isEmpty()) {
        m_close = new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true});
        buttons = {m_close};
    }
    m_buttons = std::move(buttons);
    m_picklist = new ZTPicklist({.orderable = true,
                                 .available = offered(),
                                 .chosen = chosenNow(),
                                 .leftLabelProvider = labels,
                                 .rightLabelProvider = labels,
                                 .onChanged = [this] { write(); },
                                 // The order the user sees is the order kept.
                                 .onOrdered = [this] { write(); }});
    QList<QWidget *> extras;
    if (!m_headerExtras.isEmpty()) {
        auto *gap = new QWidget;
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        extras << gap << m_headerExtras;
    }
    QList<QWidget *> footer{ZTDialogFooter::flexibleSpace()};
    for (ZTButton *button : m_buttons)
        footer << button;
    setParts(new ZTDialogHeader(m_title, extras), new ZTDialogBody({.children = {m_picklist}}),
             new ZTDialogFooter({.children = footer}));
    if (store)
        connect(store, &ZTChangeNotifier::changed, this, [this] { refill(); });
}

void ZTPickListDialog::refill()
{
    if (m_picklist && !m_answer.isAnswered())
        m_picklist->setLists(offered(), chosenNow());
}

void ZTPickListDialog::closeWith(bool value, std::chrono::milliseconds delay)
{
    if (m_answer.isAnswered())
        return;
    for (ZTButton *button : m_buttons)
        button->setDisabled(true);
    m_answer.closeAfter(value, delay);
}

void ZTPickListDialog::ON_CloseClick()
{
    closeWith(true, m_closeDelay);
}

void ZTPickListDialog::abandon()
{
    m_abandoned = true;
    closeWith(false, std::chrono::milliseconds(0));
}

// ---- an id list of a record

ZTIdListPickerDialog::ZTIdListPickerDialog(Frame frame, Target target, QWidget *parent)
    : ZTPickListDialog(std::move(frame), parent)
    , m_target(std::move(target))
{}

bool ZTIdListPickerDialog::lists(const IDatabaseObject &candidate) const
{
    const std::optional<QList<qint64>> &ids = m_target.record.*m_target.ids;
    return ids && candidate.id && ids->contains(*candidate.id);
}

Items ZTIdListPickerDialog::offered() const
{
    Items items = m_target.records();
    items.removeIf([this](const Item &item) { return !item->active || lists(*item); });
    return items;
}

Items ZTIdListPickerDialog::chosenNow() const
{
    Items items = m_target.records();
    items.removeIf([this](const Item &item) { return !lists(*item); });
    return items;
}

void ZTIdListPickerDialog::write()
{
    if (!isWriting() || !picklist())
        return;
    std::optional<QList<qint64>> &ids = m_target.record.*m_target.ids;
    const ZTPickListModel &model = picklist()->model();
    ids = ZTPickListModel::rewriteIdList(ids.value_or(QList<qint64>{}), model.chosen(),
                                         model.shownIds());
}

// ---- metadata definitions

ZTMetadataDefinitionsPickerDialog::ZTMetadataDefinitionsPickerDialog(Params params, QWidget *parent)
    : ZTIdListPickerDialog({.title = currentText(&WidgetsText::pickerMetadataDefinitions),
                            .width = params.width,
                            .closeDelay = params.closeDelay,
                            .headerExtras = {new ZTListFilterSimple<IDatabaseObject>(
                                {.labelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
                                 .filterDelay = params.filterDelay},
                                [this](ZTListFilter<IDatabaseObject> filter) {
                                    ZTTracerMixin::trace(logger(),
                                                         QStringLiteral("filter on: ") +
                                                             (filter ? QStringLiteral("function")
                                                                     : QStringLiteral("none")));
                                    if (picklist())
                                        picklist()->setFilter(std::move(filter));
                                })}},
                           {.record = params.record,
                            .ids = &IDatabaseObject::metadataDefinitionIds,
                            .records = recordsOf(params.store)},
                           parent)
    , m_openedWith(params.record.metadataDefinitionIds)
{
    build(&ZTMetadataDefinitionsPickerDialog::shownLabel, params.store,
          {new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true}),
           new ZTApplyButton({.onPressed = [this] { ON_ApplyClick(); }, .withLabel = true})});
    m_filter = findChild<ZTListFilterSimpleCore *>();
    if (m_filter) {
        m_filter->setFixedWidth(kFilterWidth);
        m_filter->prepareTexts(recordsOf(params.store)());
    }
}

QString ZTMetadataDefinitionsPickerDialog::shownLabel(const IDatabaseObject &record)
{
    const auto *definition = dynamic_cast<const CorvaneMetadataDefinition *>(&record);
    if (!definition)
        return record.name;
    const QString label = translationFromJsonString(definition->label, QLocale().name());
    return label.isEmpty() ? record.name : label;
}

void ZTMetadataDefinitionsPickerDialog::ON_ApplyClick()
{
    closeWith(true, std::chrono::milliseconds(0));
}

void ZTMetadataDefinitionsPickerDialog::ON_CancelClick()
{
    if (answer().isAnswered())
        return;
    if (isWriting())
        record().metadataDefinitionIds = m_openedWith;
    closeWith(false, closeDelay());
}

// ---- users

ZTUsersPickerDialog::ZTUsersPickerDialog(Params params, QWidget *parent)
    : ZTIdListPickerDialog({.title = currentText(&WidgetsText::pickerUsers),
                            .width = params.width,
                            .closeDelay = params.closeDelay},
                           {.record = params.record,
                            .ids = &IDatabaseObject::userIds,
                            .records = recordsOf(params.store)},
                           parent)
{
    build(&ZTUsersPickerDialog::userLabel, params.store);
    if (!params.store)
        return;
    // Once per dialog: a store that holds only the signed-in user has not loaded the rest.
    m_fetched = true;
    if (params.store->length() <= 1)
        detach(fetchUsers(QPointer(this), params.store), "fetching the users to pick from");
}

QCoro::Task<void> ZTUsersPickerDialog::fetchUsers(QPointer<ZTUsersPickerDialog> self,
                                                  QPointer<UsersStore> store)
{
    co_await store->fetch();
    if (!self || !store)
        co_return;
    self->refill();
}

QString ZTUsersPickerDialog::userLabel(const IDatabaseObject &user)
{
    const QString email = user.getString(QStringLiteral("email"));
    return email.isEmpty() ? user.name : email;
}

// ---- user groups

ZTUserGroupsPickerDialog::ZTUserGroupsPickerDialog(Params params, QWidget *parent)
    : ZTIdListPickerDialog({.title = currentText(&WidgetsText::pickerUserGroups),
                            .width = params.width,
                            .closeDelay = params.closeDelay},
                           {.record = params.record,
                            .ids = &IDatabaseObject::userGroupIds,
                            .records = recordsOf(params.store)},
                           parent)
{
    build(&ZTUserGroupsPickerDialog::groupLabel, params.store);
}

QString ZTUserGroupsPickerDialog::groupLabel(const IDatabaseObject &group)
{
    const auto *typed = dynamic_cast<const CorvaneUserGroup *>(&group);
    return typed && !typed->description.isEmpty() ? typed->description : group.name;
}

// ---- debug user groups

ZTDebugUserGroupsPickerDialog::ZTDebugUserGroupsPickerDialog(Params params, QWidget *parent)
    : ZTPickListDialog({.title = currentText(&WidgetsText::pickerUserGroups),
                        .width = params.width,
                        .closeDelay = params.closeDelay},
                       parent)
    , m_userInfo(params.userInfo)
    , m_store(params.store)
{
    // Refilled on the store's changes, not the user-info model's: it notifies after every
    // write, and the lists it would give again are in the store's order, not the user's.
    build(&ZTUserGroupsPickerDialog::groupLabel, params.store);
}

Items ZTDebugUserGroupsPickerDialog::offered() const
{
    if (!m_store || !m_userInfo)
        return {};
    const QStringList debug = m_userInfo->debugUserGroups();
    Items items = recordsOf(m_store.data())();
    items.removeIf([&debug](const Item &g) { return !g->active || debug.contains(g->name); });
    return items;
}

Items ZTDebugUserGroupsPickerDialog::chosenNow() const
{
    if (!m_store || !m_userInfo)
        return {};
    const QStringList debug = m_userInfo->debugUserGroups();
    Items items = recordsOf(m_store.data())();
    items.removeIf([&debug](const Item &g) { return !debug.contains(g->name); });
    return items;
}

void ZTDebugUserGroupsPickerDialog::write()
{
    if (!isWriting() || !picklist() || !m_userInfo)
        return;
    const ZTPickListModel &model = picklist()->model();
    m_userInfo->setDebugUserGroups(ZTPickListModel::rewriteNames(
        m_userInfo->debugUserGroups(), model.chosen(), model.shownNames()));
}

} // namespace zt
