#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"

#include "core/events/app_events.h"
#include "core/file_system/zt_file_selection.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <functional>

namespace zt {

// A registry that knows the tags its rule names and builds nothing.
class KnownTagsFactory final : public IWidgetFactory
{
public:
    explicit KnownTagsFactory(std::function<bool(const QString &)> known)
        : m_known(std::move(known))
    {}
    std::optional<Constructor> factory(const QString &) const override { return std::nullopt; }
    QWidget *create(const QString &, const ZTComponentContext &, const std::optional<QString> &,
                    const std::optional<JsonMap> &, QWidget *) const override
    {
        return nullptr;
    }
    bool isRegistered(const QString &tag) const override { return m_known(tag); }

private:
    std::function<bool(const QString &)> m_known;
};

// anna (user record 702) signed in to the demo's Porvelt (2) over real sockets, with the
// messages of the bus and the locks the server holds.
class FileSystemClientTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kAnnaRecord = 702;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_server.clearRequests();
    }

    ZTLockContext context()
    {
        return ZTLockContext{m_client.get(), &m_bus, kPorvelt, kAnnaRecord, ZTTextLanguage::en};
    }
    QList<EntityLocks::Lock> heldBy(qint64 userId) const
    {
        QList<EntityLocks::Lock> held;
        for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
            if (lock.userId == userId)
                held.append(lock);
        }
        return held;
    }
    template <class E>
    static QStringList messagesOf(const HeardOnBus<E> &heard)
    {
        drainMicrotasks();
        QStringList out;
        for (const E &e : heard.events)
            out.append(e.message);
        return out;
    }
    QStringList errors() { return messagesOf(m_errors); }
    // A new round of a table: the server's generator with that many consumers, no requests,
    // no template updates and no messages heard yet.
    void startGeneratorRound(qint64 consumers)
    {
        m_served->generators.clear();
        m_served->generators.switches.consumers = consumers;
        m_server.clearRequests();
        m_errors.events.clear();
    }

    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
};

} // namespace zt
