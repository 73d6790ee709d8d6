/*
 * Builds the filled, outlined, icon and rotating icon buttons as live widgets, shows and resizes
 * them, sends them mouse, key and focus events, and reads back rects, colours, cursors and state.
 * Many of the tests make their button through makeButton, so one body can run over several kinds.
 * Button metrics come from the application-wide theme, which is state shared between tests: a test
 * that changes it has to do so before it makes its button and put it back at the end. The layout
 * test holds the painted buttons against a tree of real widgets given the same numbers. The last
 * tests of the file cover presses, disabling, keyboard focus and the label sizes a button may
 * keep.
 */
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;

namespace {

// The values differ from the fallbacks that MetricsFallBackPerValue pins down (0 for the minimum
// width, 15 for padding and spacing), so a measured 5 or 15 tells which of the two a button used.
// Both minimums are 50 on purpose: WidgetTree takes a single number for width and height.
ZTButtonThemeExtension baseThemeButtons()
{
    ZTButtonThemeExtension e;
    e.minWidth = 50;
    e.minHeight = 50;
    e.horizontalPadding = 10;
    e.iconSpacing = 5;
    return e;
}

// Applies a theme for one test and puts the previous one back.
class ThemeScope
{
public:
    // The saved theme is read in the initialiser list, before the body applies the new one; read
    // any later it would be the test's own theme. The base is the standard light theme in either
    // case. With nullopt no extension is appended, so the buttons work with their fallback
    // metrics.
    explicit ThemeScope(std::optional<ZTButtonThemeExtension> buttons)
        : m_saved(ThemeQt::current())
    {
        ThemeData data = ThemeData::standardLight();
        if (buttons)
            data.extensions.append(*buttons);
        ThemeQt::apply(data);
    }
    ~ThemeScope()
    {
        // Back to the state before any theme was applied, which the other tests expect.
        ThemeQt::apply(m_saved);
        // These two come after the apply, so that they also clear what it may have left in the
        // application's style sheet and palette.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

private:
    ThemeData m_saved;
};

// The string is captured by value, so the provider may outlive the argument. Note that text({}) is
// a provider that returns an empty string, which is not the same option as no label at all;
// several tests check that the two are treated alike.
ZTTextProvider text(const QString &s)
{
    return [s] { return s; };
}

// Copies the common options into the options struct of the chosen kind. Only the callback, icon,
// label, tooltip and disabled flag are carried over, so a test that needs a colour, a width or a
// label colour has to construct its button directly.
std::unique_ptr<ZTButtonBase> makeButton(ZTButtonStyle kind, ZTButtonOptions o)
{
    switch (kind) {
    case ZTButtonStyle::filled:
        return std::make_unique<ZTFilledButton>(ZTFilledButton::Options{.onPressed = o.onPressed,
                                                                        .icon = o.icon,
                                                                        .label = o.label,
                                                                        .tooltip = o.tooltip,
                                                                        .disabled = o.disabled});
    case ZTButtonStyle::outlined:
        return std::make_unique<ZTOutlinedButton>(
            ZTOutlinedButton::Options{.onPressed = o.onPressed,
                                      .icon = o.icon,
                                      .label = o.label,
                                      .tooltip = o.tooltip,
                                      .disabled = o.disabled});
    case ZTButtonStyle::icon:
        break;
    }
    // Placed after the switch, so that the function returns a button on each path. The icon size
    // is given here for the icon kind only, and it has to stay equal to the 24 that WidgetTree
    // gives its ZTIcon, or the comparison of the two layouts fails.
    return std::make_unique<ZTIconButton>(ZTIconButton::Options{.onPressed = o.onPressed,
                                                                .icon = o.icon,
                                                                .label = o.label,
                                                                .tooltip = o.tooltip,
                                                                .iconSize = 24,
                                                                .disabled = o.disabled});
}

} // namespace

// One row of expectations. The gap is checked for each kind; paddingLeft and minSize are read only
// for the filled and outlined kinds, so the zeros in the icon rows assert nothing.
struct GeometryCase
{
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char *name;
    ZTButtonStyle kind;
    bool extension;
    int gap;
    int paddingLeft;
    int minSize;
};

class ButtonGeometry : public ::testing::TestWithParam<GeometryCase>
{};

TEST_P(ButtonGeometry, IconLabelGapPaddingAndMinimumSize)
{
    const GeometryCase &c = GetParam();
    // Declared before the button, and so destroyed after it: the button never outlives the theme
    // it was made under.
    ThemeScope theme(c.extension ? std::optional(baseThemeButtons()) : std::nullopt);
    auto button = makeButton(
        c.kind,
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text(QStringLiteral("Save"))});
    button->show();
    button->adjustSize();
    QApplication::processEvents();
    // Ends the test here if there is no icon, since the distances below are measured from the
    // icon's rect.
    ASSERT_TRUE(button->showsIcon());
    EXPECT_TRUE(button->findChildren<QWidget *>().isEmpty()) << "one painted widget";
    const QRect icon = button->iconRect();
    const QRect label = button->labelRect();
    // QRect::right() is the last column inside the rect, hence the + 1. An icon 24 wide at 20 has
    // right() 43, so the first free column is 44, and a label starting at 49 gives the gap of 5.
    EXPECT_EQ(label.left() - (icon.right() + 1), c.gap);
    if (c.kind != ZTButtonStyle::icon) {
        // Icon and label start at the leading edge, inside the padding; the content row
        // holds at least the theme's minimum.
        EXPECT_EQ(icon.left(), c.paddingLeft);
        // The padding lies outside the minimum and is added to it. Filled with the extension needs
        // at least 50 + 2 * 20 = 90, outlined 50 + 2 * 10 = 70. The height has no such addition,
        // as the padding is only left and right.
        EXPECT_GE(button->sizeHint().width(), c.minSize + 2 * c.paddingLeft);
        EXPECT_GE(button->sizeHint().height(), c.minSize);
        EXPECT_GE(button->height(), c.minSize);
        // Only a lower bound, unlike the exact check on the left: spare width ends up behind the
        // label.
        EXPECT_EQ(button->width() - (label.right() + 1) >= c.paddingLeft, true);
    }
}

