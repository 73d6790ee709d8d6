/*
 * Imports uploaded spreadsheets into the campaign's week folder and then runs the PDF format job
 * over the files they touched. start() looks up the upload limit and the import definition, which
 * open browsing; importing needs the definition and at least one uploaded file. import() hands the
 * files to a ZTSpreadsheetImportRun, which holds the log and the record ids, and passes those ids
 * on to rebuild(). Each coroutine tests after its waits whether the object still exists, and
 * m_disposed keeps a closed dialog from going on to the rebuild.
 */
#include "core/campaign/jobs/zt_campaign_list_import.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_spreadsheet_import_run.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/uploads/zt_upload_limit.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;

namespace zt_campaign_list_import {

// A count the server left out is written as null, which keeps it apart from a real 0.
QString countOrNull(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : u"null"_s;
}

// An empty list gives an empty text, a missing one the word null.
QString linesOrNull(const std::optional<QStringList> &lines)
{
    return lines ? lines->join(u'\n') : u"null"_s;
}

} // namespace zt_campaign_list_import

// Production stands apart from the other two: it rebuilds no thumbnails and is the one kind that
// answers import pressed. The definition name comes from the customer's configuration and may be
// empty, in which case lookUp() asks for no definition.
ZTCampaignListVariant ZTCampaignListVariant::of(ZTCampaignListKind kind,
                                                const ZTCustomerConfiguration &configuration)
{
    switch (kind) {
    case ZTCampaignListKind::campaign:
        return {.kind = kind,
                .definitionName = configuration.importDefinitionCampaign(),
                .withThumbnails = true,
                .answersImportPressed = false};
    case ZTCampaignListKind::variable:
        return {.kind = kind,
                .definitionName = configuration.importDefinitionCampaignVariable(),
                .withThumbnails = true,
                .answersImportPressed = false};
    case ZTCampaignListKind::production:
        return {.kind = kind,
                .definitionName = configuration.importDefinitionCampaignProduction(),
                .withThumbnails = false,
                .answersImportPressed = true};
    }
    return {};
}

// With 12 rows, 3 created and no updated count, the block begins "Ok", "Rows read: 12", "Items
// created: 3", "Items updated: null". Messages and errors follow, and 80 dashes divide the block
// from what comes after it in the log.
QString campaignListLogBlock(const CorvaneSpreadsheetImportResult &result)
{
    using namespace zt_campaign_list_import;
    QString out = u"Ok\n"_s;
    out += u"Rows read: "_s + countOrNull(result.rows) + u'\n';
    out += u"Items created: "_s + countOrNull(result.created) + u'\n';
    out += u"Items updated: "_s + countOrNull(result.updated) + u'\n';
    out += u"Items skipped: "_s + countOrNull(result.skipped) + u'\n';
    out += linesOrNull(result.messages) + u'\n';
    out += linesOrNull(result.errors) + u'\n';
    out += QString(80, u'-') + u'\n';
    return out;
}

