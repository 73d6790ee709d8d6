/*
 * Runs a tab that edits one file as an imposition template, or shows a not-found notice when the
 * file has no positive id. The constructor first prepares the release of the file's lock, then
 * builds one of the two bodies. In the editor, the parameters, the composer and the edit session
 * are shared by the save flow, the preview, the metadata form and the scaffold. Closing runs over
 * the event bus: closeOwnTab fires a stop event, and the tab's own listener answers it by
 * releasing the lock after the session has settled. The destructor asks for the same release.
 */
#include "application/applications/imposition/zt_file_record_editor_imposition_app.h"

#include "application/applications/imposition/zt_imposition_metadata_form.h"
#include "application/applications/zt_features.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/imposition/zt_imposition_editor_flow.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/entity_lock_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/imposition/zt_imposition_editor_frame.h"
#include "widgets/l10n/widgets_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTFileRecordEditorImpositionApp::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &key,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTFileRecordEditorImpositionApp(context, key, parameters, parent);
}

ZTFileRecordEditorImpositionApp::ZTFileRecordEditorImpositionApp(const ZTComponentContext &context,
                                                                 std::optional<QString> key,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTSingleFileApp(context, std::move(key), std::move(parameters), parent)
    , m_file(file())
{
    const ZTUserInfoModel *user = context.userInfo;
    // Held as a guarded pointer because the lock's release can run after this constructor, when
    // the user model may be gone; the raw pointer above is read only here.
    const QPointer<ZTUserInfoModel> userInfo = context.userInfo;
    IEntityLockService *locks = context.services.locks;
    // A missing id becomes 0, which the check at the end of the constructor sends to
    // buildNotFound.
    const qint64 fileId = m_file.id.value_or(0);
    // Customer and user ids are copied now, so the release names whoever was signed in when the
    // tab opened, even if the user model changes later.
    const qint64 customerId = user ? user->customerId().value_or(0) : 0;
    const std::optional<qint64> userId = user ? user->userId() : std::nullopt;
    // Shared, so that a callback waiting in the session can keep it alive after the tab is
    // deleted. For that reason neither function captures the tab itself.
    m_lock = std::make_shared<ZTImpositionLockRelease>(
        [userInfo] { return userInfo && userInfo->isSignedIn(); },
        [locks, customerId, fileId, userId] {
            // Without a lock service or a user id there is nothing to send, and the release ends
            // here.
            if (locks && userId)
                detach(locks->release(customerId, QStringLiteral("CorvaneFile"), fileId, *userId),
                       "releasing an imposition template's lock");
        });
    // The tab's end (Save, Cancel, its close button) releases the lock, once a save under way
    // has settled; the tab's widget may go later.
    if (ZTEventBus *bus = context.bus)
        m_stops =
            bus->listen<ZTApplicationStopEvent>(this, [this](const ZTApplicationStopEvent &e) {
                // The bus carries the stop events of other components too, so the id must match
                // before the lock is let go.
                if (e.componentId == applicationInfo().componentId)
                    releaseWhenSettled();
            });
    // Must come after m_lock is set: buildNotFound releases the lock at once.
    if (m_file.id.value_or(0) > 0)
        buildEditor();
    else
        buildNotFound();
}

ZTFileRecordEditorImpositionApp::~ZTFileRecordEditorImpositionApp()
{
    // Covers a tab that is deleted without a stop event. After one, this is a second request on
    // the same m_lock, which is why both paths end in releaseOnce.
    releaseWhenSettled();
}

// The callback captures a copy of m_lock and not the tab, so it still works once the tab has been
// destroyed. Without a session, as in the not-found case, no save can be pending and the release
// is immediate.
void ZTFileRecordEditorImpositionApp::releaseWhenSettled()
{
    // The lock waits for a save under way, also when the tab goes meanwhile.
    if (m_session && m_lock)
        m_session->whenSettled([lock = m_lock] { lock->releaseOnce(); });
    else
        releaseLock();
}

void ZTFileRecordEditorImpositionApp::releaseLock()
{
    if (m_lock)
        m_lock->releaseOnce();
}

// Deletes nothing itself: it only announces the end of this component, and the listener set in the
// constructor hears it as well. Without a bus the call does nothing.
void ZTFileRecordEditorImpositionApp::closeOwnTab() const
{
    if (ZTEventBus *bus = context().bus)
        bus->fire(ZTApplicationStopEvent{applicationInfo().componentId});
}

void ZTFileRecordEditorImpositionApp::buildNotFound()
{
    // No session exists on this path, so the lock need not wait for a save.
    releaseLock();
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    m_notFound = new QLabel(WidgetsText::current().impositionFileNotFound(), body);
    m_notFound->setTextFormat(Qt::PlainText);
    m_notFound->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(m_notFound);
    column->addWidget(
        new ZTCancelButton({.onPressed = [this] { closeOwnTab(); }, .withLabel = true}), 0,
        Qt::AlignCenter);
    column->addStretch(1);
    buildScaffold(body, nullptr);
}

// The order matters: the flow and the preview take the models and the session by reference or
// pointer, and the scaffold takes all of them. The dereference of m_file.id relies on the
// constructor calling this only for an id above 0.
void ZTFileRecordEditorImpositionApp::buildEditor()
{
    const ZTComponentContext &ctx = context();
    m_parameters = ZTImpositionTemplateModels::parametersOf(m_file);
    m_composer = ZTImpositionTemplateModels::composerOf(m_file);
    // Done once by hand, because the connection below reports only later changes of the
    // parameters.
    ZTImpositionTemplateModels::updateComposerDimensions(*m_parameters, *m_composer);
    connect(m_parameters.get(), &ZTChangeNotifier::changed, this, [this] {
        ZTImpositionTemplateModels::updateComposerDimensions(*m_parameters, *m_composer);
    });
    // The session gets its own copy of the record, so edits leave m_file as it was when the tab
    // opened.
    m_session = std::make_shared<ZTRecordEditSession>(std::make_shared<CorvaneFile>(m_file));
    m_report = new ZTValidationReportModel(this);
    m_flow = new ZTImpositionEditorFlow(
        m_session, *m_parameters, *m_composer,
        {.client = ctx.client(),
         .bus = ctx.bus,
         .hook = ctx.callbacks ? ctx.callbacks->validationProvider.get() : nullptr,
         .report = m_report,
         .close = [this] { closeOwnTab(); }},
        this);
    // Unlike the lock, the preview asks for the customer id each time it needs it, and gets 0 once
    // the user model is gone.
    const QPointer<ZTUserInfoModel> userInfo = ctx.userInfo;
    m_preview = new ZTImpositionPreviewRequest(
        *m_parameters, m_composer.get(),
        {.client = ctx.client(),
         .bus = ctx.bus,
         .customerId = [userInfo] { return userInfo ? userInfo->customerId().value_or(0) : 0; },
         .fileId = *m_file.id},
        this);
    m_form = new ZTImpositionMetadataForm(ctx, m_session, m_report);
    const QPointer<ZTImpositionMetadataForm> form = m_form;
    // Puts the form's picks into a record that is about to be sent. The session is shared and may
    // outlive the form; the guarded pointer then leaves the record as it is.
    m_session->setShape([form](IDatabaseObject &record, ZTSendStep) {
        if (form)
            form->applyChoices(record);
    });
    m_content = new ZTImpositionScaffold({.preview = m_preview,
                                          .parameters = m_parameters.get(),
                                          .composer = m_composer.get(),
                                          .flow = m_flow,
                                          .metadataHeader = new ZTImpositionMetadataHeader,
                                          .metadataBody = m_form},
                                         this);
    m_drawer = new ZTImpositionDrawer(m_parameters.get(), ctx.applications, this);
    placeFrame({.body = m_content, .drawer = m_drawer, .menuIconEnabled = true});
}

std::function<QString()> ZTFileRecordEditorImpositionApp::caption(QWidget *) const
{
    // The name is copied into the function, so it needs no living tab and keeps the name the file
    // had at opening. The text is looked up at each call and so follows the current language.
    return [name = m_file.name] { return WidgetsText::current().impositionEditCaption(name); };
}

void registerImpositionFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTFileRecordEditorImpositionApp>(
        ZTComponentTags::fileRecordEditorImpositionApp);
}

} // namespace zt