// The rows show which numbers follow the theme. The gap is 5 from the extension or 15 as the
// fallback, for the three kinds alike. The outlined padding changes from 10 to 15 in the same way,
// while the filled padding stays 20 with or without an extension.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonGeometry,
    ::testing::Values(
        GeometryCase{"filledWithExtension", ZTButtonStyle::filled, true, 5, 20, 50},
        GeometryCase{"filledWithoutExtension", ZTButtonStyle::filled, false, 15, 20, 0},
        GeometryCase{"outlinedWithExtension", ZTButtonStyle::outlined, true, 5, 10, 50},
        GeometryCase{"outlinedWithoutExtension", ZTButtonStyle::outlined, false, 15, 15, 0},
        GeometryCase{"iconWithExtension", ZTButtonStyle::icon, true, 5, 0, 0},
        GeometryCase{"iconWithoutExtension", ZTButtonStyle::icon, false, 15, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The fallback works per value and not per extension: an extension that sets nothing but the
// height supplies its 40, while the width, padding and spacing it leaves unset still come out as
// 0, 15 and 15.
TEST(ZTButtons, MetricsFallBackPerValue)
{
    ThemeData data = ThemeData::standardLight();
    EXPECT_EQ(ZTButtonMetrics::of(data).minWidth, 0);
    EXPECT_EQ(ZTButtonMetrics::of(data).horizontalPadding, 15);
    EXPECT_EQ(ZTButtonMetrics::of(data).iconSpacing, 15);
    ZTButtonThemeExtension onlyHeight;
    onlyHeight.minHeight = 40;
    data.extensions.append(onlyHeight);
    const auto m = ZTButtonMetrics::of(data);
    EXPECT_EQ(m.minWidth, 0);
    EXPECT_EQ(m.minHeight, 40);
    EXPECT_EQ(m.horizontalPadding, 15);
    EXPECT_EQ(m.iconSpacing, 15);
}

// The flag counts only where a label with text remains to be seen. A provider that returns an
// empty string is treated like a missing label, so the icon stays; otherwise the button would show
// nothing.
TEST(ZTButtons, ShowIconFlagHidesTheIconOnlyBesideALabel)
{
    auto ext = baseThemeButtons();
    ext.filledShowIcon = false;
    ThemeScope theme(ext);
    ZTFilledButton labelled(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text(QStringLiteral("Add"))});
    ZTFilledButton emptyLabel({.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text({})});
    ZTFilledButton iconOnly({.onPressed = [] {}, .icon = ZTControlIcons::add});
    ZTOutlinedButton outlined(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text(QStringLiteral("Add"))});
    EXPECT_FALSE(labelled.showsIcon());
    // A hidden icon also gives up its rect, so callers can't take an old position for a visible
    // icon.
    EXPECT_TRUE(labelled.iconRect().isEmpty());
    EXPECT_TRUE(emptyLabel.showsIcon());
    EXPECT_TRUE(iconOnly.showsIcon());
    EXPECT_TRUE(outlined.showsIcon()); // its own flag is unset

    // The label alone is centred: the stretch before it grows like the one after it.
    labelled.resize(300, 50);
    labelled.show();
    QApplication::processEvents();
    const QRect label = labelled.labelRect();
    // Compares the space on both sides inside the filled padding of 20. A label 100 wide in the
    // 300 starts at 100 and ends before 200, which leaves 80 on each side. A label 101 wide leaves
    // 159 to share, 79 and 80, hence the tolerance of 1.
    EXPECT_NEAR(label.left() - 20, labelled.width() - 20 - (label.right() + 1), 1);
}

