/*
 * Compares the profile of each list with values written out by hand, so a change in a profile
 * fails here until its row changes too. A parameterized test runs once per ProfileCase and looks
 * up the profile by kind, then checks names, texts in both languages, field lists and export keys.
 * Small helpers turn columns and width flags into plain strings, which keeps a row short and makes
 * a failure readable. A second test walks a table of RuleCase rows with the switches and gates
 * that steer fetching, selecting, adding and deleting. Both tables fill their structs by position,
 * so the order of the members and of the values must stay the same.
 */
#include "core/admin/zt_list_app_profile.h"

#include "l10n/corvane_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_list_app_profile {

using Names = QStringList;

// What one list shows and names, as a user reads it in both languages.
struct ProfileCase
{
    ZTListAppKind kind;
    const char *tag;
    const char *className;
    const char *captionEn;  // count 2
    const char *singularNl; // count 1
    const char *countOneEn;
    // Checked with a count of 0, since a text that tests for "more than one" would wrongly give
    // the singular there.
    const char *countZeroNl; // 0 takes the plural
    Names defaultFields;
    Names fixedFields;
    Names listTransformFields;
    Names notOffered;
    // name, input type, value type, English and Dutch label, one text per column
    Names extraColumns;
    Names transformNames;
    Names addNames;
    const char *editor; // tag, then " wide" when full width
    const char *batchEditorWidth;
    const char *viewer;
    // One column covers two profile fields: the test takes the fixed name when the profile's kind
    // is empty and the kind otherwise.
    const char *exportFile; // the kind, or the fixed name
    Names exportRemovedKeys;
    Names exportRemovedMetadataKeys;
};

// GoogleTest finds this function through the namespace of ProfileCase and prints the tag as the
// parameter, in place of a dump of the struct's bytes.
void PrintTo(const ProfileCase &c, std::ostream *os)
{
    *os << c.tag;
}

// Used whole by four lists, with "loginAt" and "password" added for the users. The user settings
// and the metadata definitions spell out their own keys, because theirs leave out "userInfo",
// "createdAt" and "updatedAt".
const Names kTemplateKeys{"id",        "version",   "customerId", "userInfo", "createdBy",
                          "updatedBy", "createdAt", "updatedAt",  "copyOfId"};
// Goes with the four lists that use kTemplateKeys; the other two take the shorter list below.
const Names kFourMetadataKeys{"id", "customerId", "belongsToId", "definitionId"};
const Names kTwoMetadataKeys{"id", "belongsToId"};
// Must have the form columnsOf() builds: name, input type, value type, English label and Dutch
// label with one space between them. Each of the six lists ends its extra columns with this one.
const char *const kVersion = "version IntegerInput int Version Versie";

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Joins the five parts of a column into one text, for example "loginAt DateInput int Last login
// Laatste inlog". The result keeps the order of the profile, so the comparison also fails when two
// columns change places.
Names columnsOf(const ZTListAppProfile &p)
{
    Names out;
    for (const ZTListAppExtraColumn &c : p.extraColumns)
        out.append(QStringList{c.name, c.inputType, c.valueType, c.labelEn, c.labelNl}.join(u' '));
    return out;
}

// Folds the flag into the tag so that one string in the row checks both: "batch" with true gives
// "batch wide", with false just "batch".
QString width(const QString &tag, bool fullWidth)
{
    return fullWidth ? tag + u" wide" : tag;
}

class ListAppProfileTest : public ::testing::TestWithParam<ProfileCase>
{};

