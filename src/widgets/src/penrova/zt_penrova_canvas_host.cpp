#include "widgets/penrova/zt_penrova_canvas_host.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/reformat_action.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace zt {

namespace {

// What the worker hands back: the written tree, or what stopped the conversion.
struct WrittenTokens
{
    QByteArray json;
    QList<penrova::PdflibPrimitives::LogNote> log;
    std::exception_ptr failure;
};

WrittenTokens writeTokens(const penrova::PenrovaDocumentSnapshot &snapshot,
                          const QStringList &fontFiles)
{
    WrittenTokens written;
    try {
        penrova::PdflibPrimitives::PdflibTree tree =
            penrova::PdflibPrimitives::toPdflib(snapshot, fontFiles);
        written.json = tree.root->toCompactJson();
        written.log = std::move(tree.log);
    } catch (...) {
        written.failure = std::current_exception();
    }
    return written;
}

} // namespace

ZTPenrovaCanvasHost::ZTPenrovaCanvasHost(Params params, QWidget *canvasParent, QObject *parent)
    : QObject(parent)
{
    params.context.bus = &m_bus;
    m_state = std::make_unique<penrova::PenrovaCanvasState>(
        std::move(params.context), std::move(params.settings), params.timeouts);
    m_canvas = new penrova::PenrovaCanvas(*m_state, canvasParent);
}

ZTPenrovaCanvasHost::~ZTPenrovaCanvasHost()
{
    // The widget reads the state: it goes first.
    delete m_canvas.data();
    m_state->dispose();
    // A waiting load hears nothing more of the bus that goes with the host.
    for (const std::shared_ptr<ZTSubscription> &heard : m_heard)
        heard->cancel();
    for (ZTCompletion &wait : m_waits)
        wait.complete();
}

ZTCompletion ZTPenrovaCanvasHost::pendingWait()
{
    std::erase_if(m_waits, [](const ZTCompletion &wait) { return wait.isCompleted(); });
    m_waits.push_back(ZTCompletion());
    return m_waits.back();
}

QCoro::Task<bool> ZTPenrovaCanvasHost::loadAndWait(JsonMapPtr document)
{
    QPointer<ZTPenrovaCanvasHost> self(this);
    ZTCompletion ready = pendingWait();
    // Made before the load is fired, so the ready event of this load is the one heard; the
    // host holds it, so that it ends with the host's bus.
    auto heard = std::make_shared<ZTSubscription>(m_bus.once<penrova::CanvasLoadReadyEvent>(
        [ready](const auto &) mutable { ready.complete(); }));
    std::erase_if(m_heard, [](const auto &h) { return !h->isActive(); });
    m_heard.push_back(heard);
    m_bus.fire(penrova::LoadAction{document ? std::move(document) : makeJsonMap()});
    co_await ready;
    if (!self)
        co_return false;
    std::erase(self->m_heard, heard);
    co_return !self->m_state->loadFailure().has_value();
}

QCoro::Task<> ZTPenrovaCanvasHost::reformat()
{
    ZTCompletion answered = pendingWait();
    m_bus.fire(penrova::ReformatAction{[answered]() mutable { answered.complete(); }});
    co_await answered;
}

JsonMapPtr ZTPenrovaCanvasHost::documentMap() const
{
    return m_state->toMap(false);
}

QCoro::Task<QByteArray> ZTPenrovaCanvasHost::tokenJson(QStringList fontFiles)
{
    // The values are copied here, on the UI thread; the conversion reads only the copy.
    penrova::PenrovaDocumentSnapshot snapshot = m_state->snapshot();
    WrittenTokens written = co_await QtConcurrent::run(
        [snapshot = std::move(snapshot), fontFiles = std::move(fontFiles)] {
            return writeTokens(snapshot, fontFiles);
        });
    if (written.failure)
        std::rethrow_exception(written.failure);
    // The font lines go on the log from the thread that owns it.
    penrova::PdflibPrimitives::PdflibTree notes;
    notes.log = std::move(written.log);
    notes.writeLog();
    co_return written.json;
}

} // namespace zt
