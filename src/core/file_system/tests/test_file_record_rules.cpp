/*
 * Exercises the rules that work on one file record: the check on its name, the sort key and region
 * swap, what a campaign user sees, which file a preview shows, the report between two versions
 * with its legend, and the tabs. Definitions answers metadata lookups from rows that a test adds
 * itself, and file() makes the record that each case then alters. Most tests loop over a table of
 * cases, so a new edge case is usually one more row. The legend test builds its report by hand
 * through operation(), so it does not depend on historyReport.
 */
#include "core/file_system/zt_file_record_rules.h"
#include "core/history/zt_history_report.h"
#include "core/stores/i_metadata_definition_lookup.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_file_record_rules {

using namespace ZTFileRecordRules;
using namespace ZTHistoryReport;

// Metadata lookup held in memory. Rows stay in the order they were added, and both finders return
// the first match, so a repeated id or name would hide the later row.
class Definitions final : public IMetadataDefinitionLookup
{
public:
    // The pointer returned is the one stored, so a change made through it later is seen by every
    // lookup.
    RecordPtr<CorvaneMetadataDefinition> add(qint64 id, const QString &name,
                                             const QString &inputType = u"TextInput"_qs,
                                             const JsonMapPtr &settings = {})
    {
        auto definition = std::make_shared<CorvaneMetadataDefinition>();
        definition->id = id;
        definition->name = name;
        definition->inputType = inputType;
        // Null settings leave the definition's own default in place; only a test about a setting
        // has to pass a map.
        if (settings)
            definition->settings = JsonBlob(*settings);
        m_rows.append(definition);
        return definition;
    }
    const QList<RecordPtr<CorvaneMetadataDefinition>> &all() const { return m_rows; }
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        // Finds nothing whatever was added, FileLink rows included, so a rule that searches by
        // input type cannot be tested with this class as it stands.
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
    {
        for (const auto &row : m_rows)
            if (row->id == id)
                return row;
        return nullptr;
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        // An exact, case-sensitive comparison. A name that was not added gives nullptr, which is
        // how the legend test gets a field without a definition.
        for (const auto &row : m_rows)
            if (row->name == name)
                return row;
        return nullptr;
    }

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_rows;
};

// The fixed id 7 is what the preview test looks for when a file should show itself rather than the
// file it links to.
CorvaneFile file(const QString &name, const std::optional<QString> &type)
{
    CorvaneFile record;
    record.id = 7;
    record.name = name;
    record.fileType = type;
    return record;
}

