#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QWidget>

namespace zt {

class ZTFileSystemState;

// The region field of the file toolbar in the shop DNA root folder: the region definition's
// editor in a compact metadata container; while its input type has no editor, a text field
// whose region applies on Enter. Empty without the region definition. The state hears each
// region applied.
class ZTDnaRegionSelector final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    explicit ZTDnaRegionSelector(const ZTComponentContext &context, ZTFileSystemState &state,
                                 QWidget *parent = nullptr);
};

} // namespace zt
