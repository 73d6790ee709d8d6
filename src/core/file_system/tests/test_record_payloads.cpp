/*
 * Checks how record payloads are built in memory: merging a joker's values into a record, copying
 * a record as a new one, and making a new record below a parent. A fake list of definitions ties
 * field names to ids, and the ids a joker lists decide which of its fields are carried over.
 * Records that must stay as they were are compared by their JSON text before and after the call.
 */
#include "core/file_system/zt_record_payloads.h"

#include "definitions_fake.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// name 301, active 302, sortKey 310, fileGroup 311, title 304 (a metadata field).
const FakeDefinitions &payloadDefinitions()
{
    static const FakeDefinitions definitions{
        {301, "name"}, {302, "active"}, {310, "sortKey"}, {311, "fileGroup"}, {304, "title"}};
    return definitions;
}

// Its fields cover the ways a merge can go. sortKey is defined as 310 and listed, so it is copied;
// fileGroup is defined as 311 but not listed; fileType has no definition; title is listed as 304
// but is a metadata value. The last three must not reach the record.
std::shared_ptr<CorvaneFile> jokerFile()
{
    auto joker = std::make_shared<CorvaneFile>();
    joker->id = 590;
    joker->name = u"*"_qs;
    joker->parentId = 401;
    joker->sortKey = u"J-01"_qs;
    joker->fileGroup = u"Shop"_qs; // its definition is not listed by the joker
    joker->fileType = u"penrova"_qs;
    joker->metadataDefinitionIds = QList<qint64>{310, 304};
    joker->userGroupIds = QList<qint64>{201};
    joker->setField(u"title"_qs, FieldValue(u"Joker title"_qs));
    return joker;
}

TEST(JokerMerge, TakesTheListedFieldsTheListsAnEmptyNameAndActive)
{
    CorvaneFile record;
    record.name = u"File"_qs;
    record.active = false;
    record.parentId = 402;
    record.fileGroup = u"Own"_qs;
    record.metadataDefinitionIds = QList<qint64>{301};
    const std::shared_ptr<CorvaneFile> joker = jokerFile();
    const QByteArray jokerBefore = joker->toJsonText();

    ZTRecordPayloads::mergeJokerFields(record, joker.get(), payloadDefinitions());
    EXPECT_EQ(record.sortKey, std::optional(u"J-01"_qs));
    EXPECT_EQ(record.fileGroup, std::optional(u"Own"_qs));
    EXPECT_EQ(record.fileType, std::nullopt); // no definition of that name at all
    EXPECT_EQ(record.metadataCount(), 0);     // metadata values are not copied
    // The joker's list replaces the record's own {301} and is not joined to it.
    EXPECT_EQ(record.metadataDefinitionIds, (QList<qint64>{310, 304}));
    EXPECT_EQ(record.userGroupIds, QList<qint64>{201});
    // Neither the record's "File" nor the joker's "*" is kept as the name.
    EXPECT_EQ(record.name, QString());
    // Becomes true although 302, the id of active, is not in the joker's list.
    EXPECT_TRUE(record.active);
    EXPECT_EQ(record.parentId, std::optional<qint64>(402));
    EXPECT_EQ(joker->toJsonText(), jokerBefore);

    // The name is filled in again first, so that a merge which blanked it without a joker would
    // show.
    CorvaneFile alone = record;
    alone.name = u"File"_qs;
    ZTRecordPayloads::mergeJokerFields(alone, nullptr, payloadDefinitions());
    EXPECT_EQ(alone.name, u"File"_qs);
}

