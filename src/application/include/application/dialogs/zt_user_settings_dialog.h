#pragma once

#include "core/composition/zt_component_context.h"
#include "core/dialogs/zt_own_user_settings.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QPointer>

namespace zt {

class FoldersStore;
class MetadataDefinitionsStore;
class ZTCancelButton;
class ZTCustomerConfiguration;
class ZTMetadataContainer;
class ZTMetadataEditorTextInput;
class ZTSaveButton;
class ZTValidateButton;

// The signed-in user's own record in a form, with a new password and its strength meter.
// The record is locked, then read once; a refused lock closes at once with "false" after
// "Item is locked", a failed read leaves only Cancel. Validate marks the fields the server
// finds; Save (only for a strong or secure new password, or none) validates, stores and
// closes with "true"; Cancel closes with "false" 500 ms later. The lock goes back when the
// dialog goes, once.
class ZTUserSettingsDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserSettingsDialog")

    struct Services
    {
        ZTOwnUserSettings::Services flow;
        QPointer<MetadataDefinitionsStore> definitions;
        QPointer<FoldersStore> folders;
        const ZTCustomerConfiguration *configuration = nullptr;
        int width = 600; // a slideout's width
        // What the settings' fields are built with.
        ZTComponentContext context = {};
    };

    explicit ZTUserSettingsDialog(Services services, QWidget *parent = nullptr);
    ~ZTUserSettingsDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTOwnUserSettings &settings() const { return *m_settings; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTMetadataEditorTextInput *passwordEditor() const { return m_password; }
    ZTValidateButton *validateButton() const { return m_validate; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTSaveButton *saveButton() const { return m_save; }

    void onValidateClick();
    void onSaveClick();
    void onCancelClick();

Q_SIGNALS:
    // A Validate or Save press has been answered.
    void settled();

private:
    QCoro::Task<> load();
    QCoro::Task<> press(bool saving);
    void showRecord();
    void sync();

    Services m_services;
    ZTOwnUserSettings *m_settings = nullptr;
    ZTModalAnswer<QString> m_answer;
    ZTMetadataContainer *m_container = nullptr;
    ZTMetadataEditorTextInput *m_password = nullptr; // the newest, which the container owns
    ZTValidateButton *m_validate = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTSaveButton *m_save = nullptr;
};

} // namespace zt
