/*
 * Checks the rules of a shop order as plain functions, without a server or a window: the starting
 * amount, the warning for an amount outside its limits, the trunk folder with its path, and the
 * JSON of the trunk form's parameters. Most tests run tables whose rows pair settings and stored
 * values with the expected result. The limit rules also read a record and the definitions in
 * Limits, which stands in for the metadata store.
 */
#include "core/apps/zt_slideout_parameters.h"
#include "core/shop/zt_shop_order_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/records/entity_records.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zt;
namespace Rules = ZTShopOrderRules;

namespace {

// The amount-limit definitions, in the store's order.
class Limits final : public IMetadataDefinitionLookup
{
public:
    QList<RecordPtr<CorvaneMetadataDefinition>>
    findAllByInputType(const QString &type) const override
    {
        // The limits are found only under this input type. A rule that asked for another one would
        // get an empty list, and the rows with a limit field would fall back to the settings.
        return type == u"ShopOrderAmountLimitInput" ? m_limits
                                                    : QList<RecordPtr<CorvaneMetadataDefinition>>{};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override { return {}; }
    // Definitions are kept in the order of the calls, which is the order in which the rules see
    // them.
    void add(qint64 id, const QString &name, bool active)
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = id;
        d.name = name;
        d.active = active;
        m_limits.append(std::make_shared<const CorvaneMetadataDefinition>(d));
    }

private:
    QList<RecordPtr<CorvaneMetadataDefinition>> m_limits;
};

JsonBlob settings(const char *json)
{
    return JsonBlob::fromString(QString::fromUtf8(json));
}

// Sets the default locale for one test. The member saved is initialized before the constructor
// body runs, so it holds the previous default, and the destructor puts that back even when an
// ASSERT leaves the test early.
struct EnglishScope
{
    QLocale saved;
    EnglishScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishScope() { QLocale::setDefault(saved); }
};

} // namespace

