/*
 * Routes log records from a tree of named loggers to listeners, and prints them on the console. A
 * logger without a level of its own takes that of its nearest ancestor that has one. A record that
 * isLoggable accepts goes, with the logger's name and the time, to the listeners held in one
 * registry shared by the loggers. initLogging sets the root's level, registers a ConsoleLogPrinter
 * and attaches a ring buffer. The printer drops noise records, formats the rest and picks one of
 * two streams by level.
 */
#include "pkg_core/logging.h"

#include "pkg_core/log_ring_buffer.h"

#include <QHash>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace zt {

namespace {

struct Registry
{
    QHash<QString, Logger *> loggers;
    // Keyed by handle in an ordered map, so listeners run in the order in which they were added.
    std::map<int, Logger::Listener> listeners;
    int nextHandle = 1;
};

// The registry is never destroyed: a logger stays valid, and reachable, until the process
// ends, whichever static is destroyed first and logs on its way out.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

} // namespace

QString levelName(Level level)
{
    switch (level) {
    case Level::ALL:
        return QStringLiteral("ALL");
    case Level::FINEST:
        return QStringLiteral("FINEST");
    case Level::FINER:
        return QStringLiteral("FINER");
    case Level::FINE:
        return QStringLiteral("FINE");
    case Level::CONFIG:
        return QStringLiteral("CONFIG");
    case Level::INFO:
        return QStringLiteral("INFO");
    case Level::WARNING:
        return QStringLiteral("WARNING");
    case Level::SEVERE:
        return QStringLiteral("SEVERE");
    case Level::SHOUT:
        return QStringLiteral("SHOUT");
    case Level::OFF:
        return QStringLiteral("OFF");
    }
    // A value outside the named levels falls past the switch and comes back as its number.
    return QString::number(static_cast<int>(level));
}

Logger::Logger(QString name, Logger *parent)
    : m_name(std::move(name))
    , m_parent(parent)
{}

Logger &Logger::root()
{
    static Logger *instance = [] {
        auto *r = new Logger(QString(), nullptr);
        r->m_level = Level::INFO;
        registry().loggers.insert(QString(), r);
        return r;
    }();
    return *instance;
}

Logger &Logger::get(const QString &name)
{
    if (name.isEmpty())
        return root();
    auto &loggers = registry().loggers;
    if (auto it = loggers.constFind(name); it != loggers.constEnd())
        return **it;
    // The parent is the name up to its last dot, made on demand by recursion: "a.b.c" first
    // creates "a.b", which creates "a", whose parent is the root. A dot at position 0, as in ".x",
    // also leads to the root, because the text before it is empty.
    const qsizetype dot = name.lastIndexOf(u'.');
    Logger &parent = dot > 0 ? get(name.left(dot)) : root();
    // Loggers live for the whole process, like the names that refer to them.
    auto *logger = new Logger(name, &parent);
    loggers.insert(name, logger);
    return *logger;
}

Level Logger::level() const
{
    // Reads the chain on each call, so a level set on a parent takes effect at once in the
    // descendants that have none of their own.
    for (const Logger *l = this; l; l = l->m_parent) {
        if (l->m_level)
            return *l->m_level;
    }
    return Level::INFO;
}

void Logger::setLevel(std::optional<Level> level)
{
    if (!level && !m_parent)
        return; // the root always has a level
    m_level = level;
}

void Logger::log(Level level, const QString &message) const
{
    if (!isLoggable(level))
        return;
    const LogRecord record{level, m_name, message, QDateTime::currentDateTime()};
    // Copy the handles first: a listener may remove itself while it runs.
    std::vector<int> handles;
    for (const auto &[handle, listener] : registry().listeners)
        handles.push_back(handle);
    // Each handle is looked up again just before its call. A listener removed by an earlier one is
    // therefore skipped, and one added during the loop first sees the next record.
    for (int handle : handles) {
        auto it = registry().listeners.find(handle);
        if (it != registry().listeners.end())
            it->second(record);
    }
}

int Logger::addListener(Listener listener)
{
    const int handle = registry().nextHandle++;
    registry().listeners.emplace(handle, std::move(listener));
    return handle;
}

