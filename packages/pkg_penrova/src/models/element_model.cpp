/*
 * Holds one canvas element's properties and its place in the element tree, and turns changes to
 * them into notifications. Property setters go through one template that refuses a model from an
 * earlier load, drops a value equal to the stored one, writes, notifies, and then fires movement
 * events and reports the edit. Values derived from text measuring take a second path that writes
 * without notifying. The geometry part turns properties into anchor points, from which come guide
 * lines and snap distances, and finds the page an element lies on. The canvas supplies the shared
 * state: generation, selection, event bus, scripting and root.
 */
#include "pkg_penrova/models/element_model.h"

#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/events/element_changed_event.h"
#include "pkg_penrova/events/element_moving_event.h"
#include "pkg_penrova/events/element_rotating_event.h"
#include "pkg_penrova/events/element_sizing_event.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/notifications/element_reparent_notification.h"
#include "pkg_penrova/providers/penrova_scripting_provider.h"
#include "vo/penrova_turn.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace zt::penrova {

namespace {

// A grid of a very fine pitch on a tall page would give millions of row anchors.
constexpr int kMaxGridRows = 10000;
// Used twice, inclusive both times: getAnchorCoords collects lines this close to an anchor, and
// nearest gives up a distance greater than this. Changing it widens or narrows guides and snapping
// together.
constexpr double kGuideReach = 5.0;
// keepOnPage brings a stray box back until its near edge is this far inside the parent's border.
constexpr double kPageInset = 3.0;

// Equal as a setter compares: reals numerically (a NaN never equal), points, sizes and boxes
// member by member, lists item by item.
bool same(double a, double b)
{
    // Exact, without a tolerance: the smallest step counts as a change, 0.0 equals -0.0, and a NaN
    // passes as a change each time it is set.
    return a == b;
}
bool same(QPointF a, QPointF b)
{
    // Qt's own operator== for QPointF is fuzzy and could take a tiny move for no change, so the
    // members are compared directly.
    return a.x() == b.x() && a.y() == b.y();
}
bool same(QSizeF a, QSizeF b)
{
    return a.width() == b.width() && a.height() == b.height();
}
bool same(const PdfRect &a, const PdfRect &b)
{
    return a.llx == b.llx && a.lly == b.lly && a.urx == b.urx && a.ury == b.ury;
}
template <typename T>
bool same(const QList<T> &a, const QList<T> &b)
{
    // The form with four iterators also compares lengths, so a list that only grew at its end is
    // unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
template <typename T>
bool same(const T &a, const T &b)
{
    // Ints, flags, enums and strings land here; for the types above, the more specific overload
    // wins.
    return a == b;
}

// The four corners of a box turned by the angle about its centre.
std::array<QPointF, 4> turnedCorners(QPointF origin, QSizeF size, double angle)
{
    const QPointF centre = origin + QPointF(size.width() / 2, size.height() / 2);
    // The order before the turn is top left, top right, bottom right, bottom left.
    std::array<QPointF, 4> corners{origin, origin + QPointF(size.width(), 0),
                                   origin + QPointF(size.width(), size.height()),
                                   origin + QPointF(0, size.height())};
    // Without an angle the corners stay the plain sums, free of rounding from a turn.
    if (angle != 0) {
        for (QPointF &c : corners)
            c = turnedAbout(c, centre, angle);
    }
    return corners;
}

void appendUnique(QList<QPointF> &points, QPointF p)
{
    // A linear scan that keeps the first of equal points. A NaN point equals nothing, so it is
    // added each time.
    for (const QPointF &q : points) {
        if (same(p, q))
            return;
    }
    points.append(p);
}

// A list of points without repeats (equal as the setters compare), found through buckets of a
// micron: a page's anchors are thousands of points, asked on every drag step and every paint of
// the guides, and a scan of the whole list for each would be quadratic. Equal points share a
// bucket, so the answer is the scan's, and the first of equal points is kept.
class UniquePoints
{
public:
    explicit UniquePoints(QList<QPointF> points)
        : m_points(std::move(points))
    {
        m_heads.reserve(256);
        // The given points are indexed without a check for repeats, so the caller must pass a list
        // that has none, as getAnchorOffsets does.
        for (qsizetype i = 0; i < m_points.size(); ++i)
            index(i);
    }
    void append(QPointF p)
    {
        if (finite(p)) {
            const auto it = m_heads.constFind(keyOf(p));
            // A missing bucket gives -1 and skips the walk; otherwise *it - 1 undoes the stored +
            // 1 and names the bucket's latest point.
            for (qsizetype i = it == m_heads.cend() ? -1 : *it - 1; i >= 0; i = m_next[size_t(i)]) {
                if (same(m_points[i], p))
                    return;
            }
        }
        // A point that is not finite is never equal to anything, as in a scan.
        m_points.append(p);
        index(m_points.size() - 1);
    }
    // Moves the list out while the index still describes it, so nothing may be appended
    // afterwards.
    QList<QPointF> take() { return std::move(m_points); }

private:
    using Key = std::pair<qint64, qint64>;
    static constexpr double kBucket = 1e6;
    static bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }
    static Key keyOf(QPointF p)
    {
        // Rounding down rather than towards zero keeps the buckets on both sides of zero equally
        // wide: 12.5 gives 12500000, and -0.0000005 gives -1, not 0.
        return {qint64(std::floor(p.x() * kBucket)), qint64(std::floor(p.y() * kBucket))};
    }
    // Each bucket is a chain through m_next, its latest point first.
    void index(qsizetype i)
    {
        // Done for points that are not finite as well, so that m_next has one entry per point and
        // an index means the same in both lists.
        m_next.push_back(-1);
        const QPointF p = m_points[i];
        if (!finite(p))
            return;
        qsizetype &head = m_heads[keyOf(p)];
        // With points 0 and 3 in one bucket, the first gets link -1 and sets head to 1; the second
        // then gets link 0 and sets head to 4.
        m_next[size_t(i)] = head - 1;
        head = i + 1;
    }
    QList<QPointF> m_points;
    // The latest point's index + 1 of each bucket (0: none yet).
    QHash<Key, qsizetype> m_heads;
    std::vector<qsizetype> m_next;
};

// The anchor points of each unselected child of a parent, then of its own children, in order:
// equal points are equal throughout, so without repeats this is the list of the children's
// lists each without its repeats.
void collectAnchors(const ElementModel &parent, const std::function<void(QPointF)> &add)
{
    for (const ElementModel *child : parent.children()) {
        // A selected child is skipped with its whole subtree, so elements being dragged offer no
        // lines for themselves to snap to.
        if (child->isSelected())
            continue;
        for (const QPointF &point : ElementModel::ownAnchorOffsets(child->properties()))
            add(point);
        collectAnchors(*child, add);
    }
}

void appendUnique(QList<double> &values, double v)
{
    if (!values.contains(v))
        values.append(v);
}

// The line distance that puts the nearest value onto its nearest line; 0 beyond reach.
double nearest(const QList<double> &lines, const QList<double> &values)
{
    // Keeps lines.first() valid, and guarantees that kept holds a value after the loop.
    if (lines.isEmpty() || values.isEmpty())
        return 0.0;
    std::optional<double> kept;
    for (const double v : values) {
        double n = lines.first();
        for (const double line : lines) {
            if (std::abs(line - v) < std::abs(n - v))
                n = line;
        }
        const double d = n - v;
        if (!kept || std::abs(d) < std::abs(*kept))
            kept = d;
    }
    // The sign is kept, so the result can be added to a position as it is. A distance of exactly
    // the reach still counts.
    return std::abs(*kept) > kGuideReach ? 0.0 : *kept;
}

} // namespace

