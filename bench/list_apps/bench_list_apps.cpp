// The administration lists' figures: the users' group filter (all, not, any of three groups)
// over 20,000 users against a plain loop over the same id sets, and the users' JSON export of
// 5,000 users without links against the template's export of them. Then, over 10,000 user
// groups with metadata, each listing
// definitions and groups by id: the JSON export (copy, rewrite, names for ids, two-space text)
// against writing the same records' JSON maps indented by the project's writer; and, offscreen,
// the user-groups tab over a store of 10,000 groups from its making until its list's first rows
// are painted, against a bare record list over the same store with the same columns.
#include "../common/bench_component_window.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_record_list_first_paint.h"
#include "../common/bench_summary.h"
#include "../common/bench_uploader_world.h"
#include "application/applications/admin/zt_list_apps.h"
#include "core/admin/zt_list_app_export.h"
#include "core/admin/zt_users_export.h"
#include "core/admin/zt_users_rules.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "test_server/loopback_server.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include <QCoro/QCoroTask>

namespace zt {

namespace bench_list_apps {

using namespace Qt::StringLiterals;

// The record count for the export, the stream script and the tab's store. The printed label in
// main() repeats it as text.
constexpr int kGroups = 10'000;

struct Fixture
{
    QList<std::shared_ptr<const IDatabaseObject>> records;
    ZTListAppExport::Names names;
    // A copy of the shared profile, because the constructor may fill in its key lists.
    ZTListAppProfile profile = ZTListAppProfile::of(ZTListAppKind::userGroups);

    Fixture()
    {
        // The template's keys where the row does not carry them.
        if (profile.exportRemovedKeys.isEmpty())
            profile.exportRemovedKeys = {u"id"_s,        u"version"_s,   u"customerId"_s,
                                         u"userInfo"_s,  u"createdBy"_s, u"updatedBy"_s,
                                         u"createdAt"_s, u"updatedAt"_s, u"copyOfId"_s};
        if (profile.exportRemovedMetadataKeys.isEmpty())
            profile.exportRemovedMetadataKeys = {u"id"_s, u"customerId"_s, u"belongsToId"_s,
                                                 u"definitionId"_s};
        // Names exist for definitions 1 to 20 only. Each group below also refers to 99, so the
        // export meets an id without a name in every record.
        for (qint64 id = 1; id <= 20; ++id)
            names.definitions.insert(id, u"definition%1"_s.arg(id));
        for (int i = 0; i < kGroups; ++i) {
            auto group = std::make_shared<CorvaneUserGroup>();
            group->id = 100'000 + i;
            group->customerId = 2;
            group->name = u"Group %1"_s.arg(i);
            group->description = u"The description of group %1"_s.arg(i);
            group->version = 3;
            group->createdAt = ZTDateTime::now();
            // The third id runs through 3 to 20 and starts over: i = 17 gives 20, i = 18 gives 3.
            group->metadataDefinitionIds = QList<qint64>{1, 2, 3 + i % 18, 99};
            // Each group points to the next one and the last back to the first: i = 9,999 gives
            // 100,000. Id 7 belongs to no group here and so has no name.
            group->userGroupIds = QList<qint64>{100'000 + (i + 1) % kGroups, 7};
            // The metadata is optional and has to be created before entries can be appended to it.
            group->metadata.emplace();
            for (int k = 0; k < 3; ++k) {
                CorvaneUserGroupMetadata entry;
                // Three ids per group without overlap: group 0 takes 1,000,000 to 1,000,002, group
                // 1 starts at 1,000,003.
                entry.id = 1'000'000 + i * 3 + k;
                entry.customerId = 2;
                entry.belongsToId = *group->id;
                entry.definitionId = 1 + k;
                entry.key = u"definition%1"_s.arg(1 + k);
                entry.value = u"value %1 of %2"_s.arg(k).arg(i);
                entry.type = u"String"_s;
                group->metadata->append(entry);
            }
            // Filled group by group, so the name of the next group, referred to above, is there
            // only once the loop has ended. Exports must wait for the complete fixture.
            names.userGroups.insert(*group->id, group->name);
            records.append(group);
        }
    }
};

std::unique_ptr<Fixture> g_fixture;
Fixture &fixture()
{
    // Built on first use, before the timed loop of whichever benchmark asks first, and shared by
    // the later ones. main() drops it.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void BM_ListAppExport(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTListAppExport::text(f.profile, f.records, f.names));
}

void BM_IndentedMaps(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // List and maps are built anew in each iteration, so the baseline also pays for turning
        // records into maps. It keeps every key and leaves the ids as numbers, which makes the
        // difference to the export the cost of its rewriting.
        JsonValue list = JsonValue::newList();
        for (const auto &record : f.records)
            list.listIf()->push_back(JsonValue(record->toMap()));
        benchmark::DoNotOptimize(writeJson(list, 2));
    }
}

// ---- the users: the group filter over 20,000 users, the export of 5,000 users

constexpr int kFilterUsers = 20'000;
// The first 5,000 of the filter's users, in richer copies.
constexpr int kExportUsers = 5'000;
const QSet<qint64> kTicked{11, 12, 13};

struct UsersFixture
{
    // The two lists hold separate objects: users carries only what the group filter needs,
    // exported the copies with dates, definitions and fields.
    QList<std::shared_ptr<const CorvaneUser>> users;
    QList<std::shared_ptr<const IDatabaseObject>> exported;

