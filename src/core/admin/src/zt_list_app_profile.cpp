/*
 * Builds the fixed table of list app profiles, one row per kind of record, that tells shared list
 * code how the apps differ. Each row function starts from row(), which fills in the identity, and
 * then sets columns, gates, editor and viewer tags, naming lists and export rules. all() builds
 * the table once and of() looks a row up by its position, so the order of the rows is part of the
 * contract. The rows are data only: the flags take effect where other code reads them, such as
 * ZTListAppPayloads.
 */
#include "core/admin/zt_list_app_profile.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_list_app_profile {

// Sets just the identity of the profile. A field that a row function doesn't assign afterwards
// keeps the default given in ZTListAppProfile, so changing a default there changes each row that
// leaves it out.
ZTListAppProfile row(ZTListAppKind kind, const QString &tag, const char *className,
                     EntityClass entityClass, const char *loggerName)
{
    ZTListAppProfile profile;
    profile.kind = kind;
    profile.tag = tag;
    profile.className = QString::fromLatin1(className);
    profile.entityClass = entityClass;
    profile.loggerName = QString::fromLatin1(loggerName);
    return profile;
}

// A made-up column's label in both languages, as the definition's bilingual label holds it.
ZTListAppExtraColumn column(const char *name, const char *inputType, const char *valueType,
                            CorvaneText::Member label)
{
    // Both labels are looked up while the row is being built, so the column holds finished text
    // for English and Dutch and needs no language later.
    return ZTListAppExtraColumn{QString::fromLatin1(name), QString::fromLatin1(inputType),
                                QString::fromLatin1(valueType),
                                (CorvaneText::of(ZTTextLanguage::en).*label)(),
                                (CorvaneText::of(ZTTextLanguage::nl).*label)()};
}

// Shared by all six rows, so a change here alters the version column in each list app.
ZTListAppExtraColumn version()
{
    return column("version", "IntegerInput", "int", &CorvaneText::listAppVersionColumn);
}

// The keys every export but the user settings' and the metadata definitions' removes.
QStringList templateRemovedKeys()
{
    return {u"id"_s,        u"version"_s,   u"customerId"_s, u"userInfo"_s, u"createdBy"_s,
            u"updatedBy"_s, u"createdAt"_s, u"updatedAt"_s,  u"copyOfId"_s};
}

// Keys removed from the metadata entries inside an exported record, as opposed to those of the
// record itself. Rows that export differently spell out their own shorter list.
QStringList templateRemovedMetadataKeys()
{
    return {u"id"_s, u"customerId"_s, u"belongsToId"_s, u"definitionId"_s};
}

ZTListAppProfile users()
{
    ZTListAppProfile p = row(ZTListAppKind::users, ZTComponentTags::usersApp, "CorvaneUser",
                             EntityClass::CorvaneUser, "ZTUsersApp");
    // A pointer to a member function, not a text: the payload code calls it with a count of 1 in
    // the language of the moment, so the profile itself stays free of language.
    p.caption = &CorvaneText::user;
    p.countText = &CorvaneText::userCount;
    p.fetchOneOnlyForAdminsAndManagers = true;
    p.defaultFields = {u"name"_s, u"email"_s, u"loginAt"_s, u"version"_s};
    p.fixedFields = {u"name"_s, u"email"_s};
    p.listTransformFields = {u"active"_s, u"name"_s, u"email"_s};
    p.notOffered = {u"name"_s, u"email"_s, u"loginAt"_s};
    p.extraColumns = {column("loginAt", "DateInput", "int", &CorvaneText::listAppLoginAtColumn),
                      version()};
    // Names handed to ZTDefinitionIds::append for a copied record, while addNames serves a new
    // one. They are equal in this row but may differ, as in the customers row.
    p.transformNames = {u"active"_s, u"name"_s, u"email"_s};
    p.addNames = {u"active"_s, u"name"_s, u"email"_s};
    // Makes duplicateOf() write 0 to userInfo, so the copied user doesn't keep the account value
    // of the source.
    p.duplicateClearsAccount = true;
    p.userGroupsGate = ZTListAppGate::atLeastOne;
    p.editorTag = ZTComponentTags::userRecordEditorSlideout;
    p.viewerTag = ZTComponentTags::userRecordViewerSlideout;
    p.exportKind = u"users"_s;
    // A password never leaves: as a key of its own it goes with the bookkeeping ones.
    p.exportRemovedKeys = templateRemovedKeys() + QStringList{u"loginAt"_s, u"password"_s};
    p.exportRemovedMetadataKeys = templateRemovedMetadataKeys();
    return p;
}

