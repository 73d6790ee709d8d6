/*
 * Tests the state behind a list: what it loads and saves as settings, which records are selected,
 * which drawer entries it offers and when it fetches. The first tests build a state with
 * makeState() and hand it a settings object directly, without a server. The later ones derive from
 * ListAppWorldTest, sign a user in and let start() do its work against the loopback server. Much
 * of the state changes in microtasks or after a reply, so the tests call drainMicrotasks() or
 * waitUntil() before they look. Signal spies count how often a change is reported, as a repeated
 * signal would make the views work twice.
 */
#include "list_app_test_support.h"

#include "l10n/shared_text.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_list_app_state {

using K = ZTListAppKind;
using Ids = QList<qint64>;

// Serves both as input and as expected value, so the id is given by hand and takes part in the
// comparison.
ListFilterObject row(const char *field, const char *value, const char *id)
{
    return ListFilterObject{.field = QString::fromLatin1(field),
                            .condition = u"contains"_s,
                            .value = JsonValue(QString::fromLatin1(value)),
                            .id = QString::fromLatin1(id)};
}

// Builds a state that is not started; the caller drives it through its ON_ methods. The state is a
// QObject and can be neither copied nor moved, so it has to be returned as this one expression,
// which constructs it in the caller's variable.
ZTListAppState makeState(K kind, ZTListAppServices services = {})
{
    ZTApplicationInfo info;
    info.componentId = u"list-app-1"_s;
    return ZTListAppState(ZTListAppProfile::of(kind), info, std::move(services),
                          listAppFilteringFor(kind));
}

// ---- loading the settings (no server: the object a load gives)

struct LoadCase
{
    const char *name;
    const char *stored;
    ViewType viewType;
    QStringList fields;
    QList<ListFilterObject> filters;
    // These defaults are what a load leaves when the stored object lacks the two keys, so a row
    // names them just where it stores something else.
    bool showInactive = true;
    bool multipleSelect = true;
};

void PrintTo(const LoadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListAppSettingsLoad : public ::testing::TestWithParam<LoadCase>
{};

// The user groups' list before the load: tile, one filter row; a tile leaves "description" out.
TEST_P(ListAppSettingsLoad, ReadsTheKeysInOrder)
{
    // The state gets a view type and a filter row before the load, so a key that is missing from
    // the stored text can be seen to leave the earlier value alone.
    const LoadCase &c = GetParam();
    // Gives predictable ids: the first one made is "new-1", which the emptyFilters row expects.
    // The services hold a pointer to it, so it is declared before the state and outlives it.
    testing::CountingUuids uuids;
    ZTListAppServices services;
    services.uuids = &uuids;
    services.excludedFields = [](ViewType viewType) {
        return viewType == ViewType::tile ? QStringList{u"description"_s} : QStringList{};
    };
    ZTListAppState state = makeState(K::userGroups, services);
    state.ON_ViewTypeChanged(ViewType::tile);
    state.ON_ListFilter({row("name", "kept", "k")});
    // Created after the two calls above, so that their own signals do not count.
    QSignalSpy settings(&state, &ZTListAppState::settingsChanged);

    state.ON_CookieSettings(JsonObjectV2::fromJsonString(QString::fromUtf8(c.stored)));

    // One load gives one signal, however many keys it carries; even "{}" gives one.
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(state.viewType(), c.viewType);
    EXPECT_EQ(state.fields(), c.fields);
    // Compared as JSON text, which covers field, condition, value and id together and prints
    // readably when they differ.
    EXPECT_EQ(ListFilterObject::listToJsonText(state.filters()),
              ListFilterObject::listToJsonText(c.filters));
    EXPECT_EQ(state.showInactive(), c.showInactive);
    EXPECT_EQ(state.multipleSelect(), c.multipleSelect);
}

// The default fields "name", "description" and "version" without "description", which the tile
// view excludes.
const QStringList kTileFields{u"name"_s, u"version"_s};

// The view type is read before the fields, and its exclusions apply to them: as a tile,
// ["description", "sortKey"] becomes "sortKey", while with a stored "table" "description" stays. A
// view type called "pluto" or one not offered becomes the table. The filters are JSON inside a
// JSON string, hence the double escapes. An empty list gives one blank row with a new id, and a
// text that cannot be decoded keeps the row that was there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListAppSettingsLoad,
    ::testing::Values(
        LoadCase{"missingKeys", "{}", ViewType::tile, kTileFields, {row("name", "kept", "k")}},
        LoadCase{"allKeys",
                 R"({"showInactive": false, "multipleSelect": false, "viewtype": "table",
                     "fields": ["name", "description"],
                     "filters": "[{\"field\":\"name\",\"condition\":\"contains\",\"value\":\"x\",\"id\":\"a\"}]"})",
                 ViewType::table,
                 {u"name"_s, u"description"_s},
                 {row("name", "x", "a")},
                 false,
                 false},
        LoadCase{"emptyFilters",
                 R"({"filters": "[]"})",
                 ViewType::tile,
                 kTileFields,
                 {row("name", "", "new-1")}},
        LoadCase{"excludedWithTheKey",
                 R"({"fields": ["description", "sortKey"]})",
                 ViewType::tile,
                 {u"sortKey"_s},
                 {row("name", "kept", "k")}},
        LoadCase{"excludedOfTheStoredViewType",
                 R"({"viewtype": "table", "fields": ["description"]})",
                 ViewType::table,
                 {u"description"_s},
                 {row("name", "kept", "k")}},
        LoadCase{"gridsFormerName",
                 R"({"viewtype": "pluto"})",
                 ViewType::table,
                 {u"name"_s, u"description"_s, u"version"_s},
                 {row("name", "kept", "k")}},
        LoadCase{"notOffered",
                 R"({"viewtype": "grid"})",
                 ViewType::table,
                 {u"name"_s, u"description"_s, u"version"_s},
                 {row("name", "kept", "k")}},
        LoadCase{"undecodableFilters",
                 R"({"filters": "[{"})",
                 ViewType::tile,
                 kTileFields,
                 {row("name", "kept", "k")}}));