void Logger::removeListener(int handle)
{
    registry().listeners.erase(handle);
}

bool isNoiseRecord(const LogRecord &record)
{
    // Warnings and above are kept, whatever their logger or text.
    if (static_cast<int>(record.level) >= static_cast<int>(Level::WARNING))
        return false;
    static const std::array<QLatin1StringView, 4> noisyLoggers = {
        QLatin1StringView("App"), QLatin1StringView("EventBusExtension"),
        QLatin1StringView("ZTMetadataContainer"), QLatin1StringView("_EntityChangedSelector")};
    static const std::array<QLatin1StringView, 8> noisyHandlers = {
        QLatin1StringView("_EB_EntityCreated"), QLatin1StringView("_EB_EntityDeleted"),
        QLatin1StringView("_EB_EntityUpdated"), QLatin1StringView("_EB_MachineMetrics"),
        QLatin1StringView("_EB_QueueMetrics"),  QLatin1StringView("_EB_ServerTime"),
        QLatin1StringView("_ON_Message"),       QLatin1StringView("_ON_Notify")};
    for (auto n : noisyLoggers) {
        // A substring match: "App" also covers a logger named "MyApp".
        if (record.loggerName.contains(n))
            return true;
    }
    // Handlers in C++ drop the leading underscore of their prefix; match both spellings.
    for (auto h : noisyHandlers) {
        if (record.message.contains(h) || record.message.contains(h.sliced(1)))
            return true;
    }
    return false;
}

QString formatLogLine(const LogRecord &record, qint64 msSincePrevious)
{
    // Seven columns fit "WARNING", so the times line up: "INFO" is padded to "INFO   ". The gap is
    // right-aligned in six columns, and a longer number widens the line rather than being cut.
    return levelName(record.level).leftJustified(7) + QStringLiteral(": ") +
           record.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(": ") +
           QString::number(msSincePrevious).rightJustified(6) + u' ' + record.loggerName + u':' +
           record.message;
}

ConsoleLogPrinter::ConsoleLogPrinter(FILE *out, FILE *err, Clock clock)
    : m_out(out)
    , m_err(err)
    , m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

QString ConsoleLogPrinter::consoleLine(const LogRecord &record, qint64 msSincePrevious)
{
    QString line = formatLogLine(record, msSincePrevious);
    if (line.contains(QLatin1StringView("ZTChangeNotifier"))) {
        // White text, then a blue background around that: two sequences and two resets.
        line = QStringLiteral("\x1b[37m") + line + QStringLiteral("\x1b[0m");
        line = QStringLiteral("\x1b[44m") + line + QStringLiteral("\x1b[0m");
    }
    return line;
}

void ConsoleLogPrinter::operator()(const LogRecord &record)
{
    // Leaves before the clock is read, so the gap counts from the last line printed and not from a
    // dropped record.
    if (isNoiseRecord(record))
        return;
    const qint64 now = m_clock();
    // The first line has no predecessor and shows a gap of 0.
    const qint64 gap = m_previous ? now - *m_previous : 0;
    m_previous = now;
    const QByteArray bytes = consoleLine(record, gap).toUtf8() + '\n';
    const bool toErr = static_cast<int>(record.level) >= static_cast<int>(Level::WARNING);
    FILE *out = toErr ? m_err : m_out;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    // Flushed line by line, so that a line is not left in the stream's buffer if the process ends
    // abruptly.
    std::fflush(out);
}

void initLogging()
{
    static bool done = false;
    if (done)
        return;
    // Later calls must do nothing: a second printer among the listeners would print each line
    // twice.
    done = true;
    // Replaces the INFO that root() starts with, for the loggers that inherit their level.
    Logger::root().setLevel(Level::WARNING);
    Logger::addListener(ConsoleLogPrinter(stdout, stderr));
    // Kept for the whole run, so that the program log shows start-up's records too.
    auto *buffer = new LogRingBuffer;
    buffer->attach();
    LogRingBuffer::setProgram(buffer);
}

} // namespace zt
