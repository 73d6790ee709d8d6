/*
 * Checks the rules behind batch editing and spreadsheet pasting on records built in memory,
 * without calling a server. The small builders make definitions and files, which go straight into
 * the rule functions; nothing is shared between tests but the two group predicates. Pasting runs
 * in two steps: text is parsed into name and value rows, then the rows are matched to targets
 * whose callbacks read and write a map of texts. The wider rules are checked by tables of cases,
 * so a new case there is one more row.
 */
#include "../metadata/metadata_definitions_fixture.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/editors/zt_batch_edit_rules.h"
#include "l10n/corvane_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_batch_edit_rules {

using namespace Qt::StringLiterals;

// Adds a definition with the next id (100, 101, ...): batch editable with settings unless told.
qint64 define(metadata_test::FakeDefinitions &definitions, const QString &name,
              bool batchEditable = true, const QString &settings = uR"({"defaultValue":""})"_s,
              QList<qint64> groups = {})
{
    // The other fields are set on this local object, so they reach the lookup only through
    // replace(); without that call the flags, settings and groups given here would be lost.
    CorvaneMetadataDefinition made = definitions.add(name, u"TextInput"_s);
    made.batchEditable = batchEditable;
    made.settings = JsonBlob::fromString(settings);
    made.userGroupIds = groups;
    definitions.replace(made);
    return *made.id;
}

// The definition ids are stored as given, known to a lookup or not, which lets a test carry an id
// without a definition.
std::shared_ptr<const IDatabaseObject> file(qint64 id, QList<qint64> definitionIds,
                                            std::optional<QString> value = std::nullopt)
{
    auto made = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    made->id = id;
    made->name = u"file %1"_s.arg(id);
    made->metadataDefinitionIds = definitionIds;
    // Without a value the field stays unset instead of becoming an empty text; the frequency test
    // needs that difference.
    if (value)
        made->setField(u"status"_s, *value);
    return made;
}

// Keeps the order of the list, so comparing names also checks the sorting.
QStringList namesOf(const QList<CorvaneMetadataDefinition> &definitions)
{
    QStringList names;
    for (const CorvaneMetadataDefinition &d : definitions)
        names << d.name;
    return names;
}

// Admits the one group 204.
const ZTGroupsAdmit kInCampaign = [](const QSet<qint64> &groups) { return groups.contains(204); };
// Refuses every set of groups, yet a definition without groups is still expected to pass: the
// groups question matters only for a definition that names some.
const ZTGroupsAdmit kInNone = [](const QSet<qint64> &) { return false; };

// A definition qualifies when every file carries it, it is batch editable, its settings are not an
// empty object and its groups, if it has any, are admitted.
TEST(BatchEditRules, CommonDefinitionsAreSharedQualifyingAndSortedByName)
{
    metadata_test::FakeDefinitions lookup;
    const qint64 zeta = define(lookup, u"zeta"_s);
    const qint64 alpha = define(lookup, u"alpha"_s);
    const qint64 beta = define(lookup, u"Beta"_s);
    const qint64 noSettings = define(lookup, u"noSettings"_s, true, u"{}"_s);
    const qint64 notBatch = define(lookup, u"notBatch"_s, false);
    // Any key makes the settings count as filled, so {"a":1} is enough where {} is not.
    const qint64 campaign = define(lookup, u"campaignOnly"_s, true, uR"({"a":1})"_s, {204});
    const qint64 open = define(lookup, u"open"_s, true, uR"({"a":1})"_s, {});
    // File 2 lacks beta, so beta drops out. The ids of zeta and alpha are 100 and 101 and file 1
    // lists zeta first, so the expected alpha, zeta can come only from sorting by name.
    EXPECT_EQ(
        namesOf(ZTBatchEditRules::commonDefinitions(
            {file(1, {zeta, alpha, beta}), file(2, {alpha, zeta}), file(3, {beta, alpha, zeta})},
            lookup, kInNone)),
        (QStringList{u"alpha"_s, u"zeta"_s}));
    // Ids start at 100, so 99 has no definition and must be skipped without an error.
    const auto every = file(4, {noSettings, notBatch, campaign, open, beta, 99});
    EXPECT_EQ(namesOf(ZTBatchEditRules::commonDefinitions({every}, lookup, kInCampaign)),
              (QStringList{u"Beta"_s, u"campaignOnly"_s, u"open"_s}))
        << "capitals sort first; no settings, not batch editable and unknown ids are left out";
    // Only the answer about groups differs from the call before: campaignOnly goes, while open,
    // with an empty group list, stays.
    EXPECT_EQ(namesOf(ZTBatchEditRules::commonDefinitions({every}, lookup, kInNone)),
              (QStringList{u"Beta"_s, u"open"_s}));
    // No files means no common definitions, not all of them.
    EXPECT_TRUE(ZTBatchEditRules::commonDefinitions({}, lookup, kInNone).isEmpty());
    // The same conditions applied to names: noSettings fails on its settings, campaignOnly on its
    // group, and missing has no definition at all.
    EXPECT_EQ(ZTBatchEditRules::usableFieldNames(
                  {u"noSettings"_s, u"open"_s, u"missing"_s, u"campaignOnly"_s}, lookup, kInNone),
              (QStringList{u"open"_s}));
}

