/*
 * Defines the column tables of the payloads. The four RabbitMq payloads share
 * ZT_RENDER_QUEUE_COLUMNS, so a column added for one generator goes into the messages of all four,
 * and producers and consumers of each have to agree on it. The other four payloads have column
 * lists of their own.
 */
#include "protocol/payloads/payloads.h"

#include "protocol/wire/wire_columns.h"

namespace zt {

ZT_RECORD_TABLE(RabbitMqThumbnailGeneratorPayload, ZT_RENDER_QUEUE_COLUMNS)

ZT_RECORD_TABLE(RabbitMqPreviewGeneratorPayload, ZT_RENDER_QUEUE_COLUMNS)

ZT_RECORD_TABLE(RabbitMqPenrovaGeneratorPayload, ZT_RENDER_QUEUE_COLUMNS)

ZT_RECORD_TABLE(RabbitMqPdflibBlocksGeneratorPayload, ZT_RENDER_QUEUE_COLUMNS)

ZT_RECORD_TABLE(PdflibWendrikScriptingPayload, ZT_PDFLIB_WENDRIK_SCRIPTING_PAYLOAD_COLUMNS)

ZT_RECORD_TABLE(MailCampaignWeekDeadlineToAllManagersFutureCallPayload,
                ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_MANAGERS_FUTURE_CALL_PAYLOAD_COLUMNS)

ZT_RECORD_TABLE(MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload,
                ZT_MAIL_CAMPAIGN_WEEK_DEADLINE_TO_ALL_DNA_SHOPS_FUTURE_CALL_PAYLOAD_COLUMNS)

ZT_RECORD_TABLE(CorvaneSimpleOrderProcessorParameters,
                ZT_CORVANE_SIMPLE_ORDER_PROCESSOR_PARAMETERS_COLUMNS)

} // namespace zt
