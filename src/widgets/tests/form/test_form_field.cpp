/*
 * Tests the layout and behaviour of a general form row and of the error box that shows its
 * message. Form provides a window with a column of rows and, on request, a scope with a layout
 * model. Tests add rows, call show() so that the layout settles, and then compare rectangles
 * mapped into one coordinate system by in(). Others change the model, theme, font, child or hidden
 * flag of a live row and check that it follows without being rebuilt. The last two tests use the
 * error widget on its own.
 */
#include "widgets/form/zt_form_field.h"

#include "widgets/form/zt_input_error.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "zt_until.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zt;

namespace {

using L = ZTFormFieldDividerLines;

// A form: a window with a scope of its own and a column of rows.
struct Form
{
    // Without values no provider is created and model stays null, so a test that uses form.model
    // must pass values, if only default ones.
    explicit Form(std::optional<ZTFormFieldValues> values = std::nullopt)
    {
        // The width leaves room for a default row, which needs 618 pixels, so the expected sizes
        // are not squeezed by the window.
        window.resize(800, 600);
        if (values) {
            auto *scope = new ZTProvider(&window);
            model = scope->provide<ZTFormFieldModel>(
                [&](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(*values); });
        }
        // With no margins or spacing, a row starts exactly where the one above it ends, which the
        // hidden row test relies on.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The stretch takes up the spare height so that the rows keep their own. It must stay the
        // last item.
        column->addStretch(1);
    }
    ZTFormField *add(ZTFormField::Params params)
    {
        auto *row = new ZTFormField(std::move(params), &window);
        // Inserts before the closing stretch: with just the stretch present count() is 1, so the
        // first row goes to index 0, the next to 1. The window owns the row, and the returned
        // pointer is valid as long as the window lives.
        column->insertWidget(column->count() - 1, row);
        return row;
    }
    void show()
    {
        window.show();
        QApplication::processEvents();
        // Forces any pending layout to run now, so that geometry read after show() is settled.
        column->activate();
    }

    QWidget window;
    // The initialiser uses window, so window has to be declared first. The layout belongs to the
    // window and is deleted with it.
    QVBoxLayout *column = new QVBoxLayout(&window);
    ZTFormFieldModel *model = nullptr;
};

// Gives the widget's rectangle in the coordinates of an ancestor, which lets parts with different
// parents be compared. QWidget::mapTo requires that ancestor really is one of the widget's
// parents.
QRect in(const QWidget *widget, const QWidget *ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint()), widget->size());
}

} // namespace

TEST(ZTFormField, HorizontalGeometry)
{
    Form form;
    auto *row = form.add({.label = fixedText(QStringLiteral("Name")),
                          .child = new QLineEdit,
                          .validationMessage = QStringLiteral("Required")});
    form.show();
    EXPECT_FALSE(row->isVertical());
    EXPECT_EQ(in(row->label(), row).x(), 0);
    EXPECT_EQ(row->label()->width(), 148);
    const QRect data = row->dataRect();
    // The label's 148 pixels and a gap of 20 put the data box at 168.
    EXPECT_EQ(data.x(), 168);
    EXPECT_EQ(data.width(), 450);
    // The child fills the box (the default theme has no form-field padding).
    EXPECT_EQ(row->child()->width(), 450);
    ASSERT_NE(row->messageBox(), nullptr);
    const QRect message = in(row->messageBox(), row);
    EXPECT_EQ(message.x(), 0);
    // The message spans the whole row: 148 + 20 + 450 = 618.
    EXPECT_EQ(message.width(), 618);
    // QRect::bottom() is the last row of pixels inside the rectangle, so 1 is added to get the
    // first one below it. The taller of label and data decides where the message starts.
    EXPECT_EQ(message.y(), std::max(data.bottom(), in(row->label(), row).bottom()) + 1 +
                               ZTFormField::kVerticalPadding);
    // Label and data sit on one line, the label centred on the data box.
    EXPECT_NEAR(in(row->label(), row).center().y(), data.center().y(), 1);
}

