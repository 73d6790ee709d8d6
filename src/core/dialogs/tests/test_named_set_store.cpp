/*
 * Saves, reloads and replaces named sets of field names or filter rows through ZTNamedSetStore.
 * The fixture signs a user in, since the stores load and save through the application object, and
 * loaded() gives a store that has finished loading. Tests either save through the store or seed
 * the raw setting text first, then compare the store in memory with a second store loaded
 * afterwards. The setting's name is the kind's prefix, the list's name and "-desktop", so seeding
 * and reading back must build it in the same way.
 */
#include "../../tests/application/cookie_fixture.h"
#include "core/dialogs/zt_named_set_store.h"
#include "core/lists/list_filter_object.h"

namespace zt::named_set_test {

using namespace Qt::StringLiterals;
using Kind = ZTNamedSetStore::Kind;

const QString kList = QStringLiteral("zt-file-system-app-acme");

class NamedSetStoreTest : public cookie_test::CookieTest
{
protected:
    void SetUp() override
    {
        CookieTest::SetUp();
        signInUser();
    }
    // A failed load check is reported with EXPECT because ASSERT can't be used in a function that
    // returns a value. The caller owns the store.
    std::unique_ptr<ZTNamedSetStore> loaded(Kind kind, const QString &list = kList)
    {
        auto store = std::make_unique<ZTNamedSetStore>(kind, list);
        runTask(store->load(*m_app));
        EXPECT_TRUE(store->isLoaded());
        return store;
    }
    // With clicked empty, the save is matched by name alone; with a name in it, that set is the
    // one being replaced. The parameter order differs from that of store.save(), where clicked
    // comes before the value.
    void save(ZTNamedSetStore &store, const QString &name, JsonValue value,
              std::optional<QString> clicked = std::nullopt)
    {
        runTask(store.save(*m_app, name, std::move(clicked), std::move(value)));
    }
    static QStringList namesOfSets(const ZTNamedSetStore &store)
    {
        QStringList names;
        for (const ZTNamedSetStore::Set &set : store.sets())
            names.append(set.name);
        return names;
    }
    std::optional<QString> storedText(Kind kind) const
    {
        // Reads the raw text past the store, so a test can check the stored form itself.
        return stored(ZTNamedSetStore::prefixOf(kind) + kList + QStringLiteral("-desktop"));
    }
};

ListFilterObject filterRow(const QString &value)
{
    // The id is derived from the value, "row-tulp" for "tulp", so a row can be recognised after a
    // round trip.
    return {.field = QStringLiteral("name"),
            .condition = QStringLiteral("contains"),
            .value = value,
            .id = QStringLiteral("row-") + value};
}

// Each kind stores its sets as dummy records with one metadata value of its own key and
// type; a fresh read gives them back by name, with their values.
TEST_F(NamedSetStoreTest, SetsAreStoredAsRecordsAndReadBackSortedByName)
{
    struct Case
    {
        Kind kind;
        const char *key;
        const char *type;
        JsonValue first;
        JsonValue second;
    };
    const Case cases[] = {
        {Kind::fieldNames, "names", "List<String>",
         ZTNamedSetStore::valueOf(QStringList{u"name"_s, u"filiaalnaam"_s}),
         ZTNamedSetStore::valueOf(QStringList{u"kleur"_s})},
        {Kind::filterRows, "filters", "JsonObject",
         ZTNamedSetStore::valueOf(
             QList<ListFilterObject>{filterRow(u"tulp"_s), filterRow(u"roos"_s)}),
         ZTNamedSetStore::valueOf(QList<ListFilterObject>{filterRow(u"kaart"_s)})},
    };
    // Both kinds use the same list name. The second round still starts with an empty store because
    // the kind's prefix keeps the settings apart.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto store = loaded(c.kind);
        EXPECT_TRUE(store->sets().isEmpty());
        save(*store, u"mijn velden"_s, c.first);
        save(*store, u"Alle"_s, c.second);
        // "Alle" is saved last but listed first, so the order comes from the name and not from the
        // time of saving.
        EXPECT_EQ(namesOfSets(*store), (QStringList{u"Alle"_s, u"mijn velden"_s}));

        const std::optional<QString> text = storedText(c.kind);
        ASSERT_TRUE(text);
        const JsonObjectV2 object = JsonObjectV2::fromJsonString(*text);
        const QList<JsonObjectV2> sets = object.getObjects(u"definitions");
        // Stops here if the count is off, because sets[0] is read next. The checks on that entry
        // hold for either set, so they don't depend on the stored order.
        ASSERT_EQ(sets.size(), 2);
        const QList<JsonObjectV2> metadata = sets[0].getObjects(u"metadata");
        ASSERT_EQ(metadata.size(), 1);
        EXPECT_EQ(metadata[0].getString(u"key"), QString::fromLatin1(c.key));
        EXPECT_EQ(metadata[0].getString(u"type"), QString::fromLatin1(c.type));
        EXPECT_TRUE(sets[0].getBoolean(u"active"));

        auto again = loaded(c.kind);
        EXPECT_EQ(namesOfSets(*again), (QStringList{u"Alle"_s, u"mijn velden"_s}));
        const std::optional<ZTNamedSetStore::Set> mine = again->find(u"mijn velden"_s);
        ASSERT_TRUE(mine);
        // The value's form depends on the kind: a list of names is decoded by namesOf(), filter
        // rows by rowsOf(). Rows keep the order they were saved in, "tulp" before "roos".
        if (c.kind == Kind::fieldNames) {
            EXPECT_EQ(ZTNamedSetStore::namesOf(mine->value),
                      (QStringList{u"name"_s, u"filiaalnaam"_s}));
        } else {
            const QList<ListFilterObject> rows = ZTNamedSetStore::rowsOf(mine->value);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0].id, u"row-tulp"_s);
            EXPECT_EQ(rows[1].valueText(), u"roos"_s);
        }
    }
}

