/*
 * Checks how the spreadsheet export options turn a set of inputs into a column count, a field
 * list, header rows, a server request, a footer text and a file name. A fixture builds thirteen
 * metadata definitions and wires them into the inputs through lambdas. The tests change the
 * fixture's inputs or records and call the static functions of the options again. Larger tests run
 * a table of cases, with a trace naming the case that failed.
 */
#include "core/dialogs/zt_spreadsheet_export_options.h"
#include "pkg_core/json_object_v2.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

namespace zt::spreadsheet_export_options_test {

using namespace Qt::StringLiterals;
using Options = ZTSpreadsheetExportOptions;
using Definition = Options::Definition;

// GoogleTest builds a new fixture for each test, so a test may overwrite m_inputs or m_records
// without affecting the next. The lambdas capture this and read the members when called, so a
// later change to m_records is seen without wiring the inputs again.
class SpreadsheetExportOptionsTest : public ::testing::Test
{
protected:
    SpreadsheetExportOptionsTest()
    {
        qint64 id = 0;
        // The order matters: ids are given from 1 upwards, so name is 1, kleur is 4 and the
        // inactive oud is 5. The tests use these numbers, so a new definition belongs at the end.
        for (const auto &[name, active] : std::vector<std::pair<QString, bool>>{
                 {u"name"_s, true},
                 {u"filiaalnaam"_s, true},
                 {u"dna_regio"_s, false},
                 {u"kleur"_s, true},
                 {u"oud"_s, false},
                 {u"campagnes_ad_bezoek_straat_naam"_s, true},
                 {u"campagnes_ad_post_code_nummer"_s, true},
                 {u"campagnes_ow_week_dag_maandag"_s, true},
                 {u"campagnes_ad_bezoek_straat"_s, true},
                 {u"campagnes_ad_bezoek_straat_naam_extra"_s, true},
                 {u"campagnesx_ad_bezoek_straat_naam"_s, true},
                 {u"campagnes_ad_bezoek_straat_oud"_s, false},
                 {u"winkel_ad_bezoek_straat_naam"_s, true}}) {
            auto definition =
                std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
            definition->id = ++id;
            definition->name = name;
            definition->active = active;
            m_definitions.append(definition);
        }
        m_inputs.filteredIds = {11};
        m_inputs.allIds = {11, 12, 13};
        // Deliberately mixed: kleur and name are active, oud is inactive and weg has no
        // definition.
        m_inputs.listFields = {u"kleur"_s, u"name"_s, u"oud"_s, u"weg"_s};
        m_inputs.regionField = u"dna_regio"_s;
        // Id 1 sits at index 0. QList::value answers a null pointer outside the list, so id 99
        // reads index 98 and comes back as unknown.
        m_inputs.byId = [this](qint64 id) { return m_definitions.value(id - 1); };
        m_inputs.byName = [this](const QString &name) {
            for (const Definition &d : m_definitions) {
                if (d->name == name)
                    return d;
            }
            // A null definition stands for an unknown name, such as weg.
            return Definition();
        };
        m_inputs.all = [this] { return m_definitions; };
        m_inputs.records = [this] { return m_records; };
        m_inputs.labelSets = {u"campagnes"_s};
        // Under each key, "_text" holds the heading and the other keys lead one level deeper. The
        // opening hours sit under "owcampagnes", not "ow", to exercise the key joined with the
        // label set's name.
        m_inputs.labelTree = parseJson(QStringLiteral(R"({
            "ad": {"_text": "Adres", "bezoek": {"_text": "Bezoek", "straat": {"_text": "Straat"}}},
            "owcampagnes": {"_text": "Openingstijden", "week": {"_text": "Week"}}})"))
                                 .toMap();
    }
    // Passing nullopt makes a file that has no list of definition ids, which differs from an empty
    // list.
    static Options::Record record(std::optional<QList<qint64>> ids)
    {
        auto file = std::make_shared<CorvaneFile>(CorvaneFile::empty());
        file->metadataDefinitionIds = std::move(ids);
        return file;
    }

