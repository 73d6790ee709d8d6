#pragma once

#include "application/slideouts/imports/zt_import_counts_table.h"

namespace zt {

class ZTJsonImporterStatusModel;

// The counts of one JSON import run, drawn again 10 ms after the model's last change.
class ZTJsonImporterStatus final : public ZTImportCountsTable
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRedrawDelay{10};

    explicit ZTJsonImporterStatus(ZTJsonImporterStatusModel *model, QWidget *parent = nullptr);
};

} // namespace zt
