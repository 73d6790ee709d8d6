#pragma once

#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QString>

namespace zt {

// What a component that opens as a dialog carries besides being a ZTDialog: the answer by
// which it closes itself. The container does not use the answer's value.
class ZTDialogComponent
{
public:
    virtual ~ZTDialogComponent() = default;
    virtual ZTModalAnswer<QString> &dialogAnswer() = 0;
};

} // namespace zt