TEST(ListAppSheetFilter, ReadsTheRowsWhenItRuns)
{
    ZTListAppState state = makeState(K::userGroups);
    state.ON_CookieSettings(JsonObjectV2::fromJsonString(u"{}"_s));
    // The cast is not checked at run time, so the record type must match the kind given to
    // makeState().
    auto &typed = static_cast<ZTListAppFilteringOf<CorvaneUserGroup> &>(state.filtering());
    QList<RecordPtr<CorvaneUserGroup>> groups;
    for (const char *name : {"admin", "manager", "uploader"}) {
        CorvaneUserGroup group;
        group.id = groups.size() + 1;
        group.name = QString::fromLatin1(name);
        groups.append(std::make_shared<const CorvaneUserGroup>(group));
    }
    // Slot 1 is index 0. Each call runs the filter again on the same records, so a difference
    // between two calls comes from the state and not from the input.
    const auto namesAfterSlot1 = [&] {
        QStringList names;
        for (const RecordPtr<CorvaneUserGroup> &g : typed.typed().asList().at(0)(groups))
            names.append(g->name);
        return names.join(u' ');
    };
    EXPECT_EQ(namesAfterSlot1(), u"admin manager uploader"_s);
    QSignalSpy filters(&typed.typed(), &ZTChangeNotifier::changed);
    // "er" occurs in "manager" and "uploader" but not in "admin". The filter was not fetched anew
    // by the state's owner; it looks up the current rows each time it runs.
    state.ON_ListFilter({row("name", "er", "a")});
    EXPECT_EQ(namesAfterSlot1(), u"manager uploader"_s);
    // At least one signal is asked for, because more than one does no harm to the result.
    EXPECT_GE(filters.count(), 1) << "the list hears that its filter changed";
}

