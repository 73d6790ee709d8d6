#include "widgets/buttons/zt_button.h"
#include "widgets/buttons/zt_flat_button.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

const QColor kRed = QColor::fromRgba(0xFFDC3545);

// A window with its own scope, optionally holding a button style model.
struct StyledWindow
{
    explicit StyledWindow(std::optional<ZTButtonStyleModelInit> init)
    {
        if (init)
            model = scope->provide<ZTButtonStyleModel>(
                [init](const ZTProvider &) { return std::make_shared<ZTButtonStyleModel>(*init); });
    }
    QWidget window;
    ZTProvider *scope = new ZTProvider(&window);
    ZTButtonStyleModel *model = nullptr;
};

ZTButtonFields goFields(std::function<void()> onPressed = {})
{
    return {.onPressed = std::move(onPressed),
            .label = fixedText(QStringLiteral("Go")),
            .tooltip = fixedText(QStringLiteral("Go")),
            .accentColor = kRed,
            .icon = ZTControlIcons::close};
}

void click(QWidget *surface)
{
    ASSERT_NE(surface, nullptr);
    QTest::mouseClick(surface, Qt::LeftButton);
}

struct StyleCase
{
    const char *what;
    std::optional<ZTButtonStyleModelInit> model;
    ZTButtonStyle kind;
    bool accentShown;
    const char *shownLabel;
};

TEST(ZTButton, DrawsAsTheKitButtonTheStyleModelAsksFor)
{
    const StyleCase cases[] = {
        {"no model: icon, accent, upper case", std::nullopt, ZTButtonStyle::icon, true, "GO"},
        {"icon, accent off", ZTButtonStyleModelInit{ZTButtonStyle::icon, false},
         ZTButtonStyle::icon, false, "GO"},
        {"filled, accent on", ZTButtonStyleModelInit{ZTButtonStyle::filled, true},
         ZTButtonStyle::filled, true, "Go"},
        {"filled, accent off: the theme's primary",
         ZTButtonStyleModelInit{ZTButtonStyle::filled, false}, ZTButtonStyle::filled, false, "Go"},
        {"outlined never takes the accent", ZTButtonStyleModelInit{ZTButtonStyle::outlined, true},
         ZTButtonStyle::outlined, false, "Go"},
    };
    const ThemeData &theme = ThemeQt::current();
    for (const StyleCase &c : cases) {
        SCOPED_TRACE(c.what);
        StyledWindow w(c.model);
        auto *button = new ZTButton(goFields(), &w.window);
        EXPECT_EQ(button->kind(), c.kind);
        EXPECT_EQ(button->shownLabel(), QString::fromUtf8(c.shownLabel));
        const QColor iconColor = button->iconColor();
        switch (c.kind) {
        case ZTButtonStyle::icon:
            EXPECT_EQ(iconColor, c.accentShown ? kRed : ThemeQt::iconColor(theme));
            break;
        case ZTButtonStyle::filled:
            EXPECT_EQ(button->inkLook().fill, c.accentShown ? kRed : theme.colorScheme.primary);
            break;
        case ZTButtonStyle::outlined:
            EXPECT_FALSE(button->inkLook().fill.has_value());
            EXPECT_NE(iconColor, kRed);
            break;
        }
        if (c.kind != ZTButtonStyle::icon) {
            EXPECT_EQ(button->iconSize(), 24);
        }
        EXPECT_TRUE(button->findChildren<QWidget *>().isEmpty()) << "one painted widget";
    }
}

