// Number inputs with each message, the number picker and the spin at their bounds, disabled.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/input/zt_touch_spin.h"

#include <QPointer>

#include <memory>

using namespace zt;

namespace numbers_page {

// A picker whose owner stores every reported value and passes it back, as screens do.
ZTNumberPicker *ownedPicker(ZTNumberPicker::Options options)
{
    // The callback has to be in the options before the picker exists, so it captures a shared box
    // that is filled in afterwards. The box holds a QPointer, which does not own the picker and
    // turns null when the picker is destroyed.
    auto self = std::make_shared<QPointer<ZTNumberPicker>>();
    options.onChanged = [self](double v) {
        // Covers a report that comes before the box is filled or after the picker is gone.
        if (!*self)
            return;
        // A copy of the current options with just the value replaced, so bounds, steps and this
        // callback itself carry over. After a step from 12.5 to 12.6, the picker gets 12.6 back
        // with all else unchanged.
        auto next = (*self)->options();
        next.value = v;
        (*self)->setOptions(next);
    };
    // The options are moved from here, so the callback has to be set before this line.
    auto *picker = new ZTNumberPicker(std::move(options));
    *self = picker;
    return picker;
}

QWidget *numberInput(ZTNumberInput::Options options, const QString &label)
{
    // The label is captured by value, because the input calls this later, when the reference
    // parameter may no longer be valid. A label or hint already in the options is overwritten.
    options.label = [label] { return label; };
    options.hint = [] { return QStringLiteral("Value"); };
    auto *input = new ZTNumberInput(std::move(options));
    input->setFixedWidth(215);
    return input;
}

// Unlike ownedPicker, this connects no owner: a value that the spin reports is not passed back to
// it.
TouchSpin *spin(TouchSpin::Options options)
{
    auto *s = new TouchSpin(std::move(options));
    s->setFixedWidth(140);
    return s;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);

    // Stands for "no bound" on either side, negated for the minimum and as it is for the maximum.
    constexpr double kNone = ZTNumberInput::kNone;
    page->addSection(QStringLiteral("Number input"), 4);
    page->addSample(QStringLiteral("whole 0 to 255, empty"),
                    numberInput({.minimum = 0, .maximum = 255}, QStringLiteral("Opacity")));
    page->addSample(QStringLiteral("real 0.0 to 999.0, empty"),
                    numberInput({.kind = ZTNumberKind::real, .minimum = 0.0, .maximum = 999.0},
                                QStringLiteral("Width")));
    page->addSample(QStringLiteral("no bounds, empty"),
                    numberInput({.minimum = -kNone, .maximum = kNone}, QStringLiteral("Count")));
    // Starts with digits, so it shows that the whole text has to be a number: "12x" is not read as
    // 12, which would be within 0 to 255.
    page->addSample(QStringLiteral("not a number"),
                    numberInput({.text = QStringLiteral("12x"), .minimum = 0, .maximum = 255},
                                QStringLiteral("Opacity")));
    // 0.25 is a proper real number, so what is wrong is the range alone: it lies under 0.5.
    page->addSample(QStringLiteral("below the minimum"),
                    numberInput({.kind = ZTNumberKind::real,
                                 .text = QStringLiteral("0.25"),
                                 .minimum = 0.5,
                                 .maximum = 999.0},
                                QStringLiteral("Width")));
    page->addSample(QStringLiteral("above the maximum"),
                    numberInput({.text = QStringLiteral("300"), .minimum = 0, .maximum = 255},
                                QStringLiteral("Opacity")));
    // The bounds are inclusive: 255 is accepted where 300 in the sample before is not.
    page->addSample(QStringLiteral("valid, at the maximum"),
                    numberInput({.text = QStringLiteral("255"), .minimum = 0, .maximum = 255},
                                QStringLiteral("Opacity")));
    // Twenty digits, about 1e20, while a signed 64-bit integer ends near 9.2e18. The text is all
    // digits and still cannot be converted to such an integer, unlike "300", which converts and is
    // then out of range.
    page->addSample(
        QStringLiteral("beyond 64 bits"),
        numberInput({.text = QStringLiteral("99999999999999999999"), .minimum = -10, .maximum = 10},
                    QStringLiteral("--")));

    page->addSection(QStringLiteral("Number picker"), 4);
    // The sample text is the minimum written out. Its six characters are the most that a value in
    // this range takes with one decimal; 999.9 has five.
    page->addSample(QStringLiteral("real, step 0.1, sample -999.9"),
                    ownedPicker({.value = 12.5,
                                 .minimum = -999.9,
                                 .maximum = 999.9,
                                 .step = 0.1,
                                 .repeatStep = 0.5,
                                 .decimals = 1,
                                 .sampleText = QStringLiteral("-999.9")}));
    // The value equals the maximum, so a step up has no room: 10 + 1 would be 11.
    page->addSample(
        QStringLiteral("at the maximum 10"),
        ownedPicker(
            {.value = 10, .minimum = 0, .maximum = 10, .step = 1, .repeatStep = 5, .decimals = 1}));
    page->addSample(QStringLiteral("whole, at the minimum 0"),
                    ownedPicker({.kind = ZTNumberKind::whole,
                                 .value = 0,
                                 .minimum = 0,
                                 .maximum = 100,
                                 .step = 1,
                                 .repeatStep = 5}));
    // Two decimals are needed for 2.25, and a step of 0.1 leads to 2.35, which needs them too. The
    // width of the value is given here as a number and not through a sample text.
    page->addSample(QStringLiteral("value width 44, padding 6"), ownedPicker({.value = 2.25,
                                                                              .minimum = 0,
                                                                              .maximum = 10,
                                                                              .step = 0.1,
                                                                              .repeatStep = 1,
                                                                              .decimals = 2,
                                                                              .valueWidth = 44,
                                                                              .iconPadding = 6}));
    // 3 lies well inside 0 to 10, so the disabled look is not mixed up with that of a bound.
    page->addSample(QStringLiteral("disabled"), ownedPicker({.value = 3,
                                                             .minimum = 0,
                                                             .maximum = 10,
                                                             .step = 1,
                                                             .repeatStep = 1,
                                                             .decimals = 1,
                                                             .enabled = false}));

    page->addSection(QStringLiteral("Spin"), 4);
    page->addSample(QStringLiteral("at the maximum 5"),
                    spin({.value = 5, .minimum = 0, .maximum = 5}));
    page->addSample(QStringLiteral("at the minimum 0"),
                    spin({.value = 0, .minimum = 0, .maximum = 5}));
    // The handler does nothing, but a callable that is set differs from one left out, so the spin
    // has a value tap to offer.
    page->addSample(QStringLiteral("inside, value tap"),
                    spin({.value = 2, .minimum = 0, .maximum = 5, .onValueTap = [] {}}));
    // Inside the bounds on purpose: what differs from the sample before comes from being read-only
    // and not from a limit.
    page->addSample(QStringLiteral("read-only"),
                    spin({.value = 3, .minimum = 0, .maximum = 5, .readOnly = true}));

    // Comes after the last sample, once all sections are filled.
    page->finish();
    return page;
}

// Just the address of build is stored while the program starts. The widgets have to wait until it
// is called, since Qt allows none before the application object exists.
const gallery::PageRegistration registration{{.name = QStringLiteral("numbers"),
                                              .title = QStringLiteral("Number inputs"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace numbers_page
