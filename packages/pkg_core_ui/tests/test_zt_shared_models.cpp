/*
 * Checks that the shared models notify on each set, that preferences read back what was written,
 * and that post-frame callbacks run from the event loop while their host lives. The preferences
 * test first points the settings at a temporary folder, and the callback test owns its host so
 * that it can destroy it with a callback still waiting.
 */
#include "pkg_core_ui/zt_post_frame_callback_mixin.h"
#include "pkg_core_ui/zt_preferences.h"
#include "pkg_core_ui/zt_shared_models.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "finish_task.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

class Host final : public QWidget, public ZTPostFrameCallbackMixin
{
public:
    // The QWidget base is complete before the mixin receives this. The log is borrowed and must
    // outlive the host.
    explicit Host(QStringList *log)
        : ZTPostFrameCallbackMixin(this)
        , m_log(log)
    {}

protected:
    void postFrameRebuild() override { *m_log << QStringLiteral("rebuild"); }

private:
    QStringList *m_log;
};

} // namespace

TEST(ZTValidationReportModel, NotifiesOnEverySetUntilDisposed)
{
    ZTValidationReportModel model;
    int notified = 0;
    // Starts as true so that the final false can come only from the handler, which must see the
    // new value already stored when it is notified.
    bool sawReport = true;
    QObject::connect(&model, &ZTChangeNotifier::changed, &model, [&] {
        ++notified;
        sawReport = model.report().has_value();
    });
    model.setReport(JsonMap());
    // An equal value is set again: it still counts as a change, which makes three notices in all.
    model.setReport(JsonMap());
    model.setReport(std::nullopt);
    EXPECT_EQ(notified, 3);
    EXPECT_FALSE(sawReport);

    ZTHistoryDiffModel diff;
    diff.dispose();
    // A disposed model still takes the value.
    diff.setDiff(JsonList{});
    EXPECT_TRUE(diff.diff().has_value());
}

TEST(ZTPreferences, ReadsBackWhatWasSet)
{
    QTemporaryDir dir;
    // Has to come before the first settings object is made, since setPath does not affect existing
    // ones. It has no effect on the native format on Windows and macOS.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    EXPECT_FALSE(finish(ZTPreferences::getString(QStringLiteral("never"))).has_value());
    [&]() -> QCoro::Task<> {
        co_await ZTPreferences::set(QStringLiteral("locale"), QStringLiteral("nl_NL"));
    }();
    EXPECT_EQ(finish(ZTPreferences::getString(QStringLiteral("locale"))), "nl_NL");
}

TEST(ZTPostFrameCallbackMixin, RunsAfterTheFrameInOrderOnlyWhileTheHostLives)
{
    QStringList log;
    auto host = std::make_unique<Host>(&log);
    host->postFrameCallback([&] { log << QStringLiteral("first"); });
    host->postFrameCallback([&] { log << QStringLiteral("second"); });
    EXPECT_TRUE(log.isEmpty());
    QCoreApplication::processEvents();
    // The rebuild follows each callback separately, not once after both.
    EXPECT_EQ(log, (QStringList{"first", "rebuild", "second", "rebuild"}));

    log.clear();
    host->postFrameCallback([&] { log << QStringLiteral("late"); });
    // The callback is still queued when the host dies and must be dropped, not run on a dead
    // widget.
    host.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.isEmpty());
}
