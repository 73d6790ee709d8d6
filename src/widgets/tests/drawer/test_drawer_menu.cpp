/*
 * Checks a drawer menu built in a real, shown window: where its rows, sub-panel and arrow lie,
 * what clicks and scrolling do to an open panel, and how rows look in icons-only mode, for an open
 * tab and under a theme. The shared path runs from fourItems to MenuWindow::make, which shows the
 * menu and lets a frame pass before anything is measured. Taps are recorded as component tags in a
 * list the test owns. After a change to the model or the store, a test drains microtasks or waits
 * a moment before it looks at the rows again.
 */
#include "widgets/drawer/zt_drawer_menu.h"

#include "widgets/scaffold/zt_scaffold_model.h"

#include "core/apps/zt_applications_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_until.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A header whose size hint is 250 by the given height. The width is half of the 500 the windows
// use, and the height decides where the first entry starts.
class HeaderBox final : public QWidget
{
public:
    explicit HeaderBox(int height)
        : m_height(height)
    {}
    QSize sizeHint() const override { return {250, m_height}; }

private:
    int m_height;
};

ZTApplicationInfo tagged(const QString &tag)
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    return info;
}

// Builds sub-entries tagged zt-sub-0, zt-sub-1 and so on. A given taps list receives the tag of a
// tapped sub-entry; with null a tap records nothing. The callbacks keep the pointer, so the list
// has to outlive the clicks.
QList<ZTDrawerSubMenuItem> subItems(int count, QStringList *taps = nullptr)
{
    QList<ZTDrawerSubMenuItem> items;
    for (int i = 0; i < count; ++i) {
        items << *ZTDrawerSubMenuItem::render(
            ZTControlIcons::menu, tagged(QStringLiteral("zt-sub-%1").arg(i)),
            fixedText(QStringLiteral("Sub %1").arg(i)),
            [taps](const ZTApplicationInfo &info) {
                if (taps)
                    *taps << info.componentTag;
            },
            true);
    }
    return items;
}

// A window whose scope provides the scaffold model (and, when asked, a store) above the menu.
struct MenuWindow
{
    // Member order matters: the initialisers run from top to bottom, so the window must exist
    // before the scope takes its address, and the scope before it provides the model.
    QWidget window;
    ZTProvider *scope = new ZTProvider(&window);
    ZTScaffoldModel *model = scope->provide<ZTScaffoldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });

    ZTDrawerMenu *make(QList<ZTDrawerMenuItem> items, int height = 800,
                       ZTApplicationsStore *applications = nullptr)
    {
        // A sub-panel time of 0 lets the tests check the panel in the same turn that opens or
        // closes it, with no wait in between.
        auto *menu = new ZTDrawerMenu({.header = new HeaderBox(120),
                                       .items = std::move(items),
                                       .size = {500, height},
                                       .subPanelMs = 0,
                                       .applications = applications},
                                      &window);
        window.resize(500, height);
        window.show();
        menu->show();
        QTest::qWait(1); // the positions are measured after the first frame
        return menu;
    }
};

// Entries zt-app-0 to zt-app-3. The one at index 1 has no sub-entries and so covers the
// plain-action case. Unlike in subItems, taps must not be null here, since the callback
// dereferences it directly.
QList<ZTDrawerMenuItem> fourItems(QStringList *taps, int subCount = 3)
{
    QList<ZTDrawerMenuItem> items;
    for (int i = 0; i < 4; ++i) {
        items << *ZTDrawerMenuItem::render(
            ZTControlIcons::menu, tagged(QStringLiteral("zt-app-%1").arg(i)),
            fixedText(QStringLiteral("App %1").arg(i)),
            [taps](const ZTApplicationInfo &info) { *taps << info.componentTag; }, true,
            i == 1 ? QList<ZTDrawerSubMenuItem>{} : subItems(subCount, taps));
    }
    return items;
}

} // namespace

