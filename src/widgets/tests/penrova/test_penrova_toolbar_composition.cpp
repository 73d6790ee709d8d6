// The floating toolbar, the canvas, the property panel and the colour sheet on one bus in a
// real window offscreen over "Wobbler rond.pdf" read from the loopback test server: a rectangle
// added, filled from the sheet, duplicated after Ja, and the canvas cleared after Nee and Ja.
#include "../../../core/tests/penrova/penrova_provider_fixture.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/json_value.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/events/document_colors_event.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova_widgets/buttons/penrova_fab.h"
#include "pkg_penrova_widgets/buttons/penrova_question_dialog.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "protocol/records/entity_records.h"
#include "widgets/color/zt_color_controls.h"
#include "widgets/penrova/zt_penrova_color_sheet.h"
#include "zt_until.h"

#include <QTest>

namespace zt {
namespace {

using namespace testing;
using penrova::FabEntry;
using PenrovaToolbarComposition = PenrovaProviderTest;

// The toolbar, canvas state and panel are joined by one bus, and the test works through them in a
// fixed order in which each step builds on the one before. It adds a rectangle to the selected
// page, fills it through the sheet, duplicates it, and finally clears the document. Elements are
// remembered by id and looked up in the model again, and each press is followed by a wait for its
// effect. The helpers open the colour sheet for the panel and press a toolbar entry.
constexpr qint64 kToolbarWobblerFile = 3881;

// The host's colour choice: the sheet with the document's colours.
QCoro::Task<std::optional<QRgb>> chooseInSheet(QWidget *opener, QRgb current,
                                               const QStringList *documentColors)
{
    // A QCoro task runs at once up to its first suspension, so the list is read at the moment the
    // panel asks for a colour and holds the latest document colours.
    const std::optional<QColor> chosen =
        co_await ZTPenrovaColorSheet::pick(opener, QColor::fromRgba(current), *documentColors);
    // Closing without a choice stays nullopt instead of turning into a colour, and rgba() carries
    // the alpha along.
    co_return chosen ? std::optional<QRgb>(chosen->rgba()) : std::nullopt;
}

// An entry is either the round button itself or a badge wrapped around it, so the badge is opened
// when the first cast fails. The function returns void because ASSERT_TRUE needs that; on failure
// it leaves this function, not the calling test.
void press(QWidget *widget)
{
    auto *round = qobject_cast<ZTExpandableFabActionButton *>(widget);
    if (!round)
        if (auto *badge = dynamic_cast<ZTBadge *>(widget))
            round = qobject_cast<ZTExpandableFabActionButton *>(badge->child());
    ASSERT_TRUE(round);
    round->press();
}

TEST_F(PenrovaToolbarComposition, AddFillDuplicateAndClear)
{
    const std::optional<CorvanePenrovaDefinition> definition = runTask(
        m_client->corvanePenrovaDefinitionPersister.findById(kPorvelt, kToolbarWobblerFile));
    ASSERT_TRUE(definition);
    // Declared before the state and the window, since the state and the window's children use its
    // address until they are destroyed.
    penrova::PenrovaEventBus bus;
    int ready = 0;
    QList<QStringList> documentColors;
    QStringList kept;
    const ZTSubscription readies =
        bus.listen<penrova::CanvasLoadReadyEvent>([&](const auto &) { ++ready; });
    const ZTSubscription colours =
        bus.listen<penrova::DocumentColorsEvent>([&](const penrova::DocumentColorsEvent &e) {
            // The full history serves to find the first event after a given moment; the last list
            // alone is what the sheet shows.
            documentColors << e.colors;
            kept = e.colors;
        });
    penrova::PenrovaEditorContext context;
    context.bus = &bus;
    context.imageProvider = m_provider;
    penrova::PenrovaCanvasState state(std::move(context));
    QWidget window;
    window.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    window.resize(1280, 800);
    auto *canvas = new penrova::PenrovaCanvas(state, &window);
    canvas->setGeometry(0, 0, 1280, 800);
    // The chooser captures the window and the kept list by reference, so the panel sees every
    // later change of the document's colours. Both live as long as the test.
    auto *panel = new penrova::PenrovaProperties(
        {.bus = &bus,
         .chooseColor = [&](QRgb current) { return chooseInSheet(&window, current, &kept); }},
        &window);
    panel->move(1280 - penrova::PenrovaProperties::kWidth - 10, 10);
    auto *fab = new penrova::PenrovaFab({.bus = &bus}, &window);
    fab->setGeometry(0, 0, 1270, 790);
    window.show();
    bus.fire(penrova::LoadAction{std::make_shared<JsonMap>(definition->definition.data())});
    // The ready event and the toolbar's own page count are separate signs of the load; the toolbar
    // has to know the page before it is used.
    ASSERT_TRUE(waitUntil([&] { return ready > 0 && fab->facts().pageCount > 0; }));

    // Open the toolbar, select the page, add a rectangle: centred on the page, selected.
    fab->toggle();
    // The opening animation is brought to its end, so the entries can be used without waiting for
    // it.
    fab->fab()->finishAnimation();
    bus.fire(penrova::SelectByIdAction{u"wobbler-a4"_qs});
    ASSERT_TRUE(waitUntil([&] { return fab->entry(FabEntry::addRectangle) != nullptr; }));
    press(fab->entry(FabEntry::addRectangle));
    // The layout already holds a rectangle, wobbler-vlak. Excluding it makes sure that the
    // selection has moved to the new one.
    ASSERT_TRUE(waitUntil([&] {
        penrova::ElementModel *selected = fab->selected();
        return selected && selected->type() == penrova::ElementType::rectangle &&
               selected->id() != u"wobbler-vlak";
    }));
    EXPECT_TRUE(fab->isOpen()) << "a used button leaves it open";
    const QString added = fab->selected()->id();
    penrova::ElementModel *page = state.model().elementById(u"wobbler-a4"_qs);
    ASSERT_TRUE(page);
    // Offsets are compared within the page, so the centre is the offset plus half the size. A
    // rectangle of 40 by 20 at (85, 138) has its centre at (105, 148), the middle of a page of 210
    // by 296.
    const auto centre = [](const penrova::ElementProperties &p) {
        return QPointF(p.offset.x() + p.size.width() / 2, p.offset.y() + p.size.height() / 2);
    };
    const QPointF pageCentre(page->properties().size.width() / 2,
                             page->properties().size.height() / 2);
    EXPECT_NEAR(centre(fab->selected()->properties()).x(), pageCentre.x(), 0.5);
    EXPECT_NEAR(centre(fab->selected()->properties()).y(), pageCentre.y(), 0.5);

    // Its fill from the sheet: the RAL table, its first swatch.
    ASSERT_TRUE(waitUntil([&] { return panel->element() && panel->element()->id() == added; }));
    panel->tapSection(int(penrova::PanelSection::fill));
    ASSERT_TRUE(waitUntil([&] { return panel->row(penrova::PanelEditor::fillColor) != nullptr; }));
    auto *fill =
        static_cast<penrova::PenrovaColorProperty *>(panel->row(penrova::PanelEditor::fillColor));
    ASSERT_TRUE(waitUntil([&] { return fill->isVisible(); }));
    QTest::mouseClick(fill->area(), Qt::LeftButton, {}, fill->area()->rect().center());
    ZTPenrovaColorSheet *sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = window.findChild<ZTPenrovaColorSheet *>()) != nullptr; }));
    // The count before the choice is also the index of the first list reported after it. With two
    // events so far, at(2) is the one that must hold the new colour.
    const qsizetype colourEvents = documentColors.size();
    sheet->toolbar()->tableNames()->choose(u"RAL"_qs);
    ZTColorGrid *grid = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (grid = window.findChild<ZTColorGrid *>()) != nullptr; }));
    grid->tapAt({1, 1});
    ASSERT_TRUE(waitUntil([&] { return !ZTModalWindow::topmostIn(&window); }));
    penrova::ElementModel *rectangle = state.model().elementById(added);
    ASSERT_TRUE(rectangle);
    // A closed sheet doesn't yet mean a filled rectangle, so the fill is waited for separately.
    // The value is ARGB: FF is full opacity, followed by BEBD7F.
    ASSERT_TRUE(waitUntil([&] {
        return !rectangle->properties().fillColors.isEmpty() &&
               rectangle->properties().fillColors.first() == 0xFFBEBD7Fu;
    }));
    ASSERT_TRUE(waitUntil([&] { return documentColors.size() > colourEvents; }));
    EXPECT_TRUE(documentColors.at(colourEvents).contains(u"BEBD7F"_qs));

    // Duplicate after Ja: the copy on top at the same place, selected.
    const QPointF offset = rectangle->properties().offset;
    press(fab->entry(FabEntry::duplicate));
    penrova::PenrovaQuestionDialog *question = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (question = window.findChild<penrova::PenrovaQuestionDialog *>()) != nullptr;
    }));
    EXPECT_EQ(question->title(), u"Selectie dupliceren?");
    question->yesButton()->press();
    // Neither the added rectangle nor the layout's own counts, so the one left to match is the
    // copy.
    ASSERT_TRUE(waitUntil([&] {
        penrova::ElementModel *selected = fab->selected();
        return selected && selected->type() == penrova::ElementType::rectangle &&
               selected->id() != added && selected->id() != u"wobbler-vlak";
    }));
    penrova::ElementModel *copy = fab->selected();
    EXPECT_EQ(copy->properties().offset, offset);
    // value(0) gives 0 for an empty list, so a copy without a fill fails the comparison instead of
    // stopping the program.
    EXPECT_EQ(copy->properties().fillColors.value(0), 0xFFBEBD7Fu);
    page = state.model().elementById(u"wobbler-a4"_qs);
    ASSERT_TRUE(page);
    // The last child of a page is the one on top.
    EXPECT_EQ(page->children().last()->id(), copy->id()) << "on top";

    // Clear: Nee changes nothing, Ja empties the document, reported once.
    QStringList edits;
    // Connected only now, so the edits of adding, filling and duplicating stay out of the list.
    QObject::connect(&state.model(), &penrova::CanvasModel::edited,
                     [&](const QString &id, const QString &key) { edits << id + u':' + key; });
    // The whole state is written as JSON, so a change anywhere in the document would show in the
    // comparison after Nee.
    const QByteArray before = writeJson(JsonValue(state.toMap()));
    // Nee comes first, while there is still content that it could wrongly remove.
    for (const bool yes : {false, true}) {
        ASSERT_TRUE(waitUntil([&] { return fab->entry(FabEntry::clearCanvas) != nullptr; }));
        press(fab->entry(FabEntry::clearCanvas));
        question = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            return (question = window.findChild<penrova::PenrovaQuestionDialog *>()) != nullptr;
        }));
        EXPECT_EQ(question->title(), u"Alles verwijderen?");
        // The guard turns null when the dialog is destroyed. Waiting for that keeps the second
        // round from finding the first round's dialog.
        QPointer<penrova::PenrovaQuestionDialog> guard(question);
        (yes ? question->yesButton() : question->noButton())->press();
        ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
        if (!yes) {
            // A few rounds of microtasks give a deferred change the chance to happen before the
            // state is compared.
            for (int i = 0; i < 3; ++i)
                drainMicrotasks();
            EXPECT_EQ(writeJson(JsonValue(state.toMap())), before) << "Nee changes nothing";
            EXPECT_TRUE(edits.isEmpty());
        }
    }
    ASSERT_TRUE(waitUntil([&] { return state.isEmpty() && fab->facts().pageCount == 0; }));
    // Clearing is one edit of the root's children, not one for each element removed.
    EXPECT_EQ(edits, QStringList{u"penrova:children"_qs});
    EXPECT_FALSE(fab->facts().selected);
    EXPECT_TRUE(fab->isOpen());
}

} // namespace
} // namespace zt
