/*
 * Provides the common shell of the file viewers: a slideout with a body page, a notice page and a
 * footer, and the load that finds the file to show. setBody() builds the widgets and schedules
 * doLoad(), which fetches the file and its definitions, resolves what to show and passes the
 * result to update(). Code that resumes after an await checks its ticket before changing the
 * viewer, which may be gone by then. Closing goes through the event bus, full width through the
 * scaffold model.
 */
#include "application/slideouts/content_viewers/zt_file_content_viewer_slideout.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_events.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/slideout/zt_slideout.h"
#include "widgets/tabs/zt_application_caption.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <stdexcept>

namespace zt {

ZTFileContentViewerSlideout::ZTFileContentViewerSlideout(const ZTComponentContext &context,
                                                         ZTContentViewerMember member,
                                                         std::optional<QString> key,
                                                         std::optional<JsonMap> parameters,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_member(std::move(member))
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
{
    // m_applicationInfo is read from the member m_parameters, because the argument has been moved
    // from by then.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

ZTFileContentViewerSlideout::~ZTFileContentViewerSlideout() = default;

// Call it once, as it creates the stack, the footer and the slideout and schedules the first load.
// footerCentre may be null; a single spacer then pushes the close button to the far end.
void ZTFileContentViewerSlideout::setBody(QWidget *body, QWidget *footerCentre)
{
    m_bodyHost = new QWidget;
    m_stack = new QStackedLayout(m_bodyHost);
    // The body must be the first page, since showBody() selects it by index 0.
    m_stack->addWidget(body);
    m_notice = new QLabel;
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setContentsMargins(20, 20, 20, 20);
    m_stack->addWidget(m_notice);

    QList<QWidget *> buttons;
    // A slideout launched at full width gets no toggle; m_expand then stays null, which
    // followScaffold() tests for.
    if (m_member.expandButton && !m_applicationInfo.fullWidth) {
        m_expand = new ZTExpandContractSlideoutButton(
            {.onPressed = [this] { onExpandContractClick(); }, .withLabel = true});
        buttons << m_expand;
    }
    const auto spacer = [] {
        auto *gap = new QWidget;
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return gap;
    };
    buttons << spacer();
    if (footerCentre)
        buttons << footerCentre << spacer();
    m_close = new ZTCloseButton({.onPressed = [this] { onCloseClick(); }, .withLabel = true});
    buttons << m_close;

    m_caption = new ZTApplicationCaption(m_context, {.componentId = m_applicationInfo.componentId});
    m_slideout = new ZTSlideout({.caption = m_caption,
                                 .content = m_bodyHost,
                                 .buttons = buttons,
                                 .scroll = m_member.scroll,
                                 .padding = m_member.padding,
                                 .applications = m_context.applications},
                                this);
    layout()->addWidget(m_slideout);

    // The slideout area's scaffold copy is placed above the viewer once it is shown there.
    whenPlaced(this, [this] { readScaffold(); });
    readScaffold();
    if (viewerService() && m_context.stores.files && m_context.stores.definitions)
        scheduleLoad();
}

CorvaneFile ZTFileContentViewerSlideout::getPayload() const
{
    return ZTContentViewerRules::payloadFile(m_parameters, m_context.stores.files);
}

// Reads the name on each call, so a redraw after the load shows the name known by then; once the
// viewer is gone the name is empty.
std::function<QString()> ZTFileContentViewerSlideout::caption(QWidget *) const
{
    QPointer<const ZTFileContentViewerSlideout> self(this);
    return [self] {
        return ApplicationText::current().viewerFileCaption(self ? self->getPayload().name
                                                                 : QString());
    };
}

QString ZTFileContentViewerSlideout::notice() const
{
    return m_stack && m_stack->currentWidget() == m_notice ? m_notice->text() : QString();
}

ZTScaffoldModel *ZTFileContentViewerSlideout::scaffoldModel() const
{
    return m_scaffold;
}

std::optional<qint64> ZTFileContentViewerSlideout::userCustomerId() const
{
    return m_context.userInfo ? m_context.userInfo->customerId() : std::nullopt;
}

void ZTFileContentViewerSlideout::onCloseClick()
{
    ZTTracerMixin::trace(log());
    if (bus() && !m_applicationInfo.componentId.isEmpty())
        bus()->fire(ZTApplicationStopEvent{m_applicationInfo.componentId});
}

void ZTFileContentViewerSlideout::onExpandContractClick()
{
    ZTTracerMixin::trace(log());
    // Only the model changes here; the button follows in followScaffold(), and so also follows
    // changes made elsewhere.
    if (m_scaffold)
        m_scaffold->setFullWidthSlideout(!m_scaffold->fullWidthSlideout());
}

void ZTFileContentViewerSlideout::followScaffold()
{
    if (m_expand)
        m_expand->setExpanded(m_scaffold && m_scaffold->fullWidthSlideout());
    onScaffoldChanged();
}

void ZTFileContentViewerSlideout::readScaffold()
{
    auto *scaffold = ZTScaffoldModel::above(this);
    // Returns early only for a model already followed. With no scaffold before or now it goes on,
    // so the button still gets its collapsed state.
    if (scaffold == m_scaffold && m_scaffold)
        return;
    disconnect(m_scaffoldConnection);
    m_scaffold = scaffold;
    if (scaffold)
        m_scaffoldConnection = connect(scaffold, &ZTChangeNotifier::changed, this,
                                       &ZTFileContentViewerSlideout::followScaffold);
    followScaffold();
}

void ZTFileContentViewerSlideout::scheduleLoad()
{
    // A current ticket means the viewer lives.
    scheduleMicrotask([this, ticket = m_load.start()] {
        if (ticket)
            detach(doLoad(ticket), "content viewer load");
    });
}

QCoro::Task<> ZTFileContentViewerSlideout::doLoad(Ticket ticket)
{
    const QPointer<ZTFileContentViewerSlideout> self(this);
    // Service and stores are copied before the first await; later the members can be read only
    // after a check that the viewer still exists.
    IContentViewerService *viewers = viewerService();
    FilesStore *files = m_context.stores.files;
    MetadataDefinitionsStore *definitions = m_context.stores.definitions;
    if (!viewers || !files || !definitions)
        co_return;
    // The id itself: a record id the store does not hold yet is asked for, not dropped.
    const std::optional<qint64> payloadId = ZTContentViewerRules::payloadId(m_parameters);
    const QPointer<ZTEventBus> bus = m_context.bus;
    // The file's definitions decide what is shown (a template's linked thumbnail file): a
    // viewer opened while the definitions are still on their way asks for the ones it needs.
    const RecordPtr<CorvaneFile> file = co_await files->fetchById(payloadId);
    // Definitions are awaited one at a time, with the check repeated each round. With ids 4 and 7
    // and only 4 stored, just 7 is fetched. A null file gives an empty list and the resolve still
    // goes ahead.
    for (const qint64 id :
         file ? file->metadataDefinitionIds.value_or(QList<qint64>()) : QList<qint64>()) {
        if (!self || !ticket)
            co_return;
        if (!definitions->findDefinitionById(id))
            co_await definitions->fetchById(id);
    }
    if (!self || !ticket)
        co_return;
    ZTViewerResolution resolution =
        co_await viewers->resolve(*files, *definitions, userCustomerId(), payloadId,
                                  {.templateOwnFileFirst = m_member.templateOwnFileFirst});
    // Reported before the ticket test and through the local bus, so a failure is announced even
    // when the viewer closed meanwhile.
    if (resolution.failure && resolution.reportsFailures() && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *resolution.failure);
    if (!ticket)
        co_return;
    m_reportsFailures = resolution.reportsFailures();
    m_shownFile = resolution.file;
    if (!resolution.file) {
        // Content from an earlier load stays in view; the notice is for a viewer that has shown
        // none.
        if (!m_hasContent)
            showNotice(ApplicationText::current().viewerCouldNotLoad());
        finishLoad();
        co_return;
    }
    try {
        co_await update(*resolution.file, ticket);
    } catch (const std::exception &error) {
        if (self)
            log().log(Level::SEVERE, QStringLiteral("the content could not be shown: ") +
                                         QString::fromUtf8(error.what()));
    }
    if (ticket)
        finishLoad();
}

// An empty result leaves the caller nothing to show: no service, an outdated ticket, or a failed
// download that showFailure() has already handled. The file is taken by value because the
// coroutine outlives the call.
QCoro::Task<std::optional<QString>> ZTFileContentViewerSlideout::loadText(CorvaneFile file,
                                                                          Ticket ticket)
{
    if (!viewerService())
        co_return std::nullopt;
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    const ZTViewerDownload download =
        co_await viewerService()->downloadFile(userCustomerId(), file);
    // Tested before the outcome, so an outdated load that failed neither reports nor shows a
    // notice.
    if (!ticket)
        co_return std::nullopt;
    if (!download.isLoaded()) {
        showFailure(download);
        co_return std::nullopt;
    }
    co_return download.text();
}

void ZTFileContentViewerSlideout::showFailure(const ZTViewerDownload &download)
{
    log().log(Level::INFO, QStringLiteral("the content was not loaded: ") + download.why);
    if (m_reportsFailures && bus())
        ZTErrorHandlingMixin::doReportErrorResult(
            *bus(), std::make_exception_ptr(std::runtime_error(download.why.toStdString())));
    // A file that is too large replaces even content in view; other failures leave that content
    // alone.
    if (download.outcome == ZTViewerDownload::Outcome::tooLarge)
        showNotice(ApplicationText::current().viewerTooLarge());
    else if (!m_hasContent)
        showNotice(ApplicationText::current().viewerCouldNotLoad());
}

void ZTFileContentViewerSlideout::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_stack->setCurrentWidget(m_notice);
}

// The flag makes later failures keep the body in view, so call this only once the body holds
// content.
void ZTFileContentViewerSlideout::showBody()
{
    m_hasContent = true;
    m_stack->setCurrentIndex(0);
}

void ZTFileContentViewerSlideout::finishLoad()
{
    // The payload file is in the store now: the caption shows its name.
    m_caption->redraw();
    // Also emitted when no file was found or update() threw: it means the load ended, not that it
    // succeeded.
    Q_EMIT loadFinished();
}

} // namespace zt
