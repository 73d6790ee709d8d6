#pragma once

#include "core/composition/zt_component_context.h"

#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QPointer>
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

// Shows a built dialog component over opener's window until it closes itself; a component that
// is not a dialog, or an opener that is gone, opens nothing and the component is deleted.
QCoro::Task<> openDialogComponent(QPointer<QWidget> opener, QPointer<QWidget> component);

// Builds the component of `tag` with the context's registry and shows it as above; a tag
// without a dialog is logged and opens nothing.
QCoro::Task<> openDialogByTag(QPointer<QWidget> opener, ZTComponentContext context, QString tag);

} // namespace zt
