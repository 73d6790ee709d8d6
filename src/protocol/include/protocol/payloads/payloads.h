#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/wire/wire_columns.h"

#include <QList>

// The inputs of server jobs that run apart from the call that starts them. Every key is
// required and always written.
namespace zt {

// One file for a render queue; the four queues share the form.
struct RenderQueueFields
{
    qint64 customerId = 0;
    qint64 parentId = 0;
    qint64 fileId = 0;
    CorvaneFileStorageEnum storageId = CorvaneFileStorageEnum::persistent;
};

class RabbitMqThumbnailGeneratorPayload final : public RenderQueueFields,
                                                public WireRecord<RabbitMqThumbnailGeneratorPayload>
{
    ZT_WIRE_RECORD(RabbitMqThumbnailGeneratorPayload)
};

class RabbitMqPreviewGeneratorPayload final : public RenderQueueFields,
                                              public WireRecord<RabbitMqPreviewGeneratorPayload>
{
    ZT_WIRE_RECORD(RabbitMqPreviewGeneratorPayload)
};

class RabbitMqPenrovaGeneratorPayload final : public RenderQueueFields,
                                              public WireRecord<RabbitMqPenrovaGeneratorPayload>
{
    ZT_WIRE_RECORD(RabbitMqPenrovaGeneratorPayload)
};

class RabbitMqPdflibBlocksGeneratorPayload final
    : public RenderQueueFields,
      public WireRecord<RabbitMqPdflibBlocksGeneratorPayload>
{
    ZT_WIRE_RECORD(RabbitMqPdflibBlocksGeneratorPayload)
};

class PdflibWendrikScriptingPayload final : public WireRecord<PdflibWendrikScriptingPayload>
{
    ZT_WIRE_RECORD(PdflibWendrikScriptingPayload)

    CorvaneFile fileRecord;
    JsonBlob pdflibTokens;
    QList<CorvanePdfBlockDim> blockDim;
};

// The names of the metadata fields that the deadline mail to all managers reads.
class MailCampaignWeekDeadlineToAllManagersFutureCallPayload final
    : public WireRecord<MailCampaignWeekDeadlineToAllManagersFutureCallPayload>
{
    ZT_WIRE_RECORD(MailCampaignWeekDeadlineToAllManagersFutureCallPayload)

    qint64 customerId = 0;
    qint64 dnaFolderId = 0;
    qint64 weekFolderId = 0;
    QString metaBrevoEmailSenderAddress;
    QString metaBrevoEmailSenderName;
    QString metaCampaignWeekDeadlineManagersEmailLink;
    QString metaCampaignWeekApproved;
    QString metaCampaignWeekPublished;
};

class MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload final
    : public WireRecord<MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload>
{
    ZT_WIRE_RECORD(MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload)

    qint64 customerId = 0;
    qint64 dnaFolderId = 0;
    qint64 weekFolderId = 0;
    QString locale;
    QString metaBrevoEmailSenderAddress;
    QString metaBrevoEmailSenderName;
    QString metaCampaignItemDescription;
    QString metaCampaignItemFileLink;
    QString metaCampaignItemKind;
    QString metaCampaignItemOrderAmount;
    QString metaCampaignItemOrder;
    QString metaCampaignItemShopType;
    QString metaCampaignOrderClosed;
    QString metaCampaignProductionSize;
    QString metaCampaignWeekAbroadToggle;
    QString metaCampaignWeekApproved;
    QString metaCampaignWeekDeadlineShopsEmailLink;
    QString metaCampaignWeekPublished;
    QString metaDnaFiliaalClosedDate;
    QString metaDnaFiliaalOpenDate;
    QString metaDnaFiliaalnaam;
    QString metaDnaNawEmail;
    QString metaDnaNawFiliaalnaam;
    QString metaDnaShopType;
    QString metaMediaCategory;
    QString metaUserDnaLink;
};

// One run of the simple order processor; the column fields name columns of the order
// spreadsheet.
class CorvaneSimpleOrderProcessorParameters final
    : public WireRecord<CorvaneSimpleOrderProcessorParameters>
{
    ZT_WIRE_RECORD(CorvaneSimpleOrderProcessorParameters)

    qint64 customerId = 0;
    qint64 spreadsheetFileId = 0;
    qint64 noodpakkettenFileId = 0;
    qint64 mediaFolderId = 0;
    QString ordernummer;
    QString impositionTemplate;
    QString filiaalNaamColumn;
    QString filiaalNummerColumn;
    QString firstMediaColumn;
    QString lastMediaColumn;
    QString volgnummerColumn;
    QString straatColumn;
    QString plaatsnaamColumn;
    QString postcodeColumn;
    QString ritColumn;
    bool filialenInSeparateOutputFiles = false;
    bool noodpakkettenInSeparateOutputFiles = false;
    bool sortByStackHeight = false;
    bool doNotSort = false;
    bool dryRun = false;
    bool tightMatch = false;
    bool outJetpress = false;
    bool outNexpress = false;
    QString locale;
    QString talkbackAddress;
};

} // namespace zt
