#pragma once

#include "pkg_core/logging.h"

#include <QString>

#include <functional>

namespace zt {

// Why a file was not handed to the opener.
enum class ZTFileOpenRefusal {
    none,             // opened (handed to the opener)
    missing,          // there is no such file
    outsideDownloads, // its canonical path is not inside the downloads folder
    notAFile,         // a folder or another non-regular entry
    executable,       // a program or launcher, which opening would run
    noDownloads,      // the downloads folder is unknown
};

QString toString(ZTFileOpenRefusal refusal);

// Opens a saved file with the system's default application, but only a regular file whose
// canonical path (links resolved) lies inside the downloads folder and that is not executable:
// a toast's link is text from elsewhere and must never start a program or reach other files.
class ZTFileOpen final
{
public:
    ZT_DECLARE_LOGGER("ZTFileOpen")

    // Opens the canonical path; false when the system could not.
    using Opener = std::function<bool(const QString &canonicalPath)>;

    struct Options
    {
        // The system's default application when empty.
        Opener opener;
        // ZTPaths' downloads folder when empty.
        std::function<QString()> downloadsFolder;
    };

    struct Checked
    {
        QString canonicalPath; // empty when refused
        ZTFileOpenRefusal refusal = ZTFileOpenRefusal::none;
    };

    ZTFileOpen();
    explicit ZTFileOpen(Options options);

    // What open() would do with the path, without opening it.
    Checked check(const QString &path) const;
    // Hands the canonical path to the opener unless refused. The opener's outcome is only logged.
    ZTFileOpenRefusal open(const QString &path) const;

    static Opener systemOpener();

private:
    QString downloadsFolder() const;

    Options m_options;
};

} // namespace zt
