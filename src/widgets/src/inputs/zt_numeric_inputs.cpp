/*
 * Builds a validated number field and, on top of it, an editor for a sorted list of decimals. The
 * number field takes one of two forms, fixed when it is built: a spin with step buttons, or a text
 * field that filters typing and shows an error message. Members that serve both forms branch on
 * which of the two pointers is set. The list editor keeps its values sorted and free of
 * duplicates, shows them as tags, and uses one decimal field both to add a value and to replace a
 * tapped one.
 */
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/input/zt_touch_spin.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

namespace {

constexpr QRgb kErrorColor = 0xFFDC3545;
constexpr QRgb kTagCloseColor = 0xFFED2E1C;
constexpr double kMessageFontSize = 10.5;
constexpr double kSpinTextSize = 22; // the theme's large title
const QString kStartText = QStringLiteral("0.0");

// A minus sign is let through only when the caller says the number is signed, which the callers
// below derive from a minimum under 0.
const QRegularExpression &typedPattern(ZTNumberKind kind, bool isSigned)
{
    return ZTNumberInput::pattern(kind, isSigned ? ZTNumberSign::anywhere : ZTNumberSign::none);
}

} // namespace

ZTTypedNumberInput::ZTTypedNumberInput(ZTNumberKind kind, Options options, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_options(std::move(options))
{
    auto *layout = layoutOf<QVBoxLayout>(this, ZTFirstLayout::atShow);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

ZTTypedNumberInput::~ZTTypedNumberInput()
{
    // The field's focus handlers read this input: the field goes first.
    delete m_input;
    m_input = nullptr;
}

// Runs once, from the constructor. Later option changes update the widget made here and never swap
// one form for the other, so withSteppers counts only now.
void ZTTypedNumberInput::build()
{
    if (m_options.withSteppers) {
        // The owner's text is kept as given, even where it does not read as a number and the spin
        // starts at 0.
        m_spinText = m_options.text;
        m_spin = new TouchSpin({
            .kind = m_kind,
            .value = initialValue(),
            .minimum = m_options.minimum,
            .maximum = spinMaximum(m_options.minimum, m_options.maximum),
            .step = 1,
            .iconSize = 24,
            .onChanged =
                [this](double value) {
                    // The text is stored before the owner hears of it, so a handler that calls
                    // text() or passes the options back already meets the new value.
                    m_spinText = ZTNumberFormat::format(value, m_kind);
                    if (m_options.onChanged)
                        m_options.onChanged(m_spinText);
                },
            .subtractIcon = m_options.subtractIcon,
            .addIcon = m_options.addIcon,
            .textStyle =
                ZTTextStyle{.color = std::nullopt, .fontSize = kSpinTextSize, .fontWeight = 400},
            .activeColor = m_options.activeColor,
            .readOnly = m_options.disabled,
            .onValueTap = m_options.onValueTap,
        });
        layout()->addWidget(m_spin);
        // No text field exists in this form, so m_input stays null; the members below test for
        // that before using it.
        return;
    }
    m_input = new ZTTextInput({
        .text = m_options.text,
        .label = m_options.label,
        .hint = m_options.hint,
        .decoration = ZTTextFieldDecoration{},
        .onChanged = [this](const QString &text) { edited(text); },
        .onSubmit =
            [this] {
                if (m_options.onSubmit)
                    m_options.onSubmit();
            },
        .border = m_options.withBorder,
        .disabled = m_options.disabled,
        .fontSize = 14,
        .inputFilter =
            [this](const QString &text) { return filtered(text, m_kind, m_options.minimum); },
        .inputMethodHints = m_options.minimum < 0 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly,
    });
    layout()->addWidget(m_input);
    // No message is set yet. The call replaces the empty decoration above with the real padding
    // and border, so a later error changes only the text.
    showMessage();
}

// Example for a spin: the owner's text is "3" and a step makes it "4". Passing "3" again counts as
// new and brings 3 back; passing "4" leaves the spin alone. A text field compares with the last
// options instead, so passing the same text again keeps what the user has typed meanwhile.
void ZTTypedNumberInput::setOptions(Options options)
{
    // A spin shows its own steps since the last options: a text is new when it differs from
    // what the spin shows, so the owner's stored value comes back after a step.
    const bool newText = options.text != (m_spin ? m_spinText : m_options.text);
    // The comparison above needs the old options, so they are replaced only after it. The spin's
    // change handler can be handed on as it is, because it looks up m_options.onChanged at each
    // call and so finds the new one.
    m_options = std::move(options);
    if (m_spin) {
        // A new initial text shows its value; the spin reports it as a step does.
        m_spin->setOptions({
            .kind = m_kind,
            .value = newText ? initialValue() : m_spin->value(),
            .minimum = m_options.minimum,
            .maximum = spinMaximum(m_options.minimum, m_options.maximum),
            .step = 1,
            .iconSize = 24,
            .onChanged = m_spin->options().onChanged,
            .subtractIcon = m_options.subtractIcon,
            .addIcon = m_options.addIcon,
            .textStyle = m_spin->options().textStyle,
            .activeColor = m_options.activeColor,
            .readOnly = m_options.disabled,
            .onValueTap = m_options.onValueTap,
        });
        return;
    }
    // Text the field already shows is not set again, which would disturb the caret while the owner
    // merely echoes the typing.
    if (newText && m_options.text != text())
        m_input->setText(m_options.text);
    m_input->setDisabled(m_options.disabled);
}

// An empty or unreadable text counts as 0, without regard to the minimum.
double ZTTypedNumberInput::initialValue() const
{
    return ZTNumberFormat::read(m_options.text, m_kind).value_or(0);
}

// A maximum of 0 stands for "not given", and the spin then gets a range of 128 above the minimum:
// a minimum of 5 gives 133, a minimum of -10 gives 118.
double ZTTypedNumberInput::spinMaximum(double minimum, double maximum)
{
    return maximum == 0 ? minimum + 128 : maximum;
}

QString ZTTypedNumberInput::text() const
{
    return m_input ? m_input->text() : m_spinText;
}

void ZTTypedNumberInput::setText(const QString &text)
{
    if (m_input)
        m_input->setText(text);
    else
        m_spinText = text;
}

// Starts the field over with a text, as if freshly opened: the old message goes and the checks
// begin anew. A spin has neither, so it is left untouched and the caller gets false.
bool ZTTypedNumberInput::restartText(const QString &text)
{
    if (!m_input)
        return false;
    // Kept as the last given text too, so the next setOptions compares with this one and not with
    // the text from before the restart.
    m_options.text = text;
    m_input->setText(text);
    m_message.reset();
    showMessage();
    m_checks.restart();
    return true;
}

void ZTTypedNumberInput::clear()
{
    setText(QString());
}

QString ZTTypedNumberInput::filterPattern(ZTNumberKind kind, double minimum)
{
    return typedPattern(kind, minimum < 0).pattern();
}

// Needs no instance, so the same filter can be applied to a text outside a field. Depends on the
// minimum only through its sign: -1 and -100 filter alike.
QString ZTTypedNumberInput::filtered(const QString &text, ZTNumberKind kind, double minimum)
{
    return ZTNumberInput::keepMatching(text, typedPattern(kind, minimum < 0));
}

// Returns the message to show, or nothing when the text is accepted. The tests go from empty to
// unreadable to out of range, so the first that applies gives the message. Both limits are
// themselves accepted: for a whole number from 5 to 10, "5" and "10" pass, "4" is too small and
// "11" too large.
std::optional<QString> ZTTypedNumberInput::validate(const QString &text, ZTNumberKind kind,
                                                    double minimum, double maximum,
                                                    const PkgWidgetsText &texts)
{
    // The limits are written in the field's own kind of number, so a message shows them the way
    // the user would type them.
    const auto bound = [kind](double value) { return ZTNumberFormat::format(value, kind); };
    // An empty text is an error here. The message names the range only when both limits are
    // nonzero, as 0 stands for a limit that was not given.
    if (text.isEmpty())
        return minimum == 0 || maximum == 0
                   ? texts.enterANumber()
                   : texts.enterANumberBetween(bound(minimum), bound(maximum));
    // Either kind of number reads; a whole number past 64 bits reads as a real one.
    const std::optional<double> value = ZTNumberFormat::read(text, ZTNumberKind::real);
    if (!value)
        return texts.notAValidNumber(text);
    // Whole numbers are compared once a minimum is set; real ones need both limits set before
    // either is compared.
    const bool bounded = kind == ZTNumberKind::whole ? minimum != 0 : minimum != 0 && maximum != 0;
    if (!bounded)
        return std::nullopt;
    if (*value < minimum)
        return texts.enterANumberLargerThan(bound(minimum));
    // With a whole minimum of 5 and a maximum of 0 there is no upper limit, so 500 passes.
    if (maximum != 0 && *value > maximum)
        return texts.enterANumberSmallerThan(bound(maximum));
    return std::nullopt;
}

void ZTTypedNumberInput::edited(const QString &text)
{
    QPointer<ZTTypedNumberInput> self(this); // the owner may delete the input from its handler
    if (m_options.onChanged)
        m_options.onChanged(text);
    if (self)
        m_checks.edited();
}

// Sets the message from the current text, and takes it away again once the text is accepted, since
// validate then returns nothing. A spin has no place for a message and is skipped.
void ZTTypedNumberInput::check()
{
    if (!m_input)
        return;
    m_message =
        validate(text(), m_kind, m_options.minimum, m_options.maximum, PkgWidgetsText::of(this));
    showMessage();
}

// Needs the text field, so callers make sure there is one. The whole decoration is replaced each
// time, which is why padding and border are repeated here along with the message.
void ZTTypedNumberInput::showMessage()
{
    m_input->setDecoration(ZTTextFieldDecoration{
        .errorText = m_message,
        .errorStyle = ZTTextStyle{.color = QColor::fromRgba(kErrorColor),
                                  .fontSize = kMessageFontSize,
                                  .fontWeight = std::nullopt},
        .contentPadding = {0, 5, 0, 5},
        .border = m_options.withBorder,
    });
}

void ZTTypedNumberInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_input)
        m_checks.shown();
}

