/*
 * Builds the client side of a list test against the demo server: signed-in account, stores, user
 * model, application object and one list state at a time. A test first calls one of the sign-in
 * methods, which creates the objects, and then open, which wires them into services, makes the
 * state and runs its start. Work is driven by hand through runTask and drainMicrotasks, so what
 * was queued is done before a test looks at the result. Recorded server requests are cleared after
 * setup steps, which lets a test count its own calls.
 */
#pragma once

#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"
#include "../../tests/models/user_info/user_info_fixture.h"

#include "core/admin/zt_list_app_state.h"
#include "core/application/corvane_application_impl.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "zt_counting_uuids.h"

#include <QLocale>

#include <memory>

namespace zt {

// The typed list filters of each list's record class.
inline std::unique_ptr<ZTListAppFiltering> listAppFilteringFor(ZTListAppKind kind)
{
    switch (kind) {
    case ZTListAppKind::users:
        return ZTListAppFiltering::of<CorvaneUser>();
    case ZTListAppKind::userGroups:
        return ZTListAppFiltering::of<CorvaneUserGroup>();
    case ZTListAppKind::userSettings:
        return ZTListAppFiltering::of<CorvaneUserSetting>();
    case ZTListAppKind::customers:
        return ZTListAppFiltering::of<CorvaneCustomer>();
    case ZTListAppKind::metadataDefinitions:
        return ZTListAppFiltering::of<CorvaneMetadataDefinition>();
    case ZTListAppKind::importDefinitions:
        return ZTListAppFiltering::of<CorvaneImportDefinition>();
    }
    // Reached for a kind without a case above; a new kind needs its record class added to the
    // switch.
    return nullptr;
}

// An account signed in on the demo server with the stores the lists read (definitions, groups
// and users fetched), the real application object for the settings cookie, no window. A state
// made by open() is started and settled.
class ListAppWorldTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;
    // These are user record ids, not the sign-in ids passed to signInAs: sign-in id 102 belongs to
    // record 702.
    static constexpr qint64 kAnnaRecord = 702;
    static constexpr qint64 kBasRecord = 703;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        // Fixes how default-locale dates and numbers are written, so expected texts don't depend
        // on the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void TearDown() override
    {
        // Objects go in the reverse order of their creation: the state points to the stores, the
        // stores refer to the model, and the model refers to the customers store. Resetting the
        // model earlier would leave the stores with a dangling reference.
        m_state.reset();
        drainMicrotasks();
        m_application.reset();
        m_importDefinitions.reset();
        m_users.reset();
        m_definitions.reset();
        m_groups.reset();
        m_model.reset();
        m_customers.reset();
        // Drained again for work queued while the objects were being destroyed.
        drainMicrotasks();
        QLocale::setDefault(m_locale);
    }

