/*
 * Adds the order amount and order fields to the record of an uploaded medium. attach() finds the
 * file by its name in the week folder, merges the two definition ids into those it has and sends
 * the record back. No state is kept between calls; the returned text is empty or says that the
 * file was not found.
 */
#include "core/campaign/jobs/zt_campaign_media_attach.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;

// Ids of zero or less are skipped, and of repeated ids the first stays in its place. With [4, 7,
// 4], amount 7 and order 0 the list grows to [4, 7, 4, 7] and comes out as [4, 7].
QList<qint64> ZTCampaignMediaAttach::withOrderDefinitions(QList<qint64> ids, qint64 amountId,
                                                          qint64 orderId)
{
    for (const qint64 id : {amountId, orderId}) {
        if (id > 0)
            ids.append(id);
    }
    QList<qint64> unique;
    for (const qint64 id : std::as_const(ids)) {
        if (!unique.contains(id))
            unique.append(id);
    }
    return unique;
}

// "a/b/photo.png" gives "photo.png"; a name without a slash comes back unchanged.
QString ZTCampaignMediaAttach::fileNameOf(const QString &uploadName)
{
    const qsizetype slash = uploadName.lastIndexOf(u'/');
    return slash < 0 ? uploadName : uploadName.mid(slash + 1);
}

QCoro::Task<QString> ZTCampaignMediaAttach::attach(QPointer<ZTCampaignModel> model,
                                                   QString uploadName)
{
    if (!model)
        co_return QString();
    const ZTCampaignServices &services = model->services();
    const QPointer<Client> client = services.client;
    const QPointer<MetadataDefinitionsStore> definitions = services.definitions;
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const qint64 weekId = idOf(model->weekFolder());
    const QString name = fileNameOf(uploadName);
    const auto found = co_await callServer(
        client,
        [customerId, weekId, &name](Client &c) {
            return c.corvaneFilePersister.findByName(customerId, weekId, name);
        },
        u"find an uploaded medium"_s);
    // A failed call returns the empty text; the message is kept for a call that went through and
    // found nothing.
    if (!found.isAnswered())
        co_return found.isFailed() ? QString() : u"file not found: "_s + name;
    // An unknown field gives 0, which withOrderDefinitions() leaves out.
    const auto definitionId = [&definitions](const QString &field) -> qint64 {
        const MetadataDefinitionsStore::Definition definition =
            definitions ? definitions->findByName(field) : nullptr;
        return definition && definition->id ? *definition->id : 0;
    };
    // Works on a full copy, so the update carries the other fields as they were read.
    CorvaneFile file = found.value();
    file.metadataDefinitionIds = withOrderDefinitions(
        file.metadataDefinitionIds.value_or(QList<qint64>{}),
        definitionId(u"campaignItemOrderAmount"_s), definitionId(u"campaignItemOrder"_s));
    co_await callServer(
        client, [&file](Client &c) { return c.corvaneFilePersister.update(file, true); },
        u"attach the order fields to a medium"_s);
    co_return QString();
}

} // namespace zt