TEST(ZTDrawerMenu, RenderGivesNothingWhenNotVisible)
{
    EXPECT_FALSE(ZTDrawerMenuItem::render(ZTControlIcons::menu, {}, fixedText(QStringLiteral("x")),
                                          {}, false)
                     .has_value());
    EXPECT_FALSE(ZTDrawerSubMenuItem::render(ZTControlIcons::menu, {},
                                             fixedText(QStringLiteral("x")), {}, false)
                     .has_value());
}

TEST(ZTDrawerMenu, PositionsFollowTheHeaderAndTheSubPanelStaysInside)
{
    QStringList taps;
    MenuWindow w;
    ZTDrawerMenu *menu = w.make(fourItems(&taps), 400);
    // The header's 120 plus 56 for each row before the entry.
    EXPECT_EQ(menu->positions(), (QList<double>{120, 176, 232, 288}));
    EXPECT_EQ(menu->mainPanel()->geometry(), QRect(0, 0, 250, 400));
    EXPECT_EQ(menu->borderLine()->geometry(), QRect(249, 0, 1, 400)); // ends at w/2
    ASSERT_EQ(menu->rows().size(), 4);
    EXPECT_EQ(menu->rows()[2]->mapTo(menu, QPoint(0, 0)), QPoint(0, 232));
    EXPECT_EQ(menu->rows()[2]->size(), QSize(250, 56));

    struct Case
    {
        int index;
        QRect panel;
        int arrowTop;
    };
    // Three sub-rows of 56 make a panel 168 high. From entry 0 it reaches 120 + 168 = 288, within
    // the 400. From entry 3 it would reach 456, so it starts at 176 instead, and the arrow drops
    // by 112 to stay beside its entry.
    const Case cases[] = {
        {0, QRect(250, 120, 250, 168), 0},         // fits below its entry
        {3, QRect(250, 288 - 112, 250, 168), 112}, // 168 > 400 - 288: moved up by 168 - 56
    };
    for (const Case &c : cases) {
        menu->openSubDrawer(c.index);
        ASSERT_TRUE(menu->subPanel()->isVisible()) << c.index;
        EXPECT_EQ(menu->subPanel()->geometry(), c.panel) << c.index;
        ASSERT_NE(menu->arrow(), nullptr);
        EXPECT_EQ(menu->arrow()->geometry(), QRect(0, c.arrowTop, 10, 56)) << c.index;
        ASSERT_EQ(menu->subRows().size(), 3);
        EXPECT_EQ(menu->subRows()[1]->geometry(), QRect(10, 56, 240, 56)) << c.index;
        // The last sub-row ends at the bottom of the entry's row when moved up.
        const int lastBottom = c.panel.top() + menu->subRows().last()->geometry().bottom() + 1;
        // QRect::bottom() is one less than top plus height, hence the + 1 above. For entry 3 this
        // gives 176 + 167 + 1 = 344, which equals 288 + 56. A panel that was not moved ends below
        // its entry's row, so it is not compared.
        if (c.arrowTop > 0) {
            EXPECT_EQ(lastBottom, int(menu->positions()[c.index]) + 56);
        }
        menu->closeSubDrawer();
        EXPECT_FALSE(menu->subPanel()->isVisible());
    }
}

// Runs through the tap rules on one menu in sequence, so the open index left by one step is the
// starting point of the next. An index of -1 means that no panel is open.
TEST(ZTDrawerMenu, TapsOpenMoveAndCloseTheSubPanel)
{
    QStringList taps;
    MenuWindow w;
    ZTDrawerMenu *menu = w.make(fourItems(&taps));

    QTest::mouseClick(menu->rows()[0], Qt::LeftButton);
    EXPECT_EQ(menu->openIndex(), 0);
    EXPECT_TRUE(taps.isEmpty()); // an entry with sub-entries only opens them
    QTest::mouseClick(menu->rows()[2], Qt::LeftButton);
    EXPECT_EQ(menu->openIndex(), 2);
    QTest::mouseClick(menu->rows()[2], Qt::LeftButton);
    EXPECT_EQ(menu->openIndex(), -1);

    // An entry without sub-entries runs its action and closes an open panel.
    menu->openSubDrawer(0);
    QTest::mouseClick(menu->rows()[1], Qt::LeftButton);
    EXPECT_EQ(taps, QStringList{QStringLiteral("zt-app-1")});
    EXPECT_EQ(menu->openIndex(), -1);

    // A sub-entry runs its action with its info, then the panel closes.
    menu->openSubDrawer(3);
    QTest::mouseClick(menu->subRows()[2], Qt::LeftButton);
    EXPECT_EQ(taps.last(), QStringLiteral("zt-sub-2"));
    EXPECT_EQ(menu->openIndex(), -1);
    EXPECT_FALSE(menu->subPanel()->isVisible());
}