TEST(ZTFormField, VerticalGeometry)
{
    Form form(ZTFormFieldValues{.spacing = 4, .vertical = true});
    auto *row = form.add({.label = fixedText(QStringLiteral("Name")),
                          .child = new QLineEdit,
                          .validationMessage = QStringLiteral("Required")});
    form.show();
    EXPECT_TRUE(row->isVertical());
    const QRect label = in(row->label(), row);
    const QRect data = row->dataRect();
    EXPECT_EQ(label.topLeft(), QPoint(0, 0));
    EXPECT_EQ(label.width(), 148);
    // No between padding when stacked; the spacing separates the parts.
    EXPECT_EQ(data.x(), 0);
    EXPECT_EQ(data.width(), 450);
    // The 4 is the spacing given to the model above, and the 1 again steps past the inclusive
    // bottom edge.
    EXPECT_EQ(data.y(), row->labelPartRect().bottom() + 1 + 4);
    // Stacking the parts does not narrow the message; it keeps the 618 pixels of the horizontal
    // layout.
    EXPECT_EQ(in(row->messageBox(), row).width(), 618);
}

TEST(ZTFormField, DirectionRule)
{
    struct Case
    {
        std::optional<bool> model;
        bool row;
        bool vertical;
    };
    // A direction set in the model wins over the row's own, even when it is false: {false, true}
    // stays horizontal. The row's flag counts when the model leaves the direction open.
    const Case cases[] = {
        {std::nullopt, false, false}, {std::nullopt, true, true}, {true, false, true},
        {false, true, false},         {true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model.value_or(-1) << " " << c.row);
        Form form(ZTFormFieldValues{.vertical = c.model});
        EXPECT_EQ(form.add({.vertical = c.row})->isVertical(), c.vertical);
    }
}

TEST(ZTFormField, FollowsItsModelInPlace)
{
    Form form(ZTFormFieldValues{});
    auto *child = new QLineEdit;
    auto *row = form.add({.label = fixedText(QStringLiteral("Name")),
                          .child = child,
                          .validationMessage = QStringLiteral("Required")});
    form.show();
    // Each width differs from its default, so the checks below can tell the new values from the
    // old ones.
    form.model->setValues({.dataWidth = 300,
                           .labelWidth = 100,
                           .leftPadding = 10,
                           .betweenPadding = 30,
                           .rightPadding = 5});
    form.column->activate();
    QApplication::processEvents();
    // The same child under the same parent shows that the row was laid out again, not recreated,
    // so whatever the child holds is kept.
    EXPECT_EQ(row->child(), child);
    EXPECT_EQ(child->parentWidget(), row);
    EXPECT_EQ(in(row->label(), row).x(), 10);
    // The label is 2 pixels narrower than labelWidth, so 100 gives 98, and the data box then
    // starts at 10 + 98 + 30 = 138.
    EXPECT_EQ(row->label()->width(), 98);
    EXPECT_EQ(row->dataRect().x(), 10 + 98 + 30);
    EXPECT_EQ(row->dataRect().width(), 300);
    // The message covers the paddings as well: 10 + 100 + 30 + 300 + 5 - 2 = 443.
    EXPECT_EQ(row->messageBox()->width(), 10 + 100 + 30 + 300 + 5 - 2);

    // The direction is checked straight after the call, before events run, so the row must take it
    // over at once.
    form.model->setValues({.vertical = true});
    EXPECT_TRUE(row->isVertical());
}

TEST(ZTFormField, UsesTheNearestScopesModel)
{
    // The window's scope stands for the root's defaults; the dialog brings other widths.
    Form form(ZTFormFieldValues{});
    // The dialog lies inside the window, so both scopes are above its rows and the nearer one has
    // to win.
    auto *dialog = new QWidget(&form.window);
    auto *scope = new ZTProvider(dialog);
    auto *dialogModel = scope->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{.dataWidth = 200});
    });
    auto *inside = new ZTFormField({}, dialog);
    auto *outside = form.add({});
    EXPECT_EQ(&inside->model(), dialogModel);
    EXPECT_EQ(&outside->model(), form.model);

    // Moved into the dialog, a row follows the dialog's model.
    outside->setParent(dialog);
    // The addresses are compared, so a model with equal values from another scope would not pass.
    // Changing the parent alone must make the row look up its model again.
    EXPECT_EQ(&outside->model(), dialogModel);
    // The dialog has no layout to size the row, so the test gives it a size and runs the row's own
    // layout before reading the data box.
    outside->resize(800, 100);
    outside->layout()->activate();
    EXPECT_EQ(outside->dataRect().width(), 200);

    // Without any model provided a row still lays out with the defaults.
    ZTFormField alone({});
    // This row has no parent and thus no scope above it, yet model() must still return a usable
    // object.
    EXPECT_EQ(alone.model().values(), ZTFormFieldValues{});
}

