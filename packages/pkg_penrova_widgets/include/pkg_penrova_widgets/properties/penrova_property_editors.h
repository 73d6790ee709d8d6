#pragma once

#include "pkg_penrova/panel/penrova_number_members.h"
#include "pkg_penrova/panel/penrova_panel_rules.h"
#include "pkg_penrova_widgets/properties/penrova_property_editor.h"

#include <functional>

namespace zt {
class ZTCheckBox;
class ZTIcon;
class ZTInkArea;
class ZTNumberPicker;
class ZTSwitch;
class ZTText;
class ZTTooltip;
} // namespace zt

namespace zt::penrova {

// A numeric editor: the label at the left, a number picker at the right (value 44 wide, sized
// for "-999.9", buttons 3 apart). A step calls the member's setter at once; a tap on the value
// opens the number dialog, whose number goes to the element of the same id once it closes.
class PenrovaNumberProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    PenrovaNumberProperty(const NumberMember &member, PenrovaPropertyServices services,
                          QWidget *parent = nullptr);

    const NumberMember &member() const { return m_member; }
    ZTNumberPicker *picker() const { return m_picker; }
    ZTText *label() const { return m_label; }
    // Opens the number dialog as a tap on the value does; ends when it closed and applied.
    QCoro::Task<> openDialog();

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    const NumberMember &m_member;
    ZTText *m_label = nullptr;
    ZTNumberPicker *m_picker = nullptr;
    double m_shown = 0;
    NumberBounds m_bounds;
    bool m_shownOnce = false;
};

// A choice stepped by a tap: its text (image fit, clip mode, stroke cap) or icon (line
// direction, vertical position) centred in a 120 by 36 ink area.
class PenrovaChoiceProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    struct Choice
    {
        penrova_l10n::PenrovaText::Member label;
        // The shown text; or, without it, the icon.
        std::function<QString(const ElementProperties &, const penrova_l10n::PenrovaText &)> text;
        std::function<ZTIcons(const ElementProperties &)> icon;
        // Sets the next value (and fires what follows it).
        std::function<void(ElementModel &, PenrovaEventBus *)> tap;
    };
    static Choice imageFit();
    static Choice imageClipMode();
    static Choice strokeCap();
    static Choice lineMode();
    // The next position, then ReformatByIdAction so the text is laid out again.
    static Choice verticalAlignment();

    PenrovaChoiceProperty(Choice choice, PenrovaPropertyServices services,
                          QWidget *parent = nullptr);

    ZTInkArea *area() const { return m_area; }
    ZTText *valueText() const { return m_text; }
    ZTIcon *valueIcon() const { return m_icon; }
    void tap();

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    Choice m_choice;
    ZTText *m_label = nullptr;
    ZTInkArea *m_area = nullptr;
    ZTText *m_text = nullptr;
    ZTIcon *m_icon = nullptr;
};

// A lock switch (three quarters of its size, centred in 120 by 36): on, a red knob on light
// red, while the element is locked or the switch's own flag is set; off, green on light green.
// Moving it sets the own flag only.
class PenrovaLockSwitchProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    static constexpr QRgb kOnKnob = 0xFFDC3545;
    static constexpr QRgb kOnTrack = 0xFFF8D7DA;
    static constexpr QRgb kOffKnob = 0xFF198754;
    static constexpr QRgb kOffTrack = 0xFFD1E7DD;

    PenrovaLockSwitchProperty(PanelEditor editor, PenrovaPropertyServices services,
                              QWidget *parent = nullptr);

    ZTSwitch *toggle() const { return m_switch; }

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    PanelEditor m_editor;
    ZTText *m_label = nullptr;
    ZTSwitch *m_switch = nullptr;
};

// "Use trimbox": a check box centred in a box 120 wide.
class PenrovaTrimboxProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    explicit PenrovaTrimboxProperty(PenrovaPropertyServices services, QWidget *parent = nullptr);
    ZTCheckBox *checkBox() const { return m_check; }

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    ZTText *m_label = nullptr;
    ZTCheckBox *m_check = nullptr;
};

// The stroke or fill colour: a bordered 24 by 24 swatch in a 120 by 36 ink area (the fill
// lightened by 255 minus its tint, the stroke untinted) with the colour's table and name as
// tooltip. A tap takes the focus away and asks the host's chooser; its colour goes to the
// element of the same id: the stroke colour, or the first fill colour only.
class PenrovaColorProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    enum class Target { stroke, fill };
    PenrovaColorProperty(Target target, PenrovaPropertyServices services,
                         QWidget *parent = nullptr);

    ZTInkArea *area() const { return m_area; }
    ZTTooltip *tooltip() const { return m_tooltip; }
    QColor swatchColor() const { return m_color; }
    QCoro::Task<> choose();

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    Target m_target;
    ZTText *m_label = nullptr;
    ZTInkArea *m_area = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    QWidget *m_swatch = nullptr;
    QColor m_color;
};

// The name ("--" when empty) or a text's static text (one line, cut with an ellipsis, the whole
// text as tooltip), centred in a box 110 wide with a text cursor. A tap opens the text dialog:
// OK sets the name; OK with a new static text fires UpdateStaticTextByIdAction (an empty one
// removes it). Cancel does nothing.
class PenrovaTextProperty final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    enum class Target { name, staticText };
    PenrovaTextProperty(Target target, PenrovaPropertyServices services, QWidget *parent = nullptr);

    ZTText *valueText() const { return m_value; }
    ZTTooltip *tooltip() const { return m_tooltip; }
    QCoro::Task<> openDialog();

    ZTInkArea *area() const { return m_area; }

protected:
    void refresh(const ElementProperties &properties) override;
    void retranslate() override;

private:
    Target m_target;
    ZTText *m_label = nullptr;
    ZTInkArea *m_area = nullptr;
    ZTText *m_value = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    QString m_text;
};

// A row of the Objects list, for one element of the page. The selected element's row is drawn
// in blue, its lock icon toggling `locked`; any other row is one tap area that fires
// UnselectAllAction, then SelectByIdAction with its id.
class PenrovaLockRow final : public PenrovaPropertyEditor
{
    Q_OBJECT
public:
    static constexpr QRgb kHighlight = 0xFF1E88E5;
    static constexpr QRgb kIconGrey = 0xFF616161;

    explicit PenrovaLockRow(PenrovaPropertyServices services, QWidget *parent = nullptr);

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // The lock icon: a tap area of its own only in the highlighted row.
    ZTInkArea *lockArea() const { return m_lock; }
    ZTIcon *lockIcon() const { return m_lockIcon; }
    ZTText *nameText() const { return m_name; }
    ZTIcon *kindIcon() const { return m_kind; }
    ZTInkArea *area() const { return m_area; }

protected:
    void refresh(const ElementProperties &properties) override;

private:
    void restyle();

    ZTInkArea *m_area = nullptr;
    ZTInkArea *m_lock = nullptr;
    ZTIcon *m_lockIcon = nullptr;
    ZTText *m_name = nullptr;
    ZTIcon *m_kind = nullptr;
    bool m_highlighted = false;
    bool m_locked = false;
};

// The row of a panel editor.
PenrovaPropertyEditor *makePenrovaPropertyEditor(PanelEditor editor,
                                                 const PenrovaPropertyServices &services,
                                                 QWidget *parent = nullptr);

} // namespace zt::penrova
