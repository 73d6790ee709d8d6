// The property panel and its editors bound to a canvas state, offscreen; selections go through
// the controller's commands.
#include "penrova_widgets_fixture.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_penrova/actions/reformat_by_id_action.h"
#include "pkg_penrova/actions/remove_elements_action.h"
#include "pkg_penrova/actions/select_by_id_action.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/actions/update_static_text_by_id_action.h"
#include "pkg_penrova/events/element_changed_event.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_penrova/panel/penrova_property_values.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_penrova_widgets/properties/penrova_property_dialogs.h"
#include "pkg_penrova_widgets/properties/penrova_property_editors.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_switch.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/input/zt_number_picker.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace zt::penrova::testing {
namespace {

using namespace Qt::StringLiterals;
using PE = PanelEditor;

// A rectangle at 10.26, 5 of 20 x 30; a circle of 20 x 30; a text; an image of three pages
// with a trim box; a locked triangle; a grey ellipse; a second rectangle; all on one page. A
// second page holds a line.
const char *kPanelDocument = R"({"type": "penrova", "children": [
  {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "rectangle", "id": "r", "name": "Vlak", "offset": {"dx": 10.26, "dy": 5.0},
     "size": {"width": 20.0, "height": 30.0}, "strokeWidth": 9.5},
    {"type": "circle", "id": "c", "offset": {"dx": 60.0, "dy": 5.0},
     "size": {"width": 20.0, "height": 30.0}},
    {"type": "text", "id": "t", "offset": {"dx": 10.0, "dy": 60.0},
     "size": {"width": 80.0, "height": 20.0}, "textStatic": "Prijs", "verticalAlignment": "bottom"},
    {"type": "image", "id": "i", "offset": {"dx": 10.0, "dy": 100.0}, "pageCount": 3,
     "trimbox": {"llx": 3.0, "lly": 3.0, "urx": 213.0, "ury": 300.0}},
    {"type": "triangle", "id": "tr", "locked": true, "offset": {"dx": 100.0, "dy": 100.0}},
    {"type": "ellipse", "id": "e", "offset": {"dx": 100.0, "dy": 160.0},
     "fillColors": ["FF9E9E9E", "FF00FF00"], "fillTints": [0, 40], "strokeTint": 10,
     "strokeColor": "FF123456"},
    {"type": "rectangle", "id": "r2", "offset": {"dx": 150.0, "dy": 5.0}}]},
  {"type": "page", "id": "p2", "size": {"width": 210.0, "height": 297.0}, "children": [
    {"type": "line", "id": "l", "offset": {"dx": 10.0, "dy": 10.0}}]}]})";

// The colour chooser of a test: answers when the test completes it.
struct ChooserStub
{
    // A coroutine that records the question and then waits for the test. What it returns is read
    // after the wait, so a test sets chosen first and completes answer second.
    QCoro::Task<std::optional<QRgb>> choose(QRgb current)
    {
        // Recorded before the wait, so a test can check the question directly after the click that
        // asks it.
        asked << current;
        co_await answer;
        co_return std::optional<QRgb>(chosen);
    }
    QList<QRgb> asked;
    ZTCompletion answer;
    // Empty stands for a chooser closed without a choice.
    std::optional<QRgb> chosen;
};

