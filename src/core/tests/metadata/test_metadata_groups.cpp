/*
 * Checks how grouped metadata fields turn into single stored values. Workflow cases go both ways,
 * splitting a stored "workflow,script" text and building one from its parts, and field sync texts
 * are normalised in a similar manner. The production type key takes the longest path: a group
 * definition names fields, a definition store resolves them, and a file supplies the values that
 * are joined into the key. A small cache then decides when that key has to be worked out again.
 */
#include "core/metadata/zt_metadata_groups.h"

#include "metadata_definitions_fixture.h"
#include "protocol/records/entity_records.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zt {
namespace metadata_groups_test {

using namespace Qt::StringLiterals;
namespace Groups = ZTMetadataGroups;

// Name and title are taken from the stored text, so a raw value first goes through
// workflowStoredText, which turns none and empty into "--".
TEST(ZTMetadataGroups, WorkflowTextsSplitAtTheirCommas)
{
    struct Case
    {
        FieldValue value;
        QString stored, name, title;
    };
    // The name ends at the first comma and the title starts after the last: "flow,a,b.js" gives
    // "flow" and "b.js", and the middle part appears in neither. Without a comma both are the
    // whole text. A leading comma gives an empty name, not "--".
    const Case cases[] = {
        {u"flow"_s, u"flow"_s, u"flow"_s, u"flow"_s},
        {u"flow,run.js"_s, u"flow,run.js"_s, u"flow"_s, u"run.js"_s},
        {u"flow,a,b.js"_s, u"flow,a,b.js"_s, u"flow"_s, u"b.js"_s},
        {u",run.js"_s, u",run.js"_s, u""_s, u"run.js"_s},
        {FieldValue(), u"--"_s, u"--"_s, u"--"_s},
        {u""_s, u"--"_s, u"--"_s, u"--"_s},
        {qint64(12), u"12"_s, u"12"_s, u"12"_s},
    };
    for (const Case &c : cases) {
        const QString stored = Groups::workflowStoredText(c.value);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(Groups::workflowName(stored), c.name) << stored.toStdString();
        EXPECT_EQ(Groups::workflowTitle(stored), c.title) << stored.toStdString();
    }
}

TEST(ZTMetadataGroups, WorkflowOptionsAndValues)
{
    const QStringList answered{u"a"_s, u"b"_s};
    // The "--" entry is put in front when empty is allowed, even if no workflows were answered, so
    // there is still a choice to show.
    EXPECT_EQ(Groups::workflowOptions(answered, false), answered);
    EXPECT_EQ(Groups::workflowOptions(answered, true), (QStringList{u"--"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(Groups::workflowOptions({}, true), QStringList{u"--"_s});

    struct Case
    {
        QString name, script;
        bool emptyAllowed;
        FieldValue expected;
    };
    // A blank name wins over the script: "   " with "run.js" gives no ",run.js". The word "null"
    // counts as blank as well. What blank becomes depends on emptyAllowed, an empty text or no
    // value. "--" is kept as a name here and does get the script.
    const Case cases[] = {
        {u" flow "_s, u"run.js"_s, false, u"flow,run.js"_s},
        {u"flow"_s, u""_s, false, u"flow"_s},
        {u"--"_s, u"run.js"_s, false, u"--,run.js"_s},
        {u"   "_s, u"run.js"_s, false, u""_s},
        {u"null"_s, u"run.js"_s, false, u""_s},
        {u""_s, u""_s, true, FieldValue()},
        {u"  "_s, u"run.js"_s, true, FieldValue()},
        {u"null"_s, u""_s, true, FieldValue()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Groups::workflowValueOf(c.name, c.script, c.emptyAllowed), c.expected)
            << c.name.toStdString() << " / " << c.script.toStdString();
}

// A listed field's definition, active or not, with its "defaultValue".
CorvaneMetadataDefinition addListed(metadata_test::FakeDefinitions &definitions,
                                    const QString &name, bool active = true,
                                    const JsonValue &defaultValue = {})
{
    CorvaneMetadataDefinition d = definitions.add(name, u"TextInput"_s, {}, active);
    if (!defaultValue.isNull()) {
        // The record at hand is a copy of the stored one, so it is put back with replace for the
        // key lookup to find the default.
        d.settings.setField(u"defaultValue"_s, defaultValue);
        definitions.replace(d);
    }
    return d;
}

CorvaneMetadataDefinition groupOf(const QStringList &fields)
{
    // The group's "fields" setting lists names, not ids. Resolving them is left to the code under
    // test.
    CorvaneMetadataDefinition group = CorvaneMetadataDefinition::empty();
    group.name = u"productionType"_s;
    JsonValue list = JsonValue::newList();
    for (const QString &field : fields)
        list.toList()->push_back(field);
    list.toList()->push_back(qint64(7)); // not a name: dropped
    group.settings.setField(u"fields"_s, list);
    return group;
}

// Holds one file and one definition store, built afresh for each test. The default locale is fixed
// meanwhile, so text made from values does not depend on the machine, and is put back afterwards.
class ProductionTypeKeyTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(u"en_GB"_s)); }
    void TearDown() override { QLocale::setDefault(m_saved); }

    // Attaching and having a value are separate: with none the file carries the definition id but
    // no field, the state in which a definition's default comes into play.
    void attach(const CorvaneMetadataDefinition &d, const FieldValue &value)
    {
        m_file.addMetadataDefinitionId(d);
        if (!isNone(value))
            m_file.setField(d.name, value);
    }

    metadata_test::FakeDefinitions m_definitions;
    // Starts with an empty list of ids rather than without one. The file that has no list at all
    // is tried separately.
    CorvaneFile m_file = [] {
        CorvaneFile file = CorvaneFile::empty();
        file.metadataDefinitionIds = QList<qint64>();
        return file;
    }();

private:
    // A default-constructed QLocale takes the current default. The fixture is constructed before
    // SetUp runs, so this is the locale from before the change.
    QLocale m_saved;
};

TEST_F(ProductionTypeKeyTest, JoinsTheListedValuesSafely)
{
    attach(addListed(m_definitions, u"paper"_s), u"Mat papier"_s);
    attach(addListed(m_definitions, u"size"_s), u"A4/A5, plus–x"_s);
    attach(addListed(m_definitions, u"pages"_s), qint64(12));
    attach(addListed(m_definitions, u"coated"_s), true);
    attach(addListed(m_definitions, u"finish"_s, true, u"Glänzend"_s), FieldValue());
    const Groups::ProductionTypeKey key = Groups::productionTypeKey(
        m_file, groupOf({u"paper"_s, u"size"_s, u"pages"_s, u"coated"_s, u"finish"_s}),
        &m_definitions);
    // Characters that do not suit a key are replaced: "A4/A5, plus–x" becomes "A4_A5_plus-x", with
    // one underscore for the comma and space together. The boolean is written as "true". "finish"
    // has no value, so its default "Glänzend" is used and loses its umlaut.
    EXPECT_EQ(key.key, u"Mat_papier_A4_A5_plus-x_12_true_Glanzend"_s);
    EXPECT_TRUE(key.problems.isEmpty()) << key.problems.join(u'|').toStdString();
}

// Each pass in the setting's order, the first pass's problems first; the key from the rest.
TEST_F(ProductionTypeKeyTest, ListsTheProblemsPassByPass)
{
    attach(addListed(m_definitions, u"empty"_s), u""_s);
    // Known to the store but not attached to the file, unlike "gone", which is in neither.
    addListed(m_definitions, u"loose"_s);
    attach(addListed(m_definitions, u"paper"_s), u"mat"_s);
    attach(addListed(m_definitions, u"old"_s, false), u"x"_s);
    attach(addListed(m_definitions, u"size"_s), u"A4"_s);
    const Groups::ProductionTypeKey key = Groups::productionTypeKey(
        m_file, groupOf({u"empty"_s, u"gone"_s, u"loose"_s, u"paper"_s, u"old"_s, u"size"_s}),
        &m_definitions);
    EXPECT_EQ(key.key, u"mat_A4"_s);
    // Finding the definitions comes before reading the values. So "gone" and "old" precede
    // "empty", although "empty" is first in the setting.
    EXPECT_EQ(key.problems, (QStringList{u"missing: gone"_s, u"not active: old"_s,
                                         u"no value: empty"_s, u"not attached: loose"_s}));

    // Without a store no name can be resolved, so "paper" is missing although the file carries it
    // with a value.
    EXPECT_EQ(Groups::productionTypeKey(m_file, groupOf({u"paper"_s}), nullptr).problems,
              QStringList{u"missing: paper"_s});
}

TEST_F(ProductionTypeKeyTest, NoFieldsGiveAnEmptyKey)
{
    CorvaneMetadataDefinition none = CorvaneMetadataDefinition::empty();
    EXPECT_EQ(Groups::productionTypeKey(m_file, none, &m_definitions), Groups::ProductionTypeKey{});
    CorvaneMetadataDefinition notAList = none;
    notAList.settings.setField(u"fields"_s, u"paper"_s);
    EXPECT_EQ(Groups::productionTypeKey(m_file, notAList, &m_definitions),
              Groups::ProductionTypeKey{});
    // A file without definition ids carries none of them.
    addListed(m_definitions, u"paper"_s);
    // The store knows "paper" this time, so the finding is about the file and not about the
    // definition.
    CorvaneFile bare = CorvaneFile::empty();
    EXPECT_EQ(Groups::productionTypeKey(bare, groupOf({u"paper"_s}), &m_definitions).problems,
              QStringList{u"not attached: paper"_s});
}

// Worked out again on the first look, and for another id or version only; a record without
// id is looked at too.
TEST(ZTMetadataGroups, ProductionTypeKeyFollowsIdAndVersion)
{
    // changed() also remembers what it is shown, so asking twice with the same file gives true and
    // then false.
    CorvaneFile file = CorvaneFile::empty();
    Groups::ProductionTypeKeyCache cache;
    EXPECT_TRUE(cache.changed(file)) << "a record without id";
    EXPECT_FALSE(cache.changed(file));
    file.id = 5;
    EXPECT_TRUE(cache.changed(file));
    EXPECT_FALSE(cache.changed(file));
    file.version = 2;
    EXPECT_TRUE(cache.changed(file));
    file.name = u"renamed"_s;
    EXPECT_FALSE(cache.changed(file)) << "the same id and version";
    // Forgets the remembered file, so the same id and version count as new. This is the way to
    // force a new key after a change that leaves both alone.
    cache.reset();
    EXPECT_TRUE(cache.changed(file));
}

TEST(ZTMetadataGroups, FieldSyncValuesAreNormalised)
{
    struct Case
    {
        QString text;
        bool emptyAllowed;
        FieldValue expected;
    };
    // Text is trimmed before it is judged, and "--" means nothing chosen. Unlike for workflows,
    // "null" is ordinary text unless empty is allowed, when it becomes no value.
    const Case cases[] = {
        {u" 1b4e28ba-2fa1 "_s, false, u"1b4e28ba-2fa1"_s},
        {u"--"_s, false, u""_s},
        {u""_s, false, u""_s},
        {u"null"_s, false, u"null"_s},
        {u"--"_s, true, FieldValue()},
        {u" null "_s, true, FieldValue()},
        {u"id"_s, true, u"id"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Groups::fieldSyncValueOf(c.text, c.emptyAllowed), c.expected)
            << c.text.toStdString() << " " << c.emptyAllowed;
}

} // namespace metadata_groups_test
} // namespace zt
