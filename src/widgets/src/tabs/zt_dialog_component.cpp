/*
 * Opens a dialog component over an opener widget and awaits its answer, either with a component
 * already built or with one the widget factory creates from a tag.
 */
#include "widgets/tabs/zt_dialog_component.h"

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"

namespace zt {

QCoro::Task<> openDialogComponent(QPointer<QWidget> opener, QPointer<QWidget> component)
{
    auto *frame = qobject_cast<ZTDialog *>(component.data());
    auto *dialog = dynamic_cast<ZTDialogComponent *>(component.data());
    // The component must be both a ZTDialog and a ZTDialogComponent. If it is not, or the opener
    // is gone, it is deleted here instead of being shown.
    if (!opener || !frame || !dialog) {
        if (component)
            component->deleteLater();
        co_return;
    }
    co_await ModalHost::open(opener.data(), frame, dialog->dialogAnswer());
}

QCoro::Task<> openDialogByTag(QPointer<QWidget> opener, ZTComponentContext context, QString tag)
{
    if (!opener)
        co_return;
    const IWidgetFactory *factory = context.components;
    if (!factory || !factory->isRegistered(tag)) {
        Logger::get(QStringLiteral("ZTDialogComponent"))
            .log(Level::WARNING, QStringLiteral("no dialog for ") + tag);
        co_return;
    }
    co_await openDialogComponent(opener, factory->create(tag, context, {}, {}, opener.data()));
}

} // namespace zt