class PropertiesTest : public CanvasWidgetFixture
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        // Child widgets take over their parent's locale, which is why the expected texts are
        // Dutch. The expected numbers still have a point, as in 10.3.
        host->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        host->resize(1000, 800);
        // Called here in place of the base SetUp, since the canvas has to become a child of the
        // host beside the panel. The panel comes after it and so lies on top.
        make(false);
        canvas->setParent(host.get());
        canvas->setGeometry(0, 0, 1000, 800);
        panel = new PenrovaProperties(
            {.bus = &bus,
             .chooseColor = [this](QRgb current) { return chooser.choose(current); },
             .onHeaderTap = [this] { ++headerTaps; },
             .dialogCloseDelay = std::chrono::milliseconds(0)},
            host.get());
        // Puts the panel 10 from the right edge: with a width of 280 it starts at 1000 - 280 - 10
        // = 710.
        panel->move(1000 - PenrovaProperties::kWidth - 10, 10);
        host->show();
        // Loaded last, with the panel already listening on the bus.
        load(kPanelDocument);
    }
    void TearDown() override
    {
        // The host owns the canvas now: it goes with the host, before the state.
        static_cast<void>(canvas.release());
        host.reset();
        CanvasWidgetFixture::TearDown();
    }
    // Replaces the selection instead of adding to it, then waits for the panel, which follows the
    // bus later. A failing ASSERT ends this helper but not the test that called it.
    void select(const QString &id)
    {
        bus.fire(UnselectAllAction{});
        bus.fire(SelectByIdAction{id});
        ASSERT_TRUE(waitUntil([&] { return panel->element() && panel->element()->id() == id; }))
            << qPrintable(id);
    }
    // Taps a section only while it is closed, so asking again for an open section leaves it open.
    void open(PanelSection section)
    {
        if (!panel->expanded()[size_t(section)])
            panel->tapSection(int(section));
    }
    // Opens the editor's section and returns its row as the type asked for. If the row is absent
    // or of another type, a failure is recorded and the result is null. The pointer holds until
    // the panel rebuilds its rows, so a test asks again after a change that gives the element
    // another set of rows.
    template <class T = PenrovaPropertyEditor>
    T *row(PanelEditor editor)
    {
        open(PanelRules::sectionOf(editor));
        auto *found = dynamic_cast<T *>(panel->row(editor));
        EXPECT_TRUE(found) << int(editor);
        return found;
    }
    ZTNumberPicker *picker(PanelEditor editor)
    {
        return row<PenrovaNumberProperty>(editor)->picker();
    }
    // A tap on the widget itself, delivered to it (no hit test, which a layout still settling
    // under load could send elsewhere).
    static void click(QWidget *widget)
    {
        // The press reports the left button as held and the release reports none, as Qt describes
        // the state after each event. Both are delivered before the function returns, so a direct
        // effect can be checked at once.
        const QPointF at = QRectF(widget->rect()).center();
        const QPointF global = widget->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // The open dialog over the host, once it is there.
    template <class D>
    D *dialog()
    {
        D *found = nullptr;
        waitUntil([&] {
            // Looks again at each poll, since the dialog opens later than the click. If the
            // topmost window holds another kind of content, or none comes in time, the result is
            // null, which the callers assert on.
            ZTModalWindow *top = ZTModalWindow::topmostIn(host.get());
            found = top ? qobject_cast<D *>(top->content()) : nullptr;
            return found != nullptr;
        });
        return found;
    }
    // The dialog gone, its overlay deleted and its answer applied.
    bool dialogClosed()
    {
        // Looks for the window objects and not for visible ones: a closing window still counts
        // until it has been deleted.
        return waitUntil([&] { return host->findChildren<ZTModalWindow *>().isEmpty(); });
    }
    void type(QWidget *input, const QString &text)
    {
        auto *line = input->findChild<QLineEdit *>();
        ASSERT_TRUE(line);
        // With everything selected, the first key replaces the old text. An empty text has no keys
        // to send, so Backspace removes the selection instead.
        line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, text);
    }
    // Sent to the line edit inside the input, where the keyboard focus would be, so it does not
    // matter which widget has the focus.
    void enter(QWidget *input) { QTest::keyClick(input->findChild<QLineEdit *>(), Qt::Key_Return); }
    // Refers to the live model: later edits show through it and a new load invalidates it. To
    // compare before with after, copy the result.
    const ElementProperties &props(const QString &id) { return element(id).properties(); }

    std::unique_ptr<QWidget> host;
    PenrovaProperties *panel = nullptr;
    ChooserStub chooser;
    int headerTaps = 0;
};

