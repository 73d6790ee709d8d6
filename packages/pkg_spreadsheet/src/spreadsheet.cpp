/*
 * Keeps the supported extensions in one list, built on first use, which the file name test reads
 * as well, so the two cannot disagree.
 */
#include "pkg_spreadsheet/spreadsheet.h"

namespace zt {

const QStringList &Spreadsheet::getSupportedFileExtensions()
{
    static const QStringList extensions{QStringLiteral("xlsx"), QStringLiteral("xlsm"),
                                        QStringLiteral("ods"), QStringLiteral("csv"),
                                        QStringLiteral("tsv")};
    return extensions;
}

bool Spreadsheet::isSupportedFileName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // "data." leaves empty text here, which is not in the list.
    return getSupportedFileExtensions().contains(name.mid(dot + 1).toLower());
}

} // namespace zt
