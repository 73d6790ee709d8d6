#include "widgets/scaffold/zt_scaffold_model.h"

#include "pkg_core/zt_microtask.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace zt;

TEST(ZTScaffoldModel, DefaultsAndDrawerWidths)
{
    ZTScaffoldModel model;
    EXPECT_FALSE(model.fixedDrawerOnlyIcons());
    EXPECT_FALSE(model.fixedDrawer());
    EXPECT_TRUE(model.showTabs());
    EXPECT_FALSE(model.modalSlideout());
    EXPECT_FALSE(model.fullWidthSlideout());
    EXPECT_FALSE(model.isDrawerOpen());
    EXPECT_FALSE(model.isSlideoutOpen());

    struct Case
    {
        bool fixed;
        bool iconsOnly;
        double width;
        double offset;
    };
    const Case cases[] = {
        {false, false, 250, 0},
        {false, true, 250, 0},
        {true, false, 250, 250},
        {true, true, 62.5, 62.5},
    };
    for (const Case &c : cases) {
        model.setFixedDrawer(c.fixed);
        model.setFixedDrawerOnlyIcons(c.iconsOnly);
        EXPECT_EQ(model.drawerWidth(), c.width) << c.fixed << c.iconsOnly;
        EXPECT_EQ(model.scaffoldOffset(), c.offset) << c.fixed << c.iconsOnly;
    }
    drainMicrotasks();
}

TEST(ZTScaffoldModel, SettersNotifyAfterTheStepAndOnlyOnAChange)
{
    using Setter = std::function<void(ZTScaffoldModel &, bool)>;
    const std::pair<const char *, Setter> setters[] = {
        {"fixedDrawerOnlyIcons", &ZTScaffoldModel::setFixedDrawerOnlyIcons},
        {"fixedDrawer", &ZTScaffoldModel::setFixedDrawer},
        {"modalSlideout", &ZTScaffoldModel::setModalSlideout},
        {"fullWidthSlideout", &ZTScaffoldModel::setFullWidthSlideout},
        {"isDrawerOpen", &ZTScaffoldModel::setIsDrawerOpen},
        {"isSlideoutOpen", &ZTScaffoldModel::setIsSlideoutOpen},
    };
    for (const auto &[name, set] : setters) {
        ZTScaffoldModel model;
        QSignalSpy spy(&model, &ZTChangeNotifier::changed);
        set(model, false); // the default: no change
        drainMicrotasks();
        EXPECT_EQ(spy.count(), 0) << name;

        set(model, true);
        EXPECT_EQ(spy.count(), 0) << name << " notified inside the step";
        drainMicrotasks();
        EXPECT_EQ(spy.count(), 1) << name;

        set(model, true);
        drainMicrotasks();
        EXPECT_EQ(spy.count(), 1) << name;
    }

    ZTScaffoldModel model;
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    model.setShowTabs(true);
    model.setShowTabs(false);
    model.setIsDrawerOpen(true);
    drainMicrotasks();
    EXPECT_EQ(spy.count(), 2); // one per change, each after the step
}

TEST(ZTScaffoldModel, NoNotificationAfterTheModelWentOrWasDisposed)
{
    auto *model = new ZTScaffoldModel;
    model->setFixedDrawer(true);
    delete model;
    EXPECT_NO_THROW(drainMicrotasks());

    ZTScaffoldModel disposed;
    QSignalSpy spy(&disposed, &ZTChangeNotifier::changed);
    disposed.setFixedDrawer(true);
    disposed.dispose();
    drainMicrotasks();
    EXPECT_EQ(spy.count(), 0);
}

TEST(ZTScaffoldModel, CopyWithTakesTheGivenFlagsAndStartsClosed)
{
    ZTScaffoldModel model;
    model.setFixedDrawer(true);
    model.setFixedDrawerOnlyIcons(true);
    model.setShowTabs(false);
    model.setIsDrawerOpen(true);
    model.setIsSlideoutOpen(true);
    model.setModalSlideout(true);
    drainMicrotasks();

    auto same = model.copyWith({});
    EXPECT_TRUE(same->fixedDrawer());
    EXPECT_TRUE(same->fixedDrawerOnlyIcons());
    EXPECT_TRUE(same->modalSlideout());
    EXPECT_FALSE(same->fullWidthSlideout());
    EXPECT_FALSE(same->showTabs());
    EXPECT_FALSE(same->isDrawerOpen());
    EXPECT_FALSE(same->isSlideoutOpen());

    auto slideout = model.copyWith({.fixedDrawer = false,
                                    .fixedDrawerOnlyIcons = false,
                                    .fullWidthSlideout = true,
                                    .modalSlideout = false});
    EXPECT_FALSE(slideout->fixedDrawer());
    EXPECT_FALSE(slideout->fixedDrawerOnlyIcons());
    EXPECT_TRUE(slideout->fullWidthSlideout());
    EXPECT_FALSE(slideout->modalSlideout());
    EXPECT_EQ(slideout->drawerWidth(), 250);
    EXPECT_FALSE(model.fullWidthSlideout()); // the app-wide model keeps its own value
}
