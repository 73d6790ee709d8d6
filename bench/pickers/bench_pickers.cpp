// The metadata-definitions picker over 5,000 definitions of customer 2 (the loopback test
// server as a process of its own with the demo tenant and the bench's definitions; anna of
// Porvelt signed in; offscreen): from making the dialog until the window's first update that
// drew it has ended, and from one letter typed into its search field until the filtered lists
// were drawn. The baseline, in the same process and window: two QListWidgets filled with the
// same labels, and the same letter's filter applied by hiding their rows. Goals: the picker at
// most 3 times the baseline, opening under 300 ms, a keystroke under 100 ms.
#include "../common/bench_demo_world.h"
#include "../common/bench_first_paint.h"
#include "../common/bench_metadata_form.h"
#include "../common/bench_summary.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListView>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

namespace zt::bench {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr qint64 kCustomer = 2;
constexpr qint64 kFirstDefinition = 81000;
constexpr int kDefinitions = 5000;
constexpr int kChosen = 20; // the record's definitions, the first ones
const QString kLetter = u"7"_s;

QList<BenchField> definitions()
{
    QList<BenchField> all;
    all.reserve(kDefinitions);
    for (int i = 0; i < kDefinitions; ++i)
        all.append({.name = "bench_definitie_" + QByteArray::number(i),
                    .valueType = "String",
                    .inputType = "TextInput",
                    .value = "\"\""});
    return all;
}

SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static DemoServer server(
        demoFixturesWith(fixtures, u"bench_pickers.json"_s,
                         "{\"CorvaneMetadataDefinition\": [" +
                             definitionsJsonOf(definitions(), kFirstDefinition) + "]}"));
    static SignedInWorld *instance = annaSignedIn(server.address());
    return instance;
}

MetadataDefinitionsStore &store()
{
    return world()->controller->scope().read<MetadataDefinitionsStore>();
}

void prepare()
{
    static const bool prepared = [] {
        loadDefinitions(store(), kCustomer, kFirstDefinition + kDefinitions - 1);
        return true;
    }();
    (void)prepared;
}

// The record the picker edits: a folder with the first definitions.
CorvaneFolder &record()
{
    static CorvaneFolder folder = [] {
        CorvaneFolder f = CorvaneFolder::empty();
        f.id = 1;
        QList<qint64> ids;
        for (int i = 0; i < kChosen; ++i)
            ids.append(kFirstDefinition + i);
        f.metadataDefinitionIds = ids;
        return f;
    }();
    return folder;
}

// Gives what must be drawn once it is complete (nullptr before).
using Content = std::function<QWidget *()>;

// What one side put into the window, and what a letter typed into its search does, giving
// what must be drawn again.
struct Side
{
    QWidget *content = nullptr;
    std::function<Content()> type;
};

// A shown window in the signed-in scope, with nothing in it yet.
std::unique_ptr<QWidget> shownWindow(QHBoxLayout *&row)
{
    auto window = std::make_unique<QWidget>();
    new ZTProvider(window.get(), &world()->controller->scope());
    row = new QHBoxLayout(window.get());
    window->resize(1280, 768);
    window->show();
    settle();
    return window;
}

// Seconds from make until the first update of the window that drew the content it gave ended;
// negative: never.
double untilDrawn(QWidget &window, const std::function<Content()> &make)
{
    QElapsedTimer clock;
    Content content;
    FirstContentPaint watch(
        window, [&content] { return content ? content() : nullptr; }, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    content = make();
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

Side picker(QHBoxLayout &row)
{
    auto *dialog = new ZTMetadataDefinitionsPickerDialog(
        {.record = record(), .store = &store(), .closeDelay = 0ms, .filterDelay = 0ms});
    row.addWidget(dialog);
    return {.content = dialog, .type = [dialog]() -> Content {
                ZTListbox *left = dialog->picklist()->leftList();
                const qsizetype before = left->rows().size();
                dialog->filterField()->searchFor(kLetter);
                return [left, before]() -> QWidget * {
                    return left->rows().size() < before ? left->view() : nullptr;
                };
            }};
}

Side listWidgets(QHBoxLayout &row)
{
    auto *pair = new QWidget;
    auto *lists = new QHBoxLayout(pair);
    auto *left = new QListWidget(pair);
    auto *right = new QListWidget(pair);
    const QList<qint64> &chosen = *record().metadataDefinitionIds;
    for (const RecordPtr<CorvaneMetadataDefinition> &definition : store().find()) {
        (chosen.contains(*definition->id) ? right : left)
            ->addItem(ZTMetadataDefinitionsPickerDialog::shownLabel(*definition));
    }
    lists->addWidget(left);
    lists->addWidget(right);
    row.addWidget(pair);
    return {.content = pair, .type = [left, right]() -> Content {
                for (QListWidget *list : {left, right}) {
                    for (int i = 0; i < list->count(); ++i)
                        list->setRowHidden(i, !list->item(i)->text().contains(kLetter));
                }
                return [left]() -> QWidget * { return left; };
            }};
}

void measureOpen(benchmark::State &state, Side (*fill)(QHBoxLayout &))
{
    prepare();
    measureFirstPaint(state, [fill] {
        QHBoxLayout *row = nullptr;
        std::unique_ptr<QWidget> window = shownWindow(row);
        const double seconds = untilDrawn(*window, [&]() -> Content {
            QWidget *content = fill(*row).content;
            return [content] { return content; };
        });
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    });
}

void measureKeystroke(benchmark::State &state, Side (*fill)(QHBoxLayout &))
{
    prepare();
    measureFirstPaint(state, [fill] {
        QHBoxLayout *row = nullptr;
        std::unique_ptr<QWidget> window = shownWindow(row);
        const Side side = fill(*row);
        settle();
        const double seconds = untilDrawn(*window, side.type);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seconds;
    });
}

void BM_OpenDefinitionsPicker(benchmark::State &state)
{
    measureOpen(state, &picker);
}
void BM_OpenTwoListWidgets(benchmark::State &state)
{
    measureOpen(state, &listWidgets);
}
void BM_KeystrokeDefinitionsPicker(benchmark::State &state)
{
    measureKeystroke(state, &picker);
}
void BM_KeystrokeTwoListWidgets(benchmark::State &state)
{
    measureKeystroke(state, &listWidgets);
}

BENCHMARK(BM_OpenDefinitionsPicker)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTwoListWidgets)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeDefinitionsPicker)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeTwoListWidgets)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt::bench

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    using zt::bench::printRatio;
    printRatio(summary, "definitions picker open / two list widgets", "BM_OpenDefinitionsPicker",
               "BM_OpenTwoListWidgets", "goal at most 3");
    printRatio(summary, "picker keystroke / list widgets' filter", "BM_KeystrokeDefinitionsPicker",
               "BM_KeystrokeTwoListWidgets", "goal at most 3");
    for (const auto &[name, what, goal] :
         {std::tuple{"BM_OpenDefinitionsPicker", "definitions picker open, 5,000", "under 300 ms"},
          std::tuple{"BM_KeystrokeDefinitionsPicker", "definitions picker keystroke",
                     "under 100 ms"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %8.1f ms  (goal %s)\n", what, *seconds * 1e3, goal);
    }
    return 0;
}
