#pragma once

#include "pkg_core/logging.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

// Keeps the session key of the signed-in user. The key is a secret: it goes to the desktop's
// secret store where one runs, else to a file that only the user can read in the application's
// configuration folder; never to the plain preferences and never to the log. It is read once
// and remembered; a change behind the store's back after that is not seen. put and remove take
// effect at once for get; their writes run one at a time in order. Held by a shared pointer (the
// client's), the store lives until its last write is through.
class SessionKeyStore : public std::enable_shared_from_this<SessionKeyStore>
{
public:
    ZT_DECLARE_LOGGER("SessionKeyStore")

    struct Options
    {
        QString runMode = QStringLiteral("production");
        QString keyPrefix; // empty: ProtocolNames::sessionKeyPrefix()
        bool useSecretStore = true;
        QString fileFolder; // empty: the application's configuration folder
        // false: the secret store is asked but never answers (tests of the program's end).
        bool secretStoreAnswers = true;
    };

    SessionKeyStore();
    explicit SessionKeyStore(Options options);
    virtual ~SessionKeyStore() = default;

    // "<prefix>_<run mode>": the secret store's entry name and the fallback file's name.
    QString storageKey() const;
    QString fallbackFilePath() const;

    QCoro::Task<std::optional<QString>> get();
    QCoro::Task<void> put(QString key);
    QCoro::Task<void> remove();
    // "Basic " and the base64 form of the key's UTF-8 bytes, or none without a key.
    QCoro::Task<std::optional<QByteArray>> headerValue();

    static QByteArray headerValueOf(const QString &key);

    // For the program's end: ends once the writes and removals asked of every store are through
    // (also those still waiting for the one before them) or the limit has passed (the caller's
    // event loop runs meanwhile, none is nested), so that a key written just before it is not
    // lost, then abandons the secret store's jobs still under way (their callers go on as if the
    // store were absent). Whether every write was through; at once when none is under way.
    static QCoro::Task<bool> finishJobs(std::chrono::milliseconds limit);

protected:
    // The desktop's secret store (tests put a slow one in its place).
    enum class SecretResult { Done, NotFound, Unavailable };
    virtual QCoro::Task<SecretResult> readSecret(QString &value);
    virtual QCoro::Task<SecretResult> writeSecret(const QString &value);
    virtual QCoro::Task<SecretResult> deleteSecret();

private:
    // Writes the key (none: removes it) once the writes asked for before are through.
    QCoro::Task<void> persist(std::optional<QString> key);
    std::optional<QString> readFile() const;
    bool writeFile(const QString &value) const;
    void deleteFile() const;

    Options m_options;
    std::optional<QString> m_key;
    bool m_loaded = false;
    // The first read while it runs: later callers wait for it rather than read again.
    std::optional<QFuture<void>> m_reading;
    // The last write asked for; the next one waits for it.
    std::optional<QFuture<void>> m_lastWrite;
};

} // namespace zt
