/*
 * Builds form rows that show a record's id list as bulleted names and open a pick-list dialog to
 * change it, plus a drop-down that ticks user groups on and off. The shared base lays out the row
 * and runs the dialog, while the subclasses supply names() from a store and makeDialog(). Control
 * runs from the button through openPicker() to runPicker(), which waits for the dialog, tells the
 * owner and calls refresh(). Subclass constructors call refresh() themselves, since a base
 * constructor cannot reach their names().
 */
#include "widgets/pickers/zt_record_id_fields.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace zt {

namespace {

// The names of the cached records the id list names that pass, in the store's order.
template <class T, class Keep>
QStringList namesOf(const QList<RecordPtr<T>> &records, const std::optional<QList<qint64>> &ids,
                    Keep keep)
{
    QStringList names;
    // An absent list and an empty one look the same to the caller: no names.
    if (!ids || ids->isEmpty())
        return names;
    const QSet<qint64> listed(ids->cbegin(), ids->cend());
    for (const RecordPtr<T> &record : records) {
        if (record && record->id && listed.contains(*record->id) && keep(*record))
            names.append(record->name);
    }
    // Different records may share a name: ids 3 and 5, both called "Ops", give one line.
    return ZTIdListField::distinct(names);
}

} // namespace

// ---- the shared row

ZTIdListField::ZTIdListField(Params params, Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_kind(std::move(kind))
{
    const ZTTextProvider label = m_kind.label ? m_kind.label : m_params.label;
    // A kind that needs the callback gets no button when onChanged is empty, even if the field is
    // editable. Without a button m_more stays null, which openPicker() also checks.
    const bool buttonOffered =
        m_params.editable && (!m_kind.buttonNeedsCallback || static_cast<bool>(m_params.onChanged));
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(content);
    m_lines = tightColumn(column);
    row->addWidget(column, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    if (buttonOffered) {
        m_more = new ZTIconButton({.onPressed = [this] { openPicker(); },
                                   .icon = ZTControlIcons::more,
                                   .tooltip = label,
                                   .disabled = m_params.disabled},
                                  content);
        row->addWidget(m_more, 0, Qt::AlignVCenter);
    }
    auto *layout = tightColumn(this);
    m_row = new ZTCorvaneFormField({.label = label,
                                    .child = content,
                                    .disabled = m_params.disabled,
                                    .dividerLines = ZTFormFieldDividerLines::bottomOnly},
                                   this);
    layout->addWidget(m_row);
}

ZTIdListField::~ZTIdListField()
{
    // The record goes with the owner: an open dialog stops writing it.
    if (m_dialog)
        m_dialog->abandon();
}

ZTPickListDialog *ZTIdListField::dialog() const
{
    return m_dialog;
}

QString ZTIdListField::lineOf(const QString &name)
{
    return QStringLiteral("\u2022\u2002") + name;
}

QStringList ZTIdListField::distinct(const QStringList &names)
{
    // The set only answers "seen before?"; the list keeps the order of first appearance, so B, A,
    // B becomes B, A.
    QStringList out;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            out.append(name);
        }
    }
    return out;
}

// Reads the texts back from the widgets, so the result carries the bullets, or is the single "--"
// of an empty field.
QStringList ZTIdListField::lines() const
{
    QStringList shown;
    for (int i = 0; i < m_lines->count(); ++i) {
        if (auto *text = dynamic_cast<ZTText *>(m_lines->itemAt(i)->widget()))
            shown.append(text->text());
    }
    return shown;
}

void ZTIdListField::refresh()
{
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so both are deleted here;
        // otherwise the old line would stay on screen as a child of the column.
        delete item->widget();
        delete item;
    }
    QStringList shown;
    for (const QString &name : names())
        shown.append(lineOf(name));
    if (shown.isEmpty())
        shown.append(QStringLiteral("--"));
    for (const QString &line : shown)
        m_lines->addWidget(new ZTText(line, {.disabled = m_kind.linesDimmed && m_params.disabled}));
    Q_EMIT refreshed();
}

void ZTIdListField::openPicker()
{
    // One dialog at a time: m_dialog stays set until runPicker() has its answer.
    if (m_dialog || !m_more || m_params.disabled)
        return;
    detach(runPicker(QPointer(this)), "picking from the id list");
}

