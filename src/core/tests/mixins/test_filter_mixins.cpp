/*
 * Checks which records a signed-in user gets to see, first one record at a time and then as
 * filters over a list. A test signs in through the fixture before it asks, because the answer
 * depends on the user and customer in m_model. A later sign-in replaces the user, so the
 * expectations below it hold for the new one.
 */
#include "../models/user_info/user_info_fixture.h"
#include "core/mixins/zt_filter_mixin.h"
#include "protocol/records/entity_records.h"

namespace zt::user_info_test {
namespace {

using namespace Qt::StringLiterals;

// Empty arguments leave the lists as the empty record has them. With groups {} and users {12} only
// userIds is set.
CorvaneFile fileFor(const QString &name, QList<qint64> groups = {}, QList<qint64> users = {})
{
    CorvaneFile file = CorvaneFile::empty();
    file.name = name;
    if (!groups.isEmpty())
        file.userGroupIds = std::move(groups);
    if (!users.isEmpty())
        file.userIds = std::move(users);
    return file;
}

// The customer's groups are manager (1), admin (2), an inactive campaign (3) and dev (4).
TEST_F(UserInfoTest, TheVisibilityRulesDecideWhatAListShows)
{
    struct Case
    {
        const char *what;
        // Points at a local of the test, which must outlive the table.
        IDatabaseObject *record;
        bool manager; // for user 12, a manager
        bool root;    // for a root user
    };
    CorvaneFile open = fileFor(u"open"_s);
    CorvaneFile managers = fileFor(u"managers"_s, {1});
    CorvaneFile admins = fileFor(u"admins"_s, {2});
    CorvaneFile unknownGroup = fileFor(u"unknown"_s, {99});
    CorvaneFile forTwelve = fileFor(u"users"_s, {}, {12});
    CorvaneFile forOthers = fileFor(u"others"_s, {}, {13});
    // This file has no groups and no users, so the id in its name alone decides: user 12 sees it,
    // but not the one that names 13.
    CorvaneFile ownLink = fileFor(u"#user:12;"_s);
    CorvaneFile otherLink = fileFor(u"#user:13;"_s);
    CorvaneUser devUser = makeUser(40, 10, {4});
    const QList<Case> cases{
        {"no groups, no users", &open, true, true},
        {"a group of the user", &managers, true, true},
        {"another group", &admins, false, true},
        {"a group nobody defined", &unknownGroup, false, true},
        {"the user among its users", &forTwelve, true, true},
        {"other users only", &forOthers, false, true},
        {"the user's own link", &ownLink, true, true},
        {"another user's link", &otherLink, false, true},
        {"a user record of another group", &devUser, false, true},
    };
    // User 12 is in group 1 only, so files for group 2 or for the undefined group 99 stay hidden.
    signIn(makeUser(12, 10, {1}), makeCustomer(10, u"Acme"_s));
    for (const Case &c : cases)
        EXPECT_EQ(ZTFilterMixin::isVisibleForUser(*m_model, *c.record), c.manager) << c.what;

    // An administrator sees every user record whatever its groups, and no other record more.
    signIn(makeUser(14, 10, {2}), makeCustomer(10, u"Acme"_s));
    // devUser is in group 4 and the administrator in group 2, so the groups alone would hide this
    // record. The file for group 1 shows that the exception stops at user records.
    EXPECT_TRUE(ZTFilterMixin::isVisibleForUser(*m_model, devUser));
    EXPECT_FALSE(ZTFilterMixin::isVisibleForUser(*m_model, managers));

    // The same table is run again for a user of customer 1, who sees even the file whose group
    // nobody defined.
    signIn(makeUser(13, 1), makeCustomer(1, u"ZelmoTarrowin"_s));
    for (const Case &c : cases)
        EXPECT_EQ(ZTFilterMixin::isVisibleForUser(*m_model, *c.record), c.root) << c.what;
}

TEST_F(UserInfoTest, TheFilterMixinKeepsTheOrderOfWhatPasses)
{
    signIn(makeUser(12, 10, {1}), makeCustomer(10, u"Acme"_s));
    QList<RecordPtr<CorvaneFile>> files;
    for (const CorvaneFile &file :
         {fileFor(u"a"_s, {2}), fileFor(u"b"_s), fileFor(u"c"_s, {}, {13}), fileFor(u"d"_s, {1})})
        files.append(std::make_shared<const CorvaneFile>(file));
    // The filters get a record's ids through such a callback, so they need not know the record
    // type.
    const auto groupsOf = [](const RecordPtr<CorvaneFile> &f) {
        return ZTFilterMixin::idSet(f->userGroupIds);
    };
    const auto usersOf = [](const RecordPtr<CorvaneFile> &f) {
        return ZTFilterMixin::idSet(f->userIds);
    };
    const auto namesOf = [](const QList<RecordPtr<CorvaneFile>> &list) {
        QStringList out;
        for (const auto &f : list)
            out << f->name;
        return out;
    };
    // Looks at groups alone: a goes because of group 2, while c stays although its only user is
    // 13.
    EXPECT_EQ(namesOf(ZTFilterMixin::filterIsValidForUserGroups(*m_model, files, groupsOf)),
              (QStringList{u"b"_s, u"c"_s, u"d"_s}));
    // Looks at users alone, so now c goes and a stays.
    EXPECT_EQ(namesOf(ZTFilterMixin::filterIsValidForUserId(*m_model, files, usersOf)),
              (QStringList{u"a"_s, u"b"_s, u"d"_s}));
    // The callback answers whether a record is active, and true keeps it. The first call therefore
    // returns the list unchanged. The second turns the flag round and gets nothing back, since
    // these files are active.
    EXPECT_EQ(ZTFilterMixin::filterInactive(files, [](const auto &) { return true; }), files);
    EXPECT_TRUE(
        ZTFilterMixin::filterInactive(files, [](const auto &f) { return !f->active; }).isEmpty());
}

} // namespace
} // namespace zt::user_info_test
