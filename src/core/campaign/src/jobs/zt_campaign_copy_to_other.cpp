/*
 * Offers the user's other stores as targets for a set of campaign items and has the server copy
 * the items into the order folder of each chosen store. open() gathers the stores, then loads the
 * earlier choices while it looks up each store's order folder and name. apply() starts one
 * talkback run for all chosen stores and sends one request per store, all with the same address.
 * Talkback records and failed requests feed shared counters; once the last job has ended,
 * jobEnded() finishes the run and end() settles the result. After a wait the coroutines check that
 * the object still exists.
 */
#include "core/campaign/jobs/zt_campaign_copy_to_other.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_rules.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;
using campaign_detail::idOf;

namespace zt_campaign_copy_to_other {

// The ids of a stored list of choices ("[12,15]"); nothing for a text that is no such list.
QSet<qint64> choicesOf(const QString &text)
{
    // Parsing comes before any insert, so a text that fails to parse leaves the set empty rather
    // than half filled.
    QSet<qint64> ids;
    try {
        const JsonValue value = parseJson(text);
        if (const JsonList *list = value.listIf()) {
            for (const JsonValue &entry : *list) {
                // Entries that are no integers are skipped and doubles merge: [12,"15",12] gives
                // just 12.
                if (entry.isInt())
                    ids.insert(entry.toInt());
            }
        }
    } catch (const std::exception &) {
    }
    return ids;
}

// The counterpart of choicesOf(): ids 12 and 15 become the JSON list [12,15], in the order given.
QString choicesText(const QList<qint64> &ids)
{
    auto list = std::make_shared<JsonList>();
    for (const qint64 id : ids)
        list->push_back(JsonValue(id));
    return QString::fromUtf8(writeJson(JsonValue(list)));
}

} // namespace zt_campaign_copy_to_other

