/*
 * Lets users edit their own user record, including the password, in a metadata form.
 * ZTOwnUserSettings holds the phase, the record and the edit session; the dialog mirrors it, with
 * sync() setting overlay and buttons whenever it reports a change. The constructor starts load(),
 * which either closes the dialog on refusal or sizes the box and calls showRecord(). Validate and
 * save share press(): a saved record closes with "true", findings rebuild the form, and cancelling
 * closes with "false".
 */
#include "application/dialogs/zt_user_settings_dialog.h"

#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/metadata/zt_metadata_text_fields.h"

#include <QScrollBar>

namespace zt {

ZTUserSettingsDialog::ZTUserSettingsDialog(Services services, QWidget *parent)
    : ZTDialog({.width = services.width, .height = ZTOwnUserSettings::heightFor(nullptr)}, parent)
    , m_services(std::move(services))
    , m_settings(new ZTOwnUserSettings(m_services.flow, this))
    , m_answer(this)
{
    QPointer<ZTUserSettingsDialog> self(this);
    // Turns a member function into a button callback that does nothing once the dialog has been
    // destroyed.
    const auto pressed = [self](void (ZTUserSettingsDialog::*press)()) {
        return [self, press] {
            if (self)
                (self.data()->*press)();
        };
    };
    // The container starts without settings, since there is no record yet; showRecord() supplies
    // them after loading.
    m_container = new ZTMetadataContainer(m_services.context, nullptr);
    m_validate = new ZTValidateButton(
        {.onPressed = pressed(&ZTUserSettingsDialog::onValidateClick), .withLabel = true});
    m_cancel = new ZTCancelButton(
        {.onPressed = pressed(&ZTUserSettingsDialog::onCancelClick), .withLabel = true});
    m_save = new ZTSaveButton(
        {.onPressed = pressed(&ZTUserSettingsDialog::onSaveClick), .withLabel = true});
    auto *scroll = new ZTScrollContainer(m_container);
    setParts(new ZTDialogHeader(currentText(&ApplicationText::userSettingsButton)),
             fillingDialogBody({scroll}, scroll),
             new ZTDialogFooter(
                 {.children = {m_validate, ZTDialogFooter::flexibleSpace(), m_cancel, m_save}}));
    // Connected before load() starts, so that no change of phase is missed. The first sync() sets
    // the buttons for the initial phase.
    connect(m_settings, &ZTOwnUserSettings::changed, this, [this] { sync(); });
    sync();
    detach(load(), "loading the own user record");
}

// m_settings is a child of the dialog and is deleted in the base destructor; it is released here
// while the dialog's own members still exist.
ZTUserSettingsDialog::~ZTUserSettingsDialog()
{
    m_settings->release();
}

QCoro::Task<> ZTUserSettingsDialog::load()
{
    QPointer<ZTUserSettingsDialog> self(this);
    const ZTOwnUserSettings::Phase phase = co_await m_settings->load();
    if (!self)
        co_return;
    // A refused load closes at once, without showing a form. In a phase other than refused or
    // editing the dialog stays open with an empty container.
    if (phase == ZTOwnUserSettings::Phase::refused) {
        m_answer.closeAfter(QStringLiteral("false"), std::chrono::milliseconds(0));
        co_return;
    }
    if (phase == ZTOwnUserSettings::Phase::editing) {
        // The body's scroll bar is always shown: the box grows by its width, so that the rows
        // keep the slideout's width and the password row's icon is not cut off.
        int bar = 0;
        if (auto *scroll = findChild<ZTScrollContainer *>()) {
            // The style must be applied before the size hint is asked for, or the width could be
            // that of an unstyled bar.
            scroll->verticalScrollBar()->ensurePolished();
            bar = scroll->verticalScrollBar()->sizeHint().width();
        }
        // The strength meter and its verdict open under the password once typed: room for them
        // from the start, so the rows do not scroll away while the password is typed.
        constexpr int kMeterHeight = 56;
        // The height for the record grows by 56 but stops at kMaximumHeight: 500 becomes 556 if
        // the maximum allows it. The width is not capped.
        setBoxSize(
            QSize(m_services.width + bar,
                  std::min(ZTOwnUserSettings::heightFor(m_settings->record().get()) + kMeterHeight,
                           ZTOwnUserSettings::kMaximumHeight)));
        showRecord();
    }
}

// Builds new settings on each call, after loading and after findings. The password editor is new
// as well, so a password typed earlier has to be entered again.
void ZTUserSettingsDialog::showRecord()
{
    const std::shared_ptr<const CorvaneUser> &record = m_settings->record();
    if (!record)
        return;
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    // The record is const here, so the form gets a clone of its own.
    settings->setEntity(std::shared_ptr<IDatabaseObject>(record->cloneObject()));
    settings->session = m_settings->session();
    settings->metadataDefinitionsStore = m_services.definitions;
    if (m_services.definitions)
        settings->hiddenFields = m_services.definitions->findExcludedEditorFieldsForViewType(
            registryMetadataComponents());
    // Appended after the assignment above, which replaces the whole list. "active" is hidden even
    // without a definitions store.
    settings->hiddenFields << QStringLiteral("active");
    if (m_services.configuration)
        settings->hiddenFields << m_services.configuration->metaDnaRegio();
    if (m_services.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*m_services.folders);
    // A new editor starts empty, and so does what a save would send.
    m_settings->passwordChanged(QString());
    // The editor's callback holds a guarded pointer, so typing after m_settings has gone has no
    // effect.
    QPointer<ZTOwnUserSettings> flow(m_settings);
    m_password = newPasswordEditor(m_services.context, *record, [flow](const QString &typed) {
        if (flow)
            flow->passwordChanged(typed);
    });
    settings->suffixItems = {ZTMetadataItem{true, QStringLiteral("password"), m_password}};
    settings->showInactive = false;
    settings->showSystemFields = false;
    // After a validation with findings, this is how they reach the rebuilt form.
    settings->validationResult = m_settings->validationReport();
    m_container->setSettings(std::move(settings));
    sync();
}

void ZTUserSettingsDialog::sync()
{
    const bool busy = m_settings->isBusy();
    setProcessing(busy);
    const bool editing = m_settings->phase() == ZTOwnUserSettings::Phase::editing;
    m_validate->setDisabled(busy || !editing);
    // Cancel is blocked while busy, except in the failed phase: there it stays enabled even if
    // isBusy() is true, so the user can leave the dialog.
    m_cancel->setDisabled(busy && m_settings->phase() != ZTOwnUserSettings::Phase::failed);
    m_save->setDisabled(!m_settings->maySave());
}

void ZTUserSettingsDialog::onValidateClick()
{
    detach(press(false), "validating the own user record");
}

void ZTUserSettingsDialog::onSaveClick()
{
    detach(press(true), "saving the own user record");
}

// Both buttons end here. While busy the press is dropped, and saving also needs maySave(), the
// same condition that enables the save button.
QCoro::Task<> ZTUserSettingsDialog::press(bool saving)
{
    if (m_settings->isBusy() || (saving && !m_settings->maySave()))
        co_return;
    QPointer<ZTUserSettingsDialog> self(this);
    const ZTEditOutcome outcome = co_await (saving ? m_settings->save() : m_settings->validate());
    if (!self)
        co_return;
    // Outcomes other than saved or findings leave the form and its input as they are.
    if (outcome.isSaved())
        m_answer.closeAfter(QStringLiteral("true"), std::chrono::milliseconds(0));
    else if (outcome.kind == ZTEditOutcome::Kind::findings)
        showRecord();
    // Emitted for whatever outcome the action had, but not for a press that was turned away above.
    Q_EMIT settled();
}

void ZTUserSettingsDialog::onCancelClick()
{
    m_settings->cancel();
    m_answer.closeAfter(QStringLiteral("false"));
}

} // namespace zt
