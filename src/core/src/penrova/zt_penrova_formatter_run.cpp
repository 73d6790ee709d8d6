/*
 * Reformats a queue of layout files one by one under a state machine: pick the head of the queue,
 * load its layout into the canvas, lay it out, store definition and file, have the server render
 * the PDF, and go round again. Entering a working state starts a detached coroutine that ends in
 * take() or fail(). take() raises m_step, and a coroutine goes on after an await only while its
 * own step is current, so work overtaken by the watchdog drops out. A failed file is noted by name
 * and the run continues. schedule() starts the run and finish() closes it once.
 */
#include "core/penrova/zt_penrova_formatter_run.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/penrova/i_penrova_canvas_port.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_machine/state_machine.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <qcoro/qcorotimer.h>

namespace zt {

namespace {

// The machine's states, each with the states its transition may be taken from; "start" is only
// where the machine starts, "error" may be reached from anywhere.
struct Row
{
    const char *name;
    std::vector<const char *> from;
    bool anyFrom = false;
};

// A normal pass runs nextRecord, loadRecord, rendering, saveRecord, ready and back to nextRecord.
// A move not listed here is refused with IllegalStateTransition, which take() turns into "error";
// from there "ready" is the one way on.
const std::vector<Row> kRows{
    {"start", {}},
    {"nextRecord", {"start", "ready"}},
    {"loadRecord", {"nextRecord"}},
    {"rendering", {"loadRecord"}},
    {"saveRecord", {"rendering"}},
    {"ready", {"saveRecord", "error"}},
    {"finished", {"start", "ready", "nextRecord"}},
    {"error", {}, true},
};

// The states whose work the watchdog guards.
bool isWorkState(QStringView state)
{
    return state == u"loadRecord" || state == u"rendering" || state == u"saveRecord";
}

} // namespace

struct ZTPenrovaFormatterRun::Machine
{
    std::shared_ptr<StateMachine> machine;
    QHash<QString, std::shared_ptr<State>> states;
    QHash<QString, std::shared_ptr<StateTransition>> transitions;
    std::vector<ZTStreamSubscription> entries;
};

struct ZTPenrovaFormatterRun::Current
{
    // Kept apart from the file so that a failure before the file is loaded can still name it by
    // its id.
    qint64 id = 0;
    std::optional<CorvaneFile> file;
    // Empty when the server has no layout for the file; runSave then skips the storing and
    // rendering.
    std::optional<CorvanePenrovaDefinition> definition;
    // Whether the id has left the queue for this pass (a save or a failure takes one occurrence).
    bool dequeued = false;
};

ZTPenrovaFormatterRun::ZTPenrovaFormatterRun(IPenrovaCanvasPort &canvas, Services services,
                                             QList<qint64> records, Timings timings,
                                             QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_services(std::move(services))
    , m_timings(timings)
    , m_machine(std::make_unique<Machine>())
    , m_queue(std::move(records))
    , m_recordCount(int(m_queue.size()))
{
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        const QString state = stateName();
        // Tested again on firing, so a timeout outside the working states does nothing. Otherwise
        // fail() moves the machine on, which also makes the hanging coroutine's step out of date.
        if (!m_finished && isWorkState(state))
            fail(QStringLiteral("the step \"%1\" took longer than %2 ms")
                     .arg(state)
                     .arg(m_timings.watchdog.count()));
    });
    buildMachine();
}

ZTPenrovaFormatterRun::~ZTPenrovaFormatterRun()
{
    // No state is entered after this; calls already sent are the server's.
    m_machine->entries.clear();
    if (const auto machine = m_machine->machine)
        detach(machine->dispose(), "disposing the formatter's machine");
}

void ZTPenrovaFormatterRun::buildMachine()
{
    Machine &m = *m_machine;
    m.machine = StateMachine::create(QStringLiteral("formatter"));
    const QPointer<ZTPenrovaFormatterRun> self(this);
    // All states are created in a first pass, because the transitions built in the second look up
    // their source and target states by name.
    for (const Row &row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        auto state = m.machine->newState(name);
        m.entries.push_back(state->onEnter().listen([self, name](const StateChange &) {
            if (self)
                self->enter(name);
        }));
        m.states.insert(name, std::move(state));
    }
    for (const Row &row : kRows) {
        if (!row.anyFrom && row.from.empty())
            continue; // the start state is never a target
        std::vector<std::shared_ptr<State>> from;
        for (const char *source : row.from)
            from.push_back(m.states.value(QString::fromLatin1(source)));
        if (row.anyFrom)
            from.push_back(State::any());
        const QString name = QString::fromLatin1(row.name);
        m.transitions.insert(
            name, m.machine->newStateTransition(name, std::move(from), m.states.value(name)));
    }
}