// Runs once for each ProfileCase. Nearly all checks are EXPECT, so one run reports each value that
// differs and not just the first.
TEST_P(ListAppProfileTest, HoldsTheListsValues)
{
    const ProfileCase &c = GetParam();
    const ZTListAppProfile &p = ZTListAppProfile::of(c.kind);
    const CorvaneText &en = CorvaneText::of(ZTTextLanguage::en);
    const CorvaneText &nl = CorvaneText::of(ZTTextLanguage::nl);
    // Shows that the lookup returned the row of the kind asked for; without it, a misplaced row
    // would show up as a string of confusing differences below.
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.tag, text(c.tag));
    EXPECT_EQ(p.className, text(c.className));
    // Locks, payloads and the export's "@class" name the same class as the record stores.
    EXPECT_EQ(entityClassName(p.entityClass), p.className);
    // The logger's name follows from the class name: "CorvaneUserGroup" becomes "ZTUserGroup" and
    // then "ZTUserGroupsApp". The replace works on the temporary string, so the row itself stays
    // as it is.
    EXPECT_EQ(p.loggerName, text(c.className).replace(u"Corvane"_s, u"ZT"_s).append(u"sApp"_s));
    // Stops the test here, because the next lines call through both member pointers and calling
    // through a null one is undefined.
    ASSERT_TRUE(p.caption && p.countText);
    // The profile holds a pointer to a member of CorvaneText and no finished text, so one profile
    // serves both language objects. The count picks the form: 2 gives "Users" in English, 1 gives
    // "Gebruiker" in Dutch.
    EXPECT_EQ((en.*p.caption)(2), text(c.captionEn));
    EXPECT_EQ((nl.*p.caption)(1), text(c.singularNl));
    EXPECT_EQ((en.*p.countText)(1), text(c.countOneEn));
    EXPECT_EQ((nl.*p.countText)(0), text(c.countZeroNl));
    EXPECT_EQ(p.defaultFields, c.defaultFields);
    EXPECT_EQ(p.fixedFields, c.fixedFields);
    EXPECT_EQ(p.listTransformFields, c.listTransformFields);
    EXPECT_EQ(p.notOffered, c.notOffered);
    EXPECT_EQ(columnsOf(p), c.extraColumns);
    EXPECT_EQ(p.transformNames, c.transformNames);
    EXPECT_EQ(p.addNames, c.addNames);
    EXPECT_EQ(width(p.editorTag, p.editorFullWidth), text(c.editor));
    // The profile is compared here by its flag alone; the fixed word "batch" gives that flag a
    // text to stand in.
    EXPECT_EQ(width(u"batch"_s, p.batchEditorFullWidth), text(c.batchEditorWidth));
    EXPECT_EQ(width(p.viewerTag, p.viewerFullWidth), text(c.viewer));
    EXPECT_EQ(p.exportKind.isEmpty() ? p.exportFixedName : p.exportKind, text(c.exportFile));
    // Exactly one of the two names may be set. With both empty or both filled the two answers are
    // equal and this fails, whereas the line above would accept a profile that fills both as long
    // as its kind matches.
    EXPECT_TRUE(p.exportKind.isEmpty() != p.exportFixedName.isEmpty());
    EXPECT_EQ(p.exportRemovedKeys, c.exportRemovedKeys);
    EXPECT_EQ(p.exportRemovedMetadataKeys, c.exportRemovedMetadataKeys);
}

