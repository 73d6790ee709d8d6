// The layout canvas in a real window offscreen over the demo tenant: "Wobbler rond.pdf"'s layout
// read through the program's client, its pictures asked through the client's image provider,
// signed in as anna over the loopback test server.
#include "penrova_wobbler_canvas.h"

#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/elements/penrova_scene_states.h"
#include "test_server/file_images.h"

namespace zt {
namespace {

using namespace testing;
using PenrovaCanvasComposition = WobblerCanvasTest;
constexpr qint64 kCatalogue = 816;

bool nearColour(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(PenrovaCanvasComposition, WobblerRondIsShownWithItsPictureAndItsPdfPage)
{
    showWobbler();
    const penrova::PenrovaCanvas &canvas = *m_canvas;
    const auto onSurface = [&](const penrova::ElementModel *e, double fx, double fy) {
        const penrova::PenrovaSceneGeometry::Entry *entry = canvas.geometry().entry(e);
        const QSizeF size = e->properties().size;
        return (entry->world * canvas.canvasTransform())
            .map(QPointF(size.width() * fx, size.height() * fy))
            .toPoint();
    };
    const penrova::ElementModel *tulips = element("wobbler-foto");
    const penrova::ElementModel *page = element("wobbler-catalogus");
    ASSERT_TRUE(tulips && page);
    using State = penrova::PenrovaSceneStates::PictureState;
    ASSERT_TRUE(waitUntil([&] {
        return canvas.states().pictureState(*tulips) == State::shown &&
               canvas.states().pictureState(*page) == State::shown;
    }));
    const QImage shown = canvas.surface()->grab().toImage();
    // The picture covers its box on the page's cyan grid: no cyan shows through it.
    EXPECT_FALSE(
        nearColour(shown.pixelColor(onSurface(tulips, 0.5, 0.5)), QColor(0x00, 0xAE, 0xEF), 40));
    // The catalogue's page 2 cut to its trim box shows its coloured band at the top.
    const JsonMapPtr catalogue = m_served->records.record(u"CorvaneFile"_qs, kCatalogue);
    const QImage drawn = QImage::fromData(FileImages::drawPage(*catalogue, 1, 3));
    const QColor band = drawn.pixelColor(FileImages::kPageWidth / 2, 40);
    EXPECT_TRUE(nearColour(shown.pixelColor(onSurface(page, 0.5, 0.08)), band, 40));
}

} // namespace
} // namespace zt
