#pragma once

#include "../../tests/heard_on_bus.h"
#include "../../tests/signed_in_world.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/events/app_events.h"
#include "core/models/zt_busy_model.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"
#include "zt_captured_log.h"
#include "zt_counting_uuids.h"

#include <QLocale>

#include <chrono>
#include <memory>

namespace zt::campaign_test {

using namespace std::chrono_literals;

// The demo's Rq tenant (customer 5): its folders and files, by the ids of records/campaign.json.
inline constexpr qint64 kRq = 5;
inline constexpr qint64 kCampagnes = 2860;
inline constexpr qint64 kDna = 2861;
inline constexpr qint64 kShop = 2862;
inline constexpr qint64 kYear2027 = 2864;
inline constexpr qint64 kYear2026 = 2865;
inline constexpr qint64 kWeek08 = 2866;
inline constexpr qint64 kWeek07 = 2867;
inline constexpr qint64 kWeek06 = 2868;
inline constexpr qint64 kWeek05 = 2869;
inline constexpr qint64 kWeek03 = 2870;
inline constexpr qint64 kWeek51 = 2871;
inline constexpr qint64 kWeek07Data = 2873;
inline constexpr qint64 kOrder5101 = 2874;
inline constexpr qint64 kOrder5102 = 2875;
inline constexpr qint64 kOrder5103 = 2876;
inline constexpr qint64 kStore5101 = 2840;
inline constexpr qint64 kStore5102 = 2841;
inline constexpr qint64 kStore5103 = 2842;
inline constexpr qint64 kStore5104 = 2843;
inline constexpr qint64 kStore5108 = 2847;
inline constexpr qint64 kProductionArchive = 2903;
inline constexpr qint64 kSheetsZip = 2904;
// sem's order items of Week 08: ordered with 5, not ordered with 0, and a fixed amount of 10.
inline constexpr qint64 kOrdered = 2893;
inline constexpr qint64 kNotOrdered = 2894;
inline constexpr qint64 kFixed = 2895;

using Account = DemoAccount;
using namespace demo_accounts; // the Rq accounts: rik, uma, sem, tess and noor

// One Rq account signed in on the demo server over real sockets, with the stores the campaign
// model reads (definitions and groups fetched, folders and files empty), the pushes of the
// folder, file and campaign groups fired on the bus as the program's push router does, and the
// model's short delays.
class CampaignWorldTest : public SignedInWorldTest
{
protected:
    static ZTCampaignModelOptions shortOptions()
    {
        return {.forSingleCampaign = false,
                .notifyDelay = 5ms,
                .debounceDelay = 2ms,
                .orderPause = 1ms,
                .itemPause = 1ms};
    }

    void SetUp() override
    {
        SignedInWorldTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_served->campaign.jobStep = 5ms;
        m_client->setMetaParameterSource(std::shared_ptr<const IMetaParameterSource>(
            &m_configuration, [](const IMetaParameterSource *) {}));
    }

    void TearDown() override
    {
        if (qEnvironmentVariableIsSet("ZT_CAMPAIGN_DEBUG"))
            for (const auto &r : m_log.records)
                if (r.loggerName.startsWith(u"ZT"_qs) || r.loggerName.endsWith(u"Store"_qs))
                    qWarning() << r.loggerName << r.message;
        dropWorld();
        QLocale::setDefault(m_locale);
    }
    // The model and the stores of the account signed in before.
    void dropWorld()
    {
        m_model.reset();
        drainMicrotasks();
        m_pushes = {};
        dropStores();
    }

    // Signs in (again, dropping what the account before had).
    void signInAs(const Account &account)
    {
        dropWorld();
        ASSERT_NO_FATAL_FAILURE(signInWithStores(account));
        runTask(m_customers->fetchById(kRq));
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(account.authId));
        ASSERT_TRUE(user);
        runTask(m_user->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks(); // the stores take the model's customer
        runTask(m_definitions->fetch());
        runTask(m_groups->fetch());
        m_user->refreshUserGroups();
        // The store the user is linked to, as the sign-in start loads it.
        if (const qint64 store = m_user->getUserDnaLinkRecordId())
            runTask(m_files->fetchById(store));
        followPushes();
        m_server.clearRequests();
    }

    // The pushes of the groups the model's stores follow, fired on the bus.
    void followPushes()
    {
        const auto forward = [this](const std::any &item) {
            if (fireEntityPush(m_bus, item))
                return;
            if (const auto *m =
                    std::any_cast<CorvaneCampaignCreateAllUserOrderFoldersTalkback>(&item))
                m_bus.fire(*m);
            else if (const auto *m = std::any_cast<CorvaneGenericProgressTalkback>(&item))
                m_bus.fire(*m);
            else if (const auto *m =
                         std::any_cast<CorvaneCampaignCreateProductionPackageTalkback>(&item))
                m_bus.fire(*m);
            else if (const auto *m = std::any_cast<CorvaneWarmupFileCacheTalkback>(&item))
                m_bus.fire(*m);
            else if (const auto *m = std::any_cast<CorvaneSpreadsheetImportTalkback>(&item))
                m_bus.fire(*m);
        };
        m_pushes[0] = m_client->corvaneFolderPersister.notifications().listen(forward);
        m_pushes[1] = m_client->corvaneFilePersister.notifications().listen(forward);
        m_pushes[2] = m_client->corvaneCampaign.notifications().listen(forward);
        m_pushes[3] = m_client->corvaneSpreadsheetProcessor.notifications().listen(forward);
        ASSERT_TRUE(waitUntil([this] { return m_server.sockets().openStreams().size() >= 4; }));
    }

