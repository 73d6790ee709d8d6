/*
 * Implements the tabs that work on a single file: a content viewer, a record viewer and a user-DNA
 * editor. The shared base finds the file from the tab's parameters and the files store, builds
 * components by tag and places them in the tab's scaffold. The two viewers fill the slideout
 * beside an empty body, while the editor fills the body. The record viewer and the editor are
 * complete after construction, whereas the content viewer first asks a service and adds its viewer
 * when the answer comes.
 */
#include "application/applications/zt_single_file_apps.h"

#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_applications_store.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_record_id_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {} // namespace

// ---- shared part

ZTSingleFileApp::ZTSingleFileApp(const ZTComponentContext &context, std::optional<QString> key,
                                 std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    // Gives the tab its column layout up front; placeFrame later finds it and puts the scaffold in
    // it.
    tightColumn(this);
}

// Worked out again on each call, so a caption built from it follows the files store.
CorvaneFile ZTSingleFileApp::file() const
{
    return ZTContentViewerRules::payloadFile(parameters(), this->context().stores.files);
}

void ZTSingleFileApp::buildScaffold(QWidget *body, QWidget *slideout)
{
    placeFrame({.body = body, .slideout = slideout, .menuIconEnabled = true});
}

// Makes the component registered for the tag. An unknown tag gives the placeholder, which gets the
// same parameters plus the tag under componentTag. Without a registry the result is null, so
// callers test it before adding it to a layout.
QWidget *ZTSingleFileApp::buildComponent(const QString &tag, const JsonMap &parameters,
                                         QWidget *host) const
{
    const IWidgetFactory *registry = this->context().components;
    if (!registry)
        return nullptr;
    if (const std::optional<IWidgetFactory::Constructor> make = registry->factory(tag))
        return (*make)(this->context(), applicationInfo().componentId, parameters, host);
    // Not built yet: the placeholder says which component it stands for.
    JsonMap shown = parameters;
    shown.set(QStringLiteral("componentTag"), JsonValue(tag));
    return registry->create(ZTComponentTags::unknownSlideout, this->context(),
                            applicationInfo().componentId, shown, host);
}

// Makes the column that a viewer is put into. If there is a scaffold model above the tab, the host
// provides a copy of it with its own fullWidthSlideout, so the setting reaches the viewer while
// the model above stays as it is. The lookup starts from this tab, which must already have its
// parent.
QWidget *ZTSingleFileApp::slideoutHost(bool fullWidth)
{
    auto *host = new QWidget(this);
    tightColumn(host);
    if (const ZTScaffoldModel *model = ZTScaffoldModel::above(this)) {
        auto *scope = new ZTProvider(host);
        // Copied once, when the host is made; the provider function hands out this same copy.
        std::shared_ptr<ZTScaffoldModel> copy = model->copyWith({.fullWidthSlideout = fullWidth});
        scope->provide<ZTScaffoldModel>([copy](const ZTProvider &) { return copy; });
    }
    return host;
}

// ---- content viewer application

QWidget *ZTFileContentViewerApp::create(const ZTComponentContext &context,
                                        const std::optional<QString> &key,
                                        const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTFileContentViewerApp(context, key, parameters, parent);
}

ZTFileContentViewerApp::ZTFileContentViewerApp(const ZTComponentContext &context,
                                               std::optional<QString> key,
                                               std::optional<JsonMap> parameters, QWidget *parent)
    : ZTSingleFileApp(context, std::move(key), std::move(parameters), parent)
{
    // The host must exist and be placed before the service is asked, since the answer makes
    // renderDrawer add a viewer to it.
    m_host = slideoutHost(true);
    buildScaffold(new QWidget, m_host);
    readDependencies();
}

std::function<QString()> ZTFileContentViewerApp::caption(QWidget *) const
{
    // The returned function can outlive the tab, so it holds a QPointer. Once the tab is gone the
    // caption is built with an empty name.
    QPointer<const ZTFileContentViewerApp> self(this);
    return [self] {
        return ApplicationText::current().viewerFileCaption(self ? self->file().name : QString());
    };
}

// Asks for the content type when a viewer service is there and differs from the one last used, so
// repeated calls with the same service do not ask twice.
void ZTFileContentViewerApp::readDependencies()
{
    IContentViewerService *viewers = context().services.contentViewers;
    if (!viewers || viewers == m_viewers)
        return;
    m_viewers = viewers;
    // A constructor cannot wait for the answer, so the task is left to run on its own and finishes
    // by rendering the viewer.
    detach(askType(), "content viewer application type");
}

QCoro::Task<> ZTFileContentViewerApp::askType()
{
    // A copy held by the coroutine: the name used after the wait is that of the file asked about,
    // even if the store has changed by then.
    const CorvaneFile shown = file();
    const ZTUserInfoModel *userInfo = context().userInfo;
    if (!m_viewers || !shown.parentId)
        co_return; // the empty record is not asked about
    // Without user info or a customer in it, the question is asked for customer 0.
    const qint64 customerId = userInfo && userInfo->customerId() ? *userInfo->customerId() : 0;
    const std::optional<CallResult<bool>> exists =
        co_await m_typeQuery.ask(m_viewers->existsByName(customerId, shown));
    // With no answer or a failed call, the kind and the viewer stay as they were and no signal is
    // sent.
    if (!exists || exists->isFailed())
        co_return;
    // Whatever the answer: the viewer turns to a linked or owning file by itself.
    m_contentType = ZTContentViewerRules::viewerKindOfName(shown.name);
    // m_contentType is set before this call, which reads it. The signal comes last, so its
    // receivers find the new viewer in place.
    renderDrawer();
    Q_EMIT contentTypeChanged();
}

