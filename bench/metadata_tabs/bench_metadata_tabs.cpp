// A store record ("DNA") of 400 text fields in 12 sections (2 sub-tabs of 6 sections under the
// address tab), shown read-only by a metadata container in a scrolled window: from
// setSettings until the window's first update that draws the fields has ended, with the
// store-record tabs (root folder and media folder looked up, tabs built at once) against the
// plain form of the same record. The loopback test server runs as a process of its own with
// the demo tenant; anna of Porvelt is signed in; the window is offscreen. Each iteration shows
// the record in a fresh window. Goal: the tabs take at most 1.5x the plain form.
// Also rq's store record of 400 fields (five equipment groups of 40, their switches and 195
// other fields, two switches off) in the record editor's form, with the rq edition's
// visibility provider against the base provider of the same record (goal: at most 1.2x).
// Also the newspaper columns of 200 blocks (a plain loop).
#include "../common/bench_demo_world.h"
#include "../common/bench_metadata_form.h"
#include "../common/bench_summary.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/editions/zt_edition_configurations.h"
#include "core/editions/zt_rq_visibility_provider.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/json_value.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/layout/zt_news_paper_layout.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_tabs.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kCustomer = 2;
constexpr qint64 kDnaFolder = 1004;
// No media folder on the server: the lookup answers, empty.
constexpr qint64 kRecordId = 61000;
constexpr qint64 kFirstDefinition = 60000;
constexpr int kFields = 400;
constexpr int kSubTabs = 2;
constexpr int kSectionsPerSubTab = 6;
constexpr int kSections = kSubTabs * kSectionsPerSubTab;

QString fieldName(int i)
{
    const int section = i * kSections / kFields;
    return u"dna_ad_deel%1_sectie%2_f%3"_s.arg(section / kSectionsPerSubTab + 1)
        .arg(section % kSectionsPerSubTab + 1)
        .arg(i);
}

QList<bench::BenchField> fields()
{
    QList<bench::BenchField> all;
    for (int i = 0; i < kFields; ++i)
        all.append({.name = fieldName(i).toUtf8(),
                    .valueType = "String",
                    .inputType = "TextInput",
                    .value = "\"Waarde " + QByteArray::number(i) + "\""});
    return all;
}

QByteArray recordJson()
{
    return bench::fileJsonOf(kRecordId, "9001.json", kDnaFolder, fields(), kFirstDefinition, 70000);
}

// The client's default tabs, and the address tab with its two sub-tabs of six sections.
JsonMap labels()
{
    QByteArray json(R"({"xx": {"_text": "Algemeen", "_sortKey": "#1"},
                        "ff": {"_text": "Media", "_sortKey": "#2"},
                        "ad": {"_text": "Adres", "_sortKey": "#3")");
    for (int s = 1; s <= kSubTabs; ++s) {
        json += ", \"deel" + QByteArray::number(s) + "\": {\"_text\": \"Deel " +
                QByteArray::number(s) + "\", \"_sortKey\": \"" + QByteArray::number(s) + "\"";
        for (int t = 1; t <= kSectionsPerSubTab; ++t)
            json += ", \"sectie" + QByteArray::number(t) + "\": {\"_text\": \"Sectie " +
                    QByteArray::number(t) + "\", \"_sortKey\": \"" + QByteArray::number(t) + "\"}";
        json += "}";
    }
    json += "}}";
    return *parseJson(QByteArrayView(json)).toMap();
}

// Rq's store: each equipment group's switch and its 40 fields, then the other fields; the
// ceiling boards and the pavement signs are absent, so 80 fields start hidden.
constexpr qint64 kRqRecordId = 61001;
constexpr qint64 kRqFirstDefinition = kFirstDefinition + kFields;
constexpr int kGroupFields = 40;

QList<bench::BenchField> rqFields()
{
    QList<bench::BenchField> all;
    const auto &groups = RqVisibilityProvider::groups();
    for (const RqVisibilityProvider::Group &group : groups) {
        const bool present = group.switchField != u"dna_sm_plafondborden_aanwezig" &&
                             group.switchField != u"dna_sm_stoepborden_aanwezig";
        all.append({.name = group.switchField.toString().toUtf8(),
                    .valueType = "bool",
                    .inputType = "CheckBox",
                    .value = present ? "\"true\"" : "\"false\""});
        for (int i = 0; i < kGroupFields; ++i)
            all.append({.name = (group.prefix.toString() + u"veld%1"_s.arg(i)).toUtf8(),
                        .valueType = "String",
                        .inputType = "TextInput",
                        .value = "\"Waarde " + QByteArray::number(i) + "\""});
    }
    for (int i = int(all.size()); i < kFields; ++i)
        all.append({.name = u"dna_ov_overig_veld%1"_s.arg(i).toUtf8(),
                    .valueType = "String",
                    .inputType = "TextInput",
                    .value = "\"Waarde " + QByteArray::number(i) + "\""});
    return all;
}

QByteArray rqRecordJson()
{
    return bench::fileJsonOf(kRqRecordId, "5199.json", kDnaFolder, rqFields(), kRqFirstDefinition,
                             71000);
}

bench::SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static bench::DemoServer server([] {
        return bench::demoFixturesWith(
            fixtures, u"bench_metadata_tabs.json"_s,
            "{\"CorvaneMetadataDefinition\": [" +
                bench::definitionsJsonOf(fields(), kFirstDefinition) + ", " +
                bench::definitionsJsonOf(rqFields(), kRqFirstDefinition) + "], \"CorvaneFile\": [" +
                recordJson() + ", " + rqRecordJson() + "]}");
    }());
    static bench::SignedInWorld *instance = bench::annaSignedIn(server.address());
    return instance;
}

