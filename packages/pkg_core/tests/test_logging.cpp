#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <gtest/gtest.h>

#include "zt_captured_log.h"

using namespace zt;
using zt::testing::CapturedLog;

namespace {

class ZTSampleModel : public ZTTracerMixin
{
public:
    ZT_DECLARE_LOGGER("ZTSampleModel")
    void ON_SelectionChanged(int) { trace(logger(), QStringLiteral("m")); }
    void doUpdate() { trace(logger()); }
    void doEmpty() { config(logger(), QString()); }
    void fromLambda()
    {
        auto f = [] { error(logger(), QStringLiteral("x")); };
        f();
    }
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
        {"", "<unknown>"},
    };
    for (const auto &[sig, expected] : rows)
        EXPECT_EQ(ZTTracerMixin::qualifiedName(sig), QString::fromUtf8(expected)) << sig;
}

TEST(Tracer, ContextOfAppReadsTheFrameAtSkip)
{
    const QString stack = QStringLiteral("#0      ZTTracerMixin.trace (package:a.src:1:2)\n"
                                         "#1      ZTRecordListState._ON_Tap (package:b.src:3:4)\n"
                                         "#2      <anonymous closure> (package:c.src:5:6)\n"
                                         "#3");
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 1), QStringLiteral("ZTRecordListState._ON_Tap"));
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 2), QStringLiteral("closure>"));
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 3), QStringLiteral("<unknown>"));
    EXPECT_EQ(ZTTracerMixin::contextOfApp(stack, 4), QStringLiteral("<unknown>"));
}

TEST(Logging, HierarchyInheritsTheNearestLevel)
{
    Logger &child = Logger::get(QStringLiteral("zt.test.child"));
    Logger &parent = Logger::get(QStringLiteral("zt.test"));
    const Level rootLevel = Logger::root().level();
    EXPECT_EQ(child.level(), rootLevel);
    parent.setLevel(Level::SEVERE);
    EXPECT_EQ(child.level(), Level::SEVERE);
    EXPECT_FALSE(child.isLoggable(Level::WARNING));
    parent.setLevel(std::nullopt);
    EXPECT_EQ(child.level(), rootLevel);
    EXPECT_EQ(&Logger::get(QStringLiteral("zt.test.child")), &child);
}

TEST(Logging, LineFormat)
{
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