TEST(ListAppExtraColumns, AreDefinitionsWithBilingualLabels)
{
    // The users' list is the one with a column besides the version. Each label comes out as a JSON
    // object with both languages, so a definition need not be rebuilt when the language changes.
    ZTListAppState state = makeState(K::users);
    QStringList made;
    for (const CorvaneMetadataDefinition &d : state.extraColumnDefinitions())
        made.append(QStringList{d.name, d.inputType, d.valueType, d.label.toString()}.join(u' '));
    EXPECT_EQ(
        made,
        (QStringList{uR"(loginAt DateInput int {"nl_NL":"Laatste inlog","en_US":"Last login"})"_s,
                     uR"(version IntegerInput int {"nl_NL":"Versie","en_US":"Version"})"_s}));
}

// ---- selection (no server)

TEST(ListAppSelection, IsACopyTakenInAMicrotaskTheLatestWinning)
{
    ZTListAppState state = makeState(K::userGroups);
    QSignalSpy selection(&state, &ZTListAppState::selectionChanged);
    Ids reported{4, 5};
    // Two reports within one turn: nothing changes until the microtasks run, then the later one
    // counts and a single signal goes out.
    state.ON_SelectionChanged(reported);
    state.ON_SelectionChanged({7});
    reported.append(6);
    EXPECT_TRUE(state.selectedRecordIds().isEmpty());
    drainMicrotasks();
    EXPECT_EQ(state.selectedRecordIds(), Ids{7});
    EXPECT_EQ(selection.count(), 1);

    ZTListAppState customers = makeState(K::customers);
    Ids ids{3};
    customers.ON_SelectionChanged(ids);
    // Changing the list after the report must not reach the state, which keeps its own copy.
    ids.append(8);
    EXPECT_EQ(customers.selectedRecordIds(), Ids{3}) << "the customers' list takes it at once";
}

TEST(ListAppSlideout, SignalsOnlyAChange)
{
    ZTListAppState state = makeState(K::userGroups);
    QSignalSpy slideout(&state, &ZTListAppState::slideoutChanged);
    // The slideout starts closed, so this is no change, and neither is the second "true" below; of
    // the three calls one signals.
    state.ON_SlideoutOpened(false);
    state.ON_SlideoutOpened(true);
    state.ON_SlideoutOpened(true);
    EXPECT_TRUE(state.slideoutOpen());
    EXPECT_EQ(slideout.count(), 1);
}

// ---- on the loopback server

class ListAppStateTest : public ListAppWorldTest
{
protected:
    // The drawer entries the gates let through, in the drawer's order.
    QString shown(ZTListAppState &state, Ids selected)
    {
        // Most lists take a selection in a microtask. Without the drain the gates would still
        // answer for the previous selection.
        state.ON_SelectionChanged(selected);
        drainMicrotasks();
        QStringList names;
        const std::pair<const char *, bool> gates[] = {{"Edit", state.shouldRenderEdit()},
                                                       {"Add", state.shouldRenderAdd()},
                                                       {"Duplicate", state.shouldRenderDuplicate()},
                                                       {"Metadata", state.shouldRenderMetadata()},
                                                       {"Delete", state.shouldRenderDelete()},
                                                       {"Export", state.shouldRenderExport()}};
        for (const auto &[name, gate] : gates) {
            if (gate)
                names.append(QString::fromLatin1(name));
        }
        return names.join(u' ');
    }
    // Opens the list once and tries it with no, one and two records selected. The expected texts
    // hold the entry names in drawer order, separated by spaces.
    void expectGates(K kind, const char *none, const char *one, const char *two)
    {
        ZTListAppState &state = open(kind);
        SCOPED_TRACE(state.profile().tag.toStdString());
        EXPECT_EQ(shown(state, {}), QString::fromLatin1(none));
        EXPECT_EQ(shown(state, {11}), QString::fromLatin1(one));
        EXPECT_EQ(shown(state, {11, 12}), QString::fromLatin1(two));
    }
    // A save is either an insert or an update, so both are counted to prove that none took place.
    qsizetype settingWrites() const
    {
        return calls("corvaneUserSettingPersister", "insert") +
               calls("corvaneUserSettingPersister", "update");
    }
};

