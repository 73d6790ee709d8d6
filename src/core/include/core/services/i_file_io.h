#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt {

// Writing files into the user's downloads folder, with the outcome told to the user. Screens
// find it in the provider tree.
class IFileIo
{
public:
    virtual ~IFileIo() = default;

    // Saves the text (UTF-8, plain-text type) under the file name in the downloads folder, then
    // tells the user whether that worked; completes when told. Answers the saved path, empty
    // when nothing was saved. The file name is joined to the folder: callers pass a name that
    // toSafeFilename gave.
    virtual QCoro::Task<QString> writeStringToDownloadFolderWithNotification(QString content,
                                                                             QString fileName) = 0;
};

} // namespace zt
