/*
 * Checks how links to files, folders and store data are turned into path texts, ids and cache
 * keys. Path texts are built from a stack, which is a file with its folders listed from the top
 * down. One group of tests builds such stacks by hand, another lets them be assembled from cached
 * records through lookup callbacks. The rest covers reading link values, where the same stored
 * value can mean different things to different editors, and choosing the customer of a link.
 */
#include "core/metadata/zt_link_paths.h"

#include "protocol/records/entity_records.h"

#include <QHash>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// A parent of 0 stands for a folder at the top and is stored as no value, not as the id 0.
CorvaneFolder linkPathFolder(qint64 id, const QString &name, qint64 parent = 0)
{
    CorvaneFolder folder;
    folder.id = id;
    folder.name = name;
    folder.parentId = parent ? std::optional<qint64>(parent) : std::nullopt;
    return folder;
}

// Folders get the ids 1, 2, 3 in list order but no parents, so the expected paths rest on the
// order of the list alone.
CorvaneFileStackResult linkPathStack(const QStringList &folderNames, const QString &fileName,
                                     const QString &branch = {})
{
    CorvaneFileStackResult stack;
    qint64 id = 1;
    for (const QString &name : folderNames)
        stack.folders.append(linkPathFolder(id++, name));
    stack.file.id = 100;
    stack.file.name = fileName;
    // An empty branch leaves the field unset, which is the case where the store-data path shows
    // "--".
    if (!branch.isEmpty())
        stack.file.setField(u"filiaalnaam"_s, branch);
    return stack;
}

TEST(LinkPaths, PathTextsOfEachLinkKind)
{
    struct Case
    {
        const char *name;
        QStringList folders;
        QString file;
        QString branch;
        QString fileLink;
        QString dnaLink;
    };
    // The two kinds differ in two ways. Without a branch the file link ends at the file name,
    // while the store-data link adds ", --". With an empty first folder name the file link has no
    // leading slash, giving "Noord/1.json" against "/Noord/1.json". An empty name further inside
    // keeps its double slash in both.
    const std::vector<Case> cases = {
        {"two folders",
         {u"Media"_s, u"Posters"_s},
         u"a.pdf"_s,
         {},
         u"Media/Posters/a.pdf"_s,
         u"Media/Posters/a.pdf, --"_s},
        {"with a branch",
         {u"Media"_s, u"Posters"_s},
         u"a.pdf"_s,
         u"Centrum"_s,
         u"Media/Posters/a.pdf, Centrum"_s,
         u"Media/Posters/a.pdf, Centrum"_s},
        {"an empty name inside",
         {u"DNA"_s, u""_s, u"Noord"_s},
         u"1.json"_s,
         u"Oost"_s,
         u"DNA//Noord/1.json, Oost"_s,
         u"DNA//Noord/1.json, Oost"_s},
        {"an empty name first",
         {u""_s, u"Noord"_s},
         u"1.json"_s,
         {},
         u"Noord/1.json"_s,
         u"/Noord/1.json, --"_s},
        {"only an empty name", {u""_s}, u"1.json"_s, {}, u"1.json"_s, u"1.json, --"_s},
        {"no folders", {}, u"1.json"_s, u"Zuid"_s, u"1.json, Zuid"_s, u"1.json, Zuid"_s},
    };
    for (const Case &c : cases) {
        const CorvaneFileStackResult stack = linkPathStack(c.folders, c.file, c.branch);
        EXPECT_EQ(ZTLinkPaths::fileLinkPath(stack), c.fileLink) << c.name;
        EXPECT_EQ(ZTLinkPaths::dnaLinkPath(stack, u"filiaalnaam"_s), c.dnaLink) << c.name;
        EXPECT_EQ(ZTLinkPaths::dnaLinkPath(stack, u"filiaalnaam"_s, true), c.file)
            << c.name << ": a table item shows the file alone";
    }
    // The stack has its branch under filiaalnaam, so asking for winkel must give "--" and not
    // Centrum.
    const CorvaneFileStackResult other = linkPathStack({u"DNA"_s}, u"7.json"_s, u"Centrum"_s);
    EXPECT_EQ(ZTLinkPaths::dnaLinkPath(other, u"winkel"_s), u"DNA/7.json, --"_s)
        << "the configuration's branch field, not the default one";
    // A folder path ends in a slash, but an empty list gives an empty text and not a lone slash.
    EXPECT_EQ(ZTLinkPaths::folderLinkPath(
                  {linkPathFolder(1, u"Media"_s), linkPathFolder(2, u"Posters"_s, 1)}),
              u"Media/Posters/"_s);
    EXPECT_EQ(ZTLinkPaths::folderLinkPath({}), u""_s);
}

