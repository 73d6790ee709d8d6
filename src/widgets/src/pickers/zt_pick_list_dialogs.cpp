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

// The store's records as pick-list items, those that pass, in the store's order.
template <class T, class Keep>
Items itemsOf(const QList<RecordPtr<T>> &records, Keep keep)
{
    Items items;
    for (const RecordPtr<T> &record : records) {
        if (record && keep(*record))
            items.append(record);
    }
    return items;
}

bool lists(const std::optional<QList<qint64>> &ids, const IDatabaseObject &record)
{
    return ids && record.id && ids->contains(*record.id);
}

// The record's id list made from the chosen column; ids of records the store does not hold
// stay after it.
void rewrite(std::optional<QList<qint64>> &ids, const ZTPickListModel &model)
{
    ids = ZTPickListModel::rewriteIdList(ids.value_or(QList<qint64>{}), model.chosen(),
                                         model.shownIds());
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
    const ZTFormFieldModel *form = opener ? maybeOf<ZTFormFieldModel>(opener) : nullptr;
    return form ? int(std::lround(form->slideoutWidth())) : kDefaultWidth;
}

QString ZTPickListDialog::returnedLine(const QString &name, const std::optional<bool> &result)
{
    const QString value = result ? (*result ? QStringLiteral("true") : QStringLiteral("false"))
                                 : QStringLiteral("null");
    return name + QStringLiteral(" DIALOG RETURNED ") + value;
}

void ZTPickListDialog::build(ZTPickLabelProvider labels, QList<ZTButton *> buttons)
{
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

void ZTPickListDialog::abandon()
{
    m_abandoned = true;
    closeWith(false, std::chrono::milliseconds(0));
}

// ---- metadata definitions

ZTMetadataDefinitionsPickerDialog::ZTMetadataDefinitionsPickerDialog(Params params, QWidget *parent)
    : ZTPickListDialog({.title = currentText(&WidgetsText::pickerMetadataDefinitions),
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
                       parent)
    , m_record(params.record)
    , m_openedWith(params.record.metadataDefinitionIds)
    , m_store(params.store)
{
    build(&ZTMetadataDefinitionsPickerDialog::shownLabel,
          {new ZTCancelButton({.onPressed = [this] { ON_CancelClick(); }, .withLabel = true}),
           new ZTApplyButton({.onPressed = [this] { ON_ApplyClick(); }, .withLabel = true})});
    m_filter = findChild<ZTListFilterSimpleCore *>();
    if (m_filter)
        m_filter->setFixedWidth(kFilterWidth);
    if (m_store)
        connect(m_store, &ZTChangeNotifier::changed, this, [this] { refill(); });
}

QString ZTMetadataDefinitionsPickerDialog::shownLabel(const IDatabaseObject &record)
{
    const auto *definition = dynamic_cast<const CorvaneMetadataDefinition *>(&record);
    if (!definition)
        return record.name;
    const QString label = translationFromJsonString(definition->label, QLocale().name());
    return label.isEmpty() ? record.name : label;
}

Items ZTMetadataDefinitionsPickerDialog::offered() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(), [this](const CorvaneMetadataDefinition &d) {
        return d.active && !lists(m_record.metadataDefinitionIds, d);
    });
}

Items ZTMetadataDefinitionsPickerDialog::chosenNow() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(), [this](const CorvaneMetadataDefinition &d) {
        return lists(m_record.metadataDefinitionIds, d);
    });
}

void ZTMetadataDefinitionsPickerDialog::write()
{
    if (isWriting() && picklist())
        rewrite(m_record.metadataDefinitionIds, picklist()->model());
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
        m_record.metadataDefinitionIds = m_openedWith;
    closeWith(false, closeDelay());
}

// ---- users

