#include "scaffold_test_support.h"

#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/scaffold/zt_scaffold_frame.h"
#include "widgets/tabs/zt_tab_components.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_icon.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include "zt_until.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct AppWindow
{
    QWidget window;
    ZTProvider *scope = new ZTProvider(&window);
    ZTScaffoldModel *model = scope->provide<ZTScaffoldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });

    AppWindow() { window.resize(1280, 800); }

    ZTApplicationScaffold *make(ZTApplicationScaffoldSettings settings)
    {
        auto *scaffold = new ZTApplicationScaffold(std::move(settings), &window);
        scaffold->setGeometry(0, 0, 1280, 800);
        window.show();
        scaffold->show();
        scaffold->appBar()->layout()->activate();
        return scaffold;
    }
};

QWidget *fixedBox(int width)
{
    auto *box = new QWidget;
    box->setFixedSize(width, 30);
    return box;
}

} // namespace

TEST(ZTApplicationScaffold, MenuIconOpensTheDrawerOnlyWhenThereIsOne)
{
    AppWindow w;
    auto *inert = w.make({.caption = fixedText(QStringLiteral("Files")),
                          .drawer = fixedBox(500),
                          .menuIconEnabled = false});
    auto *icon = dynamic_cast<ZTIcon *>(inert->menuIcon());
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(inert->frame()->drawer(), nullptr);
    inert->openDrawer();
    EXPECT_FALSE(inert->isDrawerOpen());
    delete inert;

    auto *drawer = fixedBox(500);
    auto *scaffold = w.make(
        {.caption = fixedText(QStringLiteral("Files")), .drawer = drawer, .menuIconEnabled = true});
    // The drawer inside an application always slides, whatever the app-wide model says.
    ASSERT_NE(scaffold->drawerModel(), nullptr);
    EXPECT_EQ(maybeOf<ZTScaffoldModel>(drawer), scaffold->drawerModel());
    auto *button = dynamic_cast<ZTIconButton *>(scaffold->menuIcon());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button->ink(), Qt::LeftButton);
    EXPECT_TRUE(scaffold->isDrawerOpen());
    EXPECT_EQ(drawer->parentWidget()->geometry(), QRect(0, 0, 500, 800));
    drainMicrotasks();
    EXPECT_TRUE(w.model->isDrawerOpen());

    scaffold->doCloseDrawerOrSlideout();
    EXPECT_FALSE(scaffold->isDrawerOpen());
    drainMicrotasks();
    EXPECT_FALSE(w.model->isDrawerOpen());
}

TEST(ZTApplicationScaffold, ActionsEndBeforeTheCloseButtonRoom)
{
    struct Case
    {
        bool room;
        int rightGap;
    };
    for (const Case c : {Case{true, 64}, Case{false, 20}}) {
        AppWindow w;
        auto *scaffold = w.make({.caption = fixedText(QStringLiteral("Files")),
                                 .actions = {fixedBox(40), fixedBox(50)},
                                 .closeButtonRoom = c.room});
        const QList<QWidget *> &actions = scaffold->actionsRow()->items();
        ASSERT_EQ(actions.size(), 2);
        const QRect last(actions.last()->mapTo(&w.window, QPoint(0, 0)), actions.last()->size());
        EXPECT_EQ(1280 - (last.right() + 1), c.rightGap) << c.room;
        // One white divider between the two, 20 wide.
        ASSERT_EQ(scaffold->actionsRow()->dividers().size(), 1);
        EXPECT_EQ(scaffold->actionsRow()->dividers().first()->color(), QColor(Qt::white));
        EXPECT_EQ(actions.last()->x() - (actions.first()->geometry().right() + 1), 20);
        EXPECT_EQ(scaffold->appBar()->height(), 56);
    }
}

