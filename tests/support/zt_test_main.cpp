#include "pkg_core/zt_microtask.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// After each test, the work it left runs to its end: a call or stream that its client ended
// resumes its caller from the deferred tasks, so no waiting frame outlives the test and the
// next test starts on a quiet event loop.
class SettleAfterEachTest final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (int round = 0; round < 100; ++round) {
            QCoreApplication::sendPostedEvents();
            if (zt::drainMicrotasks() == 0)
                break;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettleAfterEachTest);
    return RUN_ALL_TESTS();
}