ZTUsersPickerDialog::ZTUsersPickerDialog(Params params, QWidget *parent)
    : ZTPickListDialog({.title = currentText(&WidgetsText::pickerUsers),
                        .width = params.width,
                        .closeDelay = params.closeDelay},
                       parent)
    , m_record(params.record)
    , m_store(params.store)
{
    build(&ZTUsersPickerDialog::userLabel,
          {new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true})});
    if (!m_store)
        return;
    connect(m_store, &ZTChangeNotifier::changed, this, [this] { refill(); });
    // Once per dialog: a store that holds only the signed-in user has not loaded the rest.
    m_fetched = true;
    if (m_store->length() <= 1)
        detach(fetchUsers(QPointer(this), m_store), "fetching the users to pick from");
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

Items ZTUsersPickerDialog::offered() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(), [this](const CorvaneUser &u) {
        return u.active && !lists(m_record.userIds, u);
    });
}

Items ZTUsersPickerDialog::chosenNow() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(),
                   [this](const CorvaneUser &u) { return lists(m_record.userIds, u); });
}

void ZTUsersPickerDialog::write()
{
    if (isWriting() && picklist())
        rewrite(m_record.userIds, picklist()->model());
}

void ZTUsersPickerDialog::ON_CloseClick()
{
    closeWith(true, closeDelay());
}

// ---- user groups

ZTUserGroupsPickerDialog::ZTUserGroupsPickerDialog(Params params, QWidget *parent)
    : ZTPickListDialog({.title = currentText(&WidgetsText::pickerUserGroups),
                        .width = params.width,
                        .closeDelay = params.closeDelay},
                       parent)
    , m_record(params.record)
    , m_store(params.store)
{
    build(&ZTUserGroupsPickerDialog::groupLabel,
          {new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true})});
    if (m_store)
        connect(m_store, &ZTChangeNotifier::changed, this, [this] { refill(); });
}

QString ZTUserGroupsPickerDialog::groupLabel(const IDatabaseObject &group)
{
    const auto *typed = dynamic_cast<const CorvaneUserGroup *>(&group);
    return typed && !typed->description.isEmpty() ? typed->description : group.name;
}

Items ZTUserGroupsPickerDialog::offered() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(), [this](const CorvaneUserGroup &g) {
        return g.active && !lists(m_record.userGroupIds, g);
    });
}

Items ZTUserGroupsPickerDialog::chosenNow() const
{
    if (!m_store)
        return {};
    return itemsOf(m_store->find(),
                   [this](const CorvaneUserGroup &g) { return lists(m_record.userGroupIds, g); });
}

void ZTUserGroupsPickerDialog::write()
{
    if (isWriting() && picklist())
        rewrite(m_record.userGroupIds, picklist()->model());
}

void ZTUserGroupsPickerDialog::ON_CloseClick()
{
    closeWith(true, closeDelay());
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
    build(&ZTUserGroupsPickerDialog::groupLabel,
          {new ZTCloseButton({.onPressed = [this] { ON_CloseClick(); }, .withLabel = true})});
    // Not the user-info model: it notifies after every write, and the lists it would give
    // again are in the store's order, not the order the user made.
    if (m_store)
        connect(m_store, &ZTChangeNotifier::changed, this, [this] { refill(); });
}

Items ZTDebugUserGroupsPickerDialog::offered() const
{
    if (!m_store || !m_userInfo)
        return {};
    const QStringList debug = m_userInfo->debugUserGroups();
    return itemsOf(m_store->find(), [&debug](const CorvaneUserGroup &g) {
        return g.active && !debug.contains(g.name);
    });
}

Items ZTDebugUserGroupsPickerDialog::chosenNow() const
{
    if (!m_store || !m_userInfo)
        return {};
    const QStringList debug = m_userInfo->debugUserGroups();
    return itemsOf(m_store->find(),
                   [&debug](const CorvaneUserGroup &g) { return debug.contains(g.name); });
}

void ZTDebugUserGroupsPickerDialog::write()
{
    if (!isWriting() || !picklist() || !m_userInfo)
        return;
    const ZTPickListModel &model = picklist()->model();
    m_userInfo->setDebugUserGroups(ZTPickListModel::rewriteNames(
        m_userInfo->debugUserGroups(), model.chosen(), model.shownNames()));
}

void ZTDebugUserGroupsPickerDialog::ON_CloseClick()
{
    closeWith(true, closeDelay());
}

} // namespace zt