    QList<Definition> m_definitions;
    // An empty list means a folder without records; nullopt means there is no folder to read.
    std::optional<QList<Options::Record>> m_records = QList<Options::Record>{};
    Options::Inputs m_inputs;
};

TEST_F(SpreadsheetExportOptionsTest, TheFieldCountFollowsTheChoiceAndTheRecords)
{
    struct Case
    {
        const char *what;
        bool selected;
        std::optional<QList<Options::Record>> records;
        int count;
    };
    // With the selected fields, the count is the plain length of listFields, 4, though oud is
    // inactive and weg unknown. Otherwise the distinct active definitions used by the records
    // count, so id 2, used twice, adds one.
    const Case cases[] = {
        {"selected: the list's fields", true, std::nullopt, 4},
        // Ids 1, 2, 4 and 5 (inactive) and 99 (unknown) used: three active definitions.
        {"the records' active definitions", false,
         QList<Options::Record>{record(QList<qint64>{1, 2}), record(std::nullopt),
                                record(QList<qint64>{2, 4, 5, 99})},
         3},
        {"no records", false, QList<Options::Record>{}, 0},
        {"the folder is gone", false, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_records = c.records;
        EXPECT_EQ(Options::maximumColumnCount(m_inputs, {.selected = c.selected}), c.count);
    }
}

TEST_F(SpreadsheetExportOptionsTest, TheColumnsLeadWithNameBranchAndRegionWhenDefinedAndActive)
{
    // filiaalnaam leads although listFields lacks it, while dna_regio is left out as inactive. Of
    // the list, kleur follows, name is not repeated, and oud and weg drop out, leaving three
    // columns where the count above gives four.
    EXPECT_EQ(Options::fieldsToRender(m_inputs),
              (QStringList{u"name"_s, u"filiaalnaam"_s, u"kleur"_s}));
}

TEST_F(SpreadsheetExportOptionsTest, TheHeaderRowsWalkTheLabelTree)
{
    const QList<JsonMapPtr> rows = Options::exportHeaders(m_inputs);
    // An assertion that stops the test, since rows are indexed below.
    ASSERT_EQ(rows.size(), 3);
    // Collects one field's heading from each row, top level first, with "-" where a row has no
    // entry for it.
    const auto texts = [&](const QString &name) {
        QStringList found;
        for (const JsonMapPtr &row : rows)
            found.append(row->value(name).toString(u"-"_s));
        return found;
    };
    EXPECT_EQ(texts(u"campagnes_ad_bezoek_straat_naam"_s),
              (QStringList{u"Adres"_s, u"Bezoek"_s, u"Straat"_s}));
    EXPECT_EQ(texts(u"campagnes_ad_post_code_nummer"_s), (QStringList{u"Adres"_s, u"-"_s, u"-"_s}))
        << "a missing level 2 ends the walk";
    EXPECT_EQ(texts(u"campagnes_ow_week_dag_maandag"_s),
              (QStringList{u"Openingstijden"_s, u"Week"_s, u"-"_s}))
        << "the level-1 key followed by the set name";
    // Four or six parts, another first part, inactive, another set: nothing.
    for (const JsonMapPtr &row : rows)
        EXPECT_EQ(row->size(), row == rows[0] ? 3 : (row == rows[1] ? 2 : 1));

    // With no labels to find, even the fields that matched above must leave no entry.
    m_inputs.labelTree = JsonMap::create();
    for (const JsonMapPtr &row : Options::exportHeaders(m_inputs))
        EXPECT_TRUE(row->isEmpty()) << "an empty tree";
}

TEST_F(SpreadsheetExportOptionsTest, TheRequestFollowsEveryToggleAndKind)
{
    struct Case
    {
        Options::Kind kind;
        Options::Choice choice;
        const char *idsKey;
        QString ids;
        QString selectedFields;
        QString endpoint;
    };
    // An empty choice sends allIds and no selected fields; filtered switches to filteredIds, and
    // selected sends the same three names as fieldsToRender. The kind decides both the key of the
    // ids and the endpoint.
    const Case cases[] = {
        {Options::Kind::files, {}, "fileIds", u"[11,12,13]"_s, u"[]"_s, u"corvaneFilePersister"_s},
        {Options::Kind::files,
         {.filtered = true, .selected = true, .fileExtension = u"xlsx"_s},
         "fileIds",
         u"[11]"_s,
         uR"(["name","filiaalnaam","kleur"])"_s,
         u"corvaneFilePersister"_s},
        {Options::Kind::users,
         {.fileExtension = u"ods"_s},
         "userIds",
         u"[11,12,13]"_s,
         u"[]"_s,
         u"corvaneUserPersister"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idsKey);
        m_inputs.kind = c.kind;
        const JsonMapPtr request = Options::request(m_inputs, c.choice, 2, u"nl_NL"_s);
        // Comparing the written JSON checks the order of the ids and that they are numbers, not
        // strings.
        EXPECT_EQ(QString::fromUtf8(writeJson(request->value(QString::fromLatin1(c.idsKey)))),
                  c.ids);
        EXPECT_EQ(QString::fromUtf8(writeJson(request->value(u"withSelectedFields"))),
                  c.selectedFields);
        EXPECT_EQ(request->value(u"fileExtension").toString(), c.choice.fileExtension);
        EXPECT_EQ(request->value(u"customerId").toInt(), 2);
        EXPECT_EQ(request->value(u"locale").toString(), u"nl_NL"_s);
        EXPECT_EQ(request->value(u"headers").toList()->size(), 3u);
        EXPECT_EQ(Options::endpointOf(c.kind), c.endpoint);
    }
}

TEST_F(SpreadsheetExportOptionsTest, TheFooterCountsAndTheFileNames)
{
    // One record using only kleur (id 4) keeps the field count at 1, so just the row count varies
    // between the cases.
    m_records = QList<Options::Record>{record(QList<qint64>{4})};
    struct Case
    {
        QList<qint64> filtered;
        ZTTextLanguage language;
        QString text;
    };
    // The rows come from the number of filtered ids, not from the records. Zero takes the plural,
    // as 2 does.
    const Case cases[] = {
        {{11}, ZTTextLanguage::en, u"1 Row, 1 Field"_s},
        {{}, ZTTextLanguage::en, u"0 Rows, 1 Field"_s},
        {{11}, ZTTextLanguage::nl, u"1 Rij, 1 Veld"_s},
        {{11, 12}, ZTTextLanguage::nl, u"2 Rijen, 1 Veld"_s},
    };
    for (const Case &c : cases) {
        m_inputs.filteredIds = c.filtered;
        EXPECT_EQ(Options::countsText(CorvaneText::of(c.language), m_inputs, {.filtered = true}),
                  c.text);
    }
    // Single-digit parts show the zero padding: 9:05:07 and 250 ms become 09-05-07-250.
    const QDateTime at(QDate(2027, 3, 1), QTime(9, 5, 7, 250));
    EXPECT_TRUE(
        Options::fileName(Options::Kind::files, u"porvelt"_s, u"Voorjaar 2027"_s, at, u"xlsx"_s)
            .startsWith(u"porvelt_files_Voorjaar 2027_2027-03-01_09-05-07-250"_s));
    // An empty folder name drops its part together with its underscore, so the date follows the
    // kind directly.
    EXPECT_TRUE(Options::fileName(Options::Kind::users, u"porvelt"_s, {}, at, u"tsv"_s)
                    .startsWith(u"porvelt_users_2027-03-01_09-05-07-250"_s));
    EXPECT_TRUE(Options::fileName(Options::Kind::users, u"porvelt"_s, {}, at, u"tsv"_s)
                    .endsWith(u".tsv"_s));
}

} // namespace zt::spreadsheet_export_options_test
