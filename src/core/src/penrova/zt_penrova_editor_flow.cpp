/*
 * Drives one open layout editor: it loads the stored layout definition into the canvas, then
 * validates or saves through a record edit session. Each press builds a Chain, a snapshot of
 * services and document, and gives it to the session as persister callbacks and an afterStore
 * hook, so server work does not depend on the editor staying alive. An update stores the
 * definition before the file; an insert stores the file first, because the definition needs its
 * id. afterStore then reads the file back, adds defaults and edited fields, updates it again and
 * has the PDF rendered. Success or cancel ends in the finished signal.
 */
#include "core/penrova/zt_penrova_editor_flow.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/edit/zt_definition_ids.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/penrova/i_penrova_canvas_port.h"
#include "core/penrova/zt_penrova_reformat_queue.h"
#include "core/stores/i_store_user_info.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace zt {

namespace zt_penrova_editor_flow {

// The fields every saved layout file lists.
const QStringList kDefaultFields = {QStringLiteral("active"), QStringLiteral("name"),
                                    QStringLiteral("sortKey")};

// A stop that the flow has said itself: the session reports nothing more for it.
template <class T>
CallResult<T> saidStop(QString why)
{
    CallFailure failure;
    failure.text = std::move(why);
    return CallResult<T>::failed(std::move(failure));
}

} // namespace zt_penrova_editor_flow

using namespace zt_penrova_editor_flow;

// What one press takes with it: the document as it was at the press, and where the chain got
// to. The session's calls hold it, so it outlives the editor while the chain runs.
struct ZTPenrovaEditorFlow::Chain
{
    // Guarded pointers, because client and bus can be destroyed while a call is awaited. The
    // chain's steps test the client again after a suspension before they start the next call.
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    // Empty when no user info is at hand; afterStore then reads with the file's own customer id.
    std::optional<qint64> userCustomerId;
    std::shared_ptr<ValidationProvider> validation;
    // The cached default definitions' ids, looked up at the press.
    std::function<void(IDatabaseObject &)> addDefaults;
    SharedText::Language language = SharedText::Language::en;

    // Filled by save() alone. A chain made for validating leaves it null, and storeDefinition
    // would turn null into an empty map.
    JsonMapPtr document;
    // Stays empty when the canvas could not write its token tree; tokenFailure then holds the
    // reason and render() tells the user instead of calling the server.
    std::optional<QByteArray> tokens;
    QString tokenFailure;
    // The fields the user edited, written again into the file as the server reads it back.
    QStringList editedKeys;
    // Set as the last step of afterStore, whether or not the PDF was made. Every early return
    // there leaves it false, and save() then does not emit finished, so the editor stays open with
    // the user's work.
    bool completed = false;

    const CorvaneText &texts() const { return CorvaneText::of(language); }
    void say(const QString &message, std::optional<QString> detail = std::nullopt) const
    {
        if (bus)
            bus->fire(SimpleErrorEvent{message, std::move(detail)});
    }
    void report(const CallFailure &failure) const
    {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, failure);
    }

    QCoro::Task<CallResult<CorvaneValidationResult>> validate(ZTRecordPersister::Record record,
                                                              QString locale);
    // The file's layout definition, stored before the file (or after an insert, once the file
    // has its id). A failure is handed back for the session to report; a refusal is said here.
    QCoro::Task<CallResult<bool>> storeDefinition(qint64 customerId, qint64 fileId);
    QCoro::Task<CallResult<qint64>> insert(ZTRecordPersister::Record record);
    QCoro::Task<CallResult<bool>> update(ZTRecordPersister::Record record);
    QCoro::Task<> afterStore(std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind);
    QCoro::Task<> render(const CorvaneFile &file);
};

QCoro::Task<CallResult<CorvaneValidationResult>>
ZTPenrovaEditorFlow::Chain::validate(ZTRecordPersister::Record record, QString locale)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(record.get());
    if (!client || !file)
        co_return failedWithoutClient<CorvaneValidationResult>();
    // Copied into the coroutine's frame, so the reference the call captures stays valid and
    // unchanged for as long as the answer is awaited.
    const CorvaneFile sent = *file;
    CallResult<CorvaneValidationResult> answer = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.validate(sent, locale); },
        QStringLiteral("validating a layout file"));
    // The hook runs only after the server has answered. Whatever it throws is reported and
    // swallowed here, so a failing hook cannot change the server's verdict or end the validation.
    if (answer.isAnswered() && validation) {
        // The customer's hook only looks; its answer is not used.
        try {
            co_await validation->doValidate(sent);
        } catch (...) {
            if (bus)
                ZTErrorHandlingMixin::doReportErrorResult(*bus, std::current_exception());
        }
    }
    co_return answer;
}