TEST(ZTDrawerMenu, ScrollingClosesTheSubPanel)
{
    QStringList taps;
    // Twenty rows of 56 are 1120 high, far more than the 400 of the window, so the list has room
    // to scroll by 100.
    QList<ZTDrawerMenuItem> items;
    for (int i = 0; i < 20; ++i)
        items << fourItems(&taps)[0];
    MenuWindow w;
    ZTDrawerMenu *menu = w.make(items, 400);
    menu->openSubDrawer(1);
    ASSERT_EQ(menu->openIndex(), 1);
    menu->list()->verticalScrollBar()->setValue(100);
    EXPECT_EQ(menu->openIndex(), -1);
    EXPECT_FALSE(menu->subPanel()->isVisible());
    // The scroll offset is no part of a position.
    EXPECT_EQ(menu->positions()[1], 176);
}

TEST(ZTDrawerMenu, IconsOnlyRowsOfAFixedDrawer)
{
    QStringList taps;
    MenuWindow w;
    w.model->setFixedDrawer(true);
    w.model->setFixedDrawerOnlyIcons(true);
    drainMicrotasks();
    ZTDrawerMenu *menu = w.make(fourItems(&taps));
    ASSERT_TRUE(menu->iconsOnly());
    for (ZTDrawerChoiceRow *row : menu->rows()) {
        EXPECT_EQ(row->label(), nullptr);
        EXPECT_EQ(row->arrowBox(), nullptr);
        ASSERT_NE(row->iconBox(), nullptr);
        EXPECT_EQ(row->iconBox()->width(), 250);
        EXPECT_NE(row->iconBox()->findChild<ZTTooltip *>(), nullptr);
    }
    menu->openSubDrawer(0);
    // In a sub-row label() is the content widget that holds indent, icon and text, so it is there
    // even while labels are hidden.
    QWidget *content = menu->subRows()[0]->label();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->layout()->count(), 3); // indent, icon, the rest: no gap, no label
    EXPECT_EQ(content->layout()->itemAt(0)->spacerItem()->sizeHint().width(), 15);

    // Back to labels: the rows follow the model with the next redraw.
    w.model->setFixedDrawerOnlyIcons(false);
    drainMicrotasks();
    EXPECT_FALSE(menu->iconsOnly());
    const ZTDrawerChoiceRow *row = menu->rows()[0];
    ASSERT_NE(row->iconBox(), nullptr);
    EXPECT_EQ(row->iconBox()->width(), 250 / 4);
    EXPECT_NE(row->label(), nullptr);
    ASSERT_NE(row->arrowBox(), nullptr);
    EXPECT_EQ(row->arrowBox()->width(), 250 / 5);
    EXPECT_EQ(menu->rows()[1]->arrowBox(), nullptr); // no sub-entries, no arrow
    ASSERT_EQ(menu->openIndex(), 0);                 // the open panel is drawn anew, still open
    ASSERT_EQ(menu->subRows().size(), 3);
    // Fetched again because the redraw built the panel anew; the earlier pointer belongs to the
    // old sub-rows.
    content = menu->subRows()[0]->label();
    EXPECT_EQ(content->layout()->itemAt(0)->spacerItem()->sizeHint().width(), 20);
    ASSERT_EQ(content->layout()->count(), 5); // indent, icon, gap, label, the rest
    EXPECT_EQ(content->layout()->itemAt(2)->spacerItem()->sizeHint().width(), 20);
    EXPECT_NE(dynamic_cast<ZTLabel *>(content->layout()->itemAt(3)->widget()), nullptr);
}

