/*
 * Checks small independent types: the password rating, enum names, an exception's text and the
 * UUID factory. The tests share no state with each other, and each one compares results with fixed
 * values or a pattern.
 */
#include "pkg_core/not_implemented_exception.h"
#include "pkg_core/password_strength.h"
#include "pkg_core/shared_enums.h"
#include "pkg_core/zt_uuid_factory.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace zt;

TEST(PasswordStrength, RatesByListLengthAndClasses)
{
    // The list of known passwords is consulted first and is case-sensitive: "password" is exposed,
    // "Password" merely weak. Anything under ten characters is weak, so "aB3$efghi" with nine
    // fails where ten make it secure. From there the number of character classes decides: one is
    // weak, two medium, three strong, four secure. The pound sign counts as a class of its own,
    // the euro sign does not.
    const std::vector<std::pair<QString, std::optional<PasswordStrength>>> rows = {
        {QString(), std::nullopt},
        {QStringLiteral("a"), PasswordStrength::weak},
        {QStringLiteral("password"), PasswordStrength::alreadyExposed},
        {QStringLiteral("Password"), PasswordStrength::weak},
        {QStringLiteral("1qaz2wsx3edc"), PasswordStrength::alreadyExposed},
        {QStringLiteral("1qaz2Wsx3edc"), PasswordStrength::strong},
        {QStringLiteral("aB3$efghi"), PasswordStrength::weak},
        {QStringLiteral("aB3$efghij"), PasswordStrength::secure},
        {QStringLiteral("abcdefgh12"), PasswordStrength::medium},
        {QStringLiteral("zxqvbnmlkjhg"), PasswordStrength::weak},
        {QStringLiteral("zxqvbn\u20ACmlkjh"), PasswordStrength::weak},
        {QStringLiteral("zxqvbn\u00A3mlkjh"), PasswordStrength::medium},
        {QStringLiteral("\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"),
         PasswordStrength::weak},
        {QStringLiteral("ABCDEFGHIJ-"), PasswordStrength::medium},
    };
    for (const auto &[password, expected] : rows)
        EXPECT_EQ(PasswordStrengths::calculate(password), expected) << password.toStdString();
}

TEST(PasswordStrength, OrderAndBar)
{
    // The enumerators are compared by position, so their order in the declaration matters.
    EXPECT_LT(PasswordStrength::medium, PasswordStrength::strong);
    // Even the lowest rating fills a little of the bar.
    EXPECT_DOUBLE_EQ(PasswordStrengths::barFraction(PasswordStrength::alreadyExposed), 0.075);
    EXPECT_DOUBLE_EQ(PasswordStrengths::barFraction(PasswordStrength::secure), 1.0);
    EXPECT_EQ(enumToString(PasswordStrength::alreadyExposed),
              QStringLiteral("PasswordStrength.alreadyExposed"));
    EXPECT_TRUE(PasswordStrengths::isCommonPassword(QStringLiteral("123456")));
}

TEST(PackageEnums, WriteTheirTypeAndMemberNames)
{
    EXPECT_EQ(enumToString(ViewType::grid), QStringLiteral("ViewType.grid"));
    EXPECT_EQ(enumToString(ViewType::orderLine), QStringLiteral("ViewType.orderLine"));
    // The underscore is there because "and" is reserved in C++; the written name must not show it,
    // and reading "not" has to find not_.
    EXPECT_EQ(enumToString(BooleanOperation::and_), QStringLiteral("BooleanOperation.and"));
    EXPECT_EQ(enumToString(ErrorSeverity::ok), QStringLiteral("ErrorSeverity.ok"));
    EXPECT_EQ(enumFromName<Colorspace>(QStringLiteral("Formula_Guide_Uncoated")),
              Colorspace::Formula_Guide_Uncoated);
    // An unknown name gives no value instead of a default.
    EXPECT_EQ(enumFromName<Colorspace>(QStringLiteral("ral")), std::nullopt);
    EXPECT_EQ(enumFromName<BooleanOperation>(QStringLiteral("not")), BooleanOperation::not_);
    EXPECT_EQ(defaultBooleanOperation, BooleanOperation::any);
}

TEST(NotImplementedException, TextNamesTheMessage)
{
    const NotImplementedException e(QStringLiteral("x"));
    EXPECT_EQ(e.toString(), QStringLiteral("NotImplementedException: message=x"));
    EXPECT_STREQ(e.what(), "NotImplementedException: message=x");
    EXPECT_EQ(e.message(), QStringLiteral("x"));
}

TEST(ZTUuidFactory, RandomVersion4Texts)
{
    // The fixed 4 is the UUID version, and [89ab] is what the variant bits allow at that place.
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    IUuidFactory &factory = ZTUuidFactory::instance();
    EXPECT_EQ(&factory, &ZTUuidFactory::instance());
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString uuid = factory.newUuid();
        ASSERT_TRUE(form.match(uuid).hasMatch()) << uuid.toStdString();
        // Position 14 follows from 8 digits, a dash, 4 digits and another dash.
        EXPECT_EQ(uuid.at(14), QLatin1Char('4'));
        seen.insert(uuid);
    }
    // The set drops duplicates, so a size of 1000 means that no text came twice.
    EXPECT_EQ(seen.size(), 1000);
}
