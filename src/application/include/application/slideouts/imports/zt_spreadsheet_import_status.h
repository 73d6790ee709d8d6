#pragma once

#include "application/slideouts/imports/zt_import_counts_table.h"

namespace zt {

class ZTSpreadsheetImportStatusModel;

// The counts of one spreadsheet import, drawn again at every change of the model.
class ZTSpreadsheetImportStatus final : public ZTImportCountsTable
{
    Q_OBJECT
public:
    explicit ZTSpreadsheetImportStatus(ZTSpreadsheetImportStatusModel *model,
                                       QWidget *parent = nullptr);
};

} // namespace zt
