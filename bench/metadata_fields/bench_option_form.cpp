// The combo-box definition form over 300 options, from construction until the window's first
// update that drew it, against 300 cards of four bare line edits in the same window (goal: at
// most 4 times the cards, and under 1 s); and one character typed into an option's value
// until the row has written it into its option (goal: under 30 ms, no other row made again).
// The window is offscreen; the forms' editors come from the program's registry.
#include "../common/bench_metadata_form.h"
#include "application/registry/zt_widget_factory.h"
#include "bench_metadata_fields.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata_forms/zt_metadata_option_forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt::bench::metadata_fields {
namespace bench_option_form {

using namespace Qt::StringLiterals;
using bench::runUntil;

constexpr int kOptions = 300;

JsonObjectV2 optionSettings()
{
    QString out = u"{\"defaultValue\": \"v0\", \"objects\": ["_s;
    for (int i = 0; i < kOptions; ++i) {
        if (i)
            out += u',';
        out += u"{\"active\": true, \"key\": \"k%1\", \"sortKey\": \"%2\", \"value\": \"v%1\", "
               "\"label\": {\"en_US\": \"Option %1\", \"nl_NL\": \"Optie %1\"}}"_s.arg(
                   QString::number(i), QString::number(i).rightJustified(3, u'0'));
    }
    return JsonObjectV2::fromJsonString(out + u"]}"_s);
}

ZTWidgetFactory &registry()
{
    static ZTWidgetFactory factory;
    return factory;
}

// A shown window with the registry in its scope and a scrolled column.
struct Window
{
    Window()
        : widget(std::make_unique<QWidget>())
    {
        (new ZTProvider(widget.get()))->provideExternal<IWidgetFactory>(&registry());
        auto *outer = new QVBoxLayout(widget.get());
        outer->setContentsMargins(0, 0, 0, 0);
        auto *page = new QWidget;
        column = new QVBoxLayout(page);
        outer->addWidget(new ZTScrollContainer(page));
        widget->resize(1280, 768);
        widget->show();
        settle();
    }
    ~Window()
    {
        widget.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<QWidget> widget;
    QVBoxLayout *column = nullptr;
};

ZTMetadataFormComboBox *makeForm(QVBoxLayout &column)
{
    MetadataFormParameters parameters;
    parameters.setSettings(optionSettings());
    auto *form = new ZTMetadataFormComboBox(u"bench"_s, parameters, column.parentWidget());
    column.addWidget(form);
    return form;
}

QWidget *makeCards(QVBoxLayout &column)
{
    auto *cards = new QWidget;
    auto *rows = new QVBoxLayout(cards);
    for (int i = 0; i < kOptions; ++i) {
        auto *inside = new QWidget;
        auto *fields = new QVBoxLayout(inside);
        for (int f = 0; f < 4; ++f)
            fields->addWidget(new QLineEdit(u"Waarde %1"_s.arg(i)));
        rows->addWidget(new ZTCard({.child = inside}));
    }
    column.addWidget(cards);
    return cards;
}

// Seconds from the start until the end of the first update that drew the content.
double showOnce(const std::function<QWidget *(QVBoxLayout &)> &fill)
{
    Window window;
    QElapsedTimer clock;
    QWidget *content = nullptr;
    FirstContentPaint watch(
        *window.widget, [&content] { return content; }, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    content = fill(*window.column);
    const bool shown = runUntil([&] { return watch.painted; }, 30'000);
    qApp->removeEventFilter(&watch);
    return shown ? double(watch.paintedAt) / 1e9 : -1;
}

void BM_OpenComboFormWith300Options(benchmark::State &state)
{
    measureFirstPaint(state, [] { return showOnce([](QVBoxLayout &c) { return makeForm(c); }); });
}

void BM_Open300CardsOfBareLineEdits(benchmark::State &state)
{
    measureFirstPaint(state, [] { return showOnce(&makeCards); });
}

// One character into the value of the middle option, until its row wrote it into the option.
void BM_KeystrokeInAnOptionValue(benchmark::State &state)
{
    Window window;
    ZTMetadataFormComboBox *form = makeForm(*window.column);
    runUntil([] { return false; }, 200);
    // Made as it would be when scrolled to, as a row further down waits until it is drawn.
    ZTMetadataFormComboBoxOption *row = form->rowAt(kOptions / 2);
    QLineEdit *input = nullptr;
    if (row) {
        for (QLineEdit *edit : row->findChildren<QLineEdit *>()) {
            if (edit->text() == row->option().getString(u"value"))
                input = edit;
        }
    }
    if (!input) {
        state.SkipWithError("no value input");
        return;
    }
    const QList<ZTMetadataFormComboBoxOption *> before = form->rows();
    input->setFocus();
    for (auto _ : state) {
        const QString wanted = input->text() + u'x';
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
        QApplication::sendEvent(input, &press);
        runUntil([&] { return row->option().getString(u"value") == wanted; }, 5'000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    if (form->rows() != before)
        state.SkipWithError("a keystroke made the rows again");
}

BENCHMARK(BM_OpenComboFormWith300Options)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open300CardsOfBareLineEdits)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInAnOptionValue)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

const FigureRegistration figures{[](const Summary &summary) {
    for (const auto &[name, what] :
         {std::pair{"BM_OpenComboFormWith300Options", "combo-box form of 300 options painted"},
          std::pair{"BM_Open300CardsOfBareLineEdits", "300 cards of 4 line edits painted"},
          std::pair{"BM_KeystrokeInAnOptionValue", "a keystroke in an option's value"}}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms\n", what, *seconds * 1e3);
    }
    printRatio(summary, "option form / bare cards", "BM_OpenComboFormWith300Options",
               "BM_Open300CardsOfBareLineEdits", "goal at most 4");
}};

} // namespace bench_option_form
} // namespace zt::bench::metadata_fields
