// What controls cost: 100 buttons of each style in a column, and the signed-in desktop of a
// demo user whose customer has no edition of its own (the default scaffold and desktop from the
// shipped configuration), as the gallery's desktop page builds it over the loopback test
// server with the demo tenant. Each reports its widgets as a counter and the time from the
// first constructor until the window is laid out, polished and painted once (offscreen).
// The Files application of anna (Porvelt) is measured with "Voorjaar 2027" open, a folder of
// 57 listed files: from its constructor until that folder's rows are painted.
#include "../common/bench_demo_world.h"
#include "../common/bench_summary.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/root/server_connection_controller.h"
#include "application/startup/zt_startup.h"
#include "application/window/my_app.h"
#include "core/apps/zt_application_info.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme_model.h"
#include "core/theme/zt_themes.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/lists/zt_record_list.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt {
namespace {

using namespace std::chrono_literals;

constexpr int kButtons = 100;

// Lets the event loop lay out and polish what was shown, and delete what was let go.
void settle(int rounds = 3)
{
    // Handling one event can post others, hence several rounds. processEvents() called outside a
    // running event loop leaves deferred deletes in the queue, so they are sent explicitly;
    // without that, objects released with deleteLater() would pile up over the iterations.
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int widgetsIn(const QWidget &root)
{
    // findChildren() searches the whole tree but leaves out the root, which the 1 adds back.
    return 1 + static_cast<int>(root.findChildren<QWidget *>().size());
}

// Shows the window offscreen and paints it once, so that what is made lazily is counted.
void showAndPaint(QWidget &window, QSize size)
{
    // With this attribute show() still makes the widget visible to Qt, so layouts and polishing
    // run, but no window appears. It has to be set before show().
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    window.show();
    settle();
    // grab() renders the window and its children into a pixmap, so the painting does not depend on
    // the platform asking for it.
    benchmark::DoNotOptimize(window.grab());
}

// The models the controls read, as the program provides them above every window.
ZTProvider *programScope = nullptr;

// ---------------------------------------------------------------------------------------------

void BM_HundredButtons(benchmark::State &state)
{
    // The argument is the enum's integer value, as the registration's Arg() calls pass it.
    const auto style = static_cast<ZTButtonStyle>(state.range(0));
    int widgets = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto host = std::make_unique<QWidget>();
        // A child of host, so host.reset() deletes it along with the buttons. The style model goes
        // into this scope and not into programScope, so one run's style does not reach the next.
        auto *scope = new ZTProvider(host.get(), programScope);
        scope->provide<ZTButtonStyleModel>([style](const ZTProvider &) {
            return std::make_shared<ZTButtonStyleModel>(ZTButtonStyleModelInit{style, true});
        });
        auto *column = new QVBoxLayout(host.get());
        for (int i = 0; i < kButtons; ++i) {
            column->addWidget(new ZTButton({.onPressed = [] {},
                                            .label = fixedText(QStringLiteral("Save %1").arg(i)),
                                            .tooltip = fixedText(QStringLiteral("Saves it")),
                                            .icon = ZTControlIcons::save}));
        }
        // 40 px of height for each button, spacing included: 4000 px for the 100, so that the
        // whole column lies inside the window that is painted.
        showAndPaint(*host, {400, 40 * kButtons});
        // Manual timing counts only what is passed here, so counting the widgets and tearing them
        // down below stay out of the figure.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Takes off the host itself, which widgetsIn() counts, so that the figure per button is
        // not raised by it.
        widgets = widgetsIn(*host) - 1;
        host.reset();
        settle(1);
    }
    state.counters["widgets"] = widgets;
    state.counters["widgets_per_button"] = double(widgets) / kButtons;
}

// ---------------------------------------------------------------------------------------------

void BM_SignedInDesktop(benchmark::State &state)
{
    // Static, so that a further call of this function, as with repetitions, uses the same server.
    // Starting it and signing in happen before the clock and are not measured.
    static bench::DemoServer server(QStringLiteral(ZT_DEMO_FIXTURES));
    static bench::SignedInWorld *world = nullptr;
    if (!world) {
        world = new bench::SignedInWorld(server.address());
        if (!bench::signIn(*world, QStringLiteral("lotte@wendrik.example"),
                           QStringLiteral("demo-lotte-107"))) {
            state.SkipWithError("the demo server refused the sign-in");
            return;
        }
    }
    auto &observer = world->controller->scope().read<MyNavigatorObserver>();
    int widgets = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<MyApp>(
            startup::appRoutes(world->controller->context(), world->configuration),
            QList<MyNavigatorObserver *>{&observer},
            MyApp::Options{.upstream = &world->controller->scope(),
                           .context = world->controller->context()});
        showAndPaint(*window, {1280, 768});
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Unlike the buttons' count, this one includes the window itself.
        widgets = widgetsIn(*window);
        window.reset();
        settle(1);
    }
    state.counters["widgets"] = widgets;
}

// ---------------------------------------------------------------------------------------------

constexpr qint64 kCampagnes = 401;
constexpr qint64 kVoorjaar = 402; // 57 files listed