    // Signs in; the account's user record is found by its sign-in id. fetchUsers false leaves
    // the users store empty.
    void signInAs(const QString &email, const QString &password, qint64 authId,
                  bool fetchUsers = true)
    {
        ASSERT_TRUE(signIn(email, password));
        m_session.signedIn = true;
        // The order follows the references: the customers store comes before the model that takes
        // it, and the model before the stores that take it.
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        m_groups = std::make_unique<UserGroupsStore>(*m_client, m_bus, *m_model);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model);
        m_users = std::make_unique<UsersStore>(*m_client, m_bus, *m_model);
        m_importDefinitions = std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, *m_model);
        m_application = std::make_unique<CorvaneApplicationImpl>(m_bus, *m_client);
        // The model and these stores need each other, so the model is built without them and gets
        // them here. It borrows the raw pointers; the fixture stays the owner.
        m_model->setUserGroupsStore(m_groups.get(),
                                    [store = m_groups.get()] { return store->fetch(); });
        m_model->setMetadataDefinitionsStore(m_definitions.get());
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(authId));
        ASSERT_TRUE(user);
        // The customer is fetched before the model is given the user who belongs to it.
        runTask(m_customers->fetchById(user->customerId));
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks(); // the stores take the model's customer
        runTask(m_definitions->fetch());
        runTask(m_groups->fetch());
        if (fetchUsers)
            runTask(m_users->fetch());
        // Comes after the groups fetch, so the model works with a filled groups store.
        m_model->refreshUserGroups();
        // The application object keeps the settings as this user's from now on.
        m_bus.fire(UserInfoEvent{m_model.get(), m_model->user()});
        drainMicrotasks();
        // Drops the requests of the sign-in itself, so that counts made with calls start at zero
        // for the test.
        m_server.clearRequests();
    }
    void signInAsAnna() { signInAs(u"anna@porvelt.example"_qs, u"demo-anna-102"_qs, 102); }
    void signInAsBas() { signInAs(u"bas@porvelt.example"_qs, u"demo-bas-103"_qs, 103); }
    // The root user acting for Porvelt, the users store as the test wants it.
    void signInAsRootForPorvelt()
    {
        signInAs(u"root@zelmo-tarrowin.example"_qs, u"demo-root-101"_qs, 101, false);
        // findById reads what the store already holds, so the customer has to be fetched first.
        runTask(m_customers->fetchById(kPorvelt));
        m_model->setImpersonateFor(m_customers->findById(kPorvelt));
        drainMicrotasks(); // the users store starts empty in the customer acted for
        m_server.clearRequests();
    }

    ZTListAppServices services(ZTListAppKind kind)
    {
        // All pointers are borrowed from the fixture, so a sign-in must have run before, and the
        // services must not be used after TearDown.
        ZTListAppServices s;
        s.client = m_client.get();
        s.bus = &m_bus;
        s.application = m_application.get();
        s.userInfo = m_model.get();
        s.definitions = m_definitions.get();
        s.userGroups = m_groups.get();
        s.users = m_users.get();
        s.uuids = &m_uuids;
        // records is the store whose rows the list shows. It is set in addition to the fixed
        // stores above, so for users the same store appears both as users and as records.
        switch (kind) {
        case ZTListAppKind::users:
            s.records = m_users.get();
            break;
        case ZTListAppKind::userGroups:
            s.records = m_groups.get();
            break;
        case ZTListAppKind::customers:
            s.records = m_customers.get();
            break;
        case ZTListAppKind::metadataDefinitions:
            s.records = m_definitions.get();
            break;
        case ZTListAppKind::importDefinitions:
            s.records = m_importDefinitions.get();
            break;
        // No store of the fixture holds user settings, so records keeps its default.
        case ZTListAppKind::userSettings:
            break;
        }
        return s;
    }
    // A new state of that list, not started.
    ZTListAppState &make(ZTListAppKind kind, ZTListAppServices s)
    {
        // The old state goes before the new one is built, so two never exist side by side. A
        // reference from an earlier make or open is dangling from here on.
        m_state.reset();
        ZTApplicationInfo info;
        info.componentId = u"list-app-1"_qs;
        info.componentTag = ZTListAppProfile::of(kind).tag;
        m_state = std::make_unique<ZTListAppState>(ZTListAppProfile::of(kind), info, std::move(s),
                                                   listAppFilteringFor(kind));
        return *m_state;
    }
    ZTListAppState &open(ZTListAppKind kind) { return open(kind, services(kind)); }
    ZTListAppState &open(ZTListAppKind kind, ZTListAppServices s)
    {
        ZTListAppState &state = make(kind, std::move(s));
        // Runs start to its end and then the work it queued, so the caller gets a settled state.
        runTask(state.start());
        drainMicrotasks();
        return state;
    }

    // The stored settings of that name for the signed-in user, as text; empty before any save.
    QString storedText(const QString &name)
    {
        // Lets a save that is still queued go through before the cookie is read.
        drainMicrotasks();
        return runTask(m_application->getCookie(name + u'-' + ZTCookieSettings::clientTag()));
    }
    void store(const QString &name, const QString &text)
    {
        // Uses the same key as storedText, the name and the client tag joined by a hyphen, so a
        // text stored here is what storedText reads back. The request for it is cleared, as it
        // belongs to the preparation.
        runTask(m_application->setCookie(name + u'-' + ZTCookieSettings::clientTag(), text));
        m_server.clearRequests();
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }
    // How many streams were opened on that method of that group.
    qsizetype streamsOpened(const QString &endpoint, const QString &method) const
    {
        qsizetype opened = 0;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            // A frame that is not a map, or has no data map, gives a null pointer here and counts
            // as 0. A non-null data also proves that frame is non-null, so the tests below may
            // dereference both.
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            // Adds 1 only if type, endpoint and method all match. Frames are counted, so a stream
            // opened twice on the same method gives 2.
            opened += data && frame->value(u"type").toString() == u"omsc" &&
                      data->value(u"en").toString() == endpoint &&
                      data->value(u"m").toString() == method;
        }
        return opened;
    }
    // A setting of that user of Porvelt on the server.
    void addSetting(qint64 id, qint64 userId, const QString &name)
    {
        CorvaneUserSetting setting;
        setting.id = id;
        setting.version = 1;
        setting.customerId = kPorvelt;
        setting.userId = userId;
        setting.name = name;
        setting.active = true;
        // Written straight into the served records, without a client request: nothing is added to
        // the counted calls, and the client learns of the setting only when it next reads from the
        // server.
        m_served->records.write(u"CorvaneUserSetting"_qs, setting.toMap());
    }

    // Initialized when the fixture is constructed, which is before SetUp changes the default
    // locale.
    const QLocale m_locale; // the default before, put back at the end
    // Declared ahead of the listener and the stores that take it by reference. Members are
    // destroyed in reverse order, so the bus outlives them.
    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    testing::CountingUuids m_uuids;
    // From here on the declarations follow the creation order, so destruction without TearDown
    // would still take the state first and the customers store last. Keep a new store below the
    // model it refers to.
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<UserGroupsStore> m_groups;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<UsersStore> m_users;
    std::unique_ptr<ImportDefinitionsStore> m_importDefinitions;
    std::unique_ptr<CorvaneApplicationImpl> m_application;
    std::unique_ptr<ZTListAppState> m_state;
};

} // namespace zt