// Takes the field as a QPointer because the field can be destroyed while the dialog is open. The
// task starts running at once, inside openPicker(), so self is still alive up to the first
// co_await.
QCoro::Task<void> ZTIdListField::runPicker(QPointer<ZTIdListField> self)
{
    ZTPickListDialog *dialog = self->makeDialog();
    self->m_dialog = dialog;
    const std::optional<bool> result =
        co_await ModalHost::open(self.data(), dialog, dialog->answer());
    if (!self)
        co_return;
    // Cleared before onChanged runs, so that openPicker() is no longer blocked by the finished
    // dialog.
    self->m_dialog = nullptr;
    logger().log(Level::FINEST, ZTPickListDialog::returnedLine(self->m_kind.dialogName, result));
    // The answer is just logged: the owner is told and the lines are rebuilt however the dialog
    // was closed.
    if (self->m_params.onChanged)
        self->m_params.onChanged(self->m_params.record);
    // Checked again because onChanged is the owner's code and may have removed the field.
    if (self)
        self->refresh();
}

// ---- users

ZTUsersField::ZTUsersField(const ZTComponentContext &context, Params params, QWidget *parent)
    : ZTIdListField(std::move(params),
                    {.label = currentText(&WidgetsText::pickerUsers),
                     .dialogName = QStringLiteral("USERSPICKER")},
                    parent)
    , ZTPostFrameCallbackMixin(this)
    , m_users(context.stores.users)
{
    // Building the field already writes to the record: an absent list becomes an empty one.
    if (!record().userIds)
        record().userIds = QList<qint64>{};
    // Shows "--" for now, since names() stays empty until ON_Initialize() has set m_store and
    // m_initialized.
    refresh();
    postFrameCallback([this] { ON_Initialize(); });
}

void ZTUsersField::ON_Initialize()
{
    m_store = m_users;
    m_initialized = true;
    // Users already cached appear here, before any fetch; both members above must be set first
    // because names() reads them.
    refresh();
    if (!m_store)
        return;
    // Collects each uncached id once: with ids 4, 9, 9 and user 4 cached, just 9 is fetched.
    QList<qint64> missing;
    for (const qint64 id : record().userIds.value_or(QList<qint64>{})) {
        if (!m_store->findById(id) && !missing.contains(id))
            missing.append(id);
    }
    if (!missing.isEmpty())
        detach(fetchMissing(QPointer(this), m_store, missing), "fetching the field's users");
}

// Fetches one user after another and refreshes after each, so names appear as they arrive instead
// of all at the end.
QCoro::Task<void> ZTUsersField::fetchMissing(QPointer<ZTUsersField> self,
                                             QPointer<UsersStore> store, QList<qint64> ids)
{
    for (const qint64 id : ids) {
        // Checked on each round, as the store may have gone during the previous wait.
        if (!store)
            co_return;
        co_await store->fetchById(id, {.ifNotPresent = true, .silent = true});
        // A field removed meanwhile is not rebuilt.
        if (!self)
            co_return;
        self->refresh();
    }
}

QStringList ZTUsersField::names() const
{
    if (!m_initialized || !m_store)
        return {};
    // Inactive users are left out of the lines, but their ids stay in the record.
    return namesOf(m_store->find(), record().userIds,
                   [](const CorvaneUser &user) { return user.active; });
}

ZTPickListDialog *ZTUsersField::makeDialog()
{
    // Uses m_users, set in the constructor, and so does not depend on ON_Initialize() having run.
    return dialogOver<ZTUsersPickerDialog>(m_users.data());
}

// ---- user groups

ZTUserGroupsField::ZTUserGroupsField(const ZTComponentContext &context, Params params,
                                     QWidget *parent)
    : ZTIdListField(std::move(params),
                    {.label = currentText(&WidgetsText::pickerUserGroups),
                     .dialogName = QStringLiteral("USERGROUPSPICKER")},
                    parent)
{
    if (!record().userGroupIds)
        record().userGroupIds = QList<qint64>{};
    // Must be set before refresh(), or names() would find no store and the row would show "--".
    // Nothing is fetched here: ids of uncached groups simply give no line.
    m_store = context.stores.userGroups;
    refresh();
}