QCoro::Task<CallResult<bool>> ZTPenrovaEditorFlow::Chain::storeDefinition(qint64 customerId,
                                                                          qint64 fileId)
{
    if (!client)
        co_return failedWithoutClient<bool>();
    // Looked up first to choose between update and insert. The result has three cases: failed,
    // answered with a definition, or neither, which means that none is stored yet.
    const auto stored = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePenrovaDefinitionPersister.findById(customerId, fileId); },
        QStringLiteral("reading a layout definition"));
    // A failed lookup must not pass for "none stored": going on would insert a second definition
    // for a file that may already have one.
    if (const CallFailure *failure = stored.failure())
        co_return CallResult<bool>::failed(*failure);
    CorvanePenrovaDefinition definition;
    if (stored.isAnswered()) {
        // Keeps the stored id and the other fields; just the layout itself is replaced below.
        definition = stored.value();
    } else {
        // For customer 3 and file 12 without a definition, the new one gets customerId 3 and
        // belongsToId 12, the same pair the lookup above asks for, so the next save finds it.
        definition = CorvanePenrovaDefinition::empty();
        definition.customerId = customerId;
        definition.belongsToId = fileId;
    }
    definition.definition = JsonBlob::fromMap(JsonValue(document ? document : makeJsonMap()));
    if (!client)
        co_return failedWithoutClient<bool>();
    bool saved = false;
    // The id decides the call: a definition read from the server carries one and is updated, one
    // without a record id is inserted.
    if (isRecordId(definition.id)) {
        const CallResult<bool> updated = co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvanePenrovaDefinitionPersister.update(definition); },
            QStringLiteral("updating a layout definition"));
        if (const CallFailure *failure = updated.failure())
            co_return CallResult<bool>::failed(*failure);
        saved = updated.valueOr(false);
    } else {
        const CallResult<qint64> inserted = co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvanePenrovaDefinitionPersister.insert(definition); },
            QStringLiteral("inserting a layout definition"));
        if (const CallFailure *failure = inserted.failure())
            co_return CallResult<bool>::failed(*failure);
        // An insert answers with the new id, so 0 counts as a refusal; a missing answer falls back
        // to 0 and is treated the same way.
        saved = inserted.valueOr(0) > 0;
    }
    // Reached when the call itself worked but the server declined the write. The failed result
    // makes update() stop before it touches the file.
    if (!saved) {
        say(texts().layoutNotSaved());
        co_return saidStop<bool>(QStringLiteral("layout definition refused"));
    }
    co_return CallResult<bool>::answered(true);
}

QCoro::Task<CallResult<qint64>> ZTPenrovaEditorFlow::Chain::insert(ZTRecordPersister::Record record)
{
    // A new file has no id for its definition to belong to yet: the definition follows once the
    // insert has given one (afterStore).
    const auto *file = dynamic_cast<const CorvaneFile *>(record.get());
    if (!client || !file)
        co_return failedWithoutClient<qint64>();
    const CorvaneFile sent = *file;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.insert(sent, true); },
        QStringLiteral("inserting a layout file"));
}

QCoro::Task<CallResult<bool>> ZTPenrovaEditorFlow::Chain::update(ZTRecordPersister::Record record)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(record.get());
    if (!client || !file)
        co_return failedWithoutClient<bool>();
    const CorvaneFile sent = *file;
    // The definition goes first, and its failure ends the update, so the file record is not stored
    // while its layout is still the old one.
    const CallResult<bool> definition =
        co_await storeDefinition(sent.customerId, sent.id.value_or(0));
    if (definition.isFailed())
        co_return definition;
    // The client may have gone during the definition's calls, so the test at the top no longer
    // holds.
    if (!client)
        co_return failedWithoutClient<bool>();
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.update(sent, true); },
        QStringLiteral("updating a layout file"));
}

