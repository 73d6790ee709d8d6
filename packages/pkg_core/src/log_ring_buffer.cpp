#include "pkg_core/log_ring_buffer.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>

namespace zt {

namespace {

LogRingBuffer *&programBuffer()
{
    static LogRingBuffer *instance = nullptr;
    return instance;
}

} // namespace

LogRingBuffer::LogRingBuffer(qsizetype capacity, QObject *parent)
    : QObject(parent)
    , m_capacity(std::max<qsizetype>(capacity, 1))
{}

LogRingBuffer::~LogRingBuffer()
{
    detach();
    if (programBuffer() == this)
        programBuffer() = nullptr;
}

LogRingBuffer *LogRingBuffer::program()
{
    return programBuffer();
}

void LogRingBuffer::setProgram(LogRingBuffer *buffer)
{
    programBuffer() = buffer;
}

void LogRingBuffer::attach()
{
    if (m_listener == 0)
        m_listener = Logger::addListener([this](const LogRecord &record) { append(record); });
}

void LogRingBuffer::detach()
{
    if (m_listener != 0)
        Logger::removeListener(m_listener);
    m_listener = 0;
}

QString LogRingBuffer::cut(const QString &message)
{
    if (message.size() <= kMaxMessageChars)
        return message;
    qsizetype end = kMaxMessageChars;
    if (message.at(end - 1).isHighSurrogate())
        --end;
    return message.left(end);
}

void LogRingBuffer::append(const LogRecord &record)
{
    if (isNoiseRecord(record))
        return;
    LogRecord kept = record;
    kept.message = cut(record.message);
    if (QThread::currentThread() == thread()) {
        keep(std::move(kept));
        return;
    }
    // The buffer is read and changed on its own thread only; a record of another thread waits
    // there in the event queue (dropped with the buffer if it goes first).
    QMetaObject::invokeMethod(
        this, [this, kept] { keep(kept); }, Qt::QueuedConnection);
}

void LogRingBuffer::keep(LogRecord record)
{
    m_records.push_back(std::move(record));
    while (static_cast<qsizetype>(m_records.size()) > m_capacity)
        m_records.pop_front();
    // A record logged by a listener while it shows one is kept but not announced: a display
    // that logs what it shows would otherwise feed itself without end.
    if (m_announcing)
        return;
    m_announcing = true;
    Q_EMIT appended(m_records.back());
    m_announcing = false;
}

void LogRingBuffer::clear()
{
    m_records.clear();
    Q_EMIT cleared();
}

QList<LogRecord> LogRingBuffer::records() const
{
    return QList<LogRecord>(m_records.begin(), m_records.end());
}

} // namespace zt
