/*
 * Tests how the user-info model works out which branches a user is linked to, whether those links
 * are valid, and how a manager can act as a branch. The link values sit in metadata fields of the
 * user record, found through definitions whose names come from a replaceable source. Branch files
 * come from two stores, a cache and a fake server, joined by the callbacks in m_sources, so tests
 * can tell cached answers from fetched ones. Several tests also compare the record that was signed
 * in with the model's user, since acting as a branch must change only the latter.
 */
#include "core/configuration/zt_customer_configuration.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/records/entity_records.h"
#include "user_info_fixture.h"

#include <QSignalSpy>

namespace zt::user_info_test {
namespace {

const QString kLink = QStringLiteral("userShopDnaLink");
const QString kLinks = QStringLiteral("userShopDnaLinks");
const QString kClosed = QStringLiteral("dna_filiaal_closed_date");

// The active flag can be turned off to check that lookups pass over such a definition.
CorvaneMetadataDefinition definition(qint64 id, const QString &name, const QString &inputType,
                                     bool active = true)
{
    CorvaneMetadataDefinition d = namedRecord<CorvaneMetadataDefinition>(id, name, active);
    d.inputType = inputType;
    return d;
}

// The default parent 300 is the folder id that the fixture's findFolderByName returns, so branches
// put in m_serverFiles turn up in a folder load. The name matters too: the manager's list reads it
// as a number.
CorvaneFile branch(qint64 id, const QString &name, bool active = true, qint64 parentId = 300)
{
    CorvaneFile file = namedRecord<CorvaneFile>(id, name, active);
    file.parentId = parentId;
    return file;
}

// Branch users of customer 10 carry the link definitions 501 and 502.
class DnaTest : public UserInfoTest
{
protected:
    void SetUp() override
    {
        UserInfoTest::SetUp();
        // Shares its name with 501 but is inactive; a lookup that ignored the flag could return
        // this one.
        m_definitions.put(definition(500, kLink, QStringLiteral("DnaLink"), false));
        m_definitions.put(definition(501, kLink, QStringLiteral("DnaLink")));
        m_definitions.put(definition(502, kLinks, QStringLiteral("DnaLinks")));
        m_definitions.put(definition(503, kClosed, QStringLiteral("DateInput")));
        m_sources.files = &m_files;
        // Counts the request even for an unknown id, which yields null, and copies a found file
        // into the cache, so a fetch changes what later cached lookups see. The lambda is a
        // coroutine that reads this from its closure, so the closure has to live until the task
        // ends.
        m_sources.fetchFileById = [this](qint64 id) -> QCoro::Task<RecordPtr<CorvaneFile>> {
            ++m_fetches;
            const auto known = m_serverFiles.findById(id);
            if (known)
                m_files.put(known);
            co_return known;
        };
        // Returns the files of one folder without putting them in m_files, so a folder load leaves
        // the cache as it was.
        m_sources.fetchFolder =
            [this](qint64 folderId) -> QCoro::Task<QList<RecordPtr<CorvaneFile>>> {
            QList<RecordPtr<CorvaneFile>> files;
            FindIdsQuery<CorvaneFile> query;
            query.parentId = folderId;
            for (qint64 id : m_serverFiles.findIds(query))
                files.append(m_serverFiles.findById(id));
            co_return files;
        };
        // Answers with folder 300 whatever name is asked for, so no test depends on the folder's
        // name.
        m_sources.findFolderByName = [](const QString &name) {
            CorvaneFolder folder = CorvaneFolder::empty();
            folder.id = 300;
            folder.name = name;
            return std::make_shared<const CorvaneFolder>(folder);
        };
        m_sources.campaign = &m_campaign;
    }

    // The callback runs after the definition ids are set and before the sign-in, so the model
    // receives the finished record. By default the user is in no group.
    RecordPtr<CorvaneUser> signInBranchUser(const std::function<void(CorvaneUser &)> &links,
                                            QList<qint64> groups = {})
    {
        CorvaneUser user = makeUser(5, 10, std::move(groups));
        user.metadataDefinitionIds = QList<qint64>{501, 502};
        links(user);
        return signIn(std::move(user), makeCustomer(10, QStringLiteral("Acme")));
    }