TEST(ZTApplicationScaffold, SlideoutGetsTheLaunchFormAndReopensWhenReplaced)
{
    AppWindow w;
    ZTEventBus bus;
    test::LabelFactory factory;
    auto *store = w.scope->provide<ZTApplicationsStore>(
        [&](const ZTProvider &) { return std::make_shared<ZTApplicationsStoreImpl>(bus); });
    ZTComponentContext context;
    context.components = &factory;
    context.bus = &bus;
    ZTTabComponents screens(context, *store, nullptr);
    auto tab = std::make_shared<ZTTabbedApplication>(
        QStringLiteral("a"), test::appInfo(QStringLiteral("a"), QStringLiteral("zt-files-app")));
    store->add(tab);
    ZTApplicationInfo child =
        test::appInfo(QStringLiteral("c1"), QStringLiteral("zt-file-viewer-slideout"));
    child.parentId = QStringLiteral("a");
    child.fullWidth = true;
    store->attachChild(tab, child);
    QWidget *first = store->fetch(QStringLiteral("a"))->info.childApp->componentRef;
    ASSERT_NE(first, nullptr);

    bool reported = false;
    auto *scaffold = w.make({.caption = fixedText(QStringLiteral("Files")),
                             .body = fixedBox(10),
                             .slideout = first,
                             .onSlideoutChanged = [&](bool open) { reported = open; },
                             .applications = store});
    ASSERT_NE(scaffold->slideoutModel(), nullptr);
    EXPECT_TRUE(scaffold->slideoutModel()->fullWidthSlideout());
    EXPECT_FALSE(scaffold->slideoutModel()->modalSlideout());
    EXPECT_FALSE(w.model->fullWidthSlideout()); // the app-wide model keeps its own value
    EXPECT_EQ(maybeOf<ZTScaffoldModel>(first), scaffold->slideoutModel());

    // Opened after the first frame.
    EXPECT_FALSE(scaffold->isSlideoutOpen());
    QTest::qWait(1);
    EXPECT_TRUE(scaffold->isSlideoutOpen());
    EXPECT_TRUE(reported);
    drainMicrotasks();
    EXPECT_TRUE(w.model->isSlideoutOpen());

    // Closed, then replaced by another slideout: the area opens again.
    scaffold->doCloseDrawerOrSlideout();
    EXPECT_FALSE(reported);
    ZTApplicationInfo second =
        test::appInfo(QStringLiteral("c2"), QStringLiteral("zt-file-viewer-slideout"));
    second.parentId = QStringLiteral("a");
    second.modal = true;
    store->attachChild(store->fetch(QStringLiteral("a")), second);
    QWidget *next = store->fetch(QStringLiteral("a"))->info.childApp->componentRef;
    scaffold->setSlideout(next);
    EXPECT_TRUE(scaffold->slideoutModel()->modalSlideout());
    EXPECT_FALSE(scaffold->isSlideoutOpen());
    drainMicrotasks();
    EXPECT_TRUE(scaffold->isSlideoutOpen());

    // Without a known info the slideout itself is the area and sees the app-wide model.
    auto *unknown = fixedBox(300);
    scaffold->setSlideout(unknown);
    EXPECT_EQ(scaffold->slideoutModel(), nullptr);
    EXPECT_EQ(maybeOf<ZTScaffoldModel>(unknown), w.model);
}

// A floating button made empty and filled later (its first selection) takes the size of what
// it shows, centred on the content's top edge, without another layout of the scaffold.
TEST(ZTApplicationScaffold, AFloatingButtonFilledLaterIsPlacedAgain)
{
    AppWindow w;
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *inner = fixedBox(120);
    row->addWidget(inner);
    inner->hide();
    auto *scaffold =
        w.make({.caption = fixedText(QStringLiteral("Lists")), .floatingButton = holder});
    inner->show();
    ASSERT_TRUE(zt::waitUntil([&] { return holder->width() == 120; }));
    EXPECT_EQ(holder->x() + holder->width() / 2, scaffold->width() / 2);
}

TEST(ZTCenterTopButtonPlace, StraddlesTheContentTopTenHigher)
{
    struct Case
    {
        const char *name;
        ZTCenterTopButtonPlace place;
        QPointF expected;
    };
    const Case cases[] = {
        {"plain", {.scaffold = {1000, 800}, .button = {56, 56}, .contentTop = 56}, {472, 18}},
        {"snack bar",
         {.scaffold = {1000, 800}, .button = {56, 56}, .contentTop = 56, .snackBarHeight = 48},
         {472, 56 - 48 - 56 - 16 - 10}},
        {"bottom sheet",
         {.scaffold = {1000, 800}, .button = {56, 56}, .contentTop = 56, .bottomSheetHeight = 100},
         {472, 56 - 100 - 28 - 10}},
        {"short scaffold",
         {.scaffold = {200, 40}, .button = {40, 40}, .contentTop = 56},
         {80, -10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.place.position(), c.expected) << c.name;
}
