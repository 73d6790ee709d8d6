/*
 * Lets the user choose which users are linked to one DNA record and writes the difference to the
 * server. load() runs once from the constructor and fills m_linked, the links as the server
 * reported them, and m_chosen, the working list. Each move in the picklist updates m_chosen and
 * rebuilds both columns, because what is offered depends on what is chosen. Apply compares
 * m_linked with m_chosen and sends the changed users. Calls to the server suspend, so the
 * coroutines check after them whether the dialog still exists.
 */
#include "application/dialogs/zt_dna_users_select_dialog.h"

#include "application/dialogs/zt_dialog_parts.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/file_system/zt_dna_linked_users.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_picklist.h"

#include <algorithm>

namespace zt {

namespace dna_users_select_dialog {

using Items = ZTPickListModel::Items;

QString emailOf(const IDatabaseObject &record)
{
    return record.getString(QStringLiteral("email"));
}

// Sorts by name although the column shows the email. The comparison goes by character code, so
// "Zoe" comes before "adam"; users with equal names keep their incoming order.
Items byName(Items items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return a->getString(QStringLiteral("name")) < b->getString(QStringLiteral("name"));
    });
    return items;
}

// A record without an id yields 0, so the result has as many entries as the input.
QList<qint64> idsOf(const Items &items)
{
    QList<qint64> ids;
    for (const auto &item : items)
        ids.append(item->id.value_or(0));
    return ids;
}

} // namespace dna_users_select_dialog

ZTDnaUsersSelectDialog::ZTDnaUsersSelectDialog(qint64 customerId, qint64 dnaRecordId,
                                               Services services, QWidget *parent)
    : ZTDialog({.width = kWidth, .height = kHeight}, parent)
    , m_customerId(customerId)
    , m_dnaRecordId(dnaRecordId)
    , m_services(std::move(services))
    , m_answer(this)
{
    // A store the files store does not hold cannot be linked to.
    m_hasRecord = m_services.files && m_services.files->findById(m_dnaRecordId) != nullptr;
    QPointer<ZTDnaUsersSelectDialog> self(this);
    auto *gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_picklist = new ZTPicklist({.leftLabelProvider = &dna_users_select_dialog::emailOf,
                                 .rightLabelProvider = &dna_users_select_dialog::emailOf,
                                 .leftSortFunction = &dna_users_select_dialog::byName,
                                 .onChanged = [self] {
                                     if (self)
                                         self->ON_PicklistChanged();
                                 }});
    // Needs the finished picklist, since the search box keeps a pointer to it as its target.
    m_filter = pickListSearch(m_picklist, &dna_users_select_dialog::emailOf, m_services.filterDelay,
                              logger(), kFilterWidth);
    m_cancel =
        new ZTCancelButton({.onPressed = calling(this, &ZTDnaUsersSelectDialog::ON_CancelClick),
                            .withLabel = true,
                            .tooltip = currentText(&ApplicationText::dialogClosePopup)});
    m_apply = new ZTApplyButton({.onPressed = calling(this, &ZTDnaUsersSelectDialog::ON_ApplyClick),
                                 .withLabel = true,
                                 .tooltip = currentText(&ApplicationText::namedSetApplyTooltip)});
    setParts(
        new ZTDialogHeader([self] { return self ? self->m_title : QString(); }, {gap, m_filter}),
        fillingDialogBody({m_picklist}, m_picklist),
        new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_apply}}));
    sync();
    // Started last: a QCoro task runs at once up to its first suspension, and load() works with
    // the header, the filter and the picklist.
    detach(load(), "loading the users of a DNA record");
}

ZTDnaUsersSelectDialog::~ZTDnaUsersSelectDialog() = default;

QCoro::Task<> ZTDnaUsersSelectDialog::load()
{
    QPointer<ZTDnaUsersSelectDialog> self(this);
    // Stores and client are copied into guarded locals, which can be tested after a suspension
    // even when the dialog is gone.
    const QPointer<UsersStore> users = m_services.users;
    const QPointer<UserGroupsStore> groups = m_services.groups;
    const QPointer<Client> client = m_services.lock.client;
    const qint64 customerId = m_customerId;
    const qint64 dnaRecordId = m_dnaRecordId;
    if (users)
        co_await users->fetch();
    if (self && groups)
        co_await groups->fetch();
    if (!self)
        co_return;
    if (groups) {
        // The groups are looked up by name to get their ids; a name the store doesn't know is
        // skipped.
        for (const QString &name :
             {QStringLiteral("manager"), QStringLiteral("admin"), QStringLiteral("uploader")}) {
            if (const auto group = groups->findByName(name))
                m_excludedGroups.append(group->id.value_or(0));
        }
        if (const auto group = groups->findByName(QStringLiteral("campaign")))
            m_campaignGroups.append(group->id.value_or(0));
    }
    // Results are gathered in locals and moved to the members together, so no half-loaded state is
    // seen between the two calls.
    QList<qint64> linked;
    QString title;
    if (client) {
        // A failed call was logged by the wrapper; the lists and the title stay empty.
        const CallResult<QList<qint64>> ids =
            co_await ZTDnaLinkedUsers::userIds(*client, customerId, dnaRecordId);
        if (!self)
            co_return;
        linked = ids.valueOr({});
        // Tested again, as the client may have been destroyed while the ids were being fetched.
        if (client) {
            const CallResult<QString> description = co_await ZTClientCallMixin::doClientCall(
                [client, customerId, dnaRecordId] {
                    return client->corvaneDnaUtilities.getDnaLinkDescription(customerId,
                                                                             dnaRecordId);
                },
                QStringLiteral("getDnaLinkDescription(%1)").arg(dnaRecordId));
            if (!self)
                co_return;
            title = description.valueOr(QString());
        }
    }
    // Both start from the same list: m_linked stays as the baseline for apply(), while m_chosen
    // follows the picklist.
    m_linked = linked;
    m_chosen = linked;
    m_title = title;
    m_loaded = true;
    if (header() && header()->heading())
        header()->heading()->refresh();
    // Comes after the groups and m_chosen are set, because both decide which users are offered.
    showLists();
    sync();
    Q_EMIT loaded();
}

