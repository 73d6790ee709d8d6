/*
 * Reads typed parameter objects from JSON and writes them back, checking what the getters answer
 * for missing, odd and unknown values. Values are judged by the getter that reads them, so an
 * object with a bad class name can still be read and its other getters used. Depending on the
 * getter, a missing value gives a default such as 0 or an empty list, or throws. Setters change
 * the object's own data, which toJsonText then writes out.
 */
#include "core/apps/zt_slideout_parameters.h"
#include "pkg_server_utils/errors.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

TEST(SlideoutParameters, IdListsReadTheirKeysByOneRule)
{
    struct Case
    {
        const char *what;
        QString json;
        QList<qint64> ids;
    };
    // Each text holds both `ids` and `recordIds`, because the two classes under test read
    // different keys. Fractions are cut, not rounded: 3.9 gives 3.
    const Case cases[] = {
        {"missing", u"{}"_s, {}},
        {"an empty text", uR"({"ids":"","recordIds":""})"_s, {}},
        {"reals lose their fraction", uR"({"ids":[3.0,7],"recordIds":[3.9,7]})"_s, {3, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTBatchUserConnectorParameters::fromJsonText(c.json).ids(), c.ids);
        EXPECT_EQ(ZTBatchRecordEditorParameters::fromJsonText(c.json).recordIds(), c.ids);
    }
    // Only the empty text counts as an empty list; "3" is neither a list nor read as a single id.
    EXPECT_THROW(ZTBatchMetadataConnectorParameters::fromJsonText(uR"({"ids":"3"})"_s).ids(),
                 std::exception);
}

TEST(SlideoutParameters, MissingValuesReadAsTheirDefaultsOrFail)
{
    const auto connector = ZTUserGroupConnectorParameters::fromJsonText(u"{\"label\":\"A\"}"_s);
    EXPECT_EQ(connector.recordId(), 0);
    EXPECT_EQ(connector.label(), u"A"_s);
    // A missing record id reads as 0, but no entity class can stand in for a missing one, so this
    // getter throws.
    EXPECT_THROW(connector.entityClass(), ArgumentException);
    // The text "4" is not turned into a number; it reads like a missing id.
    EXPECT_EQ(ZTShopOrderTrunkFormSlideoutParameters::fromJsonText(uR"({"id":"4"})"_s).id(), 0);
    EXPECT_TRUE(ZTBatchRecordEditorParameters().fields().isEmpty());
    EXPECT_TRUE(
        ZTBatchRecordEditorParameters::fromJsonText(uR"({"fields":null})"_s).fields().isEmpty());
    // Unlike the ids above, a missing target throws. 0 is a target of its own here: the round trip
    // below writes it and reads it back.
    EXPECT_THROW(ZTSpreadsheetImportSlideoutParameters().targetId(), ArgumentException);

    // A name of no entity class fails that getter alone.
    const auto unknown =
        ZTMetadataConnectorParameters::fromJsonText(uR"({"@class":"Corvane","@rid":8})"_s);
    EXPECT_THROW(unknown.entityClass(), ArgumentException);
    EXPECT_EQ(unknown.recordId(), 8);
    // A class given as a number fails in the same way as an unknown name.
    EXPECT_THROW(
        ZTPenrovaDefinitionReplaceParameters::fromJsonText(uR"({"@class":3})"_s).entityClass(),
        ArgumentException);
}

TEST(SlideoutParameters, ReturnedListsAreCopiesAndUnknownKeysStay)
{
    ZTBatchRecordEditorParameters parameters = ZTBatchRecordEditorParameters::fromJsonText(
        uR"({"@class":"CorvaneUser","recordIds":[1,2],"fields":["name"],"extra":{"a":1}})"_s);
    // The 9 goes into the local list only; `parameters` still answers 1 and 2 until setRecordIds
    // hands the longer list back.
    QList<qint64> ids = parameters.recordIds();
    ids.append(9);
    QStringList fields = parameters.fields();
    fields.append(u"title"_s);
    EXPECT_EQ(parameters.recordIds(), (QList<qint64>{1, 2}));
    EXPECT_EQ(parameters.fields(), QStringList{u"name"_s});
    EXPECT_EQ(parameters.entityClass(), EntityClass::CorvaneUser);
    parameters.setRecordIds(ids);
    // Comparing the whole text also fixes the order of the keys: the replaced list keeps its
    // place, and `extra`, which was never set through a setter, stays at the end.
    EXPECT_EQ(
        parameters.toJsonText(),
        uR"({"@class":"CorvaneUser","recordIds":[1,2,9],"fields":["name"],"extra":{"a":1}})"_s);
}

TEST(SlideoutParameters, WrittenAndReadBackEveryGetterAnswersTheSame)
{
    ZTShopOrderTrunkFormSlideoutParameters trunk;
    trunk.setEntityClass(EntityClass::CorvaneShopCartItem);
    trunk.setId(41);
    const auto trunkBack = ZTShopOrderTrunkFormSlideoutParameters::fromJsonText(trunk.toJsonText());
    EXPECT_EQ(trunkBack.entityClass(), EntityClass::CorvaneShopCartItem);
    EXPECT_EQ(trunkBack.id(), 41);

    ZTSpreadsheetImportSlideoutParameters import;
    import.setApplicationId(u"app-1"_s);
    import.setTargetId(0);
    const auto importBack =
        ZTSpreadsheetImportSlideoutParameters::fromJsonText(import.toJsonText());
    EXPECT_EQ(importBack.applicationId(), u"app-1"_s);
    EXPECT_EQ(importBack.targetId(), 0);

    ZTUserConnectorParameters user;
    user.setEntityClass(EntityClass::CorvaneMetadataDefinition);
    user.setRecordId(12);
    user.setLabel(u"Titel \"A\""_s);
    // Read back from a map where the two objects above went through text; the last check compares
    // the complete texts, not just the three getters.
    const auto userBack = ZTUserConnectorParameters::fromMap(JsonValue(user));
    EXPECT_EQ(userBack.entityClass(), EntityClass::CorvaneMetadataDefinition);
    EXPECT_EQ(userBack.recordId(), 12);
    EXPECT_EQ(userBack.label(), u"Titel \"A\""_s);
    EXPECT_EQ(userBack.toJsonText(), user.toJsonText());
}

} // namespace
} // namespace zt
