/*
 * Runs the server job that carries the production type from the week's files to the user order
 * files, as a dry run or for real, and follows it to its end. run() sets up the talkback run and
 * the warm-up listener before send() makes the call. takeProgress() and takeWarmup() then share
 * one percentage, and end() clears busy and records what went wrong. The address made in the
 * constructor serves each run of this object.
 */
#include "core/campaign/jobs/zt_campaign_production_sync.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;

namespace zt_campaign_production_sync {

// A setting's value as the description writes it: a list as "[a, b]", nothing as "null".
QString settingText(const JsonValue &value)
{
    if (value.isNull())
        return u"null"_s;
    if (const JsonList *list = value.listIf()) {
        // Strings go in bare and other entries as JSON text, so ["size", 3] reads [size, 3].
        QStringList entries;
        for (const JsonValue &entry : *list)
            entries.append(entry.isString() ? entry.toString()
                                            : QString::fromUtf8(writeJson(entry)));
        return u'[' + entries.join(u", "_s) + u']';
    }
    return value.isString() ? value.toString() : QString::fromUtf8(writeJson(value));
}

} // namespace zt_campaign_production_sync

// A definition named "type" with the fields a and b gives "type -> [a, b]"; without a definition
// the text is the same "--" the constructor starts with.
QString ZTCampaignProductionSync::descriptionOf(const CorvaneMetadataDefinition *definition)
{
    if (!definition)
        return u"--"_s;
    return definition->name + u" -> "_s +
           zt_campaign_production_sync::settingText(definition->settings.getField(u"fields"));
}

ZTCampaignProductionSync::ZTCampaignProductionSync(ZTCampaignModel *model,
                                                   std::chrono::milliseconds silence,
                                                   QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_silence(silence)
    , m_description(u"--"_s)
{
    // Without a model the address stays empty, and run() refuses to start.
    if (!model)
        return;
    const ZTCampaignServices &services = model->services();
    if (services.uuids)
        m_address = newTalkbackAddress(*services.uuids);
    if (services.definitions && services.configuration) {
        const MetadataDefinitionsStore::Definition definition = services.definitions->findByName(
            services.configuration->metaCampaignItemProductionType());
        m_description = descriptionOf(definition.get());
        // Stricter than the description, which shows a value of whatever form: here only a list
        // counts as fields.
        m_fieldsPresent = definition && definition->settings.getField(u"fields").isList();
    }
}

ZTCampaignProductionSync::~ZTCampaignProductionSync() = default;

void ZTCampaignProductionSync::toggleDryRun()
{
    // The request takes m_dryRun when it is sent; a change while busy would show a mode other than
    // the one running.
    if (m_busy)
        return;
    m_dryRun = !m_dryRun;
    Q_EMIT changed();
}

void ZTCampaignProductionSync::run()
{
    if (!canRun() || !m_model || m_address.isEmpty())
        return;
    const ZTCampaignServices &services = m_model->services();
    // The folder just has to exist; its id is not part of the request.
    const bool dna =
        services.folders && services.configuration &&
        services.folders->findByName(ZTCampaignFolders::of(*services.configuration).dna);
    if (!dna) {
        m_error = ZTCampaignJobError::noDnaFolder;
        Q_EMIT changed();
        return;
    }
    ZTTracerMixin::trace(logger(), m_dryRun ? u"dry run"_s : u"run"_s);
    m_error = ZTCampaignJobError::none;
    // The percentage starts over, but m_report stays, so the last report can be read until a new
    // one replaces it.
    m_percent = 0;
    QPointer<ZTCampaignProductionSync> self(this);
    ZTGivenTalkbackAddress address(m_address);
    m_run = std::make_unique<ZTTalkbackRun<CorvaneGenericProgressTalkback>>(
        services.bus, address,
        [self](const CorvaneGenericProgressTalkback &record) {
            if (self)
                self->takeProgress(record);
        },
        [self](ZTTalkbackRunEnd how) {
            if (self)
                self->end(how);
        },
        m_silence);
    if (services.bus) {
        m_warmup = services.bus->listen<CorvaneWarmupFileCacheTalkback>(
            nullptr, [self](const CorvaneWarmupFileCacheTalkback &record) {
                if (self)
                    self->takeWarmup(record);
            });
    }
    // Set before send() is called, because a QCoro task runs at once up to its first wait and may
    // even finish there.
    m_busy = true;
    Q_EMIT changed();
    detach(send(), "synchronising the production fields");
}

QCoro::Task<> ZTCampaignProductionSync::send()
{
    // Copied, not referenced, so the values outlive the model during the wait. The lambda can take
    // its captures by reference since they are locals of this coroutine's frame.
    const ZTCampaignServices services = m_model->services();
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const qint64 weekId = idOf(m_model->weekFolder());
    const bool dryRun = m_dryRun;
    const QString locale = SharedText::current().regionalLocaleName();
    const QString address = m_address;
    QPointer<ZTCampaignProductionSync> self(this);
    const auto sent = co_await callServer(
        services.client,
        [&](Client &c) {
            return c.corvaneCampaign.syncProductionTypeFromWeekFilesToUserOrderFiles(
                customerId, weekId, dryRun, locale, address);
        },
        u"Sync production type from week files to user order files"_s);
    // The job can end through its talkback before the call's answer is back. The answer then
    // changes nothing, so a late failure cannot overwrite a finished run.
    if (!self || !self->m_run || self->m_run->isEnded())
        co_return;
    if (sent.isFailed())
        self->m_run->fail();
    else
        self->m_run->heard();
}

void ZTCampaignProductionSync::takeProgress(const CorvaneGenericProgressTalkback &record)
{
    if (!m_run || m_run->isEnded())
        return;
    ZTTracerMixin::finest(logger(), QString::number(record.percent.value_or(0)) + u'%');
    // A record without a percentage leaves the last one standing.
    if (record.percent)
        m_percent = record.percentShown();
    if (record.isEnded()) {
        // A ready record without a message keeps the report before.
        if (record.message)
            m_report = *record.message;
        m_run->done(); // tells changed()
        return;
    }
    Q_EMIT changed();
}

void ZTCampaignProductionSync::takeWarmup(const CorvaneWarmupFileCacheTalkback &record)
{
    // The listener was set up without an address, so records of other jobs are sorted out here.
    if (!m_run || m_run->isEnded() || record.talkbackAddress != m_address)
        return;
    m_run->heard();
    m_percent = progressPercent(record.progressCurrent, record.progressMaximum);
    Q_EMIT changed();
}

// A normal end leaves m_error at the none that run() set. The warm-up listener is cancelled first,
// so no late record moves the percentage after the end.
void ZTCampaignProductionSync::end(ZTTalkbackRunEnd how)
{
    m_warmup.cancel();
    m_busy = false;
    if (how == ZTTalkbackRunEnd::failed)
        m_error = ZTCampaignJobError::failed;
    else if (how == ZTTalkbackRunEnd::timedOut)
        m_error = ZTCampaignJobError::silent;
    Q_EMIT changed();
}

} // namespace zt
