/*
 * Starts server exports and turns the talkback records that follow into held state and change
 * signals. The call's own answer tells only whether the request failed; progress and the end come
 * over the bus to a ZTTalkbackRun, whose address goes out with the request. The export model
 * therefore sets up its run and its warm-up listener before it sends, and leaves error and busy to
 * the run's end callback. The model for the store orders sends nothing: from its construction it
 * follows a job on an address given to it. Both models drop a record equal to the one they hold.
 */
#include "core/campaign/jobs/zt_campaign_job_status.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"

#include <QMetaMethod>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;

namespace zt_campaign_job_status {

ZTCampaignJobError errorOf(ZTTalkbackRunEnd how)
{
    switch (how) {
    case ZTTalkbackRunEnd::done:
        return ZTCampaignJobError::none;
    case ZTTalkbackRunEnd::failed:
        return ZTCampaignJobError::failed;
    case ZTTalkbackRunEnd::timedOut:
        return ZTCampaignJobError::silent;
    }
    // Reached by a value outside the listed enumerators; it counts as failed, so an unknown end
    // cannot pass for success.
    return ZTCampaignJobError::failed;
}

// The very record held already: every field the same.
bool sameRecord(const CorvaneCampaignCreateProductionPackageTalkback &a,
                const CorvaneCampaignCreateProductionPackageTalkback &b)
{
    // A field added to the talkback must be added here too, or a record that differs in that field
    // alone is dropped as a repeat.
    return a.progressCurrent == b.progressCurrent && a.progressMaximum == b.progressMaximum &&
           a.progressSecondaryCurrent == b.progressSecondaryCurrent &&
           a.progressSecondaryMaximum == b.progressSecondaryMaximum && a.zipFileId == b.zipFileId &&
           a.message == b.message && a.path == b.path && a.talkbackAddress == b.talkbackAddress;
}

bool sameRecord(const CorvaneCampaignCreateAllUserOrderFoldersTalkback &a,
                const CorvaneCampaignCreateAllUserOrderFoldersTalkback &b)
{
    // ready takes part, so a last record that differs in nothing else still gets through and can
    // end the run.
    return a.progressCurrent == b.progressCurrent && a.progressMaximum == b.progressMaximum &&
           a.ready == b.ready && a.message == b.message && a.path == b.path &&
           a.talkbackAddress == b.talkbackAddress;
}

// The record as JSON in the trace, only while the trace is on.
template <class T>
void traceRecord(Logger &logger, const T &record)
{
    // The level is tested first because toJsonText() would otherwise serialise a whole record just
    // to throw the text away.
    if (logger.isLoggable(Level::FINEST))
        ZTTracerMixin::finest(logger, QString::fromUtf8(record.toJsonText()));
}

} // namespace zt_campaign_job_status

// Both kinds send the same ids, locale and address and differ in the server method and the text
// that names the call. The lambda may hold locale and address by reference: they are parameters of
// this coroutine and live in its frame until the awaited call is back.
QCoro::Task<bool> exportCall(ZTCampaignExportKind kind, QPointer<Client> client,
                             ZTCampaignExportIds ids, QString locale, QString talkbackAddress)
{
    const bool package = kind == ZTCampaignExportKind::productionPackage;
    const CallResult<void> sent = co_await callServer(
        client,
        [package, ids, &locale, &talkbackAddress](Client &c) {
            return package ? c.corvaneCampaign.createProductionPackage(
                                 ids.customerId, ids.dataFolderId, ids.dnaFolderId,
                                 ids.weekFolderId, locale, talkbackAddress)
                           : c.corvaneCampaign.createCampaignManagerProductionReport(
                                 ids.customerId, ids.dataFolderId, ids.dnaFolderId,
                                 ids.weekFolderId, locale, talkbackAddress);
        },
        package ? u"create production package"_s : u"create manager production report"_s);
    co_return !sent.isFailed();
}

// ---- the export

ZTCampaignWeekExportStatusModel::ZTCampaignWeekExportStatusModel(ZTEventBus *bus,
                                                                 IUuidFactory *uuids,
                                                                 std::chrono::milliseconds silence,
                                                                 QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_uuids(uuids)
    , m_silence(silence)
{}

ZTCampaignWeekExportStatusModel::~ZTCampaignWeekExportStatusModel() = default;

// Empty until start() has made the run. The run is kept after its end, so the address stays
// readable then.
QString ZTCampaignWeekExportStatusModel::address() const
{
    return m_run ? m_run->address() : QString();
}

void ZTCampaignWeekExportStatusModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT stateChanged();
}

