#pragma once

#include "core/editors/zt_import_counts_model.h"
#include "protocol/talkbacks/talkbacks.h"

namespace zt {

// The running counts of one spreadsheet import: the last talkback to its address.
class ZTSpreadsheetImportStatusModel final
    : public ZTImportCountsModel<CorvaneSpreadsheetImportTalkback>
{
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetImportStatusModel")

    ZTSpreadsheetImportStatusModel(ZTEventBus &bus, QString talkbackAddress,
                                   QObject *parent = nullptr)
        : ZTImportCountsModel(bus, std::move(talkbackAddress), logger(), parent)
    {}
};

} // namespace zt