TEST_F(ListAppStateTest, GatesOfEachListForACustomersAdministrator)
{
    // Duplicate needs exactly one selected record, so it drops out at two. The customers' list
    // offers Anna no Add, as that gate asks for the provider's staff, and therefore no Duplicate
    // either; its Metadata entry goes at two, where the users' list keeps it. Delete appears for
    // the user settings alone.
    signInAsAnna();
    expectGates(K::users, "Add", "Edit Add Duplicate Metadata Export", "Edit Add Metadata Export");
    expectGates(K::userGroups, "Add", "Edit Add Duplicate Metadata Export",
                "Edit Add Metadata Export");
    expectGates(K::userSettings, "Add", "Edit Add Duplicate Delete Export",
                "Edit Add Delete Export");
    expectGates(K::customers, "", "Edit Metadata Export", "Edit Export");
    expectGates(K::metadataDefinitions, "Add", "Edit Add Duplicate Export", "Edit Add Export");
    expectGates(K::importDefinitions, "Add", "Edit Add Duplicate Export", "Edit Add Export");
}

TEST_F(ListAppStateTest, TheProvidersStaffAddAndDuplicateCustomers)
{
    // The same list with the add gate open: Add appears even without a selection, and Duplicate
    // returns for one record.
    signInAs(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s, 101);
    expectGates(K::customers, "Add", "Edit Add Duplicate Metadata Export", "Edit Add Export");
}

TEST_F(ListAppStateTest, SavesOnlyAfterTheLoadIntoTheStoredObject)
{
    signInAsAnna();
    const QString name = u"zt-user-groups-app-Porvelt"_s;
    // "pageSize" is a key the state does not use in this test; it is stored to show that a save
    // keeps it.
    store(name, uR"({"pageSize":25,"viewtype":"tile","fields":["name"]})"_s);
    ZTListAppState &state = make(K::userGroups, services(K::userGroups));
    // Both calls come before start(), so they change what is shown but must not write: a save at
    // this point would replace stored settings that have not been read yet.
    state.ON_OptionToggled(ZTListAppOption::showInactive);
    state.ON_FieldsApplied();
    EXPECT_FALSE(state.showInactive()) << "shown at once";
    runTask(state.start());
    drainMicrotasks();
    EXPECT_EQ(state.cookieSettingsName(), name);
    EXPECT_TRUE(state.settingsLoaded());
    EXPECT_EQ(settingWrites(), 0) << "nothing is written before the load ends";
    EXPECT_EQ(state.viewType(), ViewType::tile);
    // The stored object has no "showInactive", so the option toggled before the load keeps its
    // value and goes along with the first save below.
    EXPECT_EQ(state.fields(), QStringList{u"name"_s});

    state.ON_ViewTypeChanged(ViewType::table);
    // The save runs asynchronously, hence the wait. The stored keys keep their places, with
    // "viewtype" changed from "tile" to "table", and the keys that were absent follow at the end.
    EXPECT_TRUE(waitUntil([&] {
        return storedText(name) ==
               uR"({"pageSize":25,"viewtype":"table","fields":["name"],"showInactive":false,)"
               uR"("multipleSelect":true,"filters":"[]"})"_s;
    })) << storedText(name).toStdString();
}