QCoro::Task<> ZTPenrovaEditorFlow::Chain::afterStore(std::shared_ptr<const IDatabaseObject> stored,
                                                     ZTSaveKind kind)
{
    const auto *sent = dynamic_cast<const CorvaneFile *>(stored.get());
    if (!sent || !client)
        co_return;
    const qint64 id = sent->id.value_or(0);
    // After an insert the new id is known here for the first time, so the definition can now be
    // tied to it. After an update it is already stored, and doing it again would be a needless
    // write.
    if (kind == ZTSaveKind::insert) {
        const CallResult<bool> definition = co_await storeDefinition(sent->customerId, id);
        if (const CallFailure *failure = definition.failure()) {
            report(*failure);
            co_return;
        }
    }

    // The defaults, on the file as the server holds it now.
    const qint64 reader = userCustomerId.value_or(sent->customerId);
    if (!client)
        co_return;
    const auto read = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.findById(reader, id); },
        QStringLiteral("reading a saved layout file"));
    if (const CallFailure *failure = read.failure()) {
        report(*failure);
        co_return;
    }
    if (!read.isAnswered()) {
        say(texts().fileNotFoundForId(QString::number(id)));
        co_return;
    }
    // The second update starts from the server's present record, not from the one sent, so values
    // the server set while storing are carried along.
    CorvaneFile file = read.value();
    // Makes sure a list exists even when no addDefaults was set, so the update sends an empty list
    // rather than none.
    if (!file.metadataDefinitionIds)
        file.metadataDefinitionIds = QList<qint64>();
    if (addDefaults)
        addDefaults(file);
    // Edited fields win over what was read back, the rest keep the server's values: if only "name"
    // was edited, name comes from the sent file and sortKey from the read one.
    for (const QString &key : std::as_const(editedKeys))
        file.setField(key, sent->getField(key));
    if (!client)
        co_return;
    const CallResult<bool> updated = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.update(file, true); },
        QStringLiteral("updating a layout file's defaults"));
    if (const CallFailure *failure = updated.failure()) {
        report(*failure);
        co_return;
    }
    if (!updated.valueOr(false)) {
        say(texts().recordNotSaved());
        co_return;
    }
    // render() gives no result: it says its own failures. File and layout are stored by now, so a
    // missing PDF does not keep the editor open.
    co_await render(file);
    completed = true;
}

QCoro::Task<> ZTPenrovaEditorFlow::Chain::render(const CorvaneFile &file)
{
    if (!tokens) {
        logger().log(Level::WARNING, QStringLiteral("no token tree to render: ") + tokenFailure);
        say(texts().layoutPdfNotRendered(), tokenFailure);
        co_return;
    }
    if (!client) {
        say(texts().layoutPdfNotRendered());
        co_return;
    }
    const qint64 customerId = file.customerId;
    const qint64 parentId = file.parentId.value_or(0);
    const qint64 fileId = file.id.value_or(0);
    // Read on a worker: the tree of a long layout is megabytes of text.
    struct Read
    {
        std::optional<JsonBlob> tree;
        QString failure;
    };
    // The worker captures its own QByteArray and touches nothing of the chain. A parse error
    // becomes text inside the lambda, so the awaiting side gets a plain Read in either case.
    Read read = co_await QtConcurrent::run([text = *tokens] {
        Read r;
        try {
            r.tree = JsonBlob::fromString(QByteArrayView(text));
        } catch (const std::exception &error) {
            r.failure = QString::fromUtf8(error.what());
        }
        return r;
    });
    if (!read.tree) {
        // No tree to send: the layout is stored all the same, so the editor still closes.
        logger().log(Level::WARNING,
                     QStringLiteral("the token tree does not read: ") + read.failure);
        say(texts().layoutPdfNotRendered(), read.failure);
        co_return;
    }
    if (!client) {
        say(texts().layoutPdfNotRendered());
        co_return;
    }
    // Moved rather than copied because the tree can be very large; it lives in this frame until
    // the call that refers to it has ended.
    const JsonBlob tree = std::move(*read.tree);
    const CallResult<bool> rendered = co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvanePenrova.toPDF(customerId, parentId, fileId, tree); },
        QStringLiteral("rendering a layout file"));
    if (const CallFailure *failure = rendered.failure())
        say(texts().layoutPdfNotRendered(), failure->text);
    else if (!rendered.valueOr(false))
        say(texts().layoutPdfNotRendered());
}

