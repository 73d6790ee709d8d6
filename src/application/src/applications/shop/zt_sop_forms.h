#pragma once

#include "core/shop/zt_sop_state.h"
#include "protocol/records/entity_records.h"

#include <QList>

namespace zt {

// The pseudo definitions of the processor's three forms, made anew at every build from what
// the state holds (busy, the chosen template, the options); stored nowhere.
struct ZTSopFormDefinitions
{
    static QList<CorvaneMetadataDefinition> of(ZTSopForm form, const ZTSopState &state);
};

} // namespace zt
