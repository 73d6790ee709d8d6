/*
 * Checks which columns a record list shows, in what order, and how they are titled, aligned and
 * sorted. The fixture supplies an in-memory file store and a fixed set of definitions. The tests
 * of fieldsToRender pass parameters, that store and a list of ids to a ZTRecordListColumns object,
 * which keeps its result between calls, so those that reuse one object depend on the order of
 * their steps. The other tests call static functions that work from parameters, field names and a
 * context alone. Expected lists are compared in full, so a change of column order fails as surely
 * as a missing column.
 */
#include "../lists_test_support.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "widgets/lists/zt_record_list_columns.h"

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

// Definitions by name: "name", "email", "title" (a text input), "secret" (group 77 only),
// "published" (a check box).
class ColumnDefinitions final : public IMetadataDefinitionLookup
{
public:
    // The ids are part of the expectations: the transform test expects 3, 6 and 1 for "title",
    // "active" and "name", so renumbering an entry here breaks it.
    ColumnDefinitions()
    {
        add(1, u"name"_s, u"TextInput"_s);
        add(2, u"email"_s, u"TextInput"_s);
        add(3, u"title"_s, u"TextInput"_s);
        // The only entry with a group list; the others keep the userGroupIds that empty() gives
        // them. It becomes a column only where the context admits group 77.
        add(4, u"secret"_s, u"TextInput"_s, {77});
        add(5, u"published"_s, u"CheckBox"_s);
        add(6, u"active"_s, u"CheckBox"_s);
    }
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    // A linear search over the few entries; an id that was not added gives nullptr, not an empty
    // definition.
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        for (const auto &d : m_all)
            if (d->id == id)
                return d;
        return nullptr;
    }
    // Names without an entry, such as "_persistTime" or "nothing", give nullptr, so the columns
    // under test must cope with fields that have no definition.
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        for (const auto &d : m_all)
            if (d->name == name)
                return d;
        return nullptr;
    }

private:
    void add(qint64 id, const QString &name, const QString &input, QList<qint64> groups = {})
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = name;
        d.inputType = input;
        if (!groups.isEmpty())
            d.userGroupIds = groups;
        // Stored as a shared pointer to const, so both lookups hand out the same unchangeable
        // record and no test can alter it for another caller.
        m_all.append(std::make_shared<const CorvaneMetadataDefinition>(d));
    }
    QList<RecordPtr<CorvaneMetadataDefinition>> m_all;
};

class RecordListColumnsTest : public ::testing::Test
{
protected:
    // Reduces columns to their names in their given order, so one comparison checks both the
    // selection and the sequence.
    QStringList names(const QList<ZTRecordListColumn> &columns)
    {
        QStringList out;
        for (const ZTRecordListColumn &c : columns)
            out.append(c.name);
        return out;
    }
    // Builds a fresh context on each call, so a flag set on one, such as usersStore, does not
    // reach the next. It points at the fixture's definitions and must not outlive the fixture.
    ZTRecordListColumnContext context(bool admitsGroup77 = false)
    {
        ZTRecordListColumnContext c;
        c.definitions = &m_definitions;
        // The flag is captured by value because the lambda is called after this method has
        // returned. With the flag false, {77} gives false || !true, so it is refused, while an
        // empty group list is admitted.
        c.admits = [admitsGroup77](const QList<qint64> &groups) {
            return admitsGroup77 || !groups.contains(77);
        };
        return c;
    }

    // The stored file of that id again, with a system field set and the activity given.
    void withField(qint64 id, const QString &field, bool active = true)
    {
        // Changes a copy and stores it back. The result of findById is dereferenced unchecked, so
        // the id must already be stored; that is why the steps below call put() before withField()
        // for a new record. Fields the file already has stay: two calls with different names leave
        // both.
        CorvaneFile file = *m_files.findById(id);
        file.setField(field, u"2026-01-01"_s);
        file.active = active;
        // The replacement carries a higher version than the record it takes the place of.
        file.version += 1;
        m_files.store(file);
    }
    // Files of folder 402 listing their system fields.
    static ZTRecordListParams systemFieldParams()
    {
        ZTRecordListParams params;
        params.parentId = 402;
        // With only "name" fixed, every further column in an expected list must have come from the
        // files themselves.
        params.fixedFields = {u"name"_s};
        params.showSystemFields = true;
        return params;
    }

    // Declared before m_files, which is constructed with it: members are built in declaration
    // order and destroyed in reverse, so the bus outlives the store.
    ZTEventBus m_bus;
    ListedFiles m_files{m_bus};
    ColumnDefinitions m_definitions;
    EnglishTexts m_english;
};

