/*
 * Checks the editor's rules as plain functions, without server, bus or event loop: insert or
 * update, the summary of findings, the form in which passwords travel, the folder context text,
 * and the adding and removing of metadata definition ids. Most tests are tables of input and exact
 * expected output. The id tests also check what happens to the record passed in: adding works on a
 * clone, removing changes the record itself.
 */
#include "core/editors/zt_record_editor_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// Takes an optional path because a missing path and an empty one both have to be tried; the rules
// treat either as a finding on the whole record.
CorvaneValidationError finding(std::optional<QString> path, QString message)
{
    CorvaneValidationError error;
    error.instancePath = std::move(path);
    error.message = std::move(message);
    return error;
}

// Null, zero and negative ids all count as not stored yet; a positive id means update.
TEST(RecordEditorRules, SaveInsertsOnlyWithoutAStoredId)
{
    EXPECT_EQ(ZTRecordEditorRules::chooseSave(std::nullopt), ZTSaveKind::insert);
    EXPECT_EQ(ZTRecordEditorRules::chooseSave(0), ZTSaveKind::insert);
    EXPECT_EQ(ZTRecordEditorRules::chooseSave(-4), ZTSaveKind::insert);
    // An id no store holds is still the server's record: updated, never duplicated.
    EXPECT_EQ(ZTRecordEditorRules::chooseSave(77), ZTSaveKind::update);
}

TEST(RecordEditorRules, FindingsCountDistinctFieldsAndKeepRecordMessages)
{
    struct Case
    {
        const char *what;
        QList<CorvaneValidationError> report;
        QStringList paths;
        QStringList recordMessages;
        QString en;
        QString nl;
    };
    // Field findings are counted by distinct path and their own texts are dropped: two errors on
    // /name give one path and "1 invalid field". Record messages are kept word for word in either
    // language, each on its own line after the field count.
    const Case cases[] = {
        {"clean", {}, {}, {}, u"All fields are valid"_s, u"Alle velden zijn OK"_s},
        {"three fields",
         {finding(u"/name"_s, u"a"_s), finding(u"/code"_s, u"b"_s), finding(u"/title"_s, u"c"_s)},
         {u"/name"_s, u"/code"_s, u"/title"_s},
         {},
         u"3 invalid fields"_s,
         u"3 foutieve velden"_s},
        {"two errors on one field",
         {finding(u"/name"_s, u"a"_s), finding(u"/name"_s, u"b"_s)},
         {u"/name"_s},
         {},
         u"1 invalid field"_s,
         u"1 foutief veld"_s},
        {"record level only",
         {finding(u""_s, u"Name already used"_s), finding(std::nullopt, u"Locked"_s)},
         {},
         {u"Name already used"_s, u"Locked"_s},
         u"Name already used\nLocked"_s,
         u"Name already used\nLocked"_s},
        {"both",
         {finding(u"/name"_s, u"a"_s), finding(u""_s, u"Locked"_s)},
         {u"/name"_s},
         {u"Locked"_s},
         u"1 invalid field\nLocked"_s,
         u"1 foutief veld\nLocked"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneValidationResult result;
        result.report = c.report;
        const ZTFindingsSummary summary = ZTRecordEditorRules::summariseFindings(result);
        EXPECT_EQ(summary.fieldPaths, c.paths);
        EXPECT_EQ(summary.recordMessages, c.recordMessages);
        // A finding on the record alone also makes the summary invalid, even though no field path
        // is listed.
        EXPECT_EQ(summary.isValid(), c.report.isEmpty());
        EXPECT_EQ(summary.message(SharedText::of(SharedText::Language::en)), c.en);
        EXPECT_EQ(summary.message(SharedText::of(SharedText::Language::nl)), c.nl);
    }
}

TEST(RecordEditorRules, PasswordsTravelAsLengthForValidateAndBase64ForSave)
{
    struct Case
    {
        const char *what;
        QString typed;
        std::optional<QString> validate;
        std::optional<QString> save;
    };
    // Blanks around the text are cut first, and nothing left means no value at all rather than an
    // empty one. For validate, only the length goes out: "geheim123" becomes nine x's. The last
    // row has one unit for "a" and two for the surrogate pair, so three x's, while its save form
    // encodes 1 + 4 = 5 bytes.
    const Case cases[] = {
        {"nine characters", u"geheim123"_s, u"xxxxxxxxx"_s, u"Z2VoZWltMTIz"_s},
        {"blanks around", u"  geheim123 \t"_s, u"xxxxxxxxx"_s, u"Z2VoZWltMTIz"_s},
        {"blanks only", u"   "_s, std::nullopt, std::nullopt},
        {"empty", u""_s, std::nullopt, std::nullopt},
        // Length in UTF-16 code units; the bytes sent are UTF-8.
        {"non-ASCII", u"wáchtwoord€"_s, u"xxxxxxxxxxx"_s, u"d8OhY2h0d29vcmTigqw="_s},
        {"outside the basic plane", u"a\U0001F600"_s, u"xxx"_s, u"YfCfmIA="_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTRecordEditorRules::passwordForValidate(c.typed), c.validate);
        EXPECT_EQ(ZTRecordEditorRules::passwordForSave(c.typed), c.save);
    }
}

// A null folder gives "/". A parent id of 0 or none means top level, so "/Campagnes"; another
// parent id puts ".../" before the name, without looking up the folders above.
TEST(RecordEditorRules, ContextNamesTheParentByItsDepth)
{
    CorvaneFolder top;
    top.id = 400;
    top.name = u"Campagnes"_s;
    top.parentId = 0;
    CorvaneFolder deeper = top;
    deeper.parentId = 400;
    deeper.name = u"Voorjaar 2027"_s;
    CorvaneFolder noParentId = top;
    noParentId.parentId = std::nullopt;
    EXPECT_EQ(ZTRecordEditorRules::folderContextText(nullptr), u"/"_s);
    EXPECT_EQ(ZTRecordEditorRules::folderContextText(&top), u"/Campagnes"_s);
    EXPECT_EQ(ZTRecordEditorRules::folderContextText(&noParentId), u"/Campagnes"_s);
    EXPECT_EQ(ZTRecordEditorRules::folderContextText(&deeper), u".../Voorjaar 2027"_s);
}

// A lookup that answers by name only. The other two queries return nothing, so the rule under test
// has to find its definitions through findDefinitionByName.
class NamedDefinitions final : public IMetadataDefinitionLookup
{
public:
    explicit NamedDefinitions(QList<std::pair<QString, qint64>> named)
    {
        for (const auto &[name, id] : named) {
            auto definition = std::make_shared<CorvaneMetadataDefinition>();
            definition->id = id;
            definition->name = name;
            m_definitions << definition;
        }
    }
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override
    {
        return nullptr;
    }
    // Compares names exactly and returns the first match; an unknown name gives nullptr, which is
    // how "missing" reaches the rule.
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        for (const auto &definition : m_definitions) {
            if (definition->name == name)
                return definition;
        }
        return nullptr;
    }

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_definitions;
};