bool runUntil(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any event is handled, so one that already holds returns
    // without a turn of the loop.
    while (!condition() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Tested again, so that a change made in the last turn before the time ran out still counts.
    // The condition therefore runs at least twice on success and must have no side effects.
    return condition();
}

void BM_FilesAppFolderOpen(benchmark::State &state)
{
    static bench::DemoServer server(QStringLiteral(ZT_DEMO_FIXTURES));
    static bench::SignedInWorld *world = nullptr;
    if (!world) {
        world = new bench::SignedInWorld(server.address());
        if (!bench::signIn(*world, QStringLiteral("anna@porvelt.example"),
                           QStringLiteral("demo-anna-102"))) {
            state.SkipWithError("the demo server refused the sign-in");
            return;
        }
    }
    int widgets = 0;
    int listed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto window = std::make_unique<QWidget>();
        auto *scope = new ZTProvider(window.get(), &world->controller->scope());
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("bench-files-app");
        info.payload = QStringLiteral("{}");
        auto *app = qobject_cast<ZTFileSystemApp *>(ZTFileSystemApp::create(
            componentContextOf(*scope), info.componentId, info.toMap(), window.get()));
        column->addWidget(app);
        // This first paint, before any folder is opened, is part of the measured time.
        showAndPaint(*window, {1280, 768});
        const bool started = runUntil(
            [app] {
                // The list pointer is tested before it is read, as this runs while the application
                // is still loading.
                return app->state().settingsLoaded() && !app->state().busy() && app->folderList() &&
                       !app->folderList()->pageIds().isEmpty();
            },
            30'000);
        // Into "Campagnes", then its folder "Voorjaar 2027".
        auto entering = app->state().ON_ChildFolderClick(kCampagnes);
        // The parent id is part of the condition because the list of the level above is already
        // filled: without it, the wait could end on those old rows. When the start has failed, the
        // && skips this wait, and the next one too, instead of spending another 30 seconds on
        // each.
        const bool entered =
            started && runUntil(
                           [app] {
                               return !app->state().busy() &&
                                      app->state().foldersParentId() == kCampagnes &&
                                      !app->folderList()->pageIds().isEmpty();
                           },
                           30'000);
        auto selecting = app->state().ON_FolderSelectionChanged({kVoorjaar});
        const bool opened = entered && runUntil(
                                           [app] {
                                               // As above, the folder id ties the rows to the
                                               // folder just selected, 402, and not to files listed
                                               // earlier.
                                               return !app->state().busy() && app->fileList() &&
                                                      app->state().filesFolderId() == kVoorjaar &&
                                                      !app->fileList()->pageIds().isEmpty();
                                           },
                                           30'000);
        // SkipWithError() does not leave the loop by itself, hence the break. The window goes with
        // its unique_ptr, and the counters below keep the values of the last complete iteration,
        // or 0 if there was none.
        if (!opened) {
            state.SkipWithError("the Files application did not open the folder");
            break;
        }
        // The waits only see the state filled; this lays out and paints the rows, so it has to
        // come before the time is taken.
        showAndPaint(*window, {1280, 768});
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        widgets = widgetsIn(*window);
        // Read before window.reset(), which deletes app along with the window.
        listed = int(app->fileList()->unfilteredIds().size());
        window.reset();
        settle(1);
    }
    state.counters["widgets"] = widgets;
    state.counters["files"] = listed;
}

// Runs once for each of the three styles. The fixed number of iterations spares the trial runs the
// library otherwise makes to choose one.
BENCHMARK(BM_HundredButtons)
    ->ArgName("style")
    ->Arg(int(ZTButtonStyle::icon))
    ->Arg(int(ZTButtonStyle::outlined))
    ->Arg(int(ZTButtonStyle::filled))
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignedInDesktop)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilesAppFolderOpen)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    // Has to precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ZTProvider scope;
    // BM_HundredButtons hangs its scopes under this one; the other two benchmarks use the
    // signed-in controller's scope. It is a local of main, so the pointer holds for as long as the
    // benchmarks run.
    zt::programScope = &scope;
    auto *themes = scope.provide<zt::ZTThemeModel>([](const zt::ZTProvider &) {
        return std::make_shared<zt::ZTThemeModel>(
            zt::ZTThemes::forCustomer(QStringLiteral("Default")));
    });
    scope.provide<zt::ZTDarkModeModel>(
        [](const zt::ZTProvider &) { return std::make_shared<zt::ZTDarkModeModel>(); });
    scope.provide<zt::ZTLocaleModel>(
        [](const zt::ZTProvider &) { return std::make_shared<zt::ZTLocaleModel>(); });
    scope.provide<zt::ZTFormFieldModel>(
        [](const zt::ZTProvider &) { return std::make_shared<zt::ZTFormFieldModel>(); });
    // Applied before the first benchmark makes a widget, so that no iteration pays for the change
    // of theme.
    zt::ThemeQt::apply(themes->light());
    zt::bench::printCores();
    zt::bench::runBenchmarks(argc, argv);
    return 0;
}