TEST(ZTButton, WithoutCallbackActsEnabledAndPressingDoesNothing)
{
    StyledWindow w(std::nullopt);
    auto *button = new ZTButton({.label = fixedText(QStringLiteral("Go"))}, &w.window);
    w.window.show();
    EXPECT_TRUE(button->ink()->hasAction());
    EXPECT_EQ(button->ink()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(button->isDimming());
    click(button->ink());
}

TEST(ZTButton, DisabledPressesNothingInEveryStyleAndSetDisabledUpdatesInPlace)
{
    for (ZTButtonStyle style :
         {ZTButtonStyle::filled, ZTButtonStyle::outlined, ZTButtonStyle::icon}) {
        SCOPED_TRACE(enumToString(style).toStdString());
        StyledWindow w(ZTButtonStyleModelInit{style, true});
        int presses = 0;
        ZTButtonFields fields = goFields([&] { ++presses; });
        fields.disabled = true;
        auto *button = new ZTButton(fields, &w.window);
        w.window.show();
        click(button->ink());
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(button->ink()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(button->isDimming());

        button->setDisabled(false);
        EXPECT_FALSE(button->isDisabledButton());
        EXPECT_FALSE(button->isDimming());
        EXPECT_EQ(button->kind(), style);
        click(button->ink());
        EXPECT_EQ(presses, 1);

        button->setDisabled(true);
        click(button->ink());
        EXPECT_EQ(presses, 1);
    }
}

TEST(ZTButton, AnOwnerMayDisableTheButtonInsideItsPress)
{
    StyledWindow w(ZTButtonStyleModelInit{ZTButtonStyle::filled, true});
    int presses = 0;
    ZTButton *button = nullptr;
    button = new ZTButton(goFields([&] {
                              ++presses;
                              button->setDisabled(true);
                          }),
                          &w.window);
    w.window.show();
    click(button->ink());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(button->ink());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->isDisabledButton());
}

TEST(ZTButton, ReadsTheModelWhenPlacedAndOnRestyleButDoesNotFollowIt)
{
    StyledWindow w(ZTButtonStyleModelInit{ZTButtonStyle::filled, true});
    auto button = std::make_unique<ZTButton>(goFields());
    EXPECT_EQ(button->look().style, ZTButtonStyle::icon); // no scope yet

    auto *layout = new QVBoxLayout(&w.window);
    layout->addWidget(button.get());
    EXPECT_EQ(button->kind(), ZTButtonStyle::filled);

    w.model->setStyle(ZTButtonStyle::outlined);
    w.model->setWithAccentColor(false);
    EXPECT_EQ(button->kind(), ZTButtonStyle::filled);
    button->restyle();
    EXPECT_EQ(button->kind(), ZTButtonStyle::outlined);
    EXPECT_EQ(button->look(), (ZTButton::Look{ZTButtonStyle::outlined, false}));
    EXPECT_TRUE(button->findChildren<QWidget *>().isEmpty()) << "restyled in place";

    button->restyle(); // nothing changed
    EXPECT_EQ(button->kind(), ZTButtonStyle::outlined);
    button.release(); // the window owns it now
}

TEST(ZTButton, AHundredButtonsAreAHundredWidgetsDisabledOrNot)
{
    StyledWindow w(ZTButtonStyleModelInit{ZTButtonStyle::filled, true});
    auto *column = new QVBoxLayout(&w.window);
    for (int i = 0; i < 100; ++i)
        column->addWidget(new ZTButton(goFields()));
    w.window.show();
    EXPECT_EQ(w.window.findChildren<QWidget *>().size(), 100);
    for (ZTButton *button : w.window.findChildren<ZTButton *>()) {
        button->setDisabled(true);
        button->restyle();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.window.findChildren<QWidget *>().size(), 100);
}

// --- the flat button -----------------------------------------------------------------------

struct FlatCase
{
    const char *what;
    bool initial;
    std::optional<bool> setTo; // setDisabled before the new fields
    bool newFields;
    bool expected;
};

TEST(ZTFlatButton, NewFieldsChangeTheDisabledStateOnlyWhenTheirFlagChanged)
{
    const FlatCase cases[] = {
        {"enabled throughout", false, std::nullopt, false, false},
        {"fields disable it", false, std::nullopt, true, true},
        {"fields enable it", true, std::nullopt, false, false},
        {"unchanged fields keep setDisabled(true)", false, true, false, true},
        {"unchanged fields keep setDisabled(false)", true, false, true, false},
        {"a changed flag wins over setDisabled", true, false, false, false},
    };
    for (const FlatCase &c : cases) {
        SCOPED_TRACE(c.what);
        int presses = 0;
        const auto fields = [&](bool disabled) {
            return ZTFlatButtonFields{.label = fixedText(QStringLiteral("More")),
                                      .onPressed = [&] { ++presses; },
                                      .disabled = disabled};
        };
        ZTFlatButton button(fields(c.initial));
        EXPECT_EQ(button.isDisabledButton(), c.initial);
        if (c.setTo)
            button.setDisabled(*c.setTo);
        button.setFields(fields(c.newFields));
        button.show();
        EXPECT_EQ(button.isDisabledButton(), c.expected);
        click(button.ink());
        EXPECT_EQ(presses, c.expected ? 0 : 1);
        EXPECT_EQ(button.ink()->cursor().shape(),
                  c.expected ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // Only a disabled label has the wrapper that dims it.
        const ZTDisabled *wrapper = button.label()->disabledWrapper();
        EXPECT_EQ(wrapper && wrapper->isDisabledFlag(), c.expected);
    }
}

TEST(ZTFlatButton, RemakesItsLabelWhenTheFlagFlipsOnly)
{
    ZTFlatButton button({.label = fixedText(QStringLiteral("More")), .onPressed = [] {}});
    ZTLabel *label = button.label();
    button.setDisabled(false);
    EXPECT_EQ(button.label(), label);
    button.setDisabled(true);
    EXPECT_NE(button.label(), label);
    EXPECT_TRUE(button.label()->disabledWrapper()->isDisabledFlag());
}

// The theme's style sheet on, as in the program, for one test.
class ThemeApplied
{
public:
    ThemeApplied() { ThemeQt::apply(ThemeData::standardLight()); }
    ~ThemeApplied()
    {
        ThemeQt::apply(m_saved);
        qApp->setStyleSheet(QString());
        QApplication::setPalette(QPalette());
    }

private:
    ThemeData m_saved = ThemeQt::current();
};

TEST(ZTFlatButton, ShowsItsTextAsConfiguredOnTheSurface)
{
    ThemeApplied theme;
    ZTFlatButton button({.label = fixedText(QStringLiteral("Forgot password?")),
                         .tooltip = fixedText(QStringLiteral("Ask for a reset code")),
                         .onPressed = [] {},
                         .toUpperCase = true,
                         .fontStyle = ZTFontStyle::italic,
                         .fontSize = 11,
                         .padding = ZTEdgeInsets::symmetric(8, 4)});
    button.show();
    EXPECT_EQ(button.label()->shownText(), QStringLiteral("FORGOT PASSWORD?"));
    auto *text = dynamic_cast<ZTTextLabel *>(button.label()->content());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->font().italic());
    EXPECT_EQ(text->font().pixelSize(), 11);
    EXPECT_EQ(button.ink()->look().fill, ThemeQt::current().colorScheme.surface);
    EXPECT_EQ(button.ink()->minimumSize(), QSize(5, 3));
    EXPECT_EQ(button.ink()->layout()->contentsMargins(), QMargins(8, 4, 8, 4));
    ASSERT_NE(button.label()->tooltip(), nullptr);
    EXPECT_TRUE(button.label()->tooltip()->hasMessage());

    // The label makes its text anew on a language change: still italic.
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    text = dynamic_cast<ZTTextLabel *>(button.label()->content());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->font().italic());
    EXPECT_EQ(text->font().pixelSize(), 11);
}

TEST(ZTFlatButton, WithoutCallbackIsInert)
{
    ZTFlatButton button({.label = fixedText(QStringLiteral("Info"))});
    button.show();
    EXPECT_FALSE(button.ink()->hasAction());
    click(button.ink());
}

} // namespace
} // namespace zt
