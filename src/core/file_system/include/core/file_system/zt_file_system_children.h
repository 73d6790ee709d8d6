#pragma once

#include "core/apps/zt_application_info.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QString>

#include <array>

namespace zt {

// The components the Files application opens as its children, and the launches of its record
// viewers.
struct ZTFileSystemChildren
{
    static constexpr int kTagCount = 17;
    // The content viewers' entry is their tag prefix.
    static const std::array<QString, kTagCount> &componentTags();

    // The read-only record viewers: a copy of the stored record with the given definition list
    // (the state's one with the system fields), as JSON; the stored record stays as it is.
    static ZTApplicationInfo fileViewer(const CorvaneFile &stored, QList<qint64> definitionIds);
    static ZTApplicationInfo folderViewer(const CorvaneFolder &stored, QList<qint64> definitionIds);
};

} // namespace zt