ZTListAppProfile userGroups()
{
    ZTListAppProfile p = row(ZTListAppKind::userGroups, ZTComponentTags::userGroupsApp,
                             "CorvaneUserGroup", EntityClass::CorvaneUserGroup, "ZTUserGroupsApp");
    p.caption = &CorvaneText::userGroup;
    p.countText = &CorvaneText::userGroupCount;
    p.defaultFields = {u"name"_s, u"description"_s, u"version"_s};
    p.fixedFields = {u"name"_s};
    p.listTransformFields = {u"active"_s, u"name"_s, u"description"_s, u"sortKey"_s};
    p.notOffered = {u"name"_s};
    p.extraColumns = {
        column("description", "TextInput", "String", &CorvaneText::listAppDescriptionColumn),
        version()};
    // Shorter than listTransformFields: description and sortKey are handled for the list but not
    // appended to a copied or new group.
    p.transformNames = {u"active"_s, u"name"_s};
    p.addNames = {u"active"_s, u"name"_s};
    p.editorTag = ZTComponentTags::userGroupRecordEditorSlideout;
    p.viewerTag = ZTComponentTags::userGroupRecordViewerSlideout;
    p.exportKind = u"user_groups"_s;
    p.exportRemovedKeys = templateRemovedKeys();
    p.exportRemovedMetadataKeys = templateRemovedMetadataKeys();
    return p;
}

ZTListAppProfile userSettings()
{
    ZTListAppProfile p =
        row(ZTListAppKind::userSettings, ZTComponentTags::userSettingsApp, "CorvaneUserSetting",
            EntityClass::CorvaneUserSetting, "ZTUserSettingsApp");
    p.caption = &CorvaneText::userSetting;
    p.countText = &CorvaneText::userSettingCount;
    // The tab's own store fetches when it is pointed at the chosen user.
    p.fetchWhenFewerThanTwo = false;
    p.defaultFields = {u"name"_s, u"setting"_s, u"version"_s};
    p.fixedFields = {u"name"_s};
    p.listTransformFields = {u"active"_s, u"name"_s, u"setting"_s};
    p.notOffered = {u"name"_s, u"setting"_s};
    p.extraColumns = {version()};
    // A setting belongs to one user, so adding needs a chosen user; newRecord() writes userId only
    // when it is given one.
    p.addNeedsUser = true;
    p.metadataGate = ZTListAppGate::never;
    p.hasDelete = true;
    p.transformNames = {u"active"_s, u"name"_s, u"setting"_s};
    p.addNames = {u"active"_s, u"name"_s, u"setting"_s};
    p.editorTag = ZTComponentTags::userSettingRecordEditorSlideout;
    p.viewerTag = ZTComponentTags::userSettingRecordViewerSlideout;
    p.exportKind = u"user_settings"_s;
    // Not the shared template list: userId is removed here as well, while userInfo, createdAt and
    // updatedAt are not named.
    p.exportRemovedKeys = {u"id"_s,        u"version"_s,   u"customerId"_s, u"userId"_s,
                           u"createdBy"_s, u"updatedBy"_s, u"copyOfId"_s};
    // customerId and definitionId are not in this list, unlike in templateRemovedMetadataKeys().
    p.exportRemovedMetadataKeys = {u"id"_s, u"belongsToId"_s};
    return p;
}

ZTListAppProfile customers()
{
    ZTListAppProfile p = row(ZTListAppKind::customers, ZTComponentTags::customersApp,
                             "CorvaneCustomer", EntityClass::CorvaneCustomer, "ZTCustomersApp");
    p.caption = &CorvaneText::customer;
    p.countText = &CorvaneText::customerCount;
    // The customers store loads every customer at sign-in.
    p.fetchWhenFewerThanTwo = false;
    p.selectionAtOnce = true;
    p.defaultFields = {u"name"_s, u"orderPrefix"_s, u"version"_s};
    p.fixedFields = {u"name"_s, u"orderPrefix"_s, u"orderNumber"_s};
    p.listTransformFields = {u"active"_s, u"name"_s, u"orderPrefix"_s, u"orderNumber"_s};
    p.notOffered = {u"name"_s, u"orderPrefix"_s};
    p.extraColumns = {version()};
    // Adding is limited to provider staff, and duplicateNeedsAdd ties duplicating to the same
    // gate, since a duplicate is a new customer too.
    p.addGate = ZTListAppGate::providerStaff;
    p.duplicateNeedsAdd = true;
    p.metadataGate = ZTListAppGate::exactlyOne;
    p.transformNames = {u"active"_s, u"name"_s, u"orderPrefix"_s};
    // Wider than transformNames: a new customer also gets sortKey, orderNumber and emailDomain.
    // The domain is set before these names are appended, so writing the field back keeps its
    // value.
    p.addNames = {u"active"_s,      u"name"_s,        u"sortKey"_s,
                  u"orderNumber"_s, u"orderPrefix"_s, u"emailDomain"_s};
    // A new customer gets an e-mail domain instead.
    p.newRecordCustomerId = false;
    p.newRecordEmailDomain = true;
    // duplicateOf() then doesn't record the source's id in copyOfId.
    p.duplicateSetsCopyOf = false;
    p.editorTag = ZTComponentTags::customerRecordEditorSlideout;
    p.viewerTag = ZTComponentTags::customerRecordViewerSlideout;
    // This row sets a fixed export name where the other five set exportKind.
    p.exportFixedName = u"Customers"_s;
    p.exportFetchesCustomerDefinitions = true;
    p.exportRemovedKeys = templateRemovedKeys();
    p.exportRemovedMetadataKeys = templateRemovedMetadataKeys();
    return p;
}