    UsersFixture()
    {
        for (int i = 0; i < kFilterUsers; ++i) {
            auto user = std::make_shared<CorvaneUser>();
            user->id = 200'000 + i;
            user->customerId = 2;
            user->name = u"User %1"_s.arg(i);
            // Lists of zero to four of twenty groups; every tenth user without a list.
            if (i % 10 != 0) {
                QList<qint64> groups;
                // User 4 gets 9, 12, 15 and 18, of which 12 is ticked. User 5 gets a list that is
                // present but empty, unlike user 10, who has none; the plain loop below tells
                // these two apart.
                for (int k = 0; k < i % 5; ++k)
                    groups.append(1 + (i * 7 + k * 3) % 20);
                user->userGroupIds = groups;
            }
            users.append(user);
            if (i < kExportUsers) {
                // A copy, since the same record is already in users and must not gain the fields
                // set below.
                auto withFields = std::make_shared<CorvaneUser>(*user);
                withFields->version = 2;
                withFields->createdAt = ZTDateTime::now();
                withFields->loginAt = ZTDateTime::now();
                // Definition 3 has neither a field here nor a name in the export benchmarks, so it
                // is the unnamed id of each user.
                withFields->metadataDefinitionIds = QList<qint64>{1, 2, 3};
                withFields->setField(u"definition1"_s, FieldValue(u"user%1@example.org"_s.arg(i)),
                                     u"String"_s);
                withFields->setField(u"definition2"_s, FieldValue(u"Afdeling %1"_s.arg(i % 9)),
                                     u"String"_s);
                exported.append(withFields);
            }
        }
    }
};

std::unique_ptr<UsersFixture> g_users;
UsersFixture &usersFixture()
{
    if (!g_users)
        g_users = std::make_unique<UsersFixture>();
    return *g_users;
}

// Text definitions by name, none of them a link.
class TextDefinitions final : public IMetadataDefinitionLookup
{
public:
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override
    {
        return nullptr;
    }
    // Answers any name with a new text definition, so each lookup made during the export adds an
    // allocation to the measured time.
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        auto definition = std::make_shared<CorvaneMetadataDefinition>();
        definition->name = name;
        definition->inputType = u"TextInput"_s;
        return definition;
    }
};

void groupFilter(benchmark::State &state, BooleanOperation operation)
{
    const UsersFixture &f = usersFixture();
    // The predicate is made once outside the loop. Only its calls are timed, one for each user.
    const auto keep = ZTUserGroupsFilter::keep(operation, kTicked);
    for (auto _ : state) {
        qsizetype kept = 0;
        for (const auto &user : f.users)
            kept += keep(*user);
        benchmark::DoNotOptimize(kept);
    }
}

// The same sets tested by hand: shared ids counted in a plain loop.
void plainGroupLoop(benchmark::State &state, BooleanOperation operation)
{
    const UsersFixture &f = usersFixture();
    for (auto _ : state) {
        qsizetype kept = 0;
        for (const auto &user : f.users) {
            // A user without a list is kept by "any" and by neither of the others. A present but
            // empty list gives the reverse for "not": nothing is shared, so the user is kept.
            if (!user->userGroupIds) {
                kept += operation == BooleanOperation::any;
                continue;
            }
            // A set and not a counter, because an id repeated in a user's list would count twice
            // and could pass for two ticked groups under "all".
            QSet<qint64> shared;
            for (const qint64 id : *user->userGroupIds) {
                if (kTicked.contains(id))
                    shared.insert(id);
            }
            // The last branch is "all": as many shared ids as ticked ones, here three. User 4
            // shares only 12, so "any" keeps that user while "not" and "all" do not.
            kept += operation == BooleanOperation::any    ? !shared.isEmpty()
                    : operation == BooleanOperation::not_ ? shared.isEmpty()
                                                          : shared.size() == kTicked.size();
        }
        benchmark::DoNotOptimize(kept);
    }
}

void BM_UsersExport(benchmark::State &state)
{
    const UsersFixture &f = usersFixture();
    const TextDefinitions definitions;
    // Has to agree with the field names set in UsersFixture, definition1 and definition2.
    const ZTRecordExportNames names{{{1, u"definition1"_s}, {2, u"definition2"_s}}, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QCoro::waitFor(ZTUsersJsonExport::text(f.exported, names, &definitions, {})));
}

void BM_TemplateExportOfUsers(benchmark::State &state)
{
    const UsersFixture &f = usersFixture();
    const ZTRecordExportNames names{{{1, u"definition1"_s}, {2, u"definition2"_s}}, {}};
    // Taken by reference and unchanged, unlike the copy in Fixture.
    const ZTListAppProfile &profile = ZTListAppProfile::of(ZTListAppKind::users);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZTListAppExport::text(profile, f.exported, names));
}

