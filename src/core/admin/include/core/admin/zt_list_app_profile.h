#pragma once

#include "l10n/corvane_text.h"
#include "pkg_server_utils/entity_class.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// The six administration list applications.
enum class ZTListAppKind {
    users,
    userGroups,
    userSettings,
    customers,
    metadataDefinitions,
    importDefinitions
};

// A column the list shows that no stored definition describes ("version", "loginAt", ...).
struct ZTListAppExtraColumn
{
    QString name;
    QString inputType; // "IntegerInput", "TextInput", "DateInput"
    QString valueType; // "int", "String"
    QString labelEn;
    QString labelNl;
};

// When a drawer entry shows, beyond the template's rule.
enum class ZTListAppGate {
    never,
    always,
    atLeastOne,
    exactlyOne,
    providerStaff, // the signed-in user belongs to the service provider's own customer
};

// What one list application is made of: every value in which the six differ, as data. The
// state and the flows read it; nothing here decides.
struct ZTListAppProfile
{
    using CountedText = QString (CorvaneText::*)(qint64 n) const;

    ZTListAppKind kind = ZTListAppKind::userGroups;
    QString tag;       // "zt-user-groups-app"; the settings name is tag + "-" + customer
    QString className; // "CorvaneUserGroup": locks, payloads, the export's "@class"
    EntityClass entityClass{};
    QString loggerName; // "ZTUserGroupsApp"

    // The record kind without and with the number: caption(2) is the tab's caption, caption(1)
    // the name of a new or duplicated record, countText(n) the list's count ("<n> User-group").
    CountedText caption = nullptr;
    CountedText countText = nullptr;

    // The store is asked to fetch when it holds fewer than two records.
    bool fetchWhenFewerThanTwo = true;
    // ... but with exactly one record only for an administrator or a manager (the users: the
    // one record of anyone else is his own).
    bool fetchOneOnlyForAdminsAndManagers = false;
    // The list's selection is taken at once (customers), else in a microtask.
    bool selectionAtOnce = false;

    QStringList defaultFields;       // the visible columns before the settings load
    QStringList fixedFields;         // the leading columns
    QStringList listTransformFields; // definitions the list attaches to every row's record
    QStringList notOffered;          // not offered in the field selection
    QList<ZTListAppExtraColumn> extraColumns;

    // Drawer gates: Add, Duplicate (besides exactly one selected), Metadata.
    ZTListAppGate addGate = ZTListAppGate::always;
    // Add also needs a chosen user (the user settings: a new setting names its user).
    bool addNeedsUser = false;
    bool duplicateNeedsAdd = false;
    ZTListAppGate metadataGate = ZTListAppGate::atLeastOne;
    bool hasDelete = false; // the user settings' Delete
    // The user and user-group connectors of the selection (the metadata definitions).
    ZTListAppGate usersGate = ZTListAppGate::never;
    ZTListAppGate userGroupsGate = ZTListAppGate::never;

    // Actions.
    QStringList transformNames; // definitions added before an editor or viewer opens
    QStringList addNames;       // definitions a new record gets
    bool newRecordCustomerId = true;
    // A new record's e-mail domain: its name in lower case and ".nl" (the customers).
    bool newRecordEmailDomain = false;
    // A new record takes over the joker definition's values (the metadata definitions).
    bool newRecordMergesJoker = false;
    // The transform leaves the standard definition "active" off the definition named "active":
    // its own editor would show it twice.
    bool transformUnlinksActive = false;
    bool duplicateSetsCopyOf = true;
    // The copy names no account ("userInfo" 0): a duplicated user is a new person.
    bool duplicateClearsAccount = false;
    QString editorTag;
    bool editorFullWidth = false;
    bool batchEditorFullWidth = false;
    QString viewerTag;
    bool viewerFullWidth = false;

    // The JSON export.
    QString exportKind; // "user_groups": "<customer>_user_groups_<stamp>.json"
    // Set where the file names no customer: "<exportFixedName>_<stamp>.json" (the customers).
    QString exportFixedName;
    QStringList exportRemovedKeys;
    QStringList exportRemovedMetadataKeys;
    // The definitions' names come from every listed customer's definitions, fetched for the
    // export, and each name is written once (the customers).
    bool exportFetchesCustomerDefinitions = false;
    // Link defaults are written as the paths of the records they name (the metadata
    // definitions).
    bool exportLinkPaths = false;

    // The six rows, and one of them.
    static const QList<ZTListAppProfile> &all();
    static const ZTListAppProfile &of(ZTListAppKind kind);
};

} // namespace zt
