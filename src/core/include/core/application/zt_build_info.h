#pragma once

#include <QString>

namespace zt {

// The stamps the build writes into the program when it is configured: the build stamp
// ("Build 2026-05-15 - 03:11:41"), the revision stamp ("Revision 44784") and the version text
// joining them. A configure with ZT_FIXED_BUILD_STAMP / ZT_FIXED_REVISION_STAMP set writes
// those instead, so that screenshots and tests see the same texts on every build.
struct ZTBuildInfo
{
    static QString buildStamp();
    static QString revisionStamp();
    // "<build stamp>, <revision stamp>".
    static QString versionText();
    // The build stamp's second word up to its first "-" ("2026"); empty when the stamp has none.
    static QString buildYear();
    static QString buildYearOf(const QString &buildStamp);
};

} // namespace zt
