#include "widgets/buttons/zt_snackbar.h"

#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "zt_until.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::chrono_literals;

struct SnackbarWindow
{
    SnackbarWindow()
    {
        window.resize(800, 600);
        auto *layout = new QVBoxLayout(&window);
        inner = new QWidget;
        layout->addWidget(inner);
        window.show();
    }
    QWidget window;
    QWidget *inner;
};

TEST(ZTSnackbar, ForegroundIsBlackOrWhiteByContrast)
{
    struct Case
    {
        QRgb background;
        QRgb foreground;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0xFF000000}, // white
        {0xFF0D47A1, 0xFFFFFFFF}, // dark blue
        {0xFFFF0000, 0xFFFFFFFF}, // the sign-in error red
        {0xFFFFEB3B, 0xFF000000}, // yellow
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QColor::fromRgba(c.background).name().toStdString());
        SnackbarWindow w;
        ZTSnackbar::show(w.inner, QStringLiteral("message"), ZTControlIcons::error,
                         QColor::fromRgba(c.background));
        ZTSnackbar *bar = ZTSnackbar::current(&w.window);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->foreground().rgba(), c.foreground);
        EXPECT_EQ(bar->iconWidget()->effectiveColor().rgba(), c.foreground);
        EXPECT_EQ(bar->textLabel()->palette().color(QPalette::WindowText).rgba(), c.foreground);
        EXPECT_EQ(bar->background().rgba(), c.background);
    }
}

TEST(ZTSnackbar, LiesAlongTheBottomOfTheTopLevelWindowWithIconThenText)
{
    SnackbarWindow w;
    ZTSnackbar::show(w.inner, QStringLiteral("<b>Rebuilding</b> & more"), ZTAppIcons::server,
                     Qt::blue);
    ZTSnackbar *bar = ZTSnackbar::current(w.inner); // found from a widget inside as well
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &w.window);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("<b>Rebuilding</b> & more"));
    EXPECT_EQ(bar->textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(bar->icon(), ZTAppIcons::server);
    EXPECT_EQ(bar->duration(), ZTSnackbar::kDefaultDuration);

    auto expectPlaced = [&] {
        const QRect box = bar->geometry();
        EXPECT_EQ(box.left(), 0);
        EXPECT_EQ(box.width(), w.window.width());
        EXPECT_EQ(box.bottom(), w.window.height() - 1);
        EXPECT_GE(box.height(), ZTSnackbar::kMinHeight);
        const QRect icon = bar->iconWidget()->geometry();
        EXPECT_EQ(icon.size(), QSize(ZTSnackbar::kIconSize, ZTSnackbar::kIconSize));
        EXPECT_EQ(icon.left(), ZTSnackbar::kPadding.left());
        EXPECT_EQ(bar->textLabel()->geometry().left(), icon.right() + 1 + ZTSnackbar::kIconTextGap);
    };
    expectPlaced();
    w.window.resize(500, 300);
    expectPlaced();
    // Over the content: the last child, drawn on top.
    EXPECT_EQ(w.window.children().last(), bar);
}

TEST(ZTSnackbar, ANewMessageReplacesTheOneShowing)
{
    SnackbarWindow w;
    ZTSnackbar::show(w.inner, QStringLiteral("first"), ZTControlIcons::error, Qt::red);
    QPointer<ZTSnackbar> first = ZTSnackbar::current(&w.window);
    ZTSnackbar::show(&w.window, QStringLiteral("second"), ZTControlIcons::error, Qt::red);
    ZTSnackbar *second = ZTSnackbar::current(&w.window);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->text(), QStringLiteral("second"));
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(w.window.findChildren<ZTSnackbar *>().size(), 1);

    // Another window keeps its own message.
    SnackbarWindow other;
    ZTSnackbar::show(other.inner, QStringLiteral("elsewhere"), ZTAppIcons::server, Qt::white);
    EXPECT_EQ(ZTSnackbar::current(&w.window), second);
    EXPECT_EQ(ZTSnackbar::current(&other.window)->text(), QStringLiteral("elsewhere"));
}

TEST(ZTSnackbar, GoesAwayAfterItsDisplayTime)
{
    SnackbarWindow w;
    ZTSnackbar::show(w.inner, QStringLiteral("short"), ZTControlIcons::error, Qt::red, 30ms);
    QPointer<ZTSnackbar> bar = ZTSnackbar::current(&w.window);
    ASSERT_FALSE(bar.isNull());
    EXPECT_EQ(bar->duration(), 30ms);
    ASSERT_TRUE(waitUntil([&] { return bar.isNull(); }, 10000));
    EXPECT_EQ(ZTSnackbar::current(&w.window), nullptr);

    // Without a context nothing shows and nothing throws.
    ZTSnackbar::show(nullptr, QStringLiteral("nowhere"), ZTControlIcons::error, Qt::red);
    EXPECT_EQ(ZTSnackbar::current(nullptr), nullptr);
}

} // namespace
} // namespace zt