TEST(BatchEditRules, TheMostFrequentValueWinsAndTheFirstMetBreaksATie)
{
    EXPECT_EQ(ZTBatchEditRules::mostFrequentValue(
                  {file(1, {}, u"a"_s), file(2, {}, u"b"_s), file(3, {}, u"b"_s), file(4, {})},
                  u"status"_s),
              FieldValue(u"b"_s));
    // After file 3 the counts are a 1 and b 2, after file 4 both are 2. The tie goes to a because
    // it was met first, although b was the first to reach two.
    EXPECT_EQ(ZTBatchEditRules::mostFrequentValue({file(1, {}, u"a"_s), file(2, {}, u"b"_s),
                                                   file(3, {}, u"b"_s), file(4, {}, u"a"_s)},
                                                  u"status"_s),
              FieldValue(u"a"_s));
    // An unset field counts as a value of its own: none and a occur once each, and none was met
    // first.
    EXPECT_TRUE(isNone(
        ZTBatchEditRules::mostFrequentValue({file(1, {}), file(2, {}, u"a"_s)}, u"status"_s)));
    EXPECT_TRUE(isNone(ZTBatchEditRules::mostFrequentValue({}, u"status"_s)));
}

TEST(BatchEditRules, SettingsAreReadAsStoredAndSelectedNeedsFieldNames)
{
    struct Case
    {
        QString json;
        // Tells read() whether there are field names to work with; "selected" holds only when
        // there are.
        bool haveNames;
        ZTBatchRecordEditorFields fields;
        ZTBatchRecordEditorMode mode;
    };
    using F = ZTBatchRecordEditorFields;
    using M = ZTBatchRecordEditorMode;
    // Missing keys give all and uniform, but an unknown text such as "other" gives selected and
    // unique. In the third row "selected" falls back to all because no names are at hand.
    const Case cases[] = {
        {u"{}"_s, true, F::all, M::uniform},
        {uR"({"fields":"selected","mode":"unique"})"_s, true, F::selected, M::unique},
        {uR"({"fields":"selected","mode":"uniform"})"_s, false, F::all, M::uniform},
        {uR"({"fields":"other","mode":"other"})"_s, true, F::selected, M::unique},
    };
    for (const Case &c : cases) {
        const auto read =
            ZTBatchEditSettings::read(JsonObjectV2::fromJsonString(c.json), c.haveNames);
        EXPECT_EQ(read.fields, c.fields) << c.json.toStdString();
        EXPECT_EQ(read.mode, c.mode) << c.json.toStdString();
    }
    // Writing must leave foreign keys alone and put its own after them; the comparison is on the
    // whole text, so key order counts too.
    JsonObjectV2 stored = JsonObjectV2::fromJsonString(uR"({"other":1})"_s);
    ZTBatchEditSettings{F::selected, M::unique}.writeInto(stored);
    EXPECT_EQ(stored.toString(), uR"({"other":1,"fields":"selected","mode":"unique"})"_s);
    EXPECT_EQ(ZTBatchEditSettings::cookieName(u"Porvelt"_s),
              u"zt-batch-record-editor-slideout-Porvelt"_s);
}