// The canvas and the parent are referred to, not owned, so both must stay alive while the model
// uses them. The generation names the load this model belongs to and is what isCurrent compares.
ElementModel::ElementModel(CanvasModel &canvas, ElementProperties properties, ElementModel *parent,
                           quint64 generation, QObject *owner)
    : ZTChangeNotifier(owner)
    , m_canvas(canvas)
    , m_parent(parent)
    , m_properties(std::move(properties))
    , m_generation(generation)
{}

ElementModel::~ElementModel() = default;

bool ElementModel::isCurrent() const
{
    // A model goes stale when the canvas's generation no longer matches its own, even while the
    // object itself is still alive.
    return m_generation == m_canvas.generation() && !isDisposed();
}

bool ElementModel::isSelected() const
{
    return m_canvas.isSelected(this);
}

// The logging form of isCurrent, used by the setters. The writeDerived methods ask isCurrent
// directly and drop a stale write without a log entry.
bool ElementModel::acceptsChange() const
{
    if (isCurrent())
        return true;
    // A holder that kept this model past a load: the element is gone or has a new model.
    logger().log(
        Level::INFO,
        QStringLiteral("A change of %1 from an earlier document is dropped").arg(m_properties.id));
    return false;
}

// The one way a setter writes a property. The field is a pointer to member, so the comparison, the
// write and the reports are shared by all property types; key is the name under which the edit is
// reported. A stale model or an equal value ends the call before anything is notified.
template <typename T>
void ElementModel::change(T ElementProperties::*field, const T &value, const QString &key,
                          Moved moved, bool edit)
{
    if (!acceptsChange() || same(m_properties.*field, value))
        return;
    // Written before notify, so that listeners and event handlers already read the new value.
    m_properties.*field = value;
    notify();
    // Movement events go out only for a selected element, and after notify. Without scripting they
    // therefore follow ElementChangedEvent; with scripting they come first, because that event
    // waits for the next frame.
    if (moved != Moved::none && isSelected() && m_canvas.context().bus) {
        PenrovaEventBus &bus = *m_canvas.context().bus;
        switch (moved) {
        case Moved::rotating:
            bus.fire(ElementRotatingEvent(this));
            break;
        case Moved::moving:
            bus.fire(ElementMovingEvent(this));
            break;
        case Moved::sizing:
            bus.fire(ElementSizingEvent(this));
            break;
        case Moved::none:
            break;
        }
    }
    // Changes made while a script runs still notify, but are not reported as edits.
    if (edit && !m_canvas.isRunningScript())
        m_canvas.reportEdited(m_properties.id, key);
}