TEST_F(PropertiesTest, FollowsTheSelectionAndKeepsItsSections)
{
    EXPECT_TRUE(panel->isHidden()) << "nothing selected: nothing shown";
    select(u"r"_s);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), u"Rechthoek");
    EXPECT_EQ(panel->width(), 280);
    panel->tapSection(int(PanelSection::common));
    ASSERT_EQ(panel->rows(PanelSection::common).size(), 5);
    // Counted with the section open, so that from here on the number rises only if rows are made
    // anew.
    const int built = panel->rebuildCount();

    // Another element of the same shape: the rows are refreshed in place.
    select(u"r2"_s);
    EXPECT_EQ(panel->rebuildCount(), built);
    EXPECT_EQ(panel->row(PE::name), panel->rows(PanelSection::common).first());
    // r2 has no name in the document, and an empty name shows as two dashes.
    EXPECT_EQ(static_cast<PenrovaTextProperty *>(panel->row(PE::name))->valueText()->text(), u"--");
    select(u"c"_s);
    EXPECT_EQ(panel->rebuildCount(), built + 1) << "a circle shows other rows";
    EXPECT_TRUE(panel->expanded()[size_t(PanelSection::common)]) << "the open section stays open";
    element(u"c"_s).setRadius(3); // not shown: the circle's radius is its width
    const int afterCircle = panel->rebuildCount();
    // To the rectangle and back to the circle are two changes of shape with one rebuild each,
    // hence the 2.
    select(u"r"_s);
    select(u"c"_s);
    EXPECT_EQ(panel->rebuildCount(), afterCircle + 2);

    // Another element's change is not the card's.
    const auto *width = row<PenrovaNumberProperty>(PE::offsetLeft);
    // The circle is selected here. Both an event about r and a real change of r are tried, and
    // neither may touch the value shown for the circle.
    const QString before = width->picker()->valueText();
    bus.fire(ElementChangedEvent(&element(u"r"_s)));
    element(u"r"_s).setOffset({40, 5});
    drainMicrotasks();
    EXPECT_EQ(width->picker()->valueText(), before);
    // No draining before the check, unlike above: the panel has to show its own element's change
    // directly.
    element(u"c"_s).setOffset({61, 5});
    EXPECT_EQ(width->picker()->valueText(), u"61.0") << "its own change shows at once";

    // Unselecting, removing and a load that deletes the model hide it; sections stay.
    bus.fire(UnselectAllAction{});
    ASSERT_TRUE(waitUntil([&] { return panel->isHidden(); }));
    select(u"r"_s);
    // Hiding the panel does not forget which sections were open, so the next selection finds them
    // as they were.
    EXPECT_TRUE(panel->expanded()[size_t(PanelSection::common)]);
    bus.fire(RemoveElementsAction{});
    ASSERT_TRUE(waitUntil([&] { return panel->isHidden(); }));
    select(u"c"_s);
    // The load deletes the model the panel is showing. The panel has to drop it by itself, as no
    // unselect command is sent.
    load(kPanelDocument);
    ASSERT_TRUE(waitUntil([&] { return panel->isHidden() && !panel->element(); }))
        << "a dead model reads as nothing selected";
    select(u"c"_s);
    click(panel->titleBar());
    EXPECT_EQ(headerTaps, 1);
    EXPECT_EQ(panel->titleBar()->cursor().shape(), Qt::SizeHorCursor);
}

TEST_F(PropertiesTest, GreyedHeadersAndTheObjectsOfThePage)
{
    select(u"p"_s);
    EXPECT_EQ(panel->title(), u"Pagina");
    const PanelShape &shape = *panel->shape();
    // One flag for each section, in the order of the panel. For a page the first, fourth and sixth
    // can be opened and the others are grey.
    EXPECT_EQ(shape.enabled, (std::array<bool, 6>{true, false, false, true, false, true}));
    panel->tapSection(int(PanelSection::objects));
    const QList<PenrovaLockRow *> rows = panel->objectRows();
    // The seven children of the first page; the line on the second page is not among them.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0]->nameText()->text(), u"Vlak");
    EXPECT_EQ(rows[1]->nameText()->text(), u"circle") << "no name: the kind's name";
    EXPECT_FALSE(rows[0]->isHighlighted());

    select(u"tr"_s);
    // With a child selected, the section still lists all objects of its page. The triangle is the
    // fifth child, so index 4 is the highlighted row.
    ASSERT_EQ(panel->objectRows().size(), 7);
    EXPECT_TRUE(panel->objectRows()[4]->isHighlighted());
    EXPECT_EQ(panel->objectRows()[4]->nameText()->label()->palette().color(QPalette::WindowText),
              QColor::fromRgba(PenrovaLockRow::kHighlight));
}