TEST(ZTFormField, DividerLinesAndPadding)
{
    struct Case
    {
        L lines;
        bool noTop, noBottom;
        int top, bottom;
        std::optional<ZTDecoration> border;
    };
    const int p = ZTFormField::kVerticalPadding;
    // Padding depends on the line style first: none has none whatever the flags say, while topOnly
    // and bottomOnly pad both sides. The flags then take away their own side and leave the border
    // alone, so both with noTop gives 0 and p but still two lines.
    const Case cases[] = {
        {L::none, false, false, 0, 0, std::nullopt},
        {L::none, true, true, 0, 0, std::nullopt},
        {L::noneWithPadding, false, false, p, p, std::nullopt},
        {L::both, false, false, p, p, ZTBorderDecoration::topBottom()},
        {L::both, true, false, 0, p, ZTBorderDecoration::topBottom()},
        {L::topOnly, false, true, p, 0, ZTBorderDecoration::top()},
        {L::bottomOnly, false, false, p, p, ZTBorderDecoration::bottom()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.lines) << c.noTop << c.noBottom);
        ZTFormField row(
            {.dividerLines = c.lines, .noBottomPadding = c.noBottom, .noTopPadding = c.noTop});
        const QMargins margins = row.layout()->contentsMargins();
        EXPECT_EQ(margins.top(), c.top);
        EXPECT_EQ(margins.bottom(), c.bottom);
        EXPECT_EQ(margins.left(), 0);
        EXPECT_EQ(margins.right(), 0);
        EXPECT_EQ(row.border(), c.border);
        EXPECT_EQ(row.minimumHeight(), 42);
        EXPECT_EQ(row.decorationOverlay(), nullptr);
    }
}

TEST(ZTFormField, DecorationReplacesTheBorder)
{
    Form form;
    const ZTFormFieldDecoration decoration{
        .dividerLines = L::both, .formulaColor = Qt::blue, .isFormulaTarget = true};
    auto *row = form.add({.decoration = decoration, .dividerLines = L::both});
    form.show();
    EXPECT_FALSE(row->border().has_value());
    // Lined rows keep their padding; the lines come from the decoration.
    EXPECT_EQ(row->layout()->contentsMargins().top(), ZTFormField::kVerticalPadding);
    // Read after show(), because the strokes depend on the row's final width and height. The
    // expected ones start half a pixel down and are one pixel shorter than the row, which keeps
    // half a pixel free at top and bottom.
    const QList<ZTStroke> strokes = row->decorationStrokes();
    EXPECT_EQ(strokes, decoration.createBoxPainter().strokes(
                           QPointF(0, 0.5), QSizeF(row->width(), row->height() - 1)));
    // The decoration is drawn over the row and the room right of it, where the plus sign goes.
    QWidget *overlay = row->decorationOverlay();
    ASSERT_NE(overlay, nullptr);
    // A child widget is clipped to its parent, so an overlay inside the row could not draw to the
    // right of it. It is therefore a child of the window.
    EXPECT_EQ(overlay->parentWidget(), &form.window);
    EXPECT_EQ(overlay->geometry().topLeft(), row->geometry().topLeft());
    EXPECT_GE(overlay->geometry().right(), row->geometry().right() + 15);
    EXPECT_TRUE(overlay->isVisible());
    // The overlay covers the row, so without this attribute it would catch the clicks meant for
    // the child below.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ZTFormField, HiddenRowTakesNoSpaceOrFocusAndKeepsItsState)
{
    Form form;
    auto *first = new QLineEdit;
    auto *kept = new QLineEdit;
    auto *last = new QLineEdit;
    form.add({.child = first});
    // The decoration gives this row an overlay, which is not a child of the row and so does not
    // vanish with it by itself.
    auto *hidden = form.add({.decoration = ZTFormFieldDecoration{.isFormulaTarget = true},
                             .child = kept,
                             .hidden = true});
    auto *below = form.add({.child = last});
    kept->setText(QStringLiteral("typed"));
    form.show();

    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->decorationOverlay()->isVisible());
    hidden->show(); // whoever shows it, a hidden row stays hidden
    EXPECT_FALSE(hidden->isVisible());
    // Item 0 is the first row. The third row starts right after its last pixel, so the hidden one
    // between them adds no height.
    EXPECT_EQ(below->y(), form.column->itemAt(0)->widget()->geometry().bottom() + 1);

    first->setFocus();
    (void)QTest::qWaitForWindowActive(&form.window);
    // Tab must pass over the hidden row's line edit, although it comes next in the order of the
    // rows.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);

    hidden->setRowHidden(false);
    QApplication::processEvents();
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(hidden->decorationOverlay()->isVisible());
    EXPECT_EQ(kept->text(), QStringLiteral("typed"));
    EXPECT_EQ(hidden->child(), kept);
}

