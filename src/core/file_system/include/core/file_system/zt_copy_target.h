#pragma once

#include "core/enums/zt_enums.h"
#include "pkg_core/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// The launch payload of the copy slideout: {"mode": "copy" | "move", "recordIds": [file ids in
// the order they are treated]}. A mode that names no value is unknown; absent ids (or "") are
// none.
struct ZTFileCopyToSlideoutParameters
{
    CopyMoveMode mode = CopyMoveMode::unknown;
    QList<qint64> recordIds;

    static ZTFileCopyToSlideoutParameters fromMap(const JsonMap &payload);
    // The payload text of a launch; a text that is no JSON object gives no mode and no ids.
    static ZTFileCopyToSlideoutParameters fromPayload(const QString &payload);
    // Something to do: a known mode and at least one file.
    bool isUsable() const { return mode != CopyMoveMode::unknown && !recordIds.isEmpty(); }
};

// Where the copy slideout's files go: the folder they come from, the target (the source until
// the user picks one) and the folder browsed for it. Ids of 0 or less are the top of the tree.
class ZTCopyTargetChoice final
{
public:
    // The top of the tree as none, as the folders store lists it.
    static std::optional<qint64> folderOrTop(qint64 folderId)
    {
        return folderId > 0 ? std::optional<qint64>(folderId) : std::nullopt;
    }

    qint64 sourceFolderId() const { return m_source; }
    qint64 targetFolderId() const { return m_target; }
    qint64 browseFolderId() const { return m_browse; }
    std::optional<qint64> browsed() const { return folderOrTop(m_browse); }
    // The target as the folder list's selection: none at the top.
    QList<qint64> targetSelection() const;
    // A target the files can go to: a folder, not the one they are in.
    bool targetIsElsewhere() const { return m_target > 0 && m_target != m_source; }

    // The files' folder, read once the stores hold it: source, target and browsed folder
    // start there. A target the user chose stays whatever is read later; false then.
    bool setSource(qint64 folderId);
    // The user picked a target.
    void choose(qint64 folderId);
    void browse(qint64 folderId) { m_browse = folderId; }

private:
    qint64 m_source = 0;
    qint64 m_target = 0;
    qint64 m_browse = 0;
    bool m_chosen = false;
};

} // namespace zt
