#include "protocol/payloads/payloads.h"

namespace zt {

namespace {

template <class R>
ColumnTable<R> renderQueueTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("customerId", &RenderQueueFields::customerId)
        .add("parentId", &RenderQueueFields::parentId)
        .add("fileId", &RenderQueueFields::fileId)
        .add("storageId", &RenderQueueFields::storageId)
        .build();
}

} // namespace

const ColumnTable<RabbitMqThumbnailGeneratorPayload> &RabbitMqThumbnailGeneratorPayload::columns()
{
    static const auto table = renderQueueTable<RabbitMqThumbnailGeneratorPayload>(kClassName);
    return table;
}

const ColumnTable<RabbitMqPreviewGeneratorPayload> &RabbitMqPreviewGeneratorPayload::columns()
{
    static const auto table = renderQueueTable<RabbitMqPreviewGeneratorPayload>(kClassName);
    return table;
}

const ColumnTable<RabbitMqPenrovaGeneratorPayload> &RabbitMqPenrovaGeneratorPayload::columns()
{
    static const auto table = renderQueueTable<RabbitMqPenrovaGeneratorPayload>(kClassName);
    return table;
}

const ColumnTable<RabbitMqPdflibBlocksGeneratorPayload> &
RabbitMqPdflibBlocksGeneratorPayload::columns()
{
    static const auto table = renderQueueTable<RabbitMqPdflibBlocksGeneratorPayload>(kClassName);
    return table;
}

const ColumnTable<PdflibWendrikScriptingPayload> &PdflibWendrikScriptingPayload::columns()
{
    using R = PdflibWendrikScriptingPayload;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("fileRecord", &R::fileRecord)
                                            .add("pdflibTokens", &R::pdflibTokens)
                                            .add("blockDim", &R::blockDim)
                                            .build();
    return table;
}

const ColumnTable<MailCampaignWeekDeadlineToAllManagersFutureCallPayload> &
MailCampaignWeekDeadlineToAllManagersFutureCallPayload::columns()
{
    using R = MailCampaignWeekDeadlineToAllManagersFutureCallPayload;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName)
            .add("customerId", &R::customerId)
            .add("dnaFolderId", &R::dnaFolderId)
            .add("weekFolderId", &R::weekFolderId)
            .add("metaBrevoEmailSenderAddress", &R::metaBrevoEmailSenderAddress)
            .add("metaBrevoEmailSenderName", &R::metaBrevoEmailSenderName)
            .add("metaCampaignWeekDeadlineManagersEmailLink",
                 &R::metaCampaignWeekDeadlineManagersEmailLink)
            .add("metaCampaignWeekApproved", &R::metaCampaignWeekApproved)
            .add("metaCampaignWeekPublished", &R::metaCampaignWeekPublished)
            .build();
    return table;
}

const ColumnTable<MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload> &
MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload::columns()
{
    using R = MailCampaignWeekDeadlineToAllDnaShopsFutureCallPayload;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName)
            .add("customerId", &R::customerId)
            .add("dnaFolderId", &R::dnaFolderId)
            .add("weekFolderId", &R::weekFolderId)
            .add("locale", &R::locale)
            .add("metaBrevoEmailSenderAddress", &R::metaBrevoEmailSenderAddress)
            .add("metaBrevoEmailSenderName", &R::metaBrevoEmailSenderName)
            .add("metaCampaignItemDescription", &R::metaCampaignItemDescription)
            .add("metaCampaignItemFileLink", &R::metaCampaignItemFileLink)
            .add("metaCampaignItemKind", &R::metaCampaignItemKind)
            .add("metaCampaignItemOrderAmount", &R::metaCampaignItemOrderAmount)
            .add("metaCampaignItemOrder", &R::metaCampaignItemOrder)
            .add("metaCampaignItemShopType", &R::metaCampaignItemShopType)
            .add("metaCampaignOrderClosed", &R::metaCampaignOrderClosed)
            .add("metaCampaignProductionSize", &R::metaCampaignProductionSize)
            .add("metaCampaignWeekAbroadToggle", &R::metaCampaignWeekAbroadToggle)
            .add("metaCampaignWeekApproved", &R::metaCampaignWeekApproved)
            .add("metaCampaignWeekDeadlineShopsEmailLink",
                 &R::metaCampaignWeekDeadlineShopsEmailLink)
            .add("metaCampaignWeekPublished", &R::metaCampaignWeekPublished)
            .add("metaDnaFiliaalClosedDate", &R::metaDnaFiliaalClosedDate)
            .add("metaDnaFiliaalOpenDate", &R::metaDnaFiliaalOpenDate)
            .add("metaDnaFiliaalnaam", &R::metaDnaFiliaalnaam)
            .add("metaDnaNawEmail", &R::metaDnaNawEmail)
            .add("metaDnaNawFiliaalnaam", &R::metaDnaNawFiliaalnaam)
            .add("metaDnaShopType", &R::metaDnaShopType)
            .add("metaMediaCategory", &R::metaMediaCategory)
            .add("metaUserDnaLink", &R::metaUserDnaLink)
            .build();
    return table;
}

const ColumnTable<CorvaneSimpleOrderProcessorParameters> &
CorvaneSimpleOrderProcessorParameters::columns()
{
    using R = CorvaneSimpleOrderProcessorParameters;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName)
            .add("customerId", &R::customerId)
            .add("spreadsheetFileId", &R::spreadsheetFileId)
            .add("noodpakkettenFileId", &R::noodpakkettenFileId)
            .add("mediaFolderId", &R::mediaFolderId)
            .add("ordernummer", &R::ordernummer)
            .add("impositionTemplate", &R::impositionTemplate)
            .add("filiaalNaamColumn", &R::filiaalNaamColumn)
            .add("filiaalNummerColumn", &R::filiaalNummerColumn)
            .add("firstMediaColumn", &R::firstMediaColumn)
            .add("lastMediaColumn", &R::lastMediaColumn)
            .add("volgnummerColumn", &R::volgnummerColumn)
            .add("straatColumn", &R::straatColumn)
            .add("plaatsnaamColumn", &R::plaatsnaamColumn)
            .add("postcodeColumn", &R::postcodeColumn)
            .add("ritColumn", &R::ritColumn)
            .add("filialenInSeparateOutputFiles", &R::filialenInSeparateOutputFiles)
            .add("noodpakkettenInSeparateOutputFiles", &R::noodpakkettenInSeparateOutputFiles)
            .add("sortByStackHeight", &R::sortByStackHeight)
            .add("doNotSort", &R::doNotSort)
            .add("dryRun", &R::dryRun)
            .add("tightMatch", &R::tightMatch)
            .add("outJetpress", &R::outJetpress)
            .add("outNexpress", &R::outNexpress)
            .add("locale", &R::locale)
            .add("talkbackAddress", &R::talkbackAddress)
            .build();
    return table;
}

} // namespace zt
