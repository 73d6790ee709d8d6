#include "golden_files.h"
#include "list_app_flows_world.h"

#include "core/admin/zt_users_export.h"
#include "core/admin/zt_users_rules.h"
#include "core/admin/zt_users_state.h"
#include "pkg_core/date_time_extension.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt::list_app_flows_test {

namespace test_users_rules {

using Op = BooleanOperation;

// The entries a gate set shows, in drawer order.
QStringList shown(const ZTUsersDrawerGates &g)
{
    QStringList names;
    const std::pair<bool, const char *> entries[] = {
        {g.edit, "edit"},
        {g.add, "add"},
        {g.duplicate, "duplicate"},
        {g.metadata, "metadata"},
        {g.userGroups, "userGroups"},
        {g.deleteMenu(), "delete"},
        {g.deleteUser, "deleteUser"},
        {g.deleteUsers, "deleteUsers"},
        {g.importExportMenu(), "importExport"},
        {g.spreadsheet, "spreadsheet"},
        {g.jsonExport, "jsonExport"},
    };
    for (const auto &[on, name] : entries) {
        if (on)
            names << QString::fromLatin1(name);
    }
    return names;
}

} // namespace test_users_rules

using namespace test_users_rules;

// The drawer by selection size and groups: Delete only for admin and dev, one or several; the
// spreadsheet entries for admin, dev and manager; the JSON export only with a selection.
TEST(UsersDrawerGates, BySelectionAndGroups)
{
    struct Case
    {
        qsizetype selected;
        bool adminOrDev;
        bool staff;
        QStringList entries;
    };
    const QStringList selectedEntries{u"edit"_qs, u"add"_qs, u"metadata"_qs, u"userGroups"_qs};
    const Case cases[] = {
        {0, true, true, {u"add"_qs, u"importExport"_qs, u"spreadsheet"_qs}},
        {0, false, false, {u"add"_qs}},
        {1,
         true,
         true,
         {u"edit"_qs, u"add"_qs, u"duplicate"_qs, u"metadata"_qs, u"userGroups"_qs, u"delete"_qs,
          u"deleteUser"_qs, u"importExport"_qs, u"spreadsheet"_qs, u"jsonExport"_qs}},
        {2, true, true,
         selectedEntries + QStringList{u"delete"_qs, u"deleteUsers"_qs, u"importExport"_qs,
                                       u"spreadsheet"_qs, u"jsonExport"_qs}},
        // A manager who is neither admin nor dev.
        {2, false, true,
         selectedEntries + QStringList{u"importExport"_qs, u"spreadsheet"_qs, u"jsonExport"_qs}},
        {1,
         false,
         false,
         {u"edit"_qs, u"add"_qs, u"duplicate"_qs, u"metadata"_qs, u"userGroups"_qs,
          u"importExport"_qs, u"jsonExport"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << c.adminOrDev << c.staff);
        EXPECT_EQ(shown(ZTUsersDrawerGates::of(c.selected, c.adminOrDev, c.staff)), c.entries);
    }
}

// The filter by operation: `any` shares one and passes an absent list, `not` shares none and
// fails it, `all` holds the set and fails it; an empty list is a list.
TEST(UserGroupsFilter, ByOperation)
{
    const QSet<qint64> s{kCampaign, kUploader};
    struct Case
    {
        std::optional<QList<qint64>> groups;
        bool any, not_, all;
    };
    const Case cases[] = {
        {QList<qint64>{kCampaign, kUploader}, true, false, true},
        {QList<qint64>{kUploader, 999, kCampaign}, true, false, true},
        {QList<qint64>{kCampaign}, true, false, false},
        {QList<qint64>{kCampaign, kCampaign}, true, false, false},
        {QList<qint64>{999}, false, true, false},
        {QList<qint64>{}, false, true, false},
        {std::nullopt, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groups ? c.groups->size() : -1);
        EXPECT_EQ(ZTUserGroupsFilter::passes(Op::any, s, c.groups), c.any);
        EXPECT_EQ(ZTUserGroupsFilter::passes(Op::not_, s, c.groups), c.not_);
        EXPECT_EQ(ZTUserGroupsFilter::passes(Op::all, s, c.groups), c.all);
    }
    EXPECT_FALSE(ZTUserGroupsFilter::keep(Op::all, {}));
}

// A template is offered by the part after its first "*", trimmed.
TEST(UsersRecords, TemplateLabels)
{
    const std::pair<const char *, const char *> cases[] = {
        {"*Winkel", "Winkel"}, {"* Winkel ", "Winkel"}, {"*", ""}, {"**Dubbel", "*Dubbel"}};
    for (const auto &[name, label] : cases)
        EXPECT_EQ(ZTUsersRecords::templateLabel(QString::fromUtf8(name)), QString::fromUtf8(label));
}

// The "Last login" cell: local date and time, "--" without a sign-in.
TEST(UsersRecords, LastLoginText)
{
    CorvaneUser user;
    EXPECT_EQ(ZTUsersRecords::lastLoginText(user), u"--"_qs);
    const ZTDateTime at = ZTDateTime::fromMicrosecondsSinceEpoch(1'790'000'000'000'000, true);
    user.loginAt = at;
    EXPECT_EQ(ZTUsersRecords::lastLoginText(user),
              DateTimeExtension::toFormattedDateTime(at.toLocal()));
    EXPECT_EQ(ZTUsersRecords::lastLoginText(CorvaneUserGroup()), u"--"_qs);
}

// Ticking copies of the cached groups filters the list through slot 3; the store's groups are
// never marked, and unticking all removes the filter.
TEST_F(ListAppFlowsTest, TheGroupFilterTicksCopiesAndFiltersTheUsers)
{
    runTask(m_users->fetch()); // anna's groups are known now
    open(ZTListAppKind::users);
    ZTUsersState users(*m_state, {});
    runTask(users.start());
    auto &typed = static_cast<ZTListAppFilteringOf<CorvaneUser> &>(m_state->filtering()).typed();
    const auto listed = [&typed, this] {
        QList<RecordPtr<CorvaneUser>> records = m_users->find();
        for (const auto &filter : typed.asList()) {
            if (filter)
                records = filter(records);
        }
        QList<qint64> ids;
        for (const auto &r : records)
            ids.append(r->id.value_or(0));
        return ids;
    };
    const QList<qint64> all = listed();
    for (CorvaneUserGroup &group : users.groupCopies()) {
        if (group.id == kCampaign || group.id == kUploader)
            group.setField(ZTUserGroupsFilter::selectedField(), FieldValue(true));
    }
    struct Case
    {
        Op operation;
        std::function<bool(const CorvaneUser &)> expected;
    };
    const auto has = [](const CorvaneUser &u, qint64 g) {
        return u.userGroupIds && u.userGroupIds->contains(g);
    };
    const Case cases[] = {
        {Op::all, [&](const CorvaneUser &u) { return has(u, kCampaign) && has(u, kUploader); }},
        {Op::not_,
         [&](const CorvaneUser &u) {
             return u.userGroupIds && !has(u, kCampaign) && !has(u, kUploader);
         }},
        {Op::any,
         [&](const CorvaneUser &u) {
             return !u.userGroupIds || has(u, kCampaign) || has(u, kUploader);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.operation));
        users.ON_UserGroupsBooleanOperationFilterChanged(c.operation);
        users.ON_UserGroupsFilterChanged(users.groupCopies());
        QList<qint64> expected;
        for (const auto &u : m_users->find()) {
            if (c.expected(*u))
                expected.append(u->id.value_or(0));
        }
        EXPECT_EQ(listed(), expected);
        EXPECT_FALSE(expected.isEmpty());
    }
    for (const auto &group : m_groups->find())
        EXPECT_FALSE(group->getBoolean(ZTUserGroupsFilter::selectedField(), false));
    for (CorvaneUserGroup &group : users.groupCopies())
        group.setField(ZTUserGroupsFilter::selectedField(), FieldValue(false));
    users.ON_UserGroupsFilterChanged(users.groupCopies());
    EXPECT_EQ(listed(), all);
}

// The users' export of one user of each link type, a template with a password, a value "2 KB"
// that names no file, a key without a definition and a group that is no longer cached, against
// its file. ZT_REWRITE_GOLDEN=<dir> writes the text there to be reviewed.
TEST_F(ListAppFlowsTest, TheUsersExportMatchesItsGoldenFile)
{
    runTask(m_users->fetch()); // anna's groups are known now
    open(ZTListAppKind::users);
    auto linked = std::make_shared<CorvaneUser>(*m_users->findById(1818)); // DnaLink 1240
    auto folder = std::make_shared<CorvaneUser>(*m_users->findById(1819)); // FolderLink 403
    auto shop = std::make_shared<CorvaneUser>(*m_users->findById(1821));   // "*Winkel"
    auto odd = std::make_shared<CorvaneUser>(*m_users->findById(1817));
    odd->setField(u"typeFileLink"_qs, FieldValue(u"2 KB"_qs), u"String"_qs);
    odd->setField(u"typeDnaLinks"_qs, FieldValue(u"[501,1699]"_qs), u"List<int>"_qs);
    odd->setField(u"ongedefinieerd"_qs, FieldValue(u"42"_qs), u"String"_qs);
    odd->userGroupIds = QList<qint64>{kUploader, 9999};
    ZTRecordExportNames names;
    for (const auto &d : m_definitions->find())
        names.definitions.insert(d->id.value_or(0), d->name);
    for (const auto &g : m_groups->find())
        names.userGroups.insert(g->id.value_or(0), g->name);
    const auto result =
        runTask(ZTUsersJsonExport::text({linked, folder, shop, odd}, names, m_definitions.get(),
                                        ZTJsonExportStacks::of(*m_client, kPorvelt)));
    ASSERT_TRUE(std::holds_alternative<QByteArray>(result));
    const QByteArray text = std::get<QByteArray>(result);
    EXPECT_FALSE(text.contains("\"key\": \"password\""));
    EXPECT_FALSE(text.contains("ZGVtby1"));
    if (rewriteListAppGolden(u"users.json"_qs, text))
        return;
    EXPECT_EQ(text.toStdString() + '\n', listAppGolden(u"users.json"_qs).toStdString());
}

// A failed path request stops the export: the step is answered and the flow writes nothing.
TEST_F(ListAppFlowsTest, AFailedPathRequestStopsTheUsersExport)
{
    runTask(m_users->fetch()); // anna's groups are known now
    open(ZTListAppKind::users);
    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"getFileStack"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"server down"_qs))});
    const auto result = runTask(
        ZTUsersJsonExport::text({std::make_shared<CorvaneUser>(*m_users->findById(1818))}, {},
                                m_definitions.get(), ZTJsonExportStacks::of(*m_client, kPorvelt)));
    ASSERT_TRUE(std::holds_alternative<ZTJsonExportStep>(result));
    EXPECT_EQ(std::get<ZTJsonExportStep>(result), ZTJsonExportStep::fileStack);
}

} // namespace zt::list_app_flows_test
