/*
 * Shows an editor for one launched file record in a slideout, or a "not found" label with a close
 * button when the record has no valid id. The constructor does the wiring in a fixed order: copy
 * the record, adopt the selection lock, forward messages from a private event bus, then build the
 * content. The lock is given back once, either at once when there is nothing to edit or in the
 * destructor. Closing only fires a stop event on the application's bus; the widget does not delete
 * itself.
 */
#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/penrova/zt_penrova_record_editor.h"
#include "application/slideouts/zt_launched_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_feature_registrar.h"
#include "core/edit/zt_selection_lock.h"
#include "core/events/app_events.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_record_id_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/slideout/zt_slideout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTFileRecordEditorPenrovaSlideout::create(const ZTComponentContext &context,
                                                   const std::optional<QString> &,
                                                   const std::optional<JsonMap> &parameters,
                                                   QWidget *parent)
{
    return new ZTFileRecordEditorPenrovaSlideout(context, parameters, parent);
}

ZTFileRecordEditorPenrovaSlideout::ZTFileRecordEditorPenrovaSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(parameters))
{
    // The record is taken once, from the store's copy or the launch's JSON.
    const CorvaneFile file = ZTContentViewerRules::payloadFile(parameters, m_context.stores.files);
    m_record = std::make_shared<CorvaneFile>(file);
    // The lock goes by the id in the launch parameters, not by the id of the record that was
    // found, so a record that could not be resolved still has its lock adopted and then released.
    // No id becomes 0, which adoptLock() turns away.
    const std::optional<qint64> launchedId = ZTContentViewerRules::payloadId(parameters);
    adoptLock(launchedId.value_or(0));

    // Only the messages cross from the editor's bus to the application's.
    if (ZTEventBus *app = m_context.bus) {
        // The application's bus is held weakly, because a forward can still run after that bus is
        // gone; each handler tests it first.
        const QPointer<ZTEventBus> target = app;
        m_forwards.push_back(m_editorBus.listen<SimpleErrorEvent>(
            &m_forwarding, [target](const SimpleErrorEvent &e) {
                if (target)
                    target->fire(e);
            }));
        m_forwards.push_back(
            m_editorBus.listen<SimpleOkEvent>(&m_forwarding, [target](const SimpleOkEvent &e) {
                if (target)
                    target->fire(e);
            }));
        m_forwards.push_back(
            m_editorBus.listen<FatalErrorEvent>(&m_forwarding, [target](const FatalErrorEvent &e) {
                if (target)
                    target->fire(e);
            }));
    }
    m_model = ZTDatabaseObjectModel::fromDatabaseObject(*m_record);
    m_recordId = ZTRecordIdModel::fromRecordId(m_record->id.value_or(0));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *content = nullptr;
    QList<QWidget *> buttons;
    if (isRecordId(m_record->id)) {
        // Only this copy of the context gets the private bus. m_context keeps the application's
        // bus, which close() and the lock still need.
        ZTComponentContext editorContext = m_context;
        editorContext.bus = &m_editorBus;
        m_editor =
            new ZTPenrovaRecordEditor(editorContext, m_model, {.onClose = [this] { close(); }});
        content = m_editor;
    } else {
        // Nothing to edit: the lock goes now.
        releaseLock();
        content = buildNotFound();
        // The expanding spacer takes up the free width, so the close button is pushed to the end
        // of the button row.
        auto *spacer = new QWidget;
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        buttons = {spacer,
                   new ZTCloseButton({.onPressed = [this] { close(); }, .withLabel = true})};
    }
    m_slideout = launchedSlideout(m_context, m_applicationInfo.componentId,
                                  {.content = content, .buttons = buttons, .scroll = false}, this);
    layout->addWidget(m_slideout);
}

ZTFileRecordEditorPenrovaSlideout::~ZTFileRecordEditorPenrovaSlideout()
{
    // releaseLock() takes a weak pointer to the editor and lets it settle first, so it has to run
    // while the editor still exists.
    releaseLock();
    // Nothing the editor says while it goes reaches the application.
    m_forwards.clear();
    // The editor holds a pointer to m_editorBus. Left to QWidget's own destructor, the child
    // widgets would go after the members, and so after that bus.
    delete m_slideout;
}

const IDatabaseObject &ZTFileRecordEditorPenrovaSlideout::record() const
{
    return *m_record;
}

QWidget *ZTFileRecordEditorPenrovaSlideout::buildNotFound()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    m_notFound = new QLabel(ApplicationText::current().fileRecordNotFound(), body);
    m_notFound->setTextFormat(Qt::PlainText);
    m_notFound->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(m_notFound);
    column->addStretch(1);
    return body;
}

void ZTFileRecordEditorPenrovaSlideout::adoptLock(qint64 id)
{
    // The launcher locked the launched id; captured now, whatever the editor makes of it.
    ZTUserInfoModel *user = m_context.userInfo;
    // Without a positive id or a known customer no lock object is made, and releaseLock() later
    // does nothing.
    if (id <= 0 || !user || !user->customerId())
        return;
    m_lock = std::make_shared<ZTSelectionLock>(ZTSelectionLock::adopt(
        ZTLockContext{m_context.client(), m_context.bus, *user->customerId(), user->userId()},
        QStringLiteral("CorvaneFile"), {id}));
}

void ZTFileRecordEditorPenrovaSlideout::releaseLock()
{
    // The not-found path releases in the constructor and the destructor calls again; the second
    // call ends here.
    if (!m_lock)
        return;
    const QPointer<ZTPenrovaRecordEditor> editor = m_editor;
    // m_lock is emptied before the call, so a repeated release finds nothing to give back.
    ZTSelectionLock::releaseAdopted(std::exchange(m_lock, nullptr),
                                    m_context.userInfo && m_context.userInfo->isSignedIn(),
                                    [editor](std::function<void()> release) {
                                        // With a live editor the release waits until it has
                                        // settled. Without one, as in the not-found case, it runs
                                        // straight away.
                                        if (editor)
                                            editor->whenSettled(std::move(release));
                                        else
                                            release();
                                    });
}

void ZTFileRecordEditorPenrovaSlideout::close()
{
    // The editor's onClose and the close button both end here; the flag keeps the stop event to
    // one.
    if (m_stopped)
        return;
    m_stopped = true;
    if (ZTEventBus *bus = m_context.bus)
        bus->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

std::function<QString()> ZTFileRecordEditorPenrovaSlideout::caption(QWidget *) const
{
    // Id and name are copied, so the returned function does not depend on this widget. The text
    // itself is looked up on each call and follows the current language.
    const std::optional<qint64> id = m_record->id;
    const QString name = m_record->name;
    return [id, name] {
        const ApplicationText &texts = ApplicationText::current();
        return isRecordId(id) ? texts.penrovaEditCaption(name) : texts.penrovaEditCaptionNew();
    };
}

void registerPenrovaEditorFeature(ZTFeatureRegistrar &registrar)
{
    registrar.components.add<ZTFileRecordEditorPenrovaSlideout>(
        ZTComponentTags::fileRecordEditorPenrovaSlideout);
}

} // namespace zt