ZTIntegerInput::ZTIntegerInput(Options options, QWidget *parent)
    : ZTTypedNumberInput(ZTNumberKind::whole, std::move(options), parent)
{}

namespace {

// These settings are fixed for decimals: whatever the caller put in them is overwritten, while
// text, limits, steppers and handlers pass through unchanged.
ZTTypedNumberOptions floatOptions(ZTTypedNumberOptions options)
{
    options.disabled = false;
    options.onValueTap = {};
    options.subtractIcon = ZTLayoutIcons::valueSubtract;
    options.addIcon = ZTLayoutIcons::valueAdd;
    options.activeColor = QColor::fromRgba(0xFF4CAF50);
    return options;
}

} // namespace

ZTFloatInput::ZTFloatInput(Options options, QWidget *parent)
    : ZTTypedNumberInput(ZTNumberKind::real, floatOptions(std::move(options)), parent)
{}

// ---- list of decimals

ZTFloatArrayInput::ZTFloatArrayInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_values(normalised(m_options.values))
{
    // The initial values are taken from m_options, not from the parameter, which has already been
    // moved from; m_options therefore has to be initialised before m_values.
    auto *column = tightColumn(this, 10);
    // The field starts at, and returns to, "0.0"; that is its text, not a selection.
    m_input = new ZTFloatInput({.text = kStartText,
                                .hint = [] { return QStringLiteral("--"); },
                                .onChanged = [this](const QString &text) { ON_Edited(text); },
                                .onSubmit = [this] { ON_Submit(); },
                                .withBorder = true,
                                .minimum = m_options.minimum,
                                .maximum = m_options.maximum});
    column->addWidget(m_input);
    m_tags = new ZTSimpleTags({
        .mouseCursor = Qt::PointingHandCursor,
        .onTagTap = [this](const QString &tag) { ON_TagTap(tag); },
        .onIconTap = [this](const QString &tag) { ON_Remove(tag); },
        .tagDecoration = ZTBoxDecoration{.color = QColor(Qt::white),
                                         .borderColor = QColor(Qt::gray),
                                         .borderWidth = 1,
                                         .borderRadius = 5},
        .tagStyleBuilder =
            [](const QString &) {
                return ZTTextStyle{.color = QColor(Qt::black),
                                   .fontSize = std::nullopt,
                                   .fontWeight = std::nullopt};
            },
        .tagIcon = ZTControlIcons::close,
    });
    m_tags->setProperty("ztIconColor", QColor::fromRgba(kTagCloseColor));
    column->addWidget(m_tags);
    // Shows the initial values without reporting them, as the owner is the one who gave them.
    showTags();
}