// The record starts with {2, 50}. "active" adds 1, "name" is id 2 and already there, "orderPrefix"
// adds 3 and "missing" finds nothing, so the clone holds {2, 50, 1, 3}: existing ids first, new
// ones in the order of the names.
TEST(RecordEditorRules, ViewerFieldsAreAddedOnceToAClone)
{
    const NamedDefinitions store({{u"active"_s, 1}, {u"name"_s, 2}, {u"orderPrefix"_s, 3}});
    CorvaneCustomer stored;
    stored.id = 9;
    stored.metadataDefinitionIds = QList<qint64>{2, 50};
    const QStringList names{u"active"_s, u"name"_s, u"orderPrefix"_s, u"missing"_s};
    const auto shown = ZTRecordEditorRules::addViewerFields(stored, names, store);
    EXPECT_EQ(shown->metadataDefinitionIds, (QList<qint64>{2, 50, 1, 3}));
    EXPECT_EQ(stored.metadataDefinitionIds, (QList<qint64>{2, 50}));
    // Applying the rule to its own result adds nothing more.
    EXPECT_EQ(ZTRecordEditorRules::addViewerFields(*shown, names, store)->metadataDefinitionIds,
              shown->metadataDefinitionIds);

    // A record without any id list gets one that holds just the ids found.
    CorvaneCustomer without;
    EXPECT_EQ(
        ZTRecordEditorRules::addViewerFields(without, {u"name"_s}, store)->metadataDefinitionIds,
        (QList<qint64>{2}));
}

// From {1, 700, 2, 1, 701} the first 1 and the 2 are taken out. The second 1 stays, because 1 is
// listed once, and 3 is not present and changes nothing, which leaves {700, 1, 701} in order.
TEST(RecordEditorRules, RootIdsAreRemovedOneOccurrenceEach)
{
    CorvaneCustomer customer;
    customer.metadataDefinitionIds = QList<qint64>{1, 700, 2, 1, 701};
    ZTRecordEditorRules::removeRootIds(customer, {1, 2, 3});
    EXPECT_EQ(customer.metadataDefinitionIds, (QList<qint64>{700, 1, 701}));
    // An absent list stays absent; it does not turn into an empty one.
    CorvaneCustomer none;
    ZTRecordEditorRules::removeRootIds(none, {1});
    EXPECT_FALSE(none.metadataDefinitionIds.has_value());
}

} // namespace
} // namespace zt
