#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;

namespace {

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
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

private:
    ThemeData m_saved;
};

ZTTextProvider text(const QString &s)
{
    return [s] { return s; };
}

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
    return std::make_unique<ZTIconButton>(ZTIconButton::Options{.onPressed = o.onPressed,
                                                                .icon = o.icon,
                                                                .label = o.label,
                                                                .tooltip = o.tooltip,
                                                                .iconSize = 24,
                                                                .disabled = o.disabled});
}

QRect inInk(const ZTButtonBase &b, const QWidget *w)
{
    return QRect(w->mapTo(b.ink(), QPoint(0, 0)), w->size());
}

} // namespace

struct GeometryCase
{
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
    ThemeScope theme(c.extension ? std::optional(baseThemeButtons()) : std::nullopt);
    auto button = makeButton(
        c.kind, {.onPressed = [] {}, .icon = ZTIcons::add, .label = text(QStringLiteral("Save"))});
    button->show();
    button->adjustSize();
    QApplication::processEvents();
    ASSERT_TRUE(button->showsIcon());
    const QRect icon = inInk(*button, button->iconWidget());
    const QRect label = inInk(*button, button->labelWidget());
    EXPECT_EQ(label.left() - (icon.right() + 1), c.gap);
    if (c.kind != ZTButtonStyle::icon) {
        // Icon and label start at the leading edge, inside the padding.
        EXPECT_EQ(icon.left(), c.paddingLeft);
        const QWidget *row = button->iconWidget()->parentWidget();
        EXPECT_EQ(row->minimumWidth(), c.minSize);
        EXPECT_EQ(row->minimumHeight(), c.minSize);
        EXPECT_GE(button->ink()->height(), c.minSize);
        EXPECT_EQ(button->ink()->width() - (label.right() + 1) >= c.paddingLeft, true);
    }
}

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

TEST(ZTButtons, ShowIconFlagHidesTheIconOnlyBesideALabel)
{
    auto ext = baseThemeButtons();
    ext.filledShowIcon = false;
    ThemeScope theme(ext);
    ZTFilledButton labelled(
        {.onPressed = [] {}, .icon = ZTIcons::add, .label = text(QStringLiteral("Add"))});
    ZTFilledButton emptyLabel({.onPressed = [] {}, .icon = ZTIcons::add, .label = text({})});
    ZTFilledButton iconOnly({.onPressed = [] {}, .icon = ZTIcons::add});
    ZTOutlinedButton outlined(
        {.onPressed = [] {}, .icon = ZTIcons::add, .label = text(QStringLiteral("Add"))});
    EXPECT_FALSE(labelled.showsIcon());
    EXPECT_TRUE(labelled.iconWidget()->isHidden());
    EXPECT_TRUE(emptyLabel.showsIcon());
    EXPECT_TRUE(iconOnly.showsIcon());
    EXPECT_TRUE(outlined.showsIcon()); // its own flag is unset

    // The label alone is centred: the stretch before it grows like the one after it.
    labelled.resize(300, 50);
    labelled.show();
    QApplication::processEvents();
    const QRect label = inInk(labelled, labelled.labelWidget());
    EXPECT_NEAR(label.left() - 20, labelled.ink()->width() - 20 - (label.right() + 1), 1);
}

TEST(ZTButtons, TooltipShowsUnlessEmptyOrTheLabel)
{
    ZTFilledButton same({.onPressed = [] {},
                         .label = text(QStringLiteral("Save")),
                         .tooltip = text(QStringLiteral("Save"))});
    ZTFilledButton other({.onPressed = [] {},
                          .label = text(QStringLiteral("Save")),
                          .tooltip = text(QStringLiteral("Save the file"))});
    ZTIconButton iconOnly({.icon = ZTIcons::add, .tooltip = text(QStringLiteral("Add"))});
    ZTIconButton emptyTip({.icon = ZTIcons::add, .tooltip = text({})});
    ZTIconButton none({.icon = ZTIcons::add});
    EXPECT_FALSE(same.showsTooltip());
    EXPECT_TRUE(other.showsTooltip());
    EXPECT_TRUE(iconOnly.showsTooltip());
    EXPECT_FALSE(emptyTip.showsTooltip());
    EXPECT_FALSE(none.showsTooltip());
    EXPECT_EQ(none.tooltipWrapper(), nullptr);
}

