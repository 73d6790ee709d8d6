// The rq edition's abroad-stores switch over rik's campaign model on the demo server: its rule
// and face, the save on a copy of the week and a refused save.
#include "../../campaign/tests/campaign_world.h"

#include "core/editions/zt_abroad_stores_switch.h"
#include "core/editions/zt_edition_configurations.h"
#include "test_server/answer_sequence.h"

namespace zt::campaign_test {
namespace {

class AbroadStoresSwitch : public CampaignWorldTest
{
protected:
    void SetUp() override
    {
        CampaignWorldTest::SetUp();
        m_configuration.importFrom(RqConfiguration());
    }
};

TEST_F(AbroadStoresSwitch, AManagerTurnsItOnForTheSelectedWeek)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ASSERT_EQ(idOf(model.weekFolder()), kWeek08);
    ZTAbroadStoresSwitch abroad(model);
    EXPECT_EQ(abroad.face(),
              (ZTAbroadStoresFace{
                  .shown = true, .enabled = true, .on = false, .label = u"RQ ABROAD OFF"_qs}));
    EXPECT_EQ(abroad.face(SharedText::of(ZTTextLanguage::nl)).label, u"RQ ABROAD UIT"_qs);

    QList<bool> enabled;
    QObject::connect(&abroad, &ZTChangeNotifier::changed,
                     [&] { enabled.append(abroad.face().enabled); });
    runTask(abroad.doToggle(true));
    ASSERT_FALSE(enabled.isEmpty());
    EXPECT_FALSE(enabled.first()); // off while saving
    ASSERT_TRUE(waitUntil([&] { return abroad.face().on; }));
    settle();
    EXPECT_EQ(abroad.face().label, u"RQ ABROAD ON"_qs);
    EXPECT_EQ(abroad.face(SharedText::of(ZTTextLanguage::nl)).label, u"RQ ABROAD AAN"_qs);
    EXPECT_TRUE(abroad.face().enabled);
    EXPECT_TRUE(fatalErrors().isEmpty());
    // The server kept the update.
    EXPECT_TRUE(runTask(m_client->corvaneFolderPersister.findById(kRq, kWeek08))
                    ->getBoolean(u"campaignWeekAbroadToggle"_qs));
}

// The server refuses: the stored value stays, with the model's error.
TEST_F(AbroadStoresSwitch, ARefusedSaveKeepsTheStoredValue)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ZTAbroadStoresSwitch abroad(model);
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"update"_qs,
                               {HttpReply{200, "false"}});
    runTask(abroad.doToggle(true));
    settle();
    EXPECT_FALSE(abroad.face().on);
    EXPECT_TRUE(abroad.face().enabled);
    EXPECT_EQ(fatalErrors(),
              QStringList{u"Failed to update week folder for abroad stores order toggle"_qs});
}

// Not shown to an uploader, nor without the configured field; off while the model is busy.
TEST_F(AbroadStoresSwitch, ShownToManagersOfAWeekWithTheField)
{
    signInAs(kUma);
    ZTAbroadStoresSwitch upload(openModel());
    EXPECT_FALSE(upload.face().shown);
    EXPECT_FALSE(upload.face().enabled);

    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    ZTAbroadStoresSwitch abroad(model);
    m_busy.increment();
    EXPECT_TRUE(abroad.face().shown);
    EXPECT_FALSE(abroad.face().enabled);
    runTask(abroad.doToggle(true)); // nothing while off
    EXPECT_EQ(calls("corvaneFolderPersister", "update"), 0);
    m_busy.decrement();
    m_configuration.reset();
    EXPECT_FALSE(abroad.face().shown);
}

} // namespace
} // namespace zt::campaign_test