// clang-format off
void ElementModel::setAngle(double v) { change(&ElementProperties::angle, v, QStringLiteral("angle"), Moved::rotating); }
void ElementModel::setOffset(QPointF v) { change(&ElementProperties::offset, v, QStringLiteral("offset"), Moved::moving); }
void ElementModel::setSize(QSizeF v) { change(&ElementProperties::size, v, QStringLiteral("size"), Moved::sizing); }
void ElementModel::setImageSize(QSizeF v) { change(&ElementProperties::imageSize, v, QStringLiteral("imageSize")); }
void ElementModel::setChildOrder(const QStringList &v) { change(&ElementProperties::childOrder, v, QStringLiteral("childOrder")); }
void ElementModel::setFillColors(const QList<QRgb> &v) { change(&ElementProperties::fillColors, v, QStringLiteral("fillColors")); }
void ElementModel::setFillTints(const QList<int> &v) { change(&ElementProperties::fillTints, v, QStringLiteral("fillTints")); }
void ElementModel::setEndAngle(double v) { change(&ElementProperties::endAngle, v, QStringLiteral("endAngle")); }
void ElementModel::setStartAngle(double v) { change(&ElementProperties::startAngle, v, QStringLiteral("startAngle")); }
void ElementModel::setImageScale(double v) { change(&ElementProperties::imageScale, v, QStringLiteral("imageScale")); }
void ElementModel::setScale(double v) { change(&ElementProperties::scale, v, QStringLiteral("scale")); }
void ElementModel::setRadius(double v) { change(&ElementProperties::radius, v, QStringLiteral("radius")); }
void ElementModel::setSpacing(double v) { change(&ElementProperties::spacing, v, QStringLiteral("spacing")); }
void ElementModel::setStrokeWidth(double v) { change(&ElementProperties::strokeWidth, v, QStringLiteral("strokeWidth")); }
void ElementModel::setImageAlpha(int v) { change(&ElementProperties::imageAlpha, v, QStringLiteral("imageAlpha")); }
void ElementModel::setPageIndex(int v) { change(&ElementProperties::pageIndex, v, QStringLiteral("pageIndex")); }
void ElementModel::setPageCount(int v) { change(&ElementProperties::pageCount, v, QStringLiteral("pageCount")); }
void ElementModel::setStrokeTint(int v) { change(&ElementProperties::strokeTint, v, QStringLiteral("strokeTint")); }
void ElementModel::setImageClipMode(ImageClipMode v) { change(&ElementProperties::imageClipMode, v, QStringLiteral("imageClipMode")); }
void ElementModel::setImageFit(ElementImageFit v) { change(&ElementProperties::imageFit, v, QStringLiteral("imageFit")); }
void ElementModel::setLineMode(LineMode v) { change(&ElementProperties::lineMode, v, QStringLiteral("lineMode")); }
void ElementModel::setStrokeCap(StrokeCap v) { change(&ElementProperties::strokeCap, v, QStringLiteral("strokeCap")); }
void ElementModel::setTextAlign(TextAlign v) { change(&ElementProperties::textAlign, v, QStringLiteral("textAlign")); }
void ElementModel::setVerticalAlignment(VerticalAlignment v) { change(&ElementProperties::verticalAlignment, v, QStringLiteral("verticalAlignment")); }
void ElementModel::setImageOffset(QPointF v) { change(&ElementProperties::imageOffset, v, QStringLiteral("imageOffset")); }
void ElementModel::setLocked(bool v) { change(&ElementProperties::locked, v, QStringLiteral("locked")); }
void ElementModel::setLockMovementX(bool v) { change(&ElementProperties::lockMovementX, v, QStringLiteral("lockMovementX")); }
void ElementModel::setLockMovementY(bool v) { change(&ElementProperties::lockMovementY, v, QStringLiteral("lockMovementY")); }
void ElementModel::setLockRotation(bool v) { change(&ElementProperties::lockRotation, v, QStringLiteral("lockRotation")); }
void ElementModel::setLockScaling(bool v) { change(&ElementProperties::lockScaling, v, QStringLiteral("lockScaling")); }
void ElementModel::setLockSizing(bool v) { change(&ElementProperties::lockSizing, v, QStringLiteral("lockSizing")); }
void ElementModel::setUseTrimbox(bool v) { change(&ElementProperties::useTrimbox, v, QStringLiteral("useTrimbox")); }
void ElementModel::setImageIsPdf(bool v) { change(&ElementProperties::imageIsPdf, v, QStringLiteral("imageIsPdf")); }
void ElementModel::setWithMove(bool v) { change(&ElementProperties::withMove, v, QStringLiteral("withMove")); }
void ElementModel::setWithSize(bool v) { change(&ElementProperties::withSize, v, QStringLiteral("withSize")); }
void ElementModel::setName(const QString &v) { change(&ElementProperties::name, v, QStringLiteral("name")); }
void ElementModel::setImageId(const QString &v) { change(&ElementProperties::imageId, v, QStringLiteral("imageId")); }
void ElementModel::setStrokeColor(QRgb v) { change(&ElementProperties::strokeColor, v, QStringLiteral("strokeColor")); }
void ElementModel::setMediabox(const PdfRect &v) { change(&ElementProperties::mediabox, v, QStringLiteral("mediabox")); }
void ElementModel::setTrimbox(const PdfRect &v) { change(&ElementProperties::trimbox, v, QStringLiteral("trimbox")); }
// clang-format on

