/*
 * Computes where the canvas's elements stand in world coordinates and moves them gradually when
 * their placement changes. A rebuild places the whole tree at its targets without animation; after
 * that, a change to one element places it and its subtree again through update, which may record a
 * timed move. While moves are pending, a timer advances them and rewrites the same entries. A
 * parent is placed before its children, because a child's transform starts from the parent's
 * entry. Listeners get either rebuilt or the bounds before and after a change.
 */
#include "pkg_penrova/geometry/penrova_scene_geometry.h"

#include "pkg_penrova/geometry/penrova_view_rules.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"

#include <algorithm>

namespace zt::penrova {

namespace {

QRectF unite(const QRectF &a, const QRectF &b)
{
    // A null rectangle means no area yet, as for an element of type penrova, whose bounds are
    // never filled in.
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    return a.united(b);
}

double between(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

PenrovaSceneGeometry::PenrovaSceneGeometry(CanvasModel &canvas, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
{
    m_driver.setInterval(kTickMs);
    connect(&m_driver, &QTimer::timeout, this, &PenrovaSceneGeometry::tick);
    connect(&m_canvas, &ZTChangeNotifier::changed, this, [this] {
        // Other canvas changes keep the entries and any running moves. The scale counts because
        // the padded boxes are sized from it.
        if (m_canvas.generation() != m_generation || m_canvas.scale() != m_scale)
            rebuild();
    });
    rebuild();
}

PenrovaSceneGeometry::~PenrovaSceneGeometry() = default;

double PenrovaSceneGeometry::handleScale(double canvasScale, double elementScale)
{
    // The result is a divisor in paddedBox, so the floor keeps the handle room finite when the
    // scales approach zero.
    return std::max(canvasScale * elementScale, kMinimumScale);
}

QRectF PenrovaSceneGeometry::paddedBox(const QSizeF &size, double k)
{
    // The room is in element units, which the world transform enlarges again: at k = 2 it is half
    // of kHandleRoom here.
    const double room = kHandleRoom / k;
    return {-room, -room, size.width() + 2 * room, size.height() + 2 * room};
}

QPointF PenrovaSceneGeometry::childOrigin(ElementType type)
{
    if (type == ElementType::placeholder)
        return {PenrovaViewRules::kPlaceholderInset, PenrovaViewRules::kPlaceholderInset};
    return {0, 0};
}

QRectF PenrovaSceneGeometry::ownArea(const ElementProperties &properties)
{
    const QRectF box(QPointF(0, 0), properties.size);
    if (properties.type != ElementType::page)
        return box;
    // With a margin m, a page of w by h covers (-m, -m) to (w + m, h + m), so its bounds include
    // the band around it.
    const double m = PenrovaViewRules::kPageMargin;
    return box.adjusted(-m, -m, m, m);
}

QTransform PenrovaSceneGeometry::localTransform(const ElementProperties &properties,
                                                const PenrovaShownPlace &place)
{
    if (properties.type == ElementType::penrova)
        return {};
    // A page's box lies inside its margin band: the offset places the band.
    const double margin =
        properties.type == ElementType::page ? PenrovaViewRules::kPageMargin : 0.0;
    const double cx = properties.size.width() / 2;
    const double cy = properties.size.height() / 2;
    // The last call applies first: about the centre, scaled, then turned, then placed.
    QTransform t;
    // For a 100 by 50 element at offset (10, 10), angle 0 and scale 2, the centre (50, 25) lands
    // on (60, 35) and the corner (0, 0) on (-40, -15): scaling spreads out from the centre, not
    // from the corner.
    t.translate(place.offset.x() + margin, place.offset.y() + margin);
    t.translate(cx, cy);
    t.rotate(place.angle);
    t.scale(place.scale, place.scale);
    t.translate(-cx, -cy);
    return t;
}

const PenrovaSceneGeometry::Entry *PenrovaSceneGeometry::entry(const ElementModel *element) const
{
    const auto it = m_entries.constFind(element);
    return it == m_entries.constEnd() ? nullptr : &*it;
}

PenrovaShownPlace PenrovaSceneGeometry::targetOf(const ElementModel &element)
{
    const ElementProperties &p = element.properties();
    // The snap shift belongs to the target, so a change in it can start a move just as a change of
    // offset does.
    return {p.offset + element.moveSnap(), p.angle, p.scale};
}

void PenrovaSceneGeometry::rebuild()
{
    // Entries and moves are keyed by element pointer, so both are dropped before the new tree is
    // placed.
    m_entries.clear();
    m_moves.clear();
    m_driver.stop();
    m_generation = m_canvas.generation();
    m_scale = m_canvas.scale();
    QRectF dirty;
    if (ElementModel *root = m_canvas.root())
        place(root, QTransform(), false, dirty);
    Q_EMIT rebuilt();
}

void PenrovaSceneGeometry::watch(ElementModel *element)
{
    // Place comes through here each time it handles an element; without this check the connections
    // would pile up and one change would run update several times.
    auto it = m_watched.find(element);
    if (it != m_watched.end() && it.value() == element)
        return;
    m_watched.insert(element, element);
    connect(element, &ZTChangeNotifier::changed, this, [this, element] { update(element); });
    // Forgetting the address lets a later element allocated at the same place be connected afresh.
    connect(element, &QObject::destroyed, this, [this, element] { m_watched.remove(element); });
}

void PenrovaSceneGeometry::place(ElementModel *element, const QTransform &parentWorld, bool animate,
                                 QRectF &dirty)
{
    watch(element);
    const ElementProperties &p = element->properties();
    const PenrovaShownPlace target = targetOf(*element);
    PenrovaShownPlace shown = target;
    auto previous = m_entries.constFind(element);
    if (animate && previous != m_entries.constEnd()) {
        const PenrovaShownPlace was = previous->shown;
        auto moving = m_moves.find(element);
        // The new target is compared with the end of a running move, not with the shown place. A
        // change that leaves the placement alone, such as a new colour, therefore doesn't restart
        // the move and its timing.
        const PenrovaShownPlace heading = moving != m_moves.end() ? moving->to : was;
        if (!(heading == target)) {
            Move move;
            move.from = was;
            move.to = target;
            // A part still on its way starts again from where it is shown.
            move.offsetMs = was.offset != target.offset ? p.positioningDuration : 0;
            move.angleMs = was.angle != target.angle ? p.rotationDuration : 0;
            move.scaleMs = was.scale != target.scale ? p.scaleDuration : 0;
            // Each part has its own duration, and one that doesn't change gets 0. If no changed
            // part has a duration, the element jumps to its target and any older move is dropped.
            if (move.offsetMs > 0 || move.angleMs > 0 || move.scaleMs > 0) {
                if (!m_clock.isValid())
                    m_clock.start();
                move.startMs = m_clock.elapsed();
                m_moves.insert(element, move);
                // The element stays where it was shown for now; the first tick takes it onward.
                shown = was;
                if (!m_driver.isActive())
                    m_driver.start();
            } else {
                m_moves.remove(element);
            }
        } else if (moving != m_moves.end()) {
            shown = was; // still on its way; the driver moves it
        }
    }
    Entry e;
    e.shown = shown;
    e.local = localTransform(p, shown);
    // Qt applies the left factor first: element to parent, then parent to world.
    e.world = e.local * parentWorld;
    if (p.type != ElementType::penrova) {
        // Uses the element's target scale rather than the shown one, so tick can keep the padded
        // box throughout a move.
        const double k = handleScale(m_scale, p.scale);
        e.worldBounds = e.world.mapRect(ownArea(p));
        e.paddedBox = paddedBox(p.size, k);
        e.worldPadded = e.world.mapRect(e.paddedBox.united(ownArea(p)));
    }
    dirty = unite(dirty, e.worldPadded);
    m_entries.insert(element, e);
    // Needs the entry inserted above, which childSpace reads. Children are placed without
    // animation of their own and are carried along by the parent's transform.
    for (ElementModel *child : element->children())
        place(child, childSpace(element), false, dirty);
}

QRectF PenrovaSceneGeometry::subtreeBounds(const ElementModel *element) const
{
    const Entry *e = entry(element);
    QRectF bounds = e ? e->worldPadded : QRectF();
    for (const ElementModel *child : element->children())
        bounds = unite(bounds, subtreeBounds(child));
    return bounds;
}

QTransform PenrovaSceneGeometry::childSpace(const ElementModel *parent) const
{
    const Entry *pe = parent ? entry(parent) : nullptr;
    if (!pe)
        return {};
    const QPointF origin = childOrigin(parent->type());
    // The shift stands on the left so that it is applied in the parent's own units, before the
    // parent is scaled or turned.
    return origin.isNull() ? pe->world
                           : QTransform::fromTranslate(origin.x(), origin.y()) * pe->world;
}

void PenrovaSceneGeometry::update(ElementModel *element)
{
    // Entries belong to one generation of the canvas. After it changes they wait for rebuild, and
    // a late signal from an element must not alter them.
    if (!element || !element->isCurrent() || m_generation != m_canvas.generation())
        return;
    const Entry *before = entry(element);
    if (!before)
        return;
    // Must be taken before place overwrites the entries, or the area the subtree leaves would be
    // lost.
    const QRectF was = subtreeBounds(element);
    const QTransform parentWorld = childSpace(element->parentModel());
    QRectF dirty;
    place(element, parentWorld, true, dirty);
    Q_EMIT elementChanged(was, dirty);
}

PenrovaShownPlace PenrovaSceneGeometry::placeAt(const Move &move, qint64 nowMs) const
{
    const auto progress = [&](int ms) {
        // A move of 300 ms is at 0.25 after 75 ms. A part without a duration is at 1 straight
        // away, which also avoids dividing by zero.
        return ms <= 0 ? 1.0 : std::clamp(double(nowMs - move.startMs) / ms, 0.0, 1.0);
    };
    const double to = progress(move.offsetMs);
    const double ta = progress(move.angleMs);
    const double ts = progress(move.scaleMs);
    return {QPointF(between(move.from.offset.x(), move.to.offset.x(), to),
                    between(move.from.offset.y(), move.to.offset.y(), to)),
            between(move.from.angle, move.to.angle, ta),
            between(move.from.scale, move.to.scale, ts)};
}

void PenrovaSceneGeometry::tick()
{
    const qint64 now = m_clock.elapsed();
    // Iterates over a copy, because finished moves are removed from m_moves inside the loop and
    // placing children or notifying listeners may change it too.
    const auto moves = m_moves;
    for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
        auto *element = const_cast<ElementModel *>(it.key());
        auto found = m_entries.find(element);
        if (found == m_entries.end()) {
            m_moves.remove(it.key());
            continue;
        }
        const PenrovaShownPlace at = placeAt(*it, now);
        const bool done = at == it->to;
        found->shown = at;
        if (done)
            m_moves.remove(it.key());
        // Placed again from its parent at the new shown place, its subtree with it.
        const QRectF was = subtreeBounds(element);
        // Read anew for each move: if the parent is moving as well, its entry may have changed
        // earlier in this same loop.
        const QTransform parentWorld = childSpace(element->parentModel());
        Entry &e = *found;
        e.local = localTransform(element->properties(), e.shown);
        e.world = e.local * parentWorld;
        const ElementProperties &p = element->properties();
        e.worldBounds = e.world.mapRect(ownArea(p));
        e.worldPadded = e.world.mapRect(e.paddedBox.united(ownArea(p)));
        QRectF dirty = e.worldPadded;
        for (ElementModel *child : element->children())
            place(child, childSpace(element), false, dirty);
        Q_EMIT elementChanged(was, dirty);
    }
    // Place starts the timer again when the next move is recorded.
    if (m_moves.isEmpty())
        m_driver.stop();
}

} // namespace zt::penrova
