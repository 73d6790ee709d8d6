/*
 * Turns plain inputs (a selection count, ticked groups, user records, a template) into what a
 * users list needs: the drawer actions on offer, the users a group filter keeps, the start values
 * of a new user and the delete questions. Nothing is kept between calls but a few constant
 * strings. The group filter runs in steps: copiesOf makes copies that can be ticked, selectedIds
 * reads the ticks, keep turns them into a predicate over records. A new user goes from newUser
 * through mergeTemplate, where templateHolds and isSecret decide which template values go along.
 */
#include "core/admin/zt_users_rules.h"

#include "core/admin/zt_list_app_payloads.h"
#include "core/admin/zt_list_app_profile.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "pkg_core/date_time_extension.h"
#include "protocol/records/entity_records.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_users_rules {

// The definition of that name, when the template lists it: only then is its value passed on.
bool templateHolds(const CorvaneUser &templateUser, const IMetadataDefinitionLookup &definitions,
                   const QString &field)
{
    // Tested before the lookup, so a password value stays behind even when the template lists a
    // definition of that name.
    if (ZTUsersRecords::isSecret(field))
        return false;
    const RecordPtr<CorvaneMetadataDefinition> definition = definitions.findDefinitionByName(field);
    // A definition that is unknown or has no id counts as not held, and so does each field of a
    // template without a definition list.
    return definition && definition->id &&
           templateUser.metadataDefinitionIds.value_or(QList<qint64>{}).contains(*definition->id);
}

} // namespace zt_users_rules

// ---- drawer gates

ZTUsersDrawerGates ZTUsersDrawerGates::of(qsizetype selected, bool adminOrDev, bool staff)
{
    // For an administrator with 3 users selected, edit, metadata, userGroups, jsonExport and
    // deleteUsers are open, while duplicate and deleteUser are closed. The two delete gates are
    // never open together, and spreadsheet depends on the staff flag alone, so it can be open with
    // nothing selected.
    ZTUsersDrawerGates gates;
    const bool any = selected > 0;
    gates.edit = any;
    gates.duplicate = selected == 1;
    gates.metadata = any;
    gates.userGroups = any;
    gates.deleteUser = adminOrDev && selected == 1;
    gates.deleteUsers = adminOrDev && selected > 1;
    gates.spreadsheet = staff;
    gates.jsonExport = any;
    return gates;
}

ZTUsersDrawerGates ZTUsersDrawerGates::of(qsizetype selected, const ZTUserInfoModel *user)
{
    // Without a user both checks are false, which leaves just the gates that depend on the
    // selection. A manager counts as staff for the spreadsheet but gets neither delete gate.
    const auto member = [user](const QList<ZTUserGroupRef> &groups) {
        return user && user->isValidForUserGroups(groups, false);
    };
    return of(selected, member({u"admin"_s, u"dev"_s}),
              member({u"admin"_s, u"dev"_s, u"manager"_s}));
}

// ---- the group filter

const QString &ZTUserGroupsFilter::selectedField()
{
    static const QString field = u"__selected"_s;
    return field;
}

// The tick is a boolean field on the group copy itself. A group without an id is passed over even
// when ticked, since the filter compares ids.
QSet<qint64> ZTUserGroupsFilter::selectedIds(const QList<CorvaneUserGroup> &copies)
{
    QSet<qint64> ids;
    for (const CorvaneUserGroup &group : copies) {
        if (group.id && group.getBoolean(selectedField(), false))
            ids.insert(*group.id);
    }
    return ids;
}

namespace zt_users_rules {

// How many of the ticked groups the user's list holds: each ticked id is looked for once, so a
// repeated id of the list counts once, and nothing is allocated.
bool passesHeld(BooleanOperation operation, const QList<qint64> &selected,
                const std::optional<QList<qint64>> &groupIds)
{
    // A user without a group list at all is kept under any alone; or_ shares its case with any
    // below but rejects such a user here. An empty list is different: it goes on to the count,
    // where not_ keeps it.
    if (!groupIds)
        return operation == BooleanOperation::any;
    // With 3 and 5 ticked and a user list of 5, 5, 9, held is 1: any keeps the user, not_ rejects
    // it, and all rejects it because 1 is not 2. The comparison for all relies on the ticked ids
    // being unique, which both callers ensure by building the list from a set.
    qsizetype held = 0;
    for (const qint64 id : selected)
        held += groupIds->contains(id);
    switch (operation) {
    case BooleanOperation::any:
    case BooleanOperation::or_:
        return held > 0;
    case BooleanOperation::not_:
        return held == 0;
    case BooleanOperation::all:
    case BooleanOperation::and_:
        return held == selected.size();
    }
    // Reached just for a value that has no case above; the user is then kept.
    return true;
}

} // namespace zt_users_rules

bool ZTUserGroupsFilter::passes(BooleanOperation operation, const QSet<qint64> &selected,
                                const std::optional<QList<qint64>> &groupIds)
{
    return zt_users_rules::passesHeld(operation, QList<qint64>(selected.begin(), selected.end()),
                                      groupIds);
}

std::function<bool(const IDatabaseObject &)> ZTUserGroupsFilter::keep(BooleanOperation operation,
                                                                      QSet<qint64> selected)
{
    // Without ticks the result is an empty std::function, not one that accepts everybody. Test it
    // before calling, as calling an empty one throws.
    if (selected.isEmpty())
        return {};
    // A list: the filter walks it for every user, and a set's walk visits all its slots.
    return [operation,
            ids = QList<qint64>(selected.begin(), selected.end())](const IDatabaseObject &record) {
        return zt_users_rules::passesHeld(operation, ids, record.userGroupIds);
    };
}

