#include "core/history/zt_history_navigation.h"

#include "core/history/zt_history_report.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"

#include <algorithm>

namespace zt {

namespace history_navigation {

const QString kHistoryParentClass = QStringLiteral("CorvaneFile");

} // namespace history_navigation

using namespace history_navigation;

ZTHistoryCalls ZTHistoryCalls::of(QPointer<Client> client)
{
    ZTHistoryCalls calls;
    calls.count = [client](qint64 customerId, qint64 fileId) -> QCoro::Task<CallResult<qint64>> {
        if (!client)
            co_return failedWithoutClient<qint64>();
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] {
                return client->corvaneHistoryPersister.getCountByParentId(customerId, fileId,
                                                                          kHistoryParentClass);
            },
            QStringLiteral("counting a file's versions"));
    };
    calls.ids = [client](qint64 customerId,
                         qint64 fileId) -> QCoro::Task<CallResult<QList<qint64>>> {
        if (!client)
            co_return failedWithoutClient<QList<qint64>>();
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] {
                return client->corvaneHistoryPersister.findIdsByParentId(customerId, fileId,
                                                                         kHistoryParentClass);
            },
            QStringLiteral("listing a file's versions"));
    };
    calls.find =
        [client](qint64 customerId,
                 qint64 historyId) -> QCoro::Task<CallResult<std::optional<CorvaneHistory>>> {
        if (!client)
            co_return failedWithoutClient<std::optional<CorvaneHistory>>();
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvaneHistoryPersister.findById(customerId, historyId); },
            QStringLiteral("reading a file's version"));
    };
    calls.exists = [client](qint64 customerId, qint64 parentId,
                            qint64 id) -> QCoro::Task<CallResult<bool>> {
        if (!client)
            co_return failedWithoutClient<bool>();
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] { return client->corvaneFilePersister.existsById(customerId, parentId, id); },
            QStringLiteral("asking whether a file's content exists"));
    };
    return calls;
}

// What an answer finds when it arrives: the navigation, or nothing once it went.
struct ZTHistoryNavigation::Alive
{
    ZTHistoryNavigation *owner = nullptr;
};

ZTHistoryNavigation::ZTHistoryNavigation(CorvaneFile entity, ZTHistoryCalls calls, Current current,
                                         QObject *parent)
    : QObject(parent)
    , m_alive(std::make_shared<Alive>(Alive{this}))
    , m_calls(std::move(calls))
    , m_current(std::move(current))
    , m_launched(entity)
    , m_entity(std::move(entity))
{}

ZTHistoryNavigation::~ZTHistoryNavigation()
{
    m_alive->owner = nullptr;
}

void ZTHistoryNavigation::start()
{
    if (m_started || !m_entity.id)
        return;
    m_started = true;
    detach(load(m_alive, m_calls, m_entity.customerId, *m_entity.id), "reading a file's versions");
}

QCoro::Task<> ZTHistoryNavigation::load(std::shared_ptr<Alive> alive, ZTHistoryCalls calls,
                                        qint64 customerId, qint64 fileId)
{
    const CallResult<qint64> count = co_await calls.count(customerId, fileId);
    if (!alive->owner || !count.isAnswered())
        co_return;
    const CallResult<QList<qint64>> ids = co_await calls.ids(customerId, fileId);
    ZTHistoryNavigation *self = alive->owner;
    if (!self || !ids.isAnswered())
        co_return;
    self->m_ids = QList<qint64>{fileId} + *ids;
    self->m_index = std::min(self->m_index, int(self->m_ids.size()) - 1);
    self->m_count = *count;
    Q_EMIT self->changed();
}

void ZTHistoryNavigation::step(int by)
{
    if (m_ids.isEmpty())
        return;
    const int from = m_index;
    m_index = std::clamp(m_index + by, 0, int(m_ids.size()) - 1);
    const int ticket = ++m_ticket;
    Q_EMIT changed();
    if (m_index == 0) {
        // The file as stored now; the launched copy when the store holds none.
        const std::shared_ptr<const CorvaneFile> stored =
            m_current ? m_current(m_ids.first()) : nullptr;
        show(stored ? *stored : m_launched, std::nullopt);
        return;
    }
    detach(fetch(m_alive, m_calls, m_entity.customerId, m_ids.at(m_index), ticket, from),
           "reading a file's version");
}

QCoro::Task<> ZTHistoryNavigation::fetch(std::shared_ptr<Alive> alive, ZTHistoryCalls calls,
                                         qint64 customerId, qint64 historyId, int ticket, int from)
{
    const CallResult<std::optional<CorvaneHistory>> found =
        co_await calls.find(customerId, historyId);
    ZTHistoryNavigation *self = alive->owner;
    // A later step decides what is shown.
    if (!self || ticket != self->m_ticket)
        co_return;
    std::optional<CorvaneFile> version;
    if (found.isAnswered()) {
        try {
            version = CorvaneFile::fromJson(found->value.value());
        } catch (const std::exception &error) {
            self->logger().log(Level::WARNING, QStringLiteral("unreadable version %1: %2")
                                                   .arg(historyId)
                                                   .arg(QString::fromUtf8(error.what())));
        }
    }
    if (!version) {
        self->m_index = from;
        Q_EMIT self->changed();
        Q_EMIT self->versionNotFound();
        co_return;
    }
    self->show(std::move(*version),
               found->updatedAt ? found->updatedAt : std::optional(found->createdAt));
}

void ZTHistoryNavigation::show(CorvaneFile next, std::optional<ZTDateTime> timestamp)
{
    const JsonList report = ZTHistoryReport::historyReport(m_entity, next);
    m_entity = std::move(next);
    m_report = report;
    m_timestamp = std::move(timestamp);
    Q_EMIT changed();
    Q_EMIT versionShown(m_entity, report);
}

QString ZTHistoryNavigation::contentPayload() const
{
    const qint64 id = m_entity.id.value_or(0);
    if (m_index == 0 || m_count <= 1)
        return QString::number(id);
    CorvaneDummyRecord placeholder;
    placeholder.id = id;
    placeholder.version = m_entity.version;
    return QString::fromUtf8(placeholder.toJsonText());
}

void ZTHistoryNavigation::checkContent()
{
    detach(askContent(m_alive, m_calls, m_entity, contentPayload()),
           "asking whether a file's content exists");
}

QCoro::Task<> ZTHistoryNavigation::askContent(std::shared_ptr<Alive> alive, ZTHistoryCalls calls,
                                              CorvaneFile shown, QString payload)
{
    const CallResult<bool> exists =
        co_await calls.exists(shown.customerId, shown.parentId.value_or(0), shown.id.value_or(0));
    if (alive->owner && !exists.isFailed())
        Q_EMIT alive->owner->contentChecked(exists.isAnswered() && *exists, payload);
}

} // namespace zt