TEST_F(ListAppStateTest, StartsOnceAndALanguageOnlyRetranslates)
{
    signInAsAnna();
    ZTListAppState &state = open(K::userGroups);
    EXPECT_EQ(calls("corvaneUserSettingPersister", "findByName"), 1);
    // Drops the requests of the first start, so the last check sees just those of the second start
    // and of the translated options.
    m_server.clearRequests();
    runTask(state.start());
    drainMicrotasks();
    // The texts are passed in by the caller, so another language needs neither a reload nor a
    // change in the state.
    const QList<ZTListAppOptionRow> dutch =
        state.dropdownOptions(SharedText::of(ZTTextLanguage::nl));
    ASSERT_EQ(dutch.size(), 2);
    EXPECT_EQ(dutch[0].label, u"Selecteer meerdere"_s);
    EXPECT_EQ(dutch[1].label, u"Bekijk inactieve items"_s);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// ---- fetching when attached

struct FetchCase
{
    K kind;
    int held;
    bool withoutRoles; // no user known: neither administrator nor manager
    bool fetched;
};

TEST_F(ListAppStateTest, FetchesWhenTheStoreHoldsFewerThanTwo)
{
    signInAsAnna();
    // The limit is two: a list of groups fetches with 0 or 1 held and not with 2. The customers'
    // list does not fetch even when empty. The users' list with one record fetches for Anna but
    // not without roles, while an empty one fetches in both cases.
    const FetchCase cases[] = {
        {K::userGroups, 0, false, true},  {K::userGroups, 1, false, true},
        {K::userGroups, 2, false, false}, {K::importDefinitions, 1, false, true},
        {K::customers, 0, false, false},  {K::users, 1, false, true},
        {K::users, 1, true, false},       {K::users, 0, true, true},
    };
    for (const FetchCase &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << ZTListAppProfile::of(c.kind).tag.toStdString() << " holding " << c.held
                     << (c.withoutRoles ? " without roles" : ""));
        // Holds user groups whatever the kind of the row, since the rows differ in how many
        // records are held and not in what they contain.
        user_info_test::FakeProvider<CorvaneUserGroup> held;
        for (int i = 1; i <= c.held; ++i) {
            CorvaneUserGroup group;
            group.id = i;
            held.put(group);
        }
        int fetches = 0;
        ZTListAppServices s = services(c.kind);
        s.records = &held;
        // Counts the call without fetching. The co_return is what makes the lambda a coroutine, so
        // it must stay although it returns nothing.
        s.fetchRecords = [&fetches]() -> QCoro::Task<> {
            ++fetches;
            co_return;
        };
        if (c.withoutRoles)
            s.userInfo = nullptr;
        open(c.kind, s);
        EXPECT_EQ(fetches, c.fetched ? 1 : 0);
    }
}

// ---- the user settings' chosen user

TEST_F(ListAppStateTest, ListsTheSignedInUsersOwnSettings)
{
    signInAsAnna();
    ZTListAppState &state = open(K::userSettings);
    EXPECT_EQ(state.selectedUserId(), kAnnaRecord);
    ASSERT_TRUE(state.ownUserSettings());
    // The list shows the very store the state owns, not a copy, so pointing that store at another
    // user changes the list.
    EXPECT_EQ(state.records(), state.ownUserSettings());
    EXPECT_EQ(state.ownUserSettings()->userId(), kAnnaRecord);
    EXPECT_EQ(state.ownUserSettings()->customerId(), kPorvelt);
    EXPECT_TRUE(state.shouldRenderAdd());
}

struct ImpersonationCase
{
    const char *name;
    int usersHeld; // 0, 1 (bas alone) or all of Porvelt's
    bool fetched;
};

