/*
 * Checks how log records get their name, level and text, and what becomes of them in the console
 * printer and the ring buffer. The tracer tests send calls through a small class built on the
 * mixin and read the results back from a capture object, while the later tests build records by
 * hand with a fixed time. Loggers are shared by name and take their level from the nearest
 * ancestor that has one, so a level set on the root or on a parent changes what other loggers let
 * through. The printer and the buffer discard the same noise, which is why both are fed a
 * low-level record that must leave no trace.
 */
#include "pkg_core/log_ring_buffer.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

#include "zt_captured_log.h"

using namespace zt;
using zt::testing::CapturedLog;

namespace {

// Each member logs in a different way: with a text, with no text, with an empty text, from inside
// a lambda and from a static function. The member names are part of the expected messages, so
// renaming one breaks the tracer test.
class ZTSampleModel : public ZTTracerMixin
{
public:
    ZT_DECLARE_LOGGER("ZTSampleModel")
    void ON_SelectionChanged(int) { trace(logger(), QStringLiteral("m")); }
    // Passing no message differs from passing an empty one: this yields "ZTSampleModel.doUpdate"
    // without parentheses, while doEmpty() yields "ZTSampleModel.doEmpty()".
    void doUpdate() { trace(logger()); }
    void doEmpty() { config(logger(), QString()); }
    void fromLambda()
    {
        // Inside the lambda the calling function is the lambda's own call operator. The record
        // must still carry the name of the enclosing member, fromLambda.
        auto f = [] { error(logger(), QStringLiteral("x")); };
        f();
    }
    // A static member has no object to ask for its class, yet the record has to name it all the
    // same.
    static void runStatic() { static_trace(logger()); }
};

} // namespace

TEST(Tracer, NamesTheCallingMemberWithItsClass)
{
    CapturedLog log;
    ZTSampleModel model;
    model.ON_SelectionChanged(1);
    model.doUpdate();
    model.doEmpty();
    model.fromLambda();
    ZTSampleModel::runStatic();

    ASSERT_EQ(log.records.size(), 5u);
    // The "(m)" is the message handed to trace(), not the int argument 1 of the call.
    EXPECT_EQ(log.records[0].message, QStringLiteral("ZTSampleModel.ON_SelectionChanged(m)"));
    EXPECT_EQ(log.records[0].level, Level::INFO);
    EXPECT_EQ(log.records[0].loggerName, QStringLiteral("ZTSampleModel"));
    EXPECT_EQ(log.records[1].message, QStringLiteral("ZTSampleModel.doUpdate"));
    EXPECT_EQ(log.records[2].message, QStringLiteral("ZTSampleModel.doEmpty()"));
    EXPECT_EQ(log.records[2].level, Level::CONFIG);
    EXPECT_EQ(log.records[3].message, QStringLiteral("ZTSampleModel.fromLambda(x)"));
    EXPECT_EQ(log.records[3].level, Level::SEVERE);
    EXPECT_EQ(log.records[4].message, QStringLiteral("ZTSampleModel.runStatic"));
}

TEST(Tracer, WritesNothingBelowTheEffectiveLevel)
{
    CapturedLog log;
    // The sample logger has no level of its own, so the root's level decides. The trace and the
    // info call are both at INFO and fall below WARNING; the warning sits exactly on the threshold
    // and passes.
    Logger::root().setLevel(Level::WARNING);
    ZTSampleModel model;
    model.doUpdate();
    ZTTracerMixin::info(ZTSampleModel::logger(), QStringLiteral("i"));
    ZTTracerMixin::warning(ZTSampleModel::logger(), QStringLiteral("w"));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, Level::WARNING);
}

