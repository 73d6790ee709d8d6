#pragma once

#include "pkg_core/logging.h"
#include "pkg_rich_text_editor/controllers/zt_rich_text_controller.h"
#include "pkg_rich_text_editor/models/spannable_style.h"
#include "pkg_rich_text_widgets/l10n/rich_text_editor_text.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <array>
#include <functional>
#include <optional>

namespace zt {

class ZTDropdown;
class ZTIconButton;
class ZTNumberPicker;
class ZTTooltip;

// The host's colour chooser: the current colour in, the chosen one (or none) out.
using ZTColorSelection = std::function<QCoro::Task<std::optional<QColor>>(QColor)>;
// The families of the run-time font registry, read at every refresh.
using ZTFontFamilies = std::function<QStringList()>;

// What every control of the toolbar is given at each refresh: the style the toolbar shows and
// the selection a change applies to (none: the composing style).
struct ZTRichTextToolbarState
{
    SpannableStyle shownStyle;
    std::optional<ZTTextSelection> targetSelection;
    bool editing = false;
};

// The font family drop-down: the registry's families in the order of their code units, the
// shown style's family as its face (none when that family is not registered) in the theme's
// on-surface colour, which reads on the panel in either brightness; disabled outside editing.
// A choice sets the family on the target selection, or in the composing style.
class FontFamilySelector final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kFontSize = 14;
    static QColor disabledArrowColor() { return QColor::fromRgba(0xFF9E9E9E); }

    FontFamilySelector(ZTFontFamilies families, QWidget *parent = nullptr);

    void refresh(ZTRichTextController *controller, const ZTRichTextToolbarState &state);
    ZTDropdown *dropdown() const { return m_dropdown; }
    // The families offered, sorted; the family the face shows ("" for none).
    const QStringList &families() const { return m_families; }
    const QString &shownFamily() const { return m_shown; }
    void choose(const QString &family);

private:
    ZTFontFamilies m_source;
    QPointer<ZTRichTextController> m_controller;
    ZTRichTextToolbarState m_state;
    ZTDropdown *m_dropdown = nullptr;
    QStringList m_families;
    QString m_shown;
    QColor m_textColor;
    bool m_built = false;
    bool m_enabled = false;
};

// A number picker of the whole text's size or line height, and its dialog on a tap of the
// number. A change sets the value in the default style, the strut, the composing style and on
// every character (one undo step); Cancel in the dialog changes nothing.
class ZTRichTextNumberSelector : public QWidget
{
    Q_OBJECT
public:
    struct Spec
    {
        QString objectName;
        RichTextEditorText::Member title;
        double minimum;
        double maximum;
        double step;
        double bigStep;
        int decimals;
        // The value of a controller's default style, and the style with a new value.
        double (*valueOf)(const ZTRichTextDefaultStyle &);
        void (*setInto)(ZTRichTextDefaultStyle &, double);
        double SpannableStyle::*member;
    };

    ZTRichTextNumberSelector(Spec spec, QWidget *parent = nullptr);
    ~ZTRichTextNumberSelector() override;

    void refresh(ZTRichTextController *controller, const ZTRichTextToolbarState &state);
    ZTNumberPicker *picker() const { return m_picker; }
    const Spec &spec() const { return m_spec; }
    // What the picker shows: the controller's default style's value.
    double shownValue() const;
    // The value on the whole text (the picker's change, the dialog's answer).
    void apply(double value);
    // The number dialog of a tap on the value; nothing changes unless it answers a number.
    QCoro::Task<> openDialog();

private:
    Spec m_spec;
    QPointer<ZTRichTextController> m_controller;
    ZTRichTextToolbarState m_state;
    ZTNumberPicker *m_picker = nullptr;
    std::optional<std::pair<double, bool>> m_shownOptions;
};

// The font size: 4 to 128 in the text's own unit, steps 0.1 and 0.5, two decimals.
class FontSizeSelector final : public ZTRichTextNumberSelector
{
    Q_OBJECT
public:
    explicit FontSizeSelector(QWidget *parent = nullptr);
};

// The line height as a multiple of the size: 0.5 to 2.5, steps 0.1, two decimals.
class LeadingSelector final : public ZTRichTextNumberSelector
{
    Q_OBJECT
public:
    explicit LeadingSelector(QWidget *parent = nullptr);
};

// The formatting bar of one rich text controller, in a rounded, shadowed panel: the family,
// size and line-height selectors over the fifteen buttons (bold, italic, underline, overline,
// strike-through, superscript, subscript, text and background colour, the four alignments,
// undo, redo). It refreshes in place at every change of the controller, showing one style (the
// composing style of an enabled controller, else the whole text's): every control acts on that
// style and on the target selection (a range selected, or the whole text of a controller that
// is not enabled) or else on the composing style. Everything is enabled only in editing, and
// every change gives the focus back to the text field.
class ZTRichTextToolbar final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRichTextToolbar")
    static constexpr double kButtonWidth = 24;
    static QColor outsideEditingColor() { return QColor::fromRgba(0xFF9E9E9E); }
    static QColor transparentColor() { return QColor::fromRgba(0xFFBDBDBD); }
    static QColor whiteColor() { return QColor::fromRgba(0xFFE0E0E0); }

    enum class Button {
        bold,
        italic,
        underline,
        overline,
        strikeThrough,
        superscript,
        subscript,
        textColor,
        backgroundColor,
        alignLeft,
        alignCenter,
        alignRight,
        justified,
        undo,
        redo,
    };
    static constexpr int kButtonCount = 15;

    struct Options
    {
        ZTColorSelection onColorSelection; // required
        ZTFontFamilies fontFamilies = {};
    };

    ZTRichTextToolbar(ZTRichTextController *controller, Options options, QWidget *parent = nullptr);
    ~ZTRichTextToolbar() override;

    ZTRichTextController *controller() const { return m_controller; }
    // Follows another controller from now on (the host's text being edited).
    void setController(ZTRichTextController *controller);

    const ZTRichTextToolbarState &state() const { return m_state; }
    ZTIconButton *button(Button which) const { return m_buttons.at(std::size_t(which)); }
    FontFamilySelector *familySelector() const { return m_family; }
    ZTRichTextNumberSelector *fontSizeSelector() const { return m_size; }
    ZTRichTextNumberSelector *leadingSelector() const { return m_leading; }
    // The colour a button's icon shows now.
    QColor buttonColor(Button which) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What a press of the button does.
    void press(Button which);
    void refresh();
    void deriveState();
    bool isActive(Button which) const;
    void toggleFlag(bool SpannableStyle::*flag);
    QCoro::Task<> chooseColor(bool foreground);

    QPointer<ZTRichTextController> m_controller;
    QMetaObject::Connection m_changed;
    Options m_options;
    ZTRichTextToolbarState m_state;
    bool m_received = false;
    std::array<ZTIconButton *, kButtonCount> m_buttons{};
    FontFamilySelector *m_family = nullptr;
    ZTRichTextNumberSelector *m_size = nullptr;
    ZTRichTextNumberSelector *m_leading = nullptr;
};

// Takes the keyboard focus from where it is (the text field, while a chooser is open).
void releaseFocus();

} // namespace zt