TEST_F(PropertiesTest, PickerStepsFromTheShownValue)
{
    select(u"r"_s);
    ZTNumberPicker *left = picker(PE::offsetLeft);
    // The stored value stays 10.26 and only the display is rounded. The step starts from the
    // display: 10.3 + 0.1 = 10.4, where the stored value would have given 10.36.
    EXPECT_EQ(left->valueText(), u"10.3");
    click(left->plusButton());
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.x(), 10.4);
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.y(), 5.0);
    EXPECT_EQ(picker(PE::offsetLeft)->valueText(), u"10.4");

    // Shown as 999.0. One step further, 999.1, is refused, but the press still stores the shown
    // 999.0 in place of 998.96.
    element(u"r"_s).setOffset({998.96, 5});
    EXPECT_EQ(left->valueText(), u"999.0");
    click(left->plusButton());
    EXPECT_DOUBLE_EQ(props(u"r"_s).offset.x(), 999.0) << "a refused step applies the shown value";

    ZTNumberPicker *stroke = picker(PE::strokeWidth);
    // One notch of the wheel is a step of 1.0, against 0.1 for the buttons. From 9.5 the notch
    // would give 10.5, which is refused, while the button can still go to 9.6.
    QWheelEvent up(QPointF(5, 5), stroke->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120),
                   Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(stroke, &up);
    EXPECT_DOUBLE_EQ(props(u"r"_s).strokeWidth, 9.5) << "9.5 + 1.0 leaves the range";
    click(stroke->plusButton());
    EXPECT_DOUBLE_EQ(props(u"r"_s).strokeWidth, 9.6);

    element(u"r"_s).setStrokeWidth(0.2);
    click(picker(PE::strokeWidth)->plusButton());
    // An exact comparison, with the same sum on both sides: in doubles 0.2 + 0.1 is
    // 0.30000000000000004. The picker rounds this to 0.3, and the dialog below shows it in full.
    EXPECT_EQ(props(u"r"_s).strokeWidth, 0.2 + 0.1);
    EXPECT_EQ(picker(PE::strokeWidth)->valueText(), u"0.3");
    // The dialog's task ends only when the dialog is answered. It is detached, because waiting for
    // it here would keep the test from ever giving that answer.
    detach(row<PenrovaNumberProperty>(PE::strokeWidth)->openDialog(), "test");
    auto *d = dialog<PenrovaNumberDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->input()->text(), u"0.30000000000000004") << "all the digits in the dialog";
    click(d->cancelButton());
    EXPECT_TRUE(dialogClosed());
}

// One entry in the number dialog: the element and editor it is for, the text typed, and whether
// the dialog should take it.
struct DialogCase
{
    const char *what;
    const char *id;
    PanelEditor editor;
    const char *typed;
    bool valid;
};

TEST_F(PropertiesTest, TheNumberDialogAcceptsOnlyValidChanges)
{
    const DialogCase cases[] = {
        {"1500 in Left", "r", PE::offsetLeft, "1500", false},
        {"300 in fill alpha", "e", PE::fillAlpha, "300", false},
        {"tint 300", "e", PE::strokeTint, "300", false},
        {"50 in Width", "r", PE::sizeWidth, "50", true},
    };
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.what);
        select(QString::fromLatin1(c.id));
        // A copy and not a reference, since props refers to the live model and would show the new
        // values as well.
        const ElementProperties before = props(QString::fromLatin1(c.id));
        detach(row<PenrovaNumberProperty>(c.editor)->openDialog(), "test");
        auto *d = dialog<PenrovaNumberDialog>();
        ASSERT_TRUE(d);
        // The unchanged value cannot be confirmed. OK becomes available only once something valid
        // has been typed.
        EXPECT_TRUE(d->okButton()->isDisabledButton()) << "disabled at opening";
        EXPECT_EQ(d->okColor(), QColor::fromRgba(PenrovaNumberDialog::kOkPristineColor));
        EXPECT_EQ(d->okButton()->labelText(), u"OK");
        EXPECT_EQ(d->cancelButton()->labelText(), u"Annuleren");
        type(d->input(), QString::fromLatin1(c.typed));
        EXPECT_EQ(d->okButton()->isDisabledButton(), !c.valid);
        EXPECT_EQ(d->okColor(), QColor::fromRgba(c.valid ? PenrovaNumberDialog::kOkColor
                                                         : PenrovaNumberDialog::kOkPristineColor));
        enter(d->input());
        // For a refused value Enter and Escape both have to leave the dialog open, so Cancel is
        // the way out. The queue is drained first, to give a wrong closing the time to happen.
        if (!c.valid) {
            drainMicrotasks();
            EXPECT_TRUE(ZTModalWindow::topmostIn(host.get())) << "Enter refused";
            QTest::keyClick(d->input()->findChild<QLineEdit *>(), Qt::Key_Escape);
            EXPECT_TRUE(ZTModalWindow::topmostIn(host.get())) << "Escape closes nothing";
            click(d->cancelButton());
        }
        ASSERT_TRUE(dialogClosed());
        const ElementProperties &after = props(QString::fromLatin1(c.id));
        if (c.valid) {
            // Only the width was typed: the height of r stays 30.
            EXPECT_EQ(after.size, QSizeF(50, 30));
        } else {
            EXPECT_EQ(after.offset, before.offset);
            EXPECT_EQ(after.fillColors, before.fillColors);
            EXPECT_EQ(after.strokeTint, before.strokeTint);
        }
    }
}

