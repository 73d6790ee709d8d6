#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_frame.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_data.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

QWidget *sizedBox(int width, int height = 30)
{
    auto *box = new QWidget;
    box->setFixedSize(width, height);
    return box;
}

// A drawer that asks for a width but takes the one it is given.
class HintBox final : public QWidget
{
public:
    explicit HintBox(QSize hint)
        : m_hint(hint)
    {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

} // namespace

TEST(ZTScaffold, FixedDrawerStandsBesideTheContent)
{
    QWidget window;
    window.resize(1280, 800);
    auto *scope = new ZTProvider(&window);
    auto *model = scope->provide<ZTScaffoldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });
    auto *drawer = new HintBox({250, 800});
    auto *scaffold =
        new ZTScaffold({.appBar = new ZTAppBar({.title = new QLabel(QStringLiteral("Home"))}),
                        .drawer = drawer,
                        .body = sizedBox(10)},
                       &window);
    scaffold->setGeometry(0, 0, 1280, 800);
    window.show();

    // Sliding: the content takes the whole width and the drawer opens over it.
    EXPECT_EQ(scaffold->frame()->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_FALSE(drawer->isVisible());
    scaffold->openDrawer();
    EXPECT_TRUE(drawer->isVisible());
    EXPECT_EQ(drawer->geometry(), QRect(0, 0, 250, 800));
    drainMicrotasks();
    EXPECT_TRUE(model->isDrawerOpen());

    struct Case
    {
        bool iconsOnly;
        QRect content;
        QRect drawer;
    };
    const Case cases[] = {
        {false, QRect(250, 0, 1030, 800), QRect(0, 0, 250, 800)},
        {true, QRect(63, 0, 1217, 800), QRect(0, 0, 250, 800)}, // 62.5, rounded
    };
    for (const Case &c : cases) {
        model->setFixedDrawer(true);
        model->setFixedDrawerOnlyIcons(c.iconsOnly);
        drainMicrotasks();
        EXPECT_EQ(scaffold->frame()->geometry(), c.content) << c.iconsOnly;
        EXPECT_EQ(drawer->geometry(), c.drawer) << c.iconsOnly;
        EXPECT_EQ(drawer->parentWidget(), scaffold);
        EXPECT_TRUE(drawer->isVisible());
    }
    drainMicrotasks();
    EXPECT_FALSE(model->isDrawerOpen()); // taken out of the sliding place

    // Back to sliding: the same drawer returns to the inner scaffold, closed.
    model->setFixedDrawer(false);
    drainMicrotasks();
    EXPECT_EQ(scaffold->frame()->drawer(), drawer);
    EXPECT_FALSE(drawer->isVisible());
    EXPECT_EQ(scaffold->frame()->geometry(), QRect(0, 0, 1280, 800));
}

TEST(ZTScaffold, OpensTheDrawerAfterTheStartDelay)
{
    QWidget window;
    auto *scaffold = new ZTScaffold({.drawer = sizedBox(250, 600),
                                     .body = sizedBox(10),
                                     .openDrawerOnStart = true,
                                     .openDrawerDelayMs = 1},
                                    &window);
    window.resize(800, 600);
    window.show();
    EXPECT_FALSE(scaffold->isDrawerOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return scaffold->isDrawerOpen(); }, 5000));
}

TEST(ZTBars, GeometryOfTheBars)
{
    QWidget window;
    window.resize(600, 200);
    auto *leading = sizedBox(24, 24);
    auto *title = sizedBox(100, 20);
    auto *bar = new ZTAppBar({.leading = leading, .title = title, .titleSpacing = 0}, &window);
    bar->setGeometry(0, 0, 600, 56);
    window.show();
    bar->layout()->activate();
    EXPECT_EQ(bar->sizeHint().height(), 56);
    EXPECT_EQ(leading->mapTo(bar, QPoint(0, 0)), QPoint(16, 16)); // centred in 56 x 56
    EXPECT_EQ(title->mapTo(bar, QPoint(0, 0)).x(), 56);

    // The sub toolbar: 44 high over a 1 margin, 16 in; children at their widths, overflow cut.
    auto *a = sizedBox(300);
    auto *b = sizedBox(300);
    auto *sub = new ZTApplicationSubToolbar({.dividers = true, .children = {a, b}}, &window);
    sub->setGeometry(0, 60, 400, sub->sizeHint().height());
    sub->show();
    sub->layout()->activate();
    EXPECT_EQ(sub->height(), 45);
    EXPECT_EQ(sub->row()->geometry(), QRect(0, 0, 400, 44));
    EXPECT_EQ(a->geometry(), QRect(16, 7, 300, 30));
    EXPECT_EQ(b->geometry(), QRect(336, 7, 300, 30)); // after a 20-wide divider, not squeezed
    ASSERT_EQ(sub->row()->dividers().size(), 1);
    EXPECT_EQ(sub->row()->dividers().first()->color(), QColor::fromRgba(0x80000000));
    EXPECT_EQ(sub->decoration().color, QColor::fromRgba(0xFFFAFAFA));
    ASSERT_TRUE(sub->decoration().bottom.has_value());
    EXPECT_EQ(sub->decoration().bottom->color, QColor::fromRgba(0xFFEAEAEA));

    auto *plain = new ZTApplicationSubToolbar({.children = {sizedBox(10), sizedBox(10)}}, &window);
    EXPECT_TRUE(plain->row()->dividers().isEmpty());

    // A child that expands (a spacer) takes what the others leave: the pager sits at the end.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *last = sizedBox(50);
    auto *spaced = new ZTApplicationSubToolbar({.children = {sizedBox(50), spacer, last}}, &window);
    spaced->setGeometry(0, 120, 400, spaced->sizeHint().height());
    spaced->show();
    spaced->layout()->activate();
    EXPECT_EQ(last->geometry().right(), 400 - 16 - 1);
}

TEST(ZTAppBarActionsDivider, ColourFollowsTheTheme)
{
    struct Case
    {
        const char *name;
        bool dark;
        std::optional<QColor> divider;
        QColor expected;
    };
    const Case cases[] = {
        {"light, none", false, std::nullopt, QColor::fromRgba(0x64BDBDBD)},
        {"light, given", false, QColor(Qt::red), QColor(Qt::red)},
        {"dark, light divider", true, QColor(0xEEEEEE), QColor(Qt::black)},
        {"dark, dark divider", true, QColor(0x202020), QColor(Qt::white)},
    };
    for (const Case &c : cases) {
        ThemeData theme = c.dark ? ThemeData::standardDark() : ThemeData::standardLight();
        theme.dividerColor = c.divider;
        EXPECT_EQ(ZTAppBarActionsDivider::colorFor(theme), c.expected) << c.name;
    }
}
