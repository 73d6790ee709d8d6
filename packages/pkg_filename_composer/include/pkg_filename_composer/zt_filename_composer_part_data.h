#pragma once

#include "pkg_core/json_value.h"
#include "pkg_filename_composer/zt_filename_composer_part_type.h"

#include <QString>

#include <optional>

namespace zt {

// What a copy of a part replaces; the type never changes.
struct ZTFilenameComposerPartChanges
{
    std::optional<QString> data = std::nullopt;
    std::optional<QString> template_ = std::nullopt;
    std::optional<bool> active = std::nullopt;
};

// One part of a composition, never changed once made: its value, its template (where "{data}"
// stands for the value) and whether it takes part in the name.
class ZTFilenameComposerPartData
{
public:
    explicit ZTFilenameComposerPartData(ZTFilenameComposerPartType partType, QString data = {},
                                        QString template_ = {}, bool active = false);

    // {"partType": "sides", "data": "ez", "template": "", "active": true}; a stored "subject"
    // is document_subject. Throws ZTFilenameComposerReadError.
    static ZTFilenameComposerPartData fromJson(const JsonValue &json);
    JsonMapPtr toJson() const;

    ZTFilenameComposerPartType partType() const { return m_partType; }
    const QString &data() const { return m_data; }
    const QString &template_() const { return m_template; }
    bool active() const { return m_active; }

    ZTFilenameComposerPartData copyWith(const ZTFilenameComposerPartChanges &changes) const;

    bool operator==(const ZTFilenameComposerPartData &) const = default;
    // "sides, ez, true".
    QString toString() const;

private:
    ZTFilenameComposerPartType m_partType;
    QString m_data;
    QString m_template;
    bool m_active;
};

} // namespace zt
