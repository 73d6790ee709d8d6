/*
 * Wraps a text field so that it takes only number characters and shows a message when its text is
 * no valid number or out of bounds. Typed text passes the input filter, then goes to the owner's
 * handler, and after that to the check timing, which runs its check at once. The first check waits
 * until the field has been shown and control is back in the event loop. The result is kept in
 * m_message, and showMessage() hands it to the inner field together with the hint's look.
 */
#include "pkg_widgets/input/zt_number_input.h"

#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

namespace {

// Bounds go through the same formatter as values, so a bound of 5 reads "5" for the whole kind and
// "5.0" otherwise.
QString numberBoundText(double bound, ZTNumberKind kind)
{
    return ZTNumberFormat::format(bound, kind);
}

} // namespace

ZTNumberInput::ZTNumberInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *layout = tightColumn(this);
    // The providers and handlers read the current parameters, so new ones take effect at once.
    m_input = new ZTTextInput({
        .text = m_options.text,
        .label =
            [this] {
                const QString label = m_options.label ? m_options.label() : QString();
                return ZTFormattersMixin::nullForEmpty(label).value_or(QString());
            },
        .hint = [this] { return m_options.hint ? m_options.hint() : QString(); },
        .decoration = ZTTextFieldDecoration{},
        .onChanged = [this](const QString &text) { edited(text); },
        .onSubmit =
            [this] {
                if (m_options.onSubmit)
                    m_options.onSubmit();
            },
        .autofocus = true,
        .fontSize = 14,
        .inputFilter =
            [this](const QString &text) {
                return filtered(text, m_options.kind, m_options.minimum);
            },
    });
    // A digits-only keyboard may offer no minus key, so a negative minimum asks for the wider
    // number layout.
    if (QLineEdit *line = m_input->lineEdit())
        line->setInputMethodHints(m_options.minimum < 0 ? Qt::ImhFormattedNumbersOnly
                                                        : Qt::ImhDigitsOnly);
    layout->addWidget(m_input);
    // The empty field shows its label until it is focused, the hint then: only the hint is grey.
    connect(m_input, &ZTTextInput::focusChanged, this, [this] { showMessage(); });
    showMessage(); // the look without a message until the first check
}

ZTNumberInput::~ZTNumberInput()
{
    // The field's focus leaves when the widget tree goes: its handlers read this input, so the
    // field goes first, while this input is still whole.
    delete m_input;
}

// Replaces the field's text only if the owner's text differs from both the previous option and
// what the field holds. With option "1" and "12" typed, an owner passing back "12" or still "1"
// leaves the field alone. The comparison has to come before the move, which empties the parameter.
void ZTNumberInput::setOptions(Options options)
{
    const bool newText = options.text != m_options.text && options.text != text();
    m_options = std::move(options);
    if (newText)
        m_input->setText(m_options.text);
}

QString ZTNumberInput::text() const
{
    return m_input->text();
}

void ZTNumberInput::setText(const QString &text)
{
    m_input->setText(text);
}

void ZTNumberInput::clear()
{
    m_input->clear();
}

QString ZTNumberInput::filterPattern(ZTNumberKind kind, bool isSigned)
{
    return pattern(kind, isSigned ? ZTNumberSign::leading : ZTNumberSign::none).pattern();
}

// Only the sign of the minimum matters here: below zero a leading minus is let through. Range is
// left to validate().
QString ZTNumberInput::filtered(const QString &text, ZTNumberKind kind, double minimum)
{
    return keepMatching(text,
                        pattern(kind, minimum < 0 ? ZTNumberSign::leading : ZTNumberSign::none));
}

// The row is picked by kind and the column by the numeric value of the sign, so the order of
// ZTNumberSign must match the columns: no minus, one leading minus, minus signs anywhere among the
// leading digits.
const QRegularExpression &ZTNumberInput::pattern(ZTNumberKind kind, ZTNumberSign sign)
{
    static const QRegularExpression patterns[2][3] = {
        {QRegularExpression(QStringLiteral("[0-9]+")),
         QRegularExpression(QStringLiteral("-?[0-9]+")),
         QRegularExpression(QStringLiteral("[-0-9]+"))},
        {QRegularExpression(QStringLiteral("[0-9]+[.]?[0-9]*")),
         QRegularExpression(QStringLiteral("-?[0-9]+[.]?[0-9]*")),
         QRegularExpression(QStringLiteral("[-0-9]+[.]?[0-9]*"))},
    };
    return patterns[kind == ZTNumberKind::whole ? 0 : 1][static_cast<int>(sign)];
}

