#pragma once

#include <QString>
#include <QStringList>

namespace zt {

// The file-type names of a file's "fileType" column and which of them open a special editor.
class FileTypes final
{
public:
    // The five fixed names in order, then the customer-specific ones, without duplicates.
    static QStringList toList();
    static const QStringList &customerSpecific();
    static bool hasEditorApp(const QString &type);
    static bool mustAskForEditor(const QString &type);
    static bool hasSlideoutApp(const QString &type);
    static bool isSlideoutFullWidth(const QString &type);
};

} // namespace zt