QString ZTFloatArrayInput::tagText(double value)
{
    return ZTNumberFormat::format(value, ZTNumberKind::real);
}

// Gives the form m_values always has: {2.5, 1, 2.5} becomes {1, 2.5}. Duplicates are found by
// exact comparison, so two values that differ slightly both stay even if their tags read the same.
QList<double> ZTFloatArrayInput::normalised(QList<double> values)
{
    QList<double> out;
    for (double v : values) {
        if (!out.contains(v))
            out.append(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Takes values from the owner, so nothing is reported back. A tag being edited stays selected
// while its value is still in the list; otherwise the field returns to its start text.
void ZTFloatArrayInput::setValues(const QList<double> &values)
{
    m_values = normalised(values);
    // An unreadable selection turns into NaN, which equals nothing, so it is never found in the
    // list and the selection is dropped.
    if (m_selection &&
        !m_values.contains(ZTNumberFormat::read(*m_selection, ZTNumberKind::real)
                               .value_or(std::numeric_limits<double>::quiet_NaN()))) {
        m_selection.reset();
        m_input->setText(kStartText);
    }
    showTags();
}

// Keeps the number that Enter will store. While the text does not read as a number, the selected
// tag's value stands in: with "2.5" selected and the field emptied, Enter puts 2.5 back. Without a
// selection it is 0.
void ZTFloatArrayInput::ON_Edited(const QString &text)
{
    const std::optional<double> read = ZTNumberFormat::read(text, ZTNumberKind::real);
    if (read)
        m_edited = *read;
    else if (m_selection)
        m_edited = ZTNumberFormat::read(*m_selection, ZTNumberKind::real).value_or(0);
    else
        m_edited = 0;
}

void ZTFloatArrayInput::ON_TagTap(const QString &tag)
{
    m_selection = tag;
    // Enter without a change keeps the tag as it is, instead of putting an older edit in its
    // place.
    m_edited = ZTNumberFormat::read(tag, ZTNumberKind::real).value_or(0);
    m_input->setText(tag);
    if (m_input->input())
        m_input->input()->editor()->setFocus();
}

// Replaces the selected value, or adds one when nothing is selected. With {1.5, 3}, "1.5" selected
// and 2 typed, 1.5 is removed, 2 is appended and sorting gives {2, 3}.
void ZTFloatArrayInput::ON_Submit()
{
    if (m_selection) {
        const QString selected = *m_selection;
        // Tags carry only their text, so the value is found by formatting each number the same way
        // and not by comparing numbers.
        m_values.removeIf([&](double v) { return tagText(v) == selected; });
    }
    m_values.append(m_edited);
    // Restores order after the append and drops the new value if the list already had it.
    m_values = normalised(m_values);
    m_selection.reset();
    m_input->setText(kStartText);
    if (m_input->input())
        m_input->input()->editor()->setFocus();
    showTags();
    // Comes last, so the owner's handler meets the list, the selection and the tags in their final
    // state.
    report();
}

void ZTFloatArrayInput::ON_Remove(const QString &tag)
{
    m_values.removeIf([&](double v) { return tagText(v) == tag; });
    // Removing some other tag leaves an edit in progress alone; without a selection this
    // comparison is false.
    if (m_selection == tag) {
        m_selection.reset();
        m_input->setText(kStartText);
    }
    showTags();
    report();
}

void ZTFloatArrayInput::showTags()
{
    QStringList texts;
    for (double v : m_values)
        texts << tagText(v);
    m_tags->setTags(texts);
}

// The owner gets its own copy of the list, so changing it does not touch m_values.
void ZTFloatArrayInput::report()
{
    if (m_options.onChanged)
        m_options.onChanged(QList<double>(m_values));
}

} // namespace zt
