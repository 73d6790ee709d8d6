/*
 * Tests the record that describes an application or slideout: its unique tag, its push value, the
 * match between an open and an asked info, and its form as a map. The match test runs a table of
 * payload pairs through matches(), called on the open info. The map tests send an info with a
 * child through toMap() and fromMap(), then give fromMap() missing, null and wrongly typed
 * entries.
 */
#include "core/apps/zt_application_info.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// The id is made from the tag alone, so two infos with one tag also share their id, and a failed
// match in the table below cannot come from the id.
ZTApplicationInfo appInfo(const QString &tag, const QString &payload, const QString &unique = {},
                          bool ignorePayload = false)
{
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("id-") + tag;
    info.componentTag = tag;
    info.componentUnique = unique;
    info.payload = payload;
    info.ignorePayload = ignorePayload;
    return info;
}

TEST(ZTApplicationInfo, UniqueTagAddsTheUniquePartAndBlankPushValuesCountAsNone)
{
    // Without a unique part the tag stands alone, with no trailing hyphen; with one, the two are
    // joined by a hyphen.
    EXPECT_EQ(appInfo(ZTComponentTags::fileSystemApp, {}).uniqueTag(), u"zt-file-system-app");
    EXPECT_EQ(appInfo(ZTComponentTags::fileSystemApp, {}, QStringLiteral("imagebank")).uniqueTag(),
              u"zt-file-system-app-imagebank");

    ZTApplicationInfo info;
    // Spaces, tabs and line breaks alone count as no push value, while " {} " below counts because
    // something other than blanks is left in it.
    for (const char *blank : {"", " ", "\t\n "}) {
        info.pushValue = QString::fromUtf8(blank);
        EXPECT_FALSE(info.hasPushValue()) << blank;
    }
    info.pushValue = QStringLiteral(" {} ");
    EXPECT_TRUE(info.hasPushValue());
}

// Rows are filled by position: four values are needed and the rest default. A row that sets
// askedUnique must therefore spell out both flags first, as the "imagebank" row does.
struct InfoMatchCase
{
    const char *name;
    const char *openPayload;
    const char *askedPayload;
    bool expected;
    bool openIgnores = false;
    bool askedIgnores = false;
    const char *askedUnique = "";
};