// One row per list. Neighbouring values often share a type, so two swapped texts or name lists
// still compile and surface as a failed comparison. The order inside a name list counts as well:
// the metadata definitions transform "name" before "active", the other lists start with "active".
INSTANTIATE_TEST_SUITE_P(
    SixLists, ListAppProfileTest,
    ::testing::Values(
        ProfileCase{ZTListAppKind::users,
                    "zt-users-app",
                    "CorvaneUser",
                    "Users",
                    "Gebruiker",
                    "1 User",
                    "0 Gebruikers",
                    {"name", "email", "loginAt", "version"},
                    {"name", "email"},
                    {"active", "name", "email"},
                    {"name", "email", "loginAt"},
                    {"loginAt DateInput int Last login Laatste inlog", kVersion},
                    {"active", "name", "email"},
                    {"active", "name", "email"},
                    "zt-user-record-editor-slideout",
                    "batch",
                    "zt-user-record-viewer-slideout",
                    "users",
                    kTemplateKeys + Names{"loginAt", "password"},
                    kFourMetadataKeys},
        ProfileCase{ZTListAppKind::userGroups,
                    "zt-user-groups-app",
                    "CorvaneUserGroup",
                    "User-groups",
                    "Gebruikersgroep",
                    "1 User-group",
                    "0 Gebruikersgroepen",
                    {"name", "description", "version"},
                    {"name"},
                    {"active", "name", "description", "sortKey"},
                    {"name"},
                    {"description TextInput String Description Omschrijving", kVersion},
                    {"active", "name"},
                    {"active", "name"},
                    "zt-user-group-record-editor-slideout",
                    "batch",
                    "zt-user-group-record-viewer-slideout",
                    "user_groups",
                    kTemplateKeys,
                    kFourMetadataKeys},
        ProfileCase{ZTListAppKind::userSettings,
                    "zt-user-settings-app",
                    "CorvaneUserSetting",
                    "User settings",
                    "Gebruiker instelling",
                    "1 User setting",
                    "0 Gebruikers instellingen",
                    {"name", "setting", "version"},
                    {"name"},
                    {"active", "name", "setting"},
                    {"name", "setting"},
                    {kVersion},
                    {"active", "name", "setting"},
                    {"active", "name", "setting"},
                    "zt-user-setting-record-editor-slideout",
                    "batch",
                    "zt-user-setting-record-viewer-slideout",
                    "user_settings",
                    {"id", "version", "customerId", "userId", "createdBy", "updatedBy", "copyOfId"},
                    kTwoMetadataKeys},
        ProfileCase{ZTListAppKind::customers,
                    "zt-customers-app",
                    "CorvaneCustomer",
                    "Customers",
                    "Klant",
                    "1 Customer",
                    "0 Klanten",
                    {"name", "orderPrefix", "version"},
                    {"name", "orderPrefix", "orderNumber"},
                    {"active", "name", "orderPrefix", "orderNumber"},
                    {"name", "orderPrefix"},
                    {kVersion},
                    {"active", "name", "orderPrefix"},
                    {"active", "name", "sortKey", "orderNumber", "orderPrefix", "emailDomain"},
                    "zt-customer-record-editor-slideout",
                    "batch",
                    "zt-customer-record-viewer-slideout",
                    "Customers",
                    kTemplateKeys,
                    kFourMetadataKeys},
        ProfileCase{ZTListAppKind::metadataDefinitions,
                    "zt-metadata-definitions-app",
                    "CorvaneMetadataDefinition",
                    "Metadata-definitions",
                    "Metadata-definitie",
                    "1 Metadata-definition",
                    "0 Metadata-definities",
                    {"name", "inputType", "batchEditable", "sortKey", "version"},
                    {"name", "sortKey", "batchEditable"},
                    {"active", "name", "sortKey", "batchEditable"},
                    {"name", "inputType", "batchEditable", "sortKey"},
                    {"inputType TextInput String Input type Invoer type", kVersion},
                    {"name", "active", "inputType", "batchEditable", "sortKey"},
                    {"name", "inputType", "batchEditable", "sortKey"},
                    "zt-metadata-definition-record-editor-slideout wide",
                    "batch wide",
                    "zt-metadata-definition-record-viewer-slideout",
                    "metadata_definitions",
                    {"id", "version", "customerId", "createdBy", "updatedBy", "copyOfId"},
                    kTwoMetadataKeys},
        ProfileCase{ZTListAppKind::importDefinitions,
                    "zt-import-definitions-app",
                    "CorvaneImportDefinition",
                    "Import definitions",
                    "Import definitie",
                    "1 Import definition",
                    "0 Import definities",
                    {"name", "version"},
                    {"name"},
                    {"active", "name"},
                    {"name"},
                    {kVersion},
                    {"active", "name", "value"},
                    {"active", "name"},
                    "zt-import-definition-record-editor-slideout wide",
                    "batch wide",
                    "zt-import-definition-record-viewer-slideout wide",
                    "import_definitions",
                    kTemplateKeys,
                    kFourMetadataKeys}));