TEST_F(PropertiesTest, CancelChangesNothingAndOpacityRoundTrips)
{
    select(u"c"_s);
    // Collects one entry of id and key for each reported change, so both a missing and a repeated
    // report show up.
    QStringList edits;
    QObject::connect(&state->model(), &CanvasModel::edited,
                     [&](const QString &id, const QString &key) { edits << id + u':' + key; });
    detach(row<PenrovaNumberProperty>(PE::radius)->openDialog(), "test");
    auto *d = dialog<PenrovaNumberDialog>();
    ASSERT_TRUE(d);
    // The circle is 20 x 30 and its radius editor shows the width. A cancel that still wrote the
    // shown value could disturb the height, so the whole size is checked.
    EXPECT_EQ(d->input()->text(), u"20.0");
    click(d->cancelButton());
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(props(u"c"_s).size, QSizeF(20, 30)) << "a 20 x 30 circle stays";
    EXPECT_TRUE(edits.isEmpty());

    // The default grey shows 255; 128 and OK give it alpha 128/255.
    EXPECT_EQ(picker(PE::fillAlpha)->valueText(), u"255");
    detach(row<PenrovaNumberProperty>(PE::fillAlpha)->openDialog(), "test");
    d = dialog<PenrovaNumberDialog>();
    ASSERT_TRUE(d);
    type(d->input(), u"128"_s);
    click(d->okButton());
    ASSERT_TRUE(dialogClosed());
    // 128 is 0x80 in the alpha byte; the grey 9E9E9E behind it stays as it was.
    EXPECT_EQ(props(u"c"_s).fillColors, QList<QRgb>{0x809E9E9Eu});
    // Three digits were typed but one change is reported: typing stays within the dialog, and OK
    // applies it once.
    EXPECT_EQ(edits, QStringList{u"c:fillColors"_s}) << "reported once";
}

TEST_F(PropertiesTest, ThePageEditorCountsFromOneAndTheImageOffsetsHaveNoRoom)
{
    select(u"i"_s);
    ZTNumberPicker *page = picker(PE::imagePageIndex);
    EXPECT_EQ(page->valueText(), u"1");
    // The element counts its pages from 0 and the editor shows one more. At page 1 the button has
    // nowhere to go, so the index stays 0.
    click(page->minusButton());
    EXPECT_EQ(props(u"i"_s).pageIndex, 0) << "the decrement stops at 1";
    detach(row<PenrovaNumberProperty>(PE::imagePageIndex)->openDialog(), "test");
    auto *d = dialog<PenrovaNumberDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->input()->text(), u"1");
    type(d->input(), u"3"_s);
    enter(d->input());
    ASSERT_TRUE(dialogClosed());
    // Page 3 typed is stored as index 2, the last of the image's three pages.
    EXPECT_EQ(props(u"i"_s).pageIndex, 2);

    // The offset rows belong to this fit, so it is set before they are asked for.
    element(u"i"_s).setImageFit(ElementImageFit::none);
    ZTNumberPicker *offset = picker(PE::imageOffsetLeft);
    EXPECT_EQ(row<PenrovaNumberProperty>(PE::imageOffsetLeft)->label()->text(), u"• Offset links");
    // The image has no size, so there is no room to shift it either way and both steps are
    // refused.
    click(offset->plusButton());
    click(offset->minusButton());
    EXPECT_EQ(props(u"i"_s).imageOffset, QPointF(0, 0)) << "a 0 x 0 image";
}