void ZTDnaUsersSelectDialog::showLists()
{
    ZTPickListModel::Items available;
    ZTPickListModel::Items chosen;
    if (m_services.users) {
        m_services.users->forEachRecord([&](const auto &user) {
            // Tested against the current m_chosen, so the left column has to be rebuilt after each
            // move.
            if (ZTDnaUsersDiff::isOffered(*user, m_chosen, m_campaignGroups, m_excludedGroups))
                available.append(user);
        });
        // Walks m_chosen rather than the store, which keeps the order of the chosen list; an id
        // the store can't find is not shown.
        for (const qint64 id : m_chosen) {
            if (const auto user = m_services.users->findById(id))
                chosen.append(user);
        }
    }
    // The filter gets the texts of both columns before the picklist shows them.
    m_filter->prepareTexts(available + chosen);
    m_picklist->setLists(std::move(available), std::move(chosen));
}

void ZTDnaUsersSelectDialog::ON_PicklistChanged()
{
    // Changes are ignored while saving or closing, so m_chosen stays as it was when apply()
    // compared it.
    if (m_answer.isAnswered() || m_applying)
        return;
    m_chosen = dna_users_select_dialog::idsOf(m_picklist->chosen());
    showLists();
}

// Must run after each change of m_applying or of the answer, as nothing else updates the controls.
void ZTDnaUsersSelectDialog::sync()
{
    const bool closing = m_answer.isAnswered();
    m_cancel->setDisabled(closing || m_applying);
    m_apply->setDisabled(closing || m_applying || !m_hasRecord);
    m_picklist->setEnabled(!m_applying);
    setProcessing(m_applying);
}

void ZTDnaUsersSelectDialog::ON_CancelClick()
{
    // No cancelling during a save: the answer "false" would come while changes are already on
    // their way.
    if (m_answer.isAnswered() || m_applying)
        return;
    m_answer.closeAfter(QStringLiteral("false"), std::chrono::milliseconds(0));
    sync();
}

void ZTDnaUsersSelectDialog::ON_ApplyClick()
{
    if (m_answer.isAnswered() || m_applying || !m_hasRecord)
        return;
    detach(apply(), "linking users to a DNA record");
}

QCoro::Task<> ZTDnaUsersSelectDialog::apply()
{
    ZTTracerMixin::trace(logger());
    ZTDnaUsersDiff::Links links;
    // Without a definitions store both link fields keep their defaults in links.
    if (m_services.definitions) {
        links.single = m_services.definitions->findByName(m_services.singleLinkField);
        links.multiple = m_services.definitions->findByName(m_services.multipleLinkField);
    }
    const QPointer<UsersStore> users = m_services.users;
    // Copies of the store's records: the store keeps its own until the server's pushes.
    QList<CorvaneUser> changes =
        ZTDnaUsersDiff::changes(m_linked, m_chosen, m_dnaRecordId, links, [users](qint64 id) {
            return users ? users->findById(id) : nullptr;
        });
    // With nothing changed the dialog answers "true" straight away, without a server call or a
    // busy state.
    if (changes.isEmpty()) {
        m_answer.closeAfter(QStringLiteral("true"), std::chrono::milliseconds(0));
        sync();
        co_return;
    }
    QPointer<ZTDnaUsersSelectDialog> self(this);
    // Set before the suspension, so a second click on Apply or Cancel is turned away while the
    // save runs.
    m_applying = true;
    sync();
    const ZTDnaUsersDiff::Applied applied =
        co_await ZTDnaUsersDiff::apply(m_services.lock, std::move(changes));
    if (!self)
        co_return;
    m_applying = false;
    // The answer is given before sync(), which then sees a closing dialog and keeps the buttons
    // disabled. Any result other than saved leaves the dialog open with its choice intact, so the
    // user can press Apply again.
    if (applied == ZTDnaUsersDiff::Applied::saved)
        m_answer.closeAfter(QStringLiteral("true"), std::chrono::milliseconds(0));
    sync();
    // Emitted just when the dialog stays open; after a successful save the answer itself tells the
    // outcome.
    if (!m_answer.isAnswered())
        Q_EMIT applyEnded();
}

} // namespace zt