TEST(ZTButtons, TooltipShowsUnlessEmptyOrTheLabel)
{
    ZTFilledButton same({.onPressed = [] {},
                         .label = text(QStringLiteral("Save")),
                         .tooltip = text(QStringLiteral("Save"))});
    ZTFilledButton other({.onPressed = [] {},
                          .label = text(QStringLiteral("Save")),
                          .tooltip = text(QStringLiteral("Save the file"))});
    // Without a label there is nothing the tooltip could repeat, so any text in it is shown. The
    // missing onPressed makes no difference to that.
    ZTIconButton iconOnly({.icon = ZTControlIcons::add, .tooltip = text(QStringLiteral("Add"))});
    ZTIconButton emptyTip({.icon = ZTControlIcons::add, .tooltip = text({})});
    ZTIconButton none({.icon = ZTControlIcons::add});
    EXPECT_FALSE(same.showsTooltip());
    EXPECT_TRUE(other.showsTooltip());
    EXPECT_TRUE(iconOnly.showsTooltip());
    EXPECT_FALSE(emptyTip.showsTooltip());
    EXPECT_FALSE(none.showsTooltip());
}

TEST(ZTButtons, DisabledButtonsIgnoreClicks)
{
    for (auto kind : {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon}) {
        SCOPED_TRACE(enumToString(kind).toStdString());
        int enabledPresses = 0;
        int disabledPresses = 0;
        auto enabled = makeButton(kind, {.onPressed = [&] { ++enabledPresses; },
                                         .icon = ZTControlIcons::add,
                                         .label = text(QStringLiteral("Go"))});
        auto disabled = makeButton(kind, {.onPressed = [&] { ++disabledPresses; },
                                          .icon = ZTControlIcons::add,
                                          .label = text(QStringLiteral("Go")),
                                          .disabled = true});
        enabled->show();
        disabled->show();
        QApplication::processEvents();
        QTest::mouseClick(enabled.get(), Qt::LeftButton);
        // The click above has no position and lands in the middle of the widget; this one aims at
        // the icon. Both have to reach the button, which makes two presses here and none for the
        // disabled one.
        QTest::mouseClick(enabled.get(), Qt::LeftButton, {}, enabled->iconRect().center());
        QTest::mouseClick(disabled.get(), Qt::LeftButton);
        QTest::mouseClick(disabled.get(), Qt::LeftButton, {}, disabled->iconRect().center());
        EXPECT_EQ(enabledPresses, 2);
        EXPECT_EQ(disabledPresses, 0);
        EXPECT_EQ(enabled->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(disabled->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(disabled->isDimming());
        EXPECT_FALSE(enabled->isDimming());
    }
}

// The shape follows the label's text and not the presence of a provider: an empty string still
// gives the circle.
TEST(ZTButtons, IconButtonInkIsRoundWithoutLabelText)
{
    ZTIconButton none({.onPressed = [] {}, .icon = ZTControlIcons::add});
    ZTIconButton empty({.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text({})});
    ZTIconButton labelled(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .label = text(QStringLiteral("Add"))});
    EXPECT_EQ(none.inkLook().shape, ZTInkArea::Shape::circle);
    EXPECT_EQ(empty.inkLook().shape, ZTInkArea::Shape::circle);
    EXPECT_EQ(labelled.inkLook().shape, ZTInkArea::Shape::rectangle);
    ZTIconButton wide(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .color = QColor(Qt::red), .width = 360});
    EXPECT_EQ(wide.width(), 360);
    // The hover colour is the button's own colour at an alpha of 0.08. The comparison is exact, so
    // a different alpha or a blended opaque colour fails.
    EXPECT_EQ(wide.hoverColor(), QColor::fromRgbF(1, 0, 0, 0.08f));
}

// Without any flag given, the icon kind turns its label to upper case and the outlined kind leaves
// it alone. The change is made on the raw string, so the markup inside the text is upper-cased
// with it.
TEST(ZTButtons, LabelsAreUpperCasedByTheirFlag)
{
    ZTIconButton icon({.onPressed = [] {}, .label = text(QStringLiteral("<b>save</b>"))});
    ZTOutlinedButton outlined({.onPressed = [] {}, .label = text(QStringLiteral("save"))});
    EXPECT_EQ(icon.shownLabel(), QStringLiteral("<B>SAVE</B>"));
    EXPECT_EQ(outlined.shownLabel(), QStringLiteral("save"));
}

