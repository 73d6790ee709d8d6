#pragma once

#include "pkg_filename_composer/zt_filename_composer_part_type.h"

#include <QString>

#include <stdexcept>

namespace zt {

// A stored composition that does not read: its parts are not JSON objects of the part form.
class ZTFilenameComposerReadError final : public std::runtime_error
{
public:
    enum class Kind {
        notAnObject,     // an element of "data" is not a JSON object
        missingPartType, // "partType" missing or null
        unknownPartType, // "partType" names no part type (and is not "subject")
        dataNotText,     // "data" neither text nor null
        templateNotText, // "template" neither text nor null
        activeNotBoolean // "active" neither a boolean nor null
    };
    ZTFilenameComposerReadError(Kind kind, const QString &detail);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// An operation asked for a part type that the composition does not hold.
class ZTFilenameComposerMissingPart final : public std::out_of_range
{
public:
    explicit ZTFilenameComposerMissingPart(ZTFilenameComposerPartType type);
    ZTFilenameComposerPartType type() const { return m_type; }

private:
    ZTFilenameComposerPartType m_type;
};

} // namespace zt
