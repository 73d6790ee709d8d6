#include "core/imposition/zt_imposition_editor_flow.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace zt_imposition_editor_flow {

using Record = ZTRecordPersister::Record;

QCoro::Task<CallResult<CorvaneValidationResult>> validateThenHook(ZTRecordPersister base,
                                                                  QPointer<ZTEventBus> bus,
                                                                  ValidationProvider *hook,
                                                                  Record record, QString locale)
{
    CallResult<CorvaneValidationResult> answer = co_await base.validate(record, locale);
    if (answer.isFailed() || !hook)
        co_return answer;
    // The hook's answer is not used; its failure is said and the answer still counts.
    try {
        co_await hook->doValidate(*record);
    } catch (...) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, std::current_exception());
    }
    co_return answer;
}

QCoro::Task<CallResult<bool>> updateWithImages(QPointer<Client> client, Record record)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(record.get());
    if (!client || !file) {
        CallFailure failure;
        failure.text = QStringLiteral("no client to update the file with");
        co_return CallResult<bool>::failed(failure);
    }
    const CorvaneFile sent = *file;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return client->corvaneFilePersister.update(sent, true); },
        QStringLiteral("updating the imposition template"));
}

} // namespace zt_imposition_editor_flow

const QString ZTImpositionEditorFlow::templateDefinitionField =
    QStringLiteral("_templateDefinition");
const QString ZTImpositionEditorFlow::filenameComposerField = QStringLiteral("_filenameComposer");

ZTImpositionEditorFlow::ZTImpositionEditorFlow(std::shared_ptr<ZTRecordEditSession> session,
                                               ZTImpositionParametersModel &parameters,
                                               ZTFilenameComposerModel &composer, Options options,
                                               QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_parameters(parameters)
    , m_composer(composer)
    , m_options(std::move(options))
{
    m_session->setOptions(
        {.persister = persisterFor(m_options.client, m_options.bus, m_options.hook),
         .bus = m_options.bus});
    connect(m_session.get(), &ZTRecordEditSession::busyChanged, this,
            &ZTImpositionEditorFlow::busyChanged);
}

ZTImpositionEditorFlow::~ZTImpositionEditorFlow() = default;

ZTRecordPersister ZTImpositionEditorFlow::persisterFor(QPointer<Client> client,
                                                       QPointer<ZTEventBus> bus,
                                                       ValidationProvider *hook)
{
    using namespace zt_imposition_editor_flow;
    const ZTRecordPersister base = ZTRecordPersister::of(EntityClass::CorvaneFile, client);
    ZTRecordPersister persister = base;
    persister.validate = [base, bus, hook](Record record, QString locale) {
        return validateThenHook(base, bus, hook, std::move(record), std::move(locale));
    };
    persister.insert = {}; // a template is edited, never made here
    persister.update = [client](Record record) {
        return updateWithImages(client, std::move(record));
    };
    return persister;
}

void ZTImpositionEditorFlow::prepare()
{
    m_session->setValue(templateDefinitionField, FieldValue(m_parameters.toJsonText()));
    m_session->setValue(filenameComposerField,
                        FieldValue(QString::fromUtf8(writeJson(JsonValue(m_composer.toJson())))));
}

QCoro::Task<ZTEditOutcome> ZTImpositionEditorFlow::validate(ZTEditLocale locale)
{
    return press(false, std::move(locale));
}

QCoro::Task<ZTEditOutcome> ZTImpositionEditorFlow::save(ZTEditLocale locale)
{
    return press(true, std::move(locale));
}

QCoro::Task<ZTEditOutcome> ZTImpositionEditorFlow::press(bool saves, ZTEditLocale locale)
{
    if (!m_session->mayPress())
        co_return ZTEditOutcome{};
    prepare();
    const QPointer<ZTImpositionEditorFlow> self(this);
    const std::shared_ptr<ZTRecordEditSession> session = m_session;
    ZTEditOutcome outcome =
        co_await (saves ? session->save(std::move(locale)) : session->validate(std::move(locale)));
    if (self)
        self->answered(outcome);
    co_return outcome;
}

void ZTImpositionEditorFlow::answered(const ZTEditOutcome &outcome)
{
    // The last answer of validation, for the fields it names.
    if (m_options.report && m_session->report()) {
        if (const JsonMapPtr report = m_session->report()->toJson().toMap())
            m_options.report->setReport(*report);
    }
    if (outcome.isSaved() && m_options.close)
        m_options.close();
    Q_EMIT settled(outcome);
}

void ZTImpositionEditorFlow::cancel()
{
    m_session->close();
    if (m_options.close)
        m_options.close();
}

} // namespace zt
