/*
 * Checks ZTListAppExport from three sides: whole exports against golden files, small hand-written
 * JSON maps against their exported text, and file names built from a fixed time. The builders in
 * the inner namespace give records fixed ids, names and times, so the expected texts do not change
 * from run to run. The golden tests send typed records through text, the map tests send a parsed
 * map through exportedRecord, and both take their list's row from exportProfile and the names for
 * ids from kNames.
 */
#include "golden_files.h"

#include "core/admin/zt_list_app_export.h"
#include "protocol/records/entity_records.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zt {

namespace test_list_app_export {

// The row of a list with its export values. Where the row does not carry them yet, the test
// gives them as the lists define them: the template's keys, the user settings' own.
ZTListAppProfile exportProfile(ZTListAppKind kind)
{
    // Taken by value, so the gaps filled in below change this copy and not the row that the rest
    // of the program uses.
    ZTListAppProfile profile = ZTListAppProfile::of(kind);
    const bool settings = kind == ZTListAppKind::userSettings;
    // Each of the three export values is filled on its own and only when it is empty, so whatever
    // the row already carries wins over the fallback given here.
    if (profile.exportKind.isEmpty())
        profile.exportKind = settings                                   ? u"user_settings"_qs
                             : kind == ZTListAppKind::importDefinitions ? u"import_definitions"_qs
                                                                        : u"user_groups"_qs;
    // The fallbacks differ by owner: user settings lose userId but keep createdAt and updatedAt,
    // while the other two lists lose both times and userInfo.
    if (profile.exportRemovedKeys.isEmpty())
        profile.exportRemovedKeys =
            settings ? QStringList{u"id"_qs,        u"version"_qs,   u"customerId"_qs, u"userId"_qs,
                                   u"createdBy"_qs, u"updatedBy"_qs, u"copyOfId"_qs}
                     : QStringList{u"id"_qs,        u"version"_qs,   u"customerId"_qs,
                                   u"userInfo"_qs,  u"createdBy"_qs, u"updatedBy"_qs,
                                   u"createdAt"_qs, u"updatedAt"_qs, u"copyOfId"_qs};
    if (profile.exportRemovedMetadataKeys.isEmpty())
        profile.exportRemovedMetadataKeys =
            settings
                ? QStringList{u"id"_qs, u"belongsToId"_qs}
                : QStringList{u"id"_qs, u"customerId"_qs, u"belongsToId"_qs, u"definitionId"_qs};
    return profile;
}

// Porvelt's definitions and groups as the stores name them; 999 names nothing.
const ZTListAppExport::Names kNames{
    {{1711, u"description"_qs}, {1712, u"sortKey"_qs}, {1713, u"setting"_qs}, {302, u"active"_qs}},
    {{1701, u"Redactie"_qs}, {1702, u"Vormgeving"_qs}}};

const ZTDateTime kCreated = *ZTDateTime::parse(u"2026-11-02T09:15:00.000Z");
const ZTDateTime kUpdated = *ZTDateTime::parse(u"2026-12-01T16:40:30.250Z");

// The definitionId is 1711 whatever the key, so it does not tell which definition an entry belongs
// to; the key does.
template <class Entry>
Entry entry(qint64 id, qint64 belongsTo, const char *key, const char *value)
{
    Entry m;
    m.id = id;
    m.customerId = 2;
    m.belongsToId = belongsTo;
    m.definitionId = 1711;
    m.key = QString::fromLatin1(key);
    m.value = QString::fromLatin1(value);
    m.type = u"String"_qs;
    return m;
}

// Fills ids, version, users and times with values other than zero, so that a key the export fails
// to remove shows up in the text as a difference.
template <class Record>
std::shared_ptr<Record> stamped(qint64 id, const char *name)
{
    auto record = std::make_shared<Record>();
    record->id = id;
    record->customerId = 2;
    record->name = QString::fromUtf8(name);
    record->version = 4;
    record->createdAt = kCreated;
    record->createdBy = 102;
    record->updatedAt = kUpdated;
    record->updatedBy = 102;
    return record;
}

QList<std::shared_ptr<const IDatabaseObject>> userGroups()
{
    auto editors = stamped<CorvaneUserGroup>(1701, "Redactie");
    editors->description = u"Schrijft en redigeert de campagneteksten"_qs;
    editors->copyOfId = 1702;
    editors->sortKey = u"b"_qs;
    // The ids are out of numeric order with the unknown 999 in the middle, so the golden text
    // fixes both the order of the names and what becomes of an id that has no name.
    editors->metadataDefinitionIds = QList<qint64>{1712, 999, 1711};
    editors->metadata = {entry<CorvaneUserGroupMetadata>(1750, 1701, "description", "Teksten")};
    editors->userIds = QList<qint64>{102, 103};
    editors->userGroupIds = QList<qint64>{1702, 999};
    // Without any of the three lists: they follow "@class".
    auto retired = stamped<CorvaneUserGroup>(1703, "Archief \"oud\"");
    retired->active = false;
    retired->description = u"Niet meer in gebruik"_qs;
    // The null pointer stands between two real records, so the export has to get past it to reach
    // the second one.
    return {editors, nullptr, retired};
}

QList<std::shared_ptr<const IDatabaseObject>> userSettings()
{
    auto columns = stamped<CorvaneUserSetting>(1730, "zt-file-system-app-Porvelt");
    columns->userId = 102;
    columns->setting = uR"({"viewtype":"tile","fields":["name"]})"_qs;
    columns->metadataDefinitionIds = QList<qint64>{1713, 999};
    columns->metadata = {entry<CorvaneUserSettingMetadata>(1751, 1730, "setting", "tegels")};
    return {columns};
}

QList<std::shared_ptr<const IDatabaseObject>> importDefinitions()
{
    // No import settings at all.
    auto bare = stamped<CorvaneImportDefinition>(1740, "Leeg");
    bare->metadataDefinitionIds = QList<qint64>{302};
    // Fields that carry the exporting customer's ids; the definition "value" (1714) is not
    // among the names, so its id goes.
    auto carried = stamped<CorvaneImportDefinition>(1741, "Artikelen");
    carried->metadataDefinitionIds = QList<qint64>{302, 1714};
    // The first field has an id and a customerId of the exporting customer, the second has
    // neither, so both shapes pass through the normal form of the fields.
    carried->value = JsonBlob::fromString(
        uR"({"sheet":"Blad1","fields":[{"id":1760,"customerId":2,"column":"A","key":"name"},)"
        uR"({"column":"B","key":"price"}]})"_qs);
    return {bare, carried};
}

} // namespace test_list_app_export

