#include "protocol/client/session_key_store.h"

#include "protocol/client/protocol_names.h"

#include "pkg_core/zt_microtask.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPromise>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorofuture.h>
#include <qt6keychain/keychain.h>

namespace zt {

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A secret store that does not answer in this time counts as absent.
constexpr std::chrono::milliseconds kSecretStoreTimeout{10000};

// One secret-store job under way. What it found is kept here, as the job deletes itself once
// it has finished.
struct RunningJob
{
    QPointer<QKeychain::Job> job;
    ZTCompletion done;
    std::optional<QKeychain::Error> error;
    QString text;
};
std::vector<std::shared_ptr<RunningJob>> g_running;

// The writes and removals asked for and not yet through, of every store, counted from the
// moment they are asked: a write that waits for the one before it counts already. The program's
// end waits for the count to reach none (then `g_settled` completes).
int g_writesUnderWay = 0;
std::optional<ZTCompletion> g_settled;

struct JobOutcome
{
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs the job (one that does not answer is never started); OtherError when it did not finish in
// time or was abandoned at the end.
QCoro::Task<JobOutcome> run(QKeychain::Job *job, bool answers)
{
    auto running = std::make_shared<RunningJob>();
    running->job = job;
    g_running.push_back(running);
    const auto forget = qScopeGuard([running] { std::erase(g_running, running); });
    QObject::connect(job, &QKeychain::Job::finished, job, [running, job] {
        running->error = job->error();
        if (const auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
            running->text = read->textData();
        running->done.complete();
    });
    QTimer::singleShot(kSecretStoreTimeout, job, [running] { running->done.complete(); });
    // Started from the event loop, so that a job that fails at once cannot finish before the
    // coroutine listens for it.
    if (answers)
        QTimer::singleShot(0, job, [job] { job->start(); });
    co_await running->done;
    co_return JobOutcome{running->error.value_or(QKeychain::OtherError), running->text};
}

template <typename Job>
Job *prepare(Job *job, const QString &key)
{
    job->setAutoDelete(true);
    // Never let the secret store library fall back to a plain settings file itself.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}
} // namespace

SessionKeyStore::SessionKeyStore()
    : SessionKeyStore(Options{})
{}

SessionKeyStore::SessionKeyStore(Options options)
    : m_options(std::move(options))
{
    if (m_options.keyPrefix.isEmpty())
        m_options.keyPrefix = ProtocolNames::sessionKeyPrefix();
    if (m_options.fileFolder.isEmpty())
        m_options.fileFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString SessionKeyStore::storageKey() const
{
    return m_options.keyPrefix + QLatin1Char('_') + m_options.runMode;
}

QString SessionKeyStore::fallbackFilePath() const
{
    return QDir(m_options.fileFolder).filePath(storageKey());
}

QCoro::Task<bool> SessionKeyStore::finishJobs(std::chrono::milliseconds limit)
{
    if (g_writesUnderWay > 0) {
        // Woken by the last write or by the limit, whichever comes first: no polling.
        ZTCompletion settled;
        g_settled = settled;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &deadline,
                         [settled]() mutable { settled.complete(); });
        deadline.start(limit);
        co_await settled;
        g_settled.reset();
    }
    const bool through = g_writesUnderWay == 0;
    for (const std::shared_ptr<RunningJob> &running : std::vector(g_running)) {
        running->done.complete();
        delete running->job.data();
    }
    co_return through;
}

QCoro::Task<std::optional<QString>> SessionKeyStore::get()
{
    // A read may end after the client went: it keeps the store it reads into.
    const std::shared_ptr<SessionKeyStore> keep = weak_from_this().lock();
    // Always a copy: the task library moves from a returned lvalue.
    if (m_loaded)
        co_return std::optional<QString>(m_key);
    if (m_reading) {
        const QFuture<void> reading = *m_reading;
        co_await reading;
        co_return std::optional<QString>(m_key);
    }
    QPromise<void> done;
    done.start();
    m_reading = done.future();
    // However the read ends, its waiters go on.
    const auto finish = qScopeGuard([this, &done] {
        m_reading.reset();
        done.finish();
    });
    std::optional<QString> found;
    QString secret;
    const SecretResult result = co_await readSecret(secret);
    if (result == SecretResult::Done)
        found = secret;
    else if (result == SecretResult::Unavailable)
        found = readFile();
    // A key put or removed while the store was being read is newer than what the read found.
    if (!m_loaded) {
        m_key = found;
        m_loaded = true;
    }
    co_return std::optional<QString>(m_key);
}

QCoro::Task<void> SessionKeyStore::put(QString key)
{
    m_key = key;
    m_loaded = true;
    co_await persist(std::move(key));
}

QCoro::Task<void> SessionKeyStore::remove()
{
    m_key.reset();
    m_loaded = true;
    co_await persist(std::nullopt);
}

QCoro::Task<void> SessionKeyStore::persist(std::optional<QString> key)
{
    // The program may end while the secret store takes its time: the client's share keeps the
    // store until its last write is through.
    const std::shared_ptr<SessionKeyStore> keep = weak_from_this().lock();
    QPromise<void> done;
    done.start();
    const std::optional<QFuture<void>> before = std::exchange(m_lastWrite, done.future());
    ++g_writesUnderWay;
    const auto finish = qScopeGuard([&done] {
        done.finish();
        if (--g_writesUnderWay == 0 && g_settled)
            g_settled->complete();
    });
    // One write at a time, in the order they were asked for: a sign-out's removal never
    // overtakes the sign-in's write.
    if (before)
        co_await *before;
    if (!key) {
        co_await deleteSecret();
        deleteFile();
        co_return;
    }
    const SecretResult written = co_await writeSecret(*key);
    if (written == SecretResult::Done) {
        deleteFile(); // no copy in a file once the secret store holds it
        co_return;
    }
    if (!writeFile(*key))
        logger().log(Level::WARNING, QStringLiteral("The session key could not be stored"));
}

QCoro::Task<std::optional<QByteArray>> SessionKeyStore::headerValue()
{
    const std::optional<QString> key = co_await get();
    if (!key)
        co_return std::nullopt;
    co_return headerValueOf(*key);
}

QByteArray SessionKeyStore::headerValueOf(const QString &key)
{
    return QByteArrayLiteral("Basic ") + key.toUtf8().toBase64();
}

QCoro::Task<SessionKeyStore::SecretResult> SessionKeyStore::readSecret(QString &value)
{
    if (!m_options.useSecretStore)
        co_return SecretResult::Unavailable;
    auto *job =
        prepare(new QKeychain::ReadPasswordJob(ProtocolNames::kSecretStoreService.toString()),
                storageKey());
    const JobOutcome outcome = co_await run(job, m_options.secretStoreAnswers);
    if (outcome.error == QKeychain::NoError) {
        value = outcome.text;
        co_return SecretResult::Done;
    }
    co_return outcome.error == QKeychain::EntryNotFound ? SecretResult::NotFound
                                                        : SecretResult::Unavailable;
}

QCoro::Task<SessionKeyStore::SecretResult> SessionKeyStore::writeSecret(const QString &value)
{
    if (!m_options.useSecretStore)
        co_return SecretResult::Unavailable;
    auto *job =
        prepare(new QKeychain::WritePasswordJob(ProtocolNames::kSecretStoreService.toString()),
                storageKey());
    job->setTextData(value);
    const JobOutcome outcome = co_await run(job, m_options.secretStoreAnswers);
    co_return outcome.error == QKeychain::NoError ? SecretResult::Done : SecretResult::Unavailable;
}

QCoro::Task<SessionKeyStore::SecretResult> SessionKeyStore::deleteSecret()
{
    if (!m_options.useSecretStore)
        co_return SecretResult::Unavailable;
    auto *job =
        prepare(new QKeychain::DeletePasswordJob(ProtocolNames::kSecretStoreService.toString()),
                storageKey());
    const JobOutcome outcome = co_await run(job, m_options.secretStoreAnswers);
    co_return outcome.error == QKeychain::NoError ? SecretResult::Done : SecretResult::Unavailable;
}

std::optional<QString> SessionKeyStore::readFile() const
{
    QFile file(fallbackFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString key = QString::fromUtf8(file.readAll());
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

bool SessionKeyStore::writeFile(const QString &value) const
{
    if (!QDir().mkpath(m_options.fileFolder))
        return false;
    QSaveFile file(fallbackFilePath());
    // The permissions go on the temporary file before a byte of the key is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly))
        return false;
    file.write(value.toUtf8());
    return file.commit();
}

void SessionKeyStore::deleteFile() const
{
    QFile::remove(fallbackFilePath());
}

} // namespace zt
