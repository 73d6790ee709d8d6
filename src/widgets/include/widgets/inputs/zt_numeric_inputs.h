#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_number_format.h"
#include "pkg_widgets/input/zt_number_input.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class PkgWidgetsText;
class TouchSpin;
class ZTSimpleTags;
class ZTTextInput;

// The parameters of the form's number inputs. A bound of 0 means none. ZTFloatInput has no
// disabled state, no value tap and no icons or colour of its own: it ignores those fields.
struct ZTTypedNumberOptions
{
    QString text = {};
    ZTTextProvider label = {};
    ZTTextProvider hint = {};
    // The user's edits in the field and every spin step (with the new value's text).
    std::function<void(const QString &)> onChanged = {};
    std::function<void()> onSubmit = {};   // Enter in the field (decimal input)
    std::function<void()> onValueTap = {}; // spin mode: a tap on the value (whole input)
    bool withBorder = false;
    bool withSteppers = false;
    bool disabled = false;
    double minimum = 0;
    double maximum = 0;
    ZTIcons subtractIcon = ZTLayoutIcons::valueSubtract;
    ZTIcons addIcon = ZTLayoutIcons::valueAdd;
    QColor activeColor = QColor::fromRgba(0xFF4CAF50);
};

// A whole or decimal number of a form: a text field whose typed text keeps what the pattern
// allows, with a message under it from the first frame on, or a spin control. The owner keeps
// the value; text() and the change callback give it as text.
class ZTTypedNumberInput : public QWidget
{
    Q_OBJECT
public:
    using Options = ZTTypedNumberOptions;

    ~ZTTypedNumberInput() override;

    // New parameters from the owner; in spin mode a text other than the one shown is shown and
    // reported.
    void setOptions(Options options);
    const Options &options() const { return m_options; }
    ZTNumberKind kind() const { return m_kind; }

    // The text as it stands, never trimmed; setText puts the caret at the end and neither
    // checks nor reports, nor does clear.
    QString text() const;
    void setText(const QString &text);
    void clear();
    // Starts over from a new text as an input made with it does: the text, no message until
    // the first check, which runs as after the first show. False, and nothing changed, in spin
    // mode (its owner makes a spin anew).
    bool restartText(const QString &text);

    // The message of the last check; none for a good number, before the first check and in
    // spin mode.
    const std::optional<QString> &message() const { return m_message; }
    ZTTextInput *input() const { return m_input; }
    TouchSpin *spin() const { return m_spin; }

    // "[0-9]+" or "[0-9]+[.]?[0-9]*", with "-" among the digits when the minimum is negative.
    static QString filterPattern(ZTNumberKind kind, double minimum);
    static QString filtered(const QString &text, ZTNumberKind kind, double minimum);
    // The message for a text; none for a number the bounds allow. Whole: the bounds count from
    // a minimum other than 0 (the upper one only when not 0); decimal: only when both are set.
    static std::optional<QString> validate(const QString &text, ZTNumberKind kind, double minimum,
                                           double maximum, const PkgWidgetsText &texts);
    // The spin's range: the maximum, or the minimum + 128 without one.
    static double spinMaximum(double minimum, double maximum);

protected:
    ZTTypedNumberInput(ZTNumberKind kind, Options options, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void edited(const QString &text);
    void check();
    void showMessage();
    double initialValue() const;

    ZTNumberKind m_kind;
    Options m_options;
    ZTTextInput *m_input = nullptr;
    TouchSpin *m_spin = nullptr;
    QString m_spinText;
    std::optional<QString> m_message;
    ZTFieldCheckTiming m_checks{this, [this] { check(); }};
};

// A whole number ("[0-9]+", "[-0-9]+" with a negative minimum).
class ZTIntegerInput final : public ZTTypedNumberInput
{
    Q_OBJECT
public:
    explicit ZTIntegerInput(Options options, QWidget *parent = nullptr);
};

// A decimal number with "." as its point; never disabled.
class ZTFloatInput final : public ZTTypedNumberInput
{
    Q_OBJECT
public:
    explicit ZTFloatInput(Options options, QWidget *parent = nullptr);
};

// A list of decimal numbers as tags under a decimal field: Enter adds the field's value (in
// place of the tag being edited), a tag's tap edits it, its close icon removes it. The values
// stay without duplicates, sorted. "No tag selected" is kept apart from a tag 0.0, so Enter
// without a selection only adds.
class ZTFloatArrayInput final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        double minimum = 0;
        double maximum = 0;
        QList<double> values = {};
        std::function<void(const QList<double> &)> onChanged = {};
    };
    explicit ZTFloatArrayInput(Options options, QWidget *parent = nullptr);

    const QList<double> &values() const { return m_values; }
    // The owner's values (normalised), shown without a report; a tag being edited that is
    // no longer among them is let go.
    void setValues(const QList<double> &values);
    // The tag being edited; none when no tag is selected.
    const std::optional<QString> &selection() const { return m_selection; }
    double editedValue() const { return m_edited; }
    ZTFloatInput *input() const { return m_input; }
    ZTSimpleTags *tags() const { return m_tags; }

    // A value's tag: the shortest text that reads back the same, whole values with ".0".
    static QString tagText(double value);
    // Without duplicates (the first kept), ascending.
    static QList<double> normalised(QList<double> values);

    void ON_TagTap(const QString &tag);
    void ON_Submit();
    void ON_Remove(const QString &tag);

private:
    void ON_Edited(const QString &text);
    void showTags();
    void report();

    Options m_options;
    QList<double> m_values;
    double m_edited = 0;
    std::optional<QString> m_selection;
    ZTFloatInput *m_input = nullptr;
    ZTSimpleTags *m_tags = nullptr;
};

} // namespace zt