// A replaced child takes the first one's place, shown at once with the row; the one it
// replaces goes once the events in hand are done. A row whose child keeps its width places a
// widening child at its own width, as a box around it would.
TEST(ZTFormField, AReplacedChildTakesThePlaceOfTheFirst)
{
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeps its width" : "fills the cell");
        Form form;
        auto *row = form.add({.label = fixedText(QStringLiteral("Name")),
                              .child = new QLabel(QStringLiteral("first")),
                              .childKeepsItsWidth = keeps});
        form.show();
        // QPointer turns null when its widget is deleted, which lets the test tell hidden from
        // destroyed.
        QPointer<QWidget> first = row->child();
        auto *next = new QLineEdit;
        row->replaceChild(next);
        EXPECT_EQ(row->child(), next);
        EXPECT_EQ(next->parentWidget(), row);
        EXPECT_TRUE(next->isVisible());
        // The old child is still alive here but no longer visible, so code running inside one of
        // its own signals can replace it without losing the object under its feet.
        ASSERT_FALSE(first.isNull());
        EXPECT_FALSE(first->isVisible());
        // Deferred deletions wait for the event loop, so the test sends them itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull());
        form.column->activate();
        row->layout()->activate();
        EXPECT_EQ(next->x(), row->dataRect().x());
        // A line edit would normally widen to the 450 pixels of the data box; with
        // childKeepsItsWidth it stays at its size hint.
        EXPECT_EQ(next->width(), keeps ? next->sizeHint().width() : 450);
    }
}

TEST(ZTFormField, LabelIsPlainTextAndLongPressCalls)
{
    Form form;
    int pressed = 0;
    auto *row = form.add({.label = fixedText(QStringLiteral("<b>x</b>")),
                          .validationMessage = QStringLiteral("<i>bad</i>"),
                          .onLongPress = [&] { ++pressed; },
                          .longPressMs = 1});
    form.show();
    QLabel *text = row->labelTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(row->messageBox()->text()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->messageBox()->message(), QStringLiteral("<i>bad</i>"));

    QTest::mousePress(text, Qt::LeftButton);
    // The counter must be exactly 1 when the wait ends, and the second row below uses the same
    // counter to show that it added nothing.
    EXPECT_TRUE(waitUntil([&] { return pressed == 1; }));
    QTest::mouseRelease(text, Qt::LeftButton);

    // A press released at once is no long press.
    auto *quick = form.add({.label = fixedText(QStringLiteral("Quick")),
                            .onLongPress = [&] { ++pressed; },
                            .longPressMs = 60'000});
    form.show();
    QLabel *quickText = quick->labelTextLabel();
    QTest::mouseClick(quickText, Qt::LeftButton);
    runEventsFor(20);
    EXPECT_EQ(pressed, 1);
}

TEST(ZTFormField, LabelColourAndWeight)
{
    ZTFormField row({.label = fixedText(QStringLiteral("Name")), .labelColor = QColor(Qt::red)});
    QLabel *text = row.labelTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(text->font().weight(), QFont::Medium);
    // The label is fetched again after this, so the check holds whether or not the row kept the
    // same QLabel.
    row.setLabelColor(QColor(Qt::green));
    text = row.labelTextLabel();
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(Qt::green));
}

TEST(ZTFormField, APlainLabelTakesTheFontOfItsFormAndKeepsItsWeight)
{
    QWidget form;
    QFont font = form.font();
    font.setPixelSize(13);
    form.setFont(font);
    // The parent's font is set before the row exists, so the label has to pick it up while it is
    // being built.
    auto *row = new ZTFormField({.label = fixedText(QStringLiteral("Name"))}, &form);
    QLabel *text = row->labelTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font().pixelSize(), 13);
    // A font the form takes later reaches the label as well.
    font.setPixelSize(21);
    font.setItalic(true);
    form.setFont(font);
    EXPECT_EQ(text->font().pixelSize(), 21);
    EXPECT_TRUE(text->font().italic());
    // Size and slant come from the parent, but the weight is the label's own and must outlast a
    // font set on the form, as Qt lets a widget keep the font attributes set on it.
    EXPECT_EQ(text->font().weight(), QFont::Medium);
}

