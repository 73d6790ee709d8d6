#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class ZTDebugUserGroupsPickerDialog;
class ZTIconButton;

// The app bar's button with which a root user picks the user groups the client acts as (the
// user-info model's debug groups). It opens the debug user-groups dialog over the window; the
// dialog writes the groups while the user picks. The scaffold shows it only for a valid, active
// root user.
class ZTDebugUserGroupsPicker final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDebugUserGroupsPicker")

    struct Params
    {
        std::optional<QColor> color = std::nullopt; // the app bar's icon colour
        std::chrono::milliseconds closeDelay{500};
    };
    ZTDebugUserGroupsPicker(const ZTComponentContext &context, Params params,
                            QWidget *parent = nullptr);
    ~ZTDebugUserGroupsPicker() override;

    ZTIconButton *button() const { return m_button; }
    // The dialog while it is open.
    ZTDebugUserGroupsPickerDialog *dialog() const;
    void ON_PickUserGroups();

private:
    static QCoro::Task<void> pick(QPointer<ZTDebugUserGroupsPicker> self);

    ZTComponentContext m_context;
    Params m_params;
    ZTIconButton *m_button = nullptr;
    QPointer<ZTDebugUserGroupsPickerDialog> m_dialog;
};

} // namespace zt
