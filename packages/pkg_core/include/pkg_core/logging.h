#pragma once

#include <QDateTime>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

namespace zt {

// Numeric values are part of the contract: filters and the log viewer compare them.
enum class Level : int {
    ALL = 0,
    FINEST = 300,
    FINER = 400,
    FINE = 500,
    CONFIG = 700,
    INFO = 800,
    WARNING = 900,
    SEVERE = 1000,
    SHOUT = 1200,
    OFF = 2000,
};

QString levelName(Level level);

struct LogRecord
{
    Level level = Level::INFO;
    QString loggerName;
    QString message;
    QDateTime time;
};

// A named logger of the process-wide hierarchy ("a.b" is a child of "a"; "" is the root).
// Loggers live until the process ends and are shared by name. A logger without a level of
// its own uses its parent's; every record goes to the root's listeners.
class Logger
{
public:
    using Listener = std::function<void(const LogRecord &)>;

    static Logger &get(const QString &name);
    static Logger &root();

    const QString &name() const { return m_name; }
    Level level() const;
    void setLevel(std::optional<Level> level);
    bool isLoggable(Level level) const
    {
        return static_cast<int>(level) >= static_cast<int>(this->level());
    }

    void log(Level level, const QString &message) const;

    // Returns a handle for removeListener.
    static int addListener(Listener listener);
    static void removeListener(int handle);

    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

private:
    Logger(QString name, Logger *parent);

    QString m_name;
    Logger *m_parent = nullptr;
    std::optional<Level> m_level;
};

// Declares the class's own logger, named by a literal, created on first use.
#define ZT_DECLARE_LOGGER(loggerName)                                                              \
    static ::zt::Logger &logger()                                                                  \
    {                                                                                              \
        static ::zt::Logger &instance = ::zt::Logger::get(QStringLiteral(loggerName));             \
        return instance;                                                                           \
    }

// The console listener of start-up: prints each record that is not noise as one line, below
// WARNING to `out` and from WARNING up to `err`. A line that names "ZTChangeNotifier" is
// coloured for the terminal (white on blue). The gap of a line is counted from the previous
// printed line, so dropped records do not shorten it; the first line shows 0.
class ConsoleLogPrinter
{
public:
    using Clock = std::function<qint64()>; // milliseconds, only differences count

    ConsoleLogPrinter(FILE *out, FILE *err, Clock clock = {});
    void operator()(const LogRecord &record);

    // The line as printed, colours included.
    static QString consoleLine(const LogRecord &record, qint64 msSincePrevious);

private:
    FILE *m_out;
    FILE *m_err;
    Clock m_clock;
    std::optional<qint64> m_previous;
};

// Start-up's logging set-up: the root level WARNING, one ConsoleLogPrinter on stdout and
// stderr, and the program's LogRingBuffer (LogRingBuffer::program()). Call once.
void initLogging();

// The printed form of one record; msSincePrevious is the gap to the previous printed record.
QString formatLogLine(const LogRecord &record, qint64 msSincePrevious);

// Whether the start-up listener drops a record as noise. Only records below WARNING are ever
// dropped, so real errors of any logger stay visible.
bool isNoiseRecord(const LogRecord &record);

} // namespace zt
