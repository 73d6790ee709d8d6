#include "endpoints/generated_signatures.h"

#include "protocol/client/client.h"
#include "protocol/endpoints/endpoint_table.h"
#include "protocol/serialization/protocol.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

QString kindName(const EndpointParameter &p)
{
    static const std::map<EndpointValueKind, QString> names{
        {EndpointValueKind::Int, QStringLiteral("Int")},
        {EndpointValueKind::Bool, QStringLiteral("Bool")},
        {EndpointValueKind::Text, QStringLiteral("Text")},
        {EndpointValueKind::IntList, QStringLiteral("IntList")},
        {EndpointValueKind::TextList, QStringLiteral("TextList")},
        {EndpointValueKind::Record, QStringLiteral("Record")},
        {EndpointValueKind::RecordList, QStringLiteral("RecordList")},
        {EndpointValueKind::JsonBlob, QStringLiteral("JsonBlob")},
        {EndpointValueKind::JsonBlobList, QStringLiteral("JsonBlobList")},
        {EndpointValueKind::StorageEnum, QStringLiteral("StorageEnum")},
        {EndpointValueKind::DateTime, QStringLiteral("DateTime")},
    };
    QString name = names.at(p.kind);
    if (!p.recordType.empty())
        name += u' ' + tableText(p.recordType);
    return p.nullable ? name + u'?' : name;
}

// A table method as the generated member function must read: the same text that
// signatureText() derives from the member function's C++ types.
QString expectedSignature(const EndpointMethod &m)
{
    QStringList kinds;
    for (const EndpointParameter *p : m.callerParameters())
        kinds.append(kindName(*p));
    return (m.call == EndpointCallKind::Unary ? QStringLiteral("unary ")
                                              : QStringLiteral("stream ")) +
           tableText(m.resultType) + u'(' + kinds.join(QStringLiteral(", ")) + u')';
}

QStringList tableLines(std::span<const EndpointGroup> groups)
{
    QStringList lines;
    for (const EndpointGroup &g : groups) {
        for (const EndpointMethod &m : g.methods)
            lines.append(tableText(g.wireName) + u'.' + tableText(m.name) + u' ' +
                         expectedSignature(m));
    }
    return lines;
}

QStringList generatedLines(const std::vector<GeneratedSignature> &signatures)
{
    QStringList lines;
    for (const GeneratedSignature &s : signatures)
        lines.append(tableText(s.group) + u'.' + tableText(s.method) + u' ' + s.text);
    return lines;
}

// The generated proxies and the run-time table agree method for method: the compiler's view
// of each member function (its argument types and its result type, named through the
// serialisation manager's wire type names) is what the table says the method takes and answers.
// A generator that maps a kind or a result to the wrong C++ type fails here, line by line.
TEST(EndpointProxies, GeneratedMethodsMatchTheTable)
{
    Protocol::instance(); // binds the record types' wire names
    const QStringList server = generatedLines(generatedServerSignatures());
    EXPECT_EQ(server.size(), 222);
    EXPECT_EQ(server, tableLines(endpointGroups()));
    EXPECT_EQ(generatedLines(generatedAuthModuleSignatures()),
              tableLines(authModuleEndpointGroups()));
}

// The notifying groups come from the table: the proxies of the groups with a "notifications"
// method, in their order of subscription.
TEST(EndpointProxies, NotifyingGroupsAreTheTablesInSubscriptionOrder)
{
    Client client(QUrl(QStringLiteral("http://127.0.0.1:9/")), nullptr, {});
    QStringList expected;
    for (const EndpointGroup &g : endpointGroups()) {
        if (g.notificationsMethod())
            expected.append(tableText(g.wireName));
    }
    QStringList subscribed;
    QList<std::uint8_t> ranks;
    for (const NotifyingEndpointRef *ref : client.notificationEndpoints()) {
        subscribed.append(ref->name());
        ranks.append(
            endpointGroup(ref->name().toStdString())->notificationsMethod()->notificationRank);
    }
    EXPECT_EQ(subscribed.size(), 18);
    QStringList sorted = subscribed;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
    for (qsizetype i = 0; i < ranks.size(); ++i)
        EXPECT_EQ(ranks[i], i + 1);
    EXPECT_EQ(subscribed.first(), u"corvaneEntityLocks");
    EXPECT_EQ(subscribed.last(), u"corvaneUserPersister");
}

} // namespace
} // namespace zt
