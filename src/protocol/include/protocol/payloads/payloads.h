#pragma once

#include "protocol/enums/wire_enums.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/wire/wire_record.h"

#include <QList>

// The inputs of server jobs that run apart from the call that starts them. Every key is
// required and always written.
namespace zt {

#define ZT_RENDER_QUEUE_COLUMNS(C, X)                                                              \
    C(qint64, customerId)                                                                          \
    C(qint64, parentId)                                                                            \
    C(qint64, fileId)                                                                              \
    C(CorvaneFileStorageEnum, storageId)

// One file for a render queue; the four queues share the form.
struct RenderQueueFields
{
    ZT_RECORD_FIELDS(ZT_RENDER_QUEUE_COLUMNS)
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

#define ZT_PDFLIB_WENDRIK_SCRIPTING_PAYLOAD_COLUMNS(C, X)                                          \
    C(CorvaneFile, fileRecord)                                                                     \
    C(JsonBlob, pdflibTokens)                                                                      \
    C(QList<CorvanePdfBlockDim>, blockDim)

class PdflibWendrikScriptingPayload final : public WireRecord<PdflibWendrikScriptingPayload>
{
    ZT_WIRE_RECORD(PdflibWendrikScriptingPayload, ZT_PDFLIB_WENDRIK_SCRIPTING_PAYLOAD_COLUMNS)
};

#define ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_MANAGERS_FUTURE_CALL_PAYLOAD_COLUMNS(C, X)           \
    C(qint64, customerId)                                                                          \
    C(qint64, dnaFolderId)                                                                         \
    C(qint64, weekFolderId)                                                                        \
    C(QString, metaBrevoEmailSenderAddress)                                                        \
    C(QString, metaBrevoEmailSenderName)                                                           \
    C(QString, metaCampaignWeekDeadlineManagersEmailLink)                                          \
    C(QString, metaCampaignWeekApproved)                                                           \
    C(QString, metaCampaignWeekPublished)

// The names of the metadata fields that the deadline mail to all managers reads.
class MailCampaignWeekDeadlineToAllManagersFutureCallPayload final
    : public WireRecord<MailCampaignWeekDeadlineToAllManagersFutureCallPayload>
{
    ZT_WIRE_RECORD(MailCampaignWeekDeadlineToAllManagersFutureCallPayload,
                   ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_MANAGERS_FUTURE_CALL_PAYLOAD_COLUMNS)
};

#define ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_DNA_SHOPS_FUTURE_CALL_PAYLOAD_COLUMNS(C, X)          \
    C(qint64, customerId)                                                                          \
    C(qint64, dnaFolderId)                                                                         \
    C(qint64, weekFolderId)                                                                        \
    C(QString, locale)                                                                             \
    C(QString, metaBrevoEmailSenderAddress)                                                        \
    C(QString, metaBrevoEmailSenderName)                                                           \
    C(QString, metaCampaignItemDescription)                                                        \
    C(QString, metaCampaignItemFileLink)                                                           \
    C(QString, metaCampaignItemKind)                                                               \
    C(QString, metaCampaignItemOrderAmount)                                                        \
    C(QString, metaCampaignItemOrder)                                                              \
    C(QString, metaCampaignItemShopType)                                                           \
    C(QString, metaCampaignOrderClosed)                                                            \
    C(QString, metaCampaignProductionSize)                                                         \
    C(QString, metaCampaignWeekAbroadToggle)                                                       \
    C(QString, metaCampaignWeekApproved)                                                           \
    C(QString, metaCampaignWeekDeadlineShopsEmailLink)                                             \
    C(QString, metaCampaignWeekPublished)                                                          \
    C(QString, metaDnaFiliaalClosedDate)                                                           \
    C(QString, metaDnaFiliaalOpenDate)                                                             \
    C(QString, metaDnaFiliaalnaam)                                                                 \
    C(QString, metaDnaNawEmail)                                                                    \
    C(QString, metaDnaNawFiliaalnaam)                                                              \
    C(QString, metaDnaShopType)                                                                    \
    C(QString, metaMediaCategory)                                                                  \
    C(QString, metaUserDnaLink)

class MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload final
    : public WireRecord<MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload>
{
    ZT_WIRE_RECORD(MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload,
                   ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_DNA_SHOPS_FUTURE_CALL_PAYLOAD_COLUMNS)
};

#define ZT_CORVANE_SIMPLE_ORDER_PROCESSOR_PARAMETERS_COLUMNS(C, X)                                 \
    C(qint64, customerId)                                                                          \
    C(qint64, spreadsheetFileId)                                                                   \
    C(qint64, noodpakkettenFileId)                                                                 \
    C(qint64, mediaFolderId)                                                                       \
    C(QString, ordernummer)                                                                        \
    C(QString, impositionTemplate)                                                                 \
    C(QString, filiaalNaamColumn)                                                                  \
    C(QString, filiaalNummerColumn)                                                                \
    C(QString, firstMediaColumn)                                                                   \
    C(QString, lastMediaColumn)                                                                    \
    C(QString, volgnummerColumn)                                                                   \
    C(QString, straatColumn)                                                                       \
    C(QString, plaatsnaamColumn)                                                                   \
    C(QString, postcodeColumn)                                                                     \
    C(QString, ritColumn)                                                                          \
    C(bool, filialenInSeparateOutputFiles)                                                         \
    C(bool, noodpakkettenInSeparateOutputFiles)                                                    \
    C(bool, sortByStackHeight)                                                                     \
    C(bool, doNotSort)                                                                             \
    C(bool, dryRun)                                                                                \
    C(bool, tightMatch)                                                                            \
    C(bool, outJetpress)                                                                           \
    C(bool, outNexpress)                                                                           \
    C(QString, locale)                                                                             \
    C(QString, talkbackAddress)

// One run of the simple order processor; the column fields name columns of the order
// spreadsheet.
class CorvaneSimpleOrderProcessorParameters final
    : public WireRecord<CorvaneSimpleOrderProcessorParameters>
{
    ZT_WIRE_RECORD(CorvaneSimpleOrderProcessorParameters,
                   ZT_CORVANE_SIMPLE_ORDER_PROCESSOR_PARAMETERS_COLUMNS)
};

} // namespace zt
