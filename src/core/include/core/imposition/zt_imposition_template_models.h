#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zt {

class IDatabaseObject;
class ZTFilenameComposerModel;
class ZTImpositionParametersModel;
enum class ZTFilenameComposerPartType;

// The two models an imposition template file is edited through, read from its fields, and the
// filename parts that follow its sizes.
struct ZTImpositionTemplateModels
{
    ZT_DECLARE_LOGGER("ZTFileRecordEditorImpositionApp")

    // "_templateDefinition": a field that is absent, empty or not a JSON object gives the
    // defaults (logged).
    static std::shared_ptr<ZTImpositionParametersModel> parametersOf(const IDatabaseObject &file);
    // "_filenameComposer": the same, with the default composition.
    static std::shared_ptr<ZTFilenameComposerModel> composerOf(const IDatabaseObject &file);

    // The parts "sheet_size" and "page_size" (the sizes to the nearest half) and "sides" ("EZ"
    // single-sided, else "DZ"), each written only where its text changes; a part the
    // composition lacks is left out. Gives the parts left out.
    static QList<ZTFilenameComposerPartType>
    updateComposerDimensions(const ZTImpositionParametersModel &parameters,
                             ZTFilenameComposerModel &composer);
};

// The release of a template file's lock, run once: at the first call while the user is still
// signed in, never after the session ended.
class ZTImpositionLockRelease final
{
public:
    ZTImpositionLockRelease(std::function<bool()> signedIn, std::function<void()> release)
        : m_signedIn(std::move(signedIn))
        , m_release(std::move(release))
    {}
    // Runs the release unless it ran or the user signed out; true when it ran now.
    bool releaseOnce();
    bool released() const { return m_done; }

private:
    std::function<bool()> m_signedIn;
    std::function<void()> m_release;
    bool m_done = false;
};

} // namespace zt