QList<CorvaneUserGroup>
ZTUserGroupsFilter::copiesOf(const QList<RecordPtr<CorvaneUserGroup>> &groups)
{
    // Ticks are set on these copies, so the records passed in do not carry the filter's field.
    // Null entries are dropped, so the result can be shorter than the input.
    QList<CorvaneUserGroup> copies;
    copies.reserve(groups.size());
    for (const RecordPtr<CorvaneUserGroup> &group : groups) {
        if (group)
            copies.append(group->copyWith());
    }
    return copies;
}

// ---- records

const QString &ZTUsersRecords::jokerName()
{
    static const QString name = u"*"_s;
    return name;
}

bool ZTUsersRecords::isSecret(const QString &field)
{
    // The whole name must match, in whatever case: "Password" is secret, "password2" is not.
    return field.compare(u"password"_s, Qt::CaseInsensitive) == 0;
}

QList<RecordPtr<CorvaneUser>> ZTUsersRecords::templates(const QList<RecordPtr<CorvaneUser>> &users)
{
    QList<RecordPtr<CorvaneUser>> found;
    for (const RecordPtr<CorvaneUser> &user : users) {
        if (user && user->name.startsWith(u'*'))
            found.append(user);
    }
    return found;
}

QString ZTUsersRecords::templateLabel(const QString &name)
{
    // Cuts after the first star, wherever it stands: "* Sales" gives "Sales" and "**x" gives "*x".
    // A name without a star is just trimmed.
    const qsizetype star = name.indexOf(u'*');
    return (star < 0 ? name : name.mid(star + 1)).trimmed();
}

void ZTUsersRecords::mergeTemplate(IDatabaseObject &record, const CorvaneUser *templateUser,
                                   const IMetadataDefinitionLookup *definitions)
{
    using zt_users_rules::templateHolds;
    // Without a template the record stays exactly as it was, so a caller can't count on the resets
    // at the end.
    if (!templateUser)
        return;
    // The template's definitions are added behind the record's own, without duplicates: 1, 2
    // merged with 2, 7 gives 1, 2, 7. The record ends up with a list even if both sides had none.
    QList<qint64> ids = record.metadataDefinitionIds.value_or(QList<qint64>{});
    for (const qint64 id : templateUser->metadataDefinitionIds.value_or(QList<qint64>{})) {
        // Nor the password's field: a text field would keep a typed password in the clear.
        const RecordPtr<CorvaneMetadataDefinition> definition =
            definitions ? definitions->findDefinitionById(id) : nullptr;
        if (definition && isSecret(definition->name))
            continue;
        if (!ids.contains(id))
            ids.append(id);
    }
    record.metadataDefinitionIds = std::move(ids);
    // Values are copied only with a lookup at hand, because templateHolds needs it to match a
    // field name to a listed definition. The ids above are merged either way.
    if (definitions) {
        for (const QString &key : templateUser->keys()) {
            if (templateHolds(*templateUser, *definitions, key))
                record.setField(key, templateUser->getField(key));
        }
        // The second pass goes over the metadata entries and hands on each entry's type along with
        // its value.
        for (const CorvaneUserMetadata &entry :
             templateUser->metadata.value_or(QList<CorvaneUserMetadata>{})) {
            if (templateHolds(*templateUser, *definitions, entry.key))
                record.setField(entry.key, templateUser->getField(entry.key), entry.type);
        }
    }
    // The groups are replaced, not merged as the definitions are: a template without a group list
    // clears the record's own.
    record.userGroupIds = templateUser->userGroupIds;
    if (auto *user = dynamic_cast<CorvaneUser *>(&record))
        user->userInfo = std::nullopt;
    // Done after the field passes, so whatever they wrote, the record leaves with an empty name
    // and active.
    record.name = QString();
    record.active = true;
}

std::unique_ptr<IDatabaseObject>
ZTUsersRecords::newUser(qint64 customerId, const CorvaneUser *templateUser,
                        const IMetadataDefinitionLookup *definitions, SharedText::Language language)
{
    std::unique_ptr<IDatabaseObject> record = ZTListAppPayloads::newRecord(
        ZTListAppProfile::of(ZTListAppKind::users),
        {.customerId = customerId, .userId = std::nullopt, .language = language}, definitions);
    mergeTemplate(*record, templateUser, definitions);
    // Needed for the call without a template, where mergeTemplate returns before it sets the flag.
    record->active = true;
    return record;
}

QString ZTUsersRecords::spreadsheetImport(const QString &applicationId)
{
    ZTSpreadsheetImportSlideoutParameters parameters;
    parameters.setTargetId(0);
    parameters.setApplicationId(applicationId);
    return parameters.toJsonText();
}

QString ZTUsersRecords::lastLoginText(const IDatabaseObject &user)
{
    const auto *typed = dynamic_cast<const CorvaneUser *>(&user);
    // A record of another class and a user without a login time give the same placeholder.
    if (!typed || !typed->loginAt)
        return u"--"_s;
    return DateTimeExtension::toFormattedDateTime(typed->loginAt->toLocal());
}

ZTFlowQuestion ZTUsersRecords::deleteOneQuestion(const QString &name, SharedText::Language language)
{
    const CorvaneText &texts = CorvaneText::of(language);
    return {.title = texts.drawerDelete(),
            .question = texts.deleteUserNamed(name),
            .icon = ZTFileIcons::trash};
}

ZTFlowQuestion ZTUsersRecords::deleteSeveralQuestion(qsizetype count, SharedText::Language language)
{
    const CorvaneText &texts = CorvaneText::of(language);
    return {.title = texts.drawerDelete(),
            .question = texts.deleteUsersCounted(qint64(count)),
            .icon = ZTFileIcons::trash};
}

} // namespace zt
