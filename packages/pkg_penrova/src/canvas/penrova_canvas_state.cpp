/*
 * Wires bus messages and model notifications to their handlers, reads document maps into the
 * canvas model and announces when a loaded document is ready. A structural edit goes through
 * reloadEdited, which posts the after-load pass, loads a deep copy and reports the changed
 * parents. On the next frame that pass queues the scripts, waits a limited time for pictures and
 * text layouts, and then fires CanvasLoadReadyEvent, on which afterNextLoad hangs further work.
 * Deferred work holds a weak pointer to m_alive and gives up once dispose has reset it.
 */
#include "pkg_penrova/canvas/penrova_canvas_state.h"

#include "penrova_frame_gate.h"
#include "penrova_settle_wait.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/actions/penrova_actions.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/controllers/selection_controller.h"
#include "pkg_penrova/events/penrova_events.h"
#include "pkg_penrova/notifications/penrova_notifications.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"

namespace zt::penrova {

namespace maps = PenrovaDocumentMaps;

// Builds in order of dependence: frame gate, model, selection controller, and the subscriptions
// last, because a handler may use the other three as soon as a message comes in.
PenrovaCanvasState::PenrovaCanvasState(PenrovaEditorContext context, PenrovaCanvasSettings settings,
                                       PenrovaCanvasTimeouts timeouts)
    : m_timeouts(timeouts)
{
    // The gate wraps the given frame hook and takes its place in the context before the context is
    // moved into the model. The model therefore keeps the gate for good, while setFrameHook can
    // exchange the hook behind it.
    m_frames = std::make_shared<PenrovaFrameGate>(context.frameHook, timeouts.frame);
    context.frameHook = m_frames;
    m_model = std::make_unique<CanvasModel>(std::move(context));
    m_model->setScale(settings.scale);
    m_model->setEnabled(settings.enabled);
    m_model->setAvailableFonts(settings.availableFonts);
    m_model->setWithSnap(settings.withSnap);
    m_selection = std::make_unique<SelectionController>(*this);

    // subscribe dereferences the bus, so it must not be reached without one. The notifications
    // below come from the model and are heard either way.
    if (!m_model->context().bus) {
        logger().log(Level::WARNING, QStringLiteral("No bus was given: the canvas hears nothing"));
    } else {
        subscribe(&PenrovaCanvasState::ON_AddCircleAction);
        subscribe(&PenrovaCanvasState::ON_AddEllipseAction);
        subscribe(&PenrovaCanvasState::ON_AddGridAction);
        subscribe(&PenrovaCanvasState::ON_AddImageAction);
        subscribe(&PenrovaCanvasState::ON_AddLineAction);
        subscribe(&PenrovaCanvasState::ON_AddPageAction);
        subscribe(&PenrovaCanvasState::ON_AddPlaceholderAction);
        subscribe(&PenrovaCanvasState::ON_AddRectangleAction);
        subscribe(&PenrovaCanvasState::ON_AddTextAction);
        subscribe(&PenrovaCanvasState::ON_AddTriangleAction);
        subscribe(&PenrovaCanvasState::ON_CanvasToggleZoomAction);
        subscribe(&PenrovaCanvasState::ON_CanvasZoomAction);
        subscribe(&PenrovaCanvasState::ON_ClearCanvasAction);
        subscribe(&PenrovaCanvasState::ON_ColorSelectedEvent);
        subscribe(&PenrovaCanvasState::ON_DuplicateElementsAction);
        subscribe(&PenrovaCanvasState::ON_EditByIdAction);
        subscribe(&PenrovaCanvasState::ON_ElementChangedEvent);
        subscribe(&PenrovaCanvasState::ON_GroupElementsAction);
        subscribe(&PenrovaCanvasState::ON_LoadAction);
        subscribe(&PenrovaCanvasState::ON_ConvertAction);
        subscribe(&PenrovaCanvasState::ON_LowerElementsAction);
        subscribe(&PenrovaCanvasState::ON_LowerElementsToBottomAction);
        subscribe(&PenrovaCanvasState::ON_QueryCanvasWithSnapAction);
        subscribe(&PenrovaCanvasState::ON_RaiseElementsAction);
        subscribe(&PenrovaCanvasState::ON_RaiseElementsToTopAction);
        subscribe(&PenrovaCanvasState::ON_ReformatAction);
        subscribe(&PenrovaCanvasState::ON_ReloadAction);
        subscribe(&PenrovaCanvasState::ON_ReloadAndSelectByIdAction);
        subscribe(&PenrovaCanvasState::ON_RemoveElementsAction);
        subscribe(&PenrovaCanvasState::ON_RemovePageAction);
        subscribe(&PenrovaCanvasState::ON_RestoreImageAspectRatioAction);
        subscribe(&PenrovaCanvasState::ON_SelectByIdAction);
        subscribe(&PenrovaCanvasState::ON_SelectByIdAfterCanvasLoadAction);
        subscribe(&PenrovaCanvasState::ON_StraightenElementsAction);
        subscribe(&PenrovaCanvasState::ON_UngroupElementsAction);
        subscribe(&PenrovaCanvasState::ON_UnselectAllAction);
        subscribe(&PenrovaCanvasState::ON_UnselectByIdAction);
        subscribe(&PenrovaCanvasState::ON_WithSnapAction);
    }
    listenTo(&PenrovaCanvasState::ON_ContainerReparentNotification,
             "ContainerReparentNotification");
    listenTo(&PenrovaCanvasState::ON_ElementReparentNotification, "ElementReparentNotification");
    listenTo(&PenrovaCanvasState::ON_PageSwapNotification, "PageSwapNotification");
}

PenrovaCanvasState::~PenrovaCanvasState()
{
    dispose();
}

// Ends the state once; a second call, such as the destructor's after an explicit dispose, returns
// at the flag.
void PenrovaCanvasState::dispose()
{
    if (m_disposed)
        return;
    // The flag goes first, so that guarded drops messages which still arrive during the teardown.
    // Resetting m_alive then makes the weak pointers in posted frames, microtasks and waits fail
    // to lock.
    m_disposed = true;
    m_alive.reset();
    m_subscriptions.clear();
    m_waits.clear();
    for (const std::shared_ptr<PenrovaSettleWait> &wait : m_settleWaits)
        wait->cancel();
    m_settleWaits.clear();
    m_frames->close();
    m_selection->dispose();
}

// The lambda captures this, so its subscription is kept in m_subscriptions, which dispose clears.
// Going through guarded keeps an exception of the handler from reaching whoever fired the message.
template <class M>
void PenrovaCanvasState::subscribe(void (PenrovaCanvasState::*handler)(const M &))
{
    m_subscriptions.push_back(m_model->context().bus->listen<M>([this, handler](const M &message) {
        guarded([&] { return message.toString(); }, [&] { (this->*handler)(message); });
    }));
}

// Only the pointer to name is captured and it is read when a handler fails, possibly much later,
// so callers have to pass a string literal.
template <class N>
void PenrovaCanvasState::listenTo(void (PenrovaCanvasState::*handler)(const N &), const char *name)
{
    m_subscriptions.push_back(m_model->notifications().listen<N>([this, handler, name](const N &n) {
        guarded([name] { return QString::fromLatin1(name); }, [&] { (this->*handler)(n); });
    }));
}

// Runs the work unless the state is disposed, and turns a std::exception into a log line. The
// description is passed as a function so that its text is built only after a failure.
void PenrovaCanvasState::guarded(const std::function<QString()> &what,
                                 const std::function<void()> &work)
{
    if (m_disposed)
        return;
    try {
        work();
    } catch (const std::exception &e) {
        logger().log(Level::SEVERE, QStringLiteral("Handling %1 failed, the document is kept: %2")
                                        .arg(what(), QString::fromUtf8(e.what())));
    }
}

void PenrovaCanvasState::setFrameHook(std::shared_ptr<IPenrovaFrameHook> hook)
{
    m_frames->setFrames(std::move(hook));
}

QList<ElementModel *> PenrovaCanvasState::pagesInDrawingOrder() const
{
    return maps::renderSelectedPageOnTop(*m_model);
}

// Reads a map into the model and leaves the outcome in m_loadFailure: empty after a good read,
// otherwise the message. A failure can arrive as a result or as an exception, and both end in the
// same field. The layout version rises in either case.
void PenrovaCanvasState::fromMap(const JsonMap &map)
{
    // The canvas model logs the document it reads, at info and only then.
    std::optional<QString> failure;
    try {
        const PenrovaReadResult result = m_model->fromMap(map);
        if (!result.ok())
            failure = QString::fromUtf8(result.failure->what());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        logger().log(Level::WARNING, QStringLiteral("The document does not load: ") + *failure);
    }
    ++m_layoutVersion;
    m_loadFailure = std::move(failure);
}

// Loads a deep copy, so the model shares no map with the caller, who may go on using the edited
// one. If the copying fails, the model is not touched and the layout version stays. It posts no
// after-load pass and reports no edit; reloadEdited adds both.
bool PenrovaCanvasState::reloadWith(const JsonMapPtr &map)
{
    JsonMapPtr copy;
    try {
        copy = maps::deepCopy(map);
    } catch (const std::exception &e) {
        m_loadFailure = QString::fromUtf8(e.what());
        logger().log(Level::WARNING,
                     QStringLiteral("The edited document does not copy, it is kept as shown: ") +
                         *m_loadFailure);
        return false;
    }
    fromMap(*copy);
    return !m_loadFailure;
}

// Returns whether the edited document was read. The pass is posted before the load and regardless
// of its outcome, so afterPass and the ready event also follow a failed one; changed parents are
// reported only after a good read.
bool PenrovaCanvasState::reloadEdited(const JsonMapPtr &map, const QStringList &changed,
                                      std::function<void()> afterPass)
{
    postFrameAfterLoad(std::move(afterPass));
    const bool read = reloadWith(map);
    if (read)
        reportChildren(changed);
    return read;
}

// Reports each container once, in order of first mention: a list of p1, p1, p2 gives two reports,
// p1 and p2.
void PenrovaCanvasState::reportChildren(const QStringList &containers)
{
    QStringList reported;
    for (const QString &id : containers) {
        if (reported.contains(id))
            continue;
        reported.append(id);
        m_model->reportEdited(id, QStringLiteral("children"));
    }
}

void PenrovaCanvasState::postFrameAfterLoad(std::function<void()> then)
{
    m_frames->afterNextFrame([this, alive = std::weak_ptr<bool>(m_alive), then = std::move(then)] {
        if (!alive.lock())
            return;
        // The pass merely queues its work as a microtask, so then, for instance the selecting of a
        // new element, runs ahead of the scripts and of the ready event.
        runAfterLoadPass();
        if (then)
            then();
    });
}

void PenrovaCanvasState::runAfterLoadPass()
{
    ZTTracerMixin::trace(logger());
    const std::shared_ptr<PenrovaScriptingProvider> scripting =
        m_model->context().scriptingProvider;
    scheduleMicrotask([this, alive = std::weak_ptr<bool>(m_alive), scripting] {
        if (!alive.lock())
            return;
        // A failing script is logged and the pass goes on; otherwise the ready event would not
        // come and work hung on it would stay undone.
        if (scripting) {
            try {
                scripting->onAfterRender();
            } catch (const std::exception &e) {
                logger().log(Level::SEVERE,
                             QStringLiteral("A script failed: ") + QString::fromUtf8(e.what()));
            }
        }
        // A failed picture or text layout completes too: it counts as settled.
        QList<std::pair<QString, ZTCompletion>> pending;
        // Gathered after the scripts have run, so that loads they start are waited for too. The
        // labels reappear in the warning: the picture key abc:0 is named there as image abc:0.
        for (auto it = m_model->imageLoads.cbegin(); it != m_model->imageLoads.cend(); ++it)
            pending.append({QStringLiteral("image ") + it.key(), it.value()});
        for (auto it = m_model->textRenders.cbegin(); it != m_model->textRenders.cend(); ++it)
            pending.append({QStringLiteral("text ") + it.key(), it.value()});
        keepWait(PenrovaSettleWait::start(
            std::move(pending), m_timeouts.afterLoad, [this, alive](const QStringList &open) {
                if (!alive.lock())
                    return;
                if (!open.isEmpty())
                    logger().log(
                        Level::WARNING,
                        QStringLiteral("Shown without what is still loading after %1 ms: %2")
                            .arg(m_timeouts.afterLoad.count())
                            .arg(open.join(u", ")));
                fireLoadReady();
            }));
    });
}

// The ready event goes out first, so work waiting in afterNextLoad is called before listeners hear
// the page count and the colours. Without a root the count is 0.
void PenrovaCanvasState::fireLoadReady()
{
    PenrovaEventBus *bus = m_model->context().bus;
    if (!bus)
        return;
    const ElementModel *root = m_model->root();
    bus->fire(CanvasLoadReadyEvent{});
    bus->fire(CanvasPageCountEvent{root ? int(root->children().size()) : 0});
    bus->fire(DocumentColorsEvent{m_model->getDocumentColors()});
}

// Runs the work once, at the next CanvasLoadReadyEvent. Without a bus that event cannot come, so
// the work is dropped, as it is after dispose.
void PenrovaCanvasState::afterNextLoad(std::function<void()> work)
{
    PenrovaEventBus *bus = m_model->context().bus;
    if (!bus || m_disposed)
        return;
    // Subscriptions that have already fired are swept out here, which keeps the list from growing
    // with each call.
    std::erase_if(m_waits, [](const ZTSubscription &s) { return !s.isActive(); });
    m_waits.push_back(
        bus->once<CanvasLoadReadyEvent>([alive = std::weak_ptr<bool>(m_alive),
                                         work = std::move(work)](const CanvasLoadReadyEvent &) {
            if (alive.lock())
                work();
        }));
}

// Holds a running wait so that dispose can cancel it. One that is already finished when it is
// handed in is not stored.
void PenrovaCanvasState::keepWait(std::shared_ptr<PenrovaSettleWait> wait)
{
    std::erase_if(m_settleWaits, [](const auto &w) { return w->isFinished(); });
    if (!wait->isFinished())
        m_settleWaits.push_back(std::move(wait));
}

void PenrovaCanvasState::logDocument(const QString &what, const JsonMapPtr &map) const
{
    // Encoded only for a line that is kept: the program runs at WARNING.
    if (!logger().isLoggable(Level::INFO))
        return;
    try {
        logger().log(Level::INFO, what + QString::fromUtf8(writeJson(JsonValue(map), 2)));
    } catch (const std::exception &e) {
        logger().log(Level::INFO, what + QString::fromUtf8(e.what()));
    }
}

} // namespace zt::penrova
