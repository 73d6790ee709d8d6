// The combo box editor over 5,000 options with labels in both languages, from construction
// through its deferred load until its menu is open, against a bare drop-down opened on the same
// 5,000 plain texts (goal: at most 1.5 times the drop-down); each editor reads and sorts the
// options, making each label once with the order. And the multi combo box's selected text with
// 500 of its options ticked.
#include "../common/bench_first_paint.h"
#include "bench_metadata_fields.h"

#include "core/metadata/metadata_parameters.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/dropdown/zt_dropdown_list.h"
#include "widgets/metadata/zt_metadata_choices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt::bench::metadata_fields {
namespace {

// Two timed benchmarks go through one routine that builds a drop-down in a fresh window, waits
// until it is ready, opens its menu and reports the elapsed time itself, so both sides of the
// printed ratio cover the same steps. The generated settings text feeds the combo box and the
// multi combo box through a small holder of a definition and a record. The third benchmark loads
// its editor before its loop and repeats just the call for the selected text. A static
// registration object adds the printer that main calls after the benchmarks.
constexpr int kOptions = 5'000;
constexpr int kTicked = 500;

using namespace Qt::StringLiterals;
using bench::runUntil;

// Used both for the stored options and for the ticked values, so that every ticked value matches
// an option.
QString choiceValueAt(int i)
{
    return u"optie-"_s + QString::number(i);
}

// The sort keys run against the stored order, so that sorting has work to do.
const QString &choiceSettings()
{
    // Built on the first call and kept for the whole run. The benchmarks make their field before
    // any clock starts, so building this text is not timed.
    static const QString settings = [] {
        QString out = u"{\"objects\": ["_s;
        for (int i = 0; i < kOptions; ++i) {
            if (i)
                out += u',';
            // The padding to five digits makes text order equal number order: option 0 gets
            // "05000" and option 4999 gets "00001", so the last stored option sorts first. More
            // than 99,999 options would need a wider pad.
            out += u"{\"active\": true, \"key\": \"k%1\", \"value\": \"%2\", \"sortKey\": "
                   "\"%3\", \"label\": {\"en_US\": \"Option %1\", \"nl_NL\": \"Optie %1\"}}"_s.arg(
                       QString::number(i), choiceValueAt(i),
                       QString::number(kOptions - i).rightJustified(5, u'0'));
        }
        out += u"]}"_s;
        return out;
    }();
    return settings;
}

struct ChoiceBenchField
{
    explicit ChoiceBenchField(const QString &inputType)
    {
        definition = CorvaneMetadataDefinition::empty();
        definition.name = u"keuze"_s;
        definition.inputType = inputType;
        definition.settings = JsonBlob::fromString(choiceSettings());
        record = IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    }
    // Each call builds a new map over the same record and definition, so the editors of successive
    // iterations all work on one record.
    MetadataEditorParameters parameters() const
    {
        JsonMap map;
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        return MetadataEditorParameters::fromMap(map);
    }

