#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace zt {

// The golden export of that name, from the tests' resources.
inline QByteArray listAppGolden(const QString &name)
{
    QFile file(QStringLiteral(":/list_app_export/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With ZT_REWRITE_GOLDEN=<dir> the text is written there under that name, to be reviewed and
// copied over the golden one (true); else nothing is written.
inline bool rewriteListAppGolden(const QString &name, const QByteArray &text)
{
    const QString folder = qEnvironmentVariable("ZT_REWRITE_GOLDEN");
    if (folder.isEmpty())
        return false;
    QFile out(QDir(folder).filePath(name));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(text + '\n');
    return true;
}

} // namespace zt
