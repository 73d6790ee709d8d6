// The property panel over the layout canvas in a real window offscreen: "Wobbler rond.pdf"'s
// layout read through the program's client from the loopback test server, the rectangle
// selected through the editor's bus, its width typed into the number dialog.
#include "../../../core/tests/penrova/penrova_provider_fixture.h"

#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/geometry/penrova_scene_geometry.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "protocol/records/entity_records.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QTest>

namespace zt {
namespace {

using namespace testing;
using PenrovaPanelComposition = PenrovaProviderTest;

// One test follows a width from the keyboard to the model. The layout is read from the test server
// and fired on the bus as a LoadAction; canvas state and panel share that bus, so selecting an
// element by id also fills the panel. The typed number then travels from the dialog to the
// element's size, and the test checks the model, the canvas geometry, the panel's text and the
// edit signal against each other. Steps that finish later are waited for before the next one
// starts.
constexpr qint64 kPanelWobblerFile = 3881;

TEST_F(PenrovaPanelComposition, FiftyTypedInTheWidthMakesTheRectangleFiftyWide)
{
    const std::optional<CorvanePenrovaDefinition> definition =
        runTask(m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, kPanelWobblerFile));
    ASSERT_TRUE(definition);
    // The state and the panel receive this bus by address, so it is declared before them and
    // outlives them.
    penrova::PenrovaEventBus bus;
    int ready = 0;
    // Listening starts before the LoadAction is fired, so the ready event can't be missed.
    const ZTSubscription readies =
        bus.listen<penrova::CanvasLoadReadyEvent>([&](const auto &) { ++ready; });
    penrova::PenrovaEditorContext context;
    context.bus = &bus;
    context.imageProvider = m_provider;
    penrova::PenrovaCanvasState state(std::move(context));
    QWidget window;
    // The canvas and panel created below inherit this locale from their parent, which keeps the
    // test independent of the machine's own.
    window.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    window.resize(1280, 800);
    // The canvas refers to the state, which is declared before the window and so outlives the
    // window's children.
    auto *canvas = new penrova::PenrovaCanvas(state, &window);
    canvas->setGeometry(0, 0, 1280, 800);
    auto *panel = new penrova::PenrovaProperties({.bus = &bus}, &window);
    panel->move(1280 - penrova::PenrovaProperties::kWidth - 10, 10);
    window.show();
    bus.fire(penrova::LoadAction{std::make_shared<JsonMap>(definition->definition.data())});
    ASSERT_TRUE(waitUntil([&] { return ready > 0; }));

    QStringList edits;
    // Connected after the load is ready, so the list holds edits made from here on and can be
    // compared whole at the end.
    QObject::connect(&state.model(), &penrova::CanvasModel::edited,
                     [&](const QString &id, const QString &key) { edits << id + u':' + key; });
    bus.fire(penrova::SelectByIdAction{u"wobbler-vlak"_qs});
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && panel->element(); }));
    EXPECT_EQ(panel->title(), u"Rechthoek");

    // "Algemeen" opened by a click on its header, "Breedte" by a click on its value.
    QWidget *header = panel->sections()->headerRow(int(penrova::PanelSection::common));
    ASSERT_TRUE(header);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
    ASSERT_TRUE(waitUntil([&] { return panel->row(penrova::PanelEditor::sizeWidth) != nullptr; }));
    // The cast relies on the sizeWidth row being a number property; the wait above has ruled out
    // null.
    auto *width =
        static_cast<penrova::PenrovaNumberProperty *>(panel->row(penrova::PanelEditor::sizeWidth));
    ASSERT_TRUE(waitUntil([&] { return width->isVisible(); }));
    EXPECT_EQ(width->label()->text(), u"Breedte");
    QWidget *value = width->picker()->valueArea();
    QTest::mouseClick(value, Qt::LeftButton, {}, value->rect().center());
    penrova::PenrovaNumberDialog *dialog = nullptr;
    // A different topmost window makes the cast give null, so the wait goes on until the number
    // dialog itself is on top.
    ASSERT_TRUE(waitUntil([&] {
        ZTModalWindow *top = ZTModalWindow::topmostIn(&window);
        dialog = top ? qobject_cast<penrova::PenrovaNumberDialog *>(top->content()) : nullptr;
        return dialog != nullptr;
    }));
    auto *line = dialog->input()->findChild<QLineEdit *>();
    ASSERT_TRUE(line);
    ASSERT_TRUE(waitUntil([&] { return line->hasFocus(); })) << "the input takes the focus";
    // Selecting the old text first makes the typed digits replace it; otherwise they would be
    // added to it.
    line->selectAll();
    QTest::keyClicks(line, u"50"_qs);
    QTest::keyClick(line, Qt::Key_Return);
    // Return closes the dialog; the model is read once no modal window is left.
    ASSERT_TRUE(waitUntil([&] { return !ZTModalWindow::topmostIn(&window); }));

    penrova::ElementModel *rectangle = state.model().elementById(u"wobbler-vlak"_qs);
    ASSERT_TRUE(rectangle);
    EXPECT_DOUBLE_EQ(rectangle->properties().size.width(), 50.0);
    const penrova::PenrovaSceneGeometry::Entry *entry = canvas->geometry().entry(rectangle);
    ASSERT_TRUE(entry);
    // World bounds are the element's box as the canvas geometry places it, so they are compared
    // with a tiny tolerance, while the stored width must be exactly 50.
    EXPECT_NEAR(entry->worldBounds.width(), 50.0, 1e-9) << "the canvas shows it 50 wide";
    EXPECT_EQ(width->picker()->valueText(), u"50.0") << "and so does the panel";
    // A new width is reported under the key "size", since width and height are stored together.
    // Comparing the whole list also catches a second report or an edit of another element.
    EXPECT_EQ(edits, QStringList{u"wobbler-vlak:size"_qs}) << "reported once";
}

} // namespace
} // namespace zt
