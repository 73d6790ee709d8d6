#pragma once

#include "pkg_core/json_value.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace zt {

class ZTCheckBox;
class ZTText;

// Reads a text as a JSON number: a whole number (optionally signed, decimal or "0x" hex)
// that fits 64 signed bits, else a finite real (optionally signed, fraction and exponent).
// Anything else is no number: a whole number beyond 64 bits, and the spellings of NaN and the
// infinities too, since JSON cannot hold those.
std::optional<JsonValue> readJsonNumber(const QString &text);

// What an edited text stands for: the number it reads as once trimmed, else the trimmed text.
JsonValue editedJsonValue(const QString &text);

// The JSON editor's inline field for one key or value: shown as plain text, a small text field
// after a tap, reporting the new key or value when it loses the focus. A bool is a check box.
class ZTReplaceTextWithField final : public QWidget
{
    Q_OBJECT
public:
    // The value of a key just added: the field starts empty and editing, with the focus.
    static inline const QString kNewKeyMarker = QStringLiteral("new_key_added");
    static constexpr int kMinWidth = 20;
    static constexpr int kKeyMaxWidth = 100;
    static constexpr int kNumberMaxWidth = 80;
    static constexpr int kValueMaxWidth = 200;
    static constexpr QSize kEmptyTextSize{200, 18};
    static constexpr double kCheckBoxScale = 0.75;
    static constexpr int kEditPadding = 3;
    static constexpr double kOutlineWidth = 0.3;
    static constexpr QRgb kHighlight = 0xFFFFC107; // amber

    struct Options
    {
        JsonValue value = {};
        bool isKey = false;
        std::function<void(const JsonValue &)> onChanged = {};
        bool highlight = false; // the shown text sits on amber
    };
    explicit ZTReplaceTextWithField(Options options, QWidget *parent = nullptr);

    bool isBoolValue() const { return m_options.value.isBool(); }
    bool isEditing() const { return m_editing; }
    bool currentBool() const { return m_bool; }
    QString currentText() const;
    int minimumFieldWidth() const { return kMinWidth; }
    int maximumFieldWidth() const { return m_maxWidth; }

    // Enters editing mode and takes the focus (what a tap on the shown text does).
    void startEditing();

    // The parts of the mode now showing; nullptr for the others.
    QLineEdit *lineEdit() const { return m_edit; }
    QWidget *editBox() const { return m_editBox; }
    QWidget *tapArea() const { return m_tapArea; }
    ZTText *shownText() const { return m_text; }
    QWidget *emptyArea() const { return m_empty; }
    ZTCheckBox *checkBox() const { return m_checkBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class EditBox;
    void rebuild();
    void focusLost();

    Options m_options;
    bool m_editing = false;
    bool m_bool = false;
    QString m_current;
    int m_maxWidth = kValueMaxWidth;
    bool m_focusPending = false;
    bool m_pressed = false;

    QWidget *m_content = nullptr;
    QLineEdit *m_edit = nullptr;
    QWidget *m_editBox = nullptr;
    QWidget *m_tapArea = nullptr;
    ZTText *m_text = nullptr;
    QWidget *m_empty = nullptr;
    ZTCheckBox *m_checkBox = nullptr;
};

} // namespace zt
