/*
 * Paints the tree of elements, each in the same order: its part behind the children, the children,
 * its part in front, and the selection frame if it is selected. A table indexed by element type
 * holds one shared view per kind, and paintElement picks the view, skips what is not exposed, sets
 * the transform and calls it. Views draw in the element's own coordinates, with the origin at the
 * top left of its box, and take pictures and text layouts from the scene states. An exception
 * thrown by a view is caught around that call, so a failing element shows an error box while the
 * others still paint.
 */
#include "pkg_penrova_widgets/elements/penrova_element_views.h"

#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"
#include "pkg_penrova_widgets/elements/penrova_text.h"
#include "pkg_penrova_widgets/painters/penrova_painters.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zt::penrova {

namespace rules = PenrovaViewRules;

namespace {

// Starts at the origin whatever the element's position, because paintElement has set the transform
// that puts it in its place.
QRectF boxOf(const ElementModel &e)
{
    return {QPointF(0, 0), e.properties().size};
}

// Without a fill nothing is drawn, and what lies below stays visible.
void fillBox(QPainter &painter, const ElementModel &e, const std::optional<QColor> &fill)
{
    if (fill)
        painter.fillRect(boxOf(e), *fill);
}

// The fill goes behind the page's elements, the guide lines and registration marks in front of
// them, so that no element covers the marks.
class PageView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        fillBox(painter, e, rules::tintedFill(e.properties()));
    }
    void paintFront(QPainter &painter, const ElementModel &e,
                    const PenrovaPaintContext &context) const override
    {
        const double m = rules::kPageMargin;
        const QSizeF area = e.properties().size + QSizeF(2 * m, 2 * m);
        // Both painters get an area that is larger by the margin on every side: with a margin of
        // 10, a 200 by 300 page gives 220 by 320, starting at (-10, -10). The shift is not undone,
        // since the next step of the painting sets its transform afresh.
        painter.translate(-m, -m);
        GuideLinesPainter(context.canvas, e).paint(painter, area);
        RegistrationMarksPainter().paint(painter, area);
    }
};

// Serves circles and ellipses alike: the painter is given the size of the box, which need not be
// square.
class CircleView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        CirclePainter(e.properties()).paint(painter, e.properties().size);
    }
};

class LineView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        LinePainter(e.properties()).paint(painter, e.properties().size);
    }
};

class TriangleView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        TrianglePainter(e.properties()).paint(painter, e.properties().size);
    }
};

class RectangleView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        RectanglePainter(e.properties()).paint(painter, e.properties().size);
    }
};

class GridView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &context) const override
    {
        // The fill has to come first, or it would cover the grid's lines.
        fillBox(painter, e, rules::untintedFill(e.properties()));
        GridPainter(context.canvas, e).paint(painter, e.properties().size);
    }
};

class PlaceholderView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        fillBox(painter, e, rules::tintedFill(e.properties()));
        const double inset = rules::kPlaceholderInset;
        paintCrossedBox(painter, boxOf(e).adjusted(inset, inset, -inset, -inset),
                        kPlaceholderCross);
    }
};

// Groups and the multi-selection's container: the fill, untinted.
class GroupView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &) const override
    {
        fillBox(painter, e, rules::untintedFill(e.properties()));
    }
};

