// An edit-mode form of 300 scalar fields of mixed types (numbers, dates, check boxes, text
// areas, e-mail, bilingual texts) shown by a metadata container in a scrolled window, from
// setSettings until the window's first update that drew the fields has ended, against 300 bare
// text inputs in the same window. The loopback test server runs as a process of its own with
// the demo tenant; anna of Porvelt is signed in; the window is offscreen. Each iteration shows
// the form in a fresh window. Goal: the editors take at most 2x the bare inputs.
#include "../common/bench_metadata_form.h"
#include "../common/bench_demo_world.h"
#include "bench_metadata_fields.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace zt::bench::metadata_fields {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kCustomer = 2;
constexpr qint64 kFolder = 404;
constexpr qint64 kRecordId = 62000;
constexpr qint64 kFirstDefinition = 63000;
constexpr int kFields = 300;

struct FieldType
{
    const char *inputType;
    const char *valueType;
    const char *value; // JSON text of the stored value
};

// The scalar types with editors, each a tenth or so of the form.
constexpr std::array kTypes{
    FieldType{"IntegerInput", "int", "\"42\""},
    FieldType{"FloatInput", "double", "\"3.25\""},
    FieldType{"CurrencyInput", "double", "\"1234.5\""},
    FieldType{"DateInput", "int", "\"1798761600000\""},
    FieldType{"DateTimeInput", "int", "\"1798794000000\""},
    FieldType{"CheckBox", "bool", "\"true\""},
    FieldType{"IntegerCheckBox", "int", "\"1\""},
    FieldType{"TextArea", "String", "\"Regel een\\nRegel twee\""},
    FieldType{"EMailInput", "String", "\"anna@porvelt.example\""},
    FieldType{"LocaleTextInput", "String",
              "\"{\\\"en_US\\\":\\\"House\\\",\\\"nl_NL\\\":\\\"Huis\\\"}\""},
};

const FieldType &typeOf(int i)
{
    return kTypes[std::size_t(i) % kTypes.size()];
}

QByteArray fieldName(int i)
{
    return "bench_veld_" + QByteArray::number(i);
}

QList<BenchField> fields()
{
    QList<BenchField> all;
    for (int i = 0; i < kFields; ++i)
        all.append({.name = fieldName(i),
                    .valueType = typeOf(i).valueType,
                    .inputType = typeOf(i).inputType,
                    .value = typeOf(i).value,
                    .settings = "{\"emptyAllowed\": true}"});
    return all;
}

QByteArray recordJson()
{
    return fileJsonOf(kRecordId, "velden.pdf", kFolder, fields(), kFirstDefinition, 72000);
}

SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static DemoServer server(demoFixturesWith(fixtures, u"bench_metadata_fields.json"_s,
                                              "{\"CorvaneMetadataDefinition\": [" +
                                                  definitionsJsonOf(fields(), kFirstDefinition) +
                                                  "], \"CorvaneFile\": [" + recordJson() + "]}"));
    static SignedInWorld *instance = annaSignedIn(server.address());
    return instance;
}

std::shared_ptr<const CorvaneFile> g_record;

// The server, the sign-in and the definitions, before the first form is timed.
void prepare()
{
    static const bool prepared = [] {
        world();
        g_record = std::make_shared<const CorvaneFile>(CorvaneFile::fromJsonText(recordJson()));
        loadDefinitions(world()->controller->scope().read<MetadataDefinitionsStore>(), kCustomer,
                        kFirstDefinition + kFields - 1);
        return true;
    }();
    (void)prepared;
}

// Seconds from the start until the end of the first update that drew the content; negative
// when it was not shown. fill puts the content into the window's scrolled column and gives a
// function that answers the content once it is complete.
double showOnce(const std::function<std::function<QWidget *()>(QVBoxLayout &)> &fill)
{
    const ZTProvider &scope = world()->controller->scope();
    auto window = std::make_unique<QWidget>();
    new ZTProvider(window.get(), &scope);
    auto *outer = new QVBoxLayout(window.get());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    outer->addWidget(new ZTScrollContainer(page));
    window->resize(1280, 768);
    window->show();
    settle();

    QElapsedTimer clock;
    std::function<QWidget *()> content;
    FirstContentPaint watch(
        *window, [&content] { return content ? content() : nullptr; }, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    content = fill(*column);
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

std::function<QWidget *()> editorsForm(QVBoxLayout &column)
{
    const ZTProvider &scope = world()->controller->scope();
    auto *container = new ZTMetadataContainer(componentContextOf(scope), nullptr);
    column.addWidget(container);
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->metadataDefinitionsStore = &scope.read<MetadataDefinitionsStore>();
    settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(scope.read<FoldersStore>());
    settings->setEntity(std::shared_ptr<IDatabaseObject>(g_record->cloneObject()));
    container->setSettings(std::move(settings));
    return [container]() -> QWidget * {
        return container->layout().entries.size() >= kFields ? container->content() : nullptr;
    };
}

std::function<QWidget *()> bareInputs(QVBoxLayout &column)
{
    auto *inputs = new QWidget;
    auto *rows = new QVBoxLayout(inputs);
    for (int i = 0; i < kFields; ++i)
        rows->addWidget(new ZTTextInput({.text = u"Waarde %1"_s.arg(i)}));
    column.addWidget(inputs);
    return [inputs] { return inputs; };
}

void measure(benchmark::State &state,
             const std::function<std::function<QWidget *()>(QVBoxLayout &)> &fill)
{
    prepare();
    measureFirstPaint(state, [&fill] { return showOnce(fill); });
}

void BM_FirstPaintScalarEditors(benchmark::State &state)
{
    measure(state, editorsForm);
}

void BM_FirstPaintBareTextInputs(benchmark::State &state)
{
    measure(state, bareInputs);
}

BENCHMARK(BM_FirstPaintScalarEditors)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaintBareTextInputs)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

const FigureRegistration figures{[](const Summary &summary) {
    for (const auto &[name, what] :
         {std::pair{"BM_FirstPaintScalarEditors", "300 scalar editors until painted"},
          std::pair{"BM_FirstPaintBareTextInputs", "300 bare text inputs until painted"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms\n", what, *seconds * 1e3);
    }
    printRatio(summary, "scalar editors / bare text inputs", "BM_FirstPaintScalarEditors",
               "BM_FirstPaintBareTextInputs", "goal at most 2");
}};

} // namespace

} // namespace zt::bench::metadata_fields
