// The test workbench's text page, offscreen and without a server. Choosing "MD textInput"
// until the page is painted, against its sixteen components and its definition form made by
// the registry's constructors with the same parameters in a plain column and painted (goal: at
// most 1.25 times). A change reported by the plain-text editor until its variant's rows are
// repainted, against that editor alone given the value until painted (goal: at most 1.5 times).
#include "../common/bench_first_paint.h"
#include "../common/bench_summary.h"

#include "application/applications/test_workbench/zt_test_metadata_page.h"
#include "application/applications/test_workbench/zt_test_pages.h"
#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_forms.h"
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_metadata_page_state.h"
#include "core/test_workbench/zt_test_settings_model.h"
#include "pkg_core/logging.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/records/entity_records.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace zt::bench_workbench {
namespace {

using bench::FirstContentPaint;
using bench::runUntil;

// Used for both the spec lookup and the page maker, so the page and the plain column are built
// from the same entry.
const QString kEntry = QStringLiteral("MD textInput");

const ZTTestMetadataPageSpec &textPage()
{
    // The entry must be among the specs, because the result of find is dereferenced directly.
    return *ZTTestMetadataPageSpecs::find(kEntry);
}

// A shown window whose scope holds the form rows' model, settled before the clock starts.
struct Window
{
    Window()
    {
        (new ZTProvider(&widget))->provide<ZTFormFieldModel>([](const ZTProvider &) {
            return ZTFormFieldModel().copyWithForColumns(1240);
        });
        new QVBoxLayout(&widget);
        widget.resize(1280, 1600);
        widget.show();
        // The condition is never true, so the wait runs to its limit of 50 and the window's own
        // first paints are over before a measurement.
        runUntil([] { return false; }, 50);
    }
    // Runs the deletions still queued by deleteLater while the widget exists; the member is
    // destroyed only after this body.
    ~Window() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QWidget widget;
};

// Times `make` from its call until what it made is painted in the window.
double timePainted(Window &window, const std::function<QWidget *(QWidget *)> &make)
{
    // Declared before the paint watcher, which is handed the clock and a lambda that reads content
    // by reference. Content stays null until make returns.
    QElapsedTimer clock;
    QWidget *content = nullptr;
    FirstContentPaint paint(
        window.widget, [&] { return content; }, clock);
    // Installed on the application before the clock starts, so the set-up is not timed and a paint
    // during construction already passes through the filter.
    qApp->installEventFilter(&paint);
    clock.start();
    content = make(&window.widget);
    window.widget.layout()->addWidget(content);
    const bool painted = runUntil([&] { return paint.painted; }, 30'000);
    qApp->removeEventFilter(&paint);
    // paintedAt is in nanoseconds: 25,000,000 becomes 0.025 seconds. A content not painted within
    // the limit gives -1.
    const double seconds = painted ? double(paint.paintedAt) / 1e9 : -1;
    // Deleted after the time is taken, so teardown is not counted; this also takes it out of the
    // layout, and the next iteration starts with an empty window.
    delete content;
    return seconds;
}

// Each iteration makes a new page, so construction, layout and first paint are all in the time.
void BM_WorkbenchTextPageChosen(benchmark::State &state)
{
    Window window;
    bench::measureFirstPaint(state, [&] {
        return timePainted(window, [](QWidget *parent) {
            return ZTTestPages::make(kEntry, ZTTestAppServices{}, parent);
        });
    });
}

// The row's component as the page makes it: a fresh dummy record and definition over the
// model's settings and value, by the input type's registered constructor.
QWidget *plainComponent(const ZTTestRowSpec &row, const ZTTestSettingsModel &model,
                        const ZTMetadataTypeRegistration &registration)
{
    // Decides both the parameters set below and which of the registration's two constructors is
    // called.
    const bool editor = row.kind == ZTTestRowKind::editor;
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    record->setField(row.fieldName, model.value());
    CorvaneMetadataDefinition definition;
    definition.name = row.definitionName;
    definition.active = row.active;
    definition.settings = JsonBlob::fromMap(model.settings().data());
    JsonMap parameters;
    parameters.set(QStringLiteral("metadataDefinitionId"),
                   MetadataViewerParameters::definitionValue(definition));
    using Mode = ZTMetadataInputtypesEditorsTextInputMode;
    // An empty mode leaves the parameter out, so the constructor sees none. "password" and "uuid"
    // map to their own values and any other text to Mode::text.
    if (!row.mode.isEmpty())
        parameters.set(QStringLiteral("mode"),
                       ZTMetadataEditorTextInput::modeValue(
                           row.mode == QLatin1StringView("password") ? Mode::password
                           : row.mode == QLatin1StringView("uuid")   ? Mode::uuid
                                                                     : Mode::text));
    // An editor gets the record as a mutable pointer and a callback that does nothing, so a change
    // it reports goes no further.
    if (editor) {
        parameters.set(QStringLiteral("entity"), MetadataEditorParameters::entityValue(record));
        parameters.set(QStringLiteral("valueChangedCallback"),
                       MetadataEditorParameters::callbackValue(
                           [](IMetadataEditorComponent &, IMetadataEditorState &) {}));
    } else {
        // A viewer gets the record as a pointer to const. The move leaves the local pointer empty,
        // so it must stay the last use of record.
        parameters.set(QStringLiteral("entity"),
                       MetadataViewerParameters::entityValue(
                           std::shared_ptr<const IDatabaseObject>(std::move(record))));
    }
    const IWidgetFactory::Constructor &make = editor ? registration.editor : registration.viewer;
    // Made without a parent; the caller owns the component until it adds it to a layout, which
    // gives it one.
    return make(ZTComponentContext{}, QStringLiteral("test"), parameters, nullptr);
}

const ZTMetadataTypeRegistration &textRegistration()
{
    // The first row of this input type wins. Without one the program aborts, so a caller needs no
    // check of its own.
    for (const ZTMetadataTypeRegistration &row : ZTMetadataTypeRegistrations::instance().rows()) {
        if (row.inputType == QLatin1StringView("TextInput"))
            return row;
    }
    std::abort();
}

void BM_PlainTextComponentsPainted(benchmark::State &state)
{
    Window window;
    bench::measureFirstPaint(state, [&] {
        return timePainted(window, [](QWidget *parent) {
            auto *column = new QWidget(parent);
            auto *layout = new QVBoxLayout(column);
            // The models the page holds, so that the values are the same.
            ZTTestMetadataPageState models(textPage(), {});
            // One component per row in the page's order, each fed from the model its row names.
            // The models are built inside the timed function, so their cost counts too.
            for (const ZTTestRowSpec &row : textPage().rows)
                layout->addWidget(
                    plainComponent(row, *models.model(row.model), textRegistration()));
            MetadataFormParameters form;
            form.setSettings(models.model()->settings());
            form.setDebug(true);
            form.setOnValueChanged([](IMetadataFormState &) {});
            layout->addWidget(metadataFormConstructor(ZTMetadataFormKind::textInput)(
                ZTComponentContext{}, QStringLiteral("form"), form.map(), column));
            return column;
        });
    });
}

// The page shown and settled; each iteration reports a new text from the plain-text editor.
void BM_WorkbenchPlainTextChange(benchmark::State &state)
{
    Window window;
    // The cast is unchecked: kEntry must name an entry whose page is a ZTTestMetadataPage. The
    // page is made once, outside the timing, and kept for all iterations.
    auto *page = static_cast<ZTTestMetadataPage *>(
        ZTTestPages::make(kEntry, ZTTestAppServices{}, &window.widget));
    window.widget.layout()->addWidget(page);
    runUntil([] { return false; }, 100);
    // Counts on across iterations, so the texts run "typed 1", "typed 2" and no change repeats the
    // value before it.
    int round = 0;
    bench::measureFirstPaint(state, [&] {
        QElapsedTimer clock;
        // Asks the page for the component at each call instead of holding a pointer, so one
        // replaced by the change is still found.
        FirstContentPaint paint(
            window.widget, [&] { return page->component(9); }, clock);
        qApp->installEventFilter(&paint);
        clock.start();
        // Enters at the page's state without key events, so the time starts at the report of the
        // change.
        page->state()->editorChanged(0, FieldValue(QStringLiteral("typed %1").arg(++round)));
        const bool painted = runUntil([&] { return paint.painted; }, 30'000);
        qApp->removeEventFilter(&paint);
        // Deletes what the change left to deleteLater after the paint time is recorded, so it does
        // not weigh on the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return painted ? double(paint.paintedAt) / 1e9 : -1.0;
    });
}

void BM_PlainTextEditorAlone(benchmark::State &state)
{
    Window window;
    ZTTestMetadataPageState models(textPage(), {});
    QWidget *editor = plainComponent(textPage().rows.first(), *models.model(1), textRegistration());
    window.widget.layout()->addWidget(editor);
    runUntil([] { return false; }, 100);
    // The first row must be an editor, since the cast gives null for a component without this
    // interface.
    auto *input = dynamic_cast<IMetadataEditorState *>(editor);
    int round = 0;
    bench::measureFirstPaint(state, [&] {
        QElapsedTimer clock;
        FirstContentPaint paint(
            window.widget, [&] { return editor; }, clock);
        qApp->installEventFilter(&paint);
        clock.start();
        input->setValue(FieldValue(QStringLiteral("typed %1").arg(++round)));
        // Asks for a repaint even if setValue asked for none; otherwise the wait could run to its
        // limit. Several requests merge into one paint event.
        editor->update();
        const bool painted = runUntil([&] { return paint.painted; }, 30'000);
        qApp->removeEventFilter(&paint);
        return painted ? double(paint.paintedAt) / 1e9 : -1.0;
    });
}

// Manual time makes the library report the seconds measured here instead of the loop's own
// duration, which would include teardown. 0.025 seconds shows as 25 ms.
BENCHMARK(BM_WorkbenchTextPageChosen)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextComponentsPainted)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbenchPlainTextChange)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextEditorAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt::bench_workbench

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ProgramLook::install();
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::Logger::root().setLevel(zt::Level::WARNING);
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    // The names must match the registered functions. For example, 30 ms against 25 ms is a ratio
    // of 1.2, within the goal of 1.25.
    zt::bench::printRatio(summary, "The text page chosen until painted / its parts in a column",
                          "BM_WorkbenchTextPageChosen", "BM_PlainTextComponentsPainted",
                          "goal at most 1.25");
    zt::bench::printRatio(summary, "A plain-text change until its rows repainted / the editor",
                          "BM_WorkbenchPlainTextChange", "BM_PlainTextEditorAlone",
                          "goal at most 1.5");
    // The goals are only printed as text; a missed one does not change the exit code.
    return 0;
}
