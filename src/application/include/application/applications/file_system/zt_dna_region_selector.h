#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace zt {

class ZTFileSystemState;

// The region field of the file toolbar in the shop DNA root folder: the region definition's
// editor in a compact metadata container; while its input type has no editor, a text field
// whose region applies on Enter. Empty without the region definition. The state hears each
// region applied; the selector remembers the region it shows, so the bar is made again only
// when the state's region differs from it.
class ZTDnaRegionSelector final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    explicit ZTDnaRegionSelector(const ZTComponentContext &context, ZTFileSystemState &state,
                                 QWidget *parent = nullptr);

    QString shownRegion() const { return *m_shown; }

private:
    std::shared_ptr<QString> m_shown;
};

} // namespace zt