// Joins all matches and drops what lies between them: "a12b3" becomes "123" with the plain digit
// pattern, and "1.2.3" becomes "1.23" with the unsigned real one, as the second match starts at
// the 3.
QString ZTNumberInput::keepMatching(const QString &text, const QRegularExpression &pattern)
{
    QString kept;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext())
        kept += matches.next().captured(0);
    return kept;
}

// Returns the message to show, or nullopt for a valid text. The bounds are inclusive, so 10 passes
// with a maximum of 10.
std::optional<QString> ZTNumberInput::validate(const QString &text, ZTNumberKind kind,
                                               double minimum, double maximum,
                                               const PkgWidgetsText &texts)
{
    // The range takes part only when both ends are finite; otherwise neither limit is checked or
    // named.
    const bool bounded = std::isfinite(minimum) && std::isfinite(maximum);
    if (text.isEmpty())
        return bounded ? texts.enterANumberBetween(numberBoundText(minimum, kind),
                                                   numberBoundText(maximum, kind))
                       : texts.enterANumber();
    // Read with the ok flag: an unreadable text (a whole number past 64 bits too) is a message,
    // never an exception.
    const std::optional<double> value = ZTNumberFormat::read(text, kind);
    if (!value)
        return texts.notAValidNumber(text);
    if (bounded && *value < minimum)
        return texts.enterANumberLargerThan(numberBoundText(minimum, kind));
    if (bounded && *value > maximum)
        return texts.enterANumberSmallerThan(numberBoundText(maximum, kind));
    return std::nullopt;
}

// The owner hears of the edit first, so options it sets in reply are already in place when the
// check runs.
void ZTNumberInput::edited(const QString &text)
{
    // The owner may delete the field from its handler.
    QPointer<ZTNumberInput> self(this);
    if (m_options.onChanged)
        m_options.onChanged(text);
    if (self)
        m_checks.edited();
}

// A valid text stores nullopt, which clears an earlier message.
void ZTNumberInput::check()
{
    m_message = validate(text(), m_options.kind, m_options.minimum, m_options.maximum,
                         PkgWidgetsText::of(this));
    showMessage();
}

// Rebuilds the whole decoration each time. The placeholder may be the label or the hint, so its
// text is compared with the hint to decide on the grey style, and a focus change has to run this
// again.
void ZTNumberInput::showMessage()
{
    const bool hintShown = m_input->placeholderText() == m_input->hintText();
    m_input->setDecoration(ZTTextFieldDecoration{
        .hintStyle = hintShown ? std::optional(ZTTextStyle{.color = QColor::fromRgba(kHintColor),
                                                           .fontSize = kMessageFontSize,
                                                           .fontWeight = std::nullopt})
                               : std::nullopt,
        .errorText = m_message,
        .errorStyle = ZTTextStyle{.color = QColor::fromRgba(kErrorColor),
                                  .fontSize = kMessageFontSize,
                                  .fontWeight = std::nullopt},
        .contentPadding = {0, kDensePadding, 0, kDensePadding},
    });
}

void ZTNumberInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_checks.shown();
}

// Zero delay puts the check off until the event loop runs again. m_host is the timer's context, so
// nothing fires once it is gone. The flag is tested again because an edit, or the timer of an
// earlier show, may have done the check meanwhile; if the host is hidden by then, the check stays
// due for the next show.
void ZTFieldCheckTiming::shown()
{
    if (!m_firstDue)
        return;
    QTimer::singleShot(0, m_host, [this] {
        if (!m_firstDue || !m_host->isVisible())
            return;
        m_firstDue = false;
        m_check();
    });
}

// Makes a first check due again; a hidden host gets it at its next show.
void ZTFieldCheckTiming::restart()
{
    m_firstDue = true;
    if (m_host->isVisible())
        shown();
}

// Clearing the flag first turns a check still queued by shown() into a no-op.
void ZTFieldCheckTiming::edited()
{
    m_firstDue = false;
    m_check();
}

} // namespace zt
