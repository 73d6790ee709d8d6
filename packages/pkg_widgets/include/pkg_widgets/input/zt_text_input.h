#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zt {

class ZTDisabled;

// A caller's own look for a text field, adapted by the field (dense, label and hint from the
// field's providers, border switch); its padding is kept as given.
struct ZTTextFieldDecoration
{
    std::optional<ZTTextStyle> hintStyle = std::nullopt;
    // A message under the field (a validation error); none when unset.
    std::optional<QString> errorText = std::nullopt;
    std::optional<ZTTextStyle> errorStyle = std::nullopt;
    ZTEdgeInsets contentPadding = {};
    bool border = true; // the decoration's own line under the text
    bool operator==(const ZTTextFieldDecoration &) const = default;
};

// The one text field of the kit: a line under the text, a floating label and a lower-case hint.
// It owns its text; `onChanged` hears the user's edits only, never text set by the program.
class ZTTextInput final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kDensePadding = 10;
    static constexpr double kPadding = 12;
    // The floating label's size against the text's.
    static constexpr double kLabelScale = 0.75;
    // Between the floating label and the text.
    static constexpr int kLabelGap = 2;

    struct Options
    {
        QString text = {};
        ZTTextProvider label = {};
        ZTTextProvider hint = {};
        std::optional<ZTTextFieldDecoration> decoration = std::nullopt;
        std::function<void(const QString &)> onChanged = {};
        std::function<void()> onSubmit = {};
        // Kept for the platform; the desktop fills nothing in.
        QStringList autofillHints = {};
        std::optional<QString> fontFamily = std::nullopt;
        bool autofocus = false;
        bool border = true;
        bool disabled = false;
        int minLines = 1;
        int maxLines = 1;
        bool isDense = true;
        double fontSize = 14;
        std::optional<QColor> textColor = std::nullopt; // unset: the theme's body text colour
        Qt::Alignment textAlign = Qt::AlignLeft;
        // Runs on every user edit before `onChanged`: the text it gives replaces the edit
        // (a number field keeps only what its pattern allows).
        std::function<QString(const QString &)> inputFilter = {};
        // Shown at the right end of the field, after the text (icons, a button); the input
        // takes it over. One line only.
        QWidget *suffix = nullptr;
        // One line only: the text shows as dots and cannot be copied out of the field.
        bool obscureText = false;
        // Added to the editor's own (an e-mail keyboard).
        Qt::InputMethodHints inputMethodHints = Qt::ImhNone;
    };
    explicit ZTTextInput(Options options, QWidget *parent = nullptr);

    QString text() const;
    // Replaces the text and puts the caret at its end; `onChanged` is not called.
    void setText(const QString &text);
    void clear();
    // Replaces the selection (or inserts at the caret) and puts the caret behind the new text;
    // without a caret (no edit yet) nothing changes.
    void replaceSelection(const QString &text);
    int cursorPosition() const;

    // A new decoration (a changed error line); none puts the default one back.
    void setDecoration(std::optional<ZTTextFieldDecoration> decoration);
    const std::optional<ZTTextFieldDecoration> &decoration() const { return m_options.decoration; }

    // The floating label now; none for an empty or "--" label (a caller's decoration keeps "--").
    std::optional<QString> labelText() const;
    // The hint in lower case, "--" for an empty one.
    QString hintText() const;
    // Whether the label sits above the text (focus or text) rather than in its place.
    bool isLabelFloating() const;
    // The text shown in the empty field: the resting label, else the hint.
    QString placeholderText() const;
    QString errorText() const;
    ZTEdgeInsets contentPadding() const;
    // Where the text starts: the top padding, or more when the floating label needs it.
    int textTop() const;
    bool hasBorder() const;

    bool isMultiLine() const { return m_options.maxLines > 1; }
    bool isObscureText() const { return m_options.obscureText; }
    void setObscureText(bool obscure);
    // A new text colour; none puts the theme's body text colour back.
    void setTextColor(std::optional<QColor> color);
    QColor effectiveTextColor() const;
    QWidget *suffix() const { return m_options.suffix; }
    bool isDisabled() const { return m_options.disabled; }
    void setDisabled(bool disabled);
    const QStringList &autofillHints() const { return m_options.autofillHints; }

    // The editing widget: a line edit for one line, a plain text edit for more.
    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }
    // The box that holds the editor, its label and its line (without the error line).
    QWidget *field() const;
    QLabel *errorLabel() const { return m_error; }

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Field;
    void userEdited();
    void refresh();
    void applyLook();
    void fitLines();
    bool hasFocusInside() const;
    QFont labelFont() const;

    Options m_options;
    Field *m_field = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    QLabel *m_error = nullptr;
    ZTDisabled *m_disabled = nullptr;
    bool m_programmatic = false;
    bool m_shownOnce = false;
};

} // namespace zt