TEST_F(PropertiesTest, CyclesStepThroughTheirValues)
{
    select(u"i"_s);
    auto *fit = row<PenrovaChoiceProperty>(PE::imageFit);
    QStringList shown;
    // The label is read before the tap, so the list starts with the first value. Seven taps go
    // once round the values and end on the one it began with.
    for (int i = 0; i < 7; ++i) {
        shown << fit->valueText()->text();
        // The fit's row may be made anew as the fit changes the shape (none shows offsets).
        fit = row<PenrovaChoiceProperty>(PE::imageFit);
        click(fit->area());
        fit = row<PenrovaChoiceProperty>(PE::imageFit);
    }
    EXPECT_EQ(props(u"i"_s).imageFit, ElementImageFit::contain) << "seven taps return";
    EXPECT_EQ(shown.first(), u"Vullen");
    EXPECT_EQ(shown.size(), 7);
    auto *clip = row<PenrovaChoiceProperty>(PE::imageClipMode);
    // Two values: the first tap shows the round clip and the second goes back to the square one.
    click(clip->area());
    EXPECT_EQ(clip->valueText()->text(), u"Rond");
    click(clip->area());
    EXPECT_EQ(props(u"i"_s).imageClipMode, ImageClipMode::square);

    select(u"c"_s);
    auto *cap = row<PenrovaChoiceProperty>(PE::strokeCap);
    // Three taps go once round and end at butt. The row is kept over the taps, as a new cap does
    // not change which rows are shown.
    for (int i = 0; i < 3; ++i)
        click(cap->area());
    EXPECT_EQ(props(u"c"_s).strokeCap, StrokeCap::butt);

    select(u"l"_s);
    auto *line = row<PenrovaChoiceProperty>(PE::lineMode);
    // The first tap gives south_east, and the three after it end at east.
    click(line->area());
    EXPECT_EQ(props(u"l"_s).lineMode, LineMode::south_east);
    for (int i = 0; i < 3; ++i)
        click(line->area());
    EXPECT_EQ(props(u"l"_s).lineMode, LineMode::east);

    Heard<ReformatByIdAction> reformats(bus);
    select(u"t"_s);
    auto *position = row<PenrovaChoiceProperty>(PE::verticalAlignment);
    // Delivers what the selection itself may still have queued, so that the count taken next is a
    // clean start for the tap.
    drainMicrotasks();
    const size_t before = reformats.messages.size();
    click(position->area());
    drainMicrotasks();
    EXPECT_EQ(props(u"t"_s).verticalAlignment, VerticalAlignment::top) << "bottom goes to top";
    // The vertical position moves the laid out text, so one tap has to send exactly one request to
    // reformat, for this element.
    ASSERT_EQ(reformats.messages.size(), before + 1);
    EXPECT_EQ(reformats.messages.back().id, u"t"_s);
}

