// The media upload's step after each file: the order fields' definitions added once, in
// order, a missing definition, local paths, and over the loopback server the saved file and a
// file the week does not hold.
#include "../campaign_world.h"

#include "core/campaign/jobs/zt_campaign_media_attach.h"

namespace zt::campaign_test {
namespace test_campaign_media_attach {

using Attach = ZTCampaignMediaAttach;

TEST(CampaignMediaAttach, TheOrderDefinitionsAreAddedOnceInOrder)
{
    // Ids already present keep their place, doubles are dropped and what is missing is added at
    // the end, the amount before the order: {5, 12} with 11 and 12 gives {5, 12, 11}. An id of 0
    // means there is no such definition and is not added, so {5} with 0 and 12 gives {5, 12}.
    struct Row
    {
        const char *what;
        QList<qint64> ids;
        qint64 amount;
        qint64 order;
        QList<qint64> expected;
    } rows[] = {
        {"none yet", {}, 11, 12, {11, 12}},           {"kept first", {5, 12}, 11, 12, {5, 12, 11}},
        {"both present", {12, 11}, 11, 12, {12, 11}}, {"amount missing", {5}, 0, 12, {5, 12}},
        {"doubles dropped", {5, 5}, 0, 0, {5}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Attach::withOrderDefinitions(row.ids, row.amount, row.order), row.expected);
    }
    EXPECT_EQ(Attach::fileNameOf(u"/home/rik/affiche.pdf"_qs), u"affiche.pdf"_qs);
    EXPECT_EQ(Attach::fileNameOf(u"affiche.pdf"_qs), u"affiche.pdf"_qs);
}

class CampaignMediaAttachOnServer : public CampaignWorldTest
{};

TEST_F(CampaignMediaAttachOnServer, TheWeeksFileIsSavedWithTheOrderFields)
{
    signInAs(kRik);
    ZTCampaignModel &model = openModel();
    runTask(model.setWeekFolder(folder(kWeek08)));
    settle();
    m_server.clearRequests();
    // An empty text means success, anything else is the reason. The local folder plays no part:
    // the file is looked for in the week by its name alone.
    EXPECT_EQ(runTask(Attach::attach(&model, u"/tmp/upload/affiche-a1.pdf"_qs)), QString());
    const QList<RecordedRequest> saved = m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().argument(u"withThumbnailsAndPreviews").toBool());
    const CorvaneFile file =
        CorvaneFile::fromJson(JsonValue(saved.first().argument(u"file").toMap()));
    const QList<qint64> ids = file.metadataDefinitionIds.value_or(QList<qint64>{});
    // Gives 0 for an unknown name, so the check below comes before the counts: counting a 0 would
    // say nothing about the field.
    const auto idOfName = [this](const QString &name) {
        const auto definition = m_definitions->findByName(name);
        return definition && definition->id ? *definition->id : 0;
    };
    ASSERT_GT(idOfName(u"campaignItemOrder"_qs), 0);
    EXPECT_EQ(ids.count(idOfName(u"campaignItemOrder"_qs)), 1);
    EXPECT_EQ(ids.count(idOfName(u"campaignItemOrderAmount"_qs)), 1);

    EXPECT_EQ(runTask(Attach::attach(&model, u"weg.pdf"_qs)), u"file not found: weg.pdf"_qs);
    // Still the one update from before: a file that the week does not hold is reported without
    // anything being saved.
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs).size(), 1);
}

} // namespace test_campaign_media_attach
} // namespace zt::campaign_test
