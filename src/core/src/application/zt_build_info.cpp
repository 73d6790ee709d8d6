/*
 * Turns two stamps fixed at compile time into text and cuts the year out of the build stamp.
 */
#include "core/application/zt_build_info.h"

#include "zt_build_stamps.h"

#include <QStringList>

namespace zt {

QString ZTBuildInfo::buildStamp()
{
    return QStringLiteral(ZT_BUILD_STAMP);
}

QString ZTBuildInfo::revisionStamp()
{
    return QStringLiteral(ZT_REVISION_STAMP);
}

QString ZTBuildInfo::versionText()
{
    return buildStamp() + QStringLiteral(", ") + revisionStamp();
}

QString ZTBuildInfo::buildYear()
{
    return buildYearOf(buildStamp());
}

QString ZTBuildInfo::buildYearOf(const QString &stamp)
{
    const QStringList words = stamp.split(QLatin1Char(' '));
    // The second word is read as the date: "x 2031-04-05" gives "2031", while a one-word stamp
    // gives an empty string.
    if (words.size() < 2)
        return {};
    return words.at(1).section(QLatin1Char('-'), 0, 0);
}

} // namespace zt