void ZTPenrovaFormatterRun::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    trace(logger());
    if (m_services.fonts) {
        for (const QString &font : m_services.fonts->getAvailable())
            info(logger(), QStringLiteral("Font loaded: ") + font);
    }
    // With this as context the timer does not fire once the run is destroyed.
    QTimer::singleShot(m_timings.start, this, [this] {
        // Tests the count at construction, not the queue. With three files and a cancel() before
        // the timer fires, the count is still 3, so the machine starts and its start state goes
        // straight to "finished".
        if (m_recordCount == 0) {
            finish();
            return;
        }
        m_machine->machine->start(m_machine->states.value(QStringLiteral("start")));
    });
}

void ZTPenrovaFormatterRun::cancel()
{
    trace(logger());
    if (m_finished || m_queue.isEmpty())
        return;
    // Only the waiting ids are dropped. The file in work is carried through to its end, and the
    // next runNext finds the queue empty and finishes the run.
    m_queue.clear();
    Q_EMIT changed();
}

QString ZTPenrovaFormatterRun::stateName() const
{
    const auto &current = m_machine->machine ? m_machine->machine->current() : nullptr;
    return current && !current->isNone() ? current->name() : QString();
}

QString ZTPenrovaFormatterRun::failureText() const
{
    if (m_failedNames.isEmpty())
        return {};
    return CorvaneText::current().penrovaFormatterNotFormatted(
        m_failedNames.join(QStringLiteral(", ")));
}

void ZTPenrovaFormatterRun::take(const char *transition)
{
    // A transition ends whatever the step before it still awaits, and its watchdog: the next
    // step's is armed when that step is entered.
    ++m_step;
    m_watchdog.stop();
    try {
        (*m_machine->transitions.value(QString::fromLatin1(transition)))();
    } catch (const IllegalStateTransition &error) {
        warning(logger(), error.message());
        // "error" itself is exempt: if that transition were refused too, take() would call itself
        // without end.
        if (qstrcmp(transition, "error") != 0)
            take("error");
    }
}

bool ZTPenrovaFormatterRun::stillOn(quint64 step) const
{
    // If runLoad began at step 4 and the watchdog fires, take("error") makes it 5. When the late
    // answer arrives, 4 no longer matches and the result is dropped.
    return !m_finished && step == m_step;
}

void ZTPenrovaFormatterRun::fail(const QString &reason)
{
    QString name;
    // A loaded file is listed by name, one not yet loaded by its id, such as "42". A name already
    // listed is not added again, so a file queued twice appears once.
    if (m_current)
        name = m_current->file ? m_current->file->name : QString::number(m_current->id);
    warning(logger(), QStringLiteral("Not formatted: %1 (%2)").arg(name, reason));
    if (!name.isEmpty() && !m_failedNames.contains(name))
        m_failedNames.append(name);
    take("error");
}

void ZTPenrovaFormatterRun::armWatchdog()
{
    m_watchdog.start(m_timings.watchdog);
}

void ZTPenrovaFormatterRun::enter(const QString &state)
{
    // An entry overtaken by a later transition (the watchdog's) is no longer the state.
    if (m_finished || stateName() != state)
        return;
    trace(logger(), QStringLiteral("enter state ") + state);
    // take() has already raised the step for this entry, so the number read here belongs to the
    // work started below and to nothing earlier.
    const quint64 step = m_step;
    if (isWorkState(state))
        armWatchdog();
    if (state == u"start") {
        // An empty queue here means that the run was cancelled before it began.
        take(m_queue.isEmpty() ? "finished" : "nextRecord");
    } else if (state == u"nextRecord") {
        detach(runNext(step), "the formatter's next file");
    } else if (state == u"loadRecord") {
        detach(runLoad(step), "loading a file into the formatter");
    } else if (state == u"rendering") {
        detach(runRender(step), "reformatting a layout");
    } else if (state == u"saveRecord") {
        detach(runSave(step), "saving a formatted layout");
    } else if (state == u"ready") {
        take("nextRecord");
    } else if (state == u"finished") {
        finish();
    } else if (state == u"error") {
        // The file that failed leaves the queue, so the run goes on with the next one.
        if (m_current && !m_current->dequeued) {
            // The flag keeps this to one occurrence per pass. With 5, 5, 8 queued and a failure
            // after runSave removed the first 5, removing again would lose the second 5
            // unprocessed.
            m_current->dequeued = true;
            if (m_queue.removeOne(m_current->id))
                Q_EMIT changed();
        }
        take("ready");
    }
}