TEST_F(RecordListColumnsTest, FieldsToRenderDropRepeatsAndHiddenAndFindSystemFields)
{
    // Three files under 402: only one has a file type; one carries "_persistTime".
    m_files.fill(3, 1);
    {
        CorvaneFile typed = *m_files.findById(2);
        typed.setField(u"fileType"_s, u"pdf"_s);
        typed.setField(u"_persistTime"_s, u"2026-01-01"_s);
        m_files.store(typed);
    }
    const QList<qint64> all = {1, 2, 3};
    struct Case
    {
        const char *what;
        QStringList fixed;
        QStringList fields;
        QStringList hidden;
        bool system;
        QStringList expected;
    };
    // Fixed fields come first, then the requested ones. In the third case file 2 alone carries
    // "_persistTime" and "fileType", which shows that one listed file is enough to bring a column.
    const Case cases[] = {
        {"a repeat stays once",
         {u"name"_s},
         {u"name"_s, u"email"_s},
         {},
         false,
         {u"name"_s, u"email"_s}},
        {"a hidden field is no column",
         {u"name"_s},
         {u"email"_s, u"title"_s},
         {u"email"_s},
         false,
         {u"name"_s, u"title"_s}},
        {"system fields found, sorted, then fileType",
         {u"name"_s},
         {},
         {},
         true,
         {u"name"_s, u"_persistTime"_s, u"fileType"_s}},
        {"without the switch no system field", {u"name"_s}, {}, {}, false, {u"name"_s}},
    };
    for (const Case &c : cases) {
        ZTRecordListParams params;
        params.parentId = 402;
        params.fixedFields = c.fixed;
        params.fields = c.fields;
        params.hiddenFields = c.hidden;
        params.showSystemFields = c.system;
        // A new object for each case, so no result kept from the previous case can hide a wrong
        // one.
        ZTRecordListColumns columns;
        EXPECT_EQ(columns.fieldsToRender(params, m_files, all), c.expected) << c.what;
    }
}

// builds() counts how often the list was really computed. The second identical call leaves it at
// 1, fewer ids raise it to 2 and a new requested field to 3. The parameters set no fixed field, so
// the expected "name" also pins the default.
TEST_F(RecordListColumnsTest, TheColumnListIsMadeAgainOnlyWhenItsInputsChange)
{
    m_files.fill(2);
    ZTRecordListParams params;
    ZTRecordListColumns columns;
    columns.fieldsToRender(params, m_files, {1, 2});
    columns.fieldsToRender(params, m_files, {1, 2});
    EXPECT_EQ(columns.builds(), 1);
    columns.fieldsToRender(params, m_files, {1});
    EXPECT_EQ(columns.builds(), 2) << "other unfiltered ids";
    params.fields = {u"email"_s};
    EXPECT_EQ(columns.fieldsToRender(params, m_files, {1}), (QStringList{u"name"_s, u"email"_s}));
    EXPECT_EQ(columns.builds(), 3);
}

// The system fields of records looked at before are kept, and those the store changes since are
// read again: a record gaining or losing a system field, a record added, one gone inactive.
TEST_F(RecordListColumnsTest, SystemFieldsFollowTheRecordsTheStoreChanges)
{
    m_files.fill(3, 1);
    const ZTRecordListParams params = systemFieldParams();
    ZTRecordListColumns columns;
    QList<qint64> ids = {1, 2, 3};
    EXPECT_EQ(columns.fieldsToRender(params, m_files, ids), QStringList{u"name"_s});
    struct Step
    {
        const char *what;
        std::function<void()> change;
        QStringList expected;
    };
    const Step steps[] = {
        {"a listed record gains one",
         [&] { withField(2, u"_persistTime"_s); },
         {u"name"_s, u"_persistTime"_s}},
        {"an added record brings another",
         [&] {
             // The new id joins the list as well as the store, since only listed records
             // contribute fields.
             m_files.put(4, u"file-new"_s);
             withField(4, u"_loginTime"_s);
             ids.append(4);
         },
         {u"name"_s, u"_loginTime"_s, u"_persistTime"_s}},
        {"a record gone inactive no longer counts",
         [&] { withField(2, u"_persistTime"_s, false); },
         {u"name"_s, u"_loginTime"_s}},
    };
    // Counts down through negative ids, which no record stored here has. The first step asks for
    // {1, 2, 3, -1} and the second for {1, 2, 3, 4, -2}; the marker is removed after each request,
    // so it changes the id list without adding a field.
    qint64 marker = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Another id list each time, as a list that grew reports.
        ids.append(--marker);
        EXPECT_EQ(columns.fieldsToRender(params, m_files, ids), step.expected);
        ids.removeLast();
    }
}

