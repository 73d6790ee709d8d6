#pragma once

#include "signed_in_widget_test.h"

#include "core/application/corvane_application_impl.h"
#include "core/events/app_events.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/stores/zt_record_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/records/entity_records.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace zt::lists_test {

using namespace Qt::StringLiterals;

struct AlwaysSignedIn final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 2; }
};

// The store kit over files, filled by the test: the lists read it as they read any store.
class ListedFiles final : public ZTRecordStore<CorvaneFile>
{
public:
    ZT_DECLARE_LOGGER("ListedFiles")
    explicit ListedFiles(ZTEventBus &bus)
        : ZTRecordStore(logger(), bus, user(), EntityClass::CorvaneFile, std::nullopt,
                        RecordStoreDelays{.notifyMs = 1, .storageReportMs = 1})
    {}
    // Stored silently, as a load stores: the test notifies when it wants to.
    void put(qint64 id, const QString &name, qint64 version = 1, qint64 parent = 402)
    {
        CorvaneFile file = CorvaneFile::empty();
        file.id = id;
        file.customerId = 2;
        file.parentId = parent;
        file.name = name;
        file.sortKey = name;
        file.version = version;
        doUpdate(std::make_shared<const CorvaneFile>(file), {.force = true, .silent = true});
    }
    // A record of the test's own making, stored silently.
    void store(const CorvaneFile &file)
    {
        doUpdate(std::make_shared<const CorvaneFile>(file), {.force = true, .silent = true});
    }
    void fill(int count, qint64 firstId = 1)
    {
        for (int i = 0; i < count; ++i)
            put(firstId + i, u"file-%1"_s.arg(i, 3, 10, QLatin1Char('0')));
    }

private:
    static IStoreUserInfo &user()
    {
        static AlwaysSignedIn instance;
        return instance;
    }
};

// English texts while it lives.
struct EnglishTexts
{
    EnglishTexts() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishTexts() { QLocale::setDefault(previous); }
    const QLocale previous;
};

// A shown host whose scope holds the files and the list filters, as a list application's does.
struct ListHost
{
    ListHost()
        : host(std::make_unique<QWidget>())
    {
        auto *scope = new ZTProvider(host.get());
        scope->provideExternal<ListedFiles>(&files);
        scope->provideExternal<ZTListFilteringModel<CorvaneFile>>(&filtering);
        scope->provideExternal<ZTEventBus>(&bus);
        host->resize(800, 400);
        host->show();
    }
    ~ListHost()
    {
        host.reset();
        drainMicrotasks();
    }
    // A list's context: the host's bus.
    ZTComponentContext context()
    {
        ZTComponentContext made;
        made.bus = &bus;
        return made;
    }
    ZTEventBus bus;
    ListedFiles files{bus};
    ZTListFilteringModel<CorvaneFile> filtering;
    std::unique_ptr<QWidget> host;
};

// Signed in as anna with the application object over the server's user settings, provided in
// the host's scope.
class SignedInSettingsTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_app = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        m_scope->provideExternal<IApplication>(m_app.get());
        m_bus.fire(SignedInEvent{});
        m_bus.fire(UserInfoEvent{m_model.get(), m_model->user()});
        drainMicrotasks();
        m_server.clearRequests();
    }
    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        m_app.reset();
        SignedInWidgetTest::TearDown();
    }
    // anna's setting of that name, as stored on the server; none when there is none.
    std::optional<QString> stored(const QString &name) const
    {
        const JsonMapPtr found = m_served->settings.find(kPorvelt, kAnnaUser, name);
        return found ? std::optional(found->value(u"setting").toString()) : std::nullopt;
    }
    void seed(const QString &name, const QString &text)
    {
        JsonMapPtr setting = JsonMap::create();
        setting->set(u"customerId"_s, kPorvelt);
        setting->set(u"userId"_s, kAnnaUser);
        setting->set(u"name"_s, name);
        setting->set(u"setting"_s, text);
        setting->set(u"active"_s, true);
        setting->set(u"createdAt"_s, u"2026-02-01T09:00:00.000Z"_s);
        m_served->records.write(u"CorvaneUserSetting"_s, setting);
    }

    static constexpr qint64 kAnnaUser = 702;
    std::unique_ptr<CorvaneApplicationImpl> m_app;
};

} // namespace zt::lists_test
