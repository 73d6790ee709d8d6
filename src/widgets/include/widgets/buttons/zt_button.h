#pragma once

#include "pkg_widgets/common/zt_buttons.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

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
};

// The base of every action button: draws itself as the kit's filled, outlined or icon button,
// whichever the nearest provided ZTButtonStyleModel asks for. It reads the model without
// listening to it, when it gets a parent, when first shown and on restyle(): one switch high
// in a screen restyles every button below it once the screen asks them to.
class ZTButton : public QWidget
{
    Q_OBJECT
public:
    using Fields = ZTButtonFields;

    // What the kit button is built from.
    struct Look
    {
        ZTButtonStyle style = ZTButtonStyle::icon;
        bool withAccent = true;
        bool operator==(const Look &) const = default;
    };
    // No model: icon style with accent colours; a model's style and accent flag otherwise.
    static Look lookOf(const ZTButtonStyleModel *model);

    explicit ZTButton(Fields fields, QWidget *parent = nullptr);

    // Enables or disables the button in place (the kit button is made anew, nothing else).
    void setDisabled(bool disabled);
    bool isDisabledButton() const { return m_fields.disabled; }

    // Reads the style model again and remakes the kit button when its look changed.
    void restyle();
    const Look &look() const { return m_look; }

    ZTButtonBase *kitButton() const { return m_kit; }
    // Where a press lands; tests press the button with a click here.
    ZTInkArea *ink() const;
    QString labelText() const;
    QString tooltipText() const;

protected:
    bool event(QEvent *event) override;
    // For buttons whose texts or icon follow a state of their own: the kit button anew.
    void setFields(Fields fields);

private:
    Look currentLook() const;
    void remake();

    Fields m_fields;
    Look m_look;
    QVBoxLayout *m_layout = nullptr;
    QPointer<ZTButtonBase> m_kit;
};

} // namespace zt
