/*
 * Checks the option lists of the choice forms and the rules around them. ZTOptionList works
 * directly on the "objects" list inside the settings it is given, so the tests change it through
 * the list and then read the settings back. The rule tests cover the schema fragments and the
 * references to other definitions, which are resolved to ids and later written back. Throughout,
 * entries that cannot be shown or resolved have to survive at their place.
 */
#include "core/metadata/zt_metadata_option_forms.h"
#include "metadata_definitions_fixture.h"
#include "pkg_core/i_uuid_factory.h"

#include <gtest/gtest.h>

namespace zt {
namespace metadata_option_forms_test {

using namespace Qt::StringLiterals;
namespace Rules = ZTOptionFormRules;

// Numbered UUIDs, so a test can tell which option got which.
class CountingUuids final : public IUuidFactory
{
public:
    // Counts from 1 and runs on for the lifetime of the object, so the number in a UUID also shows
    // the order in which it was handed out.
    QString newUuid() override { return u"uuid-%1"_s.arg(++m_count); }

private:
    int m_count = 0;
};

JsonObjectV2 json(const char16_t *text)
{
    return JsonObjectV2::fromJsonString(text);
}

QStringList valuesOf(const QList<ZTOptionList::Entry> &entries)
{
    QStringList out;
    for (const ZTOptionList::Entry &e : entries)
        out.append(e.option.getString(u"value"));
    return out;
}

// A new option gets the number of options already present as its sort key, padded to three digits:
// the first is "000", and after 1000 options it is "1000", unpadded.
TEST(OptionList, SortKeysOfNewOptions)
{
    struct Case
    {
        int present;
        QString expected;
    };
    for (const Case &c : {Case{0, u"000"_s}, Case{3, u"003"_s}, Case{10, u"010"_s},
                          Case{999, u"999"_s}, Case{1000, u"1000"_s}}) {
        // Holds no "objects" yet. The first add has to create the list, which the whole-text check
        // further down shows.
        JsonObjectV2 settings;
        CountingUuids uuids;
        ZTOptionList options(settings, u"key"_s);
        for (int i = 0; i < c.present; ++i)
            options.add(uuids);
        const std::optional<JsonObjectV2> added = options.add(uuids);
        // add() gives nothing when the list cannot be edited, so the result is tested before it is
        // read.
        ASSERT_TRUE(added);
        EXPECT_EQ(added->getString(u"sortKey"), c.expected) << c.present;
        EXPECT_EQ(options.entries().size(), c.present + 1);
    }
    // The keys in the order a new option receives them; both UUIDs fresh.
    JsonObjectV2 settings;
    CountingUuids uuids;
    // Even a temporary list leaves its option behind, because it writes into the shared settings
    // and keeps no list of its own.
    ZTOptionList(settings, u"key"_s).add(uuids);
    EXPECT_EQ(settings.toString(),
              uR"({"objects":[{"active":true,"sortKey":"000","id":"uuid-1","key":"uuid-2",)"
              uR"("value":""}]})"_s);
}

TEST(OptionList, FillsMissingAndRepeatedIdentitiesOnly)
{
    // Covers the ways an identity can be unusable: absent, empty, repeated and null. A bare number
    // stands among them.
    const JsonObjectV2 settings =
        json(uR"({"objects":[{"value":"a"},{"key":"","value":"b"},{"key":"k1","value":"c"},)"
             uR"(7,{"key":"k1","value":"d"},{"key":null,"value":"e"}]})");
    CountingUuids uuids;
    ZTOptionList options(settings, u"key"_s);
    // Options a, b, d and e get a new key. The first holder of "k1" keeps it and the later one
    // gives way, so whatever refers to "k1" still finds an option.
    EXPECT_EQ(options.fillIdentities(uuids), 4);
    QStringList keys;
    for (const auto &e : options.entries())
        keys.append(e.option.getString(u"key"));
    EXPECT_EQ(keys, QStringList({u"uuid-1"_s, u"uuid-2"_s, u"k1"_s, u"uuid-3"_s, u"uuid-4"_s}));
    // No id is made for an old option; the bare number stays where it was.
    EXPECT_FALSE(options.entries()[0].option.containsKey(u"id"));
    // Looks at the raw list, where the number counts as a place. entries() passes over it and has
    // five rows for six elements.
    EXPECT_EQ(settings[u"objects"].toList()->at(3), JsonValue(qint64(7)));

    // The stock form tells its options apart by "id".
    const JsonObjectV2 stock = json(uR"({"objects":[{"id":"a"},{"id":"a"},{"key":"x"}]})");
    // The same counter goes on, hence uuid-5 and uuid-6. The third option has a "key", but this
    // list goes by "id", so it still receives one.
    ZTOptionList(stock, u"id"_s).fillIdentities(uuids);
    EXPECT_EQ(stock.toString(),
              uR"({"objects":[{"id":"a"},{"id":"uuid-5"},{"key":"x","id":"uuid-6"}]})"_s);
}

TEST(OptionList, RemovesOneRowAndKeepsWhatItCannotShow)
{
    const JsonObjectV2 settings =
        json(uR"({"objects":[{"key":"k","value":"a"},"text",{"key":"k","value":"a"}]})");
    ZTOptionList options(settings, u"key"_s);
    ASSERT_EQ(options.entries().size(), 2);
    // position is the place in the stored list, not the row shown: the second row is at place 2
    // because a text lies between. Going by row would remove that text, and going by content could
    // take the first twin.
    EXPECT_TRUE(options.removeAt(options.entries()[1].position));
    EXPECT_EQ(settings[u"objects"].toList()->size(), 2u);
    EXPECT_EQ(settings.toString(), uR"({"objects":[{"key":"k","value":"a"},"text"]})"_s);
    // A place beyond the end is refused by the return value and changes nothing.
    EXPECT_FALSE(options.removeAt(5));

    // "objects" that is no list: nothing shown, add and remove inert, the value kept.
    const JsonObjectV2 odd = json(uR"({"objects":"a,b"})");
    CountingUuids uuids;
    ZTOptionList oddOptions(odd, u"key"_s);
    EXPECT_FALSE(oddOptions.isEditable());
    EXPECT_TRUE(oddOptions.entries().isEmpty());
    // Refusing matters here: creating a list would overwrite the stored text "a,b".
    EXPECT_FALSE(oddOptions.add(uuids));
    EXPECT_FALSE(oddOptions.removeAt(0));
    EXPECT_EQ(odd.toString(), uR"({"objects":"a,b"})"_s);
}

TEST(OptionList, DisplayOrder)
{
    struct Case
    {
        const char16_t *objects;
        QString locale;
        QStringList expected;
    };
    // In the Dutch case option 1 is read as "A" and option 2 falls back to the English "a". They
    // tie without regard to case, so their stored order stays; by its English "b" option 1 would
    // have come last. "zzz" is plain text instead of labels by language, and its option comes
    // first, not last as its letters would have it.
    const QList<Case> cases = {
        // 002.b before 010.a; no sort key first (".x"); ties keep the stored order.
        {uR"([{"sortKey":"010","label":{"en_US":"a"},"value":"1"},)"
         uR"({"sortKey":"002","label":{"en_US":"b"},"value":"2"},)"
         uR"({"label":{"en_US":"x"},"value":"3"},)"
         uR"({"sortKey":"005","label":{"en_US":"Same"},"value":"4"},)"
         uR"({"sortKey":"005","label":{"en_US":"same"},"value":"5"}])",
         u"en_US"_s,
         {u"3"_s, u"2"_s, u"4"_s, u"5"_s, u"1"_s}},
        // Equal sort keys by label, ignoring case; the Dutch label in Dutch, else English.
        {uR"([{"sortKey":"1","label":{"en_US":"b","nl_NL":"A"},"value":"1"},)"
         uR"({"sortKey":"1","label":{"en_US":"a"},"value":"2"},)"
         uR"({"sortKey":"1","label":"zzz","value":"3"}])",
         u"nl_NL"_s,
         {u"3"_s, u"1"_s, u"2"_s}},
    };
    for (const Case &c : cases) {
        const JsonObjectV2 settings =
            JsonObjectV2::fromJsonString(u"{\"objects\":"_s + QString::fromUtf16(c.objects) + u"}");
        // Taken as text because the list shares the settings object: a second handle would show a
        // reordering too and the comparison would prove nothing.
        const QString before = settings.toString();
        EXPECT_EQ(valuesOf(ZTOptionList(settings, u"key"_s).displayOrder(c.locale)), c.expected);
        EXPECT_EQ(settings.toString(), before) << "the stored order stays";
    }
}

TEST(OptionFormRules, Fragments)
{
    struct Case
    {
        JsonObjectV2 (*rule)(const JsonObjectV2 &);
        const char16_t *settings;
        QString expected;
    };
    // An empty default is left out for the combo box and the stock item, while the multi combo box
    // writes "default":null when it has none. Allowing empty needs a real boolean; with the text
    // "true" the type stays "string".
    const QList<Case> cases = {
        {&Rules::comboBoxInputValidation, uR"({"emptyAllowed":true,"defaultValue":"V"})",
         uR"({"type":["string","null"],"additionalProperties":false,"default":"V"})"_s},
        {&Rules::comboBoxInputValidation, uR"({"emptyAllowed":"true","defaultValue":""})",
         uR"({"type":"string","additionalProperties":false})"_s},
        {&Rules::multiComboBoxInputValidation, uR"({})",
         uR"({"type":"array","items":{"type":"string"},"uniqueItems":true,"default":null,)"
         uR"("additionalProperties":false})"_s},
        {&Rules::multiComboBoxInputValidation, uR"({"emptyAllowed":true,"defaultValue":["a"]})",
         uR"({"type":["array","null"],"items":{"type":"string"},"uniqueItems":true,)"
         uR"("default":["a"],"additionalProperties":false})"_s},
        {&Rules::stockItemInputValidation, uR"({"emptyAllowed":true,"defaultValue":"A"})",
         uR"({"type":["object","null"],"additionalProperties":true,"default":"A"})"_s},
        {&Rules::stockItemInputValidation, uR"({"defaultValue":""})",
         uR"({"type":"object","additionalProperties":true})"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.rule(json(c.settings)).toString(), c.expected) << c.expected.toStdString();
}

// References are split into the ids that resolve and the entries that do not. Writing back merges
// the two, so saving a form does not drop a reference the store does not know.
TEST(OptionFormRules, DefinitionReferencesKeepWhatTheyCannotResolve)
{
    metadata_test::FakeDefinitions store;
    // The store numbers its definitions from 100, so a is 100 and b is 101, the id used in the
    // stored list.
    const qint64 a = *store.add(u"a"_s, u"TextInput"_s).id;
    const qint64 b = *store.add(u"b"_s, u"TextInput"_s).id;
    // A name, an id, an unknown id, an unknown name.
    const JsonValue stored = JsonObjectV2::fromJsonString(uR"({"x":["a",101,999,"gone"]})")[u"x"];
    const Rules::DefinitionRefs refs = Rules::resolveDefinitionRefs(stored, &store);
    EXPECT_EQ(refs.ids, QList<qint64>({a, b}));
    // 999 and "gone" are what is kept, and they are merged back below.
    ASSERT_EQ(refs.kept.size(), 2);
    // Unchanged: as it came, the names turned into ids.
    EXPECT_EQ(JsonObjectV2(Rules::definitionRefsValue(refs.ids, refs.kept)).toString(),
              uR"([100,101,999,"gone"])"_s);
    // A definition taken away: the kept entries still stand where they stood.
    EXPECT_EQ(JsonObjectV2(Rules::definitionRefsValue({b}, refs.kept)).toString(),
              uR"([101,999,"gone"])"_s);
    // Not a list: kept as it came while nothing is chosen, else first.
    const Rules::DefinitionRefs odd = Rules::resolveDefinitionRefs(JsonValue(u"a"_s), &store);
    // "a" is the name of a definition, yet it is not resolved, because a bare text is not a list
    // of references.
    EXPECT_TRUE(odd.ids.isEmpty());
    // With nothing chosen the text itself comes back, not a list around it, so opening and saving
    // leaves the setting as it was.
    EXPECT_EQ(Rules::definitionRefsValue({}, odd.kept), JsonValue(u"a"_s));
    EXPECT_EQ(JsonObjectV2(Rules::definitionRefsValue({a}, odd.kept)).toString(),
              uR"(["a",100])"_s);
}

// Group fields are stored as names, so the write-back takes names where the other references take
// ids.
TEST(OptionFormRules, GroupFieldsKeepUnknownNames)
{
    metadata_test::FakeDefinitions store;
    store.add(u"a"_s, u"TextInput"_s);
    store.add(u"b"_s, u"TextInput"_s, {}, false);
    const JsonValue stored =
        JsonObjectV2::fromJsonString(uR"({"x":["b","unknown","a","b",3]})")[u"x"];
    const Rules::DefinitionRefs refs = Rules::resolveGroupFields(stored, &store);
    // Inactive ones resolve too; a name listed twice once.
    EXPECT_EQ(refs.ids, QList<qint64>({101, 100}));
    // "unknown" stood at place 1, so it goes between b and a. The 3 stood at place 4, but the
    // second "b" is gone, so it moves up to the end.
    EXPECT_EQ(JsonObjectV2(Rules::groupFieldNames({u"b"_s, u"a"_s}, refs.kept)).toString(),
              uR"(["b","unknown","a",3])"_s);
    EXPECT_EQ(JsonObjectV2(Rules::groupFieldNames({u"a"_s}, refs.kept)).toString(),
              uR"(["a","unknown",3])"_s);
}

// Decides which stock item a viewer is bound to. A stored name is used if it belongs to an active
// item, otherwise the first active one is taken.
TEST(OptionFormRules, StockViewerBinding)
{
    metadata_test::FakeDefinitions store;
    // Added first and inactive, so taking simply the first item would give a different answer from
    // taking the first active one.
    store.add(u"old"_s, u"StockItem"_s, {}, false);
    store.add(u"first"_s, u"StockItem"_s);
    store.add(u"second"_s, u"StockItem"_s);
    const auto items = store.findAllByInputType(u"StockItem"_s);
    struct Case
    {
        JsonValue stored;
        QString expected;
    };
    for (const Case &c : {Case{u"second"_s, u"second"_s}, Case{u"old"_s, u"first"_s},
                          Case{u"unknown"_s, u"first"_s}, Case{JsonValue(), u"first"_s},
                          Case{qint64(3), u"first"_s}})
        EXPECT_EQ(Rules::chooseStockViewerValue(c.stored, items), c.expected)
            << c.stored.toDisplayString().toStdString();
    // Without items even a plausible stored name is not kept, and the placeholder "--" is
    // returned.
    EXPECT_EQ(Rules::chooseStockViewerValue(u"first"_s, {}), u"--"_s);
}

} // namespace metadata_option_forms_test
} // namespace zt
