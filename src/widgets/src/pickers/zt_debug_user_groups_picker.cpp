#include "widgets/pickers/zt_debug_user_groups_picker.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/user_groups_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QHBoxLayout>

namespace zt {

ZTDebugUserGroupsPicker::ZTDebugUserGroupsPicker(const ZTComponentContext &context, Params params,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(params)
{
    auto *row = tightRow(this);
    m_button = new ZTIconButton({.onPressed = [this] { ON_PickUserGroups(); },
                                 .icon = ZTAppIcons::userGroup,
                                 .tooltip = currentText(&WidgetsText::pickerUserGroups),
                                 .color = m_params.color},
                                this);
    row->addWidget(m_button);
}

ZTDebugUserGroupsPicker::~ZTDebugUserGroupsPicker() = default;

ZTDebugUserGroupsPickerDialog *ZTDebugUserGroupsPicker::dialog() const
{
    return m_dialog;
}

void ZTDebugUserGroupsPicker::ON_PickUserGroups()
{
    if (m_dialog)
        return;
    detach(pick(QPointer(this)), "picking the debug user groups");
}

QCoro::Task<void> ZTDebugUserGroupsPicker::pick(QPointer<ZTDebugUserGroupsPicker> self)
{
    auto *dialog =
        new ZTDebugUserGroupsPickerDialog({.userInfo = self->m_context.userInfo,
                                           .store = self->m_context.stores.userGroups,
                                           .width = ZTPickListDialog::widthFor(self.data()),
                                           .closeDelay = self->m_params.closeDelay});
    self->m_dialog = dialog;
    const std::optional<bool> result =
        co_await ModalHost::open(self.data(), dialog, dialog->answer());
    logger().log(Level::FINEST,
                 ZTPickListDialog::returnedLine(QStringLiteral("DEBUG USERGROUPS PICKER"), result));
}

} // namespace zt