// Paints one of three things: an error box when the load failed, a placeholder with a ring while
// the picture is missing or not yet measured, or the framed picture.
class ImageView final : public PenrovaElementView
{
public:
    // Sizes on the screen: paintLoading divides them by the canvas scale, so that zooming does not
    // change the ring.
    static constexpr double kIndicator = 24;
    static constexpr double kIndicatorLine = 3;

    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &context) const override
    {
        const QRectF box = boxOf(e);
        const auto state = context.states ? context.states->pictureState(e)
                                          : PenrovaSceneStates::PictureState::loading;
        if (state == PenrovaSceneStates::PictureState::failed) {
            paintCrossedBox(painter, box, kErrorCross);
            return;
        }
        const QImage *picture = context.states ? context.states->picture(e) : nullptr;
        if (state == PenrovaSceneStates::PictureState::loading || !picture) {
            paintLoading(painter, box, context.scale);
            return;
        }
        const ElementProperties &p = e.properties();
        const bool round = p.imageClipMode == ImageClipMode::round;
        if (round)
            CirclePainter(p).paint(painter, p.size);
        else
            RectanglePainter(p).paint(painter, p.size);
        // A negative stroke width counts as none. A stroke of 2 and a spacing of 3 give an inset
        // of 5, which leaves 90 by 50 of a 100 by 60 box.
        const double inset = std::max(0.0, p.strokeWidth) + p.spacing;
        const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
        // The inset can use up the whole box, as 5 does with one of 10 by 10; then only the frame
        // is shown.
        if (inner.isEmpty())
            return;
        // Shift, clip and opacity below concern the picture alone; restore() takes them back
        // before the children are painted.
        painter.save();
        painter.translate(inner.topLeft());
        if (round) {
            QPainterPath oval;
            oval.addEllipse(QRectF(QPointF(0, 0), inner.size()));
            // Intersecting keeps the clip of a parent in force; replacing it would let the picture
            // show outside its page.
            painter.setClipPath(oval, Qt::IntersectClip);
        }
        const QRectF crop = rules::cropRect(p, QSizeF(picture->size()));
        const rules::ImageFit fit =
            rules::fitImage(p.imageFit, crop, rules::cropScale(p), inner.size());
        if (!fit.destination.isEmpty() && !fit.source.isEmpty()) {
            const QTransform t = painter.transform();
            // The root of the determinant is the factor by which lengths grow, whatever the
            // rotation. With a total scale of 3 it is sqrt(9) = 3, so a destination 50 units wide
            // asks for 150 pixels.
            const double pixels = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
            const QSize device = (fit.destination.size() * pixels).toSize();
            // Multiplies with the opacity already set: an alpha of 51 is 0.2, and on top of an
            // opacity of 0.5 it gives 0.1.
            painter.setOpacity(painter.opacity() * p.imageAlpha / 255.0);
            // The pixmap holds only the source part it was made for, so all of it goes into the
            // destination. While the zoom changes, it is stretched until one of the new size is
            // ready; without any, the picture itself is drawn.
            if (const PenrovaShownPicture *shown = context.states->shownPicture(e))
                painter.drawPixmap(fit.destination, shown->pixmap, QRectF(shown->pixmap.rect()));
            else
                ImagePainter(*picture, p.imageFit, crop, rules::cropScale(p), 1.0)
                    .paint(painter, inner.size());
            // Called on every paint. It returns at once when the pixmap already fits, otherwise a
            // new one is made after a rest and a repaint follows.
            context.states->wantShownSize(e, fit.source, device);
        }
        painter.restore();
    }

    static void paintLoading(QPainter &painter, const QRectF &box, double scale)
    {
        paintCrossedBox(painter, box, kPlaceholderCross);
        const double side = kIndicator / scale;
        const double line = kIndicatorLine / scale;
        const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        QPen pen(QColor(0xFF4CAF50), line, Qt::SolidLine, Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this runs clockwise from the top through three quarters of a circle. The square shrinks
        // by half the pen's width to keep the stroke inside it.
        painter.drawArc(square.adjusted(line / 2, line / 2, -line / 2, -line / 2), 90 * 16,
                        -270 * 16);
    }
};

class TextView final : public PenrovaElementView
{
public:
    void paintBehind(QPainter &painter, const ElementModel &e,
                     const PenrovaPaintContext &context) const override
    {
        // Text states are built in slices after a document is opened, so a text can be painted
        // before it has one. Its rectangle stands in until then.
        const PenrovaTextState *text = context.states ? context.states->textState(e.id()) : nullptr;
        if (text)
            text->paint(painter, context.scale);
        else
            RectanglePainter(e.properties()).paint(painter, e.properties().size);
    }
    // A size on the screen; paintElement divides it by the scale before testing what is exposed.
    double reach() const override { return PenrovaTextState::kWarningSize; }
};

int slotOf(ElementType type)
{
    return static_cast<int>(type);
}

} // namespace

