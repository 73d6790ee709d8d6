/*
 * Translates between the focus of the file system view, folders or files, and the class name a
 * selection carries. Both directions share one folder name, so they cannot drift apart.
 */
#include "core/file_system/zt_file_selection.h"

namespace zt {

namespace zt_file_selection {

const QString &folderClassName()
{
    static const QString name = QStringLiteral("CorvaneFolder");
    return name;
}

} // namespace zt_file_selection

ZTSelection fileSystemSelection(FileSystemFocusMode focus, QList<qint64> ids)
{
    return ZTSelection{focus == FileSystemFocusMode::folders ? zt_file_selection::folderClassName()
                                                             : QStringLiteral("CorvaneFile"),
                       std::move(ids)};
}

FileSystemFocusMode focusOf(const ZTSelection &selection)
{
    // A class name other than the folder's, even an empty one, reads as files.
    return selection.className == zt_file_selection::folderClassName()
               ? FileSystemFocusMode::folders
               : FileSystemFocusMode::files;
}

} // namespace zt