void ElementModel::setEditing(bool value)
{
    // The editing state is kept outside the properties: it notifies like a setter, but is not
    // reported as an edit and does not appear in toMap.
    if (!acceptsChange() || m_editing == value)
        return;
    m_editing = value;
    notify();
}

void ElementModel::setMoveSnap(QPointF value)
{
    // Handled like the editing state: listeners hear of a new snap distance, the edit report does
    // not.
    if (!acceptsChange() || same(m_moveSnap, value))
        return;
    m_moveSnap = value;
    notify();
}

void ElementModel::setPageMovable(bool value)
{
    // Writes the same field as setWithMove, but with edit off, so listeners are notified and no
    // edit is reported.
    change(&ElementProperties::withMove, value, QStringLiteral("withMove"), Moved::none, false);
}

// Takes over the results of text measuring. It neither notifies nor reports an edit, so a caller
// that needs a repaint or an event has to cause it by other means.
void ElementModel::writeDerived(const TextMetrics &m)
{
    if (!isCurrent())
        return;
    ElementProperties &p = m_properties;
    p.textInterpolated = m.textInterpolated;
    p.textPdflib = m.textPdflib;
    p.textAscents = m.textAscents;
    p.textDescents = m.textDescents;
    p.textOffsetsX = m.textOffsetsX;
    p.textOffsetsY = m.textOffsetsY;
    p.textPositions = m.textPositions;
    p.textWidths = m.textWidths;
    p.textComputedOffsetTop = m.textComputedOffsetTop;
    p.textComputedOffsetBottom = m.textComputedOffsetBottom;
    p.usedColors = m.usedColors;
    // Colours and fonts are stored without repeats, in the order of first use;
    // writeDerivedUsedColor relies on this when it adds one more.
    p.usedColors.removeDuplicates();
    p.usedFonts = m.usedFonts;
    p.usedFonts.removeDuplicates();
}