TEST(ZTApplicationInfo, MatchesAppliedByTheOpenInfo)
{
    // Equal texts match, JSON or not. With the same id on both sides only the version can still
    // part them, and only if both have one: versions 2 and 3 differ, while 2 against none matches,
    // and other keys such as x do not count. Without an id the whole content is compared apart
    // from key order, so {"a":1} and {"a":2} differ. Empty text and {} are not the same.
    const InfoMatchCase cases[] = {
        {"equal texts", R"({"id":5})", R"({"id":5})", true},
        {"equal empty texts", "", "", true},
        {"equal texts that are no JSON", "abc", "abc", true},
        {"same id, other version", R"({"id":5,"version":2})", R"({"id":5,"version":3})", false},
        {"same id, same version", R"({"id":5,"version":2,"x":1})", R"({"version":2,"id":5})", true},
        {"same id, no version on either side", R"({"id":5,"x":1})", R"({"id":5,"x":2})", true},
        {"same id, version on one side only", R"({"id":5,"version":2})", R"({"id":5})", true},
        {"other id is a replace", R"({"id":5})", R"({"id":6})", false},
        {"an added key", R"({"a":1})", R"({"a":1,"b":2})", false},
        {"a removed key", R"({"a":1,"b":2})", R"({"a":1})", false},
        {"a replaced value", R"({"a":1})", R"({"a":2})", false},
        {"same content, other key order", R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", true},
        {"empty text against an empty object", "", "{}", false},
        {"an empty object against empty text", "{}", "", false},
        {"text that is no JSON", "abc", "abd", false},
        {"ignorePayload on the open info", R"({"id":5})", R"({"id":6})", true, true},
        {"ignorePayload on the asking info alone", R"({"id":5})", R"({"id":6})", false, false,
         true},
        {"another unique part", "", "", false, true, false, "imagebank"},
    };
    for (const InfoMatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ZTApplicationInfo open =
            appInfo(ZTComponentTags::usersApp, QString::fromUtf8(c.openPayload), {}, c.openIgnores);
        const ZTApplicationInfo asked =
            appInfo(ZTComponentTags::usersApp, QString::fromUtf8(c.askedPayload),
                    QString::fromUtf8(c.askedUnique), c.askedIgnores);
        // The call has a direction: ignorePayload counts on the open info and has no effect on the
        // asking one.
        EXPECT_EQ(open.matches(asked), c.expected);
    }
    // Ignoring the payload does not loosen the tag: it is set here, and the infos still differ.
    EXPECT_FALSE(appInfo(ZTComponentTags::usersApp, {}, {}, true)
                     .matches(appInfo(ZTComponentTags::customersApp, {})))
        << "another tag never matches";
}

TEST(ZTApplicationInfo, MapFormHasItsTwelveEntriesAndReadsBack)
{
    QWidget component;
    ZTApplicationInfo child = appInfo(ZTComponentTags::userRecordEditorSlideout, u"7"_qs);
    child.parentId = QStringLiteral("id-parent");
    // Set so that its loss in the child can be seen after reading back.
    child.componentRef = &component; // does not travel as text
    child.modal = true;

    ZTApplicationInfo info =
        appInfo(ZTComponentTags::usersApp, QStringLiteral(R"({"id":1})"), QStringLiteral("dna"));
    info.componentRef = &component;
    // The info gets its own copy of the child, so later changes to the local variable would not
    // reach it.
    info.childApp = std::make_shared<ZTApplicationInfo>(child);
    info.pushValue = QStringLiteral("{}");
    info.fullWidth = true;
    info.requestEditNext = true;

    const JsonMap map = info.toMap();
    // Compared as a list, so the order of the entries counts as well as their names.
    EXPECT_EQ(map.keys(), (QStringList{u"parentId"_qs, u"componentRef"_qs, u"componentId"_qs,
                                       u"componentTag"_qs, u"componentUnique"_qs, u"payload"_qs,
                                       u"modal"_qs, u"fullWidth"_qs, u"ignorePayload"_qs,
                                       u"requestEditNext"_qs, u"childApp"_qs, u"pushValue"_qs}));
    // A missing parent is written as a null entry and not left out.
    EXPECT_TRUE(map.value(u"parentId").isNull());
    // The child is nested as text, which is why its widget pointer cannot come through, while the
    // outer info's pointer can.
    EXPECT_TRUE(map.value(u"childApp").isString());

    const ZTApplicationInfo back = ZTApplicationInfo::fromMap(map);
    // The outer pointer sits in the map as a value and comes back unchanged, so the map only makes
    // sense within the running program.
    EXPECT_EQ(back.componentRef, &component);
    EXPECT_FALSE(back.parentId.has_value());
    EXPECT_EQ(back.componentId, info.componentId);
    EXPECT_EQ(back.componentTag, info.componentTag);
    EXPECT_EQ(back.componentUnique, u"dna");
    EXPECT_EQ(back.payload, info.payload);
    EXPECT_EQ(back.pushValue, u"{}");
    EXPECT_TRUE(back.fullWidth);
    EXPECT_TRUE(back.requestEditNext);
    EXPECT_FALSE(back.modal);
    EXPECT_FALSE(back.ignorePayload);
    ASSERT_NE(back.childApp, nullptr);
    EXPECT_EQ(back.childApp->parentId, std::optional<QString>(u"id-parent"_qs));
    EXPECT_EQ(back.childApp->componentTag, child.componentTag);
    EXPECT_EQ(back.childApp->payload, u"7");
    EXPECT_TRUE(back.childApp->modal);
    // The child did point to a widget before, but its trip through text leaves null here while its
    // other fields return.
    EXPECT_EQ(back.childApp->componentRef, nullptr);
    EXPECT_EQ(back.childApp->childApp, nullptr);

    const ZTApplicationInfo copy = info.copyWith(QStringLiteral("id-new"));
    EXPECT_EQ(copy.componentId, u"id-new");
    EXPECT_EQ(copy.componentRef, &component);
    // The same child object is shared, not duplicated: a change made through one info shows in the
    // other.
    EXPECT_EQ(copy.childApp, info.childApp);
    EXPECT_TRUE(info.toString().contains(u"componentTag: zt-users-app"));
}

TEST(ZTApplicationInfo, FromMapDefaultsMissingAndNullEntries)
{
    JsonMap nulls;
    // The keys come from a default info's own map, so an entry added to toMap() is covered here
    // without a change to the test.
    for (const QString &key : ZTApplicationInfo().toMap().keys())
        nulls.set(key, JsonValue());
    // An absent entry and a null one must give the same defaults: empty texts, false flags, no
    // parent, no widget and no child.
    for (const JsonMap &map : {JsonMap(), nulls}) {
        const ZTApplicationInfo info = ZTApplicationInfo::fromMap(map);
        EXPECT_TRUE(info.componentId.isEmpty());
        EXPECT_TRUE(info.componentTag.isEmpty());
        EXPECT_TRUE(info.componentUnique.isEmpty());
        EXPECT_TRUE(info.payload.isEmpty());
        EXPECT_TRUE(info.pushValue.isEmpty());
        EXPECT_FALSE(info.modal || info.fullWidth || info.ignorePayload || info.requestEditNext);
        EXPECT_FALSE(info.parentId.has_value());
        EXPECT_EQ(info.componentRef, nullptr);
        EXPECT_EQ(info.childApp, nullptr);
    }
}

TEST(ZTApplicationInfo, FromMapRefusesValuesOfAnotherType)
{
    // Values are not converted: the number 1 is no bool and 5 is no text. The text "[1]" is valid
    // JSON but not an object, so it counts as a wrong type too.
    const struct
    {
        const char *key;
        JsonValue value;
    } cases[] = {
        {"componentId", JsonValue(5)},    {"componentTag", JsonValue(true)},
        {"payload", JsonValue::newMap()}, {"pushValue", JsonValue(1.5)},
        {"modal", JsonValue(u"yes"_qs)},  {"ignorePayload", JsonValue(1)},
        {"parentId", JsonValue(3)},       {"componentRef", JsonValue(u"a widget"_qs)},
        {"childApp", JsonValue(7)},       {"childApp", JsonValue(u"[1]"_qs)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        JsonMap map;
        // Each map holds one entry only. Missing entries are allowed, so the exception can only
        // come from the entry under test.
        map.set(QString::fromUtf8(c.key), c.value);
        EXPECT_THROW(ZTApplicationInfo::fromMap(map), JsonTypeError);
    }
    JsonMap badChild;
    badChild.set(u"childApp"_qs, JsonValue(u"{not json"_qs));
    // Broken JSON text in the child is a parse error, kept apart from the type error for JSON of
    // the wrong shape.
    EXPECT_THROW(ZTApplicationInfo::fromMap(badChild), JsonParseError);
}

} // namespace
} // namespace zt
