#pragma once

#include <QString>
#include <QStringList>

namespace zt {

// The spreadsheet file types the system accepts: the only ones the import and list-upload
// pickers offer, and the test of a file chosen as an order's spreadsheet.
class Spreadsheet final
{
public:
    // "xlsx", "xlsm", "ods", "csv", "tsv", in this order.
    static const QStringList &getSupportedFileExtensions();
    // Whether the text after the name's last ".", in lower case, is one of them; a name
    // without a "." has no type.
    static bool isSupportedFileName(const QString &name);
};

} // namespace zt