void ElementModel::writeDerivedMarkup(const QString &markup)
{
    if (isCurrent())
        m_properties.text = markup;
}

void ElementModel::writeDerivedStaticText(const QString &text)
{
    if (isCurrent())
        m_properties.textStatic = text;
}

void ElementModel::writeDerivedFirstFillColor(QRgb color)
{
    // An empty list stays empty: there is no first colour to replace, and index 0 would be out of
    // range.
    if (isCurrent() && !m_properties.fillColors.isEmpty())
        m_properties.fillColors[0] = color;
}

void ElementModel::writeDerivedUsedColor(const QString &color)
{
    if (isCurrent() && !m_properties.usedColors.contains(color))
        m_properties.usedColors.append(color);
}

// Tells the outside that something changed. Without a scripting provider the event goes out at
// once. With one, the change is wrapped in a before-render and an after-render script call, and
// the event follows after the next frame. The model's own listeners are called immediately in both
// cases.
void ElementModel::notify()
{
    const std::shared_ptr<PenrovaScriptingProvider> scripting =
        m_canvas.context().scriptingProvider;
    // A QPointer turns null when the bus is destroyed, which can happen before the delayed
    // callback runs.
    const QPointer<PenrovaEventBus> bus = m_canvas.context().bus;
    if (!scripting) {
        if (bus)
            bus->fire(ElementChangedEvent(this));
    } else {
        // A change made by a running script must not start the render scripts again. The answer is
        // captured now because it may differ by the time the frame is done.
        const bool nested = m_canvas.isRunningScript();
        if (!nested)
            m_canvas.runBeforeRender();
        // The callback holds the provider by shared pointer, so it lives until then, but the model
        // only weakly.
        m_canvas.m_context.frameHook->afterNextFrame(
            [self = QPointer<ElementModel>(this), scripting, bus, nested] {
                // Runs even if the model is gone by now, so that each runBeforeRender above gets
                // its after-render call.
                if (!nested)
                    scripting->onAfterRender();
                // A load between the change and the frame makes the model stale, and its event is
                // then dropped.
                if (self && self->isCurrent() && bus)
                    bus->fire(ElementChangedEvent(self));
            });
    }
    notifyListeners();
}

ElementModel *ElementModel::getPage()
{
    // as_const selects the const overload; without it this method would call itself without end.
    return const_cast<ElementModel *>(std::as_const(*this).getPage());
}

const ElementModel *ElementModel::getPage() const
{
    // The walk starts at the element itself, so a page returns itself. Null means that no page is
    // among the ancestors.
    for (const ElementModel *m = this; m; m = m->m_parent) {
        if (m->type() == ElementType::page)
            return m;
    }
    return nullptr;
}

