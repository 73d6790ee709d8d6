#pragma once

#include "pkg_core/logging.h"

#include <QString>

namespace zt {

// The folders the client may need on the user's machine, found and logged once per process.
// A missing Documents folder (common on Linux) falls back to the platform's standard location,
// then to the home folder, with a warning. Downloads never falls back to home: it is
// "Downloads" in home or the platform's location, possibly not made yet (FileIo makes it when
// it saves), and empty without a home.
class ZTPaths final
{
public:
    ZT_DECLARE_LOGGER("ZTPaths")

    // The process-wide instance, made at the first request. When making it fails the
    // exception reaches the caller and the next request tries again.
    static const ZTPaths &instance();

    // Finds the folders now; tests use it to look at other home folders.
    ZTPaths();

    const QString &tmp() const { return m_tmp; }
    const QString &home() const { return m_home; }
    const QString &documents() const { return m_documents; }
    // Absolute, never home or above it; empty when there is no home. May not exist yet.
    const QString &downloads() const { return m_downloads; }
    const QString &fonts() const { return m_fonts; }
    const QString &executable() const { return m_executable; }

    // Whether `folder`, links resolved, is `home` or a folder above it: as a downloads folder
    // it would make all of home count as downloads. A missing folder covers nothing.
    static bool coversHome(const QString &folder, const QString &home);

private:
    QString m_tmp;
    QString m_home;
    QString m_documents;
    QString m_downloads;
    QString m_fonts;
    QString m_executable;
};

} // namespace zt