    ZTCampaignServices services()
    {
        ZTCampaignServices s;
        s.client = m_client.get();
        s.bus = &m_bus;
        s.busy = &m_busy;
        s.userInfo = m_user.get();
        s.configuration = &m_configuration;
        s.files = m_files.get();
        s.folders = m_folders.get();
        s.definitions = m_definitions.get();
        s.uuids = &m_uuids;
        return s;
    }
    ZTCampaignFilters filters()
    {
        ZTCampaignFilters f;
        for (size_t i = 0; i < 4; ++i) {
            f.models[i] = m_filterModels[i].get();
            f.values[i] = &m_filterValues[i];
        }
        return f;
    }
    ZTCampaignModel &makeModel(ZTCampaignModelOptions options = shortOptions())
    {
        m_model.reset();
        m_model = std::make_unique<ZTCampaignModel>(services(), filters(), options);
        return *m_model;
    }
    // A model whose root is selected as the screen starts it, its rules run and settled.
    ZTCampaignModel &openModel(ZTCampaignModelOptions options = shortOptions())
    {
        ZTCampaignModel &model = makeModel(options);
        runTask(model.doInitCampaignRoot());
        settle();
        return model;
    }
    // Until the model and the busy count are idle and the deferred work ran.
    void settle()
    {
        EXPECT_TRUE(waitUntil([this] {
            return m_busy.isNotBusy() && (!m_model || !m_model->hasPendingNotification());
        }));
        drainMicrotasks();
    }

    RecordPtr<CorvaneFolder> folder(qint64 id)
    {
        if (RecordPtr<CorvaneFolder> cached = m_folders->findById(id))
            return cached;
        return runTask(m_folders->fetchById(id));
    }
    static qint64 idOf(const RecordPtr<CorvaneFolder> &folder)
    {
        return folder && folder->id ? *folder->id : 0;
    }
    static QString nameOf(const RecordPtr<CorvaneFolder> &folder)
    {
        return folder ? folder->name : QStringLiteral("<none>");
    }
    static QStringList namesOf(const QList<RecordPtr<CorvaneFolder>> &folders)
    {
        QStringList names;
        for (const RecordPtr<CorvaneFolder> &f : folders)
            names.append(f->name);
        return names;
    }
    qsizetype calls(const char *method) const
    {
        return m_server.calls(QStringLiteral("corvaneCampaign"), QString::fromLatin1(method))
            .size();
    }
    qsizetype calls(const char *endpoint, const char *method) const
    {
        return m_server.calls(QString::fromLatin1(endpoint), QString::fromLatin1(method)).size();
    }
    // The methods of the campaign endpoint the server was asked, in order, but the
    // distribution filters' reloads.
    QStringList campaignCalls() const
    {
        QStringList methods;
        for (const RecordedRequest &r : m_server.requests()) {
            if (r.endpoint == u"corvaneCampaign" && r.method != u"getMediaDistribution")
                methods.append(r.method);
        }
        return methods;
    }
    // A stored folder changed on the server as another client would change it.
    void changeFolderOnServer(qint64 id, const std::function<void(JsonMap &)> &change)
    {
        JsonMapPtr copy = JsonMap::create();
        for (const auto &[key, value] : *m_served->records.record(u"CorvaneFolder"_qs, id))
            copy->append(key, value.deepCopy());
        change(*copy);
        const RecordPtr<CorvaneFolder> cached = m_folders ? m_folders->findById(id) : nullptr;
        m_served->records.write(u"CorvaneFolder"_qs, copy);
        // A folder the store holds: until its push brought the new version.
        if (cached) {
            EXPECT_TRUE(waitUntil([&] {
                const RecordPtr<CorvaneFolder> now = m_folders->findById(id);
                return now && now->version > cached->version;
            }));
        }
    }
    // A folder removed on the server as another client would; until the store let it go.
    void removeFolderOnServer(qint64 id)
    {
        ASSERT_TRUE(m_served->records.remove(u"CorvaneFolder"_qs, id));
        ASSERT_TRUE(waitUntil([&] { return !m_folders->findById(id); }));
    }
    QStringList fatalErrors()
    {
        drainMicrotasks();
        QStringList texts;
        for (const FatalErrorEvent &e : m_fatal.events)
            texts.append(e.message);
        return texts;
    }

    testing::CapturedLog m_log;
    const QLocale m_locale;
    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    HeardOnBus<PopupProgressEvent> m_popups{m_bus};
    HeardOnBus<ZTDashboardUpdateRequestEvent> m_dashboard{m_bus};
    testing::CountingUuids m_uuids;
    ZTBusyModel m_busy;
    std::array<std::unique_ptr<ZTCampaignDistributionFilterModel>, 4> m_filterModels{
        std::make_unique<ZTCampaignDistributionFilterModel>(u"filter1"_qs),
        std::make_unique<ZTCampaignDistributionFilterModel>(u"filter2"_qs),
        std::make_unique<ZTCampaignDistributionFilterModel>(u"filter3"_qs),
        std::make_unique<ZTCampaignDistributionFilterModel>(u"filter4"_qs)};
    std::array<ZTCampaignFilterValue, 4> m_filterValues;
    std::array<ZTStreamSubscription, 4> m_pushes;
    std::unique_ptr<ZTCampaignModel> m_model;
};

} // namespace zt::campaign_test
