#include "pkg_core/zt_microtask.h"
#include "zt_until.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;

namespace {

class NotedPaint final : public QWidget
{
public:
    QStringList *log = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        log->append(QStringLiteral("paint"));
    }
};

} // namespace

// A task asked after a change runs once the window has painted it, also when a plain deferred
// call asked later runs before the paint; a task whose context went runs not at all.
TEST(AfterPaintTest, ATaskRunsAfterThePendingPaintAndOnlyWhileItsContextLives)
{
    QStringList log;
    NotedPaint window;
    window.log = &log;
    window.resize(80, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("paint")); }));
    log.clear();

    auto gone = std::make_unique<QObject>();
    window.update();
    scheduleAfterPaint(&window, [&log] { log.append(QStringLiteral("after")); });
    scheduleAfterPaint(gone.get(), [&log] { log.append(QStringLiteral("gone")); });
    QMetaObject::invokeMethod(
        &window, [&log] { log.append(QStringLiteral("deferred")); }, Qt::QueuedConnection);
    gone.reset();
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("after")); }));
    EXPECT_EQ(log, (QStringList{QStringLiteral("deferred"), QStringLiteral("paint"),
                                QStringLiteral("after")}));
}