TEST(LinkPaths, CachedStacksNeedEveryFolderAndEndAtARepeat)
{
    QHash<qint64, CorvaneFolder> folders;
    QHash<qint64, CorvaneFile> files;
    const auto addFile = [&files](qint64 id, qint64 parent) {
        CorvaneFile file;
        file.id = id;
        file.name = u"f%1"_s.arg(id);
        file.parentId = parent ? std::optional<qint64>(parent) : std::nullopt;
        files.insert(id, file);
    };
    folders.insert(1, linkPathFolder(1, u"Top"_s));
    folders.insert(2, linkPathFolder(2, u"Mid"_s, 1));
    // Folders 3 and 4 are each other's parent, so a walk upwards from either would not end without
    // a check for repeats.
    folders.insert(3, linkPathFolder(3, u"Loop A"_s, 4));
    folders.insert(4, linkPathFolder(4, u"Loop B"_s, 3));
    // Folder 10 gets parent 0 and is the top; each later folder lies in the one before it, down to
    // 39.
    qint64 parent = 0;
    for (qint64 id = 10; id < 40; ++id) { // a chain of 30 folders
        folders.insert(id, linkPathFolder(id, u"d%1"_s.arg(id), parent));
        parent = id;
    }
    addFile(100, 2);
    addFile(101, 0);
    addFile(102, 9); // folder 9 is not cached
    addFile(103, 3);
    addFile(104, 39);
    // A null result is how the lookups say that a record is not cached. Both lambdas refer to the
    // local maps, so they may not outlive this test.
    const ZTLinkPaths::FileLookup fileLookup = [&files](qint64 id) {
        return files.contains(id) ? std::make_shared<const CorvaneFile>(files.value(id)) : nullptr;
    };
    const ZTLinkPaths::FolderLookup folderLookup = [&folders](qint64 id) {
        return folders.contains(id) ? std::make_shared<const CorvaneFolder>(folders.value(id))
                                    : nullptr;
    };
    // Keeps a missing stack apart from a stack without folders: the first gives no value, the
    // second would give an empty list.
    const auto namesOf = [&](qint64 fileId) -> std::optional<QStringList> {
        const auto stack = ZTLinkPaths::cachedFileStack(fileLookup, folderLookup, fileId);
        if (!stack)
            return std::nullopt;
        QStringList names;
        for (const CorvaneFolder &folder : stack->folders)
            names.append(folder.name);
        return names;
    };
    EXPECT_EQ(namesOf(100), QStringList({u"Top"_s, u"Mid"_s}));
    EXPECT_FALSE(namesOf(101)) << "a file at the top is asked for";
    EXPECT_FALSE(namesOf(102)) << "a folder on the way is not cached";
    EXPECT_FALSE(namesOf(999)) << "the file is not cached";
    // From file 103 the walk meets 3, then 4, then 3 again and stops. The stack is listed from the
    // top, so Loop B comes before Loop A.
    EXPECT_EQ(namesOf(103), QStringList({u"Loop B"_s, u"Loop A"_s})) << "ends at the repeat";
    const std::optional<QStringList> deep = namesOf(104);
    ASSERT_TRUE(deep);
    // The walk starts at the file and goes up, so folders beyond the limit are missing at the top
    // end. The file's own folder, d39, is still the last one.
    EXPECT_EQ(deep->size(), ZTLinkPaths::kMaxSteps);
    EXPECT_EQ(deep->last(), u"d39"_s);
}