TEST_F(PropertiesTest, LockRowsSelectAndTheHighlightedOneToggles)
{
    Heard<UnselectAllAction> unselects(bus);
    Heard<SelectByIdAction> selects(bus);
    select(u"r"_s);
    panel->tapSection(int(PanelSection::objects));
    // The helper select fires both commands itself, so the counts are taken after it and compared
    // with these later.
    const size_t unselectsBefore = unselects.messages.size();
    const size_t selectsBefore = selects.messages.size();
    // The highlighted row: only its lock acts.
    EXPECT_FALSE(panel->objectRows()[0]->area()->hasAction());
    // The row of the element already selected: a tap may not unselect it and select it again.
    click(panel->objectRows()[0]->area());
    drainMicrotasks();
    EXPECT_EQ(unselects.messages.size(), unselectsBefore);
    EXPECT_EQ(selects.messages.size(), selectsBefore);

    QStringList order;
    // Two listeners write into one list, because the order between two kinds of command cannot be
    // read from two separate records.
    const ZTSubscription a =
        bus.listen<UnselectAllAction>([&](const auto &) { order << u"unselect"_s; });
    const ZTSubscription b =
        bus.listen<SelectByIdAction>([&](const auto &s) { order << u"select "_s + s.id; });
    // Another row: its lock icon lets the pointer through to the row, which is one tap area.
    PenrovaLockRow *other = panel->objectRows()[1];
    EXPECT_TRUE(other->lockArea()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(other->lockArea()->hasAction());
    click(other->area());
    ASSERT_TRUE(waitUntil([&] { return panel->element() && panel->element()->id() == u"c"; }));
    EXPECT_EQ(order, (QStringList{u"unselect"_s, u"select c"_s})) << "two commands, in order";

    // Asked for again after the selection moved to c. The same place in the list is now the
    // highlighted row, whose lock takes the pointer itself.
    PenrovaLockRow *highlighted = panel->objectRows()[1];
    EXPECT_FALSE(highlighted->lockArea()->testAttribute(Qt::WA_TransparentForMouseEvents));
    click(highlighted->lockArea());
    EXPECT_TRUE(props(u"c"_s).locked) << "the highlighted lock toggles";
    click(highlighted->lockArea());
    EXPECT_FALSE(props(u"c"_s).locked);
}

TEST_F(PropertiesTest, LockSwitchesShowTheLockAndSetTheirOwnFlag)
{
    select(u"r"_s);
    auto *x = row<PenrovaLockSwitchProperty>(PE::lockMovementX);
    EXPECT_FALSE(x->toggle()->value());
    EXPECT_EQ(x->toggle()->thumbColor(), QColor::fromRgba(PenrovaLockSwitchProperty::kOffKnob));
    // The switch writes to the element and shows the result at once, with no waiting in between.
    click(x->toggle());
    EXPECT_TRUE(props(u"r"_s).lockMovementX);
    EXPECT_TRUE(x->toggle()->value());
    EXPECT_EQ(x->toggle()->trackColor(), QColor::fromRgba(PenrovaLockSwitchProperty::kOnTrack));
    click(x->toggle());
    EXPECT_FALSE(props(u"r"_s).lockMovementX);
    // Three quarters of 52 x 32: 52 * 0.75 = 39 and 32 * 0.75 = 24.
    EXPECT_EQ(x->toggle()->sizeHint(), QSize(39, 24)) << "three quarters";

    // A locked element shows every switch on (its rows are hidden, so read through a row
    // bound to it).
    PenrovaLockSwitchProperty locked(PE::lockScaling, {.bus = &bus});
    // Bound by hand, outside the panel. tr is locked as a whole while its lockScaling is off, so
    // the switch shows on although its own flag is not set.
    locked.bind(element(u"tr"_s));
    EXPECT_TRUE(locked.toggle()->value());
    // The tap asks for the opposite of what is shown, so it stores off in lockScaling. The switch
    // still shows on, because the lock of the whole element is untouched.
    click(locked.toggle());
    EXPECT_FALSE(props(u"tr"_s).lockScaling);
    EXPECT_TRUE(props(u"tr"_s).locked) << "only the switch's own flag is stored";
    EXPECT_TRUE(locked.toggle()->value());
}

TEST_F(PropertiesTest, NameAndStaticTextDialogs)
{
    Heard<UpdateStaticTextByIdAction> updates(bus);
    select(u"t"_s);
    auto *name = row<PenrovaTextProperty>(PE::name);
    EXPECT_EQ(name->valueText()->text(), u"--");
    click(name->area());
    auto *d = dialog<PenrovaTextDialog>();
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->okButton()->isDisabledButton()) << "always enabled";
    // Markup is typed on purpose: it has to be stored letter for letter, and the label has to show
    // it as plain text instead of in bold.
    type(d->input(), u"<b>Prijs</b>"_s);
    enter(d->input());
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(props(u"t"_s).name, u"<b>Prijs</b>") << "Enter as OK, the text as typed";
    EXPECT_EQ(name->valueText()->label()->textFormat(), Qt::PlainText);

    click(name->area());
    d = dialog<PenrovaTextDialog>();
    ASSERT_TRUE(d);
    // Empties the field before Cancel, so a cancel that applied its input would clear the name and
    // be noticed.
    type(d->input(), QString());
    click(d->cancelButton());
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(props(u"t"_s).name, u"<b>Prijs</b>") << "Cancel keeps the name";

    auto *text = row<PenrovaTextProperty>(PE::staticText);
    EXPECT_EQ(text->valueText()->text(), u"Prijs");
    EXPECT_EQ(text->tooltip()->hasMessage(), true);
    click(text->area());
    d = dialog<PenrovaTextDialog>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->input()->width(), 420);
    // Unlike in the name dialog, Enter does not confirm here. The queue is drained before looking,
    // so that a wrong closing would have happened by then.
    enter(d->input());
    drainMicrotasks();
    EXPECT_TRUE(ZTModalWindow::topmostIn(host.get())) << "Enter does nothing here";
    click(d->okButton());
    ASSERT_TRUE(dialogClosed());
    // Once more after the closing, since a command that was wrongly sent would reach the listener
    // only when the queue runs.
    drainMicrotasks();
    EXPECT_TRUE(updates.messages.empty()) << "OK without a new text sends nothing";

    click(text->area());
    d = dialog<PenrovaTextDialog>();
    ASSERT_TRUE(d);
    type(d->input(), u"Actie"_s);
    click(d->okButton());
    ASSERT_TRUE(dialogClosed());
    // The new text travels as a command on the bus and arrives after the dialog has gone, hence
    // the wait. The count of one at the end also covers the earlier OK without a change.
    ASSERT_TRUE(waitUntil([&] { return !updates.messages.empty(); }));
    EXPECT_EQ(updates.messages[0].id, u"t"_s);
    EXPECT_EQ(updates.messages[0].text, u"Actie");
    EXPECT_EQ(updates.messages.size(), 1u);
}