// Icon and label have separate colours here. The first argument of setColors goes to the icon and
// the second to the label. A label with no colour of its own takes the text colour of the palette
// it inherits from its parent.
TEST(ZTButtons, IconButtonLabelTakesTheGivenColourElseTheSurroundingOne)
{
    auto labelInk = [](const ZTIconButton &button) { return button.labelColor(); };
    ZTIconButton coloured({.onPressed = [] {},
                           .icon = ZTControlIcons::check,
                           .label = text(QStringLiteral("Yes")),
                           .color = QColor(0xFF198754),
                           .labelColor = QColor(Qt::white)});
    EXPECT_EQ(labelInk(coloured), QColor(Qt::white));
    EXPECT_EQ(coloured.iconColor(), QColor(0xFF198754));
    // New colours in place: an OK that turns grey while its input is invalid.
    coloured.setColors(QColor(0xFFDCDCDC), QColor(0xFFDCDCDC));
    EXPECT_EQ(coloured.iconColor(), QColor(0xFFDCDCDC));
    EXPECT_EQ(labelInk(coloured), QColor(0xFFDCDCDC));
    coloured.setColors(QColor(0xFF198754), QColor(Qt::white));
    EXPECT_EQ(coloured.iconColor(), QColor(0xFF198754));
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    host.setPalette(palette);
    auto *plain = new ZTIconButton(
        {.onPressed = [] {}, .icon = ZTControlIcons::check, .label = text(QStringLiteral("Yes"))},
        &host);
    EXPECT_EQ(labelInk(*plain), QColor(Qt::darkRed));

    // A style sheet that colours the widgets below it wins over the kind's colour, as it did
    // over a label widget's.
    QWidget menu;
    // The selector matches a widget inside another widget, so it reaches the button but not the
    // parentless menu itself.
    menu.setStyleSheet(QStringLiteral("QWidget QWidget { color: #112233; }"));
    auto *outlined = new ZTOutlinedButton({.label = text(QStringLiteral("Yes"))}, &menu);
    // Qt applies a style sheet when it polishes a widget, at the latest on its first show, so the
    // colour is read only after this.
    menu.show();
    QApplication::processEvents();
    // The button under the other parent must keep its colour: the sheet works only below the menu.
    EXPECT_EQ(labelInk(*plain), QColor(Qt::darkRed));
    EXPECT_EQ(outlined->labelColor(), QColor(0xFF112233));
}

TEST(ZTButtons, FilledColoursContrastWithTheBackground)
{
    ZTFilledButton dark({.onPressed = [] {},
                         .icon = ZTControlIcons::add,
                         .label = text(QStringLiteral("x")),
                         .color = QColor(0xFF102030)});
    EXPECT_EQ(dark.iconColor(), QColor(Qt::white));
    ZTFilledButton light(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .color = QColor(0xFFF0F0A0)});
    EXPECT_EQ(light.iconColor(), QColor(Qt::black));
    // A given icon colour wins over the computed contrast. The background is the dark one from
    // above, which would otherwise give white.
    ZTFilledButton given({.onPressed = [] {},
                          .icon = ZTControlIcons::add,
                          .color = QColor(0xFF102030),
                          .iconColor = QColor(Qt::red)});
    EXPECT_EQ(given.iconColor(), QColor(Qt::red));
}