using bench::FirstContentPaint;
using bench::runUntil;
using bench::settle;

std::shared_ptr<const CorvaneFile> g_record;

// Seconds from setSettings to the end of the first update that drew the fields; negative when
// they were not shown.
double showOnce(bool withTabs)
{
    const ZTProvider &scope = world()->controller->scope();
    auto window = std::make_unique<QWidget>();
    new ZTProvider(window.get(), &scope);
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto *container = new ZTMetadataContainer(
        componentContextOf(scope), nullptr, {.tabsFirstBuildDelay = std::chrono::milliseconds(0)});
    column->addWidget(new ZTScrollContainer(container));
    window->resize(1280, 768);
    window->show();
    settle();

    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::view;
    settings->viewType = ViewType::form;
    settings->withTabs = withTabs;
    settings->readOnly = true;
    settings->labels = labels();
    settings->metadataDefinitionsStore = &scope.read<MetadataDefinitionsStore>();
    settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(scope.read<FoldersStore>());
    settings->setEntity(std::shared_ptr<const IDatabaseObject>(g_record));

    const auto content = [container, withTabs]() -> QWidget * {
        if (!withTabs)
            return container->layout().entries.size() >= kFields ? container->content() : nullptr;
        const auto *tabs = container->findChild<ZTMetadataTabs *>();
        return tabs && tabs->phase() == ZTMetadataTabs::Phase::tabs ? tabs->tabs() : nullptr;
    };
    QElapsedTimer clock;
    FirstContentPaint watch(*window, content, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    container->setSettings(std::move(settings));
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

void measure(benchmark::State &state, bool withTabs)
{
    bench::measureFirstPaint(state, [withTabs] { return showOnce(withTabs); });
}

void BM_FirstPaintStoreTabs(benchmark::State &state)
{
    measure(state, true);
}

void BM_FirstPaintStorePlain(benchmark::State &state)
{
    measure(state, false);
}

std::shared_ptr<const CorvaneFile> g_rqRecord;

// The app-wide hooks with rq's visibility provider, or the base hooks.
void installHooks(bool rq)
{
    const ZTProvider &scope = world()->controller->scope();
    auto *callbacks = scope.maybeOf<ZTCustomerCallbackProviders>();
    if (rq)
        callbacks->importFrom(RqCallbackProviders(scope.maybeOf<MetadataDefinitionsStore>()));
    else
        callbacks->importFrom(ZTCustomerCallbackProviders());
}

// The editor's form of rq's store in a fresh window, its settings set once the clock runs.
struct RqForm
{
    std::unique_ptr<QWidget> window;
    ZTMetadataContainer *container = nullptr;

    RqForm()
        : window(std::make_unique<QWidget>())
    {
        const ZTProvider &scope = world()->controller->scope();
        new ZTProvider(window.get(), &scope);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        container = new ZTMetadataContainer(componentContextOf(scope), nullptr);
        column->addWidget(new ZTScrollContainer(container));
        window->resize(1280, 768);
        window->show();
        settle();
    }
    ~RqForm()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void open() const
    {
        const ZTProvider &scope = world()->controller->scope();
        auto settings = std::make_shared<ZTMetadataSettings>();
        settings->mode = ZTMetadataContainerMode::edit;
        settings->viewType = ViewType::form;
        settings->rootFolderName = u"DNA"_s;
        settings->metadataDefinitionsStore = &scope.read<MetadataDefinitionsStore>();
        settings->parentFolderNames =
            ZTMetadataSettings::fromFoldersStore(scope.read<FoldersStore>());
        settings->setEntity(std::shared_ptr<IDatabaseObject>(g_rqRecord->cloneObject()));
        container->setSettings(std::move(settings));
    }
    QWidget *formContent() const
    {
        return container->layout().entries.size() >= kFields ? container->content() : nullptr;
    }
};

// Seconds until content painted after start ran; negative when it never was.
double timePaint(QWidget &window, const std::function<QWidget *()> &content,
                 const std::function<void()> &start)
{
    QElapsedTimer clock;
    FirstContentPaint watch(window, content, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    start();
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

double openRqOnce(bool rq)
{
    installHooks(rq);
    RqForm form;
    return timePaint(
        *form.window, [&form] { return form.formContent(); }, [&form] { form.open(); });
}

void BM_FirstPaintRqStoreVisibility(benchmark::State &state)
{
    bench::measureFirstPaint(state, [] { return openRqOnce(true); });
}

void BM_FirstPaintRqStoreBase(benchmark::State &state)
{
    bench::measureFirstPaint(state, [] { return openRqOnce(false); });
}

void BM_NewsPaperColumns200(benchmark::State &state)
{
    QList<int> weights;
    for (int i = 0; i < 200; ++i)
        weights.append((i * 7 + i / 13) % 20 + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(newsPaperColumns(weights, 1600, 420));
}

BENCHMARK(BM_FirstPaintStoreTabs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintStorePlain)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintRqStoreVisibility)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintRqStoreBase)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewsPaperColumns200)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::world(); // the server and the sign-in before anything is timed
    zt::g_record =
        std::make_shared<const zt::CorvaneFile>(zt::CorvaneFile::fromJsonText(zt::recordJson()));
    zt::g_rqRecord =
        std::make_shared<const zt::CorvaneFile>(zt::CorvaneFile::fromJsonText(zt::rqRecordJson()));
    zt::bench::loadDefinitions(
        zt::world()->controller->scope().read<zt::MetadataDefinitionsStore>(), zt::kCustomer,
        zt::kRqFirstDefinition + zt::kFields - 1);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    for (const char *name : {"BM_FirstPaintStoreTabs", "BM_FirstPaintStorePlain"}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms\n",
                        (std::string("400-field store record until painted, ") +
                         (name == std::string("BM_FirstPaintStoreTabs") ? "tabs" : "plain"))
                            .c_str(),
                        *seconds * 1e3);
    }
    zt::bench::printRatio(summary, "store record first paint, tabs / plain",
                          "BM_FirstPaintStoreTabs", "BM_FirstPaintStorePlain", "goal at most 1.5");
    if (const double *seconds = summary.seconds("BM_FirstPaintRqStoreVisibility"))
        std::printf("figure: %-52s %6.1f ms\n", "rq store until painted, rq visibility",
                    *seconds * 1e3);
    if (const double *seconds = summary.seconds("BM_FirstPaintRqStoreBase"))
        std::printf("figure: %-52s %6.1f ms\n", "rq store until painted, base visibility",
                    *seconds * 1e3);
    zt::bench::printRatio(summary, "rq store first paint, rq / base visibility",
                          "BM_FirstPaintRqStoreVisibility", "BM_FirstPaintRqStoreBase",
                          "goal at most 1.2");
    if (const double *seconds = summary.seconds("BM_NewsPaperColumns200"))
        std::printf("figure: %-52s %6.1f us\n", "newspaper columns of 200 blocks", *seconds * 1e6);
    return 0;
}
