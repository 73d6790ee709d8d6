/*
 * Works on paths as text, without asking the file system whether they exist. getName follows the
 * separator found in the path, while resolvedPath splits and joins with the platform's own.
 */
#include "pkg_core/file_extension.h"

#include "pkg_core/zt_paths.h"

#include <QDir>
#include <QStringList>

namespace zt::FileExtension {

QString pathSeparator()
{
    ZTPaths::instance();
    return QString(QDir::separator());
}

QString getPathSeparator(const QString &path)
{
    // A separator foreign to the platform wins, so on Linux getName still finds "a.txt" in
    // "C:\x\a.txt".
    const QString platform = pathSeparator();
    if (path.contains(QLatin1Char('\\')) && platform != QStringLiteral("\\"))
        return QStringLiteral("\\");
    if (path.contains(QLatin1Char('/')) && platform != QStringLiteral("/"))
        return QStringLiteral("/");
    return platform;
}

QString getName(const QString &path)
{
    return path.split(getPathSeparator(path)).last();
}

QString resolvedPath(const QString &path)
{
    const QString separator = pathSeparator();
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + separator + path;
    QStringList parts = absolute.split(separator);
    parts.removeAll(QStringLiteral("."));
    // Empty pieces come from the leading separator and from doubled ones; the leading one is put
    // back at the end.
    parts.removeAll(QString());
    // A null entry marks a ".." that cannot climb above the root.
    for (qsizetype i = parts.indexOf(QStringLiteral("..")); i >= 0;
         i = parts.indexOf(QStringLiteral(".."))) {
        if (i == 0) {
            // Clearing the entry lets the next search move past it, and the loop below turns it
            // back into "..".
            parts[0] = QString();
        } else {
            // Drops the folder together with the ".." after it: a, b, .., c becomes a, c.
            parts.remove(i - 1, 2);
        }
    }
    for (QString &part : parts) {
        if (part.isNull())
            part = QStringLiteral("..");
    }
    return separator + parts.join(separator);
}

} // namespace zt::FileExtension
