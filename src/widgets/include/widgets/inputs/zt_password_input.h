#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/inputs/zt_sensitive_clipboard.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

namespace zt {

class ZTEventBus;

class ZTIconButton;
class ZTTextInput;

// A password field: hides its text, shows it while the eye is held down, can copy it, and colours
// a password shorter than kMinLength red. It never rates strength (owners place a strength bar
// beside it) and never writes the password to the log.
class ZTPasswordInput final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPasswordInput")

    // The initial text that stands for "no password": the field starts empty.
    static inline const QString kNoPassword = QStringLiteral("???");
    static constexpr int kMinLength = 6;
    static constexpr double kIconSize = 18;
    static constexpr int kGap = 10; // before the copy icon and before the trailing button

    struct Options
    {
        QString text = {}; // kNoPassword: empty; any other text, a blank one too, as given
        ZTTextProvider label = {};
        ZTTextProvider hint = {};
        // Every change of the text, typed or set through setText.
        std::function<void(const QString &)> onChanged = {};
        QStringList autofillHints = {};
        std::function<void()> onSubmit = {}; // Enter
        // Shown at the right end of the field (a key button that generates a password); the
        // input takes it over.
        QWidget *trailing = nullptr;
        bool disabled = false;
        bool obscure = true;
        bool border = true;
        bool copyAllowed = false;
        bool autofocus = true;
        std::chrono::milliseconds clipboardClearDelay = ZTSensitiveClipboard::kClearDelay;
        // Where a copy is told (the context's); none: it is only logged.
        ZTEventBus *bus = nullptr;
    };
    explicit ZTPasswordInput(Options options, QWidget *parent = nullptr);

    // The password as typed, white space included: a password is never trimmed.
    QString text() const;
    // Replaces the password. A set text that is not blank (a generated password) shows in clear
    // until a blank one is set.
    void setText(const QString &text);

    // Whether the text is hidden now (obscure, not set in clear, eye not held).
    bool isObscured() const;
    bool isRevealed() const { return m_revealed; }
    bool isDisabled() const;
    void setDisabled(bool disabled);

    // The text colour now: red for a short password, else the theme's.
    QColor textColor() const;
    static QColor shortColor();

    ZTTextInput *input() const { return m_input; }
    // The eye, the copy icon and the trailing button; each is visible only while it applies.
    QWidget *eyeButton() const;
    ZTIconButton *copyButton() const { return m_copy; }
    QWidget *trailingButton() const { return m_options.trailing; }

private:
    class Eye;
    void edited(const QString &text);
    void setRevealed(bool revealed);
    void refresh();
    void copyToClipboard();

    Options m_options;
    ZTTextInput *m_input = nullptr;
    Eye *m_eye = nullptr;
    ZTIconButton *m_copy = nullptr;
    QWidget *m_copyGap = nullptr;
    QWidget *m_trailingGap = nullptr;
    QString m_lastText;      // for telling a real change from setText with the same text
    bool m_hideText = true;  // false while a set password shows in clear
    bool m_revealed = false; // while the eye is held down
};

} // namespace zt
