/*
 * Checks record ids and links, customer names, entity class names and file types. Ids, links and
 * customer names run through tables in which one row holds an input and its expected results, and
 * a trace names the row that fails. The other tests compare single values, among them enum numbers
 * and the order of lists.
 */
#include "pkg_server_utils/customer_name_util.h"
#include "pkg_server_utils/entity_class.h"
#include "pkg_server_utils/errors.h"
#include "pkg_server_utils/file_types.h"
#include "pkg_server_utils/record_util.h"

#include <gtest/gtest.h>

using namespace zt;

TEST(RecordUtil, RecordIdsAreTextsOfIntegersAboveZero)
{
    struct Row
    {
        std::optional<QString> text;
        bool isId;
        qint64 id;
    };
    // For a text that is not an id the last column is 0, which is what toRecordId() returns;
    // toParentId() must give no value there, so its expectation is built from both columns.
    const Row rows[] = {
        {QStringLiteral("12"), true, 12},  {QStringLiteral("+12"), true, 12},
        {QStringLiteral("0"), false, 0},   {QStringLiteral("-3"), false, 0},
        {QStringLiteral("7.5"), false, 0}, {QStringLiteral("abc"), false, 0},
        {QStringLiteral(""), false, 0},    {std::nullopt, false, 0},
    };
    for (const Row &row : rows) {
        // The absent text gets a name of its own, or its trace would look the same as that of the
        // empty text.
        SCOPED_TRACE(row.text.value_or(QStringLiteral("<absent>")).toStdString());
        EXPECT_EQ(isRecordId(row.text), row.isId);
        EXPECT_EQ(isNotRecordId(row.text), !row.isId);
        EXPECT_EQ(toRecordId(row.text), row.id);
        EXPECT_EQ(toParentId(row.text), row.isId ? std::optional<qint64>(row.id) : std::nullopt);
    }
    // The overload for integers keeps the same rule: above zero is an id, and an empty optional is
    // not.
    EXPECT_TRUE(isRecordId(std::optional<qint64>(12)));
    EXPECT_FALSE(isRecordId(std::optional<qint64>(-3)));
    EXPECT_FALSE(isRecordId(std::optional<qint64>()));
}