// The points of one element that guides and snapping work with, computed from properties alone. A
// grid gives its right corners and its row starts, other types their turned corners and centre,
// and text adds its lines and insets.
QList<QPointF> ElementModel::ownAnchorOffsets(const ElementProperties &p)
{
    // The offsets of a page's children count from the page's own corner, so the page itself starts
    // at 0, 0 here.
    const QPointF origin = p.type == ElementType::page ? QPointF(0, 0) : p.offset;
    const double w = p.size.width();
    const double h = p.size.height();
    QList<QPointF> points;
    if (p.type == ElementType::grid) {
        points = {origin + QPointF(w, 0), origin + QPointF(w, h)};
        // Rows only for a positive pitch: with none the walk would never reach the height.
        if (p.spacing > 0 && h / p.spacing <= kMaxGridRows) {
            // Both ends are included: a height of 100 with a pitch of 25 gives rows at 0, 25, 50,
            // 75 and 100.
            for (double d = 0; d <= h; d += p.spacing)
                points.append(origin + QPointF(0, d));
        }
    } else {
        const QPointF centre = origin + QPointF(w / 2, h / 2);
        const std::array<QPointF, 4> corners = turnedCorners(origin, p.size, p.angle);
        points = {corners[0], corners[1], corners[2], corners[3], centre};
        if (p.type == ElementType::text) {
            const QPointF first = origin + QPointF(0, p.strokeWidth + p.spacing);
            points.append(first);
            // One point per text line. With the origin at 100, stroke 1, spacing 4, a computed top
            // of 10 and a line at 14, the point lies at 105 + 14 - 8 = 111.
            for (const double y : p.textOffsetsY)
                points.append(QPointF(origin.x(), first.y() + y - (p.textComputedOffsetTop - 2)));
            if (p.spacing > 0) {
                points.append(origin + QPointF(p.strokeWidth + p.spacing, 0));
                points.append(origin + QPointF(w - p.strokeWidth - p.spacing, 0));
            }
        }
    }
    // Repeats are common: a box without width has corners that coincide, and a grid's row can fall
    // on a corner.
    QList<QPointF> unique;
    unique.reserve(points.size());
    for (const QPointF &point : std::as_const(points))
        appendUnique(unique, point);
    return unique;
}

QList<QPointF> ElementModel::getAnchorOffsets(bool recursive) const
{
    QList<QPointF> points = ownAnchorOffsets(m_properties);
    // The element's own list already has no repeats, so the index is built only when descendants
    // are added.
    if (!recursive || m_children.isEmpty())
        return points;
    UniquePoints unique(std::move(points));
    collectAnchors(*this, [&unique](QPointF point) { unique.append(point); });
    return unique.take();
}

// Finds the guide lines for the element's present place: the x and y positions of the page's
// anchors within reach of one of its own. The axes are matched separately, so a target may give a
// vertical line and no horizontal one. Without a page the result is empty.
AnchorCoords ElementModel::getAnchorCoords() const
{
    AnchorCoords coords;
    const ElementModel *page = getPage();
    if (!page)
        return coords;
    const QList<QPointF> own = getAnchorOffsets(false);
    // The page's points with their repeats: a repeated point adds no value the first did not.
    QList<QPointF> targets = ownAnchorOffsets(page->properties());
    collectAnchors(*page, [&targets](QPointF point) { targets.append(point); });
    for (const QPointF &a : own) {
        for (const QPointF &t : targets) {
            // An own point at 102 and a target at 98 match, since 93 <= 102 <= 103, and the line
            // is put at the target's 98.
            if (t.x() - kGuideReach <= a.x() && a.x() <= t.x() + kGuideReach)
                appendUnique(coords.x, t.x());
        }
        for (const QPointF &t : targets) {
            if (t.y() - kGuideReach <= a.y() && a.y() <= t.y() + kGuideReach)
                appendUnique(coords.y, t.y());
        }
    }
    return coords;
}

QPointF ElementModel::getSnap(const std::optional<QList<QPointF>> &given) const
{
    if (!m_canvas.withSnap())
        return {0, 0};
    // The given points replace only the values to be snapped; the lines still come from the
    // element's stored position.
    const QList<QPointF> points = given ? *given : getAnchorOffsets(false);
    const AnchorCoords lines = getAnchorCoords();
    QList<double> xs;
    QList<double> ys;
    for (const QPointF &p : points) {
        xs.append(p.x());
        ys.append(p.y());
    }
    // The two axes are independent, so the x and y distances may come from different points.
    return {nearest(lines.x, xs), nearest(lines.y, ys)};
}

