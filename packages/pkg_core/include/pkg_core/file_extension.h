#pragma once

#include <QString>

// Paths of files as texts.
namespace zt::FileExtension {

// The platform's separator; the first call sets up the well-known folders (ZTPaths).
QString pathSeparator();
// The separator the path itself uses: a foreign backslash or slash wins over the platform's.
QString getPathSeparator(const QString &path);
// The last part of the path; "" for a path that ends with a separator.
QString getName(const QString &path);
// The absolute path with ".", empty and ".." parts resolved; a ".." that would climb above
// the root stays.
QString resolvedPath(const QString &path);

} // namespace zt::FileExtension