    CorvaneMetadataDefinition definition;
    std::shared_ptr<IDatabaseObject> record;
};

// Makes the drop-down by `make` in a fresh shown window (which places it), runs until `ready`,
// opens its menu and times all of it.
void timeOpened(benchmark::State &state, const std::function<ZTDropdown *(QWidget *)> &make,
                const std::function<bool()> &ready)
{
    auto window = std::make_unique<QWidget>();
    new QVBoxLayout(window.get());
    window->resize(400, 300);
    window->show();
    // The condition never holds, so this just runs events up to the time limit and keeps the work
    // of showing the window out of the measurement.
    runUntil([] { return false; }, 50);

    QElapsedTimer clock;
    clock.start();
    // Called with the clock running, so whatever the callback does, including adding the widget to
    // the layout, counts.
    ZTDropdown *dropdown = make(window.get());
    if (!runUntil(ready, 30'000)) {
        state.SkipWithError("the drop-down did not load");
        return;
    }
    QMenu *menu = dropdown->openMenu();
    const ZTDropdownList *list = dropdown->list();
    // The rows come from the drop-down's own list if it has one, otherwise from the menu's
    // actions. With neither, the count is 0 and the check below reports an error.
    const auto shown = list ? list->model()->rowCount() : menu ? menu->actions().size() : 0;
    if (shown != kOptions) {
        state.SkipWithError("the menu did not open with every option");
        return;
    }
    // The benchmark library takes seconds, so 12,500,000 ns becomes 0.0125. The clock is read
    // before the clean-up, which therefore stays out of the figure.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    // The events the menu posted go out first: a widget deleted with events still queued
    // searches the whole queue.
    QCoreApplication::sendPostedEvents();
    menu->close();
    QCoreApplication::sendPostedEvents();
    window.reset();
    // Qt holds back deferred deletes from a plain sendPostedEvents call, so they are asked for by
    // type. Otherwise leftovers of this window could burden the next iteration.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ComboBoxEditor5000Opened(benchmark::State &state)
{
    const ChoiceBenchField field(u"ComboBox"_s);
    for (auto _ : state) {
        // Both callbacks capture this by reference. The routine calls the first, which sets it,
        // before it asks the second, so the null is not dereferenced.
        ZTMetadataEditorComboBox *editor = nullptr;
        timeOpened(
            state,
            [&](QWidget *window) {
                editor = new ZTMetadataEditorComboBox(u"k"_s, field.parameters());
                window->layout()->addWidget(editor);
                return editor->dropdown();
            },
            [&] { return editor->isLoaded(); });
    }
}

void BM_Dropdown5000PlainOpened(benchmark::State &state)
{
    QStringList texts;
    for (int i = 0; i < kOptions; ++i)
        texts.append(u"Optie "_s + QString::number(i));
    for (auto _ : state) {
        timeOpened(
            state,
            [&](QWidget *window) {
                // The option list is built inside the timed callback, because the editor on the
                // other side also has to make its options from the settings. The plain texts are
                // made beforehand.
                QList<ZTDropdownOption> options;
                options.reserve(kOptions);
                for (const QString &text : texts)
                    options.append({.value = text, .label = [text] { return text; }});
                auto *dropdown = new ZTDropdown(
                    {.options = std::move(options),
                     .child = new ZTDropdownSelectedItem({.label = [] { return u"--"_s; }})});
                window->layout()->addWidget(dropdown);
                return dropdown;
            },
            [] { return true; });
    }
}

void BM_MultiComboBoxSelectedText500(benchmark::State &state)
{
    ChoiceBenchField field(u"MultiComboBox"_s);
    QStringList ticked;
    // The step is 5,000 / 500 = 10, which ticks options 0, 10, 20 and so on up to 4,990, spread
    // over the whole list without duplicates.
    for (int i = 0; i < kTicked; ++i)
        ticked.append(choiceValueAt(i * (kOptions / kTicked)));
    // Stored under the definition's name, and before the editor is constructed on this record.
    field.record->setField(field.definition.name, ticked);
    ZTMetadataEditorMultiComboBox editor(u"k"_s, field.parameters());
    if (!runUntil([&] { return editor.isLoaded(); }, 30'000)) {
        state.SkipWithError("the editor did not load");
        return;
    }
    for (auto _ : state) {
        const QString text = editor.selectedText();
        // 500 labels joined by ", " hold 499 separators, and no generated label contains a comma,
        // so a missing label shows up in the count.
        if (text.count(u", "_s) != kTicked - 1)
            state.SkipWithError("not every ticked option is in the text");
        benchmark::DoNotOptimize(text);
    }
}

// Manual time makes the library use the value given to SetIterationTime. The iteration count is
// fixed because each one also spends untimed work on a window.
BENCHMARK(BM_ComboBoxEditor5000Opened)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dropdown5000PlainOpened)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiComboBoxSelectedText500)->Unit(benchmark::kMillisecond);

// Constructed before main runs, which puts the printer in the shared list; the lambda itself runs
// once the summary exists.
const FigureRegistration choiceFigures{[](const Summary &summary) {
    for (const auto &[name, label] :
         {std::pair{"BM_ComboBoxEditor5000Opened", "combo box editor, 5,000 options, opened"},
          std::pair{"BM_Dropdown5000PlainOpened", "drop-down, 5,000 plain texts, opened"},
          std::pair{"BM_MultiComboBoxSelectedText500", "multi combo selected text, 500 ticked"}}) {
        // The name is looked up as text, so renaming a benchmark function means changing it here
        // and in the ratio below. A null result leaves its line out.
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.2f ms\n", label, *seconds * 1e3);
    }
    printRatio(summary, "combo box editor / drop-down, 5,000 opened", "BM_ComboBoxEditor5000Opened",
               "BM_Dropdown5000PlainOpened", "goal at most 1.5");
}};

} // namespace
} // namespace zt::bench::metadata_fields