// Brings an element back when its turned bounding box lies beyond the inset border of its parent.
// A box that still reaches past that border is left where it is.
void ElementModel::keepOnPage()
{
    if (!m_parent)
        return;
    const QSizeF parentSize = m_parent->properties().size;
    const double left = kPageInset;
    const double top = kPageInset;
    const double right = parentSize.width() - kPageInset;
    const double bottom = parentSize.height() - kPageInset;
    const std::array<QPointF, 4> corners =
        turnedCorners(m_properties.offset, m_properties.size, m_properties.angle);
    double minX = corners[0].x(), maxX = minX, minY = corners[0].y(), maxY = minY;
    for (const QPointF &c : corners) {
        minX = std::min(minX, c.x());
        maxX = std::max(maxX, c.x());
        minY = std::min(minY, c.y());
        maxY = std::max(maxY, c.y());
    }
    // With a parent 600 wide, right is 597; a box starting at 610 is moved left by 13. The
    // extremes stay those from before the moves, and since each step adds to the current offset, a
    // correction in x and one in y combine.
    if (minX > right)
        setOffset(m_properties.offset - QPointF(minX - right, 0));
    if (maxX < left)
        setOffset(m_properties.offset + QPointF(left - maxX, 0));
    if (maxY < top)
        setOffset(m_properties.offset + QPointF(0, top - maxY));
    if (minY > bottom)
        setOffset(m_properties.offset - QPointF(0, minY - bottom));
}

// Finds the first child of the root that holds all four turned corners, or null when none does,
// for instance when the element straddles two pages.
ElementModel *ElementModel::pageTarget() const
{
    const ElementModel *root = m_canvas.root();
    if (!m_parent || !root)
        return nullptr;
    std::array<QPointF, 4> corners =
        turnedCorners(m_properties.offset, m_properties.size, m_properties.angle);
    // Element offsets count from the parent and page offsets from the root, so the corners are
    // shifted before they are compared.
    for (QPointF &c : corners)
        c += m_parent->properties().offset;
    for (ElementModel *page : root->children()) {
        const ElementProperties &box = page->properties();
        const bool inside = std::all_of(corners.begin(), corners.end(), [&box](QPointF c) {
            // The left and top edges belong to the page, the right and bottom edges do not: on a
            // page from 0 to 600 a corner at exactly 600 is outside.
            return box.offset.x() <= c.x() && c.x() < box.offset.x() + box.size.width() &&
                   box.offset.y() <= c.y() && c.y() < box.offset.y() + box.size.height();
        });
        if (inside)
            return page;
    }
    return nullptr;
}

// Answers for the position alone; moveToPage also refuses containers and stale models.
bool ElementModel::canMoveToPage() const
{
    const ElementModel *target = pageTarget();
    return target && target != m_parent;
}

void ElementModel::moveToPage()
{
    if (type() == ElementType::container || !isCurrent())
        return;
    const ElementModel *target = pageTarget();
    if (!target || target == m_parent)
        return;
    // Keeps the element in place on the canvas: at 720 under a parent at 0, moved to a page at
    // 700, its new offset is 20.
    const QPointF offset =
        m_properties.offset + m_parent->properties().offset - target->properties().offset;
    // The tree is not changed here. The request carries ids and the new offset, and the handler of
    // the notification does the move.
    m_canvas.notifications().dispatch(ElementReparentNotification{id(), target->id(), offset});
}

// Serialises the whole subtree: the children are converted first, in the order of m_children, and
// handed to the properties as a finished list.
JsonMapPtr ElementModel::toMap() const
{
    const JsonListPtr children = makeJsonList();
    children->reserve(size_t(m_children.size()));
    for (const ElementModel *child : m_children)
        children->emplace_back(child->toMap());
    return m_properties.toMap(children);
}

QString ElementModel::toString() const
{
    // The namespace is needed, because inside the class the plain name finds this method and not
    // the free function for types.
    return penrova::toString(type()) + u", " + id();
}

} // namespace zt::penrova