ZTPenrovaEditorFlow::ZTPenrovaEditorFlow(ZTRecordEditSession &session, IPenrovaCanvasPort &canvas,
                                         ZTPenrovaEditorServices services, QObject *parent)
    : QObject(parent)
    , m_session(&session)
    , m_canvas(canvas)
    , m_services(std::move(services))
{
    // This connection only lowers the flag. It is raised in validate() and save(), since save() is
    // busy well before the session is: it first awaits the reformat and the token tree.
    connect(&session, &ZTRecordEditSession::busyChanged, this, [this](bool busy) {
        // The session's busy span ends the chain's.
        if (!busy && m_busy)
            setBusy(false);
    });
    // Gives the session working callbacks from the start; each press replaces them with options
    // built around its own chain.
    m_session->setOptions(optionsFor(std::make_shared<Chain>()));
}

ZTPenrovaEditorFlow::~ZTPenrovaEditorFlow() = default;

bool ZTPenrovaEditorFlow::mayValidate() const
{
    return !m_busy && !m_cancelled && m_session && m_session->mayPress();
}

bool ZTPenrovaEditorFlow::maySave() const
{
    // mayValidate() has to stand first: it proves that m_session is not null before
    // showsFindings() is called on it.
    return mayValidate() && m_load == Load::loaded && !m_session->showsFindings();
}

void ZTPenrovaEditorFlow::setLoad(Load load)
{
    if (m_load == load)
        return;
    m_load = load;
    Q_EMIT loadChanged(load);
}

void ZTPenrovaEditorFlow::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

ZTRecordEditOptions ZTPenrovaEditorFlow::optionsFor(std::shared_ptr<Chain> chain) const
{
    // Copies the services into the chain. The callbacks below capture the shared chain and never
    // this, so they keep it alive and stay callable after the flow is gone.
    chain->client = m_services.client;
    chain->bus = m_services.bus;
    chain->validation = m_services.validation;
    chain->userCustomerId =
        m_services.userInfo ? m_services.userInfo->customerId() : std::optional<qint64>();
    ZTRecordEditOptions options;
    options.bus = m_services.bus;
    options.persister.validate = [chain](ZTRecordPersister::Record record, QString locale) {
        return chain->validate(std::move(record), std::move(locale));
    };
    options.persister.insert = [chain](ZTRecordPersister::Record record) {
        return chain->insert(std::move(record));
    };
    options.persister.update = [chain](ZTRecordPersister::Record record) {
        return chain->update(std::move(record));
    };
    options.persister.read =
        ZTRecordPersister::of(EntityClass::CorvaneFile, m_services.client).read;
    options.afterStore = [chain](std::shared_ptr<const IDatabaseObject> stored, ZTSaveKind kind) {
        return chain->afterStore(std::move(stored), kind);
    };
    return options;
}

QCoro::Task<ZTPenrovaEditorFlow::Load> ZTPenrovaEditorFlow::open()
{
    // A call during a running load or press changes nothing and returns the present load state;
    // loading then would replace the canvas content under that work.
    if (m_opening || m_busy || !m_session)
        co_return m_load;
    m_opening = true;
    setLoad(Load::loading);
    // The flow may be destroyed at any await below, so self is tested before a member is touched
    // again.
    QPointer<ZTPenrovaEditorFlow> self(this);
    const std::shared_ptr<const IDatabaseObject> record = m_session->original();
    const qint64 customerId = record ? record->customerId : 0;
    const qint64 fileId = record ? record->id.value_or(0) : 0;
    QPointer<Client> client = m_services.client;
    JsonMapPtr document;
    bool found = false;
    if (client) {
        const auto stored = co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvanePenrovaDefinitionPersister.findById(customerId, fileId); },
            QStringLiteral("reading a layout definition"));
        // Also true when the server has no definition for the file: such a file opens with an
        // empty layout. A failed call or a missing client leaves it false, and the load ends as
        // failed without touching the canvas.
        found = !stored.isFailed();
        if (stored.isAnswered())
            document = std::make_shared<JsonMap>(stored.value().definition.data());
    }
    if (!self)
        co_return Load::failed;
    bool loaded = false;
    if (found) {
        loaded = co_await m_canvas.loadAndWait(document ? document : makeJsonMap());
        if (!self)
            co_return Load::failed;
    }
    m_opening = false;
    if (!loaded)
        logger().log(Level::WARNING,
                     QStringLiteral("the layout of file %1 did not load").arg(fileId));
    setLoad(loaded ? Load::loaded : Load::failed);
    co_return m_load;
}