using namespace test_list_app_export;

// Whole exports against their files: key order, removed keys, names for ids, the lists after
// "@class", the import settings' normal form and the two-space text. ZT_REWRITE_GOLDEN=<dir>
// writes the texts there to be reviewed and copied over the golden ones.
TEST(ListAppExportGolden, EachListExportsAsItsGoldenFile)
{
    struct Case
    {
        ZTListAppKind kind;
        QList<std::shared_ptr<const IDatabaseObject>> records;
        const char *file;
    };
    const Case cases[] = {
        {ZTListAppKind::userGroups, userGroups(), "user_groups.json"},
        {ZTListAppKind::userSettings, userSettings(), "user_settings.json"},
        {ZTListAppKind::importDefinitions, importDefinitions(), "import_definitions.json"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray text = ZTListAppExport::text(exportProfile(c.kind), c.records, kNames);
        // A rewriting run skips the comparison, so it says nothing about whether the text still
        // matches its golden file.
        if (rewriteListAppGolden(QString::fromLatin1(c.file), text))
            continue;
        // The export ends without a line break while the golden file has one, so it is added on
        // this side before comparing.
        EXPECT_EQ(text.toStdString() + '\n',
                  listAppGolden(QString::fromLatin1(c.file)).toStdString());
    }
}

// The export works on copies: the stores' records, import settings included, stay as they were.
TEST(ListAppExportGolden, TheRecordsAreLeftAsTheyWere)
{
    // Record 1 is "Artikelen", the one whose fields hold ids; "Leeg" has no import settings that
    // the export could change by mistake.
    const auto records = importDefinitions();
    const QByteArray before = records.at(1)->toJsonText();
    ZTListAppExport::text(exportProfile(ZTListAppKind::importDefinitions), records, kNames);
    EXPECT_EQ(records.at(1)->toJsonText(), before);
}

// Maps the typed records cannot hold: ids that are no integers, null lists and settings, and
// settings of another shape, which are kept as they are.
TEST(ListAppExportMaps, OddValuesBecomeTheirNormalForm)
{
    struct Case
    {
        ZTListAppKind kind;
        const char *record;
        const char *exported;
    };
    // A key the record holds keeps its place even when its null is replaced, and a missing one is
    // added after "@class" in alphabetical order. So {"name":"a","value":null} gives value before
    // "@class", but {"name":"a"} gives it last. In the first case "1711", 1711.0 and 1711 are all
    // the same id, so "description" appears once, and the null is dropped.
    const Case cases[] = {
        {ZTListAppKind::userGroups,
         R"({"name":"a","metadataDefinitionIds":["1711",1711.0,1711,null],"userGroupIds":null})",
         R"({"name":"a","metadataDefinitionIds":["description"],"userGroupIds":[],)"
         R"("@class":"CorvaneUserGroup","metadata":[]})"},
        {ZTListAppKind::userGroups, R"({"metadata":[{"id":1,"key":"k","extra":2},"raw"]})",
         R"({"metadata":[{"key":"k","extra":2},"raw"],"@class":"CorvaneUserGroup",)"
         R"("metadataDefinitionIds":[],"userGroupIds":[]})"},
        {ZTListAppKind::importDefinitions, R"({"name":"a","value":null})",
         R"({"name":"a","value":{"fields":[]},"@class":"CorvaneImportDefinition",)"
         R"("metadata":[],"metadataDefinitionIds":[],"userGroupIds":[]})"},
        {ZTListAppKind::importDefinitions, R"({"name":"a"})",
         R"({"name":"a","@class":"CorvaneImportDefinition","metadata":[],)"
         R"("metadataDefinitionIds":[],"userGroupIds":[],"value":{"fields":[]}})"},
        {ZTListAppKind::importDefinitions, R"({"value":{"fields":null,"sheet":"x"}})",
         R"({"value":{"fields":[],"sheet":"x"},"@class":"CorvaneImportDefinition",)"
         R"("metadata":[],"metadataDefinitionIds":[],"userGroupIds":[]})"},
        {ZTListAppKind::importDefinitions, R"({"value":{"fields":[{"id":9},7]}})",
         R"({"value":{"fields":[{"id":0,"customerId":0},7]},"@class":"CorvaneImportDefinition",)"
         R"("metadata":[],"metadataDefinitionIds":[],"userGroupIds":[]})"},
        {ZTListAppKind::importDefinitions, R"({"value":"text","id":3})",
         R"({"value":"text","@class":"CorvaneImportDefinition","metadata":[],)"
         R"("metadataDefinitionIds":[],"userGroupIds":[]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const JsonMapPtr record = parseJson(QByteArrayView(c.record)).toMap();
        ASSERT_TRUE(record);
        // Ids inside import fields are reset, not removed: {"id":9} comes out as
        // {"id":0,"customerId":0}, with the customerId added, while the item 7, which is no map,
        // passes unchanged.
        const JsonMapPtr exported =
            ZTListAppExport::exportedRecord(exportProfile(c.kind), *record, kNames);
        // Compared as text and not as maps, because the order of the keys is part of what is
        // expected.
        EXPECT_EQ(writeJson(JsonValue(exported)).toStdString(), c.exported);
    }
}

TEST(ListAppExportMaps, FileNamesCarryTheCustomerTheKindAndTheStamp)
{
    // The stamp is built as local time and the name shows the same hour, 14. The parts 7 and 9 are
    // padded to 07 and 09, and the last two arguments, 123 and 456, are joined to 123456.
    const ZTDateTime stamp = *ZTDateTime::local(2026, 12, 28, 14, 7, 9, 123, 456);
    struct Case
    {
        ZTListAppKind kind;
        const char *customer;
        const char *name;
    };
    // The last customer name holds path characters: in "../.Porvelt/x" each slash becomes an
    // underscore and the two leading dots go, which leaves "_.Porvelt_x", so the name cannot point
    // into another directory.
    const Case cases[] = {
        {ZTListAppKind::userGroups, "Porvelt",
         "Porvelt_user_groups_2026-12-28_14-07-09-123456.json"},
        {ZTListAppKind::userSettings, "Porvelt",
         "Porvelt_user_settings_2026-12-28_14-07-09-123456.json"},
        {ZTListAppKind::importDefinitions, "../.Porvelt/x",
         "_.Porvelt_x_import_definitions_2026-12-28_14-07-09-123456.json"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            ZTListAppExport::fileName(exportProfile(c.kind), QString::fromUtf8(c.customer), stamp),
            QString::fromLatin1(c.name));
    }
}

} // namespace zt
