#pragma once

#include "core/edit/zt_flow_question.h"
// moc cannot parse the record provider's concepts.
#ifndef Q_MOC_RUN
#include "core/stores/i_record_provider.h"
#endif
#include "l10n/shared_text.h"
#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;
class ZTUserInfoModel;

// Which entries the users' drawer shows, from the selection's size and the signed-in user's
// groups. They shape the screen only: the server decides who may write users.
struct ZTUsersDrawerGates
{
    bool edit = false;
    bool add = true;
    bool duplicate = false;
    bool metadata = false;
    bool userGroups = false;
    bool deleteUser = false;
    bool deleteUsers = false;
    bool spreadsheet = false; // both spreadsheet entries
    bool jsonExport = false;

    // The sub-menus show while one of their entries does.
    bool deleteMenu() const { return deleteUser || deleteUsers; }
    bool importExportMenu() const { return spreadsheet || jsonExport; }

    // adminOrDev: in the group admin or dev; staff: admin, dev or manager.
    static ZTUsersDrawerGates of(qsizetype selected, bool adminOrDev, bool staff);
    // The same for the signed-in user of the model (none: no group).
    static ZTUsersDrawerGates of(qsizetype selected, const ZTUserInfoModel *user);
};

// The toolbar's user-group filter: the set of ticked group copies combined by an operation.
// `any` passes a user sharing a group with the set, and a user without a group list; `not`
// one sharing none; `all` one holding every group of the set; both fail a user without a
// group list. An empty list is a list.
class ZTUserGroupsFilter final
{
public:
    // The field the selector ticks on the copies.
    static const QString &selectedField();

    // The ids of the copies whose "__selected" is true.
    static QSet<qint64> selectedIds(const QList<CorvaneUserGroup> &copies);
    // Whether a user with that group list (none: absent) passes; `selected` is not empty.
    static bool passes(BooleanOperation operation, const QSet<qint64> &selected,
                       const std::optional<QList<qint64>> &groupIds);
    // The test of filter 3; none for an empty set (the filter is cleared).
    static std::function<bool(const IDatabaseObject &)> keep(BooleanOperation operation,
                                                             QSet<qint64> selected);
    // Copies of the groups, none ticked: the store's records are never marked.
    static QList<CorvaneUserGroup> copiesOf(const QList<RecordPtr<CorvaneUserGroup>> &groups);
};

// The user records the users' actions make, each on a copy, and what they hand their children.
struct ZTUsersRecords
{
    // The template merge answered when no template was chosen.
    static const QString &jokerName();
    // The one field a template never passes on, as a column or a metadata key.
    static bool isSecret(const QString &field);

    // The users whose name begins with "*", in the order given.
    static QList<RecordPtr<CorvaneUser>> templates(const QList<RecordPtr<CorvaneUser>> &users);
    // A template's name as offered: the part after the first "*", trimmed.
    static QString templateLabel(const QString &name);

    // Copies the template's definition ids (own first, repeats dropped), the values of its
    // columns and metadata entries whose definitions it lists, and its groups into the record;
    // then no account, an empty name, active. Without a template the record stays as it is.
    // "password" is never copied: neither its value nor its definition.
    static void mergeTemplate(IDatabaseObject &record, const CorvaneUser *templateUser,
                              const IMetadataDefinitionLookup *definitions);
    // The new user: the singular caption as its name, the working customer, the definitions of
    // "active", "name" and "email" that exist with their values written back, then the merge
    // of the template (none: the record as made), active.
    static std::unique_ptr<IDatabaseObject> newUser(qint64 customerId,
                                                    const CorvaneUser *templateUser,
                                                    const IMetadataDefinitionLookup *definitions,
                                                    SharedText::Language language);

    // {"targetId": 0, "applicationId"} of the spreadsheet import.
    static QString spreadsheetImport(const QString &applicationId);

    // The "Last login" cell: the user's last sign-in in local time, or "--" without one.
    static QString lastLoginText(const IDatabaseObject &user);

    // "Delete user '<name>'" and "Delete <n> user(s)"; title "Delete", the trash icon.
    static ZTFlowQuestion deleteOneQuestion(const QString &name, SharedText::Language language);
    static ZTFlowQuestion deleteSeveralQuestion(qsizetype count, SharedText::Language language);
};

} // namespace zt
