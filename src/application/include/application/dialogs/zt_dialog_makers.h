#pragma once

#include "core/composition/zt_component_context.h"
#include "core/dialogs/zt_spreadsheet_export_options.h"
#include "widgets/dialogs/zt_dialog_factories.h"

#include <optional>

namespace zt {

class ZTFormFieldModel;

// The makers of the dialogs the program has, over the services of that context (read when a
// dialog is made: the root composition hands its context before it is filled) and the widths of
// that form (none: the default form's); both must outlive them.
ZTDialogFactories makeDialogFactories(const ZTComponentContext &context,
                                      const ZTFormFieldModel *form = nullptr);

// What the spreadsheet export reads from that context: the stores' records at the moment it asks
// (the folder's cached files, or every cached user without a folder).
ZTSpreadsheetExportOptions::Inputs
spreadsheetExportInputs(const ZTComponentContext &context, ZTSpreadsheetExportOptions::Kind kind,
                        std::optional<qint64> folderId, const QList<qint64> &recordIds,
                        const QList<qint64> &allIds, const QStringList &fields);

} // namespace zt
