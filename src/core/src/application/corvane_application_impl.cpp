/*
 * Keeps a user's named settings on the server, with a cache in memory, and falls back to local
 * preferences while nobody is signed in. getCookie and setCookie are coroutines that take turns
 * per name: acquire waits for the turn and a NameTurn gives it back through release. Sign-in,
 * sign-out and user events arrive on the bus and decide whose settings are used and when the cache
 * is emptied. Because the object can be destroyed or the user signed out during any wait, the
 * coroutines check a QPointer and the m_signOuts counter after resuming.
 */
#include "core/application/corvane_application_impl.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_preferences.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

// Gives the name's turn back when the step that took it ends, also by an exception.
class NameTurn final
{
public:
    explicit NameTurn(std::function<void()> release)
        : m_release(std::move(release))
    {}
    // A copy would give the same turn back twice and let two writers in at once.
    NameTurn(const NameTurn &) = delete;
    NameTurn &operator=(const NameTurn &) = delete;
    ~NameTurn() { m_release(); }

private:
    std::function<void()> m_release;
};

} // namespace

CorvaneApplicationImpl::CorvaneApplicationImpl(ZTEventBus &bus, Client &client, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_client(client)
    , m_labels(JsonMap::create())
{
    EventBusExtension::registerHandler(m_bus, this, &CorvaneApplicationImpl::ON_SignedIn);
    EventBusExtension::registerHandler(m_bus, this, &CorvaneApplicationImpl::ON_SignedOut);
    EventBusExtension::registerHandler(m_bus, this, &CorvaneApplicationImpl::ON_UserInfo);
}

CorvaneApplicationImpl::~CorvaneApplicationImpl()
{
    dispose();
    // Waiting writes resume, find this object gone and end.
    const auto queues = std::exchange(m_queues, {});
    // The queues were moved out of the member first, so a resumed coroutine that touches m_queues
    // cannot disturb this loop.
    for (const auto &queue : queues) {
        for (ZTCompletion &waiting : queue->waiting)
            waiting.complete();
    }
}

void CorvaneApplicationImpl::dispose()
{
    EventBusExtension::unregisterHandler(this, &CorvaneApplicationImpl::ON_SignedIn);
    EventBusExtension::unregisterHandler(this, &CorvaneApplicationImpl::ON_SignedOut);
    EventBusExtension::unregisterHandler(this, &CorvaneApplicationImpl::ON_UserInfo);
}

// A missing user id counts as 0 and so makes the user invalid, like a customer id of 0.
bool CorvaneApplicationImpl::isValidUser() const
{
    return m_userInfoModel && m_userInfoModel->isSignedIn() && m_user && m_user->customerId > 0 &&
           m_user->id.value_or(0) > 0;
}

// Returns a copy of the ids, so a coroutine keeps working for the user it started with when m_user
// changes during a wait.
std::optional<CorvaneApplicationImpl::Owner> CorvaneApplicationImpl::owner() const
{
    if (!isValidUser())
        return std::nullopt;
    return Owner{.customerId = m_user->customerId, .userId = m_user->id.value_or(0)};
}

// These names are written to the local preferences as well as to the server when a user is signed
// in. Without a user, every name goes to the preferences alone.
bool CorvaneApplicationImpl::isAlsoLocal(const QString &name)
{
    return name == ZTLocaleNames::userLocaleCookie || name.startsWith(u"window.");
}

// Grants turns in order of arrival. With callers A, B and C on one name, A goes on at once and B
// and C wait; the release by A wakes B, and C stays in the queue. An entry in m_queues means the
// name is in use, which getCookie relies on.
QCoro::Task<> CorvaneApplicationImpl::acquire(QString name)
{
    std::shared_ptr<NameQueue> &slot = m_queues[name];
    if (!slot)
        slot = std::make_shared<NameQueue>();
    if (!slot->busy) {
        slot->busy = true;
        co_return;
    }
    const ZTCompletion turn;
    // The queue gets a copy of the completion, and completing that copy wakes the wait below.
    slot->waiting.push_back(turn);
    // The destructor also ends this wait, so a caller must check that the object still exists
    // before it uses a member.
    co_await turn;
}

void CorvaneApplicationImpl::release(const QString &name)
{
    const auto found = m_queues.find(name);
    if (found == m_queues.end())
        return;
    const std::shared_ptr<NameQueue> queue = *found;
    if (queue->waiting.empty()) {
        // Removing the entry marks the name as free and keeps the map from growing with each name
        // ever used.
        m_queues.erase(found);
        return;
    }
    // The turn passes straight to the next writer: the name stays busy.
    ZTCompletion next = queue->waiting.front();
    // The waiter leaves the queue before it is woken, so it is not found there again if it resumes
    // and releases at once.
    queue->waiting.pop_front();
    next.complete();
}

QCoro::Task<CallResult<std::optional<CorvaneUserSetting>>>
CorvaneApplicationImpl::lookUp(Owner owner, QString name)
{
    // The pointer stays valid for the whole call, because name lives in this coroutine's frame
    // until the awaited call has ended.
    const QString *text = &name;
    co_return co_await doClientCall(
        [this, owner, text] {
            return m_client.corvaneUserSettingPersister.findByName(owner.customerId, owner.userId,
                                                                   *text);
        },
        QStringLiteral("Find user setting ") + name);
}

// Unlike lookUp, this throws when the call fails. An empty result therefore means that the server
// answered and has no such setting.
QCoro::Task<std::optional<CorvaneUserSetting>> CorvaneApplicationImpl::findByName(Owner owner,
                                                                                  QString name)
{
    auto found = co_await lookUp(owner, std::move(name));
    if (found.isFailed())
        found.failure()->rethrow();
    co_return std::move(found).toOptional();
}

// Gives an empty string for a setting that does not exist, and does not cache that answer, so the
// next read asks the server again. A failed call throws to the caller.
QCoro::Task<QString> CorvaneApplicationImpl::getCookie(QString name)
{
    trace(logger(), name);
    const std::optional<Owner> who = owner();
    if (!who)
        co_return (co_await ZTPreferences::getString(name)).value_or(QString());
    // A write of the name under way or waiting makes the cached value an old one: the read
    // waits for it below.
    if (!m_queues.contains(name)) {
        if (const auto cached = m_cache.constFind(name); cached != m_cache.cend())
            co_return *cached;
    }

    // A read waits for the writes of its name, so it never caches a value they replaced.
    QPointer<CorvaneApplicationImpl> self(this);
    co_await acquire(name);
    if (!self)
        co_return QString();
    const NameTurn turn([self, name] {
        if (self)
            self->release(name);
    });
    // The holder before this one may have filled the cache. Of two reads of a name started
    // together, the second ends here without a call of its own.
    if (const auto cached = m_cache.constFind(name); cached != m_cache.cend())
        co_return *cached;
    const quint64 signOuts = m_signOuts;
    const std::optional<CorvaneUserSetting> found = co_await findByName(*who, name);
    if (!found)
        co_return QString();
    // A sign-out during the call has emptied the cache, and the changed counter keeps this value
    // from being put back. The caller still receives it.
    if (self && signOuts == m_signOuts)
        m_cache.insert(name, found->setting);
    co_return found->setting;
}

QCoro::Task<> CorvaneApplicationImpl::setCookie(QString name, QString text)
{
    trace(logger(), name);
    const std::optional<Owner> who = owner();
    if (!who || isAlsoLocal(name))
        co_await ZTPreferences::set(name, text);
    if (!who)
        co_return;

    QPointer<CorvaneApplicationImpl> self(this);
    // Taken before the wait for the turn, so a sign-out while this write is queued is noticed. If
    // the counter was 3 here and is 4 afterwards, the text is dropped with a warning and nothing
    // is sent.
    const quint64 signOuts = m_signOuts;
    co_await acquire(name);
    if (!self)
        co_return;
    const NameTurn turn([self, name] {
        if (self)
            self->release(name);
    });
    if (signOuts != m_signOuts) {
        warning(logger(), QStringLiteral("Signed out before the setting %1 was written").arg(name));
        co_return;
    }

    // The first write of a sign-in reads the setting first; a failed read only is logged.
    if (m_cache.isEmpty()) {
        // lookUp hands a failure back as a result, so a failed read here does not stop the write
        // that follows.
        const auto found = co_await lookUp(*who, name);
        if (!self)
            co_return;
        if (found.isFailed())
            error(logger(), found.failure()->text);
        else if (found && signOuts == m_signOuts)
            m_cache.insert(name, found->setting);
    }

    const bool written = co_await writeSetting(*who, name, text);
    // After a write that did not succeed, the cache keeps the value it had.
    if (!self || !written || signOuts != m_signOuts)
        co_return;
    // Cache what the server holds now; when that cannot be read, read it next time.
    try {
        const std::optional<CorvaneUserSetting> stored = co_await findByName(*who, name);
        if (!self || signOuts != m_signOuts)
            co_return;
        if (stored)
            DA_CookieCreated(stored);
        else
            m_cache.remove(name);
    } catch (...) {
        // Without an entry, the next getCookie goes to the server instead of returning the value
        // from before the write.
        if (self)
            m_cache.remove(name);
    }
}

// Reads the setting first to choose between insert and update, so callers must hold the name's
// turn: two writers at once could both find nothing and both insert. A failed insert or update is
// reported on the bus and gives false, while a failed first read throws.
QCoro::Task<bool> CorvaneApplicationImpl::writeSetting(Owner owner, QString name, QString text)
{
    // The answers may come after this object went (its client ends the calls it leaves).
    QPointer<CorvaneApplicationImpl> self(this);
    std::optional<CorvaneUserSetting> found = co_await findByName(owner, name);
    if (!self)
        co_return false;
    if (!found) {
        CorvaneUserSetting setting = CorvaneUserSetting::empty();
        setting.active = true;
        setting.createdAt = ZTDateTime::now();
        setting.customerId = owner.customerId;
        setting.name = name;
        setting.setting = text;
        setting.userId = owner.userId;
        setting.version = 0;
        // The record stays in this coroutine's frame during the call, so the lambda can use a
        // pointer to it.
        const CorvaneUserSetting *record = &setting;
        const auto id = co_await doClientCall(
            [this, record] { return m_client.corvaneUserSettingPersister.insert(*record); },
            QStringLiteral("Insert user setting ") + name);
        if (!self)
            co_return false;
        if (id.isFailed())
            ZTErrorHandlingMixin::doReportErrorResult(m_bus, *id.failure());
        // An answer alone is not enough: an id of 0 or less counts as not written.
        co_return id.isAnswered() && id.value() > 0;
    }
    // Only the text changes. The other fields, the version among them, go back as they were read.
    found->setting = text;
    const CorvaneUserSetting *record = &*found;
    const auto updated = co_await doClientCall(
        [this, record] { return m_client.corvaneUserSettingPersister.update(*record); },
        QStringLiteral("Update user setting ") + name);
    if (!self)
        co_return false;
    if (updated.isFailed())
        ZTErrorHandlingMixin::doReportErrorResult(m_bus, *updated.failure());
    co_return updated.isAnswered() && updated.value();
}

void CorvaneApplicationImpl::DA_CookieCreated(const std::optional<CorvaneUserSetting> &setting)
{
    if (setting)
        m_cache.insert(setting->name, setting->setting);
}

void CorvaneApplicationImpl::ON_UserInfo(const UserInfoEvent &event)
{
    trace(logger());
    // Taken before the members are replaced, because owner() reads them. An event for the same
    // customer and user ids leaves the cache in place.
    const std::optional<Owner> before = owner();
    m_userInfoModel = event.userInfoModel;
    m_user = event.user;
    const std::optional<Owner> after = owner();
    // Another user's values are not this user's.
    if (before &&
        (!after || before->customerId != after->customerId || before->userId != after->userId))
        m_cache.clear();
}

void CorvaneApplicationImpl::ON_SignedOut(const SignedOutEvent &)
{
    trace(logger());
    m_userInfoModel.clear();
    m_user.reset();
    m_beforeUnload.reset();
    m_cache.clear();
    // Coroutines that are waiting compare this counter with the value they saved, and so notice a
    // sign-out even when someone has signed in again since.
    ++m_signOuts;
}

void CorvaneApplicationImpl::ON_SignedIn(const SignedInEvent &)
{
    trace(logger());
    // A repeated sign-in event keeps the existing handler; a sign-out drops it, so the next
    // sign-in makes a new one.
    if (!m_beforeUnload)
        m_beforeUnload = std::make_unique<BeforeUnloadHandlerImpl>();
}

} // namespace zt