    // Files already loaded on the client; m_serverFiles holds what a fetch can find.
    FakeProvider<CorvaneFile> m_files;
    FakeProvider<CorvaneFile> m_serverFiles;
    FakeCampaign m_campaign;
    ZTDnaLinkSources m_sources;
    int m_fetches = 0;
};

TEST_F(DnaTest, IsValidDnaUserNeedsALinkedLoadedActiveBranch)
{
    struct Row
    {
        const char *name;
        std::function<void(CorvaneUser &)> links;
        QList<CorvaneFile> loaded;
        bool expected;
    };
    // Carries the definitions but no values, which is enough for isDnaUser and not for
    // isValidDnaUser.
    const auto none = [](CorvaneUser &) {};
    const auto single = [](CorvaneUser &u) { u.setField(kLink, FieldValue(qint64(900))); };
    // A link counts only when its file is cached and active, so 900 fails when it is inactive or
    // not loaded. In the list row 0 is skipped and 901 decides; a link stored as text is read as
    // the same id.
    const QList<Row> rows{
        {"definitions without link values", none, {branch(900, QStringLiteral("1"))}, false},
        {"single link to a loaded active branch", single, {branch(900, QStringLiteral("1"))}, true},
        {"single link to an inactive branch",
         single,
         {branch(900, QStringLiteral("1"), false)},
         false},
        {"single link to a branch not loaded", single, {}, false},
        {"list links: 0 is no link, the next active one counts",
         [](CorvaneUser &u) {
             u.setField(kLinks, FieldValue(QList<qint64>{0, 901}));
         },
         {branch(901, QStringLiteral("2"))},
         true},
        {"list links written as texts",
         [](CorvaneUser &u) { u.setField(kLinks, FieldValue(QStringList{QStringLiteral("901")})); },
         {branch(901, QStringLiteral("2"))},
         true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A branch left over from an earlier row would satisfy link 900 in the row that loads
        // nothing.
        m_files.clear();
        for (const CorvaneFile &file : row.loaded)
            m_files.put(file);
        signInBranchUser(row.links);
        EXPECT_TRUE(m_model->isDnaUser());
        EXPECT_EQ(m_model->isValidDnaUser(m_sources), row.expected);
        EXPECT_EQ(m_model->isNotValidDnaUser(m_sources), !row.expected);
    }
    m_files.clear();
    // This user of customer 1 has no links and the cache is empty, yet counts as valid.
    signIn(makeUser(6, 1), makeCustomer(1, QStringLiteral("ZelmoTarrowin")));
    EXPECT_TRUE(m_model->isValidDnaUser(m_sources));
}

TEST_F(DnaTest, DefinitionsFollowTheConfiguredFieldNames)
{
    EXPECT_EQ(m_model->getUserDnaLinkMetadataDefinition()->id, 501); // the active one
    EXPECT_EQ(m_model->getUserDnaLinksMetadataDefinition()->id, 502);
    EXPECT_EQ(m_model->getDnaFiliaalClosedDateMetadataDefinition()->id, 503);
    m_definitions.put(definition(505, QStringLiteral("branchLink"), QStringLiteral("DnaLink")));
    // The model asks the source for the name at each lookup, so the next call finds 505 without a
    // reload or a new sign-in.
    m_meta.values.insert(QStringLiteral("metaUserDnaLink"), QStringLiteral("branchLink"));
    // The configured name replaces the default, so definition 503 under the old name is no longer
    // considered.
    m_meta.values.insert(QStringLiteral("metaDnaFiliaalClosedDate"), QStringLiteral("closedOn"));
    EXPECT_EQ(m_model->getUserDnaLinkMetadataDefinition()->id, 505);
    // No definition of that name: none.
    EXPECT_EQ(m_model->getDnaFiliaalClosedDateMetadataDefinition(), nullptr);
}

// The customer configuration answers every name the model asks for: its defaults find the same
// definitions as the model's own fallbacks, and an edition's names are followed.
TEST_F(DnaTest, DefinitionsFollowTheCustomerConfiguration)
{
    ZTCustomerConfiguration configuration;
    m_model->setMetaParameterSource(&configuration);
    EXPECT_EQ(m_model->getUserDnaLinkMetadataDefinition()->id, 501);
    EXPECT_EQ(m_model->getUserDnaLinksMetadataDefinition()->id, 502);
    EXPECT_EQ(m_model->getDnaFiliaalClosedDateMetadataDefinition()->id, 503);

    m_definitions.put(definition(506, QStringLiteral("branchLinks"), QStringLiteral("DnaLinks")));
    // The model refers to this configuration object and does not copy its values, so the replaced
    // function takes effect at the next lookup.
    configuration.metaUserDnaLinks = [] { return QStringLiteral("branchLinks"); };
    EXPECT_EQ(m_model->getUserDnaLinksMetadataDefinition()->id, 506);
    // Puts the fixture's source back before the local configuration goes out of scope, as the
    // model outlives this function.
    m_model->setMetaParameterSource(&m_meta);
}

// Without the branch definitions (no store, none of those names, only inactive ones) there is
// no definition, and every branch answer is the one for "none".
TEST_F(DnaTest, WithoutTheDefinitionsEveryBranchAnswerIsNone)
{
    struct Row
    {
        const char *name;
        std::function<void()> definitions;
    };
    const QList<Row> rows{
        {"no definitions store", [this] { m_model->setMetadataDefinitionsStore(nullptr); }},
        {"no definitions of those names", [this] { m_definitions.clear(); }},
        {"only inactive definitions",
         [this] {
             m_definitions.clear();
             m_definitions.put(definition(501, kLink, QStringLiteral("DnaLink"), false));
             m_definitions.put(definition(502, kLinks, QStringLiteral("DnaLinks"), false));
             m_definitions.put(definition(503, kClosed, QStringLiteral("DateInput"), false));
         }},
    };
    // Both branches are loaded and the user below links to them, so an empty answer cannot be put
    // down to missing files or link values.
    CorvaneFile file = branch(900, QStringLiteral("1"));
    file.metadataDefinitionIds = QList<qint64>{503};
    file.setField(kClosed, FieldValue(qint64(0)));
    m_files.put(file);
    m_files.put(branch(901, QStringLiteral("2")));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.definitions();
        EXPECT_EQ(m_model->getUserDnaLinkMetadataDefinition(), nullptr);
        EXPECT_EQ(m_model->getUserDnaLinksMetadataDefinition(), nullptr);
        EXPECT_EQ(m_model->getDnaFiliaalClosedDateMetadataDefinition(), nullptr);

        signInBranchUser([](CorvaneUser &u) {
            u.setField(kLink, FieldValue(qint64(900)));
            u.setField(kLinks, FieldValue(QList<qint64>{901}));
        });
        EXPECT_FALSE(m_model->isDnaUser());
        EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 0);
        EXPECT_TRUE(m_model->getUserDnaLinksRecordIds(m_sources).isEmpty());
        EXPECT_FALSE(m_model->isValidDnaUser(m_sources));
        EXPECT_EQ(m_model->dnaClosedDate(m_sources), QStringLiteral("--"));

        CorvaneUser manager = makeUser(6, 10, {1});
        // Unset, as opposed to an empty list. The checks below depend on the difference: an
        // impersonation that finds no definitions keeps it unset, while cancelling turns it into
        // an empty list.
        manager.metadataDefinitionIds = std::nullopt;
        signIn(manager, makeCustomer(10, QStringLiteral("Acme")));
        m_model->doImpersonateManagerForDnaFilialen();
        EXPECT_FALSE(m_model->isImpersonatingManagerForDnaFilialen());
        EXPECT_EQ(m_model->user()->metadataDefinitionIds, std::nullopt);
        // Cancelling still leaves a definition list, as it does with definitions.
        CorvaneUser toEdit = *m_model->user();
        m_model->doCancelImpersonateManagerForDnaFilialen(toEdit);
        EXPECT_EQ(toEdit.metadataDefinitionIds, QList<qint64>{});
        m_model->doCancelImpersonateManagerForDnaFilialen();
        EXPECT_EQ(m_model->user()->metadataDefinitionIds, QList<qint64>{});
    }
}

TEST_F(DnaTest, DnaClosedDate)
{
    signInBranchUser([](CorvaneUser &) {});
    EXPECT_EQ(m_model->dnaClosedDate(m_sources), QStringLiteral("--"));

    signInBranchUser([](CorvaneUser &u) { u.setField(kLink, FieldValue(qint64(900))); });
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 900);
    // A link is set but its file is not loaded, so the epoch day comes back instead of the dashes
    // given to a user without a link.
    EXPECT_EQ(m_model->dnaClosedDate(m_sources), QStringLiteral("1970-01-01"));