TEST_F(NamedSetStoreTest, ASaveReplacesTheSameNameAndTheClickedSetOnly)
{
    struct Case
    {
        const char *what;
        QString name;
        std::optional<QString> clicked;
        QStringList after;
        QStringList savedNames; // the fields stored under name
    };
    // Every case starts from "Ander" and "Mijn". Saving "mijn" adds a third set, since names
    // differ by case, and it sorts after "Mijn" because "M" (0x4D) is lower than "m" (0x6D). "
    // Mijn " is also a name of its own and comes first, as a space is 0x20. With "Mijn" clicked
    // and "Hernoemd" typed, the old name disappears and the count stays at two.
    const Case cases[] = {
        {"same name", u"Mijn"_s, std::nullopt, {u"Ander"_s, u"Mijn"_s}, {u"nieuw"_s}},
        {"other case", u"mijn"_s, std::nullopt, {u"Ander"_s, u"Mijn"_s, u"mijn"_s}, {u"nieuw"_s}},
        {"clicked then renamed",
         u"Hernoemd"_s,
         u"Mijn"_s,
         {u"Ander"_s, u"Hernoemd"_s},
         {u"nieuw"_s}},
        {"white space kept",
         u" Mijn "_s,
         std::nullopt,
         {u" Mijn "_s, u"Ander"_s, u"Mijn"_s},
         {u"nieuw"_s}},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A list of its own per case: the application object keeps what it read.
        const QString list = kList + QString::number(++index);
        // Must be in place before the store loads. "Mijn" is stored ahead of "Ander", so the
        // sorted list below can't be the stored order. The metadata value is JSON text inside a
        // JSON string, hence the escaped quotes, and "Ander" is listed although it has no
        // metadata.
        seedSetting(
            ZTNamedSetStore::prefixOf(Kind::fieldNames) + list + u"-desktop"_s,
            QStringLiteral(
                R"({"definitions":[)"
                R"({"id":0,"active":true,"name":"Mijn","customerId":0,"version":0,)"
                R"("createdAt":"2026-01-01T09:00:00.000Z","metadata":[{"customerId":0,)"
                R"("belongsToId":0,"key":"names","value":"[\"oud\"]","type":"List<String>"}]},)"
                R"({"id":0,"active":true,"name":"Ander","customerId":0,"version":0,)"
                R"("createdAt":"2026-01-01T09:00:00.000Z","metadata":[]}]})"));
        auto store = loaded(Kind::fieldNames, list);
        ASSERT_EQ(namesOfSets(*store), (QStringList{u"Ander"_s, u"Mijn"_s}));
        EXPECT_EQ(ZTNamedSetStore::namesOf(store->find(u"Mijn"_s)->value), QStringList{u"oud"_s});
        save(*store, c.name, ZTNamedSetStore::valueOf(QStringList{u"nieuw"_s}), c.clicked);
        EXPECT_EQ(namesOfSets(*store), c.after);
        // A second store must give the same names as the one that did the saving.
        EXPECT_EQ(namesOfSets(*loaded(Kind::fieldNames, list)), c.after);
        EXPECT_EQ(ZTNamedSetStore::namesOf(store->find(c.name)->value), c.savedNames);
    }
}

