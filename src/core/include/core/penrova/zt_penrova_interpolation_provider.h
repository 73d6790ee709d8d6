#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/providers/penrova_interpolation_provider.h"

#include <memory>

namespace zt {

class ZTDatabaseObjectModel;

// Fills the placeholders of a layout's texts with the values of the record being edited: the
// host puts that record's model into the editor context's host data (hostData), and each call
// reads the record as it is then, flattened (its metadata values as keys of their own), in
// markup mode. Keeps no state; traces each call.
class ZTPenrovaInterpolationProvider : public penrova::PenrovaInterpolationProvider
{
public:
    ZT_DECLARE_LOGGER("ZTPenrovaInterpolationProvider")

    QString interpolate(const penrova::PenrovaEditorContext &context,
                        const QString &markup) const override;

    // The host data that names the edited record's model (held weakly: a record that has gone
    // gives no values).
    static JsonMapPtr hostData(const std::shared_ptr<ZTDatabaseObjectModel> &record);
    // The flattened record the host data names; empty without one.
    static JsonMapPtr recordValues(const penrova::PenrovaEditorContext &context);
};

} // namespace zt