QCoro::Task<ZTEditOutcome> ZTPenrovaEditorFlow::validate(ZTEditLocale locale)
{
    if (!mayValidate())
        co_return ZTEditOutcome{};
    // A fresh chain without document or tokens, as validating stores and renders nothing. It also
    // drops whatever an earlier press left in the options.
    m_session->setOptions(optionsFor(std::make_shared<Chain>()));
    setBusy(true);
    QPointer<ZTPenrovaEditorFlow> self(this);
    const ZTEditOutcome outcome = co_await m_session->validate(std::move(locale));
    // The session's busyChanged may have lowered the flag already; setBusy ignores a repeated
    // value, so no second signal goes out.
    if (self)
        setBusy(false);
    co_return outcome;
}

QCoro::Task<ZTEditOutcome> ZTPenrovaEditorFlow::save(ZTEditLocale locale)
{
    if (!maySave())
        co_return ZTEditOutcome{};
    // Raised before the first await, so another press during the reformat or the token writing is
    // turned away by maySave().
    setBusy(true);
    QPointer<ZTPenrovaEditorFlow> self(this);
    // A value typed just before the press is laid out first: the map and the tree show it.
    if (const ZTPenrovaReformatQueue *reformats = m_services.reformats) {
        const ZTCompletion settled = reformats->settled();
        if (!settled.isCompleted()) {
            co_await settled;
            if (!self)
                co_return ZTEditOutcome{};
            // The session may have gone, or cancel() may have run, during the wait. The session
            // has not started saving, so its busyChanged cannot be relied on to lower the flag.
            if (!m_session || m_cancelled) {
                setBusy(false);
                co_return ZTEditOutcome{};
            }
        }
    }
    auto chain = std::make_shared<Chain>();
    // Language, document and edited keys are taken with no await between them, so they describe
    // the same moment of the press.
    chain->language = locale.language;
    chain->document = m_canvas.documentMap();
    chain->editedKeys = m_session->dirtyKeys();
    if (const IMetadataDefinitionLookup *definitions = m_services.definitions) {
        QList<qint64> ids;
        // Looked up now: the store may be gone when the file is read back.
        auto probe = CorvaneFile::empty();
        probe.metadataDefinitionIds = QList<qint64>();
        ZTDefinitionIds::append(probe, *definitions, kDefaultFields, nullptr);
        ids = probe.metadataDefinitionIds.value_or(QList<qint64>());
        chain->addDefaults = [ids](IDatabaseObject &record) {
            auto *file = dynamic_cast<CorvaneFile *>(&record);
            if (!file)
                return;
            QList<qint64> list = file->metadataDefinitionIds.value_or(QList<qint64>());
            // Adds just the missing ids and keeps the order: a file with 4 and 9 and defaults 9
            // and 11 ends with 4, 9, 11.
            for (qint64 id : ids)
                if (!list.contains(id))
                    list.append(id);
            file->metadataDefinitionIds = list;
        };
    }
    // A token tree that cannot be written does not stop the save: tokens stay empty, the layout is
    // still stored, and render() reports the reason afterwards.
    try {
        chain->tokens = co_await m_canvas.tokenJson(m_services.fontFiles ? m_services.fontFiles()
                                                                         : QStringList());
    } catch (const std::exception &error) {
        chain->tokenFailure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return ZTEditOutcome{};
    if (!m_session || m_cancelled) {
        setBusy(false);
        co_return ZTEditOutcome{};
    }
    // Set as late as possible, directly before the save, so that the session's callbacks work on
    // this press's finished snapshot.
    m_session->setOptions(optionsFor(chain));
    ZTEditOutcome outcome = co_await m_session->save(std::move(locale));
    if (!self)
        co_return outcome;
    setBusy(false);
    // A saved outcome is not enough, since afterStore may have stopped early. The test of
    // m_cancelled prevents a second finished, because cancel() has already emitted it.
    if (outcome.isSaved() && chain->completed && !m_cancelled)
        Q_EMIT finished();
    co_return outcome;
}

void ZTPenrovaEditorFlow::cancel()
{
    if (m_cancelled)
        return;
    // Set before the session is closed, so a save() that is still waiting sees it on resuming and
    // does not go on or emit finished.
    m_cancelled = true;
    if (m_session)
        m_session->close();
    Q_EMIT finished();
}

} // namespace zt