// A folder stored in chunks after the list first asked: each report gives what a column list
// made afresh over the same records gives, whichever chunk brought a field, a file type, an
// inactive record or a replacement.
TEST_F(RecordListColumnsTest, AFolderStoredInChunksGivesTheColumnsOfOneFullRead)
{
    const ZTRecordListParams params = systemFieldParams();
    // Builds a whole record instead of editing a stored one, so a second version can lack a field
    // the first had. An empty field name sets none.
    const auto file = [](qint64 id, const QString &field, bool active = true, qint64 version = 1) {
        CorvaneFile made = CorvaneFile::empty();
        made.id = id;
        made.customerId = 2;
        made.parentId = 402;
        made.name = u"file-%1"_s.arg(id);
        made.sortKey = made.name;
        made.version = version;
        made.active = active;
        if (!field.isEmpty())
            made.setField(field, field == u"fileType" ? u"pdf"_s : u"2026-01-01"_s);
        return made;
    };
    struct Chunk
    {
        const char *what;
        QList<CorvaneFile> files;
    };
    // The order matters: file 3 brings "_persistTime" and later loses it at version 2, and file 5
    // is stored inactive before version 2 makes it active.
    const Chunk chunks[] = {
        {"plain files", {file(1, {}), file(2, {})}},
        {"a system field", {file(3, u"_persistTime"_s), file(4, {})}},
        {"a field on an inactive file only", {file(5, u"_loginTime"_s, false)}},
        {"a file type on an inactive file", {file(6, u"fileType"_s, false)}},
        {"a listed file replaced without its field", {file(3, {}, true, 2), file(7, {})}},
        {"an inactive file made active", {file(5, u"_loginTime"_s, true, 2)}},
    };
    ZTRecordListColumns growing;
    QList<qint64> ids;
    // Asked once with no ids, so the object already holds a result and every chunk reaches it as a
    // later change.
    EXPECT_EQ(growing.fieldsToRender(params, m_files, ids), QStringList{u"name"_s});
    for (const Chunk &chunk : chunks) {
        SCOPED_TRACE(chunk.what);
        for (const CorvaneFile &each : chunk.files) {
            m_files.store(each);
            // Files 3 and 5 are stored twice; the check keeps their ids from being listed twice.
            if (!ids.contains(*each.id))
                ids.append(*each.id);
        }
        ZTRecordListColumns fresh;
        EXPECT_EQ(growing.fieldsToRender(params, m_files, ids),
                  fresh.fieldsToRender(params, m_files, ids));
    }
    // Pins the actual result, since the comparison above would also pass if both objects were
    // wrong alike. "_persistTime" went with the replaced file 3 and "_loginTime" came with the
    // active file 5. "fileType" comes from file 6, which is inactive: inactivity drops system
    // fields but not the file type.
    EXPECT_EQ(growing.fields(), (QStringList{u"name"_s, u"_loginTime"_s, u"fileType"_s}));
}

// Only the listed ids count: a record with a field leaves the list, one outside it changes, one
// listed before it was stored comes in, the list is reordered.
TEST_F(RecordListColumnsTest, OnlyTheListedRecordsGiveSystemFields)
{
    m_files.fill(3, 1);
    const ZTRecordListParams params = systemFieldParams();
    withField(3, u"_persistTime"_s);
    struct Step
    {
        const char *what;
        std::function<void()> change;
        QList<qint64> ids;
        QStringList expected;
    };
    // All steps share one store and build on each other. File 3 gains "_loginTime" while unlisted
    // and keeps "_persistTime", so when it returns beside file 9 both files carry "_loginTime",
    // yet that column appears once.
    const Step steps[] = {
        {"the record with the field listed", [] {}, {1, 2, 3}, {u"name"_s, u"_persistTime"_s}},
        {"it leaves the list", [] {}, {1, 2}, {u"name"_s}},
        {"it changes outside the list",
         [&] { withField(3, u"_loginTime"_s); },
         {1, 2},
         {u"name"_s}},
        {"listed before it is stored", [] {}, {1, 2, 9}, {u"name"_s}},
        {"stored while listed",
         [&] {
             m_files.put(9, u"file-9"_s);
             withField(9, u"_loginTime"_s);
         },
         {1, 2, 9},
         {u"name"_s, u"_loginTime"_s}},
        {"reordered with the first one back",
         [] {},
         {9, 3, 2, 1},
         {u"name"_s, u"_loginTime"_s, u"_persistTime"_s}},
        {"emptied", [] {}, {}, {u"name"_s}},
    };
    ZTRecordListColumns columns;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(columns.fieldsToRender(params, m_files, step.ids), step.expected);
        // The fresh object has no earlier state, so a failure here points to the expectation or
        // the basic read, and a failure only above points to what the reused object kept.
        ZTRecordListColumns fresh;
        EXPECT_EQ(fresh.fieldsToRender(params, m_files, step.ids), step.expected);
    }
}