    CorvaneFile file = branch(900, QStringLiteral("1"));
    file.metadataDefinitionIds = QList<qint64>{503};
    // Noon in local time stays well away from midnight, so a shift of a few hours in the
    // conversion would not move the result to a neighbouring day.
    const qint64 ms = QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch();
    file.setField(kClosed, FieldValue(ms));
    // The file is cached after the sign-in and the next call already uses it: the closing time is
    // looked up when asked for.
    m_files.put(file);
    EXPECT_EQ(m_model->dnaClosedDate(m_sources), QStringLiteral("2026-03-04"));
}

TEST_F(DnaTest, ListLinksFromTheCacheAndFromTheFilesStore)
{
    // Only 901 is cached. The server also knows 902, which is inactive, and 904; 903 exists
    // nowhere.
    m_files.put(branch(901, QStringLiteral("b")));
    m_serverFiles.put(branch(901, QStringLiteral("b")));
    m_serverFiles.put(branch(902, QStringLiteral("a"), false));
    m_serverFiles.put(branch(904, QStringLiteral("a2")));
    signInBranchUser([](CorvaneUser &u) {
        u.setField(kLink, FieldValue(qint64(901)));
        u.setField(kLinks, FieldValue(QList<qint64>{901, 902, 903, 904}));
    });
    EXPECT_EQ(m_model->getUserDnaLinksRecordIds(m_sources), QList<qint64>{901});
    // Fetches the four listed ids, the cached 901 among them, and drops only 903, which yields
    // null. The inactive 902 stays in the result.
    EXPECT_EQ(runTask(m_model->getUserDnaLinksRecordIdsFromFilesStore(m_sources)),
              (QList<qint64>{901, 902, 904}));
    EXPECT_EQ(m_fetches, 4);
    // The sorted list leaves out the inactive 902 and goes by name, not by id: a2 comes before b,
    // so 904 precedes 901.
    EXPECT_EQ(runTask(m_model->getUserDnaLinksRecordIdsSorted(m_sources)),
              (QList<qint64>{904, 901}));
}

