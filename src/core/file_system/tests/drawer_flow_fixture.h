#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"

#include "core/events/app_events.h"
#include "core/jobs/zt_talkback_job.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QStringList>

#include <vector>

namespace zt {

// Signed in as Porvelt's anna on the demo server, with the pushes of the folder and archive
// groups fired on the bus as the program's router fires them, and a screen that answers every
// question as the test says and records what it was asked, the busy flag and the addresses.
class DrawerFlowTest : public DemoClientTest
{
protected:
    static constexpr qint64 kCustomer = 2;
    static constexpr qint64 kAnna = 702;
    static constexpr qint64 kBas = 703;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_pushes.push_back(talkbacksToBus(m_client->corvaneFolderPersister));
        m_pushes.push_back(talkbacksToBus(m_client->corvaneTempFile));
        ASSERT_TRUE(waitUntil([this] { return m_server.sockets().openStreams().size() >= 2; }));
        m_server.clearRequests();
    }

    template <class Group>
    ZTStreamSubscription talkbacksToBus(const Group &group)
    {
        return group.notifications().listen([this](const std::any &item) {
            if (const auto *talkback = std::any_cast<CorvaneEntityTalkback>(&item))
                m_bus.fire(*talkback);
        });
    }

    ZTDrawerFlowContext context()
    {
        ZTDrawerFlowContext c{
            .lock = ZTLockContext{m_client.get(), &m_bus, kCustomer, kAnna, ZTTextLanguage::en},
            .applicationId = u"files-app"_qs};
        c.ask = [this](ZTFlowQuestion question) -> QCoro::Task<bool> {
            asked.append(question.title + u": "_qs + question.question);
            co_return answer;
        };
        c.newAddress = [this] { return u"job-%1"_qs.arg(++m_addresses); };
        c.onTalkback = [this](const QString &address, bool held) {
            talkbacks.append((held ? u"+"_qs : u"-"_qs) + address);
        };
        c.setBusy = [this](bool busy) { this->busy.append(busy); };
        return c;
    }

    QStringList errors()
    {
        drainMicrotasks();
        QStringList out;
        for (const SimpleErrorEvent &e : m_errors.events)
            out.append(e.detail ? e.message + u" / "_qs + *e.detail : e.message);
        return out;
    }
    // The status lines of the application named so, "<name>: <message>" ("<name>: " when
    // cleared).
    QStringList statusLines(const QString &name)
    {
        drainMicrotasks();
        QStringList out;
        for (const StatusMessageEvent &e : m_status.events) {
            if (e.name == name)
                out.append(e.name + u": "_qs + e.message);
        }
        return out;
    }
    QList<RecordedRequest> calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method));
    }

    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<SimpleWarningEvent> m_warnings{m_bus};
    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    HeardOnBus<StatusMessageEvent> m_status{m_bus};
    std::vector<ZTStreamSubscription> m_pushes;
    bool answer = true;
    QStringList asked;
    QStringList talkbacks;
    QList<bool> busy;

private:
    int m_addresses = 0;
};

} // namespace zt
