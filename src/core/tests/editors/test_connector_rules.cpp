/*
 * Checks the connector rules as plain functions, without client or event bus: merging a pick
 * list's choice, adding or removing ids in a batch, the tables of supported classes, the import
 * log text and the change of template. Lists are compared with their order, which is part of the
 * rules. An empty optional as a result means that there is nothing to write, which is not the same
 * as an empty list. Most tests walk a table and name the row in a trace, so a failure can be
 * found.
 */
#include "core/editors/zt_connector_rules.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_connector_rules {

using namespace Qt::StringLiterals;
using Ids = QList<qint64>;

TEST(ConnectorRules, AChoiceKeepsWhatThePickListDidNotShow)
{
    struct Case
    {
        const char *what;
        Ids record;
        // The ids the pick list could offer; a held id outside this list is one the user had no
        // way to remove.
        Ids shown;
        Ids chosen;
        Ids saved;
    };
    // In the third row the record holds 9, 1, 7 and the list shows 1 and 2. 1 was shown and not
    // chosen, so it goes; 9 and 7 were not shown, so they follow the chosen 2 in their old order.
    const Case cases[] = {
        {"nothing carried, nothing chosen", {}, {1, 2}, {}, {}},
        {"the right column's order, not the ids'", {1, 2}, {1, 2, 3}, {3, 1}, {3, 1}},
        {"an inactive or unknown id stays after the chosen", {9, 1, 7}, {1, 2}, {2}, {2, 9, 7}},
        {"everything moved back leaves only the unshown", {1, 5}, {1}, {}, {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTConnectorRules::connectorChoice(c.record, c.shown, c.chosen), c.saved);
    }
}

TEST(ConnectorRules, ABatchChangeAddsMissingIdsAndRemovesOneOccurrence)
{
    using Mode = ZTConnectorMode;
    struct Case
    {
        const char *what;
        // Empty when the record has no list at all; adding then starts one, removing does nothing.
        std::optional<Ids> list;
        Ids picked;
        Mode mode;
        std::optional<Ids> result;
    };
    // Adding 5, 3, 1 to a list with 1 skips the 1 and appends 5 and 3 as picked. Removing 2 from
    // 2, 7, 2 takes the first occurrence and leaves 7, 2.
    const Case cases[] = {
        {"add appends in the picked order", Ids{1}, {5, 3, 1}, Mode::add, Ids{1, 5, 3}},
        {"add to a missing list", std::nullopt, {4}, Mode::add, Ids{4}},
        {"add of what is there changes nothing", Ids{3, 4}, {4, 3}, Mode::add, std::nullopt},
        {"remove drops one occurrence", Ids{2, 7, 2}, {2}, Mode::remove, Ids{7, 2}},
        {"remove of none held", Ids{1}, {2}, Mode::remove, std::nullopt},
        {"remove from a missing list", std::nullopt, {2}, Mode::remove, std::nullopt},
        {"nothing picked", Ids{1}, {}, Mode::add, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTConnectorRules::batchConnectorChange(c.list, c.picked, c.mode), c.result);
    }
}

TEST(ConnectorRules, TheClassTablesServeImportDefinitionsInTheMetadataConnectors)
{
    using C = ZTConnectorColumn;
    using E = EntityClass;
    struct Case
    {
        C column;
        // Single and batch connectors are looked up separately, so support in one says nothing
        // about the other.
        bool batch;
        E entityClass;
        bool supported;
    };
    const Case cases[] = {
        {C::metadataDefinitions, false, E::CorvaneImportDefinition, true},
        {C::metadataDefinitions, false, E::CorvaneCustomer, true},
        {C::metadataDefinitions, false, E::CorvaneMetadataDefinition, false},
        {C::metadataDefinitions, true, E::CorvaneImportDefinition, true},
        {C::metadataDefinitions, true, E::CorvaneUserSetting, true},
        {C::users, false, E::CorvaneMetadataDefinition, true},
        {C::users, false, E::CorvaneCustomer, false},
        {C::userGroups, false, E::CorvaneUser, true},
        {C::userGroups, true, E::CorvaneCard, true},
        {C::userGroups, true, E::CorvaneShopCart, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(entityClassName(c.entityClass).toStdString());
        EXPECT_EQ(ZTConnectorRules::supports(c.column, c.batch, c.entityClass), c.supported);
    }
    // Pins the size of the table: adding or removing a class for this column must be matched here.
    EXPECT_EQ(ZTConnectorRules::classes(C::users, true).size(), 10);

    // The two ids differ on purpose: 7 is the customer's own id and 1 its customer field, so the
    // result shows which one is used.
    CorvaneCustomer customer = CorvaneCustomer::empty();
    customer.id = 7;
    customer.customerId = 1;
    CorvaneFile file = CorvaneFile::empty();
    file.customerId = 2;
    EXPECT_EQ(ZTConnectorRules::definitionsCustomerOf(customer), 7) << "a customer is its own";
    EXPECT_EQ(ZTConnectorRules::definitionsCustomerOf(file), 2);
}

TEST(ConnectorRules, ALogBlockHeadsErrorsAndWritesAbsentCountsAsADash)
{
    // No error list is set, and the count of 0 for skipped rows must print as 0, not as a dash.
    CorvaneSpreadsheetImportResult clean;
    clean.rows = 3;
    clean.created = 2;
    clean.updated = 1;
    clean.skipped = 0;
    clean.messages = QList<QString>{u"row 2 merged"_s};
    // Each block ends with 80 dashes and a line break, so blocks can be put one after another.
    const QString line(80, u'-');
    EXPECT_EQ(spreadsheetLogBlock(clean, CorvaneText::of(SharedText::Language::en)),
              u"Ok\nRows read: 3\nItems created: 2\nItems updated: 1\nItems skipped: 0\n"
              u"row 2 merged\n"_s +
                  line + u"\n"_s);

    // No counts are set here, hence the dashes. The heading follows the language, while the count
    // labels are the same in both.
    CorvaneSpreadsheetImportResult failed;
    failed.errors = QList<QString>{u"row 4: no name"_s, u"row 5: no name"_s};
    EXPECT_EQ(spreadsheetLogBlock(failed, CorvaneText::of(SharedText::Language::nl)),
              u"Fouten\nRows read: -\nItems created: -\nItems updated: -\nItems skipped: -\n"
              u"row 4: no name\nrow 5: no name\n"_s +
                  line + u"\n"_s);

    // A list that is present but empty is no error: the heading depends on its content, not on its
    // presence.
    CorvaneSpreadsheetImportResult emptyErrors;
    emptyErrors.errors = QList<QString>{};
    EXPECT_TRUE(spreadsheetLogBlock(emptyErrors, CorvaneText::of(SharedText::Language::en))
                    .startsWith(u"Ok\n"_s));
}

CorvaneMetadataDefinition linkDefinition(qint64 id, const QString &name, bool active = true)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.id = id;
    definition.name = name;
    definition.active = active;
    return definition;
}

TEST(ConnectorRules, ATemplateChangeEndsTheNameInPdfAndPointsTheFirstLinkField)
{
    // The order of this list is the sort order that decides which link field comes first; the
    // first entry is inactive and must be passed over.
    const QList<CorvaneMetadataDefinition> links = {linkDefinition(10, u"oldLink"_s, false),
                                                    linkDefinition(11, u"firstLink"_s),
                                                    linkDefinition(12, u"secondLink"_s)};
    struct Case
    {
        const char *what;
        QString name;
        Ids carried;
        ZTTemplateKind kind;
        // Empty when no change is expected at all.
        std::optional<QString> name2;
        QString linkField; // empty: none set
    };
    // In the third row the file carries 12, 10, 11. Going by the list above, 10 is inactive and 11
    // comes next, so firstLink wins although 12 is carried first. With only 10 carried there is no
    // usable field, and the file gets no change, not even the .pdf ending.
    const Case cases[] = {
        {"penrova appends .pdf", u"flyer"_s, {}, ZTTemplateKind::penrova, u"flyer.pdf"_s, {}},
        {"upper case keeps its name",
         u"FLYER.PDF"_s,
         {},
         ZTTemplateKind::penrova,
         u"FLYER.PDF"_s,
         {}},
        {"blocks: the first active link field in sort order",
         u"poster.pdf"_s,
         {12, 10, 11},
         ZTTemplateKind::blocks,
         u"poster.pdf"_s,
         u"firstLink"_s},
        {"blocks without a link field is left alone",
         u"poster"_s,
         {10},
         ZTTemplateKind::blocks,
         std::nullopt,
         {}},
        {"no template", u"poster"_s, {11}, ZTTemplateKind::none, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneFile file = CorvaneFile::empty();
        file.name = c.name;
        file.metadataDefinitionIds = c.carried;
        const std::optional<CorvaneFile> changed = templateChange(file, c.kind, links, 822);
        // Must be fatal: the lines below read both optionals, which is allowed only if they agree.
        ASSERT_EQ(changed.has_value(), c.name2.has_value());
        if (!changed)
            continue;
        EXPECT_EQ(changed->name, *c.name2);
        EXPECT_EQ(changed->fileType, templateKindName(c.kind));
        // Goes through both active link fields, so it also catches a second field being set. For
        // the penrova rows the expected field is empty, and both must stay unset.
        for (const QString &field : {u"firstLink"_s, u"secondLink"_s}) {
            const FieldValue value = changed->getField(field);
            if (field == c.linkField)
                EXPECT_EQ(std::get<qint64>(value), 822);
            else
                EXPECT_TRUE(isNone(value)) << field.toStdString();
        }
    }
}

} // namespace test_connector_rules
} // namespace zt
