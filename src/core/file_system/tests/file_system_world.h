#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"
#include "../../tests/models/user_info/user_info_fixture.h"

#include "core/application/corvane_application_impl.h"
#include "core/composition/zt_provide_core.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"

#include <QLocale>

#include <memory>

namespace zt {

// One Porvelt account signed in on the demo server with the stores the Files application reads
// (definitions, groups and users fetched, folders and files empty), the real application
// object for the settings cookie and the customer configuration's defaults, no window.
class FileSystemWorldTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Signs in; the account's user record is found by its sign-in id.
    void signInAs(const QString &email, const QString &password, qint64 authId)
    {
        ASSERT_TRUE(signIn(email, password));
        m_session.signedIn = true;
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_model);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model);
        m_cache = std::make_unique<SimpleCaching>(m_bus);
        m_folders = std::make_unique<FoldersStore>(*m_client, m_bus, *m_cache, *m_model,
                                                   *m_definitions, kPorvelt);
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model);
        m_application = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        m_model->setMetaParameterSource(&m_customerConfiguration);
        m_model->setUserGroupsStore(m_groups.get(),
                                    [store = m_groups.get()] { return store->fetch(); });
        m_model->setMetadataDefinitionsStore(m_definitions.get());
        runTask(m_customers->fetchById(kPorvelt));
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(authId));
        ASSERT_TRUE(user);
        // A root user's own customer is not Porvelt.
        if (user->customerId != kPorvelt)
            runTask(m_customers->fetchById(user->customerId));
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks(); // the stores take the model's customer
        runTask(m_definitions->fetch());
        runTask(m_groups->fetch());
        runTask(m_users->fetch());
        m_model->refreshUserGroups();
        // The application object keeps the settings as this user's from now on.
        m_bus.fire(UserInfoEvent{m_model.get(), m_model->user()});
        drainMicrotasks();
        m_server.clearRequests();
    }
    void signInAsAnna() { signInAs(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs, 102); }
    void signInAsBas() { signInAs(u"bas@porvelt.example"_qs, u"demo-bas-103"_qs, 103); }
    void signInAsRoot() { signInAs(u"root@zelmo-tarrowin.example"_qs, u"demo-root-101"_qs, 101); }

    void TearDown() override
    {
        m_state.reset();
        drainMicrotasks();
        m_application.reset();
        m_files.reset();
        m_folders.reset();
        m_cache.reset();
        m_users.reset();
        m_definitions.reset();
        m_groups.reset();
        m_model.reset();
        m_customers.reset();
        drainMicrotasks();
        QLocale::setDefault(m_locale);
    }

    // The signed-in world in a scope, as the program's root scope provides it to a screen.
    void provideWorld(ZTProvider &scope)
    {
        scope.provideExternal<Client>(m_client.get());
        provideServices(scope, *m_client);
        scope.provideExternal<ZTEventBus>(&m_bus);
        scope.provideExternal<IApplication>(m_application.get());
        scope.provideExternal<ZTUserInfoModel>(m_model.get());
        scope.provideExternal<FoldersStore>(m_folders.get());
        scope.provideExternal<FilesStore>(m_files.get());
        scope.provideExternal<UsersStore>(m_users.get());
        scope.provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        scope.provideExternal<ZTCustomerConfiguration>(&m_customerConfiguration);
    }

    ZTFileSystemServices services()
    {
        ZTFileSystemServices s;
        s.client = m_client.get();
        s.bus = &m_bus;
        s.application = m_application.get();
        s.userInfo = m_model.get();
        s.folders = m_folders.get();
        s.files = m_files.get();
        s.users = m_users.get();
        s.definitions = m_definitions.get();
        s.configuration = &m_customerConfiguration;
        return s;
    }
    // A new state for the payload (a JSON object text), started and settled.
    ZTFileSystemState &open(const QString &payload = {},
                            ZTFileSystemState::Options options = {
                                .splitterSaveDelay = std::chrono::milliseconds(20)})
    {
        m_state.reset();
        const ZTFileSystemAppParameters parameters =
            payload.isEmpty() ? ZTFileSystemAppParameters()
                              : ZTFileSystemAppParameters(JsonObjectV2::fromJsonString(payload));
        m_state = std::make_unique<ZTFileSystemState>(parameters, services(), options);
        runTask(m_state->start());
        drainMicrotasks();
        return *m_state;
    }
    // The stored settings cookie of the Files application, parsed; empty before any save.
    JsonObjectV2 storedSettings()
    {
        drainMicrotasks();
        const QString text = runTask(m_application->getCookie(m_state->cookieSettingsName() + u'-' +
                                                              ZTCookieSettings::clientTag()));
        return JsonObjectV2::fromJsonString(text);
    }
    // Whether the stored settings come to hold that JSON value under the key; the state's saves
    // are not awaited, so this waits for them.
    bool storedAs(const QString &key, const QByteArray &json)
    {
        return waitUntil([&] { return writeJson(storedSettings().getField(key)) == json; });
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }
    QStringList errors()
    {
        drainMicrotasks();
        QStringList messages;
        for (const SimpleErrorEvent &e : m_errors.events)
            messages.append(e.message);
        return messages;
    }

    const QLocale m_locale; // the default before, put back at the end
    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    ZTCustomerConfiguration m_customerConfiguration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<UsersStore> m_users;
    std::unique_ptr<SimpleCaching> m_cache;
    std::unique_ptr<FoldersStore> m_folders;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<CorvaneApplicationImpl> m_application;
    std::unique_ptr<ZTFileSystemState> m_state;
};

} // namespace zt