TEST(RecordUtil, LinksAreFoundAnywhereInTheText)
{
    EXPECT_EQ(dnaLink(42), QStringLiteral("#dna:42;"));
    struct Row
    {
        const char *text;
        bool dna;
        bool user;
    };
    // The rows that fail both tests each break one rule: "#dna:42" lacks the closing ";",
    // "#dna:0;" holds a number that is not above zero, "#dna:x;" holds no number and "#user:;"
    // holds nothing.
    const Row rows[] = {
        {"#dna:42;", true, false},    {"see #dna:42; here", true, false}, {"#dna:42", false, false},
        {"#dna:0;", false, false},    {"#dna:x;", false, false},          {"#user:5;", false, true},
        {"a #user:5;b", false, true}, {"#user:;", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(isDnaLink(QString::fromLatin1(row.text)), row.dna);
        EXPECT_EQ(isUserLink(QString::fromLatin1(row.text)), row.user);
    }
    EXPECT_EQ(recordIdFromUserLink(QStringLiteral("#user:12;")), 12);
    // The body starts after the marker and ends at the first ";", so the text around the link does
    // not disturb the 7.
    EXPECT_EQ(recordIdFromDnaLink(QStringLiteral("x #dna:7; y")), 7);
    // A body that is not an integer must throw and not turn into the 0 that toRecordId() gives.
    EXPECT_THROW(recordIdFromUserLink(QStringLiteral("#user:;")), FormatException);
    EXPECT_THROW(recordIdFromDnaLink(QStringLiteral("#dna:abc;")), FormatException);
}

TEST(CustomerNames, NormalisedSnakeAndDashForms)
{
    struct Row
    {
        std::optional<QString> name;
        const char *normalised;
        const char *snake;
        const char *dash;
    };
    // An absent name stands for "Default". "RQ" must stay one word in the split forms, and a name
    // that already has "_" or "-" must end up with the separator of the form asked for:
    // "fandel_co" gives "fandel-co" in the dash form.
    const Row rows[] = {
        {std::nullopt, "Default", "default", "default"},
        {QString::fromUtf8("caf\u00e9 & co"), "CafeCo", "cafe_co", "cafe-co"},
        {QStringLiteral("  two   words "), "TwoWords", "two_words", "two-words"},
        {QStringLiteral("Tom & Jerry"), "TomJerry", "tom_jerry", "tom-jerry"},
        {QStringLiteral("ZelmoTarrowin"), "ZelmoTarrowin", "zelmo_tarrowin", "zelmo-tarrowin"},
        {QStringLiteral("RQ"), "RQ", "rq", "rq"},
        {QStringLiteral("rq"), "Rq", "rq", "rq"},
        {QStringLiteral("Fandel & Co"), "FandelCo", "fandel_co", "fandel-co"},
        {QStringLiteral("fandel_co"), "Fandel_co", "fandel_co", "fandel-co"},
        {QStringLiteral("fandel-co"), "Fandel-co", "fandel_co", "fandel-co"},
        {QStringLiteral("Fandel-Co"), "Fandel-Co", "fandel_co", "fandel-co"},
        {QStringLiteral("zelmo_tarrowin"), "Zelmo_tarrowin", "zelmo_tarrowin", "zelmo-tarrowin"},
    };
    for (const Row &row : rows) {
        // The normalised form names the row, because the input itself may be absent.
        SCOPED_TRACE(row.normalised);
        EXPECT_EQ(normalizeCustomerName(row.name), QString::fromUtf8(row.normalised));
        EXPECT_EQ(snakeCaseCustomerName(row.name), QString::fromUtf8(row.snake));
        EXPECT_EQ(dashCaseCustomerName(row.name), QString::fromUtf8(row.dash));
    }
}

TEST(EntityClassNames, IndexNameAndTextForm)
{
    // These numbers are pinned: an entry put in before one of them, or moved across it, shifts the
    // value and fails here.
    EXPECT_EQ(static_cast<int>(EntityClass::CorvaneCard), 3);
    EXPECT_EQ(static_cast<int>(EntityClass::CorvaneUserSetting), 27);
    // Ties the count to the last entry, so that the loop below covers the values from 0 up to and
    // including FilePreview.
    EXPECT_EQ(static_cast<int>(EntityClass::FilePreview), kEntityClassCount - 1);
    for (int i = 0; i < kEntityClassCount; ++i) {
        const auto value = static_cast<EntityClass>(i);
        // The way to a name and back must end at the same value, which fails as soon as two
        // entries share a name.
        EXPECT_EQ(entityClassFromName(entityClassName(value)), value);
    }
    EXPECT_EQ(toString(EntityClass::CorvaneFile), QStringLiteral("EntityClass.CorvaneFile"));
    // The lookup is case-sensitive, so a small first letter is an unknown name and throws.
    EXPECT_THROW(entityClassFromName(u"corvaneFile"), ArgumentException);
    EXPECT_EQ(toString(UserGroup::uploader), QStringLiteral("UserGroup.uploader"));
}

TEST(FileTypesTest, NamesAndEditors)
{
    // Comparing the whole list also fixes its order and would reveal an extra name.
    EXPECT_EQ(FileTypes::toList(), (QStringList{QStringLiteral("--"), QStringLiteral("imposition"),
                                                QStringLiteral("penrova"), QStringLiteral("blocks"),
                                                QStringLiteral("email")}));
    EXPECT_TRUE(FileTypes::hasEditorApp(QStringLiteral("imposition")));
    EXPECT_FALSE(FileTypes::mustAskForEditor(QStringLiteral("imposition")));
    // "pdf" is an example of a type outside the known ones.
    EXPECT_TRUE(FileTypes::mustAskForEditor(QStringLiteral("pdf")));
    EXPECT_TRUE(FileTypes::hasSlideoutApp(QStringLiteral("email")));
    // "email" has a slide-out but not at full width, so the two questions need separate answers.
    EXPECT_FALSE(FileTypes::isSlideoutFullWidth(QStringLiteral("email")));
    EXPECT_TRUE(FileTypes::isSlideoutFullWidth(QStringLiteral("penrova")));
}