TEST(RecordPayloads, ADuplicateIsANewCopyWithTheSystemFieldsAndTheSourceStaysAsItWas)
{
    CorvaneFile source;
    source.id = 501;
    source.version = 3;
    source.name = u"folder-voorjaar.pdf"_qs;
    source.metadataDefinitionIds = QList<qint64>{304, 302};
    const QByteArray before = source.toJsonText();

    const FakeDefinitions withoutSortKey{{301, "name"}, {302, "active"}};
    testing::CapturedLog log(u"ZTFileSystemApp"_qs);
    const std::unique_ptr<IDatabaseObject> copy =
        ZTRecordPayloads::duplicateOf(source, withoutSortKey);
    EXPECT_EQ(copy->className(), u"CorvaneFile"_qs);
    EXPECT_EQ(copy->id, std::optional<qint64>(0));
    EXPECT_EQ(copy->version, 0);
    EXPECT_EQ(copy->name, QString());
    EXPECT_EQ(copy->copyOfId, std::optional<qint64>(501));
    // The source's ids keep their order and missing system fields follow: 302 is there already and
    // is not repeated, 301 is added. sortKey has no definition in this list, so it adds no id and
    // leaves a warning instead.
    EXPECT_EQ(copy->metadataDefinitionIds, (QList<qint64>{304, 302, 301}));
    EXPECT_EQ(log.messages(u"ZTFileSystemApp"_qs, Level::WARNING),
              QStringList{u"sortKey is absent"_qs});
    EXPECT_EQ(source.toJsonText(), before);
}

TEST(RecordPayloads, ANewRecordGoesBelowTheFocusedParentAndTakesItsJoker)
{
    struct Case
    {
        const char *what;
        ZTRecordPayloads::NewRecord request;
        const char *className;
        std::optional<qint64> parentId;
        const char *name;
    };
    using L = ZTTextLanguage;
    // For folders the first selected one is the parent, 402 of {402, 403}; without a selection it
    // is the listed parent 401, and without that none. For files the selection 402 is passed over
    // and the listed folder 405 is taken.
    const Case cases[] = {
        {"a folder in the first selected folder",
         {FileSystemFocusMode::folders, {402, 403}, 401, 405, 2, L::en},
         "CorvaneFolder",
         402,
         "Folder"},
        {"a folder in the listed parent",
         {FileSystemFocusMode::folders, {}, 401, 405, 2, L::nl},
         "CorvaneFolder",
         401,
         "Map"},
        {"a folder at the top level",
         {FileSystemFocusMode::folders, {}, {}, 405, 2, L::en},
         "CorvaneFolder",
         std::nullopt,
         "Folder"},
        {"a file in the listed folder",
         {FileSystemFocusMode::files, {402}, 401, 405, 2, L::nl},
         "CorvaneFile",
         405,
         "Bestand"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QList<std::optional<qint64>> asked;
        const std::unique_ptr<IDatabaseObject> record = ZTRecordPayloads::newRecord(
            c.request, payloadDefinitions(), [&asked](std::optional<qint64> parentId) {
                // Records which parent the joker is looked up for; it must be asked once, with the
                // parent the record gets. The null answer leaves the default name in place.
                asked.append(parentId);
                return std::shared_ptr<const IDatabaseObject>();
            });
        EXPECT_EQ(record->className(), QString::fromLatin1(c.className));
        EXPECT_EQ(record->parentId, c.parentId);
        EXPECT_EQ(asked, QList<std::optional<qint64>>{c.parentId});
        EXPECT_EQ(record->name, QString::fromLatin1(c.name));
        EXPECT_EQ(record->customerId, 2);
        EXPECT_TRUE(record->isEmpty());
        EXPECT_EQ(record->metadataDefinitionIds, (QList<qint64>{302, 301, 310}));
    }

    const std::unique_ptr<IDatabaseObject> joked = ZTRecordPayloads::newRecord(
        {FileSystemFocusMode::files, {}, {}, 402, 2, L::en}, payloadDefinitions(),
        [](std::optional<qint64>) { return std::shared_ptr<const IDatabaseObject>(jokerFile()); });
    EXPECT_EQ(joked->name, QString());
    EXPECT_EQ(joked->sortKey, std::optional(u"J-01"_qs));
    // The joker's list takes the place of the default {302, 301, 310}, while the parent stays the
    // requested 402 and not the joker's 401.
    EXPECT_EQ(joked->metadataDefinitionIds, (QList<qint64>{310, 304}));
    EXPECT_EQ(joked->parentId, std::optional<qint64>(402));
}

} // namespace
} // namespace zt