// Replaces the viewer by one that fits m_contentType. It asks the registry itself and does not use
// buildComponent, which would put the placeholder where an empty area is wanted.
void ZTFileContentViewerApp::renderDrawer()
{
    // Hidden at once and deleted later, so the old viewer does not show next to the new one until
    // the event loop runs.
    if (m_viewer) {
        m_viewer->hide();
        m_viewer->deleteLater();
    }
    if (m_contentType.isEmpty())
        return;
    const QString tag = ZTContentViewerRules::viewerTag(m_contentType);
    const IWidgetFactory *registry = context().components;
    const std::optional<IWidgetFactory::Constructor> make =
        registry ? registry->factory(tag) : std::nullopt;
    if (!make)
        return; // no viewer for the kind: the area stays empty
    const ZTApplicationsStore *store = context().applications;
    // The active tab's id goes along as an optional and is empty when there is no applications
    // store.
    const JsonMap embed = ZTContentViewerRules::embedParameters(
        applicationInfo(), store ? store->activeId() : std::nullopt, file(), true);
    m_viewer = (*make)(context(), applicationInfo().componentId, embed, m_host);
    // A constructor may return null; then the host stays without a viewer.
    if (m_viewer)
        m_host->layout()->addWidget(m_viewer);
}

// ---- record viewer application

QWidget *ZTFileRecordViewerApp::create(const ZTComponentContext &context,
                                       const std::optional<QString> &key,
                                       const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTFileRecordViewerApp(context, key, parameters, parent);
}

ZTFileRecordViewerApp::ZTFileRecordViewerApp(const ZTComponentContext &context,
                                             std::optional<QString> key,
                                             std::optional<JsonMap> parameters, QWidget *parent)
    : ZTSingleFileApp(context, std::move(key), std::move(parameters), parent)
{
    // Unlike the content viewer, this one needs no answer from a service: its component is fixed,
    // so it is built here and the filled host is then placed.
    QWidget *host = slideoutHost(false);
    const ZTApplicationsStore *store = context.applications;
    const JsonMap embed = ZTContentViewerRules::embedParameters(
        applicationInfo(), store ? store->activeId() : std::nullopt, file(), false);
    m_viewer = buildComponent(ZTComponentTags::fileRecordViewerSlideout, embed, host);
    if (m_viewer)
        host->layout()->addWidget(m_viewer);
    buildScaffold(new QWidget, host);
}

std::function<QString()> ZTFileRecordViewerApp::caption(QWidget *) const
{
    // As in the content viewer, the caption function may be called after the tab is gone and then
    // uses an empty name.
    QPointer<const ZTFileRecordViewerApp> self(this);
    return [self] {
        return ApplicationText::current().viewerFileCaption(self ? self->file().name : QString());
    };
}

// ---- user-DNA editor application

QWidget *ZTFileRecordEditorUserDnaApp::create(const ZTComponentContext &context,
                                              const std::optional<QString> &key,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTFileRecordEditorUserDnaApp(context, key, parameters, parent);
}

// The file is read once into m_dnaFile, and the editor works from that copy. Later changes in the
// files store do not reach it through this class.
ZTFileRecordEditorUserDnaApp::ZTFileRecordEditorUserDnaApp(const ZTComponentContext &context,
                                                           std::optional<QString> key,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : ZTSingleFileApp(context, std::move(key), std::move(parameters), parent)
    , m_dnaFile(file())
{
    auto *body = new QWidget(this);
    tightColumn(body);
    // An empty record gets a centred message and no editor. The other branch dereferences the
    // record's id, so a record without one must not get there.
    if (m_dnaFile.isEmpty()) {
        m_empty = new QLabel(ApplicationText::current().noShopRecord(), body);
        m_empty->setTextFormat(Qt::PlainText);
        m_empty->setAlignment(Qt::AlignCenter);
        body->layout()->addWidget(m_empty);
    } else {
        // The editor's record and its id, for the subtree only; gone with the body.
        auto *scope = new ZTProvider(body);
        // Both models are provided before the editor is built, so it can look them up while it is
        // being constructed. The functions capture the id and the record by value and do not
        // depend on this tab.
        scope->provide<ZTRecordIdModel>(
            [id = *m_dnaFile.id](const ZTProvider &) { return ZTRecordIdModel::fromRecordId(id); });
        const CorvaneFile record = m_dnaFile;
        scope->provide<ZTDatabaseObjectModel>([record](const ZTProvider &) {
            auto model = std::make_shared<ZTDatabaseObjectModel>();
            model->setRecord(record);
            return model;
        });
        // The editor runs under this tab's own id and tag, with the record id as text in the
        // payload: id 1234 becomes "1234".
        ZTApplicationInfo editor;
        editor.componentId = applicationInfo().componentId;
        editor.componentTag = applicationInfo().componentTag;
        editor.payload = QString::number(*m_dnaFile.id);
        m_editor = buildComponent(ZTComponentTags::fileRecordEditorSlideout, editor.toMap(), body);
        if (m_editor)
            body->layout()->addWidget(m_editor);
    }
    // No slideout here: the editor or the message is the body itself.
    buildScaffold(body, nullptr);
}

std::function<QString()> ZTFileRecordEditorUserDnaApp::caption(QWidget *) const
{
    // The caption does not depend on the file, so no pointer to the tab is kept. The text is
    // fetched on each call and follows the current ApplicationText.
    return [] { return ApplicationText::current().shopDnaCaption(); };
}

} // namespace zt
