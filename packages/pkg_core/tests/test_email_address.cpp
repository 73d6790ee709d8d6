/*
 * Checks which e-mail addresses EmailAddresses::isValid takes and which it refuses. One table
 * pairs each address with the expected verdict and a short reason, and a single loop runs the
 * whole table. The limits on length are tested from both sides, with addresses built from repeated
 * letters so that only the limit under test is crossed.
 */
#include "pkg_core/email_address.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// One row of the table. A new rule needs only a new row, best with an address that breaks nothing
// else, so that a failure points at one cause.
struct EmailCase
{
    QString address;
    bool valid;
    // Shown only when the row fails, in front of the address.
    const char *why;
};

// Each Latin-1 character takes one UTF-16 unit, so the size of the result equals count.
QString repeated(char c, int count)
{
    return QString(count, QChar::fromLatin1(c));
}

} // namespace

TEST(EmailAddresses, SyntaxRules)
{
    const QString local64 = repeated('a', 64);
    // 254 characters in all: the longest taken.
    const QString longest = local64 + QStringLiteral("@") + repeated('b', 63) +
                            QStringLiteral(".") + repeated('c', 63) + QStringLiteral(".") +
                            repeated('d', 58) + QStringLiteral(".nl");
    // Adds up as 64 + 1 + 63 + 1 + 63 + 1 + 58 + 3. A wrong sum stops the test here, since the
    // rows built on this text would otherwise probe another length than they claim.
    ASSERT_EQ(longest.size(), 254);
    // The valid rows come first, then the refused ones. The row of 255 characters adds one letter
    // to the last label, so the local part stays at 64 and the other labels at 63 or less: the
    // total alone is too long. The untagged IPv6 literal is taken as well as the tagged one.
    const std::vector<EmailCase> cases = {
        {QStringLiteral("jan@example.nl"), true, "plain"},
        {QStringLiteral("jan.de.vries@mail.example.co.uk"), true, "dotted local part, deep domain"},
        {QStringLiteral("a!#$%&'*+-/=?^_`{|}~@example.com"), true, "every atom special"},
        {QStringLiteral("jos\u00E9@exampl\u00E9.fr"), true, "letters beyond ASCII"},
        {QStringLiteral("\u7528\u6237@\u4F8B\u5B50.\u5E7F\u544A"), true, "non-Latin script"},
        {QStringLiteral("\"jan de vries\"@example.nl"), true, "quoted string with spaces"},
        {QStringLiteral("\"a@b\\\"c\"@example.nl"), true, "quoted @ and escaped quote"},
        {QStringLiteral("user@[192.0.2.1]"), true, "IPv4 literal"},
        {QStringLiteral("user@[IPv6:2001:db8::1]"), true, "tagged IPv6 literal"},
        {QStringLiteral("user@[2001:db8:0:0:0:0:0:1]"), true, "full IPv6 literal"},
        {QStringLiteral("user@[IPv6:::ffff:192.0.2.1]"), true, "IPv6 ending in IPv4"},
        {QStringLiteral("a@b-c.d1"), true, "inner hyphen, digits"},
        {local64 + QStringLiteral("@example.nl"), true, "local part of 64"},
        {longest, true, "254 characters"},

        {QString(), false, "empty"},
        {QStringLiteral("jan"), false, "no @"},
        {QStringLiteral("@example.nl"), false, "no local part"},
        {QStringLiteral("jan@"), false, "no domain"},
        {QStringLiteral("jan@localhost"), false, "one label"},
        {QStringLiteral("jan@@example.nl"), false, "two @"},
        {QStringLiteral("jan@exa@mple.nl"), false, "@ in the domain"},
        {QStringLiteral(".jan@example.nl"), false, "leading dot"},
        {QStringLiteral("jan.@example.nl"), false, "trailing dot"},
        {QStringLiteral("jan..vries@example.nl"), false, "double dot"},
        {QStringLiteral("jan vries@example.nl"), false, "unquoted space"},
        {QStringLiteral("jan(x)@example.nl"), false, "unquoted parenthesis"},
        {QStringLiteral("\"a\"b@example.nl"), false, "quoted string plus atom"},
        {QStringLiteral("\"a\".\"b\"@example.nl"), false, "two quoted strings"},
        {QStringLiteral("\"a\\\"@example.nl"), false, "escaped closing quote"},
        {QStringLiteral("\"a\nb\"@example.nl"), false, "control character quoted"},
        {QStringLiteral("jan@example..nl"), false, "empty label"},
        {QStringLiteral("jan@.example.nl"), false, "leading empty label"},
        {QStringLiteral("jan@example.nl."), false, "trailing dot in domain"},
        {QStringLiteral("jan@-example.nl"), false, "label starts with hyphen"},
        {QStringLiteral("jan@example-.nl"), false, "label ends with hyphen"},
        {QStringLiteral("jan@exa_mple.nl"), false, "underscore in domain"},
        {QStringLiteral("jan@") + repeated('x', 64) + QStringLiteral(".nl"), false, "label of 64"},
        {QStringLiteral("a") + local64 + QStringLiteral("@example.nl"), false, "local part of 65"},
        {longest + QStringLiteral("l"), false, "255 characters"},
        {QStringLiteral("user@[256.0.2.1]"), false, "IPv4 octet over 255"},
        {QStringLiteral("user@[192.0.2]"), false, "three octets"},
        {QStringLiteral("user@[IPv6:2001:db8::1::2]"), false, "two :: runs"},
        {QStringLiteral("user@[IPv6:1:2:3:4:5:6:7:8:9]"), false, "nine groups"},
        {QStringLiteral("user@[IPv6:1:2:3:4:5:6:7]"), false, "seven groups, no ::"},
        {QStringLiteral("user@[IPv6:12345::1]"), false, "group of five digits"},
        {QStringLiteral("user@[IPv6:g::1]"), false, "not hex"},
        {QStringLiteral("user@[example.nl]"), false, "name in brackets"},
        {QStringLiteral("user@[192.0.2.1"), false, "unclosed bracket"},
    };
    // EXPECT_EQ does not end the test, so one run reports every row that fails.
    for (const EmailCase &c : cases)
        EXPECT_EQ(EmailAddresses::isValid(c.address), c.valid)
            << c.why << ": " << c.address.toStdString();
}
