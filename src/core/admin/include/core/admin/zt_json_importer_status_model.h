#pragma once

#include "core/editors/zt_import_counts_model.h"
#include "protocol/talkbacks/talkbacks.h"

namespace zt {

// The counts of one JSON import run, for its address. Made when a run starts, so each run
// counts from zeros.
class ZTJsonImporterStatusModel final : public ZTImportCountsModel<CorvaneJsonImporterTalkback>
{
public:
    ZT_DECLARE_LOGGER("ZTJsonImporterStatusModel")

    ZTJsonImporterStatusModel(ZTEventBus &bus, QString talkbackAddress, QObject *parent = nullptr)
        : ZTImportCountsModel(bus, std::move(talkbackAddress), logger(), parent)
    {}
};

} // namespace zt