// Parsing keeps the case of names and keeps repeated names; matchPastedRows deals with both later.
TEST(BatchEditRules, PastedTextBecomesNameAndValueRows)
{
    using Rows = QList<std::pair<QString, QString>>;
    struct Case
    {
        const char *what;
        QString text;
        Rows rows;
        bool multiple;
    };
    // Four filled cells "Shop A", x, y, z keep the first and the last and set the flag. Empty
    // cells are dropped before counting, so "Shop A", empty, z is an ordinary pair, and a line
    // left with one cell gives no row.
    const Case cases[] = {
        {"empty", u""_s, {}, false},
        {"spaces around the tab go",
         u"Shop A \t 12\nshop a\t12"_s,
         {{u"Shop A"_s, u"12"_s}, {u"shop a"_s, u"12"_s}},
         false},
        {"several columns: first and last", u"Shop A\tx\ty\tz"_s, {{u"Shop A"_s, u"z"_s}}, true},
        {"an empty middle column is no column", u"Shop A\t\tz"_s, {{u"Shop A"_s, u"z"_s}}, false},
        {"a leading or trailing tab leaves one cell", u"\t12\nShop B\t"_s, {}, false},
        {"carriage returns",
         u"Shop A\t1\r\nShop B\t2\r\n"_s,
         {{u"Shop A"_s, u"1"_s}, {u"Shop B"_s, u"2"_s}},
         false},
    };
    for (const Case &c : cases) {
        const ZTPastedRows pasted = ZTPastedRows::parse(c.text);
        EXPECT_EQ(pasted.rows, c.rows) << c.what;
        EXPECT_EQ(pasted.multipleColumns, c.multiple) << c.what;
    }
}

// Records with an editor each, holding texts.
struct Editors
{
    // Texts by record id; an id that is absent reads as "null".
    QHash<qint64, QString> values;

    // The callbacks capture this object by pointer, so it must outlive its targets and stay where
    // it is.
    ZTPasteTarget target(qint64 id, std::optional<QString> name)
    {
        return {id, std::move(name), [this, id] { return values.value(id, u"null"_s); },
                [this, id](const QString &text) { values[id] = text.trimmed(); }};
    }
};

