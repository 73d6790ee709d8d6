// The layout canvas's mouse input in a real window offscreen over the demo tenant's "Wobbler
// rond.pdf" layout, read through the program's client from the loopback test server: clicks
// select, drags move with snapping, a handle resizes, the knob turns, a double click edits, and
// the document map holds what the mouse did.
#include "penrova_wobbler_canvas.h"

#include "pkg_penrova/canvas/penrova_document_maps.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/models/element_model.h"

#include <QTest>

#include <cmath>

namespace zt {
namespace {

using namespace testing;
using PenrovaCanvasPointer = WobblerCanvasTest;

TEST_F(PenrovaCanvasPointer, TheMouseSelectsMovesResizesTurnsAndEditsWobblerRond)
{
    showWobbler();
    penrova::PenrovaCanvas &canvas = *m_canvas;
    penrova::PenrovaCanvasState &state = *m_state;
    QWidget *surface = canvas.surface();
    penrova::CanvasModel &model = state.model();
    const auto element = [&](const char *id) { return model.elementById(QString::fromLatin1(id)); };
    // A point of an element's own frame on the surface.
    const auto onSurface = [&](const penrova::ElementModel *e, QPointF local) {
        const penrova::PenrovaSceneGeometry::Entry *entry = canvas.geometry().entry(e);
        return (entry->world * canvas.canvasTransform()).map(local).toPoint();
    };
    const auto dragBy = [&](QPoint from, QPoint by, const std::function<void()> &during = {}) {
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(surface, from + by * i / 5);
        if (during)
            during();
        QTest::mouseRelease(surface, Qt::LeftButton, {}, from + by);
    };
    const QString rectangleId = QStringLiteral("wobbler-vlak");
    penrova::ElementModel *rectangle = element("wobbler-vlak");
    ASSERT_TRUE(rectangle);
    const double s = model.scale();

    // A click selects the rectangle.
    QTest::mouseClick(surface, Qt::LeftButton, {}, onSurface(rectangle, {95, 30}));
    ASSERT_TRUE(waitUntil([&] { return model.selected() == QList{rectangle}; }));

    // A drag moves it; it shows snapped to the 10 mm grid and keeps the snap.
    QPointF snap;
    QPointF stored;
    dragBy(onSurface(rectangle, {95, 30}), QPoint(0, int(std::lround(22 * s))), [&] {
        snap = rectangle->moveSnap();
        stored = rectangle->properties().offset;
        EXPECT_TRUE(model.moving());
    });
    EXPECT_NE(snap, QPointF(0, 0));
    EXPECT_EQ(rectangle->properties().offset, stored + snap);
    EXPECT_FALSE(model.moving());
    const QPointF moved = rectangle->properties().offset;
    EXPECT_GT(moved.y(), 25);

    // The bottom-right handle resizes it, its top-left corner where it was.
    const QSizeF size = rectangle->properties().size;
    dragBy(onSurface(rectangle, {size.width() + 3 / s, size.height() + 3 / s}), QPoint(15, 12));
    const QSizeF resized = rectangle->properties().size;
    EXPECT_GT(resized.width(), size.width());
    EXPECT_GT(resized.height(), size.height());
    EXPECT_EQ(rectangle->properties().offset, moved);

    // The knob turns it: the handle's own vertical in document units, divided by the zoom.
    const int down = int(std::lround(23 * s * s));
    dragBy(onSurface(rectangle, {resized.width() - 18 / s, resized.height() / 2}), QPoint(0, down));
    EXPECT_EQ(rectangle->properties().angle, std::round(down / s / s));
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);

    // A double click on the selected text starts editing it.
    penrova::ElementModel *title = element("wobbler-titel");
    ASSERT_TRUE(title);
    const QPoint onTitle = onSurface(title, {45, 5});
    QTest::mouseClick(surface, Qt::LeftButton, {}, onTitle);
    ASSERT_TRUE(waitUntil([&] { return model.selected() == QList{title}; }));
    QTest::mouseClick(surface, Qt::LeftButton, {}, onTitle);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, onTitle);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, onTitle);
    ASSERT_TRUE(waitUntil([&] { return canvas.textEditor() != nullptr; }));
    EXPECT_TRUE(title->editing());

    // The document map holds the new offset, size and angle.
    const JsonMapPtr map = state.toMap();
    JsonMap *written = penrova::PenrovaDocumentMaps::findById(*map, rectangleId);
    ASSERT_TRUE(written);
    EXPECT_EQ(penrova::PenrovaDocumentMaps::offsetOf(*written), moved);
    EXPECT_EQ(penrova::PenrovaDocumentMaps::sizeOf(*written), resized);
    EXPECT_EQ(penrova::PenrovaDocumentMaps::angleOf(*written), rectangle->properties().angle);
    EXPECT_NE(rectangle->properties().angle, 0);
}

} // namespace
} // namespace zt