void PrintTo(const ImpersonationCase &c, std::ostream *os)
{
    *os << c.name;
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ListAppImpersonation : public ListAppStateTest,
                             public ::testing::WithParamInterface<ImpersonationCase>
{};

TEST_P(ListAppImpersonation, ChoosesTheFirstUserOfTheStore)
{
    const ImpersonationCase &c = GetParam();
    signInAsRootForPorvelt();
    if (c.usersHeld == 1)
        runTask(m_users->fetchById(kBasRecord));
    else if (c.usersHeld > 1)
        runTask(m_users->fetch());
    const auto usersFetches = [this] {
        return streamsOpened(u"corvaneUserPersister"_s, u"findByCustomerId"_s);
    };
    // Filling the store above may itself open this stream, so the check below uses the difference.
    const qsizetype fetchesBefore = usersFetches();

    ZTListAppState &state = make(K::userSettings, services(K::userSettings));
    QSignalSpy chosen(&state, &ZTListAppState::selectedUserChanged);
    // The task is kept instead of run at once, to look at the state while the users are still
    // being fetched: no user is chosen, which shows as -1, and Add is hidden.
    QCoro::Task<> start = state.start();
    if (c.fetched) {
        EXPECT_EQ(state.selectedUserId(), -1);
        EXPECT_FALSE(state.shouldRenderAdd()) << "a new setting would name no user";
    }
    runTask(std::move(start));
    drainMicrotasks();

    EXPECT_EQ(usersFetches() - fetchesBefore, c.fetched ? 1 : 0);
    ASSERT_GE(m_users->length(), 2);
    // The expected user is read from the store after the start. With bas alone held, the choice
    // therefore waits for the whole list instead of settling on him.
    const qint64 first = m_users->find().first()->id.value_or(0);
    EXPECT_EQ(state.selectedUserId(), first);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(state.ownUserSettings()->userId(), first);
    EXPECT_EQ(state.ownUserSettings()->customerId(), kPorvelt);
    EXPECT_TRUE(state.shouldRenderAdd());
}

INSTANTIATE_TEST_SUITE_P(Cases, ListAppImpersonation,
                         ::testing::Values(ImpersonationCase{"noUser", 0, true},
                                           ImpersonationCase{"oneUser", 1, true},
                                           ImpersonationCase{"severalUsers", 2, false}));

TEST_F(ListAppStateTest, ThePickerPointsTheOwnStoreAtAnotherUser)
{
    signInAsAnna();
    addSetting(9701, kBasRecord, u"bas-list"_s);
    addSetting(9702, kAnnaRecord, u"anna-list"_s);
    ZTListAppState &state = open(K::userSettings);
    // One reference serves the whole test, because choosing a user points the same store elsewhere
    // and does not replace it.
    UserSettingsStore &settings = *state.ownUserSettings();
    // Anna's setting has to be there first, or its absence after the switch would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return settings.findById(9702) != nullptr; }));
    state.ON_SelectionChanged({9702});
    drainMicrotasks();
    QSignalSpy chosen(&state, &ZTListAppState::selectedUserChanged);
    m_server.clearRequests();

    state.ON_UserSelect(kBasRecord);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(state.selectedRecordIds().isEmpty()) << "the list starts afresh";
    ASSERT_TRUE(waitUntil([&] { return settings.findById(9701) != nullptr; }));
    EXPECT_EQ(settings.findById(9702), nullptr);

    // Filter 3 keeps the chosen user's settings only.
    auto &typed = static_cast<ZTListAppFilteringOf<CorvaneUserSetting> &>(state.filtering());
    CorvaneUserSetting annas;
    annas.id = 1;
    annas.userId = kAnnaRecord;
    // Index 2 is the third filter. It gets one setting of each user, Anna's made by hand because
    // the store no longer holds hers, and bas's 9701 remains.
    const QList<RecordPtr<CorvaneUserSetting>> kept = typed.typed().asList().at(2)(
        {settings.findById(9701), std::make_shared<const CorvaneUserSetting>(annas)});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->id, 9701);

    m_server.clearRequests();
    // Choosing the user who is already chosen does nothing: the count stays at one and no request
    // goes out.
    state.ON_UserSelect(kBasRecord);
    drainMicrotasks();
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(ListAppStateTest, TheChosenUserOutlastsAChangeOfTheUserInfo)
{
    signInAsAnna();
    ZTListAppState &state = open(K::userSettings);
    state.ON_UserSelect(kBasRecord);
    // The store goes back to the signed-in user at every change of the model.
    m_model->notifyListeners();
    drainMicrotasks();
    // The state has to point the store back at the chosen user after the model's change, which may
    // take a few turns, so the test waits for it.
    EXPECT_TRUE(waitUntil([&] { return state.ownUserSettings()->userId() == kBasRecord; }));
    EXPECT_EQ(state.selectedUserId(), kBasRecord);
}

TEST_F(ListAppStateTest, DisposeEmptiesTheFiltersAndTheOwnStore)
{
    signInAsAnna();
    ZTListAppState &state = open(K::userSettings);
    state.dispose();
    auto &typed = static_cast<ZTListAppFilteringOf<CorvaneUserSetting> &>(state.filtering());
    // An emptied slot tests as false. The filters hold functions that read the state's rows, so
    // none may remain callable after the dispose.
    for (const auto &slot : typed.typed().asList())
        EXPECT_FALSE(slot);
    EXPECT_TRUE(state.ownUserSettings()->isDisposed());
}

} // namespace test_list_app_state
} // namespace zt
