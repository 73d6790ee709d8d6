#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

class QPainter;

namespace zt {

namespace ZTIconPainter {

// The SVG text as drawn: the first stroke-width="2" becomes "1.6", so lines come out thinner.
QString thinned(const QString &svg);
// The SVG drawn at size by size device pixels, every drawn pixel in color (source-in); cached.
// A null pixmap when the text does not render.
QPixmap svgPixmap(const QString &svg, const QColor &color, int size);
// Draws the icon centred in rect. Never throws: a value without a drawing leaves the box empty
// and is logged once.
void paint(QPainter &painter, const QRectF &rect, ZTIcons icon, const QColor &color, double size);

// A widget property that sets the colour of the icons inside it that have none of their own.
inline constexpr const char *kInheritedIconColor = "ztIconColor";
std::optional<QColor> inheritedColor(const QWidget *widget);

} // namespace ZTIconPainter

// Draws an SVG icon at a square size, in its colour (own, else the theme's icon colour, else
// black). Theme changes reach it as palette changes and repaint it.
class ZTSvgIcon : public QWidget
{
    Q_OBJECT
public:
    ZTSvgIcon(ZTLucideIconsSvg icon, std::optional<QColor> color, double size,
              QWidget *parent = nullptr);

    QColor effectiveColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTLucideIconsSvg m_icon;
    std::optional<QColor> m_color;
    double m_size;
};

// Draws a named icon: size its own, else the theme's icon size, else 24; colour its own, else the
// theme's icon colour.
class ZTIcon : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTIcon")

    explicit ZTIcon(ZTIcons icon, std::optional<QColor> color = std::nullopt,
                    std::optional<double> size = std::nullopt, QWidget *parent = nullptr);

    ZTIcons icon() const { return m_icon; }
    void setIcon(ZTIcons icon);
    void setColor(std::optional<QColor> color);
    double effectiveSize() const;
    QColor effectiveColor() const;
    QSize sizeHint() const override;

    // The icon data of the value (its font glyph), when it has one.
    static std::optional<ZTIconData> iconData(ZTIcons icon) { return ZTIconTable::iconData(icon); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZTIcons m_icon;
    std::optional<QColor> m_color;
    std::optional<double> m_size;
};

} // namespace zt