TEST_F(PropertiesTest, SwatchesAndTheHostsColourChooser)
{
    select(u"e"_s);
    auto *fill = row<PenrovaColorProperty>(PE::fillColor);
    auto *stroke = row<PenrovaColorProperty>(PE::strokeColor);
    // The swatch shows the fill with its tint worked in, and the first fill's tint is 0. The
    // stroke has a tint of 10, but its swatch shows the plain stored colour.
    EXPECT_EQ(fill->swatchColor(), ColorExtension::lighten(QColor::fromRgba(0xFF9E9E9Eu), 255))
        << "tint 0: lightened by 255";
    EXPECT_EQ(stroke->swatchColor(), QColor::fromRgba(0xFF123456u)) << "the stroke untinted";
    EXPECT_EQ(stroke->tooltip()->hasMessage(), true);
    EXPECT_EQ(PropertyValues::swatchTooltip(stroke->swatchColor().rgba()), u"?: 123456");

    click(fill->area());
    // The chooser is given the stored first colour and not the lightened one of the swatch;
    // otherwise choosing again would lighten it step by step.
    ASSERT_EQ(chooser.asked, QList<QRgb>{0xFF9E9E9Eu});
    // Set before completing the answer, because the waiting coroutine reads it when it resumes.
    chooser.chosen = 0xFFFF0000u;
    chooser.answer.complete();
    ASSERT_TRUE(waitUntil([&] { return props(u"e"_s).fillColors.first() == 0xFFFF0000u; }));
    EXPECT_EQ(props(u"e"_s).fillColors, (QList<QRgb>{0xFFFF0000u, 0xFF00FF00u}))
        << "only the first replaced";
    // The tints belong to their places in the list, so replacing a colour leaves them alone.
    EXPECT_EQ(props(u"e"_s).fillTints, (QList<int>{0, 40}));
}

TEST_F(PropertiesTest, LateAnswersFindTheirElementByIdOrNothing)
{
    select(u"e"_s);
    auto *stroke = row<PenrovaColorProperty>(PE::strokeColor);
    // The question is asked for the e of this document. The load that follows deletes that model
    // and makes another with the same id.
    click(stroke->area());
    ASSERT_EQ(chooser.asked.size(), 1);
    // The document is read again while the chooser is open: the answer goes to the new model.
    load(kPanelDocument);
    chooser.chosen = 0xFF00FF00u;
    chooser.answer.complete();
    ASSERT_TRUE(waitUntil([&] { return props(u"e"_s).strokeColor == 0xFF00FF00u; }));

    // A chooser that answers nothing changes nothing; one whose element went changes nothing.
    select(u"e"_s);
    // A fresh stub: the old answer is already completed, and waiting on it again would not hold
    // the second question open.
    chooser = {};
    stroke = row<PenrovaColorProperty>(PE::strokeColor);
    click(stroke->area());
    // The new document has a page and nothing on it, so looking up e by its id finds nothing when
    // the answer comes.
    load(R"({"type": "penrova", "children": [
      {"type": "page", "id": "p", "size": {"width": 210.0, "height": 297.0}}]})");
    chooser.chosen = 0xFF0000FFu;
    chooser.answer.complete();
    // There is no change to wait for, so events simply run for a short while to let the late
    // answer be handled.
    runEventsFor(20);
    EXPECT_EQ(state->model().elementById(u"e"_s), nullptr);
}

TEST_F(PropertiesTest, TextsInBothLanguages)
{
    // Set before selecting, so the texts come up in English from the start.
    host->setLocale(QLocale(QLocale::English));
    select(u"r"_s);
    EXPECT_EQ(panel->title(), u"Rectangle");
    EXPECT_EQ(row<PenrovaNumberProperty>(PE::sizeWidth)->label()->text(), u"Width");
    // Changed with the panel open, so the texts already shown have to follow. The row is asked for
    // at each poll, which also holds if the panel makes its rows anew.
    host->setLocale(QLocale(QLocale::Dutch));
    ASSERT_TRUE(waitUntil(
        [&] { return row<PenrovaNumberProperty>(PE::sizeWidth)->label()->text() == u"Breedte"; }));
    EXPECT_EQ(panel->title(), u"Rechthoek");
}

TEST_F(PropertiesTest, DrawnLightInTheDarkMode)
{
    // The theme is shared by the whole process, so a copy is kept to put it back for the tests
    // that follow.
    const ThemeData before = ThemeQt::current();
    ThemeQt::apply(ThemeData::standardDark());
    select(u"r"_s);
    ZTNumberPicker *left = picker(PE::offsetLeft);
    // The colours are read into locals while the dark theme applies. The checks come after the
    // restore and compare what was drawn under it.
    const QColor icon = left->plusButton()->icon()->effectiveColor();
    const QColor text = panel->palette().color(QPalette::WindowText);
    const QColor ground = panel->palette().color(QPalette::Window);
    // Put back before the checks, so that a failing one cannot leave the dark theme on.
    ThemeQt::apply(before);
    EXPECT_LT(icon.lightness(), 128) << "dark icons on the light card";
    EXPECT_LT(text.lightness(), 128);
    EXPECT_GT(ground.lightness(), 200);
}

} // namespace
} // namespace zt::penrova::testing
