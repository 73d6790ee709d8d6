/*
 * Fills an import counts table from the importer's model; once the model is gone, the guarded
 * reader hands out default counters instead.
 */
#include "application/applications/admin/zt_json_importer_status.h"

#include "core/admin/zt_json_importer_status_model.h"

namespace zt {

ZTJsonImporterStatus::ZTJsonImporterStatus(ZTJsonImporterStatusModel *model, QWidget *parent)
    : ZTImportCountsTable(
          model,
          [model = QPointer(model)] {
              return model ? ImportCounterFields(model->get()) : ImportCounterFields{};
          },
          kRedrawDelay, parent)
{}

} // namespace zt
