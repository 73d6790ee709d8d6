#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

namespace zt {

// A painted round button: shadow, fill, icon and label in one widget (no child widgets). A
// click inside its shape, or Space and Enter with the focus, calls the press callback; the
// tooltip is the kit's and shows nothing for an empty text.
class ZTRoundButton : public QWidget
{
    Q_OBJECT
public:
    ~ZTRoundButton() override;

    // The drawn shape, inside the widget (the rest is the shadow's room or the tap target).
    QRectF shape() const;
    QColor background() const { return m_background; }
    ZTIcons icon() const { return m_icon; }
    QString label() const;
    double elevation() const { return m_elevation; }
    bool hasTooltip() const;
    void press();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    struct Look
    {
        ZTIcons icon = ZTControlIcons::add;
        QColor background;
        QColor foreground;
        double iconSize = 24;
        double elevation = 0;
        // The round shape's size; an extended one grows to hold the label.
        double diameter = 56;
        // The widget's box around the shape (its tap target); unset: the shape and its shadow.
        std::optional<QSize> box = std::nullopt;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {};
    };
    ZTRoundButton(Look look, std::function<void()> onPressed, QWidget *parent);
    void setLook(Look look);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    int margin() const;
    QSizeF shapeSize() const;

    Look m_look;
    ZTIcons m_icon;
    QColor m_background;
    double m_elevation = 0;
    std::function<void()> m_onPressed;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    bool m_pressed = false;
};

// The floating action buttons of the lists and forms: one row each of one table (icon,
// background, elevation, when shown, when extended). A hidden button takes no space.
enum class ZTFabKind { add, edit, folder, inlineAdd };

struct ZTFabOptions
{
    std::function<void()> onPressed = {};
    int count = 0;               // the selection count (edit, folder)
    bool multipleSelect = false; // edit: extended with "<n> Selected"
};

class ZTFab : public ZTRoundButton
{
    Q_OBJECT
public:
    static constexpr QRgb kGreen = 0xFF198754;
    static constexpr QRgb kRed = 0xFFDC3545;
    static constexpr double kDefaultElevation = 6;

    ZTFab(ZTFabKind kind, ZTFabOptions options, QWidget *parent = nullptr);

    ZTFabKind kind() const { return m_kind; }
    // Shown per the table: always, or while the count is not 0.
    bool isShown() const;
    bool isExtended() const;
    void setCount(int count);
    void setMultipleSelect(bool multiple);

    // White at 70 %.
    static QColor foreground();

private:
    void apply();

    ZTFabKind m_kind;
    ZTFabOptions m_options;
};

class ZTAddFab final : public ZTFab
{
    Q_OBJECT
public:
    explicit ZTAddFab(std::function<void()> onPressed, QWidget *parent = nullptr)
        : ZTFab(ZTFabKind::add, {.onPressed = std::move(onPressed)}, parent)
    {}
};

class ZTEditFab final : public ZTFab
{
    Q_OBJECT
public:
    explicit ZTEditFab(ZTFabOptions options, QWidget *parent = nullptr)
        : ZTFab(ZTFabKind::edit, std::move(options), parent)
    {}
};

class ZTFolderFab final : public ZTFab
{
    Q_OBJECT
public:
    explicit ZTFolderFab(ZTFabOptions options, QWidget *parent = nullptr)
        : ZTFab(ZTFabKind::folder, std::move(options), parent)
    {}
};

class ZTInlineFab final : public ZTFab
{
    Q_OBJECT
public:
    explicit ZTInlineFab(std::function<void()> onPressed, QWidget *parent = nullptr)
        : ZTFab(ZTFabKind::inlineAdd, {.onPressed = std::move(onPressed)}, parent)
    {}
};

// A 22-point circle in a 32-point box for adding, removing or transforming an entry, with the
// owner's tooltip (none when it is empty).
enum class ZTCircularKind { add, remove, transform };

class ZTCircularButton : public ZTRoundButton
{
    Q_OBJECT
public:
    static constexpr double kDiameter = 22;
    static constexpr int kBox = 32;
    static constexpr double kIconSize = 17.6;
    // The toolkit palette's standard green, red and blue.
    static constexpr QRgb kGreen = 0xFF4CAF50;
    static constexpr QRgb kRed = 0xFFF44336;
    static constexpr QRgb kBlue = 0xFF2196F3;

    ZTCircularButton(ZTCircularKind kind, std::function<void()> onPressed, ZTTextProvider tooltip,
                     QWidget *parent = nullptr);
};

class ZTCircularAddButton final : public ZTCircularButton
{
    Q_OBJECT
public:
    ZTCircularAddButton(std::function<void()> onPressed, ZTTextProvider tooltip,
                        QWidget *parent = nullptr)
        : ZTCircularButton(ZTCircularKind::add, std::move(onPressed), std::move(tooltip), parent)
    {}
};

class ZTCircularRemoveButton final : public ZTCircularButton
{
    Q_OBJECT
public:
    ZTCircularRemoveButton(std::function<void()> onPressed, ZTTextProvider tooltip,
                           QWidget *parent = nullptr)
        : ZTCircularButton(ZTCircularKind::remove, std::move(onPressed), std::move(tooltip), parent)
    {}
};

class ZTCircularTransformButton final : public ZTCircularButton
{
    Q_OBJECT
public:
    ZTCircularTransformButton(std::function<void()> onPressed, ZTTextProvider tooltip,
                              QWidget *parent = nullptr)
        : ZTCircularButton(ZTCircularKind::transform, std::move(onPressed), std::move(tooltip),
                           parent)
    {}
};

} // namespace zt
