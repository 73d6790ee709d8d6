#pragma once

#include "pkg_core/logging.h"

#include <QString>

#include <functional>

namespace zt {

// Why a saved file was not handed to the system's opener.
enum class ZTFileOpenRefusal {
    none,             // handed to the opener
    missing,          // there is no such file
    outsideDownloads, // its canonical path is not inside the downloads folder
    notAFile,         // a folder or another non-regular entry
    executable,       // a program or launcher, which opening would run
    noDownloads,      // the downloads folder is unknown, missing, or home or above it
};

QString toString(ZTFileOpenRefusal refusal);

// Opens a file the client saved, with the system's default application (ZTFileOpen, through
// the platform's opener that tests replace), but only a regular file whose canonical path
// (links resolved) lies inside the downloads folder and that is not executable: a toast's link
// is text from elsewhere and must never start a program or reach other files. Home, or a
// folder above it, is never taken for the downloads folder.
class ZTSavedFileOpen final
{
public:
    ZT_DECLARE_LOGGER("ZTSavedFileOpen")

    struct Options
    {
        // ZTPaths' downloads folder when empty.
        std::function<QString()> downloadsFolder;
    };

    struct Checked
    {
        QString canonicalPath; // empty when refused
        ZTFileOpenRefusal refusal = ZTFileOpenRefusal::none;
    };

    ZTSavedFileOpen();
    explicit ZTSavedFileOpen(Options options);

    // What open() would do with the path, without opening it.
    Checked check(const QString &path) const;
    // Hands the canonical path to the opener unless refused; the opener's outcome is only
    // logged, once it is known.
    ZTFileOpenRefusal open(const QString &path) const;

private:
    QString downloadsFolder() const;

    Options m_options;
};

} // namespace zt
