#pragma once

#include "pkg_penrova/vo/element_properties.h"

#include <QImage>
#include <QPen>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace zt::penrova {

class CanvasModel;
class ElementModel;

// The painters of the layout canvas: each draws into the area from (0, 0) to its size, in
// canvas units (1 mm at zoom 1); lengths divided by a scale keep their size on screen. They
// allocate only their pens and paths, and change nothing of what they draw.
namespace PenrovaPaint {

// Black, 0.5 / scale wide, round caps; drawn with multiply (it darkens what lies under it).
QPen hairline(double scale, const QColor &color = Qt::black);
// The pens of the editor's marks blend by multiply.
void multiply(QPainter &painter);

} // namespace PenrovaPaint

// Circles and ellipses, and the round frame of a picture: a full oval, or from 0 degrees at
// the right clockwise a pie filled through the centre with an open arc stroked.
class CirclePainter
{
public:
    explicit CirclePainter(const ElementProperties &properties)
        : m_p(properties)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const ElementProperties &m_p;
};

// Rectangles, the text box's background and the square frame of a picture.
class RectanglePainter
{
public:
    explicit RectanglePainter(const ElementProperties &properties)
        : m_p(properties)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const ElementProperties &m_p;
};

// From the top centre to the bottom corners, mitred so sharp corners stay sharp.
class TrianglePainter
{
public:
    static constexpr double kMiterLimit = 1000;
    explicit TrianglePainter(const ElementProperties &properties)
        : m_p(properties)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const ElementProperties &m_p;
};

// One stroke across the box by the line mode, in the stroke colour without its tint.
class LinePainter
{
public:
    explicit LinePainter(const ElementProperties &properties)
        : m_p(properties)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const ElementProperties &m_p;
};

// A picture's crop fitted into the area (the box-fit rules), at an opacity.
class ImagePainter
{
public:
    ImagePainter(const QImage &image, ElementImageFit fit, const QRectF &crop, double cropScale,
                 double opacity)
        : m_image(image)
        , m_fit(fit)
        , m_crop(crop)
        , m_cropScale(cropScale)
        , m_opacity(opacity)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const QImage &m_image;
    ElementImageFit m_fit;
    QRectF m_crop;
    double m_cropScale;
    double m_opacity;
};

// Ruled lines every `spacing` from the top, and the two sides down to the last rule; darker
// while an element of the grid's page is selected. A spacing of 0 or less draws the frame.
class GridPainter
{
public:
    static constexpr int kActiveAlpha = 100;
    static constexpr int kIdleAlpha = 10;
    GridPainter(const CanvasModel &canvas, const ElementModel &grid)
        : m_canvas(canvas)
        , m_grid(grid)
    {}
    int lineAlpha() const;
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const CanvasModel &m_canvas;
    const ElementModel &m_grid;
};

// Over a page and its margin band: the guide lines of its first selected child in green and
// the page's centre lines in red, while snapping and not rotating.
class GuideLinesPainter
{
public:
    GuideLinesPainter(const CanvasModel &canvas, const ElementModel &page)
        : m_canvas(canvas)
        , m_page(page)
    {}
    // Whether anything is drawn now.
    bool shows() const;
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    const CanvasModel &m_canvas;
    const ElementModel &m_page;
};

// The page's edge and its eight trim marks, over the page and its 10 mm band.
class RegistrationMarksPainter
{
public:
    static constexpr double kMarkLength = 7;
    static constexpr double kMarkGap = 3;
    void paint(QPainter &painter, const QSizeF &size) const;
};

// The frame around the canvas.
class PenrovaCanvasPainter
{
public:
    void paint(QPainter &painter, const QSizeF &size) const;
};

// The selection frame: two hairline rectangles 3 / scale and 6 / scale inside the padded box.
class SelectedPainter
{
public:
    explicit SelectedPainter(double scale)
        : m_scale(scale)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    double m_scale;
};

// The size handles at the geometry's handle rectangles, white with a hairline.
class SizeHandlePainter
{
public:
    SizeHandlePainter(double scale, bool showMiddle)
        : m_scale(scale)
        , m_showMiddle(showMiddle)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    double m_scale;
    bool m_showMiddle;
};

// The rotate knob, the centre mark and the line between them.
class RotateHandlePainter
{
public:
    explicit RotateHandlePainter(double scale)
        : m_scale(scale)
    {}
    void paint(QPainter &painter, const QSizeF &size) const;

private:
    double m_scale;
};

} // namespace zt::penrova