// One pair per operation, each its own name in the summary.
void BM_GroupFilterAll(benchmark::State &state)
{
    groupFilter(state, BooleanOperation::all);
}
void BM_GroupLoopAll(benchmark::State &state)
{
    plainGroupLoop(state, BooleanOperation::all);
}
void BM_GroupFilterNot(benchmark::State &state)
{
    groupFilter(state, BooleanOperation::not_);
}
void BM_GroupLoopNot(benchmark::State &state)
{
    plainGroupLoop(state, BooleanOperation::not_);
}
void BM_GroupFilterAny(benchmark::State &state)
{
    groupFilter(state, BooleanOperation::any);
}
void BM_GroupLoopAny(benchmark::State &state)
{
    plainGroupLoop(state, BooleanOperation::any);
}

// Wall time, so that time spent waiting in an event loop or in other threads counts too, which the
// CPU time of this thread would miss. Both sides of a ratio use the same clock.
BENCHMARK(BM_GroupFilterAll)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupLoopAll)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupFilterNot)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupLoopNot)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupFilterAny)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupLoopAny)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsersExport)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateExportOfUsers)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ListAppExport)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndentedMaps)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- the tab's first paint

constexpr qint64 kTabCustomer = 3;
// The limit for each single wait: filling the store, and painting the first rows of one tab or
// list.
constexpr int kTabWaitMs = 60'000;
const QString kTabId = u"list-app-1"_s;

// Settings that answer at once and are empty: the tab's defaults, no server.
class InstantSettings final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    // Handed out by reference, so what one tab writes here is still there for the next one opened.
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