// The acting links go into the model's own copy; the record that was given stays as it was.
TEST_F(DnaTest, ManagerActsAsBranchesInTheModelsOwnCopy)
{
    CorvaneUser manager = makeUser(5, 10, {1});
    const auto given = signIn(manager, makeCustomer(10, QStringLiteral("Acme")));
    ASSERT_TRUE(m_model->isManager());
    EXPECT_FALSE(m_model->isImpersonatingManagerForDnaFilialen());
    // Created after the sign-in, so the count of 2 below stands for the two acting calls.
    QSignalSpy changed(m_model.get(), &ZTChangeNotifier::changed);

    m_model->doImpersonateManagerForDnaFilialen();
    m_model->doImpersonateDnaFiliaal(900);
    EXPECT_EQ(changed.count(), 2);
    // Compares pointers: the model has switched from the given record to one of its own.
    EXPECT_NE(m_model->user(), given);
    EXPECT_TRUE(m_model->isImpersonatingManagerForDnaFilialen());
    EXPECT_FALSE(m_model->isImpersonatingManagerForDnaFilialen(given.get()));
    EXPECT_EQ(m_model->getUserDnaLinkRecordId(), 900);
    EXPECT_EQ(given->metadataDefinitionIds, QList<qint64>{});
    EXPECT_EQ(given->metadataCount(), 0);

    // The same object again is no new user: the acting links stay.
    runTask(m_model->set(given));
    EXPECT_TRUE(m_model->isImpersonatingManagerForDnaFilialen());

    CorvaneUser toEdit = *m_model->user();
    // Works on the record passed in; the model's user goes on acting as a branch until the
    // overload without an argument is called.
    m_model->doCancelImpersonateManagerForDnaFilialen(toEdit);
    EXPECT_FALSE(m_model->isImpersonatingManagerForDnaFilialen(&toEdit));
    EXPECT_TRUE(m_model->isImpersonatingManagerForDnaFilialen());
    m_model->doCancelImpersonateManagerForDnaFilialen();
    EXPECT_FALSE(m_model->isImpersonatingManagerForDnaFilialen());
}

TEST_F(DnaTest, ManagerListsTheBranchesOfTheDnaFolder)
{
    m_serverFiles.put(branch(21, QStringLiteral("3")));
    m_serverFiles.put(branch(22, QStringLiteral("12")));
    m_serverFiles.put(branch(23, QStringLiteral("0")));
    m_serverFiles.put(branch(24, QStringLiteral("Office")));
    const auto given = signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    QSignalSpy changed(m_model.get(), &ZTChangeNotifier::changed);

    // Nothing cached: the folder is loaded; names below 1 and non-numbers are no branches.
    const QList<qint64> expected{22, 21}; // ".12" sorts before ".3"
    EXPECT_EQ(runTask(m_model->getManagerDnaLinksRecordIdsSorted(m_sources)), expected);
    // The list is also written into the model's own user, and that notification may come after the
    // task has ended, hence the wait. The given record stays without links.
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(m_model->user()->getIntegers(kLinks), expected);
    EXPECT_TRUE(isNone(given->getField(kLinks)));

    // Cached files are taken as they are.
    m_files.put(branch(31, QStringLiteral("7")));
    EXPECT_EQ(runTask(m_model->getManagerDnaLinksRecordIdsSorted(m_sources)), QList<qint64>{31});

    // Without a selected campaign even a manager gets no branches, although 31 is still cached.
    m_campaign.selected = false;
    EXPECT_TRUE(runTask(m_model->getManagerDnaLinksRecordIdsSorted(m_sources)).isEmpty());
    // Selected again, so that the empty answer for the next user, in group 2, comes from the role
    // and not from the campaign.
    m_campaign.selected = true;
    signIn(makeUser(6, 10, {2}), makeCustomer(10, QStringLiteral("Acme")));
    EXPECT_TRUE(runTask(m_model->getManagerDnaLinksRecordIdsSorted(m_sources)).isEmpty());
}

} // namespace
} // namespace zt::user_info_test