// Only keeps its arguments; the address, the targets and the server calls wait for open().
ZTCampaignCopyToOther::ZTCampaignCopyToOther(ZTCampaignModel *model, IApplication *application,
                                             QList<qint64> sourceFileIds,
                                             std::chrono::milliseconds silence, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_application(application)
    , m_sourceFileIds(std::move(sourceFileIds))
    , m_silence(silence)
{}

ZTCampaignCopyToOther::~ZTCampaignCopyToOther() = default;

QCoro::Task<> ZTCampaignCopyToOther::open()
{
    if (m_opened || !m_model)
        co_return;
    // Set before the first wait, so a second open() during the lookups returns at once instead of
    // adding the work again.
    m_opened = true;
    const ZTCampaignServices &services = m_model->services();
    if (services.uuids)
        m_address = newTalkbackAddress(*services.uuids);
    if (services.definitions) {
        const MetadataDefinitionsStore::Definition closed =
            services.definitions->findByName(ZTCampaignFields::orderClosed.toString());
        // 0 stands for no such definition; lookUp() then treats no order as closed.
        m_closedDefinition = closed && closed->id ? *closed->id : 0;
    }
    if (const ZTUserInfoModel *user = services.userInfo) {
        m_source = user->getUserDnaLinkRecordId();
        for (const qint64 id : user->getUserDnaLinksOfRecord()) {
            // The source store is no target of itself, and a store linked twice is listed once:
            // source 5 with links 5, 7, 7 leaves only 7.
            if (id != m_source && !targetOf(id)) {
                Target target;
                target.id = id;
                m_targets.append(target);
            }
        }
        // The name has to be set before loadSettings() starts below, since the load goes through
        // m_settings.
        m_settings.setName(ZTCookieSettings::nameFor(settingsPrefix(), user));
    }
    Q_EMIT changed();
    // The settings and the lookups run at once; a choice lands when both know of it.
    detach(loadSettings(), "loading the copy dialog's choices");
    co_await lookUp();
}

QCoro::Task<> ZTCampaignCopyToOther::loadSettings()
{
    if (!m_application)
        co_return;
    QPointer<ZTCampaignCopyToOther> self(this);
    const JsonObjectV2 settings = co_await m_settings.load(*m_application);
    if (!self)
        co_return;
    QString stored = u"[]"_s;
    try {
        // The key holds the source store, so each source keeps its own choices. A value that can't
        // be read as text leaves the empty list in place.
        stored = settings.getString(selectedKey(m_source), u"[]"_s);
    } catch (const std::exception &) {
    }
    m_restored = zt_campaign_copy_to_other::choicesOf(stored);
    for (Target &target : m_targets) {
        // Takes only the targets lookUp() has already described. If store 12 is described when the
        // settings arrive and store 15 is not, 12 is selected here and 15 at the end of its own
        // lookup.
        if (m_restored.contains(target.id) && target.described && target.selectable())
            target.selected = true;
    }
    Q_EMIT changed();
}

QCoro::Task<> ZTCampaignCopyToOther::lookUp()
{
    QPointer<ZTCampaignCopyToOther> self(this);
    const ZTCampaignServices services = m_model->services();
    const QPointer<Client> client = services.client;
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    // Read once, so all stores are looked up under the same week even if the model moves to
    // another one during the waits.
    const qint64 weekId = idOf(m_model->weekFolder());
    const auto describe = [client, customerId](qint64 store) {
        return callServer(
            client,
            [customerId, store](Client &c) {
                return c.corvaneDnaUtilities.getDnaLinkDescription(customerId, store);
            },
            u"Get DNA link description"_s);
    };
    if (m_source > 0) {
        const auto name = co_await describe(m_source);
        if (!self)
            co_return;
        if (name.isAnswered())
            m_sourceDescription = name.value();
        Q_EMIT changed();
    }
    // The loop walks a copy of the ids and finds the target anew after each wait; a pointer or
    // iterator into m_targets could be stale by then.
    const QList<qint64> ids = [this] {
        QList<qint64> list;
        for (const Target &target : std::as_const(m_targets))
            list.append(target.id);
        return list;
    }();
    for (const qint64 id : ids) {
        // A store's order is a folder directly named after its id in the week: store 12 gives
        // "#dna:12;".
        const QString orderName = u"#dna:%1;"_s.arg(id);
        const auto order = co_await callServer(
            client,
            [customerId, weekId, &orderName](Client &c) {
                return c.corvaneFolderPersister.findByName(customerId, weekId, orderName);
            },
            u"Find user order folder"_s);
        if (!self)
            co_return;
        if (Target *target = targetOf(id); target && order.isAnswered()) {
            const CorvaneFolder &folder = order.value();
            target->available = true;
            bool closed = false;
            // The flag is read only if the folder carries the definition's id; a folder without
            // it, or with a value that can't be read, counts as open.
            if (m_closedDefinition > 0 && folder.metadataDefinitionIds &&
                folder.metadataDefinitionIds->contains(m_closedDefinition)) {
                try {
                    closed = folder.getBoolean(ZTCampaignFields::orderClosed.toString(), false);
                } catch (const std::exception &) {
                    closed = false;
                }
            }
            target->closed = closed;
        }
        const auto name = co_await describe(id);
        if (!self)
            co_return;
        if (Target *target = targetOf(id)) {
            // A failed name lookup still shows the target, by its id and not to be chosen.
            target->description =
                name.isAnswered() && !name.value().isEmpty() ? name.value() : QString::number(id);
            // An answered but empty name also shows the id, yet leaves the target as available as
            // the order lookup made it.
            if (name.isFailed())
                target->available = false;
            target->described = true;
            // Comes after available and closed are settled, because selectable() decides whether a
            // remembered choice may return.
            target->selected = settingsLoaded() && m_restored.contains(id) && target->selectable();
        }
        // Told once per store, so the shown list grows while the remaining stores are still being
        // looked up.
        Q_EMIT changed();
    }
}

// The pointer leads into m_targets, so don't keep it across a wait or an append; null when no
// target has the id.
ZTCampaignCopyToOther::Target *ZTCampaignCopyToOther::targetOf(qint64 id)
{
    for (Target &target : m_targets) {
        if (target.id == id)
            return &target;
    }
    return nullptr;
}

QList<ZTCampaignCopyToOther::Target> ZTCampaignCopyToOther::shownTargets() const
{
    QList<Target> shown;
    for (const Target &target : m_targets) {
        if (target.described)
            shown.append(target);
    }
    // Sorts by code unit, so "Zoo" comes before "apple"; equal descriptions keep the order of the
    // user's links.
    std::stable_sort(shown.begin(), shown.end(), [](const Target &a, const Target &b) {
        return a.description < b.description;
    });
    return shown;
}

QList<qint64> ZTCampaignCopyToOther::chosen() const
{
    QList<qint64> ids;
    for (const Target &target : m_targets) {
        if (target.selected)
            ids.append(target.id);
    }
    return ids;
}

void ZTCampaignCopyToOther::setSelected(qint64 id, bool selected)
{
    Target *target = targetOf(id);
    // Nothing changes while a copy runs. A target that can't be selected may still be deselected,
    // and an unchanged value sends no signal.
    if (m_busy || !target || (selected && !target->selectable()) || target->selected == selected)
        return;
    target->selected = selected;
    Q_EMIT changed();
}

void ZTCampaignCopyToOther::apply()
{
    const QList<qint64> targets = chosen();
    // Without a uuid factory open() leaves the address empty, and no copy can start because its
    // progress could not be received.
    if (m_busy || targets.isEmpty() || !m_model || m_address.isEmpty())
        return;
    ZTTracerMixin::trace(logger());
    // Before their load ends, a save would write over the stored choices.
    if (m_application && m_settings.isLoaded()) {
        m_settings.settings().set(selectedKey(m_source),
                                  JsonValue(zt_campaign_copy_to_other::choicesText(targets)));
        detach(m_settings.save(*m_application), "saving the copy dialog's choices");
    }
    // Clears what the previous run left behind, as the same object can apply more than once.
    m_started = 0;
    m_ended = 0;
    m_failed = 0;
    m_percent = 0;
    m_message.clear();
    m_finished.clear();
    m_error = ZTCampaignJobError::none;
    const QPointer<ZTEventBus> bus = m_model->services().bus;
    QPointer<ZTCampaignCopyToOther> self(this);
    ZTGivenTalkbackAddress address(m_address);
    // The run and the warm-up listener are in place before the first request goes out, so an early
    // record is not missed.
    m_run = std::make_unique<ZTTalkbackRun<CorvaneGenericProgressTalkback>>(
        bus, address,
        [self](const CorvaneGenericProgressTalkback &record) {
            if (self)
                self->takeProgress(record);
        },
        [self](ZTTalkbackRunEnd how) {
            if (self)
                self->end(how);
        },
        m_silence);
    if (bus) {
        m_warmup = bus->listen<CorvaneWarmupFileCacheTalkback>(
            nullptr, [self](const CorvaneWarmupFileCacheTalkback &record) {
                if (self)
                    self->takeWarmup(record);
            });
    }
    m_busy = true;
    // The full count must stand before any request is sent. If it grew per request, a first copy
    // failing at once would make 1 of 1 ended and finish the run while others were still to start.
    m_started = int(targets.size());
    Q_EMIT changed();
    for (const qint64 target : targets)
        detach(copyTo(target), "copying an order to another store");
}

QCoro::Task<> ZTCampaignCopyToOther::copyTo(qint64 target)
{
    const ZTCampaignServices services = m_model->services();
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const qint64 weekId = idOf(m_model->weekFolder());
    const QString locale = SharedText::current().regionalLocaleName();
    QPointer<ZTCampaignCopyToOther> self(this);
    const QList<qint64> sources = m_sourceFileIds;
    const QString address = m_address;
    // The lambda refers to locals of this coroutine, which stay alive in its frame while the call
    // is awaited.
    const auto sent = co_await callServer(
        services.client,
        [&](Client &c) {
            return c.corvaneCampaign.syncItemsToUserOrderFolder(customerId, weekId, sources, target,
                                                                locale, address);
        },
        u"Sync items to user order folder"_s);
    // The run can end during the wait, for instance by timing out; a late answer must not change
    // its counters.
    if (!self || !self->m_run || self->m_run->isEnded())
        co_return;
    // A failed request counts as an ended job here. An accepted one only reports a sign of life
    // and counts when its ended record arrives.
    if (sent.isFailed()) {
        ++self->m_failed;
        self->jobEnded();
    } else {
        self->m_run->heard();
    }
}

void ZTCampaignCopyToOther::takeProgress(const CorvaneGenericProgressTalkback &record)
{
    if (!m_run || m_run->isEnded())
        return;
    ZTTracerMixin::finest(logger(), QString::number(record.percent.value_or(0)) + u'%');
    if (record.message)
        m_message = *record.message;
    // All jobs share one address, so percent and message are those of the latest record, whichever
    // store it concerns.
    if (record.percent)
        m_percent = record.percentShown();
    if (record.isEnded()) {
        if (record.message && !record.message->isEmpty())
            m_finished.append(*record.message);
        jobEnded(); // tells changed()
        return;
    }
    Q_EMIT changed();
}

void ZTCampaignCopyToOther::takeWarmup(const CorvaneWarmupFileCacheTalkback &record)
{
    if (!m_run || m_run->isEnded() || record.talkbackAddress != m_address)
        return;
    // Warm-up records come through their own listener and not through the run, so the run is told
    // by hand that the server was heard. They move the percent but never end a job.
    m_run->heard();
    m_percent = progressPercent(record.progressCurrent, record.progressMaximum);
    Q_EMIT changed();
}

void ZTCampaignCopyToOther::jobEnded()
{
    // Capped, so extra ended records can't push the count past the number of jobs.
    m_ended = std::min(m_ended + 1, m_started);
    if (m_ended < m_started) {
        Q_EMIT changed();
        return;
    }
    // With three jobs, three failed requests fail the run; one or two let it finish as done, and
    // end() still reports the error from m_failed.
    if (m_failed == m_started)
        m_run->fail();
    else
        m_run->done();
}

void ZTCampaignCopyToOther::end(ZTTalkbackRunEnd how)
{
    m_warmup.cancel();
    m_busy = false;
    // A timeout outranks failed requests: if one request failed and the others fell silent, the
    // error is silent.
    if (how == ZTTalkbackRunEnd::timedOut)
        m_error = ZTCampaignJobError::silent;
    else if (m_failed > 0)
        m_error = ZTCampaignJobError::failed;
    if (!m_finished.isEmpty())
        ZTTracerMixin::trace(logger(), m_finished.join(u'\n'));
    Q_EMIT changed();
}

void ZTCampaignCopyToOther::close()
{
    // Fired on each close, whether or not anything was copied.
    if (m_model && m_model->services().bus)
        m_model->services().bus->fire(ZTDashboardUpdateRequestEvent{});
}

} // namespace zt