// The extension must be "pdf" in lower case, a name without a dot is tested whole, and only the
// listed types are held to the rule.
TEST(FileRecordRules, FileNameRuleByTypeAndExtension)
{
    struct Case
    {
        const char *name;
        std::optional<QString> type;
        bool finding;
    };
    // "flyer" has no dot, so the whole word is compared with "pdf" and fails, while the bare name
    // "pdf" passes. In "flyer.pdf.indd" the earlier "pdf" does not help. The two "flyer.png" rows
    // at the end pass only because of their type: one is not in the list, the other is absent.
    const Case cases[] = {
        {"flyer.pdf", u"blocks"_qs, false},    {"flyer.PDF", u"penrova"_qs, true},
        {"flyer.Pdf", u"imposition"_qs, true}, {"flyer", u"blocks"_qs, true},
        {"pdf", u"blocks"_qs, false},          {"flyer.pdf.indd", u"penrova"_qs, true},
        {"flyer.png", u"imposition"_qs, true}, {"flyer.png", u"email"_qs, false},
        {"flyer.png", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CorvaneValidationError> finding =
            fileNameRule(file(QString::fromUtf8(c.name), c.type), pdfFileTypes(), u"ends"_qs);
        ASSERT_EQ(finding.has_value(), c.finding);
        if (finding) {
            EXPECT_EQ(finding->instancePath, u"/name"_qs);
            EXPECT_EQ(finding->schemaPath, u"/properties/name"_qs);
            // The caller's text must come back unchanged as the message.
            EXPECT_EQ(finding->message, u"ends"_qs);
        }
    }
}

TEST(FileRecordRules, SortKeyAndRegionSwap)
{
    // The name is put in upper case and the region follows with no separator; a null region adds
    // nothing.
    EXPECT_EQ(sortKeyFromName(u"Bakkerij Oost"_qs, u"NL"_qs), u"BAKKERIJ OOSTNL"_qs);
    EXPECT_EQ(sortKeyFromName(u"x"_qs, QString()), u"X"_qs);

    Definitions definitions;
    definitions.add(1, u"NL_price"_qs);
    definitions.add(2, u"NL_stock"_qs);
    definitions.add(3, u"BE_price"_qs);
    definitions.add(4, u"BELGIUM"_qs); // no underscore: not a region field
    // Starts with "NL" but not with "NL_", so a swap away from NL must leave it alone. It catches
    // a prefix test that forgets the underscore.
    definitions.add(5, u"NLX_other"_qs);
    struct Case
    {
        const char *from;
        const char *to;
        QList<qint64> before;
        QList<qint64> after;
        const char *sortKey;
    };
    // First row: 1 and 2 belong to NL and go, 9 (no such definition) and 5 stay in their order,
    // and 3 is appended for BE, giving 9, 5, 3. In the third row 1 is already there, so only 2 is
    // added and no id appears twice. Regions without any definitions leave the ids as they were,
    // yet the sort key still takes the new region.
    const Case cases[] = {
        {"NL", "BE", {9, 1, 2, 5}, {9, 5, 3}, "SHOPBE"},
        {"BE", "NL", {3, 9}, {9, 1, 2}, "SHOPNL"},
        {"BE", "NL", {1}, {1, 2}, "SHOPNL"},
        {"XX", "YY", {9}, {9}, "SHOPYY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + "->" + c.to);
        CorvaneFile record = file(u"Shop"_qs, u"dna"_qs);
        record.metadataDefinitionIds = c.before;
        const CorvaneFile swapped = regionDefinitionSwap(
            record, QString::fromUtf8(c.from), QString::fromUtf8(c.to), definitions.all());
        EXPECT_EQ(swapped.metadataDefinitionIds, c.after);
        EXPECT_EQ(swapped.sortKey, QString::fromUtf8(c.sortKey));
        EXPECT_EQ(record.metadataDefinitionIds, c.before); // the record given stays
    }
}

TEST(FileRecordRules, CampaignUserHidesOnlyWithAllFourFacts)
{
    struct Case
    {
        ZTCampaignUserFacts facts;
        bool hides;
    };
    // Each row after the first flips exactly one fact of the row that hides, so a rule that
    // ignored one of the four would fail on one row.
    const Case cases[] = {
        {{true, true, false, false}, true},   {{false, true, false, false}, false},
        {{true, false, false, false}, false}, {{true, true, true, false}, false},
        {{true, true, false, true}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(campaignUserHides(c.facts), c.hides);

    const QStringList hidden =
        campaignHiddenFields(file(u"a.pdf"_qs, u"blocks"_qs), u"shopType"_qs);
    EXPECT_TRUE(hidden.contains(u"name"_qs));
    EXPECT_TRUE(hidden.contains(u"shopType"_qs));
    EXPECT_TRUE(hidden.contains(u"campaignItemOrderAmountMaximum"_qs));
    // Counted rather than looked up, so a field listed twice fails too.
    EXPECT_EQ(hidden.count(u"active"_qs), 1);
}

TEST(FileRecordRules, PreviewSourceFollowsTheThumbnailLink)
{
    Definitions definitions;
    definitions.add(1, u"thumb"_qs, u"FileLink"_qs,
                    JsonMap::create({{u"useAsItemThumbnail"_qs, JsonValue(true)}}));
    // Same input type as the first definition but without the thumbnail setting, so only that
    // setting can tell the two apart.
    definitions.add(2, u"other"_qs, u"FileLink"_qs);
    CorvaneFile linked = file(u"thumb.png"_qs, std::nullopt);
    linked.id = 50;
    struct Case
    {
        const char *label;
        std::optional<QString> type;
        QList<qint64> definitionIds;
        std::optional<qint64> link;
        bool ownStored;
        std::optional<qint64> linkedId;
        qint64 shownId;
    };
    // The first two rows differ only in ownStored: the source names 50 in both, but a template
    // with its own stored content shows itself, 7. The image row has stored content as well and
    // still shows the linked file, so that preference depends on the type.
    const Case cases[] = {
        {"template without content", u"penrova"_qs, {1}, 50, false, 50, 50},
        {"template with content", u"penrova"_qs, {1}, 50, true, 50, 7},
        {"other file", u"image"_qs, {1}, 50, true, 50, 50},
        {"link not marked", u"image"_qs, {2}, 50, false, std::nullopt, 7},
        {"no value", u"penrova"_qs, {1}, std::nullopt, false, std::nullopt, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CorvaneFile record = file(u"t.pdf"_qs, c.type);
        record.metadataDefinitionIds = c.definitionIds;
        // Both fields get the link, so the "link not marked" row does have a value under "other"
        // and can fail only for the missing setting. It also carries a value under "thumb", which
        // must not count because definition 1 is not among the record's ids.
        if (c.link) {
            record.setField(u"thumb"_qs, *c.link);
            record.setField(u"other"_qs, *c.link);
        }
        const ZTPreviewSource source = previewSource(record, definitions);
        EXPECT_EQ(source.linkedId, c.linkedId);
        // The linked file is handed over in every row, even where no link was found, so it is the
        // source that must keep 50 from being shown.
        EXPECT_EQ(previewFile(record, source, &linked, c.ownStored).id, c.shownId);
    }
}

// The report names fields (metadata values are keys of their own), and every replace carries
// the earlier value.
TEST(FileRecordRules, HistoryReportBetweenVersions)
{
    CorvaneFile previous = file(u"affiche.pdf"_qs, u"blocks"_qs);
    previous.setField(u"season"_qs, u"spring"_qs);
    previous.setField(u"gone"_qs, u"x"_qs);

    // Starts as a copy, so the four edits below are the only differences, and untouched values
    // such as the file type must not be reported.
    CorvaneFile next = previous;
    next.name = u"affiche-2.pdf"_qs;
    next.setField(u"season"_qs, u"summer"_qs);
    next.removeField(u"gone"_qs);
    next.setField(u"added"_qs, qint64(3));

    EXPECT_TRUE(historyReport(previous, previous).empty());

    const JsonList report = historyReport(previous, next);
    struct Expected
    {
        const char *op;
        const char *field;
        JsonValue value;
        JsonValue previousValue;
    };
    // A removed field does not report the value it lost: its value displays like a null one, and
    // the loop below expects "previous" on replace alone.
    const Expected expected[] = {
        {"replace", "name", JsonValue(u"affiche-2.pdf"_qs), JsonValue(u"affiche.pdf"_qs)},
        {"replace", "season", JsonValue(u"summer"_qs), JsonValue(u"spring"_qs)},
        {"remove", "gone", JsonValue(), JsonValue()},
        {"add", "added", JsonValue(qint64(3)), JsonValue()},
    };
    // The exact size rules out extra operations; with each field then searched by name, the order
    // of the report stays free.
    ASSERT_EQ(report.size(), std::size(expected));
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.field);
        const auto found = std::find_if(report.begin(), report.end(), [&](const JsonValue &o) {
            return reportField(o) == QString::fromUtf8(e.field);
        });
        // Must stop the test on failure, because the iterator is dereferenced next.
        ASSERT_NE(found, report.end());
        const JsonMap &map = *found->mapIf();
        EXPECT_EQ(map.value(u"op").toString(), QString::fromUtf8(e.op));
        EXPECT_EQ(map.value(u"path").toString(), u'/' + QString::fromUtf8(e.field));
        EXPECT_EQ(map.value(u"value").toDisplayString(), e.value.toDisplayString());
        EXPECT_EQ(map.find(u"previous") != nullptr, QString::fromUtf8(e.op) == u"replace");
        if (map.find(u"previous"))
            EXPECT_EQ(map.value(u"previous").toDisplayString(), e.previousValue.toDisplayString());
    }
}

// Builds one operation in the shape the history report uses, with the field as a path such as
// "/title". A null previous value leaves its key out, while "value" is set even when null.
JsonValue operation(const char *op, const char *field, JsonValue value, JsonValue previous = {})
{
    JsonMapPtr map = JsonMap::create({{u"op"_qs, JsonValue(QString::fromUtf8(op))},
                                      {u"path"_qs, JsonValue(u'/' + QString::fromUtf8(field))},
                                      {u"value"_qs, std::move(value)}});
    if (!previous.isNull())
        map->set(u"previous"_qs, std::move(previous));
    return JsonValue(map);
}

TEST(FileRecordRules, LegendGroupsAndFieldLines)
{
    Definitions definitions;
    definitions.add(1, u"season"_qs);
    definitions.add(2, u"title"_qs);
    definitions.add(3, u"note"_qs);
    // Upper case shows that captions come from this callback, while the definition is still found
    // by the plain field name.
    const auto label = [](const CorvaneMetadataDefinition &d) { return d.name.toUpper(); };

    // "title" stands before "season" here, but the lines expected below put SEASON first, so the
    // legend does not follow the report's order.
    const JsonList report{
        operation("replace", "title", JsonValue(u"B"_qs), JsonValue(u"A"_qs)),
        operation("replace", "season", JsonValue(u"summer"_qs), JsonValue(u"spring"_qs)),
        operation("add", "note", JsonValue()),
        operation("add", "unknown", JsonValue(u"x"_qs)),
        operation("move", "title", JsonValue()),
    };
    // Grouping looks at the operation alone: "unknown" counts among the two added, and is dropped
    // only when the lines are made. An operation other than add, remove or replace, here "move",
    // goes to the others.
    const ZTLegendGroups groups = legendGroups(report);
    EXPECT_EQ(groups.added.size(), 2u);
    EXPECT_TRUE(groups.removed.empty());
    EXPECT_EQ(groups.replaced.size(), 2u);
    EXPECT_EQ(groups.others.size(), 1u);

    EXPECT_EQ(legendFieldLines(groups.replaced, report, definitions, label),
              (QStringList{u"SEASON (spring -> summer)"_qs, u"TITLE (A -> B)"_qs}));
    // A null add has no value part; a field without a definition has no line.
    EXPECT_EQ(legendFieldLines(groups.added, report, definitions, label), QStringList{u"NOTE"_qs});
}

// The editor tabs a file anywhere below a tab folder; the viewer only one directly in it.
TEST(FileRecordRules, TabsByTheRootFolder)
{
    // The folders below are copies that differ in one value each, so a changed result comes from
    // the name or from the id.
    CorvaneFolder dna;
    dna.id = 10;
    dna.name = u"DNA"_qs;
    CorvaneFolder shop = dna;
    shop.name = u"Shop"_qs;
    CorvaneFolder unsaved = dna;
    unsaved.id = 0;
    const QStringList tabFolders{u"DNA"_qs};
    struct Case
    {
        const CorvaneFolder *root;
        std::optional<qint64> parentId;
        bool directOnly;
        bool tabs;
    };
    // Parent 10 is the root folder itself and 11 stands for a folder deeper down, which counts
    // only when directOnly is false. The unsaved root and its parent are both 0, and that match
    // must not count as being in the folder. A file without a parent gets no tabs either.
    const Case cases[] = {
        {&dna, 10, true, true},      {&dna, 11, true, false},           {&dna, 11, false, true},
        {&shop, 10, true, false},    {&shop, 10, false, false},         {nullptr, 10, false, false},
        {&unsaved, 0, false, false}, {&dna, std::nullopt, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.root ? c.root->name.toStdString() : "none") << " "
                                        << c.parentId.value_or(-1) << " " << c.directOnly);
        EXPECT_EQ(showsTabs(c.root, c.parentId, tabFolders, c.directOnly), c.tabs);
    }
}

} // namespace test_file_record_rules
} // namespace zt
