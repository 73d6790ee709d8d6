#pragma once

#include "core/dialogs/zt_spreadsheet_export_options.h"
#include "widgets/dialogs/zt_dialog_factories.h"

#include <optional>

namespace zt {

class ZTProvider;

// The makers of the dialogs the program has, over the services of that scope (read when a
// dialog is made); the scope must outlive them.
ZTDialogFactories makeDialogFactories(const ZTProvider &scope);

// What the spreadsheet export reads from that scope: the stores' records at the moment it asks
// (the folder's cached files, or every cached user without a folder).
ZTSpreadsheetExportOptions::Inputs
spreadsheetExportInputs(const ZTProvider &scope, ZTSpreadsheetExportOptions::Kind kind,
                        std::optional<qint64> folderId, const QList<qint64> &recordIds,
                        const QList<qint64> &allIds, const QStringList &fields);

} // namespace zt
