#pragma once

#include "pkg_widgets/common/zt_buttons.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

struct ZTButtonFields
{
    std::function<void()> onPressed = {}; // none: pressing does nothing
    ZTTextProvider label = {};            // none: the icon without label
    ZTTextProvider tooltip = {};
    std::optional<QColor> accentColor = std::nullopt;
    std::optional<ZTIcons> icon = std::nullopt;
    bool disabled = false;
    // Always the icon button with its accent colour, whatever style model is above.
    bool ignoresStyleModel = false;
    bool iconBesideLabel = false; // see ZTButtonOptions
};

// The base of every action button: draws itself as the kit's filled, outlined or icon button,
// whichever the nearest provided ZTButtonStyleModel asks for, in one painted widget. It reads
// the model without listening to it, when it gets a parent, when first shown and on restyle():
// one switch high in a screen restyles every button below it once the screen asks them to.
class ZTButton : public ZTButtonBase
{
    Q_OBJECT
public:
    using Fields = ZTButtonFields;

    // What the kit button is drawn as.
    struct Look
    {
        ZTButtonStyle style = ZTButtonStyle::icon;
        bool withAccent = true;
        bool operator==(const Look &) const = default;
    };
    // No model: icon style with accent colours; a model's style and accent flag otherwise.
    static Look lookOf(const ZTButtonStyleModel *model);

    explicit ZTButton(Fields fields, QWidget *parent = nullptr);

    // Enables or disables the button in place: its state and paint, nothing is made anew.
    void setDisabled(bool disabled);

    // Reads the style model again and takes its look when it changed.
    void restyle();
    const Look &look() const { return m_look; }

protected:
    bool event(QEvent *event) override;
    KindLook kindLook(const ThemeData &theme) const override;
    // For buttons whose texts or icon follow a state of their own: the new fields in place.
    void setFields(Fields fields);

private:
    Look currentLook() const;
    void remake();

    Fields m_fields;
    Look m_look;
};

} // namespace zt