TEST(Tracer, QualifiedNameOfSignatures)
{
    // The rows pin down how a full signature shrinks to "Class.member". Return type, parameters,
    // template arguments and lambda parts go, and of nested classes only the innermost stays. The
    // space in "std::pair<int, int> >" must not be taken for the end of the return type. Anonymous
    // namespaces occur in two spellings, and both must vanish. A function that belongs to no class
    // keeps its bare name, as with "helper".
    const std::pair<const char *, const char *> rows[] = {
        {"void zt::ZTRecordListState::ON_SelectionChanged(int)",
         "ZTRecordListState.ON_SelectionChanged"},
        {"static void zt::Foo::bar()", "Foo.bar"},
        {"QCoro::Task<std::pair<int, int> > zt::ZTStore::doFetch(const QString&)",
         "ZTStore.doFetch"},
        {"zt::Outer::Inner::Inner()", "Inner.Inner"},
        {"void zt::Holder<int>::run() const", "Holder.run"},
        {"void zt::detail::helper()", "helper"},
        {"zt::ZTA::go()::<lambda()>", "ZTA.go"},
        {"auto zt::ZTA::go(int)::(anonymous class)::operator()(int) const", "ZTA.go"},
        {"void zt::(anonymous namespace)::record(const char *, const QString &)", "record"},
        {"void zt::{anonymous}::record(const char*, const QString&)", "record"},
        {"void zt::(anonymous namespace)::Local::run()", "Local.run"},
        {"", "<unknown>"},
    };
    for (const auto &[sig, expected] : rows)
        EXPECT_EQ(ZTTracerMixin::qualifiedName(sig), QString::fromUtf8(expected)) << sig;
}

TEST(Tracer, ContextOfAppReadsTheFrameAtSkip)
{
    // Frames are picked by their number. Frame 3 has a number but no name, and frame 4 does not
    // exist; both must give the placeholder instead of reading past the end.
    const QString stack = QStringLiteral("#0      ZTTracerMixin.trace (package:a.src:1:2)\n"
                                         "#1      ZTRecordListState._ON_Tap (package:b.src:3:4)\n"
                                         "#2      <anonymous closure> (package:c.src:5:6)\n"
                                         "#3");
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 1), QStringLiteral("ZTRecordListState._ON_Tap"));
    // A frame name with a space in it keeps only its last word, so "<anonymous closure>" comes
    // back as "closure>".
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 2), QStringLiteral("closure>"));
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 3), QStringLiteral("<unknown>"));
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 4), QStringLiteral("<unknown>"));
}

TEST(Logging, HierarchyInheritsTheNearestLevel)
{
    // The child is requested before its parent. The parent's level must reach it anyway, so the
    // link between them cannot depend on the order of creation.
    Logger &child = Logger::get(QStringLiteral("zt.test.child"));
    Logger &parent = Logger::get(QStringLiteral("zt.test"));
    const Level rootLevel = Logger::root().level();
    EXPECT_EQ(child.level(), rootLevel);
    parent.setLevel(Level::SEVERE);
    EXPECT_EQ(child.level(), Level::SEVERE);
    EXPECT_FALSE(child.isLoggable(Level::WARNING));
    // An empty optional removes the parent's own level, so the child looks further up again and
    // finds the root's. It also leaves this shared logger without a level for tests that run
    // later.
    parent.setLevel(std::nullopt);
    EXPECT_EQ(child.level(), rootLevel);
    // A name stands for one logger object, and references to it stay valid while other loggers are
    // added.
    EXPECT_EQ(&Logger::get(QStringLiteral("zt.test.child")), &child);
}

TEST(Logging, LineFormat)
{
    // The level is padded to seven characters and the gap is right-aligned, so the columns line
    // up. The 6 ms are written as "006".
    const LogRecord record{Level::INFO, QStringLiteral("ZTStore"), QStringLiteral("ZTStore.go"),
                           QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))};
    EXPECT_EQ(formatLogLine(record, 42),
              QStringLiteral("INFO   : 2026-01-02 03:04:05.006:     42 ZTStore:ZTStore.go"));
}

TEST(Logging, NoiseFilterNeverDropsWarnings)
{
    struct Row
    {
        Level level;
        const char *logger;
        const char *message;
        bool dropped;
    };
    // INFO records are dropped either for their logger's name or for a message about
    // EB_ServerTime, with or without the leading underscore. The fifth row repeats the first at
    // WARNING and is kept, so the level overrules the name.
    const Row rows[] = {
        {Level::INFO, "AppController", "x", true},
        {Level::INFO, "ZTStore", "ZTStore._EB_ServerTime", true},
        {Level::INFO, "ZTStore", "ZTStore.EB_ServerTime", true},
        {Level::INFO, "ZTStore", "ZTStore.doFetch", false},
        {Level::WARNING, "AppController", "x", false},
        {Level::SEVERE, "ZTStore", "ZTStore._ON_Message(boom)", false},
    };
    for (const Row &row : rows) {
        const LogRecord record{row.level, QString::fromUtf8(row.logger),
                               QString::fromUtf8(row.message), QDateTime::currentDateTime()};
        EXPECT_EQ(isNoiseRecord(record), row.dropped) << row.logger << " " << row.message;
    }
}

