/*
 * Pins how a name is resolved to an edition and what each of the five editions holds. The first
 * test sends names through EditionProfile::find and checks the key that comes back. The second
 * walks EditionProfile::editions() beside a table matched by position, so the order of the
 * editions counts too. The default edition is not in that list and is checked on its own at the
 * end.
 */
#include "core/editions/zt_edition_configurations.h"
#include "core/editions/zt_edition_profile.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// One lookup for the customer's name and the command line's edition: the dash-case form, "_"
// read as "-"; any other name is the default edition.
TEST(EditionProfile, FindsTheEditionByItsDashCaseName)
{
    const struct
    {
        // The optional keeps a missing name apart from an empty one. Both must lead to the default
        // edition, whose key is empty.
        std::optional<QString> name;
        const char *key;
    } cases[] = {
        {u"RQ"_s, "rq"},
        {u"rq"_s, "rq"},
        {u"Rq"_s, "rq"},
        {u"Fandel & Co"_s, "fandel-co"},
        {u"fandel_co"_s, "fandel-co"},
        {u"fandel-co"_s, "fandel-co"},
        {u"Porvelt"_s, "porvelt"},
        {u"Tovani"_s, "tovani"},
        {u"ZelmoTarrowin"_s, "zelmo-tarrowin"},
        {u"zelmo_tarrowin"_s, "zelmo-tarrowin"},
        {u"Wendrik"_s, ""},
        {u""_s, ""},
        {std::nullopt, ""},
    };
    for (const auto &c : cases) {
        const EditionProfile &found = EditionProfile::find(c.name);
        EXPECT_EQ(found.key, QString::fromLatin1(c.key))
            << c.name.value_or(u"<none>"_s).toStdString();
        EXPECT_EQ(found.isDefault(), std::string(c.key).empty());
    }
}

// The five rows: what each scaffold sets and which cookie it keeps its compact menu in.
TEST(EditionProfile, TheFiveEditionsAndTheDefault)
{
    struct Row
    {
        const char *key;
        ZTEditionFamily family;
        const char *tag;
        // The prefix cannot be derived from the tag: fandel-co's has "-en-" in it, porvelt shares
        // rq's, and the two editions of family B have none.
        const char *cookiePrefix;
        ZTDashboardSet dashboards;
        ZTButtonStyle style;
        bool accent;
        ZTEditionDrawerFlags drawer;
    };
    const ZTEditionDrawerFlags fixed{
        .fixedDrawer = true, .fixedDrawerOnlyIcons = false, .showTabs = false};
    const ZTEditionDrawerFlags sliding{
        .fixedDrawer = false, .fixedDrawerOnlyIcons = false, .showTabs = true};
    const Row rows[] = {
        {"fandel-co", ZTEditionFamily::A, "zt-fandel-co-scaffold", "zt-fandel-en-co-scaffold-",
         ZTDashboardSet::campaign, ZTButtonStyle::filled, false, fixed},
        {"rq", ZTEditionFamily::A, "zt-rq-scaffold", "zt-rq-scaffold-", ZTDashboardSet::campaign,
         ZTButtonStyle::filled, false, fixed},
        {"porvelt", ZTEditionFamily::A, "zt-porvelt-scaffold", "zt-rq-scaffold-",
         ZTDashboardSet::campaign, ZTButtonStyle::filled, false, fixed},
        {"tovani", ZTEditionFamily::B, "zt-tovani-scaffold", "", ZTDashboardSet::status,
         ZTButtonStyle::icon, true, sliding},
        {"zelmo-tarrowin", ZTEditionFamily::B, "zt-zelmo-tarrowin-scaffold", "",
         ZTDashboardSet::status, ZTButtonStyle::icon, true, sliding},
    };
    const QList<EditionProfile> &editions = EditionProfile::editions();
    // An ASSERT, because the loop below indexes rows by the same i: a sixth edition would read
    // past the end of the table.
    ASSERT_EQ(editions.size(), 5);
    for (qsizetype i = 0; i < editions.size(); ++i) {
        const EditionProfile &e = editions[i];
        const Row &r = rows[i];
        SCOPED_TRACE(r.key);
        EXPECT_EQ(e.key, QString::fromLatin1(r.key));
        EXPECT_EQ(e.family, r.family);
        EXPECT_EQ(e.scaffoldTag(), QString::fromLatin1(r.tag));
        EXPECT_EQ(e.cookiePrefix, QString::fromLatin1(r.cookiePrefix));
        EXPECT_EQ(e.dashboards, r.dashboards);
        // This must stop the test on failure, since the next lines dereference both optional
        // members.
        ASSERT_TRUE(e.buttonStyle && e.drawer);
        EXPECT_EQ(e.buttonStyle->style, r.style);
        EXPECT_EQ(e.buttonStyle->withAccentColor, r.accent);
        EXPECT_EQ(*e.drawer, r.drawer);
        EXPECT_TRUE(e.configuration() && e.hooks(nullptr));
    }
    const EditionProfile &plain = EditionProfile::defaultEdition();
    EXPECT_EQ(plain.scaffoldTag(), u"zt-default-scaffold"_s);
    EXPECT_EQ(plain.family, ZTEditionFamily::none);
    EXPECT_TRUE(plain.cookiePrefix.isEmpty());
    // The default edition has neither member, so code that takes any profile from find has to test
    // them before it reads them.
    EXPECT_FALSE(plain.buttonStyle || plain.drawer);
}

} // namespace
} // namespace zt
