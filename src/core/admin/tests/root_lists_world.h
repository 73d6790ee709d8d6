#pragma once

#include "list_app_flows_world.h"

#include "core/events/app_events.h"

#include <QRegularExpression>

namespace zt::list_app_flows_test {

// The service provider's root user (customer 1, user record 701) with every customer loaded,
// as at sign-in, and one started list with its flows over a fake screen. The demo's customer 1
// holds the five standard definitions, the joker "*" (linking "inputType" and "label", group
// 211) and the link definitions 1910-1913 whose defaults name records 1931, 1932, 1921, 1920.
class RootListsTest : public ListAppFlowsWorld
{
protected:
    static constexpr qint64 kRoot = 1;
    static constexpr qint64 kRootRecord = 701;
    static constexpr qint64 kJoker = 1900;

    void SetUp() override
    {
        ListAppFlowsWorld::SetUp();
        signInAs(u"root@zelmo-tarrowin.example"_qs, u"demo-root-101"_qs, 101, false);
        m_server.clearRequests();
    }
    void TearDown() override
    {
        m_flows.reset();
        m_state.reset();
        m_fresh.reset();
        ListAppFlowsWorld::TearDown();
    }

    // Every customer the server has, as the store loads them at sign-in.
    void loadAllCustomers()
    {
        m_bus.fire(SignedInEvent{});
        const qsizetype stored = m_served->records.recordsOf(u"CorvaneCustomer"_qs).size();
        ASSERT_TRUE(waitUntil([this, stored] { return m_customers->length() == stored; }));
        m_server.clearRequests();
    }

    JsonMapPtr launchedPayload(qsizetype index) const
    {
        return parseJson(QByteArrayView(m_port.launched.at(index).payload.toUtf8())).toMap();
    }
    // The one file written, parsed.
    JsonValue writtenJson() const
    {
        return m_fileIo.written.isEmpty()
                   ? JsonValue()
                   : parseJson(QByteArrayView(m_fileIo.written.first().second.toUtf8()));
    }
    static QList<qint64> idsOf(const JsonValue &value)
    {
        QList<qint64> ids;
        if (const JsonList *list = value.listIf()) {
            for (const JsonValue &id : *list)
                ids.append(id.toInt());
        }
        return ids;
    }
    static QStringList textsOf(const JsonValue &value)
    {
        QStringList texts;
        if (const JsonList *list = value.listIf()) {
            for (const JsonValue &text : *list)
                texts.append(text.toString());
        }
        return texts;
    }
    static bool isStampedName(const QString &fileName, const QString &prefix)
    {
        return QRegularExpression(u'^' + QRegularExpression::escape(prefix) +
                                  u"\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d-\\d+\\.json$"_qs)
            .match(fileName)
            .hasMatch();
    }

    // A fresh definitions store of the working customer, fetched: the fixture's stores take
    // no pushes.
    MetadataDefinitionsStore &refetchedDefinitions()
    {
        m_fresh = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        runTask(m_fresh->fetchForCustomer(kRoot));
        EXPECT_TRUE(m_fresh->findById(definitionId(u"name"_qs)));
        return *m_fresh;
    }
    ZTListAppFlows &openDefinitionsOver(MetadataDefinitionsStore &store,
                                        const QList<qint64> &selected = {})
    {
        ZTListAppServices s = services(ZTListAppKind::metadataDefinitions);
        s.definitions = &store;
        s.records = &store;
        return openFlowsWith(ZTListAppKind::metadataDefinitions, std::move(s), selected);
    }

    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    std::unique_ptr<MetadataDefinitionsStore> m_fresh;
};

} // namespace zt::list_app_flows_test