// The customer's groups as the server streams them, each wrapped with its class name.
StreamScript tabGroups(const Protocol &protocol)
{
    StreamScript script;
    script.items.reserve(kGroups);
    for (int i = 0; i < kGroups; ++i) {
        CorvaneUserGroup group = CorvaneUserGroup::empty();
        group.id = 100'000 + i;
        group.customerId = kTabCustomer;
        // Padded to five digits, as in "Group 00042", so that sorting the names as text gives the
        // same order as the ids.
        group.name = u"Group %1"_s.arg(i, 5, 10, QChar(u'0'));
        group.description = u"The description of group %1"_s.arg(i);
        group.version = 3;
        group.active = true;
        script.items.append(protocol.wrapWithClassName(std::any(group)));
    }
    return script;
}

// The signed-in uploader, a store loaded once with the 10,000 groups from a loopback server
// (only while it is filled: nothing is asked afterwards) and a shown window whose scope holds
// what the tab reads above itself.
struct TabWorld
{
    // The members stand in order of dependence and are destroyed in reverse: the window with its
    // widgets first, then the scope, the store, its client and the server. Moving one can leave a
    // later member with a dangling reference.
    bench::UploaderWorld signedIn{kTabCustomer};
    QTemporaryDir folder;
    LoopbackServer server;
    std::unique_ptr<Client> client;
    std::unique_ptr<UserGroupsStore> store;
    InstantSettings settings;
    ZTProvider root;
    std::unique_ptr<bench::ComponentWindow> window;
    // The tab's list's own, for the bare list: the same columns, page and cells.
    ZTRecordListParams listParams;
    // Becomes true only at the end of the constructor. Each early return leaves it false, and
    // tabWorld() then answers null.
    bool ready = false;

    TabWorld()
    {
        if (!server.listen())
            return;
        SessionKeyStore::Options keys;
        // Session keys go to files in the temporary folder, not to the system's secret store, so a
        // run leaves nothing behind there.
        keys.useSecretStore = false;
        keys.fileFolder = folder.path();
        client = std::make_unique<Client>(server.address(), std::make_shared<SessionKeyStore>(keys),
                                          nullptr);
        // The script is wrapped with the client's own protocol, so the client has to exist first,
        // and it must be in place before the event below makes the store ask for its groups.
        server.sockets().setStream(u"corvaneUserGroupPersister"_s, u"find"_s,
                                   tabGroups(client->protocol()));
        store = std::make_unique<UserGroupsStore>(
            *client, signedIn.bus, signedIn.session(),
            RecordStoreDelays{.notifyMs = 0, .storageReportMs = 0});
        // The store takes the customer and streams its groups in.
        signedIn.bus.fire(UserInfoModelEvent{});
        if (!bench::runUntil([this] { return store->length() == kGroups; }, kTabWaitMs))
            return;
        root.provideExternal<ZTEventBus>(&signedIn.bus);
        // This is the signed-in client, not the loopback one that filled the store. The scope gets
        // bare pointers to objects owned by the members above, which outlive it.
        root.provideExternal<Client>(signedIn.client.get());
        root.provideExternal<ZTUserInfoModel>(signedIn.users.get());
        root.provideExternal<IApplication>(&settings);
        root.provideExternal<UserGroupsStore>(store.get());
        window = std::make_unique<bench::ComponentWindow>(root, QSize(1200, 800));
        // One tab is opened before any timing, to read the list parameters it really uses. This
        // also takes one-time costs of a first opening out of the measurements.
        ZTListApp *tab = makeTab();
        if (!tab)
            return;
        // Copied by value, because the tab is deleted just below. The toolbar is cleared, so the
        // bare list is measured without one.
        listParams = tab->list()->params();
        listParams.toolbar = nullptr;
        delete tab;
        // Runs what the tab and its deletion left queued, so that the first timed opening does not
        // pay for it.
        drainMicrotasks();
        ready = true;
    }