// Leaves its pen and an empty brush on the painter, so whoever draws afterwards sets their own.
void paintCrossedBox(QPainter &painter, const QRectF &box, const QColor &color, double width)
{
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

// A new element type needs an entry here and room in the table. Without an entry view() yields
// null, and paintElement paints only its children and its selection.
PenrovaSceneViews::PenrovaSceneViews()
{
    const auto circle = std::make_shared<CircleView>();
    const auto group = std::make_shared<GroupView>();
    m_views[slotOf(ElementType::page)] = std::make_shared<PageView>();
    m_views[slotOf(ElementType::circle)] = circle;
    m_views[slotOf(ElementType::ellipse)] = circle;
    m_views[slotOf(ElementType::line)] = std::make_shared<LineView>();
    m_views[slotOf(ElementType::triangle)] = std::make_shared<TriangleView>();
    m_views[slotOf(ElementType::rectangle)] = std::make_shared<RectangleView>();
    m_views[slotOf(ElementType::grid)] = std::make_shared<GridView>();
    m_views[slotOf(ElementType::placeholder)] = std::make_shared<PlaceholderView>();
    m_views[slotOf(ElementType::group)] = group;
    m_views[slotOf(ElementType::container)] = group;
    m_views[slotOf(ElementType::image)] = std::make_shared<ImageView>();
    m_views[slotOf(ElementType::text)] = std::make_shared<TextView>();
}

PenrovaSceneViews::~PenrovaSceneViews() = default;

const PenrovaElementView *PenrovaSceneViews::view(ElementType type) const
{
    const int slot = slotOf(type);
    return slot >= 0 && slot < int(m_views.size()) ? m_views[slot].get() : nullptr;
}

// Replaces the view for one type; a type outside the table is ignored, and a null view leaves the
// type unpainted.
void PenrovaSceneViews::setView(ElementType type, std::shared_ptr<const PenrovaElementView> view)
{
    const int slot = slotOf(type);
    if (slot >= 0 && slot < int(m_views.size()))
        m_views[slot] = std::move(view);
}

void PenrovaSceneViews::paintPages(QPainter &painter, const QList<ElementModel *> &pages,
                                   const PenrovaPaintContext &context) const
{
    for (const ElementModel *page : pages)
        paintElement(painter, *page, context);
}

void PenrovaSceneViews::paintFailed(QPainter &painter, const ElementModel &element,
                                    const char *what, const QString &message) const
{
    // Painting repeats with every frame, so an element is logged just once. A second failure of
    // the same id, even with another message, only draws the box.
    if (!m_logged.contains(element.id())) {
        m_logged.insert(element.id());
        logger().log(Level::SEVERE, QStringLiteral("%1 does not paint (%2): %3")
                                        .arg(element.toString(), QLatin1StringView(what), message));
    }
    // The view may have thrown halfway, with its own opacity or composition mode still set, and
    // the error box must be seen regardless.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1);
    paintCrossedBox(painter, boxOf(element), kErrorCross);
}

void PenrovaSceneViews::paintElement(QPainter &painter, const ElementModel &element,
                                     const PenrovaPaintContext &context) const
{
    const PenrovaSceneGeometry::Entry *entry = context.geometry.entry(&element);
    if (!entry)
        return;
    const PenrovaElementView *v = view(element.type());
    // Screen pixels become canvas units: a reach of 24 at scale 0.5 widens the bounds by 48.
    const double reach = v ? v->reach() / context.scale : 0.0;
    const bool visible =
        entry->worldPadded.adjusted(-reach, -reach, reach, reach).intersects(context.exposed);
    const ElementType type = element.type();
    const bool clips = type == ElementType::page ? rules::pageClips(context.canvas, element)
                                                 : rules::clipsChildren(type);
    const QList<ElementModel *> &children = element.children();
    // Children may stick out of an element that is itself out of view. The subtree is left out
    // only where clipping holds the children inside or there are none.
    if (!visible && (clips || children.isEmpty()))
        return;
    // Qt multiplies from left to right: the element's own transform applies first, then the
    // canvas's zoom and offset.
    const QTransform t = entry->world * context.canvasTransform;
    // Sets the transform before each call, because a view may leave it shifted, and again before
    // the error box, because a failing view may have moved it already.
    const auto guarded = [&](const char *what, auto &&paint) {
        try {
            painter.setTransform(t);
            paint();
        } catch (const std::exception &e) {
            painter.setTransform(t);
            paintFailed(painter, element, what, QString::fromUtf8(e.what()));
        } catch (...) {
            painter.setTransform(t);
            paintFailed(painter, element, what, QStringLiteral("unknown"));
        }
    };
    if (visible && v)
        guarded("behind", [&] { v->paintBehind(painter, element, context); });
    if (!children.isEmpty()) {
        // The clip applies to the children alone and ends with restore(), so the front part and
        // the selection may reach beyond the element's box.
        painter.save();
        if (clips) {
            painter.setTransform(t);
            painter.setClipRect(boxOf(element), Qt::IntersectClip);
        }
        for (const ElementModel *child : rules::childrenInPaintOrder(element))
            paintElement(painter, *child, context);
        painter.restore();
    }
    if (visible && v) {
        guarded("front", [&] { v->paintFront(painter, element, context); });
        // The front part may have changed the mode; siblings painted next would otherwise be
        // blended with it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Belongs to this element's own turn, so siblings painted later can still cover the frame.
    if (visible && element.isSelected() && element.properties().withSelect)
        paintSelection(painter, element, context);
}

void PenrovaSceneViews::paintSelection(QPainter &painter, const ElementModel &element,
                                       const PenrovaPaintContext &context) const
{
    // Not tested for null, since paintElement returns early for an element without an entry.
    const PenrovaSceneGeometry::Entry *entry = context.geometry.entry(&element);
    const ElementProperties &p = element.properties();
    painter.setTransform(entry->world * context.canvasTransform);
    painter.translate(entry->paddedBox.topLeft());
    const QSizeF area = entry->paddedBox.size();
    const double k = PenrovaSceneGeometry::handleScale(context.scale, p.scale);
    SelectedPainter(context.scale).paint(painter, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A locked element keeps its frame but shows no handles. lockSizing hides just the size
    // handles and lockRotation just the rotate handle.
    if (element.withSize() && !p.locked && !p.lockSizing) {
        // An ellipse passes true here and a circle false, although one view paints both.
        const bool middle = p.type != ElementType::container && p.type != ElementType::group &&
                            p.type != ElementType::circle;
        SizeHandlePainter(k, middle).paint(painter, area);
    }
    if (element.withRotate() && !p.locked && !p.lockRotation)
        RotateHandlePainter(k).paint(painter, area);
}

} // namespace zt::penrova
