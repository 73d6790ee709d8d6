/*
 * Opens the connector slideouts, which link metadata definitions or user groups to files through a
 * pick list, and checks the id lists that end up on the test server. The fixture signs in and
 * fetches one folder's files before a test opens its slideout by tag and payload. A test then
 * waits for the pick list to fill, moves items between its two sides and presses Save. The outcome
 * is read from the stop events, the reported errors or summary, and the stored records. Locks are
 * released only after dispose.
 */
#include "../applications/file_system_app_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/connectors/zt_connector_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/file_system/zt_file_actions.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QLabel>
#include <QTest>

namespace zt {
namespace test_connector_slideouts {

namespace Tags = ZTComponentTags;
using Ids = QList<qint64>;
constexpr qint64 kVoorjaar = 402;
// The user group the batch test picks by id, and the one it then expects on each file the server
// holds.
constexpr qint64 kCampaign = 204;
constexpr qint64 kOldCode = 400; // "productieOud", inactive, carried by poster-b2.pdf (602)
const QString kSlideoutId = QStringLiteral("connector-1");

// A connector as the container opens it, over the signed-in demo world with Voorjaar 2027's
// files cached, in a window of its own; its stop events heard.
class ConnectorSlideoutsTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        signInAsAnna();
        provideWindowWorld();
        // The group store and the folder's files are in place before a slideout opens. The fetch
        // is run to its end here, so files 601 to 603 are known to the store and an id such as
        // 99999 is not.
        m_root.provideExternal<UserGroupsStore>(m_groups.get());
        runTask(m_files->fetch(kVoorjaar));
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { stops << e.componentId; });
    }
    void TearDown() override
    {
        // The slideout goes while the world it was opened over still exists; only then is that
        // world torn down.
        dispose();
        FileSystemAppWindowTest::TearDown();
    }

    // Gives null when the component built is not a W. It does not wait for loading, so each test
    // waits for the state it needs.
    template <class W>
    W *open(const QString &tag, const QString &payload)
    {
        ZTApplicationInfo info;
        info.componentId = kSlideoutId;
        info.componentTag = tag;
        info.payload = payload;
        return qobject_cast<W *>(showComponent(m_registry, info, {1000, 760}));
    }
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }
    // The list is chosen by a pointer to member, so one helper reads both metadata and group ids.
    // A file without the list gives an empty one, the same as a file whose list is empty.
    Ids onServer(qint64 id, ZTConnectorIdList list) const
    {
        const CorvaneFile file =
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_qs, id)));
        return (file.*list).value_or(Ids{});
    }
    // One entry for each released lock, in order and with repeats kept, so comparing with the
    // expected list also shows a lock released twice.
    QList<qint64> unlocked() const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.unlocked())
            ids << lock.recordId;
        return ids;
    }
    static Ids idsOf(const ZTPickListModel::Items &items)
    {
        // An item without an id shows up as 0 and is not dropped, so it would spoil a comparison.
        Ids ids;
        for (const auto &item : items)
            ids << item->id.value_or(0);
        return ids;
    }
    static void press(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }

    ZTWidgetFactory m_registry;
    ZTEventBusSubscription m_stops;
    QStringList stops;
};

// One file's metadata: busy until its customer's definitions came, the carried active one on
// the right, the inactive one on neither side; everything moved back and saved keeps the
// inactive id, closes, and releases the lock once when the slideout goes.
TEST_F(ConnectorSlideoutsTest, TheMetadataConnectorKeepsWhatItDidNotShow)
{
    auto *connector = open<ZTMetadataConnectorSlideout>(
        Tags::metadataConnectorSlideout,
        ZTFileActionPayloads::singleConnector(u"CorvaneFile"_qs, u"poster-b2.pdf"_qs, 602));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->caption(connector)(), u"Edit file 'poster-b2.pdf' metadata"_qs);
    ASSERT_TRUE(waitUntil([&] { return !connector->isBusy(); }));
    EXPECT_TRUE(connector->saveButton()->isEnabled());
    EXPECT_EQ(idsOf(connector->picklist()->chosen()), Ids{304});
    const Ids offered = idsOf(connector->picklist()->model().available());
    EXPECT_FALSE(offered.contains(kOldCode));
    EXPECT_FALSE(offered.contains(304));

    // Moves 304, the only chosen definition, back to the available side, which leaves the right
    // side empty.
    ASSERT_TRUE(connector->picklist()->model().removeAll());
    press(connector->saveButton());
    // Checked directly after the click, without a wait, so the button must be disabled before the
    // press returns.
    EXPECT_FALSE(connector->saveButton()->isEnabled()) << "no second save while one runs";
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kSlideoutId}; }));
    // The file carried 304 and 400. Saving an empty right side takes away 304 only, and 400 stays
    // because the list never offered it.
    EXPECT_EQ(onServer(602, &IDatabaseObject::metadataDefinitionIds), Ids{kOldCode});
    EXPECT_TRUE(unlocked().isEmpty());
    dispose();
    ASSERT_TRUE(waitUntil([&] { return !unlocked().isEmpty(); }));
    EXPECT_EQ(unlocked(), Ids{602});
}