// Unlike the buttons above, this one takes its mouse events on a separate widget, ink(), so events
// and clicks are sent there. An enter starts a turn from the resting 0.5, and hiding the button
// ends it at 1.0.
TEST(ZTRotatingIconButton, RestsAtHalfATurnAndTurnsOnceOnEnter)
{
    int presses = 0;
    // The turn lasts long enough not to end by itself during the checks, so that isTurning() going
    // false can be put down to hide().
    ZTRotatingIconButton button(
        {.onPressed = [&] { ++presses; }, .icon = ZTControlIcons::refresh, .turnMs = 5000});
    button.move(400, 400); // away from the pointer, which would start a turn
    QCursor::setPos(0, 0);
    button.show();
    QApplication::processEvents();
    EXPECT_EQ(button.turn(), 0.5);
    EXPECT_FALSE(button.isTurning());
    // The enter is sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button.ink(), &enter);
    EXPECT_TRUE(button.isTurning());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button.ink(), &leave);
    EXPECT_TRUE(button.isTurning()); // leaving does not stop it
    QTest::mouseClick(button.ink(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    button.hide();
    EXPECT_FALSE(button.isTurning());
    EXPECT_EQ(button.turn(), 1.0);

    ZTRotatingIconButton disabled({.onPressed = [&] { ++presses; }, .disabled = true});
    disabled.show();
    QTest::mouseClick(disabled.ink(), Qt::LeftButton);
    // The disabled button counts on the same variable, so the 1 is still the press from before.
    EXPECT_EQ(presses, 1);
}

TEST(ZTButtonStyleModel, CopiesAndNotifiesOnlyOnChange)
{
    EXPECT_EQ(enumToString(ZTButtonStyle::outlined), QStringLiteral("ZTButtonStyle.outlined"));
    ZTButtonStyleModel model;
    EXPECT_EQ(model.style(), ZTButtonStyle::icon);
    EXPECT_TRUE(model.withAccentColor());
    // The spy is set up before the setters run. Storing a value the model already has emits
    // nothing; the two real changes that follow emit once each, hence 2.
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setStyle(ZTButtonStyle::icon);
    model.setWithAccentColor(true);
    EXPECT_EQ(spy.count(), 0);
    model.setStyle(ZTButtonStyle::filled);
    model.setWithAccentColor(false);
    EXPECT_EQ(spy.count(), 2);

    // An argument left out keeps the model's value, so the copy takes over the false set above.
    // Listeners are not copied: the spy stays connected to the model alone.
    const auto outlined = model.copyWith(ZTButtonStyle::outlined);
    EXPECT_EQ(outlined->style(), ZTButtonStyle::outlined);
    EXPECT_FALSE(outlined->withAccentColor());
    EXPECT_FALSE(outlined->hasListeners());
    const auto filled = model.copyWith(ZTButtonStyle::filled, true);
    EXPECT_EQ(filled->style(), ZTButtonStyle::filled);
    EXPECT_TRUE(filled->withAccentColor());
}

// Saves and restores the theme by hand, because ThemeScope always starts from the light theme. The
// checks are EXPECTs, which carry on after a failure, so the restoring lines at the end are
// reached; an ASSERT would return before them.
TEST(ZTButtons, OutlinedOnADarkThemeStaysReadableOnItsSurface)
{
    const ThemeData saved = ThemeQt::current();
    ThemeData dark = ThemeData::standardDark(); // a light primary over a dark surface
    ThemeQt::apply(dark);
    {
        ZTOutlinedButton button({.onPressed = [] {},
                                 .icon = ZTControlIcons::add,
                                 .label = [] { return QStringLiteral("Add"); }});
        EXPECT_EQ(button.iconColor(), QColor(Qt::white));
    }
    // This primary is itself dark, so an icon painted in it would hardly show on the dark surface.
    // White is expected for both primaries. Each button lives in its own block and is gone before
    // the next theme is applied.
    dark.colorScheme.primary = QColor(0xFF303030); // a grey primary, as the derived themes have
    ThemeQt::apply(dark);
    {
        ZTOutlinedButton button({.onPressed = [] {}, .icon = ZTControlIcons::add});
        EXPECT_EQ(button.iconColor(), QColor(Qt::white));
    }
    ThemeQt::apply(saved);
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}

// --- one painted widget ------------------------------------------------------------------------

namespace {

// The button as it was once built from widgets: the ink (padding, the platform's minimum) around
// the content row (the theme's minimum) of a stretch, the icon, the label and a stretch, with
// the disabled wrapper around the ink (framed) or the row. Qt lays it out; the painted button
// has to come out the same.
struct WidgetTree
{
    // Root owns the tree, and the two pointers below lead into it, so they are valid only as long
    // as this struct lives.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    QWidget *icon = nullptr;
    QWidget *label = nullptr;

    // The numbers a button would take from its kind and the theme. The caller works them out, so
    // that the tree itself knows nothing of kinds. Framed stands for the filled and outlined
    // kinds.
    struct Given
    {
        bool framed;
        int padding;
        QSize inkMinimum;
        int rowMinimum;
        int gap;
        bool toUpperCase;
    };
    // Builds from the inside out: the row, the ink around it, then the outer layout. The tree
    // always has an icon, so it says nothing about a button that shows its label alone.
    WidgetTree(const Given &g, const QString &text)
    {
        auto *outer = new QVBoxLayout(root.get());
        outer->setContentsMargins(0, 0, 0, 0);
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(g.gap);
        // Decides where spare width goes. With 0 before and 1 after, a framed row starts at its
        // leading edge and the rest falls behind the label; with 1 and 1 the icon kind's content
        // is centred.
        rowLayout->addStretch(g.framed ? 0 : 1);
        icon = new ZTIcon(ZTControlIcons::add, std::nullopt, 24);
        rowLayout->addWidget(icon);
        label = new ZTLabel(fixedText(text), ViewType::form, {.toUpperCase = g.toUpperCase});
        rowLayout->addWidget(label);
        rowLayout->addStretch(1);
        row->setMinimumSize(g.rowMinimum, g.rowMinimum);
        auto *ink = new ZTInkArea(g.framed ? row : new ZTDisabled(row));
        ink->layout()->setContentsMargins(g.padding, 0, g.padding, 0);
        ink->setMinimumSize(g.inkMinimum);
        // The two arms have different pointer types, and the cast gives them QWidget as the common
        // one.
        outer->addWidget(g.framed ? static_cast<QWidget *>(new ZTDisabled(ink)) : ink);
    }
    // The icon and label sit several widgets deep, so their own geometry is relative to an inner
    // parent. Mapped to root, the rects can be compared with those of the button, which is one
    // widget and measures from its own corner.
    QRect placeOf(const QWidget *w) const
    {
        return QRect(w->mapTo(root.get(), QPoint()), w->size());
    }
};

struct TreeCase
{
    const char *what;
    ZTButtonStyle kind;
    bool extension;
    // Null stands for the long text that has to wrap.
    const char *label;
};

} // namespace

TEST(ZTButtons, LayOutAsTheirWidgetTreeDidInOneWidget)
{
    const QString longLabel = QStringLiteral(
        "Save the document to the shared folder of the customer and close it afterwards");
    const TreeCase cases[] = {
        {"filled", ZTButtonStyle::filled, false, "Save"},
        {"filled, theme minimum", ZTButtonStyle::filled, true, "Save"},
        {"outlined", ZTButtonStyle::outlined, false, "Save"},
        {"outlined, theme minimum", ZTButtonStyle::outlined, true, "Save"},
        {"icon", ZTButtonStyle::icon, false, "Save"},
        {"icon, theme gap", ZTButtonStyle::icon, true, "Save"},
        {"filled, a label that wraps", ZTButtonStyle::filled, false, nullptr},
        {"icon, a label that wraps", ZTButtonStyle::icon, false, nullptr},
    };
    for (const TreeCase &c : cases) {
        SCOPED_TRACE(c.what);
        ThemeScope theme(c.extension ? std::optional(baseThemeButtons()) : std::nullopt);
        const QString text = c.label ? QString::fromUtf8(c.label) : longLabel;
        auto button = makeButton(
            c.kind, {.onPressed = [] {}, .icon = ZTControlIcons::add, .label = fixedText(text)});
        const bool framed = c.kind != ZTButtonStyle::icon;
        // Read after the theme was applied, so the tree gets the same numbers as the button.
        const ZTButtonMetrics metrics = ZTButtonMetrics::of(ThemeQt::current());
        // Filled has a fixed 20 and the icon kind has none; only the outlined kind asks the theme,
        // which gives 10 with the extension and 15 without.
        const int padding = c.kind == ZTButtonStyle::filled ? 20
                            : c.kind == ZTButtonStyle::outlined
                                ? static_cast<int>(metrics.horizontalPadding)
                                : 0;
        // The row's minimum is taken from the width alone and used for both directions, which is
        // right only while the extension in use has equal minimums.
        WidgetTree tree({.framed = framed,
                         .padding = padding,
                         .inkMinimum = framed ? QSize(64, 40) : QSize(),
                         .rowMinimum = framed ? static_cast<int>(metrics.minWidth) : 0,
                         .gap = static_cast<int>(metrics.iconSpacing),
                         .toUpperCase = c.kind != ZTButtonStyle::outlined},
                        text);
        EXPECT_EQ(button->sizeHint(), tree.root->sizeHint());
        EXPECT_EQ(button->minimumSizeHint(), tree.root->minimumSizeHint());
        EXPECT_EQ(button->hasHeightForWidth(), tree.root->hasHeightForWidth());
        // The hint itself, then more room, then less. The 41 is odd, so two equal stretches have
        // to split it as 20 and 21 and a different rounding would show. The -60 squeezes the
        // content, which makes a label wrap or take more lines.
        for (const QSize extra : {QSize(0, 0), QSize(41, 9), QSize(-60, 0)}) {
            const QSize size = button->sizeHint() + extra;
            // A narrower label may need more lines than the hint's height holds. A widget whose
            // height does not depend on its width answers -1, and then the hint's height stands.
            const int height = std::max(size.height(), button->heightForWidth(size.width()));
            EXPECT_EQ(button->heightForWidth(size.width()),
                      tree.root->heightForWidth(size.width()));
            button->resize(size.width(), height);
            tree.root->resize(size.width(), height);
            button->show();
            tree.root->show();
            // The layouts of the tree place their widgets on show and resize events, so its rects
            // mean something only after this.
            QApplication::processEvents();
            EXPECT_EQ(button->iconRect(), tree.placeOf(tree.icon)) << extra.width();
            EXPECT_EQ(button->labelRect(), tree.placeOf(tree.label)) << extra.width();
        }
        EXPECT_TRUE(button->findChildren<QWidget *>().isEmpty());
    }
}

// A bar lower than the button's least height (a dialog's footer under a theme's minimum, or the
// platform's 40) gives it less: the button is as high as it is given, and its label and icon
// are drawn in the middle of it, whole, not from the minimum's top down.
TEST(ZTButtons, AButtonLowerThanItsMinimumDrawsItsLabelAndIconInItsMiddle)
{
    const TreeCase cases[] = {
        {"filled, the platform's minimum", ZTButtonStyle::filled, false, "Herstel"},
        {"filled, the theme's minimum", ZTButtonStyle::filled, true, "Herstel"},
        {"outlined, the theme's minimum", ZTButtonStyle::outlined, true, "Annuleer"},
    };
    for (const TreeCase &c : cases) {
        SCOPED_TRACE(c.what);
        ThemeScope theme(c.extension ? std::optional(baseThemeButtons()) : std::nullopt);
        for (const bool withIcon : {false, true}) {
            SCOPED_TRACE(withIcon);
            auto button =
                makeButton(c.kind, {.onPressed = [] {},
                                    .icon = withIcon ? std::optional(ZTIcons(ZTControlIcons::add))
                                                     : std::nullopt,
                                    .label = fixedText(QString::fromUtf8(c.label))});
            const int least = button->minimumSizeHint().height();
            // Makes sure that the height of 32 used below really is less than the button's least
            // height.
            ASSERT_GE(least, 40);
            // What a dialog's footer leaves for its buttons.
            const QSize given(button->sizeHint().width(), 32);
            // Works because minimumSizeHint() binds layouts and not a direct resize(), which
            // respects only an explicit minimum size.
            button->resize(given);
            button->show();
            QApplication::processEvents();
            const QRect label = button->labelRect();
            ASSERT_FALSE(label.isEmpty());
            EXPECT_TRUE(button->rect().contains(label)) << label.y() << " " << label.height();
            // Centres are whole numbers, so one pixel of difference is allowed. In a button 32
            // high the centre is 15; a label 17 high can start at 7 or at 8, with its centre at 15
            // or 16.
            EXPECT_LE(std::abs(label.center().y() - button->rect().center().y()), 1);
            if (withIcon && button->showsIcon()) {
                EXPECT_TRUE(button->rect().contains(button->iconRect()));
                EXPECT_LE(std::abs(button->iconRect().center().y() - button->rect().center().y()),
                          1);
            }
            // Given its least height or more, nothing changes: the label fills the row.
            button->resize(given.width(), least + 10);
            QApplication::processEvents();
            EXPECT_EQ(button->labelRect().center().y(), button->rect().center().y());
        }
    }
}

// Runs each way of pressing three times on one counter: enabled gives 1, disabled leaves it at 1,
// enabled again gives 2. A press handled twice, or one held back and delivered on enabling, would
// upset the count. Calling press() directly is bound by the disabled state as well.
TEST(ZTButtons, ClickAndKeysPressOnceAndOnlyWhileEnabled)
{
    struct Press
    {
        const char *what;
        std::function<void(ZTButtonBase &)> act;
    };
    const Press presses[] = {
        {"click", [](ZTButtonBase &b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        {"space", [](ZTButtonBase &b) { QTest::keyClick(&b, Qt::Key_Space); }},
        {"return", [](ZTButtonBase &b) { QTest::keyClick(&b, Qt::Key_Return); }},
        {"enter", [](ZTButtonBase &b) { QTest::keyClick(&b, Qt::Key_Enter); }},
        {"press()", [](ZTButtonBase &b) { b.press(); }},
    };
    for (auto kind : {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon}) {
        for (const Press &p : presses) {
            SCOPED_TRACE(enumToString(kind).toStdString() + " " + p.what);
            int calls = 0;
            auto button = makeButton(kind, {.onPressed = [&] { ++calls; },
                                            .icon = ZTControlIcons::add,
                                            .label = text(QStringLiteral("Go"))});
            button->show();
            QApplication::processEvents();
            p.act(*button);
            EXPECT_EQ(calls, 1);
            button->setDisabledButton(true);
            p.act(*button);
            EXPECT_EQ(calls, 1);
            button->setDisabledButton(false);
            p.act(*button);
            EXPECT_EQ(calls, 2);
        }
    }
    // A press that ends outside the button is no click; another button is no key.
    int calls = 0;
    ZTFilledButton button({.onPressed = [&] { ++calls; }, .label = text(QStringLiteral("Go"))});
    button.show();
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isPressed());
    // The release lies above and to the left of the button's corner. It has to end the pressed
    // state without calling the callback.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::keyClick(&button, Qt::Key_A);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button.isPressed());
}

TEST(ZTButtons, DisablingChangesStateAndPaintButMakesNothing)
{
    for (auto kind : {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon}) {
        SCOPED_TRACE(enumToString(kind).toStdString());
        auto button = makeButton(kind, {.onPressed = [] {},
                                        .icon = ZTControlIcons::add,
                                        .label = text(QStringLiteral("Go")),
                                        .tooltip = text(QStringLiteral("Goes"))});
        button->show();
        QApplication::processEvents();
        const QSize hint = button->sizeHint();
        const QRect icon = button->iconRect();
        // Goes there, back and there again, so leaving the disabled state is checked as well as
        // entering it. The hint and the icon's rect must stay as they were, or a form would shift
        // whenever a button is switched.
        for (bool disabled : {true, false, true}) {
            button->setDisabledButton(disabled);
            EXPECT_TRUE(button->findChildren<QWidget *>().isEmpty());
            EXPECT_EQ(button->isDimming(), disabled);
            // The callback is only out of reach while disabled, not dropped: the second round
            // expects the action back.
            EXPECT_EQ(button->hasAction(), !disabled);
            EXPECT_EQ(button->cursor().shape(),
                      disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
            EXPECT_TRUE(button->showsTooltip()) << "a disabled button still explains itself";
            EXPECT_EQ(button->sizeHint(), hint);
            EXPECT_EQ(button->iconRect(), icon);
            // Grabbing renders the button, which runs its paint code in this state.
            EXPECT_FALSE(button->grab().isNull());
        }
    }
    // Inside a disabled wrapper the wrapper dims; the button does not dim twice.
    ZTDisabled wrapper(nullptr, true);
    // Disabled in its own right too, and standing alone it would dim, as the loop above shows.
    auto *inner = new ZTIconButton({.icon = ZTControlIcons::add, .disabled = true}, &wrapper);
    EXPECT_FALSE(inner->isDimming());
}

TEST(ZTButtons, TakeKeyboardFocusAndRingItOnlyWhenItCameByKey)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *before = new QLineEdit;
    auto *button = new ZTIconButton(
        {.onPressed = [] {}, .icon = ZTControlIcons::add, .tooltip = text(QStringLiteral("Add"))});
    layout->addWidget(before);
    layout->addWidget(button);
    window.show();
    (void)QTest::qWaitForWindowActive(&window);
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << "a click leaves the focus where it is";
    // With no label, the tooltip is the text left to name the button for assistive tools.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Add"));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(button->showsFocusRing());
    before->setFocus();
    EXPECT_FALSE(button->showsFocusRing());
    // Focus set from code is real focus but has not come by key, so the ring stays away. Having
    // focus and showing the ring must remain two separate questions.
    button->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->showsFocusRing());
    // Puts the focus in the line edit first, so that the click on the button would be seen to take
    // it.
    QTest::mouseClick(before, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), button);
}