QCoro::Task<> ZTPenrovaFormatterRun::pauseThen(quint64 step, std::chrono::milliseconds pause,
                                               const char *transition)
{
    const QPointer<ZTPenrovaFormatterRun> self(this);
    if (pause.count() > 0)
        co_await QCoro::sleepFor(pause);
    // The run may be gone or the step overtaken during the pause, so the transition is taken only
    // if neither is the case.
    if (self && self->stillOn(step))
        self->take(transition);
}

QCoro::Task<> ZTPenrovaFormatterRun::runNext(quint64 step)
{
    if (m_queue.isEmpty()) {
        co_await pauseThen(step, m_timings.pause, "finished");
        co_return;
    }
    m_current = std::make_unique<Current>();
    // The id is read but stays in the queue until the save begins or the file fails, so the queue
    // still counts the file in work.
    m_current->id = m_queue.first();
    co_await pauseThen(step, m_timings.pause, "loadRecord");
}

QCoro::Task<> ZTPenrovaFormatterRun::runLoad(quint64 step)
{
    const QPointer<ZTPenrovaFormatterRun> self(this);
    // Copied, because m_current can be replaced by the next file while this coroutine is still
    // waiting.
    const qint64 id = m_current->id;
    FilesStore *files = m_services.files;
    const QPointer<Client> client = m_services.client;
    if (!files || !client) {
        fail(QStringLiteral("no files store or client"));
        co_return;
    }
    // Asked of the server each time: a file formatted before (an id listed twice) has a newer
    // version than the store may hold, and its update is version-checked.
    RecordPtr<CorvaneFile> file = co_await files->fetchById(id, {.ifNotPresent = false});
    if (!self || !self->stillOn(step))
        co_return;
    // Falls back to the store's copy when the fetch brought nothing; the file fails only if that
    // is missing too.
    if (!file)
        file = files->findById(id);
    if (!file) {
        fail(QStringLiteral("the file was not found"));
        co_return;
    }
    ++m_loaded;
    m_current->file = *file;
    if (m_services.record)
        m_services.record->setRecord(*file);
    Q_EMIT changed();

    const qint64 customerId = file->customerId;
    const auto definition = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePenrovaDefinitionPersister.findById(customerId, id); },
        QStringLiteral("looking up the layout of file %1").arg(id));
    if (!self || !self->stillOn(step))
        co_return;
    // Only a failed call stops here. An answer without a definition goes on with an empty layout,
    // which runSave later leaves unstored.
    if (definition.isFailed()) {
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *definition.failure());
        fail(QStringLiteral("the layout could not be looked up"));
        co_return;
    }
    m_current->definition = definition.toOptional();
    const auto document = m_current->definition
                              ? std::make_shared<JsonMap>(m_current->definition->definition.data())
                              : std::make_shared<JsonMap>();
    bool loaded = false;
    // An exception from the canvas is logged and then handled like an answer of false, so both end
    // in the same failure.
    try {
        loaded = co_await m_canvas.loadAndWait(document);
    } catch (const std::exception &error) {
        warning(logger(), QString::fromUtf8(error.what()));
    }
    if (!self || !self->stillOn(step))
        co_return;
    if (!loaded) {
        fail(QStringLiteral("the layout could not be read"));
        co_return;
    }
    co_await pauseThen(step, m_timings.pause, "rendering");
}

QCoro::Task<> ZTPenrovaFormatterRun::runRender(quint64 step)
{
    const QPointer<ZTPenrovaFormatterRun> self(this);
    // The error is kept as a flag, so that the step is tested first: a reformat that fails after
    // the watchdog has moved on must not fail the next file.
    bool reformatted = true;
    try {
        co_await m_canvas.reformat();
    } catch (const std::exception &error) {
        warning(logger(), QString::fromUtf8(error.what()));
        reformatted = false;
    }
    if (self && self->stillOn(step) && !reformatted) {
        fail(QStringLiteral("the layout could not be laid out"));
    } else if (self && self->stillOn(step)) {
        trace(logger(), QStringLiteral("reformat ready"));
        take("saveRecord");
    }
}

