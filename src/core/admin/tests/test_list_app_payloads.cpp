#include "core/admin/zt_list_app_payloads.h"

#include "../../file_system/tests/definitions_fake.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt {

namespace test_list_app_payloads {

// Porvelt's "name" and "active", a "setting", "description" and a metadata field "region";
// no "value".
const FakeDefinitions &definitions()
{
    static const FakeDefinitions rows{
        {301, "name"}, {302, "active"}, {1713, "setting"}, {1711, "description"}, {1720, "region"}};
    return rows;
}

// The row of a list with the values its actions read. Where the row does not carry them yet,
// the test gives them as the lists define them.
ZTListAppProfile actionProfile(ZTListAppKind kind)
{
    ZTListAppProfile profile = ZTListAppProfile::of(kind);
    const auto fill = [](QStringList &names, QStringList values) {
        if (names.isEmpty())
            names = std::move(values);
    };
    switch (kind) {
    case ZTListAppKind::userGroups:
        fill(profile.transformNames, {u"active"_qs, u"name"_qs});
        fill(profile.addNames, {u"active"_qs, u"name"_qs});
        profile.caption = profile.caption ? profile.caption : &CorvaneText::userGroup;
        break;
    case ZTListAppKind::userSettings:
        fill(profile.transformNames, {u"active"_qs, u"name"_qs, u"setting"_qs});
        fill(profile.addNames, {u"active"_qs, u"name"_qs, u"setting"_qs});
        profile.caption = profile.caption ? profile.caption : &CorvaneText::userSetting;
        break;
    case ZTListAppKind::importDefinitions:
        fill(profile.transformNames, {u"active"_qs, u"name"_qs, u"value"_qs});
        fill(profile.addNames, {u"active"_qs, u"name"_qs});
        profile.caption = profile.caption ? profile.caption : &CorvaneText::importDefinition;
        break;
    default:
        break;
    }
    return profile;
}

CorvaneUserGroup storedGroup()
{
    CorvaneUserGroup group;
    group.id = 1704;
    group.customerId = 2;
    group.name = u"Redactie"_qs;
    group.version = 3;
    group.metadataDefinitionIds = QList<qint64>{1711, 302};
    return group;
}

} // namespace test_list_app_payloads

using namespace test_list_app_payloads;

// The texts the children read back, key by key, and the Delete question in both languages.
TEST(ListAppPayloads, WriteTheChildrensParametersInTheirKeyOrder)
{
    const ZTListAppProfile &groups = ZTListAppProfile::of(ZTListAppKind::userGroups);
    EXPECT_EQ(ZTListAppPayloads::batchRecordEditor(groups, {3, 1}, {u"name"_qs, u"version"_qs}),
              u"{\"@class\":\"CorvaneUserGroup\",\"recordIds\":[3,1],\"fields\":[\"name\","
              "\"version\"]}"_qs);
    EXPECT_EQ(ZTListAppPayloads::metadataConnector(groups, u"admin"_qs, 201),
              u"{\"@class\":\"CorvaneUserGroup\",\"label\":\"admin\",\"@rid\":201}"_qs);
    EXPECT_EQ(ZTListAppPayloads::batchMetadataConnector(groups, {201, 202}),
              u"{\"@class\":\"CorvaneUserGroup\",\"ids\":[201,202]}"_qs);

    struct Case
    {
        ZTTextLanguage language;
        qsizetype count;
        const char *title;
        const char *question;
    };
    for (const Case &c :
         {Case{ZTTextLanguage::en, 1, "Delete", "Delete user setting 'kolommen'"},
          Case{ZTTextLanguage::en, 3, "Delete", "Delete 3 user settings"},
          Case{ZTTextLanguage::nl, 1, "Verwijderen", "Verwijder gebruikers instelling 'kolommen'"},
          Case{ZTTextLanguage::nl, 4, "Verwijderen", "Verwijder 4 gebruikers instellingen"}}) {
        const ZTFlowQuestion asked =
            ZTListAppPayloads::deleteQuestion(u"kolommen"_qs, c.count, c.language);
        EXPECT_EQ(asked.title, QString::fromUtf8(c.title));
        EXPECT_EQ(asked.question, QString::fromUtf8(c.question));
        EXPECT_EQ(asked.icon, ZTFileIcons::trash);
    }
}