// The rules the state and the flows read, one row per list.
struct RuleCase
{
    ZTListAppKind kind;
    // When set, a list that starts with 0 or 1 records in its store fetches; with 2 it does not.
    bool fetchWhenFewerThanTwo;
    // Narrows the rule above for a store that holds exactly one record: then just administrators
    // and managers fetch. An empty store is fetched for whoever is signed in.
    bool fetchOneOnlyForAdminsAndManagers;
    // The selection is taken during the call itself and does not wait for a microtask.
    bool selectionAtOnce;
    ZTListAppGate addGate;
    // Add stays hidden until a user is chosen, since a new setting belongs to one.
    bool addNeedsUser;
    // Duplicate is shown just where Add is, so a closed add gate hides both.
    bool duplicateNeedsAdd;
    // Judged by the number of selected records: with two selected, atLeastOne still shows the
    // entry and exactlyOne hides it.
    ZTListAppGate metadataGate;
    bool hasDelete;
    bool newRecordCustomerId;
    // When set, the duplicate's copyOfId takes the id of the stored record; otherwise it stays
    // empty.
    bool duplicateSetsCopyOf;
};

// Each list differs from the others in a few switches; the customers' row differs most, with its
// own add gate, its immediate selection and no copyOfId on a duplicate.
TEST(ListAppProfileRules, DifferWhereTheListsDo)
{
    using G = ZTListAppGate;
    using K = ZTListAppKind;
    const RuleCase cases[] = {
        {K::users, true, true, false, G::always, false, false, G::atLeastOne, false, true, true},
        {K::userGroups, true, false, false, G::always, false, false, G::atLeastOne, false, true,
         true},
        {K::userSettings, false, false, false, G::always, true, false, G::never, true, true, true},
        {K::customers, false, false, true, G::providerStaff, false, true, G::exactlyOne, false,
         false, false},
        {K::metadataDefinitions, true, false, false, G::always, false, false, G::never, false, true,
         true},
        {K::importDefinitions, true, false, false, G::always, false, false, G::never, false, true,
         true},
    };
    // The loop visits the rows of this table, not the profiles. The count makes a newly added list
    // fail here until it has a row of its own.
    ASSERT_EQ(ZTListAppProfile::all().size(), qsizetype(std::size(cases)));
    for (const RuleCase &c : cases) {
        const ZTListAppProfile &p = ZTListAppProfile::of(c.kind);
        // Adds the list's tag to failures in this round of the loop, which would otherwise show
        // two bare booleans.
        SCOPED_TRACE(p.tag.toStdString());
        EXPECT_EQ(p.fetchWhenFewerThanTwo, c.fetchWhenFewerThanTwo);
        EXPECT_EQ(p.fetchOneOnlyForAdminsAndManagers, c.fetchOneOnlyForAdminsAndManagers);
        EXPECT_EQ(p.selectionAtOnce, c.selectionAtOnce);
        EXPECT_EQ(p.addGate, c.addGate);
        EXPECT_EQ(p.addNeedsUser, c.addNeedsUser);
        EXPECT_EQ(p.duplicateNeedsAdd, c.duplicateNeedsAdd);
        EXPECT_EQ(p.metadataGate, c.metadataGate);
        EXPECT_EQ(p.hasDelete, c.hasDelete);
        EXPECT_EQ(p.newRecordCustomerId, c.newRecordCustomerId);
        EXPECT_EQ(p.duplicateSetsCopyOf, c.duplicateSetsCopyOf);
    }
}

} // namespace test_list_app_profile
} // namespace zt