    // The tab made, placed and run until its list's first rows are painted; null when they
    // never were.
    ZTListApp *makeTab()
    {
        ZTApplicationInfo info;
        info.componentId = kTabId;
        info.componentTag = ZTComponentTags::userGroupsApp;
        // The cast is unchecked and relies on create() handing out a ZTListApp for this tag.
        auto *tab = static_cast<ZTListApp *>(ZTUserGroupsApp::create(
            componentContextOf(*window->scope), kTabId, info.toMap(), window->host.get()));
        window->host->layout()->addWidget(tab);
        if (!bench::paintFirstRows([tab] { return tab->list(); }, kGroups, kTabWaitMs)) {
            // A tab that never painted is removed here, since it would otherwise stay in the
            // host's layout beside the next one.
            delete tab;
            return nullptr;
        }
        return tab;
    }

    // The bare list over the same store, placed and run until its first rows are painted.
    ZTRecordListWidget *makeBareList()
    {
        // Takes the store directly, where the tab finds it through the scope.
        auto *list = new ZTRecordList<UserGroupsStore, CorvaneUserGroup>(
            componentContextOf(*window->scope), listParams, *store, window->host.get());
        window->host->layout()->addWidget(list);
        if (!bench::paintFirstRows([list] { return list; }, kGroups, kTabWaitMs)) {
            delete list;
            return nullptr;
        }
        return list;
    }
};

std::unique_ptr<TabWorld> g_tabWorld;
TabWorld *tabWorld()
{
    // Built once even when that fails: a world that is not ready is kept, so the second benchmark
    // skips at once and does not wait for the load again.
    if (!g_tabWorld)
        g_tabWorld = std::make_unique<TabWorld>();
    return g_tabWorld->ready ? g_tabWorld.get() : nullptr;
}

void BM_UserGroupsTabFirstPaint(benchmark::State &state)
{
    // Both first-paint benchmarks go through the same helper and differ only in the maker
    // function, so their ratio compares tab and list alone.
    bench::firstPaintOf(state, tabWorld(), &TabWorld::makeTab, "the groups were not loaded");
}

void BM_BareGroupListFirstPaint(benchmark::State &state)
{
    bench::firstPaintOf(state, tabWorld(), &TabWorld::makeBareList, "the groups were not loaded");
}

// A fixed count, as each iteration opens a complete view over 10,000 groups. The library then does
// not search for a count of its own.
BENCHMARK(BM_UserGroupsTabFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupListFirstPaint)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace bench_list_apps

} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    zt::bench::printRatio(summary, "JSON export of 10,000 groups / indented maps",
                          "BM_ListAppExport", "BM_IndentedMaps", "goal at most 2");
    zt::bench::printRatio(summary, "Opening the user-groups tab / record list",
                          "BM_UserGroupsTabFirstPaint", "BM_BareGroupListFirstPaint",
                          "goal at most 1.2");
    zt::bench::printRatio(summary, "Group filter (all) of 20,000 users / plain loop",
                          "BM_GroupFilterAll", "BM_GroupLoopAll", "goal at most 1.5");
    zt::bench::printRatio(summary, "Group filter (not) of 20,000 users / plain loop",
                          "BM_GroupFilterNot", "BM_GroupLoopNot", "goal at most 1.5");
    zt::bench::printRatio(summary, "Group filter (any) of 20,000 users / plain loop",
                          "BM_GroupFilterAny", "BM_GroupLoopAny", "goal at most 1.5");
    zt::bench::printRatio(summary, "Users export of 5,000 users / template export",
                          "BM_UsersExport", "BM_TemplateExportOfUsers", "goal at most 1.2");
    // Emptied while the application object is still alive. As globals they would otherwise go
    // after main() returns, and the widgets in TabWorld must not outlive QApplication.
    zt::bench_list_apps::g_users.reset();
    zt::bench_list_apps::g_tabWorld.reset();
    zt::bench_list_apps::g_fixture.reset();
    // Returned whatever the ratios are: the goals are printed beside the figures and do not decide
    // the exit code.
    return 0;
}