TEST(ZTButtons, DisabledButtonsIgnoreClicks)
{
    for (auto kind : {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon}) {
        SCOPED_TRACE(enumToString(kind).toStdString());
        int enabledPresses = 0;
        int disabledPresses = 0;
        auto enabled = makeButton(kind, {.onPressed = [&] { ++enabledPresses; },
                                         .icon = ZTIcons::add,
                                         .label = text(QStringLiteral("Go"))});
        auto disabled = makeButton(kind, {.onPressed = [&] { ++disabledPresses; },
                                          .icon = ZTIcons::add,
                                          .label = text(QStringLiteral("Go")),
                                          .disabled = true});
        enabled->show();
        disabled->show();
        QApplication::processEvents();
        QTest::mouseClick(enabled->ink(), Qt::LeftButton);
        QTest::mouseClick(enabled->iconWidget(), Qt::LeftButton); // the press reaches the ink
        QTest::mouseClick(disabled->ink(), Qt::LeftButton);
        QTest::mouseClick(disabled->iconWidget(), Qt::LeftButton);
        EXPECT_EQ(enabledPresses, 2);
        EXPECT_EQ(disabledPresses, 0);
        EXPECT_EQ(enabled->ink()->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(disabled->ink()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(disabled->disabledWrapper()->isDimming());
        EXPECT_FALSE(enabled->disabledWrapper()->isDimming());
    }
}

TEST(ZTButtons, IconButtonInkIsRoundWithoutLabelText)
{
    ZTIconButton none({.onPressed = [] {}, .icon = ZTIcons::add});
    ZTIconButton empty({.onPressed = [] {}, .icon = ZTIcons::add, .label = text({})});
    ZTIconButton labelled(
        {.onPressed = [] {}, .icon = ZTIcons::add, .label = text(QStringLiteral("Add"))});
    EXPECT_EQ(none.ink()->look().shape, ZTInkArea::Shape::circle);
    EXPECT_EQ(empty.ink()->look().shape, ZTInkArea::Shape::circle);
    EXPECT_EQ(labelled.ink()->look().shape, ZTInkArea::Shape::rectangle);
    ZTIconButton wide(
        {.onPressed = [] {}, .icon = ZTIcons::add, .color = QColor(Qt::red), .width = 360});
    EXPECT_EQ(wide.width(), 360);
    EXPECT_EQ(wide.hoverColor(), QColor::fromRgbF(1, 0, 0, 0.08f));
}

TEST(ZTButtons, LabelsAreUpperCasedByTheirFlag)
{
    ZTIconButton icon({.onPressed = [] {}, .label = text(QStringLiteral("<b>save</b>"))});
    ZTOutlinedButton outlined({.onPressed = [] {}, .label = text(QStringLiteral("save"))});
    EXPECT_EQ(icon.labelWidget()->shownText(), QStringLiteral("<B>SAVE</B>"));
    EXPECT_EQ(outlined.labelWidget()->shownText(), QStringLiteral("save"));
}

TEST(ZTButtons, IconButtonLabelTakesTheGivenColourElseTheSurroundingOne)
{
    auto labelInk = [](const ZTIconButton &button) {
        const auto *text = button.labelWidget()->content()->findChild<QLabel *>();
        return text ? text->palette().color(QPalette::WindowText) : QColor();
    };
    ZTIconButton coloured({.onPressed = [] {},
                           .icon = ZTIcons::check,
                           .label = text(QStringLiteral("Yes")),
                           .color = QColor(0xFF198754),
                           .labelColor = QColor(Qt::white)});
    EXPECT_EQ(labelInk(coloured), QColor(Qt::white));
    EXPECT_EQ(coloured.iconWidget()->effectiveColor(), QColor(0xFF198754));
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    host.setPalette(palette);
    auto *plain = new ZTIconButton(
        {.onPressed = [] {}, .icon = ZTIcons::check, .label = text(QStringLiteral("Yes"))}, &host);
    EXPECT_EQ(labelInk(*plain), QColor(Qt::darkRed));
}

TEST(ZTButtons, FilledColoursContrastWithTheBackground)
{
    ZTFilledButton dark({.onPressed = [] {},
                         .icon = ZTIcons::add,
                         .label = text(QStringLiteral("x")),
                         .color = QColor(0xFF102030)});
    EXPECT_EQ(dark.iconWidget()->effectiveColor(), QColor(Qt::white));
    ZTFilledButton light({.onPressed = [] {}, .icon = ZTIcons::add, .color = QColor(0xFFF0F0A0)});
    EXPECT_EQ(light.iconWidget()->effectiveColor(), QColor(Qt::black));
    ZTFilledButton given({.onPressed = [] {},
                          .icon = ZTIcons::add,
                          .color = QColor(0xFF102030),
                          .iconColor = QColor(Qt::red)});
    EXPECT_EQ(given.iconWidget()->effectiveColor(), QColor(Qt::red));
}

TEST(ZTRotatingIconButton, RestsAtHalfATurnAndTurnsOnceOnEnter)
{
    int presses = 0;
    ZTRotatingIconButton button(
        {.onPressed = [&] { ++presses; }, .icon = ZTIcons::refresh, .turnMs = 5000});
    button.move(400, 400); // away from the pointer, which would start a turn
    QCursor::setPos(0, 0);
    button.show();
    QApplication::processEvents();
    EXPECT_EQ(button.turn(), 0.5);
    EXPECT_FALSE(button.isTurning());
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
    EXPECT_EQ(presses, 1);
}

TEST(ZTButtonStyleModel, CopiesAndNotifiesOnlyOnChange)
{
    EXPECT_EQ(enumToString(ZTButtonStyle::outlined), QStringLiteral("ZTButtonStyle.outlined"));
    ZTButtonStyleModel model;
    EXPECT_EQ(model.style(), ZTButtonStyle::icon);
    EXPECT_TRUE(model.withAccentColor());
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setStyle(ZTButtonStyle::icon);
    model.setWithAccentColor(true);
    EXPECT_EQ(spy.count(), 0);
    model.setStyle(ZTButtonStyle::filled);
    model.setWithAccentColor(false);
    EXPECT_EQ(spy.count(), 2);

    const auto outlined = model.copyWith(ZTButtonStyle::outlined);
    EXPECT_EQ(outlined->style(), ZTButtonStyle::outlined);
    EXPECT_FALSE(outlined->withAccentColor());
    EXPECT_FALSE(outlined->hasListeners());
    const auto filled = model.copyWith(ZTButtonStyle::filled, true);
    EXPECT_EQ(filled->style(), ZTButtonStyle::filled);
    EXPECT_TRUE(filled->withAccentColor());
}

TEST(ZTButtons, OutlinedOnADarkThemeStaysReadableOnItsSurface)
{
    const ThemeData saved = ThemeQt::current();
    ThemeData dark = ThemeData::standardDark(); // a light primary over a dark surface
    ThemeQt::apply(dark);
    {
        ZTOutlinedButton button({.onPressed = [] {},
                                 .icon = ZTIcons::add,
                                 .label = [] { return QStringLiteral("Add"); }});
        EXPECT_EQ(button.iconWidget()->effectiveColor(), QColor(Qt::white));
    }
    dark.colorScheme.primary = QColor(0xFF303030); // a grey primary, as the derived themes have
    ThemeQt::apply(dark);
    {
        ZTOutlinedButton button({.onPressed = [] {}, .icon = ZTIcons::add});
        EXPECT_EQ(button.iconWidget()->effectiveColor(), QColor(Qt::white));
    }
    ThemeQt::apply(saved);
    qApp->setStyleSheet(QString());
    QApplication::setPalette(QPalette());
}
