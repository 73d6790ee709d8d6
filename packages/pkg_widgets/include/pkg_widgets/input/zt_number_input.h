#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/input/zt_number_format.h"

#include <QRegularExpression>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

namespace zt {

class PkgWidgetsText;

// When a checked field checks: once after its first frame, while it is still shown, and after
// each edit by the user; later theme or language changes do not check again. The host calls
// shown() from its show event and edited() after it reported an edit (the owner may have
// deleted it from its handler: edited() is then not reached).
class ZTFieldCheckTiming final
{
public:
    ZTFieldCheckTiming(QWidget *host, std::function<void()> check)
        : m_host(host)
        , m_check(std::move(check))
    {}
    void shown();
    void edited();
    // A new starting text: checked as after the first show again (at once due when shown).
    void restart();

private:
    QWidget *m_host;
    std::function<void()> m_check;
    bool m_firstDue = true;
};

// Where a number field's pattern lets a minus sign stand: nowhere, right before the digits, or
// anywhere among them (the form inputs with a negative minimum).
enum class ZTNumberSign { none, leading, anywhere };
class ZTTextInput;

// A text field for one number: typed text keeps only what the kind's pattern allows (digits,
// a leading minus sign when the minimum is below 0, one decimal point for real numbers), and a
// message under the field says at once whether the text is a number within the bounds. An
// infinite bound means none. The first check runs once the field has been shown.
class ZTNumberInput final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    static constexpr QRgb kHintColor = 0xFFDCDCDC;
    static constexpr QRgb kErrorColor = 0xFFDC3545;
    static constexpr double kMessageFontSize = 10.5;
    static constexpr double kDensePadding = 10;

    struct Options
    {
        ZTNumberKind kind = ZTNumberKind::whole;
        QString text = {};
        ZTTextProvider label = {};
        ZTTextProvider hint = {};
        std::function<void(const QString &)> onChanged = {};
        std::function<void()> onSubmit = {};
        double minimum = -kNone;
        double maximum = kNone;
    };
    explicit ZTNumberInput(Options options, QWidget *parent = nullptr);
    ~ZTNumberInput() override;

    // New parameters from the owner: a new text that is not already the field's replaces the
    // field's text, without a new check.
    void setOptions(Options options);
    const Options &options() const { return m_options; }

    QString text() const;
    // Replaces the text and puts the caret at its end.
    void setText(const QString &text);
    void clear();

    // The message under the field now; none when the text is a number within the bounds or
    // before the first check.
    const std::optional<QString> &message() const { return m_message; }
    ZTTextInput *input() const { return m_input; }

    // What typed text keeps: the parts that match the pattern of the kind and sign, joined.
    static QString filterPattern(ZTNumberKind kind, bool isSigned);
    static QString filtered(const QString &text, ZTNumberKind kind, double minimum);
    // The pattern of a kind: digits, with one "." for reals, and the minus sign as `sign` says.
    static const QRegularExpression &pattern(ZTNumberKind kind, ZTNumberSign sign);
    // The parts of text that match pattern, joined in order: the filter of every number field.
    static QString keepMatching(const QString &text, const QRegularExpression &pattern);
    // The message for a text, in the texts' language; none for a number within the bounds.
    static std::optional<QString> validate(const QString &text, ZTNumberKind kind, double minimum,
                                           double maximum, const PkgWidgetsText &texts);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void edited(const QString &text);
    void check();
    void showMessage();

    Options m_options;
    ZTTextInput *m_input = nullptr;
    std::optional<QString> m_message;
    ZTFieldCheckTiming m_checks{this, [this] { check(); }};
};

} // namespace zt
