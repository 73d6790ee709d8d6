#include "protocol/talkbacks/talkbacks.h"

#include "pkg_server_utils/record_util.h"

#include <algorithm>

namespace zt {

namespace {

template <class R>
ColumnTable<R> adminActivateTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("talkbackAddress", &AdminActivateFields::talkbackAddress)
        .add("message", &AdminActivateFields::message)
        .add("ready", &AdminActivateFields::ready)
        .build();
}

template <class R>
WireTableBuilder<R> &addImportCounters(WireTableBuilder<R> &b)
{
    return b.add("talkbackAddress", &ImportCounterFields::talkbackAddress)
        .add("invalid", &ImportCounterFields::invalid)
        .add("created", &ImportCounterFields::created)
        .add("saved", &ImportCounterFields::saved)
        .add("failed", &ImportCounterFields::failed)
        .add("unhandled", &ImportCounterFields::unhandled);
}

} // namespace

int progressPercent(qint64 current, qint64 maximum)
{
    if (maximum == 0)
        return 0;
    const double percent = static_cast<double>(current) / static_cast<double>(maximum) * 100.0;
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

QString newTalkbackAddress(IUuidFactory &factory)
{
    return factory.newUuid();
}

bool CorvaneCampaignCreateProductionPackageTalkback::isEnded() const
{
    return isRecordId(zipFileId);
}

int CorvaneGenericProgressTalkback::percentShown() const
{
    return static_cast<int>(std::clamp<qint64>(percent.value_or(0), 0, 100));
}

const ColumnTable<CorvaneAdminActivateServerTalkback> &CorvaneAdminActivateServerTalkback::columns()
{
    static const auto table = adminActivateTable<CorvaneAdminActivateServerTalkback>(kClassName);
    return table;
}

const ColumnTable<CorvaneAdminActivateScriptsTalkback> &
CorvaneAdminActivateScriptsTalkback::columns()
{
    static const auto table = adminActivateTable<CorvaneAdminActivateScriptsTalkback>(kClassName);
    return table;
}

const ColumnTable<CorvaneCampaignCreateAllUserOrderFoldersTalkback> &
CorvaneCampaignCreateAllUserOrderFoldersTalkback::columns()
{
    using R = CorvaneCampaignCreateAllUserOrderFoldersTalkback;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("talkbackAddress", &R::talkbackAddress)
                                            .add("message", &R::message)
                                            .add("path", &R::path)
                                            .add("progressCurrent", &R::progressCurrent)
                                            .add("progressMaximum", &R::progressMaximum)
                                            .add("ready", &R::ready)
                                            .build();
    return table;
}

const ColumnTable<CorvaneCampaignCreateProductionPackageTalkback> &
CorvaneCampaignCreateProductionPackageTalkback::columns()
{
    using R = CorvaneCampaignCreateProductionPackageTalkback;
    static const ColumnTable<R> table =
        WireTableBuilder<R>(kClassName)
            .add("talkbackAddress", &R::talkbackAddress)
            .add("message", &R::message)
            .add("path", &R::path)
            .add("progressCurrent", &R::progressCurrent)
            .add("progressMaximum", &R::progressMaximum)
            .add("progressSecondaryCurrent", &R::progressSecondaryCurrent)
            .add("progressSecondaryMaximum", &R::progressSecondaryMaximum)
            .add("zipFileId", &R::zipFileId)
            .build();
    return table;
}

const ColumnTable<CorvaneDnaGetHistoryChangesTalkback> &
CorvaneDnaGetHistoryChangesTalkback::columns()
{
    using R = CorvaneDnaGetHistoryChangesTalkback;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("talkbackAddress", &R::talkbackAddress)
                                            .add("message", &R::message)
                                            .add("progressCurrent", &R::progressCurrent)
                                            .add("progressMaximum", &R::progressMaximum)
                                            .add("customerId", &R::customerId)
                                            .add("userId", &R::userId)
                                            .add("result", &R::result)
                                            .build();
    return table;
}

const ColumnTable<CorvaneEntityTalkback> &CorvaneEntityTalkback::columns()
{
    using R = CorvaneEntityTalkback;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("id", &R::id)
                                            .add("customerId", &R::customerId)
                                            .add("className", &R::className)
                                            .add("message", &R::message)
                                            .add("talkbackAddress", &R::talkbackAddress)
                                            .build();
    return table;
}

const ColumnTable<CorvaneGenericProgressTalkback> &CorvaneGenericProgressTalkback::columns()
{
    using R = CorvaneGenericProgressTalkback;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("talkbackAddress", &R::talkbackAddress)
                                            .add("percent", &R::percent)
                                            .add("message", &R::message)
                                            .add("ready", &R::ready)
                                            .build();
    return table;
}

const ColumnTable<CorvaneJsonImporterTalkback> &CorvaneJsonImporterTalkback::columns()
{
    using R = CorvaneJsonImporterTalkback;
    static const ColumnTable<R> table = [] {
        WireTableBuilder<R> b(kClassName);
        addImportCounters(b).add("result", &R::result);
        return b.build();
    }();
    return table;
}

const ColumnTable<CorvaneSpreadsheetImportTalkback> &CorvaneSpreadsheetImportTalkback::columns()
{
    using R = CorvaneSpreadsheetImportTalkback;
    static const ColumnTable<R> table = [] {
        WireTableBuilder<R> b(kClassName);
        addImportCounters(b).add("message", &R::message).add("result", &R::result);
        return b.build();
    }();
    return table;
}

const ColumnTable<CorvaneWarmupFileCacheTalkback> &CorvaneWarmupFileCacheTalkback::columns()
{
    using R = CorvaneWarmupFileCacheTalkback;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("talkbackAddress", &R::talkbackAddress)
                                            .add("progressCurrent", &R::progressCurrent)
                                            .add("progressMaximum", &R::progressMaximum)
                                            .build();
    return table;
}

} // namespace zt