TEST(ZTButtons, KeptLabelSizesFollowTheLabelAndTheFont)
{
    // A button that has measured its label, changed, against a fresh button with the change
    // from the start: a size kept past its text or font shows as a difference.
    const QString wrapping = QStringLiteral(
        "Save the document to the shared folder of the customer and close it afterwards");
    // The heights first: the widths measured last before the change are asked first after it.
    const auto measures = [](ZTButtonBase &b) {
        QList<int> all;
        for (int width : {60, 140, 300, 900})
            all.append(b.heightForWidth(width));
        all << b.sizeHint().width() << b.sizeHint().height() << b.minimumSizeHint().width()
            << b.minimumSizeHint().height();
        // The same widths once more after the hints, so a height kept from the first round is read
        // back too. The list holds 12 numbers: four heights, four sides of the hints and four
        // heights, compared by position.
        for (int width : {60, 140, 300, 900})
            all.append(b.heightForWidth(width));
        return all;
    };
    const struct Case
    {
        const char *name;
        QString from;
        QString to;
        // Left empty, the font stays as it is. The last case keeps the text and changes only this,
        // so a size kept per text alone would be caught.
        std::optional<int> pixelSize;
    } cases[] = {
        {"a longer label", QStringLiteral("Save"), wrapping, std::nullopt},
        {"a shorter label", wrapping, QStringLiteral("Save"), std::nullopt},
        {"a larger font", wrapping, wrapping, 31},
    };
    for (const ZTButtonStyle kind : {ZTButtonStyle::filled, ZTButtonStyle::icon}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " " << static_cast<int>(kind));
            // Shared with the providers of both buttons, so one assignment changes the text that
            // each of them returns.
            auto label = std::make_shared<QString>(c.from);
            const auto change = [&](ZTButtonBase &b) {
                *label = c.to;
                if (c.pixelSize) {
                    QFont font = b.font();
                    font.setPixelSize(*c.pixelSize);
                    b.setFont(font);
                }
                // The button can't see that the string behind its provider has changed; this event
                // is what makes it ask again.
                QEvent languageChange(QEvent::LanguageChange);
                QApplication::sendEvent(&b, &languageChange);
            };
            auto used = makeButton(kind, {.onPressed = [] {},
                                          .icon = ZTControlIcons::add,
                                          .label = [label] { return *label; }});
            const QList<int> before = measures(*used);
            change(*used);
            // Made after the first change, so its provider returns the new text from the start.
            // The change is run on it as well to give it the same font, but it is never measured
            // before that and so has no old sizes to keep.
            auto fresh = makeButton(kind, {.onPressed = [] {},
                                           .icon = ZTControlIcons::add,
                                           .label = [label] { return *label; }});
            change(*fresh);
            const QList<int> after = measures(*fresh);
            EXPECT_EQ(measures(*used), after);
            EXPECT_NE(after, before); // the change is one the sizes see
        }
    }
}
