// The campaign model in the program's own composition over the loopback server with the demo
// tenant: signed in through the sign-in dialog, a model over the program's stores lands a store's
// user on his week and order, and a manager's publication with every order prepared follows the
// server's talkbacks to ready as the order folders arrive in the store.
#include "demo_program_fixture.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"
#include "zt_run_task.h"

#include <array>

namespace zt {
namespace test_campaign_program {

constexpr qint64 kWeek06 = 2868;
constexpr qint64 kOrder5101 = 2874;

class CampaignProgram : public testing::DemoProgramTest
{
protected:
    void TearDown() override
    {
        m_model.reset();
        DemoProgramTest::TearDown();
    }

    // A model over the program's long-lived objects, as the campaign screen makes it.
    ZTCampaignModel &makeModel()
    {
        ZTCampaignServices services;
        services.client = scope().maybeOf<Client>();
        services.bus = scope().maybeOf<ZTEventBus>();
        services.busy = &m_busy;
        services.userInfo = scope().maybeOf<ZTUserInfoModel>();
        services.locale = scope().maybeOf<ZTLocaleModel>();
        services.configuration = scope().maybeOf<ZTCustomerConfiguration>();
        services.files = scope().maybeOf<FilesStore>();
        services.folders = scope().maybeOf<FoldersStore>();
        services.definitions = scope().maybeOf<MetadataDefinitionsStore>();
        services.uuids = scope().maybeOf<IUuidFactory>();
        EXPECT_TRUE(services.isComplete());
        ZTCampaignFilters filters;
        for (size_t i = 0; i < 4; ++i) {
            filters.models[i] = m_filters[i].get();
            filters.values[i] = &m_values[i];
        }
        m_model = std::make_unique<ZTCampaignModel>(services, filters);
        return *m_model;
    }
    bool idle() const { return m_busy.isNotBusy() && m_model && !m_model->isBusy(); }

    ZTBusyModel m_busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> m_filters{
        std::make_unique<ZTCampaignDistributionFilterModel>(QStringLiteral("filter1")),
        std::make_unique<ZTCampaignDistributionFilterModel>(QStringLiteral("filter2")),
        std::make_unique<ZTCampaignDistributionFilterModel>(QStringLiteral("filter3")),
        std::make_unique<ZTCampaignDistributionFilterModel>(QStringLiteral("filter4"))};
    std::array<ZTCampaignFilterValue, 4> m_values;
    std::unique_ptr<ZTCampaignModel> m_model;
};

TEST_F(CampaignProgram, AStoresUserLandsOnThePublishedWeekAndHisOrder)
{
    signIn(QStringLiteral("sem@rq.example"), QStringLiteral("demo-sem-113"));
    ZTCampaignModel &model = makeModel();
    runTask(model.doInitCampaignRoot());
    ASSERT_TRUE(waitUntil(
        [&] {
            return idle() && model.userOrderFolder() && model.userOrderFolder()->id == kOrder5101;
        },
        kLimitMs));
    EXPECT_EQ(model.yearFolder()->name, QStringLiteral("2027"));
    EXPECT_EQ(model.weekFolder()->name, QStringLiteral("Week 08"));
    EXPECT_EQ(model.dataFolder()->name, QStringLiteral("data"));
    EXPECT_TRUE(model.isUser());
    EXPECT_TRUE(model.filiaalOpen());
    EXPECT_EQ(scope().maybeOf<FilesStore>()->findByParentId(kOrder5101).size(), 6);
}

TEST_F(CampaignProgram, AManagersPublicationPreparesEveryOrderToReady)
{
    signIn(QStringLiteral("rik@rq.example"), QStringLiteral("demo-rik-111"));
    scope().maybeOf<ZTCustomerConfiguration>()->campaignPrepareAllUserOrderFoldersAfterPublish =
        [] { return true; };
    QList<CorvaneCampaignCreateAllUserOrderFoldersTalkback> heard;
    QObject context;
    const ZTEventBusSubscription talkbacks =
        scope().maybeOf<ZTEventBus>()->listen<CorvaneCampaignCreateAllUserOrderFoldersTalkback>(
            &context, [&heard](const CorvaneCampaignCreateAllUserOrderFoldersTalkback &t) {
                heard.append(t);
            });
    ZTCampaignModel &model = makeModel();
    runTask(model.doInitCampaignRoot());
    ASSERT_TRUE(waitUntil([&] { return idle() && model.weekFolder(); }, kLimitMs));
    FoldersStore &folders = *scope().maybeOf<FoldersStore>();
    runTask(model.setWeekFolder(folders.findById(kWeek06)));
    ASSERT_TRUE(waitUntil([&] { return idle(); }, kLimitMs));
    const std::optional<QString> address = runTask(model.doPublishWeek());
    ASSERT_TRUE(address);
    // The server's folders when the job says ready: the store takes the pushed ones a moment
    // later, each read by itself.
    const qint64 customerId = folders.findById(kWeek06)->customerId;
    qsizetype ordersAtReady = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto &t : heard) {
                if (t.talkbackAddress == *address && t.isEnded() && ordersAtReady < 0)
                    ordersAtReady = m_served->records
                                        .idsOf(QStringLiteral("CorvaneFolder"), customerId, kWeek06)
                                        .size();
            }
            return ordersAtReady >= 0;
        },
        kLimitMs));
    // Every open store's order folder came before the job said ready (and the data folder).
    EXPECT_EQ(ordersAtReady, 1 + 7);
    EXPECT_TRUE(waitUntil([&] { return folders.findByParentId(kWeek06).size() == 1 + 7; }));
    qsizetype lines = 0;
    for (const auto &t : heard)
        lines += t.talkbackAddress == *address;
    EXPECT_EQ(lines, 7 + 1);
    ASSERT_TRUE(waitUntil([&] { return model.isPublished(); }, kLimitMs));
    EXPECT_EQ(m_served->campaign.mails().size(), 2);
}

} // namespace test_campaign_program
} // namespace zt
