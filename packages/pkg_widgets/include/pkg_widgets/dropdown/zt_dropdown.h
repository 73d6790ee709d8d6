#pragma once

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace zt {

class ZTCheckBox;
class ZTDisabled;
class ZTDropdownList;
class ZTInkArea;
class ZTLabel;
class ZTTooltip;

// How every entry of a dropdown's menu is drawn.
enum class ZTDropdownMode { label, checkbox, icon, color, widget };

// One menu entry.
struct ZTDropdownOption
{
    // Handed to onSelect. checkbox mode: a bool, the entry's checked state; color mode: a hex
    // colour text without "#".
    QVariant value = {};
    ZTTextProvider label = {};
    // Called when the entry is chosen; in checkbox mode also on every toggle of its box.
    std::function<void(const QVariant &)> onSelect = {};
    std::optional<ZTIcons> icon = std::nullopt; // icon mode; the close icon when unset
    // widget mode: makes the entry's control, anew for each opening of the menu.
    std::function<QWidget *()> content = {};
    // Drawn dimmed; the entry can still be chosen.
    bool disabled = false;
};

// A check-box entry: the box, 20/3 to its right the label. The box and a tap on the label
// toggle the row's own state and report it, and the menu stays open; a disabled row ignores
// both. The state lives for one opening of the menu and starts from the option's value.
class ZTDropdownCheckboxRow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kGap = 20.0 / 3.0;

    explicit ZTDropdownCheckboxRow(ZTDropdownOption option, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    ZTCheckBox *checkBox() const { return m_box; }
    ZTLabel *label() const { return m_label; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool onLabel(const QPoint &pos) const;
    void setValue(bool value);

    ZTDropdownOption m_option;
    bool m_value = false;
    ZTCheckBox *m_box = nullptr;
    ZTLabel *m_label = nullptr;
};

// One entry of an open dropdown menu: the option drawn for the mode, highlighted under the
// pointer or the keyboard. A click on it, or Enter, chooses it: the menu closes and the
// option's onSelect gets the option's value.
class ZTDropdownEntry final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 36;
    static constexpr int kPadding = 12;
    static constexpr int kGap = 10; // between an icon or swatch and the label

    ZTDropdownEntry(ZTDropdownOption option, ZTDropdownMode mode, QMenu *menu, QAction *action);

    const ZTDropdownOption &option() const { return m_option; }
    // What the mode draws: a label, a check-box row, an icon or swatch row, or the control.
    QWidget *content() const { return m_content; }
    // The pressable surface around the content, which takes the entry's clicks.
    ZTInkArea *ink() const { return m_ink; }
    bool isHighlighted() const;

private:
    QWidget *makeContent(ZTDropdownMode mode);
    // Fills the entry while the menu's keyboard selection is on it.
    void updateHighlight();

    ZTDropdownOption m_option;
    QPointer<QMenu> m_menu;
    QAction *m_action;
    QWidget *m_content = nullptr;
    ZTInkArea *m_ink = nullptr;
};

// A button that opens a menu of options, each drawn in the dropdown's mode; choosing one calls
// that option's onSelect with its value. The dropdown keeps no selection: its owner sets new
// options (and a new face) after a choice. Without options, or disabled, the face is grey and
// inert; disabled also dims the whole control. An empty tooltip shows no tooltip at all.
class ZTDropdown final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kIconSize = 24;
    static constexpr int kIconPadding = 8;
    // From this many options on, the menu holds them in one scrolling list (ZTDropdownList)
    // instead of an entry each.
    static constexpr int kListFrom = 100;
    static QColor inertColor() { return QColor::fromRgba(0xFFDCDCDC); }
    static QColor menuColor() { return Qt::white; }
    // The text on the always white menu, readable in the dark theme too.
    static QColor menuTextColor() { return QColor::fromRgba(0xDE000000); }
    static QColor menuBorderColor() { return QColor::fromRgba(0x1F000000); }

    struct Options
    {
        QList<ZTDropdownOption> options = {};
        ZTDropdownMode mode = ZTDropdownMode::label;
        ZTIcons icon = ZTControlIcons::check; // the face without a child
        ZTTextProvider tooltip = {};
        QWidget *child = nullptr; // the face; taken over
        bool disabled = false;
        // The open menu's width; unset: at least half the dropdown's minimum width.
        std::optional<int> menuWidth = std::nullopt;
    };

    explicit ZTDropdown(Options options, QWidget *parent = nullptr);
    ~ZTDropdown() override;

    // Shows new options and face; a menu that is open keeps the entries it has.
    void setOptions(Options options);

    // Opens the menu below the button (popup, no waiting); nullptr when the dropdown is inert.
    // The entries' controls read what the dropdown's scope provides.
    QMenu *openMenu();
    // The menu while it is open, else nullptr.
    QMenu *menu() const;
    // The open menu's list, when it holds the options in one (see kListFrom), else nullptr.
    ZTDropdownList *list() const;
    // Whether it opens a menu: not disabled and with options.
    bool isActive() const;

    const Options &options() const { return m_options; }
    QWidget *face() const { return m_face; }
    // The icon face, or nullptr when a child is the face.
    ZTIcon *iconFace() const;
    ZTInkArea *ink() const { return m_ink; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }
    // The tooltip around the button, when a tooltip provider is given.
    ZTTooltip *tooltipWrapper() const { return m_tooltip; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();

    Options m_options;
    ZTDisabled *m_disabled = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    ZTInkArea *m_ink = nullptr;
    QWidget *m_face = nullptr;
    QPointer<QMenu> m_menu;
};

// The face that shows the current choice: the drop-down arrow, then the control or the label
// on one line (exactly maxWidth wide and fading at its end when maxWidth is above 0).
class ZTDropdownSelectedItem final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        ZTTextProvider label = {};
        std::optional<ZTTextStyle> style = std::nullopt;
        std::optional<double> maxWidth = std::nullopt;
        QWidget *content = nullptr; // shown instead of the label; taken over
    };
    explicit ZTDropdownSelectedItem(Options options, QWidget *parent = nullptr);

    ZTLabel *label() const { return m_label; }
    QWidget *content() const { return m_content; }

private:
    ZTLabel *m_label = nullptr;
    QWidget *m_content = nullptr;
};

// The drop-down arrow icon at 24.
class ZTDropdownArrow final : public ZTIcon
{
    Q_OBJECT
public:
    explicit ZTDropdownArrow(QWidget *parent = nullptr);
};

} // namespace zt