TEST(ZTFormField, DataBoxFollowsTheThemesFormFieldExtension)
{
    // The theme is shared by the whole program, so it is saved here and put back at the end.
    // Otherwise the geometry tests, which expect no padding, could depend on the order of the
    // tests.
    const ThemeData before = ThemeQt::current();
    ThemeData themed = ThemeData::standardLight();
    // The second argument is the vertical inset, which yields margins of 0, 5, 0, 5 and moves the
    // child 5 pixels down in the data box.
    themed.extensions.append(ZTFormFieldThemeExtension{
        ZTEdgeInsets::symmetric(0, 5), ZTBoxDecoration{QColor::fromRgba(0xFFCCF1FF), {}, 0, 0}});
    ThemeQt::apply(themed);
    Form form;
    auto *row = form.add({.child = new ZTText(QStringLiteral("value"))});
    form.show();
    EXPECT_EQ(row->dataPadding(), QMargins(0, 5, 0, 5));
    EXPECT_EQ(row->child()->y() - row->dataRect().y(), 5);

    // This theme is applied without the extension while the row is alive, so the padding has to go
    // back to zero and not stay at 5.
    ThemeQt::apply(ThemeData::standardDark());
    QApplication::processEvents();
    EXPECT_EQ(row->dataPadding(), QMargins());
    ThemeQt::apply(before);
}

TEST(ZTInputError, EmptyTakesNoSpace)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setSpacing(6);
    column->setAlignment(Qt::AlignTop);
    auto *above = new QWidget;
    above->setFixedHeight(20);
    auto *error = new ZTInputError(QString());
    auto *below = new QWidget;
    below->setFixedHeight(20);
    column->addWidget(above);
    column->addWidget(error);
    column->addWidget(below);
    window.resize(700, 200);
    window.show();
    QApplication::processEvents();
    column->activate();
    EXPECT_EQ(error->box(), nullptr);
    EXPECT_FALSE(error->isVisible());
    // Just one spacing of 6 lies between the neighbours. A visible widget of no height would still
    // bring a second one and make it 12.
    EXPECT_EQ(below->y(), above->geometry().bottom() + 1 + 6);
}

TEST(ZTInputError, MessageInARedBox600Wide)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *error = new ZTInputError(QStringLiteral("<b>Name</b> is taken"));
    column->addWidget(error);
    // The window is much wider than the box, which shows that 600 is the box's own width and not
    // what the window leaves over.
    window.resize(900, 200);
    window.show();
    QApplication::processEvents();
    ASSERT_NE(error->box(), nullptr);
    EXPECT_EQ(error->box()->width(), 600);
    EXPECT_EQ(error->box()->x(), 0);
    QLabel *text = error->box()->text()->label();
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QStringLiteral("<b>Name</b> is taken"));
    QColor white(Qt::white);
    // The message is expected in white at 70 percent opacity, so the alpha must be set before the
    // colours are compared.
    white.setAlphaF(0.7f);
    EXPECT_EQ(text->palette().color(QPalette::WindowText), white);
    EXPECT_EQ(in(text, error->box()).x(), ZTErrorBox::kPadding);
}