// An entry that is no record is not listed, but a save writes it back as it was stored.
TEST_F(NamedSetStoreTest, AnUnreadableEntryIsKeptAsStored)
{
    const QString name = ZTNamedSetStore::prefixOf(Kind::filterRows) + kList + u"-desktop"_s;
    // The three entries are a number, an object whose name is a list, and a string; none of them
    // yields a set.
    seedSetting(name, QStringLiteral(R"({"definitions":[7,{"name":["x"]},"kapot"]})"));
    auto store = loaded(Kind::filterRows);
    EXPECT_TRUE(store->sets().isEmpty());
    save(*store, u"Nieuw"_s, ZTNamedSetStore::valueOf(QList<ListFilterObject>{filterRow(u"a"_s)}));
    EXPECT_EQ(namesOfSets(*store), QStringList{u"Nieuw"_s});
    const QString text = stored(name).value_or(QString());
    // The three entries keep their text and order, and the new record follows them. The closing
    // "{" of the expected start is where that record opens.
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"({"definitions":[7,{"name":["x"]},"kapot",{)")))
        << text.toStdString();
}

TEST_F(NamedSetStoreTest, AFailedWriteIsReportedAndChangesNothing)
{
    auto store = loaded(Kind::fieldNames);
    save(*store, u"Eerst"_s, ZTNamedSetStore::valueOf(QStringList{u"a"_s}));
    // Both ways of writing are made to fail, so the outcome doesn't depend on which of them the
    // save uses.
    m_settings.switches.fail = {u"insert"_s, u"update"_s};
    EXPECT_ANY_THROW(runTask(store->save(*m_app, u"Tweede"_s, std::nullopt,
                                         ZTNamedSetStore::valueOf(QStringList{u"b"_s}))));
    // The list in memory must not run ahead of the stored one: "Tweede" is absent here and from
    // the store loaded below.
    EXPECT_EQ(namesOfSets(*store), QStringList{u"Eerst"_s});
    m_settings.switches.fail.clear();
    EXPECT_EQ(namesOfSets(*loaded(Kind::fieldNames)), QStringList{u"Eerst"_s});
}

// The check does not trim the name for the caller: " a " is usable as it stands, in line with a
// save that keeps white space.
TEST(NamedSetNames, OnlyANameWithMoreThanWhiteSpaceIsUsable)
{
    const std::pair<QString, bool> cases[] = {{QString(), false},
                                              {u"   "_s, false},
                                              {u"\t\n"_s, false},
                                              {u" a "_s, true},
                                              {u"Mijn"_s, true}};
    for (const auto &[name, usable] : cases)
        EXPECT_EQ(ZTNamedSetStore::isUsableName(name), usable) << name.toStdString();
}

} // namespace zt::named_set_test