TEST(ShopOrderRules, StartingAmountAndShownNumber)
{
    const struct
    {
        FieldValue stored;
        const char *settings;
        // When false, the stored value is passed over and the amount comes from the settings
        // alone: a stored 1710 with the default "2" would start at 2.
        bool storesAmount;
        const char *input;
        qint64 shown;
    } cases[] = {
        {FieldValue{}, "{}", true, "0", 0},
        {FieldValue{qint64(7)}, "{\"defaultValue\": \"2\"}", true, "7", 7},
        {FieldValue{QStringLiteral("abc")}, "{}", true, "abc", 0},
        {FieldValue{}, "{\"defaultValue\": \"2\"}", true, "2", 2},
        // The user-item field stores a folder id, never an amount.
        {FieldValue{qint64(1710)}, "{\"defaultValue\": \"1\"}", false, "1", 1},
        {FieldValue{qint64(1710)}, "{}", false, "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const JsonBlob s = settings(c.settings);
        // The last argument is the text used when neither a stored value nor a default gives one,
        // as in the first row.
        EXPECT_EQ(Rules::amountText(c.stored, s, c.storesAmount, QStringLiteral("0")),
                  QString::fromUtf8(c.input));
        // Text that is no number stays in the input as it is but is shown as 0: "abc" gives 0.
        EXPECT_EQ(Rules::shownNumber(c.stored, s, c.storesAmount), c.shown);
    }
}

// The limits of an order, as the click checks them.
TEST(ShopOrderRules, LimitsOfAnOrder)
{
    // The expected warnings are English texts, so the test must not depend on the locale of the
    // machine.
    const EnglishScope english;
    Limits limits;
    limits.add(20, QStringLiteral("inactiveLimit"), false);
    limits.add(21, QStringLiteral("otherLimit"), true);
    limits.add(22, QStringLiteral("limit"), true);
    CorvaneFile plain = CorvaneFile::empty();
    CorvaneFile limited = CorvaneFile::empty();
    // Of the three definitions only 22 counts: 20 is listed but inactive, and 21 is active but not
    // listed. The maximum is therefore 10, so 10 is accepted and 11 refused; with the 3 or 4 of
    // the other fields, 10 would be refused as well.
    limited.metadataDefinitionIds = QList<qint64>{20, 22};
    limited.setField(QStringLiteral("inactiveLimit"), qint64(3));
    limited.setField(QStringLiteral("otherLimit"), qint64(4)); // not listed by the record
    limited.setField(QStringLiteral("limit"), qint64(10));
    CorvaneFile lifted = limited;
    // A limit field of 0 means no maximum, not the default: 600 is accepted here, while the plain
    // record stops at 512.
    lifted.setField(QStringLiteral("limit"), qint64(0));

    const struct
    {
        const char *name;
        const char *settings;
        // Points to the records above, which have to outlive the table.
        const IDatabaseObject *record;
        const char *entered;
        const char *warning; // empty: accepted
    } cases[] = {
        {"no minimum: 0 is below 1", "{}", &plain, "0", "Minimum order amount is 1"},
        {"no number counts as 0", "{}", &plain, "abc", "Minimum order amount is 1"},
        {"minimum 2", "{\"minimumValue\": \"2\"}", &plain, "1", "Minimum order amount is 2"},
        {"empty with minimum 0", "{\"minimumValue\": \"0\"}", &plain, "", ""},
        {"empty minimum is 1", "{\"minimumValue\": \"\"}", &plain, "0",
         "Minimum order amount is 1"},
        {"600 over the default", "{}", &plain, "600", "Maximum order amount is 512"},
        {"the text 0 is the default", "{\"maximumValue\": \"0\"}", &plain, "600",
         "Maximum order amount is 512"},
        {"the integer 0 lifts it", "{\"maximumValue\": 0}", &plain, "600", ""},
        {"maximum 20", "{\"maximumValue\": \"20\"}", &plain, "21", "Maximum order amount is 20"},
        {"the limit field wins", "{\"maximumValue\": \"20\"}", &limited, "11",
         "Maximum order amount is 10"},
        {"within the limit field", "{}", &limited, "10", ""},
        {"a limit of 0 lifts it", "{}", &lifted, "600", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const JsonBlob s = settings(c.settings);
        // The entered text is checked against both bounds. "abc" counts as 0 and falls below the
        // minimum of 1, while an empty text with the minimum 0 is accepted, since 0 is not below
        // 0.
        const std::optional<QString> warning =
            Rules::orderWarning(QString::fromUtf8(c.entered), Rules::minValue(s),
                                Rules::maxValue(s, *c.record, limits));
        EXPECT_EQ(warning.value_or(QString()), QString::fromUtf8(c.warning));
    }
    EXPECT_EQ(Rules::inputBound(settings("{\"minimumValue\": \"2\"}"), u"minimumValue"), 2);
    EXPECT_EQ(Rules::inputBound(settings("{\"maximumValue\": \"x\"}"), u"maximumValue"), 0);
    // Differs from the check above: text without a number is ordered as 1, although orderWarning
    // counts it as 0.
    EXPECT_EQ(Rules::enteredAmount(QStringLiteral("x")), 1);
    EXPECT_EQ(Rules::enteredAmount(QStringLiteral(" 4")), 4);
}

TEST(ShopOrderRules, TrunkFolderAndItsPath)
{
    // The id may be stored as a number or as numeric text; 0, other text and an empty field mean
    // that there is no trunk folder.
    EXPECT_EQ(Rules::trunkFolderId(FieldValue(qint64(1450))), 1450);
    EXPECT_EQ(Rules::trunkFolderId(FieldValue(QStringLiteral("1450"))), 1450);
    EXPECT_EQ(Rules::trunkFolderId(FieldValue(QStringLiteral("abc"))), std::nullopt);
    EXPECT_EQ(Rules::trunkFolderId(FieldValue(qint64(0))), std::nullopt);
    EXPECT_EQ(Rules::trunkFolderId(FieldValue()), std::nullopt);
    const struct
    {
        // An empty name inside the path keeps its slash, as in "A//C", but an empty first name
        // adds none: "", "B", "C" gives "B/C".
        QStringList names;
        const char *path;
    } cases[] = {
        {{"A", "B", "C"}, "A/B/C"}, {{"A", "", "C"}, "A//C"}, {{"", "B", "C"}, "B/C"}, {{}, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(Rules::folderPath(c.names), QString::fromUtf8(c.path));
}

TEST(ShopOrderRules, TrunkFormParametersWriteClassThenId)
{
    ZTShopOrderTrunkFormSlideoutParameters parameters;
    parameters.setEntityClass(EntityClass::CorvaneFile);
    parameters.setId(1475);
    // Compares the exact text, so the order of the keys is fixed as well, with the class before
    // the id.
    EXPECT_EQ(parameters.toJsonText(), QStringLiteral("{\"@class\":\"CorvaneFile\",\"id\":1475}"));
    const auto read = ZTShopOrderTrunkFormSlideoutParameters::fromJsonText(parameters.toJsonText());
    EXPECT_EQ(read.entityClass(), EntityClass::CorvaneFile);
    EXPECT_EQ(read.id(), 1475);
}