TEST(ZTDrawerMenu, TheActiveTabsEntryIsHighlighted)
{
    QStringList taps;
    MenuWindow w;
    ZTEventBus bus;
    ZTApplicationsStoreImpl applications(bus);
    ZTApplicationsStore *store = &applications;
    QList<ZTDrawerMenuItem> items = fourItems(&taps);
    // A fifth entry with a default info and so no tag of its own. It must stay without a highlight
    // when a tab is open.
    items << *ZTDrawerMenuItem::render(ZTControlIcons::menu, {}, fixedText(QStringLiteral("Edit")),
                                       {}, true);
    ZTDrawerMenu *menu = w.make(items, 800, store);
    for (ZTDrawerChoiceRow *row : menu->rows())
        EXPECT_FALSE(row->background().has_value());

    // The entry is matched by component tag, while the component id names the tab itself and is
    // set before the application is built from it.
    ZTApplicationInfo open = tagged(QStringLiteral("zt-app-2"));
    open.componentId = QStringLiteral("t1");
    store->add(std::make_shared<ZTTabbedApplication>(open.componentId, open));
    QTest::qWait(1); // the redraw after the store's change
    const ZTDrawerItemColors colors = ZTDrawerItemColors::current();
    for (int i = 0; i < menu->rows().size(); ++i) {
        const auto background = menu->rows()[i]->background();
        EXPECT_EQ(background.has_value(), i == 2) << i;
    }
    EXPECT_EQ(menu->rows()[2]->background(), colors.selectedBackground);
}

// The entries lie on the theme's panel, not on the window colour a scroll area fills its widget
// with; the header's text takes the panel's title colour; beside the panel the drawer's column
// paints nothing, so the page stays in sight until a sub-panel opens.
TEST(ZTDrawerMenu, EntriesAndTitleLieOnTheThemesPanel)
{
    // The applied theme is shared by the whole process, so the old one is kept here and put back
    // at the end for later tests.
    const ThemeData before = ThemeQt::current();
    ThemeData theme = ThemeData::standardLight();
    const QColor navy = QColor::fromRgba(0xFF1A255E);
    theme.extensions = {ZTDrawerMenuThemeExtension{navy, {}},
                        ZTDrawerMenuItemThemeExtension{navy, QColor::fromRgba(0xFFE9EAEE), {}, {}}};
    ThemeQt::apply(theme);
    const ZTDrawerLook look = ZTDrawerLook::of(theme);

    MenuWindow w;
    auto *title = new QLabel(QStringLiteral("Title"));
    auto *column = new ZTDrawerColumn(250, &w.window);
    column->resize(500, 800);
    auto *menu =
        new ZTDrawerMenu({.header = title,
                          .items = {*ZTDrawerMenuItem::render(
                              ZTControlIcons::menu, {}, fixedText(QStringLiteral("A")), {}, true)},
                          .size = {500, 800},
                          .subPanelMs = 0},
                         column);
    w.window.resize(500, 800);
    w.window.show();
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), look.title);
    const QImage menuImage = menu->grab().toImage();
    const int rowTop = title->height();
    EXPECT_EQ(menuImage.pixelColor(240, rowTop + 10), navy); // a row, away from its text
    // Drawn without a window background, as it is over the scrim.
    QImage columnImage(column->size(), QImage::Format_ARGB32);
    columnImage.fill(Qt::transparent);
    // The image starts transparent and DrawWindowBackground is left out, so whatever is opaque
    // afterwards was painted by the column or its children.
    column->render(&columnImage, {}, {}, QWidget::DrawChildren);
    // x = 100 lies in the 250 wide panel near its bottom edge, so the panel's colour must reach
    // down there; x = 400 lies beside it.
    EXPECT_EQ(columnImage.pixelColor(100, 790), navy);
    EXPECT_EQ(columnImage.pixelColor(400, 400).alpha(), 0);
    ThemeQt::apply(before);
}