// Starts at most one export for this model; the result tells whether the request went out, not
// whether the export succeeded. A start refused for its ids leaves m_started unset, so it can be
// tried again, whereas a request that failed uses the model up.
QCoro::Task<bool> ZTCampaignWeekExportStatusModel::start(ZTCampaignModel *model,
                                                         ZTCampaignExportKind kind)
{
    if (m_started || !model || !m_uuids)
        co_return false;
    const ZTCampaignServices &services = model->services();
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const qint64 dnaId =
        services.folders && services.configuration
            ? idOf(services.folders->findByName(ZTCampaignFolders::of(*services.configuration).dna))
            : 0;
    const ZTCampaignExportIds ids{.customerId = customerId,
                                  .dataFolderId = idOf(model->dataFolder()),
                                  .dnaFolderId = dnaId,
                                  .weekFolderId = idOf(model->weekFolder())};
    // An id of zero or less stops the export before anything is sent. The four cases share one
    // error, noDnaFolder, whichever id it was.
    if (dnaId <= 0 || ids.dataFolderId <= 0 || ids.weekFolderId <= 0 || customerId <= 0) {
        m_error = ZTCampaignJobError::noDnaFolder;
        Q_EMIT stateChanged();
        co_return false;
    }
    // Set before the first wait, so a second start() during the call is turned away.
    m_started = true;
    // The callbacks below can be called after this object is gone; the QPointer turns them into
    // no-ops then.
    QPointer<ZTCampaignWeekExportStatusModel> self(this);
    m_run = std::make_unique<ZTTalkbackRun<CorvaneCampaignCreateProductionPackageTalkback>>(
        m_bus, *m_uuids,
        [self](const CorvaneCampaignCreateProductionPackageTalkback &record) {
            if (self)
                self->takePackage(record);
        },
        [self](ZTTalkbackRunEnd how) {
            if (self)
                self->end(how);
        },
        m_silence);
    if (m_bus) {
        // Warm-up records are a second type that the run does not listen for. takeWarmup()
        // compares their address itself.
        m_warmup = m_bus->listen<CorvaneWarmupFileCacheTalkback>(
            nullptr, [self](const CorvaneWarmupFileCacheTalkback &record) {
                if (self)
                    self->takeWarmup(record);
            });
    }
    setBusy(true);
    const QString address = m_run->address();
    const bool sent = co_await exportCall(kind, services.client, ids,
                                          SharedText::current().regionalLocaleName(), address);
    // The object may have been deleted during the wait, so self is tested before a member is read.
    // services is a reference into the model and is not used after this point either.
    if (!self || !self->m_run)
        co_return false;
    // A failed call ends the run at once instead of leaving it to the silence timeout; an accepted
    // one is reported to the run as a sign of life.
    if (!sent)
        self->m_run->fail();
    else
        self->m_run->heard();
    co_return sent;
}

void ZTCampaignWeekExportStatusModel::takePackage(
    const CorvaneCampaignCreateProductionPackageTalkback &record)
{
    // Records with another address belong to another export, and those after the end must not
    // alter the final state.
    if (!m_run || m_run->isEnded() || record.talkbackAddress != m_run->address())
        return;
    zt_campaign_job_status::traceRecord(logger(), record);
    // The very record held already changes nothing.
    if (m_held && zt_campaign_job_status::sameRecord(record, m_current))
        return;
    // Marks m_current as a record received whole. takeWarmup() clears the mark, so the next
    // package record is taken even if it equals the patched one.
    m_held = true;
    m_current = record;
    // Told before the end, so receivers have the last record before done() leads to end() and its
    // stateChanged().
    tellProgress();
    if (isDone())
        m_run->done();
}

void ZTCampaignWeekExportStatusModel::takeWarmup(const CorvaneWarmupFileCacheTalkback &record)
{
    // After the archive, a warm-up would take its id away: it is ignored.
    if (!m_run || m_run->isEnded() || record.talkbackAddress != m_run->address())
        return;
    m_run->heard();
    // In place: a warm-up changes only the primary progress of the record held.
    if (m_current.talkbackAddress != m_run->address())
        m_current.talkbackAddress = m_run->address();
    // With 7 of 10 held and a warm-up at 30 of 200, the record then reads 30 of 200, while its
    // message, path and secondary progress stay as they were.
    m_current.progressCurrent = record.progressCurrent;
    m_current.progressMaximum = record.progressMaximum;
    m_current.zipFileId.reset();
    m_held = false;
    tellProgress();
}