QCoro::Task<> ZTPenrovaFormatterRun::runSave(quint64 step)
{
    const QPointer<ZTPenrovaFormatterRun> self(this);
    // Marked before the first await, so that a failure or timeout later in this step does not take
    // a second occurrence from the queue.
    m_current->dequeued = true;
    if (m_queue.removeOne(m_current->id))
        Q_EMIT changed();
    // Without a stored layout there is nothing to store or render.
    if (!m_current->definition) {
        // Counts as done, not as a failure: the name is not added to the failed ones.
        take("ready");
        co_return;
    }
    const QPointer<Client> client = m_services.client;
    const QPointer<ZTEventBus> bus = m_services.bus;
    const auto report = [bus](const CallFailure &failure) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, failure);
    };
    // Read after the rendering step, so it holds the new positions. The token tree comes from the
    // same canvas state, so what is stored and what is rendered belong together.
    const JsonMapPtr document = m_canvas.documentMap();
    const QStringList fonts = m_services.fonts ? m_services.fonts->getAvailable() : QStringList();
    QByteArray tokens;
    try {
        tokens = co_await m_canvas.tokenJson(fonts);
    } catch (const std::exception &error) {
        warning(logger(), QString::fromUtf8(error.what()));
    }
    if (!self || !self->stillOn(step))
        co_return;
    if (tokens.isEmpty()) {
        // Nothing is stored from a layout whose drawing cannot be written.
        fail(QStringLiteral("the token tree could not be written"));
        co_return;
    }
    if (!client) {
        fail(QStringLiteral("no client"));
        co_return;
    }

    // Starts from the definition as loaded, so its id and other fields go back as they came and
    // just the layout is replaced.
    CorvanePenrovaDefinition definition = *m_current->definition;
    definition.definition = document ? JsonBlob(*document) : JsonBlob();
    const auto stored = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePenrovaDefinitionPersister.update(definition); },
        QStringLiteral("storing the formatted layout"));
    if (!self || !self->stillOn(step))
        co_return;
    // A failed call is reported on the bus as well; a plain refusal is not. valueOr(false) then
    // brings both to the same end.
    if (stored.isFailed())
        report(*stored.failure());
    if (!stored.valueOr(false)) {
        // A layout the server did not take is not rendered from what the canvas shows.
        fail(QStringLiteral("the layout was not stored"));
        co_return;
    }

    const CorvaneFile file = *m_current->file;
    const auto saved = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.update(file, true); },
        QStringLiteral("storing the formatted file"));
    if (!self || !self->stillOn(step))
        co_return;
    if (saved.isFailed())
        report(*saved.failure());
    // Kept for later instead of stopping here: the new layout is already on the server, so the PDF
    // is still rendered to match it even when the file was not stored.
    const bool fileStored = saved.valueOr(false);

    const qint64 customerId = file.customerId;
    const qint64 parentId = file.parentId.value_or(0);
    const qint64 fileId = m_current->id;
    const auto rendered = co_await ZTClientCallMixin::doClientCall(
        [&] {
            return client->corvanePenrova.toPDF(customerId, parentId, fileId,
                                                JsonBlob::fromString(QByteArrayView(tokens)));
        },
        QStringLiteral("rendering the PDF of file %1").arg(fileId));
    if (!self || !self->stillOn(step))
        co_return;
    if (rendered.isFailed())
        report(*rendered.failure());
    // One outcome per pass, since fail() and take() each make a transition. If both calls went
    // wrong, the file's reason is the one logged.
    if (!fileStored)
        fail(QStringLiteral("the file was not stored"));
    else if (!rendered.valueOr(false))
        fail(QStringLiteral("the PDF was not rendered"));
    else
        take("ready");
}

void ZTPenrovaFormatterRun::finish()
{
    if (m_finished)
        return;
    // Set before the signals, so a listener that calls cancel() finds nothing to do, and any
    // coroutine still waiting fails stillOn().
    m_finished = true;
    m_watchdog.stop();
    trace(logger(), QStringLiteral("finished"));
    Q_EMIT changed();
    Q_EMIT finished();
}

} // namespace zt