namespace {

// Returns everything written to a temporary stream so far, however many buffers it takes.
QString readAll(FILE *file)
{
    // A stream must be flushed or repositioned between writing and reading; the rewind then starts
    // the reading at the first byte.
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char buf[512];
    for (size_t got; (got = std::fread(buf, 1, sizeof buf, file)) > 0;)
        bytes.append(buf, static_cast<qsizetype>(got));
    return QString::fromUtf8(bytes);
}

// The time is fixed so that whole printed lines can be compared. The texts are copied into
// QStrings, so the caller's pointers need only last for the call.
LogRecord recordOf(Level level, const char *logger, const char *message)
{
    return LogRecord{level, QString::fromUtf8(logger), QString::fromUtf8(message),
                     QDateTime(QDate(2026, 5, 15), QTime(3, 11, 41, 7))};
}

} // namespace

TEST(ConsoleLogPrinter, SplitsByLevelAndCountsTheGapFromThePreviousPrintedLine)
{
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    ASSERT_TRUE(out && err);
    qint64 now = 1000;
    // The clock reads now by reference, so assigning to now moves time for the printer without any
    // waiting.
    ConsoleLogPrinter print(out, err, [&now] { return now; });

    print(recordOf(Level::INFO, "Main", "first"));
    now = 1250;
    print(recordOf(Level::INFO, "MyApp", "noise")); // dropped: must not restart the gap
    now = 1400;
    print(recordOf(Level::WARNING, "ZTFileSystemApp", "disk full"));
    now = 1401;
    print(recordOf(Level::SEVERE, "Main", "x._ON_Message(boom)"));

    // The first printed line has no predecessor, so its gap is 0.
    EXPECT_EQ(readAll(out),
              QStringLiteral("INFO   : 2026-05-15 03:11:41.007:      0 Main:first\n"));
    // The gap runs across both streams: 1400 - 1000 = 400 counts from the INFO line in the other
    // file. Had the dropped record at 1250 restarted it, this would read 150. The next gap is 1401
    // - 1400 = 1.
    EXPECT_EQ(
        readAll(err),
        QStringLiteral("WARNING: 2026-05-15 03:11:41.007:    400 ZTFileSystemApp:disk full\n"
                       "SEVERE : 2026-05-15 03:11:41.007:      1 Main:x._ON_Message(boom)\n"));
    std::fclose(out);
    std::fclose(err);
}

TEST(ConsoleLogPrinter, ColoursOnlyLinesThatNameTheChangeNotifier)
{
    const LogRecord notifier = recordOf(Level::SEVERE, "ZTChangeNotifier", "listener threw");
    // The coloured line must be the plain one with escape sequences around it and nothing changed
    // inside.
    const QString plain = formatLogLine(notifier, 5);
    EXPECT_EQ(ConsoleLogPrinter::consoleLine(notifier, 5),
              QStringLiteral("\x1b[44m\x1b[37m") + plain + QStringLiteral("\x1b[0m\x1b[0m"));
    // The name may stand in the message as well.
    const LogRecord mentioned = recordOf(Level::INFO, "Main", "ZTChangeNotifier.notify");
    EXPECT_TRUE(ConsoleLogPrinter::consoleLine(mentioned, 0).startsWith(u"\x1b[44m\x1b[37m"));
    // A high level alone brings no colour; this record is as SEVERE as the first one.
    const LogRecord other = recordOf(Level::SEVERE, "ZTStore", "boom");
    EXPECT_EQ(ConsoleLogPrinter::consoleLine(other, 5), formatLogLine(other, 5));
}