TEST(BatchEditRules, PasteMatchesNamesAndReportsEveryRecord)
{
    const CorvaneText &en = CorvaneText::of(SharedText::Language::en);
    Editors editors;
    QList<ZTPasteTarget> targets;
    // Ten targets against rows for four of them, so both matched and unmatched records are
    // reported.
    for (qint64 id = 1; id <= 10; ++id)
        targets << editors.target(id, u"Shop %1"_s.arg(id));
    // Shop 4 already holds the text that will be pasted, which makes its row a match without a
    // change.
    editors.values[4] = u"40"_s;
    const ZTPasteOutcome outcome = matchPastedRows(
        ZTPastedRows::parse(u"shop 1 \t 11\nShop 2\t22\nSHOP 2\t99\nShop 4\t40\nShop 3\t33\n"_s),
        targets, en);
    EXPECT_EQ(outcome.changedIds, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(editors.values.value(2), u"22"_s) << "the first row of a name wins";
    EXPECT_EQ(outcome.errorLines.size(), 6) << "records 5 to 10 have no row";
    EXPECT_EQ(outcome.errorLines.first(), u"Pasted data for Shop 5 has no target match"_s);
    // Lines follow the order of the targets: Shop 4 is pasted before Shop 3 but reported after it.
    // The total of 5 counts all pasted rows, including the second one for Shop 2 and the unchanged
    // one for Shop 4.
    EXPECT_EQ(outcome.infoLines,
              (QStringList{u"Shop 1: Value changed from 'null' to '11' for value '11'"_s,
                           u"Shop 2: Value changed from 'null' to '22' for value '22'"_s,
                           u"Shop 3: Value changed from 'null' to '33' for value '33'"_s,
                           u"Shop 4: No change for value '40', pasted '40'"_s,
                           u"Pasted 3 out of 5 items"_s}));
    // Unmatched records make the outcome an error even though three values were written.
    EXPECT_TRUE(outcome.isError());
    EXPECT_TRUE(outcome.message().startsWith(u"Data pasted\nPasted data for Shop 5"_s));
}

TEST(BatchEditRules, PasteHeadlinesForEmptyUnchangedAndUnreachableRecords)
{
    const CorvaneText &en = CorvaneText::of(SharedText::Language::en);
    Editors editors;
    editors.values[1] = u"7"_s;

    const ZTPasteOutcome empty =
        matchPastedRows(ZTPastedRows::parse(QString()), {editors.target(1, u"A"_s)}, en);
    EXPECT_TRUE(empty.isError());
    // The body text marks its line breaks with "--", and the message must show real ones. Using
    // the same text here leaves its wording free to change.
    EXPECT_EQ(empty.message(), u"Pasted data is empty\nNothing to do.\n"_s +
                                   en.batchPasteBody().replace(u"--"_s, u"\n"_s) +
                                   u"\nPasted 0 out of 0 items"_s);
    EXPECT_EQ(editors.values.value(1), u"7"_s) << "no editor is touched";

    // The name matches despite its case and the text is equal, so there is nothing to write; that
    // alone is no error.
    const ZTPasteOutcome same =
        matchPastedRows(ZTPastedRows::parse(u"a\t7"_s), {editors.target(1, u"A"_s)}, en);
    EXPECT_FALSE(same.isError());
    EXPECT_EQ(same.headline, u"Pasted data is empty, or contains only data we already have"_s);

    // Has a name but empty callbacks, so matching must notice this before it reads or writes.
    ZTPasteTarget noEditor{2, u"B"_s, {}, {}};
    const ZTPasteOutcome unreachable =
        matchPastedRows(ZTPastedRows::parse(u"B\t1\nC\t2\tx\t3"_s),
                        {noEditor, editors.target(3, std::nullopt)}, en);
    // The two failures are told apart: record 2 has no editor, record 3 has no name to match. With
    // no name to show, the lines use the ids.
    EXPECT_EQ(unreachable.errorLines,
              (QStringList{u"No target editor found for 2"_s, u"No target record found for 3"_s}));
    EXPECT_EQ(unreachable.infoLines.first(), en.batchPasteMultipleColumns());
    // Two rows were parsed, but none reached a record, and the headline goes by that.
    EXPECT_EQ(unreachable.headline, u"Pasted data is empty"_s);
    EXPECT_TRUE(pasteHelpText(en).startsWith(u"Paste spreadsheet data\n\nPasted data must"_s));
}

TEST(BatchEditRules, APastedCellBecomesTheValueTheFieldsEditorWouldGive)
{
    // The keys differ from the en_US labels, so the cases can show which of them a cell is
    // compared with.
    const QString statuses =
        uR"({"objects":[{"active":true,"key":"concept","value":"concept","sortKey":"1",)"
        uR"("label":{"en_US":"Draft","nl_NL":"Concept"}},)"
        uR"({"active":true,"key":"akkoord","value":"akkoord","sortKey":"2",)"
        uR"("label":{"en_US":"Approved","nl_NL":"Akkoord"}}]})"_s;
    // Without any objects no cell can match, so only the default can come back.
    const QString statusesWithDefault = uR"({"defaultValue":"concept","objects":[]})"_s;
    struct Case
    {
        QString inputType;
        QString settings;
        QString cell;
        FieldValue expected;
    };
    // 12.7 is cut to 12, not rounded to 13, and text that is no number stays text. With halves,
    // 0.74 lies nearer to 0.5 than to 1. " APPROVED " finds its key through the en_US label, while
    // "Concept" is not the en_US label of its option, so matching is not limited to those.
    const QList<Case> cases{
        {u"IntegerInput"_s, u"{}"_s, u" 12.7 "_s, qint64(12)},
        {u"IntegerInput"_s, u"{}"_s, QString(), qint64(0)},
        {u"IntegerInput"_s, u"{}"_s, u"twelve"_s, u"twelve"_s},
        {u"FloatInput"_s, u"{}"_s, u"2,5"_s, 2.5},
        {u"FloatInput"_s, uR"({"roundToHalves":true})"_s, u"0.74"_s, 0.5},
        {u"CheckBox"_s, u"{}"_s, u"true"_s, true},
        {u"CheckBox"_s, u"{}"_s, u"nonsense"_s, false},
        {u"ComboBox"_s, statuses, u" APPROVED "_s, u"akkoord"_s},
        {u"ComboBox"_s, statuses, u"Concept"_s, u"concept"_s},
        {u"ComboBox"_s, statusesWithDefault, u"unknown"_s, u"concept"_s},
        {u"TextInput"_s, u"{}"_s, u"  a b  "_s, u"a b"_s},
        {u"TextInput"_s, uR"({"emptyAllowed":true})"_s, QString(), FieldValue()},
        {u"TextArea"_s, u"{}"_s, u"two  spaces"_s, u"two  spaces"_s},
    };
    for (const Case &c : cases) {
        // Starts from an empty definition, so the result depends on nothing but the input type,
        // the settings, the cell and the locale.
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = u"field"_s;
        definition.inputType = c.inputType;
        definition.settings = JsonBlob::fromString(c.settings);
        const FieldValue value = ZTBatchEditRules::pastedValue(definition, c.cell, u"en_US"_s);
        EXPECT_TRUE(sameFieldValue(value, c.expected))
            << c.inputType.toStdString() << " " << c.settings.toStdString() << " '"
            << c.cell.toStdString() << "'";
    }
}

} // namespace test_batch_edit_rules
} // namespace zt