// A title wrapped in asterisks marks an unknown field, and such a field gets no column. An empty
// title is no marker: "_systemDummy" stays a column though its title is empty.
TEST_F(RecordListColumnsTest, TitlesMarkersAndGroupsDecideWhichFieldsAreColumns)
{
    EXPECT_EQ(ZTRecordListColumns::translateSystemField(u"fileType"_s), u"Filetype"_s);
    EXPECT_EQ(ZTRecordListColumns::translateSystemField(u"xFileType"_s), u"Filetype"_s)
        << "any first character before the type name";
    EXPECT_EQ(ZTRecordListColumns::translateSystemField(u"_loginTime"_s), u"Last login"_s);
    EXPECT_EQ(ZTRecordListColumns::translateSystemField(u"_systemDummy"_s), QString());
    EXPECT_EQ(ZTRecordListColumns::translateSystemField(u"nothing"_s), u"** nothing **"_s);

    ZTRecordListParams params;
    const QStringList fields = {u"name"_s, u"nothing"_s, u"_systemDummy"_s, u"secret"_s,
                                u"email"_s};
    EXPECT_EQ(names(ZTRecordListColumns::tableColumns(params, fields, context())),
              (QStringList{u"name"_s, u"_systemDummy"_s, u"email"_s}))
        << "no marker column, no column of a group the user is not in";
    EXPECT_EQ(names(ZTRecordListColumns::tableColumns(params, fields, context(true))),
              (QStringList{u"name"_s, u"_systemDummy"_s, u"secret"_s, u"email"_s}));
    // Table alignment: the first field left, the rest right; grid: a bool centred.
    const QList<ZTRecordListColumn> table =
        ZTRecordListColumns::tableColumns(params, {u"name"_s, u"published"_s}, context());
    // Tests single bits rather than equality, so a vertical alignment may be combined with the
    // horizontal one.
    EXPECT_TRUE(table[0].alignment & Qt::AlignLeft);
    EXPECT_TRUE(table[1].alignment & Qt::AlignRight);
    const QList<ZTRecordListColumn> grid =
        ZTRecordListColumns::gridColumns(params, {u"name"_s, u"published"_s}, context());
    EXPECT_TRUE(grid[0].frozenStart) << "the name is frozen at the start";
    EXPECT_TRUE(grid[1].alignment & Qt::AlignHCenter);
}