// Counts the connections to progressChanged(), so that tellProgress() can leave the signal out
// while nobody receives it.
void ZTCampaignWeekExportStatusModel::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&ZTCampaignWeekExportStatusModel::progressChanged))
        ++m_progressReceivers;
    QObject::connectNotify(signal);
}

void ZTCampaignWeekExportStatusModel::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method (several connections at once) keeps the count: one emission too
    // many costs little, one too few would lose a change.
    if (signal == QMetaMethod::fromSignal(&ZTCampaignWeekExportStatusModel::progressChanged))
        m_progressReceivers = std::max(0, m_progressReceivers - 1);
    QObject::disconnectNotify(signal);
}

// Serves two kinds of receiver: progressChanged() goes out for each change, progressDue() just for
// the change that sets m_progressDue. Three changes in a row give three of the first and one of
// the second, until the flag is cleared.
void ZTCampaignWeekExportStatusModel::tellProgress()
{
    if (m_progressReceivers > 0)
        Q_EMIT progressChanged();
    if (m_progressDue)
        return;
    // Set before the signal, so that a receiver which clears the flag in its slot does not find it
    // set again afterwards.
    m_progressDue = true;
    Q_EMIT progressDue();
}

void ZTCampaignWeekExportStatusModel::end(ZTTalkbackRunEnd how)
{
    m_warmup.cancel();
    m_error = zt_campaign_job_status::errorOf(how);
    // Written directly and not through setBusy(), so that error and busy change together under a
    // single stateChanged().
    m_busy = false;
    Q_EMIT stateChanged();
}

// ---- the preparation of the store orders

ZTCampaignCreateAllUserOrderFoldersStatusModel::ZTCampaignCreateAllUserOrderFoldersStatusModel(
    ZTEventBus *bus, QString address, std::chrono::milliseconds silence, QObject *parent)
    : QObject(parent)
    , m_address(std::move(address))
{
    // Passed where the export model passes its uuid factory, so the run works on the caller's
    // address instead of a new one.
    ZTGivenTalkbackAddress given(m_address);
    QPointer<ZTCampaignCreateAllUserOrderFoldersStatusModel> self(this);
    m_run = std::make_unique<ZTTalkbackRun<CorvaneCampaignCreateAllUserOrderFoldersTalkback>>(
        bus, given,
        [self](const CorvaneCampaignCreateAllUserOrderFoldersTalkback &record) {
            if (self)
                self->take(record);
        },
        [self](ZTTalkbackRunEnd how) {
            if (!self)
                return;
            // Stored before the signal, as receivers read the error in response to it. A normal
            // end stores none.
            self->m_error = zt_campaign_job_status::errorOf(how);
            Q_EMIT self->changed();
        },
        silence);
}

ZTCampaignCreateAllUserOrderFoldersStatusModel::~ZTCampaignCreateAllUserOrderFoldersStatusModel() =
    default;

// Needs no null test, unlike the export's address(), because the constructor makes the run.
bool ZTCampaignCreateAllUserOrderFoldersStatusModel::isEnded() const
{
    return m_run->isEnded();
}

// Returns a copy; before the first record it is a default-made talkback.
CorvaneCampaignCreateAllUserOrderFoldersTalkback
ZTCampaignCreateAllUserOrderFoldersStatusModel::current() const
{
    return m_current.value_or(CorvaneCampaignCreateAllUserOrderFoldersTalkback{});
}

void ZTCampaignCreateAllUserOrderFoldersStatusModel::take(
    const CorvaneCampaignCreateAllUserOrderFoldersTalkback &record)
{
    zt_campaign_job_status::traceRecord(logger(), record);
    if (m_current && zt_campaign_job_status::sameRecord(record, *m_current))
        return;
    // Stored before either branch signals, so that current() already returns the new record to
    // whoever reacts.
    m_current = record;
    if (record.ready)
        m_run->done(); // tells changed() through the end
    else
        Q_EMIT changed();
}

} // namespace zt