TEST(LinkPaths, LinkValuesReadByKind)
{
    struct Case
    {
        const char *name;
        FieldValue value;
        qint64 editorLink;      // file, template and folder link editors
        qint64 dnaViewer;       // the store-data viewer, from the value's text
        qint64 dnaEditor;       // the store-data editor
        QList<qint64> dnaLinks; // the store-data list editor
    };
    // The text "12" is an id for the single-link editors, but the list editor takes only a number
    // or a list and gives nothing. "#dna:7;" is understood by the viewer alone. For the first
    // editor -1 means no readable link, while the text "0" gives 0. Lists keep their numbers and
    // drop the rest, so ["a", 5, null, 6] becomes 5 and 6; a list text that does not parse gives
    // an empty list.
    const std::vector<Case> cases = {
        {"none", FieldValue(), -1, 0, 0, {}},
        {"a word", u"abc"_s, -1, 0, 0, {}},
        {"zero", u"0"_s, 0, 0, 0, {}},
        {"a link text", u"#dna:7;"_s, -1, 7, 0, {}},
        {"an id text", u"12"_s, 12, 12, 12, {}},
        {"an id", qint64(12), 12, 12, 12, {12}},
        {"a negative id", qint64(-1), -1, -1, -1, {-1}},
        {"a list", QList<qint64>{3, 4}, -1, 0, 0, {3, 4}},
        {"a list text of mixed items", u"[\"a\", 5, null, 6]"_s, -1, 0, 0, {5, 6}},
        {"a broken list text", u"[1, 2"_s, -1, 0, 0, {}},
        {"a JSON list", parseJson(u"[8, \"x\"]"_s), -1, 0, 0, {8}},
        {"a JSON object's list", JsonObjectV2::fromJsonString(u"[9, 10]"_s), -1, 0, 0, {9, 10}},
        {"a JSON map", parseJson(u"{\"a\": 1}"_s), -1, 0, 0, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZTLinkPaths::editorLinkValue(c.value), c.editorLink) << c.name;
        // The viewer reads from text, so the value passes through valueText first; the editors
        // take the value itself.
        EXPECT_EQ(ZTLinkPaths::dnaLinkedId(ZTLinkPaths::valueText(c.value)), c.dnaViewer) << c.name;
        EXPECT_EQ(ZTLinkPaths::dnaEditorValue(c.value), c.dnaEditor) << c.name;
        EXPECT_EQ(ZTLinkPaths::dnaLinksValue(c.value), c.dnaLinks) << c.name;
    }
    // linkedId has a value only for a positive id, unlike dnaLinkedId above, which passes -1 on
    // and gives 0 for a word.
    EXPECT_EQ(ZTLinkPaths::linkedId(u"12"_s), 12);
    EXPECT_FALSE(ZTLinkPaths::linkedId(u"-1"_s));
    EXPECT_FALSE(ZTLinkPaths::linkedId(u"0"_s));
    EXPECT_FALSE(ZTLinkPaths::linkedId(u"--"_s));
    EXPECT_EQ(ZTLinkPaths::idsText({1, 2}), u"[1, 2]"_s);
    EXPECT_EQ(ZTLinkPaths::idsText({}), u"[]"_s);

    // All four items are kept here, also those that are no links, and isDnaLinkItem sorts them out
    // afterwards: 3 and "#dna:4;" count, "x" and 0 do not.
    const std::optional<QList<JsonValue>> items =
        ZTLinkPaths::dnaLinksItems(u"[3, \"#dna:4;\", \"x\", 0]"_s);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 4);
    EXPECT_TRUE(ZTLinkPaths::isDnaLinkItem(items->at(0)));
    EXPECT_TRUE(ZTLinkPaths::isDnaLinkItem(items->at(1)));
    EXPECT_FALSE(ZTLinkPaths::isDnaLinkItem(items->at(2)));
    EXPECT_FALSE(ZTLinkPaths::isDnaLinkItem(items->at(3)));
    EXPECT_FALSE(ZTLinkPaths::dnaLinksItems(u"--"_s));
    EXPECT_FALSE(ZTLinkPaths::dnaLinksItems(u"[not json]"_s));
}

TEST(LinkPaths, CustomerOfALinkAndItsCacheKey)
{
    CorvaneFile file;
    file.id = 17;
    CorvaneCustomer customer;
    customer.id = 5;
    // Neither record has a customerId yet, so the file falls back on the given 3 and the customer
    // on its own id 5.
    EXPECT_EQ(ZTLinkPaths::customerIdFor(file, 3), 3) << "the signed-in user's";
    EXPECT_EQ(ZTLinkPaths::customerIdFor(customer, 3), 5) << "a customer record's own";
    // A customerId that is set goes first for both kinds, so the customer now gives 9 and no
    // longer its id 5.
    file.customerId = 8;
    customer.customerId = 9;
    EXPECT_EQ(ZTLinkPaths::customerIdFor(file, 3), 8);
    EXPECT_EQ(ZTLinkPaths::customerIdFor(customer, 3), 9);
    EXPECT_EQ(ZTLinkPaths::cacheKey(file), u"CorvaneFile_17"_s);
}

} // namespace
} // namespace zt