TEST(LogRingBuffer, KeepsTheNewestRecordsInOrderAsTheConsoleWould)
{
    LogRingBuffer buffer(3);
    int announced = 0;
    // Counts announcements apart from the contents: four records are announced although only three
    // fit.
    QObject::connect(&buffer, &LogRingBuffer::appended, [&] { ++announced; });
    for (const char *m : {"1", "2", "3", "4"})
        buffer.append(recordOf(Level::WARNING, "Main", m));
    buffer.append(recordOf(Level::INFO, "App", "noise")); // the console drops it too
    QStringList kept;
    for (const LogRecord &r : buffer.records())
        kept << r.message;
    // With room for three, the fourth append pushes out "1", the oldest. The noise record neither
    // takes a place nor raises the count.
    EXPECT_EQ(kept, (QStringList{"2", "3", "4"}));
    EXPECT_EQ(announced, 4);

    // Cut at 10,000 characters, never inside a surrogate pair.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    // This text is one unit longer than the limit, and its last allowed unit is the first half of
    // the pair. Cutting there would leave half a character, so the result ends one unit earlier,
    // at the limit minus one.
    const QString ending = QString(LogRingBuffer::kMaxMessageChars - 1, u'x') + pair;
    EXPECT_EQ(LogRingBuffer::cut(ending).size(), LogRingBuffer::kMaxMessageChars - 1);
    EXPECT_EQ(LogRingBuffer::cut(QString(50'000, u'y')).size(), LogRingBuffer::kMaxMessageChars);
    EXPECT_EQ(LogRingBuffer::cut(QStringLiteral("short")), QStringLiteral("short"));
    buffer.append(recordOf(Level::SEVERE, "Main", "x"));
    LogRecord big = recordOf(Level::SEVERE, "Main", "");
    big.message = QString(50'000, u'z');
    // Shows that append() itself applies the cut, not just the helper called directly above.
    buffer.append(big);
    EXPECT_EQ(buffer.records().last().message.size(), LogRingBuffer::kMaxMessageChars);

    buffer.clear();
    EXPECT_EQ(buffer.size(), 0);
}

TEST(LogRingBuffer, ListensToTheLoggersUntilDetachedAndTakesNoEchoOfItsListeners)
{
    LogRingBuffer buffer;
    buffer.attach();
    // A second registration would store "a" twice and break the list expected below.
    buffer.attach(); // once only
    Logger::get(QStringLiteral("RingTest")).log(Level::SEVERE, QStringLiteral("a"));
    // A listener that logs what it is told (a display of the log) is not told of that again.
    int told = 0;
    QObject::connect(&buffer, &LogRingBuffer::appended, [&](const LogRecord &) {
        ++told;
        // This logs from within the announcement of "b". If the echo were announced too, the
        // listener would call itself without end.
        Logger::get(QStringLiteral("RingTest")).log(Level::SEVERE, QStringLiteral("echo"));
    });
    Logger::get(QStringLiteral("RingTest")).log(Level::SEVERE, QStringLiteral("b"));
    buffer.detach();
    Logger::get(QStringLiteral("RingTest")).log(Level::SEVERE, QStringLiteral("c"));
    QStringList kept;
    for (const LogRecord &r : buffer.records())
        kept << r.message;
    // The echo is stored but not announced, hence three records and a count of one. "c" is logged
    // after detach() and never arrives.
    EXPECT_EQ(kept, (QStringList{"a", "b", "echo"}));
    EXPECT_EQ(told, 1);
}

TEST(LogRingBuffer, TakesRecordsOfAnotherThreadOnItsOwn)
{
    LogRingBuffer buffer;
    // The worker appends to a buffer that belongs to the test's thread, so the records have to
    // cross over through the event loop. The temporary byte array lives until the call ends, by
    // which time recordOf() has copied it.
    QThread *worker = QThread::create([&buffer] {
        for (int i = 0; i < 50; ++i)
            buffer.append(recordOf(Level::WARNING, "Worker", QByteArray::number(i).constData()));
    });
    worker->start();
    // The thread has to be finished before the object is deleted, and all 50 appends must have
    // been made before the size is checked.
    worker->wait();
    delete worker;
    EXPECT_EQ(buffer.size(), 0); // handed over, not yet taken
    // Runs the calls that are waiting for this thread. Until then the buffer stays untouched, so
    // its owner never sees it change in mid-read.
    QCoreApplication::processEvents();
    const QList<LogRecord> records = buffer.records();
    ASSERT_EQ(records.size(), 50);
    // Being handed over must not reorder the records.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(records.at(i).message, QString::number(i));
}