// Each case switches on fresh parameters and checks both views, because the table and the grid
// name the same column differently, as "lock" and "resourceLockIcon" show, and treat the actions
// menu differently.
TEST_F(RecordListColumnsTest, EachSwitchGivesItsColumnsInEachView)
{
    // Does nothing when run; the cases depend only on whether a callback is set.
    const auto onDownload = [](const ZTRecordListActionArgs &) {};
    struct Case
    {
        const char *what;
        std::function<void(ZTRecordListParams &)> set;
        QStringList table;
        QStringList grid;
    };
    const Case cases[] = {
        {"lock before thumbnail",
         [](ZTRecordListParams &p) { p.showLock = p.showThumbnail = true; },
         {u"lock"_s, u"fileThumbnail"_s, u"name"_s},
         {u"resourceLockIcon"_s, u"fileThumbnail"_s, u"name"_s}},
        {"actions in one menu, not in the grid",
         [](ZTRecordListParams &p) {
             p.showInfo = p.showEdit = p.showDelete = true;
             p.actionsInMenu = true;
         },
         {u"name"_s, u"actions"_s},
         {u"name"_s, u"itemInfoIcon"_s, u"itemEditIcon"_s, u"itemDeleteIcon"_s}},
        {"download needs its callback",
         [](ZTRecordListParams &p) { p.showDownload = p.showContent = true; },
         {u"name"_s, u"filecontent"_s},
         {u"name"_s, u"fileContentIcon"_s}},
        {"download with its callback",
         [&](ZTRecordListParams &p) {
             p.showDownload = true;
             p.actions.set(ZTRecordListAction::download, {.run = onDownload});
         },
         {u"name"_s, u"filedownload"_s},
         {u"name"_s, u"fileDownloadIcon"_s}},
        {"the check box column with several selectable",
         [](ZTRecordListParams &p) { p.multipleSelect = true; },
         {u"check"_s, u"name"_s},
         {u"check"_s, u"name"_s}},
    };
    for (const Case &c : cases) {
        ZTRecordListParams params;
        c.set(params);
        EXPECT_EQ(names(ZTRecordListColumns::tableColumns(params, {u"name"_s}, context())), c.table)
            << c.what;
        EXPECT_EQ(names(ZTRecordListColumns::gridColumns(params, {u"name"_s}, context())), c.grid)
            << c.what;
    }
    // The users store shows the reset column to administrators only; folders their subfolders.
    ZTRecordListColumnContext users = context();
    users.usersStore = true;
    // Checked before administrator is set, to show that the users store alone does not bring the
    // column.
    EXPECT_FALSE(
        names(ZTRecordListColumns::tableColumns({}, {u"name"_s}, users)).contains(u"reset"_s));
    users.administrator = true;
    EXPECT_TRUE(
        names(ZTRecordListColumns::tableColumns({}, {u"name"_s}, users)).contains(u"reset"_s));
    ZTRecordListColumnContext folders = context();
    folders.foldersStore = true;
    EXPECT_TRUE(names(ZTRecordListColumns::gridColumns({}, {u"name"_s}, folders))
                    .contains(u"folderChildItemsIndicator"_s));
}

TEST_F(RecordListColumnsTest, SortingCountsTheActionColumnsBeforeTheFieldsAndEmptyValuesAsAt)
{
    const QStringList fields = {u"name"_s, u"title"_s, u"email"_s};
    struct Case
    {
        bool lock;
        bool thumbnail;
        int clicked;
        const char *expected;
    };
    // The clicked index counts every column shown, so the offset is taken off first. With a lock,
    // 2 - 1 = 1 gives "title"; with lock and thumbnail, 2 - 2 = 0 gives "name" and 4 - 2 = 2 gives
    // "email".
    const Case cases[] = {
        {true, false, 2, "title"},
        {false, false, 0, "name"},
        {true, true, 2, "name"},
        {true, true, 4, "email"},
    };
    for (const Case &c : cases) {
        ZTRecordListParams params;
        params.showLock = c.lock;
        params.showThumbnail = c.thumbnail;
        EXPECT_EQ(ZTRecordListColumns::orderByOf(fields, c.clicked,
                                                 ZTRecordListColumns::sortOffset(params)),
                  QString::fromLatin1(c.expected));
    }
    CorvaneFile empty = CorvaneFile::empty();
    CorvaneFile valued = CorvaneFile::empty();
    valued.setField(u"title"_s, u"A"_s);
    // "@" sorts before "A": an absent value first ascending, last descending.
    EXPECT_LT(ZTRecordListColumns::compareBy(empty, valued, u"title"_s, true), 0);
    EXPECT_GT(ZTRecordListColumns::compareBy(empty, valued, u"title"_s, false), 0);
}

// The record's own ids come first, then those of the transform fields in their order. "pseudo" is
// unknown to the lookup and resolves to -9 through the fake definitions; "title" resolves to 3,
// which the record already has, so it is not added again.
TEST_F(RecordListColumnsTest, TheTransformAddsTheTransformFieldsIdsWithoutChangingTheRecord)
{
    CorvaneFile file = CorvaneFile::empty();
    file.metadataDefinitionIds = QList<qint64>{3};
    CorvaneMetadataDefinition fake = CorvaneMetadataDefinition::empty();
    fake.id = -9;
    fake.name = u"pseudo"_s;
    ZTRecordListParams params;
    params.fakeMetadataDefinitions = {fake};
    EXPECT_EQ(ZTRecordListColumns::transformIds(file, params, &m_definitions),
              (QList<qint64>{3, 6, 1}))
        << "active and name by default";
    params.transformFields = {u"pseudo"_s, u"title"_s};
    EXPECT_EQ(ZTRecordListColumns::transformIds(file, params, &m_definitions),
              (QList<qint64>{3, -9}));
    EXPECT_EQ(file.metadataDefinitionIds, QList<qint64>{3});
}

} // namespace
} // namespace zt::lists_test
