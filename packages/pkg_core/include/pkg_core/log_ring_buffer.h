#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QObject>

#include <deque>

namespace zt {

// The program's own log kept in memory for the "Program log" dialog: what the console would
// print (noise dropped, the loggers' levels applied), the newest `capacity` records, each
// message cut at kMaxMessageChars, so the buffer stays bounded in records and in characters.
// It lives on the thread that made it; a record logged on another thread is handed over queued
// and arrives in order once that thread's events run.
class LogRingBuffer final : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kDefaultCapacity = 2000;
    static constexpr qsizetype kMaxMessageChars = 10000;

    explicit LogRingBuffer(qsizetype capacity = kDefaultCapacity, QObject *parent = nullptr);
    ~LogRingBuffer() override;

    // The buffer initLogging() made and attached; nullptr before that.
    static LogRingBuffer *program();
    static void setProgram(LogRingBuffer *buffer);

    // Takes every record the root's listeners see, until detach() or the buffer's end.
    void attach();
    void detach();

    // Keeps the record as the console would print it; safe from any thread.
    void append(const LogRecord &record);
    void clear();

    qsizetype capacity() const { return m_capacity; }
    qsizetype size() const { return static_cast<qsizetype>(m_records.size()); }
    // Oldest first.
    QList<LogRecord> records() const;

    // The message as kept: at most kMaxMessageChars, never ending inside a surrogate pair.
    static QString cut(const QString &message);

Q_SIGNALS:
    // After a record was kept (on the buffer's thread); not for one logged by a listener of
    // this signal while it runs.
    void appended(const zt::LogRecord &record);
    void cleared();

private:
    void keep(LogRecord record);

    qsizetype m_capacity;
    std::deque<LogRecord> m_records;
    int m_listener = 0;
    bool m_announcing = false;
};

} // namespace zt