QStringList ZTUserGroupsField::names() const
{
    if (!m_store)
        return {};
    return namesOf(m_store->find(), record().userGroupIds,
                   [](const CorvaneUserGroup &group) { return group.active; });
}

ZTPickListDialog *ZTUserGroupsField::makeDialog()
{
    return dialogOver<ZTUserGroupsPickerDialog>(m_store.data());
}

// ---- metadata definitions

ZTMetadataDefinitionsField::ZTMetadataDefinitionsField(const ZTComponentContext &context,
                                                       Params params, QWidget *parent)
    : ZTIdListField(std::move(params),
                    {.label = {}, // the params' label
                     .buttonNeedsCallback = false,
                     .linesDimmed = false,
                     .dialogName = QStringLiteral("METADATADEFINITIONSPICKER")},
                    parent)
{
    // This kind takes its label from the params, offers its button without an onChanged callback
    // and never dims its lines.
    if (!record().metadataDefinitionIds)
        record().metadataDefinitionIds = QList<qint64>{};
    m_store = context.stores.definitions;
    refresh();
}

QStringList ZTMetadataDefinitionsField::names() const
{
    if (!m_store)
        return {};
    // Definitions are listed without an active check, unlike users and groups.
    return namesOf(m_store->find(), record().metadataDefinitionIds,
                   [](const CorvaneMetadataDefinition &) { return true; });
}

ZTPickListDialog *ZTMetadataDefinitionsField::makeDialog()
{
    return dialogOver<ZTMetadataDefinitionsPickerDialog>(m_store.data());
}

// ---- user-groups selector

ZTUserGroupsSelector::ZTUserGroupsSelector(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_dropdown = new ZTDropdown({}, this);
    row->addWidget(m_dropdown);
    row->addStretch(); // the button at the start of a wider row
    rebuild();
}

// The tick is kept as a field on the group object itself; a group without that field counts as not
// selected.
bool ZTUserGroupsSelector::isSelected(const IDatabaseObject &group)
{
    return group.getBoolean(kSelectedField, false);
}

// Folds the selected flags, in list order, into one number that tells whether the drop-down still
// matches the groups. Names are not part of it, so a renamed group alone does not change the key.
size_t ZTUserGroupsSelector::selectionKey() const
{
    size_t key = 0;
    if (m_params.userGroups) {
        for (const CorvaneUserGroup &group : *m_params.userGroups)
            key = qHashMulti(key, isSelected(group));
    }
    return key;
}

void ZTUserGroupsSelector::setChecked(qsizetype index, const QVariant &value)
{
    // The index was captured when the options were built, and the list may have become shorter
    // since.
    if (!m_params.userGroups || index < 0 || index >= m_params.userGroups->size())
        return;
    CorvaneUserGroup &group = (*m_params.userGroups)[index];
    // An invalid or null value keeps the present tick rather than clearing it.
    const bool checked = value.isValid() && !value.isNull() ? value.toBool() : isSelected(group);
    group.setField(kSelectedField, FieldValue(checked));
    if (m_params.onUserGroupsChanged)
        m_params.onUserGroupsChanged(*m_params.userGroups);
    // Compared after the callback, so changes the owner made to the ticks count too. Ticking the
    // first of two unselected groups turns false, false into true, false, and the options are
    // rebuilt; writing the flag a group already had leaves them alone.
    if (selectionKey() != m_key)
        rebuild();
}

void ZTUserGroupsSelector::rebuild()
{
    // Remembers the flags these options are built from, which setChecked() compares against later.
    m_key = selectionKey();
    ZTDropdown::Options options{.mode = ZTDropdownMode::checkbox,
                                .icon = ZTAppIcons::userGroup,
                                .tooltip = currentText(&WidgetsText::pickerUserGroups)};
    if (m_params.userGroups) {
        for (qsizetype i = 0; i < m_params.userGroups->size(); ++i) {
            const CorvaneUserGroup &group = m_params.userGroups->at(i);
            options.options.append(ZTDropdownOption{
                .value = isSelected(group),
                .label = fixedText(group.name),
                .onSelect =
                    [self = QPointer(this), i](const QVariant &v) {
                        if (self)
                            self->setChecked(i, v);
                    },
                .icon = ZTAppIcons::userGroup,
            });
        }
    }
    m_dropdown->setOptions(std::move(options));
}

} // namespace zt
