#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;
class QVBoxLayout;

namespace zt {

struct ZTBorderSide
{
    QColor color;
    double width = 1;
    bool operator==(const ZTBorderSide &) const = default;
};

struct ZTCornerRadii
{
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    bool operator==(const ZTCornerRadii &) const = default;
};

struct ZTBoxShadow
{
    QColor color;
    double blurRadius = 0;
    double spreadRadius = 0;
    QPointF offset;
    bool operator==(const ZTBoxShadow &) const = default;

    // The gaussian deviation the blur radius stands for.
    double sigma() const;
    // How far the blur reaches beyond the spread box, in whole points (three deviations).
    int blurReach() const;
};

// A box drawn behind a control: fill, up to four sides, corner radii (none: square corners,
// and no radii at all), one shadow.
struct ZTDecoration
{
    QColor color = Qt::transparent;
    std::optional<ZTBorderSide> top, right, bottom, left;
    std::optional<ZTCornerRadii> radii;
    std::optional<ZTBoxShadow> shadow;
    bool operator==(const ZTDecoration &) const = default;

    // How far the shadow reaches beyond the box on each side (0 without one).
    double shadowExtent() const;
    // Paints the shadow, the fill and the sides of the box `rect`; the shadow lies outside it.
    void paint(QPainter &painter, const QRectF &rect) const;
};

// The one place where the kit's box decorations are made; every builder is a shorthand of all.
namespace ZTBorderDecoration {

// ARGB 0xFFCFD8DC, an opaque blue grey.
QColor defaultBorderColor();

struct AllParams
{
    QColor backgroundColor = Qt::transparent;
    QColor borderColor = defaultBorderColor();
    double borderRadius = 0;
    double borderWidth = 1;
    bool top = true, right = true, bottom = true, left = true;
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    bool shadow = false;
};
ZTDecoration all(const AllParams &p = {});

struct AllRoundParams
{
    QColor backgroundColor = Qt::transparent;
    QColor borderColor = defaultBorderColor();
    double borderRadius = 10;
    double borderWidth = 1;
};
ZTDecoration allRound(const AllRoundParams &p = {});

struct TopParams
{
    QColor backgroundColor = Qt::transparent;
    QColor borderColor = defaultBorderColor();
    double borderWidth = 1;
};
ZTDecoration top(const TopParams &p = {});

struct BottomParams
{
    QColor backgroundColor = Qt::transparent;
    QColor borderColor = defaultBorderColor();
};
ZTDecoration bottom(const BottomParams &p = {});

ZTDecoration left(const QColor &backgroundColor, const QColor &borderColor = defaultBorderColor());
ZTDecoration right(const QColor &backgroundColor);
ZTDecoration topBottom();
ZTDecoration shadow();
ZTDecoration shadowRound(const QColor &backgroundColor, double borderRadius = 10);
ZTDecoration shadowLeft(const QColor &backgroundColor);
ZTDecoration shadowTop(const QColor &backgroundColor);
ZTDecoration topRound(const QColor &backgroundColor);
ZTDecoration bottomRound(const QColor &backgroundColor, double borderRadius);

} // namespace ZTBorderDecoration

// A child on a decorated box: the margins leave room for the shadow and the sides, plus the
// padding.
class ZTDecoratedBox : public QWidget
{
public:
    explicit ZTDecoratedBox(const ZTDecoration &decoration, QWidget *child = nullptr,
                            double padding = 0, QWidget *parent = nullptr);

    const ZTDecoration &decoration() const { return m_decoration; }
    void setDecoration(const ZTDecoration &decoration);
    QWidget *child() const { return m_child; }
    // The decorated box inside the widget (the widget less the shadow's reach).
    QRectF boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMargins();

    ZTDecoration m_decoration;
    QVBoxLayout *m_layout;
    QWidget *m_child;
    double m_padding;
};

} // namespace zt