// A refused update is reported and keeps the slideout open, with Save back for another try.
TEST_F(ConnectorSlideoutsTest, ARefusedSaveKeepsTheConnectorOpen)
{
    // The refusal is in the body: the request itself succeeds with status 200, but its answer is
    // false.
    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"update"_qs,
                               {HttpReply{200, QByteArrayLiteral("false")}});
    auto *connector = open<ZTUserGroupConnectorSlideout>(
        Tags::userGroupConnectorSlideout,
        ZTFileActionPayloads::singleConnector(u"CorvaneFile"_qs, u"poster-b2.pdf"_qs, 602));
    ASSERT_NE(connector, nullptr);
    ASSERT_TRUE(waitUntil([&] { return connector->saveButton()->isEnabled(); }));
    ASSERT_TRUE(connector->picklist()->model().addAll());
    press(connector->saveButton());
    ASSERT_TRUE(waitUntil([&] { return errors.contains(u"The record was not saved"_qs); }));
    // The error can arrive before the save has fully ended, so the button gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return connector->saveButton()->isEnabled(); }));
    EXPECT_TRUE(stops.isEmpty());
    EXPECT_TRUE(onServer(602, &IDatabaseObject::userGroupIds).isEmpty());
}

// Several files get "campaign": the progress and the summary, then the slideout closes; an id
// the store does not hold fails, and the summary stays. Every lock goes back once.
TEST_F(ConnectorSlideoutsTest, TheBatchConnectorCountsEachRecordAndReleasesEveryLock)
{
    struct Case
    {
        const char *what;
        Ids ids;
        QString summary;
        bool closes;
    };
    // The order of the cases matters. The first gives 601 the group, so in the second it already
    // has it and counts as unchanged, while 99999 fails. That failure is what keeps the slideout
    // open.
    const Case cases[] = {
        {"three files", {601, 602, 603}, u"Changed 3, unchanged 0, failed 0"_qs, true},
        {"one uncached, one already there",
         {601, 99999},
         u"Changed 0, unchanged 1, failed 1"_qs,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists gather over the whole test, so they are emptied for each case; the counts
        // below would otherwise include the case before.
        stops.clear();
        m_served->locks.clear();
        auto *connector = open<ZTBatchUserGroupConnectorSlideout>(
            Tags::batchUserGroupConnectorSlideout,
            ZTFileActionPayloads::classAndIds(u"CorvaneFile"_qs, c.ids));
        ASSERT_NE(connector, nullptr);
        EXPECT_EQ(connector->caption(connector)(), u"User-group"_qs);
        EXPECT_FALSE(connector->saveButton()->isEnabled()) << "nothing picked yet";
        ZTPickListModel &model = connector->picklist()->model();
        ASSERT_TRUE(waitUntil([&] { return idsOf(model.available()).contains(kCampaign); }));
        for (const auto &item : model.available()) {
            if (item->id == kCampaign)
                model.setAvailableSelection({item});
        }
        ASSERT_TRUE(model.add());
        ASSERT_TRUE(waitUntil([&] { return connector->saveButton()->isEnabled(); }));
        press(connector->saveButton());
        ASSERT_TRUE(waitUntil([&] { return connector->lastSummary().has_value(); }));
        EXPECT_EQ(connector->summaryText()->text(), c.summary);
        EXPECT_EQ(stops.size(), c.closes ? 1 : 0);
        for (const qint64 id : c.ids) {
            // The server has no record 99999, so there is nothing to compare for it.
            if (m_served->records.record(u"CorvaneFile"_qs, id))
                EXPECT_EQ(onServer(id, &IDatabaseObject::userGroupIds), Ids{kCampaign}) << id;
        }
        dispose();
        // The number of locks is awaited and the ids are compared after that. The id that failed
        // must come back as well, so the second case expects both 601 and 99999.
        ASSERT_TRUE(waitUntil([&] { return unlocked().size() == c.ids.size(); }));
        EXPECT_EQ(unlocked(), c.ids);
    }
}

} // namespace test_connector_slideouts
} // namespace zt