ZTCampaignListImport::ZTCampaignListImport(ZTCampaignModel *model, ZTCampaignListKind kind,
                                           ZTCampaignListImportPort port,
                                           ZTCampaignListImportOptions options, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_port(std::move(port))
    , m_options(std::move(options))
{
    // Set ahead of the early return, so the kind is right even without a model or a configuration.
    m_variant.kind = kind;
    // Without a model no run is made, which is why the methods below test m_run before they use
    // it.
    if (!model)
        return;
    const ZTCampaignServices &services = model->services();
    if (services.configuration)
        m_variant = ZTCampaignListVariant::of(kind, *services.configuration);
    // Both folder ids are read once here. If the model moves to another week while the dialog is
    // open, the import still goes to the week it was opened for.
    m_targetId = idOf(model->weekFolder());
    m_dataId = idOf(model->dataFolder());

    ZTDrawerFlowContext context;
    context.lock = ZTLockContext{.client = services.client, .bus = services.bus};
    context.lock.customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    context.lock.userId = services.userInfo ? services.userInfo->userId() : std::nullopt;
    context.applicationId = m_options.applicationId;
    // One address for every import of this dialog.
    const QString address = services.uuids ? newTalkbackAddress(*services.uuids) : QString();
    context.newAddress = [address] { return address; };
    context.locale = SharedText::current().regionalLocaleName();
    context.jobTimeout = m_options.jobTimeout;
    // The run is a child of this object and is deleted with it.
    m_run = new ZTSpreadsheetImportRun(
        context,
        {.logBlock = campaignListLogBlock, .statusName = u"campaign-spreadsheet-import-changes"_s},
        this);
    connect(m_run, &ZTSpreadsheetImportRun::logChanged, this, &ZTCampaignListImport::logChanged);
}

ZTCampaignListImport::~ZTCampaignListImport()
{
    dispose();
}

QString ZTCampaignListImport::address() const
{
    return m_run ? m_run->address() : QString();
}

const QString &ZTCampaignListImport::log() const
{
    // The method returns a reference, so the case without a run needs an empty text that outlives
    // the call.
    static const QString none;
    return m_run ? m_run->log() : none;
}

const QList<qint64> &ZTCampaignListImport::recordIds() const
{
    static const QList<qint64> none;
    return m_run ? m_run->recordIds() : none;
}

bool ZTCampaignListImport::canBrowse() const
{
    return !isProcessing() && hasFolders() && m_definitionId > 0 && m_limitKnown;
}

bool ZTCampaignListImport::canImport() const
{
    // The upload limit is not asked for here: it matters for choosing files, and these are already
    // uploaded.
    return !isProcessing() && hasFolders() && m_definitionId > 0 && !m_files.isEmpty();
}

void ZTCampaignListImport::start()
{
    // A start refused for want of a model or folders leaves m_started unset, so a later call can
    // still do the look-ups.
    if (m_started || !m_model || !hasFolders())
        return;
    m_started = true;
    detach(lookUp(), "campaign list upload look-ups");
}

// The two look-ups run one after the other and do not depend on each other: if the limit cannot be
// had, m_limitKnown stays unset and browsing stays closed, but the definition is still looked up.
QCoro::Task<> ZTCampaignListImport::lookUp()
{
    QPointer<ZTCampaignListImport> self(this);
    const ZTCampaignServices &services = m_model->services();
    // Client, customer id and name are copied before the first wait, because services is a
    // reference into a model that may be gone after it.
    const QPointer<Client> client = services.client;
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const QString name = m_variant.definitionName;
    if (client) {
        const CallResult<qint64> limit = co_await askUploadLimit(*client, StorageId::Persistent);
        if (!self)
            co_return;
        if (limit) {
            m_limit = *limit;
            m_limitKnown = true;
            Q_EMIT changed();
        }
    }
    if (name.isEmpty())
        co_return;
    const auto definition = co_await callServer(
        client,
        [customerId, &name](Client &c) {
            return c.corvaneImportDefinitionPersister.findByName(customerId, name);
        },
        u"find the list's import definition"_s);
    if (!self)
        co_return;
    // An answer without an id gives 0, which keeps both canBrowse() and canImport() false.
    if (definition.isAnswered())
        m_definitionId = definition.value().id.value_or(0);
    Q_EMIT changed();
}

// A new choice replaces the earlier one: files not yet imported are dropped and the run is cleared
// of the last import.
void ZTCampaignListImport::browseStarted()
{
    ZTTracerMixin::trace(logger());
    m_files.clear();
    if (m_run)
        m_run->clear();
    m_browsing = true;
    Q_EMIT changed();
}

void ZTCampaignListImport::uploaded(const UploadResponse &response)
{
    ZTTracerMixin::trace(logger(), response.name);
    m_files.append(response);
    Q_EMIT changed();
}

// Clears the run but keeps m_files, since import() takes its files from there.
void ZTCampaignListImport::browseEnded()
{
    ZTTracerMixin::trace(logger());
    m_browsing = false;
    if (m_run)
        m_run->clear();
    Q_EMIT changed();
}

// The result tells whether the dialog may close: true when the rebuild had layouts to format,
// false when the import was refused, the object went away or there was nothing to lay out.
QCoro::Task<bool> ZTCampaignListImport::import()
{
    if (!canImport() || !m_run || m_disposed)
        co_return false;
    ZTTracerMixin::trace(logger());
    QPointer<ZTCampaignListImport> self(this);
    m_importing = true;
    m_importPressed = true;
    Q_EMIT changed();
    const ZTSpreadsheetImportRequest request{.targetId = m_targetId,
                                             .importDefinitionId = m_definitionId,
                                             .dryRun = false,
                                             .rebuildThumbnails = m_variant.withThumbnails};
    // Taking the files out leaves m_files empty, so canImport() is false during the wait and a
    // second press cannot send the same files again. Another import needs new uploads.
    const QList<UploadResponse> files = std::exchange(m_files, {});
    co_await m_run->run(files, request);
    if (!self)
        co_return false;
    bool closes = false;
    // What was imported is rebuilt also after an early end: those items are on the server.
    if (!m_disposed)
        closes = co_await rebuild(m_run->recordIds());
    if (!self)
        co_return false;
    m_importing = false;
    Q_EMIT changed();
    co_return closes;
}

QCoro::Task<bool> ZTCampaignListImport::rebuild(QList<qint64> ids)
{
    QPointer<ZTCampaignListImport> self(this);
    const QPointer<FilesStore> files = m_model ? m_model->services().files : nullptr;
    if (ids.isEmpty() || !files)
        co_return false;
    const qint64 targetId = m_targetId;
    // The store is fetched anew so that items the import has just created can be found in it
    // below.
    co_await files->fetch(targetId);
    if (!self || m_disposed || !m_model)
        co_return false;
    // Only files of the week: an id of another record, or of a file elsewhere, is left out.
    const ZTCachedFile cached = [files, targetId](qint64 id) -> std::shared_ptr<const CorvaneFile> {
        // The store is tested at each call because the lambda is also handed to the format job,
        // which can call it after further waits.
        RecordPtr<CorvaneFile> file = files ? files->findById(id) : nullptr;
        return file && file->parentId == targetId ? file : nullptr;
    };
    // Planned here from the same ids and look-up that the job gets, to learn beforehand whether
    // there is work and whether it includes layouts.
    const ZTPdfFormatPlan plan = ZTPdfFormatPlan::of(ids, cached);
    if (plan.isEmpty())
        co_return false;
    const ZTCampaignServices &services = m_model->services();
    ZTLockContext context{.client = services.client, .bus = services.bus};
    context.customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    context.userId = services.userInfo ? services.userInfo->userId() : std::nullopt;
    ZTPdfFormatJob job{.selectedFileIds = ids,
                       .cached = cached,
                       .generatorFlag = m_options.generatorFlag,
                       .formatter = m_port.formatter,
                       .snackbar = m_port.snackbar};
    ZTPdfFormatOutcome outcome = co_await ZTPdfFormat::run(std::move(context), std::move(job));
    if (!self)
        co_return false;
    m_outcome = std::move(outcome);
    // Rests on the plan and not on the outcome, so planned layouts give true even if formatting
    // them ran into trouble.
    co_return !plan.layouts.isEmpty();
}

void ZTCampaignListImport::dispose()
{
    if (m_disposed)
        return;
    // Set before the run is disposed of, so that an import() resumed by it sees the flag and skips
    // the rebuild. The destructor comes through here too, after which a second call does nothing.
    m_disposed = true;
    if (m_run)
        m_run->dispose();
}

} // namespace zt