// The transform and the duplicate work on copies: the list's definitions appended once each in
// order (a missing one logged), the duplicate named by the singular caption as new, copyOfId
// where the list sets it.
TEST(ListAppPayloads, TransformAndDuplicateLeaveTheStoredRecordAlone)
{
    struct Case
    {
        ZTListAppKind kind;
        QList<qint64> listed;
        QStringList absent;
        const char *singular;
        bool copyOf;
    };
    const Case cases[] = {
        {ZTListAppKind::userGroups, {1711, 302, 301}, {}, "User-group", true},
        {ZTListAppKind::importDefinitions,
         {1711, 302, 301},
         {u"value is absent"_qs},
         "Import definition",
         true},
        {ZTListAppKind::customers, {1711, 302}, {}, nullptr, false},
    };
    const CorvaneUserGroup stored = storedGroup();
    const QByteArray before = stored.toJsonText();
    for (const Case &c : cases) {
        ZTListAppProfile profile = actionProfile(c.kind);
        SCOPED_TRACE(profile.tag.toStdString());
        if (c.kind == ZTListAppKind::customers) {
            // A list without transform names and without copyOfId (its own names are filled).
            profile.transformNames.clear();
            profile.duplicateSetsCopyOf = false;
        }
        testing::CapturedLog log(u"ZTListApp"_qs);
        Logger &logger = Logger::get(u"ZTListApp"_qs);
        const std::unique_ptr<IDatabaseObject> viewed =
            ZTListAppPayloads::transformed(profile, stored, &definitions(), logger);
        const std::unique_ptr<IDatabaseObject> copy = ZTListAppPayloads::duplicateOf(
            profile, stored, &definitions(), ZTTextLanguage::en, logger);
        EXPECT_EQ(stored.toJsonText(), before);
        EXPECT_EQ(viewed->metadataDefinitionIds, c.listed);
        EXPECT_EQ(viewed->id, stored.id);
        EXPECT_EQ(log.messages(u"ZTListApp"_qs, Level::WARNING), c.absent + c.absent);

        EXPECT_EQ(copy->metadataDefinitionIds, c.listed);
        EXPECT_EQ(copy->id, std::optional<qint64>(0));
        EXPECT_EQ(copy->version, 0);
        EXPECT_EQ(copy->copyOfId, c.copyOf ? stored.id : std::nullopt);
        if (c.singular)
            EXPECT_EQ(copy->name, QString::fromUtf8(c.singular));
    }

    // Without definitions a record still leaves with a list.
    CorvaneUserGroup bare = storedGroup();
    bare.metadataDefinitionIds = std::nullopt;
    EXPECT_EQ(ZTListAppPayloads::transformed(actionProfile(ZTListAppKind::userGroups), bare,
                                             nullptr, Logger::get(u"ZTListApp"_qs))
                  ->metadataDefinitionIds,
              QList<qint64>{});
}

// A new record: the singular caption in the texts' language, the working customer, the chosen
// user for a user setting, each add name with a definition listed and written back with its
// own value (a field without a column gets its entry), a missing one skipped silently.
TEST(ListAppPayloads, ANewRecordListsTheAddNamesThatHaveADefinition)
{
    struct Case
    {
        ZTListAppKind kind;
        QStringList addNames; // none: the list's
        std::optional<qint64> userId;
        ZTTextLanguage language;
        const char *name;
        QList<qint64> listed;
        qsizetype entries; // beyond those of the class's empty record
    };
    const Case cases[] = {
        {ZTListAppKind::userGroups, {}, {}, ZTTextLanguage::nl, "Gebruikersgroep", {302, 301}, 0},
        {ZTListAppKind::userSettings,
         {},
         703,
         ZTTextLanguage::en,
         "User setting",
         {302, 301, 1713},
         0},
        {ZTListAppKind::importDefinitions,
         {},
         {},
         ZTTextLanguage::en,
         "Import definition",
         {302, 301},
         0},
        {ZTListAppKind::userGroups,
         {u"region"_qs, u"value"_qs},
         {},
         ZTTextLanguage::en,
         "User-group",
         {1720},
         1},
    };
    for (const Case &c : cases) {
        ZTListAppProfile profile = actionProfile(c.kind);
        SCOPED_TRACE(c.name);
        if (!c.addNames.isEmpty())
            profile.addNames = c.addNames;
        testing::CapturedLog log(u"ZTListApp"_qs);
        const std::unique_ptr<IDatabaseObject> record = ZTListAppPayloads::newRecord(
            profile, {.customerId = 2, .userId = c.userId, .language = c.language}, &definitions());
        EXPECT_EQ(record->className(), profile.className);
        EXPECT_EQ(record->name, QString::fromUtf8(c.name));
        EXPECT_EQ(record->customerId, 2);
        EXPECT_TRUE(record->isEmpty());
        EXPECT_EQ(record->metadataDefinitionIds, c.listed);
        EXPECT_EQ(record->metadataCount(),
                  IDatabaseObject::forClass(profile.entityClass)->metadataCount() + c.entries);
        if (c.userId)
            EXPECT_EQ(record->getInteger(u"userId"_qs), *c.userId);
        EXPECT_TRUE(log.messages(u"ZTListApp"_qs, Level::WARNING).isEmpty());
    }
}

} // namespace zt