ZTListAppProfile metadataDefinitions()
{
    ZTListAppProfile p = row(ZTListAppKind::metadataDefinitions,
                             ZTComponentTags::metadataDefinitionsApp, "CorvaneMetadataDefinition",
                             EntityClass::CorvaneMetadataDefinition, "ZTMetadataDefinitionsApp");
    p.caption = &CorvaneText::metadataDefinition;
    p.countText = &CorvaneText::metadataDefinitionCount;
    p.defaultFields = {u"name"_s, u"inputType"_s, u"batchEditable"_s, u"sortKey"_s, u"version"_s};
    p.fixedFields = {u"name"_s, u"sortKey"_s, u"batchEditable"_s};
    p.listTransformFields = {u"active"_s, u"name"_s, u"sortKey"_s, u"batchEditable"_s};
    p.notOffered = {u"name"_s, u"inputType"_s, u"batchEditable"_s, u"sortKey"_s};
    p.extraColumns = {
        column("inputType", "TextInput", "String", &CorvaneText::metadataDefinitionInputType),
        version()};
    p.metadataGate = ZTListAppGate::never;
    p.usersGate = ZTListAppGate::atLeastOne;
    p.userGroupsGate = ZTListAppGate::atLeastOne;
    // inputType, batchEditable and sortKey are appended next to the name, because the records of
    // this app are themselves definitions and carry these as fields.
    p.transformNames = {u"name"_s, u"active"_s, u"inputType"_s, u"batchEditable"_s, u"sortKey"_s};
    // Has transformed() call unlinkActiveFromActive after the names are appended. It runs only
    // when a definitions lookup is passed, and so does the joker merge for new records.
    p.transformUnlinksActive = true;
    // Unlike transformNames, this list has no active entry.
    p.addNames = {u"name"_s, u"inputType"_s, u"batchEditable"_s, u"sortKey"_s};
    p.newRecordMergesJoker = true;
    p.editorTag = ZTComponentTags::metadataDefinitionRecordEditorSlideout;
    p.editorFullWidth = true;
    p.batchEditorFullWidth = true;
    p.viewerTag = ZTComponentTags::metadataDefinitionRecordViewerSlideout;
    p.exportKind = u"metadata_definitions"_s;
    // Like the user settings row, this one keeps userInfo, createdAt and updatedAt off the list of
    // removed keys.
    p.exportRemovedKeys = {u"id"_s,        u"version"_s,   u"customerId"_s,
                           u"createdBy"_s, u"updatedBy"_s, u"copyOfId"_s};
    p.exportRemovedMetadataKeys = {u"id"_s, u"belongsToId"_s};
    p.exportLinkPaths = true;
    return p;
}

ZTListAppProfile importDefinitions()
{
    ZTListAppProfile p = row(ZTListAppKind::importDefinitions,
                             ZTComponentTags::importDefinitionsApp, "CorvaneImportDefinition",
                             EntityClass::CorvaneImportDefinition, "ZTImportDefinitionsApp");
    p.caption = &CorvaneText::importDefinition;
    p.countText = &CorvaneText::importDefinitionCount;
    p.defaultFields = {u"name"_s, u"version"_s};
    p.fixedFields = {u"name"_s};
    p.listTransformFields = {u"active"_s, u"name"_s};
    p.notOffered = {u"name"_s};
    p.extraColumns = {version()};
    p.metadataGate = ZTListAppGate::never;
    // value is appended for a transformed copy only; a new import definition gets just active and
    // name.
    p.transformNames = {u"active"_s, u"name"_s, u"value"_s};
    p.addNames = {u"active"_s, u"name"_s};
    p.editorTag = ZTComponentTags::importDefinitionRecordEditorSlideout;
    p.editorFullWidth = true;
    p.batchEditorFullWidth = true;
    p.viewerTag = ZTComponentTags::importDefinitionRecordViewerSlideout;
    p.viewerFullWidth = true;
    p.exportKind = u"import_definitions"_s;
    p.exportRemovedKeys = templateRemovedKeys();
    p.exportRemovedMetadataKeys = templateRemovedMetadataKeys();
    return p;
}

} // namespace zt_list_app_profile

// The list is built on the first call and lives until the program ends, so references to its rows
// stay valid. C++ guarantees that this first construction happens once, even with several threads
// calling.
const QList<ZTListAppProfile> &ZTListAppProfile::all()
{
    namespace p = zt_list_app_profile;
    // In the order of ZTListAppKind, so that of() is an index.
    static const QList<ZTListAppProfile> rows = {
        p::users(),     p::userGroups(),          p::userSettings(),
        p::customers(), p::metadataDefinitions(), p::importDefinitions()};
    return rows;
}

// Kind is used as an index without a search: the first enumerator must be 0 and give the first
// row, the next one 1 and the second row, and so on. A new kind therefore needs its row at the
// matching place in all(); a row put elsewhere would hand callers another app's profile.
const ZTListAppProfile &ZTListAppProfile::of(ZTListAppKind kind)
{
    return all()[qsizetype(kind)];
}

} // namespace zt
