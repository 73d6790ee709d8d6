#include "application/slideouts/imports/zt_spreadsheet_import_status.h"

#include "core/editors/zt_spreadsheet_import_status.h"

namespace zt {

ZTSpreadsheetImportStatus::ZTSpreadsheetImportStatus(ZTSpreadsheetImportStatusModel *model,
                                                     QWidget *parent)
    : ZTImportCountsTable(
          model,
          [model = QPointer(model)] {
              return model ? ImportCounterFields(model->get()) : ImportCounterFields{};
          },
          std::chrono::milliseconds(0), parent)
{}

} // namespace zt
