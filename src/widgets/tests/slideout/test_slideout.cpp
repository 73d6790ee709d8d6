#include "widgets/slideout/zt_slideout.h"

#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A 1280-wide window whose scope provides the two layout models, as a slideout area does.
struct SlideoutWindow
{
    QWidget window;
    ZTProvider *scope = new ZTProvider(&window);
    ZTScaffoldModel *scaffold = scope->provide<ZTScaffoldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });
    ZTFormFieldModel *form = scope->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
            .dataWidth = 400, .labelWidth = 200, .leftPadding = 20, .rightPadding = 20});
    });

    SlideoutWindow() { window.resize(1280, 800); }

    ZTSlideout *make(ZTSlideoutSettings settings)
    {
        auto *slideout = new ZTSlideout(std::move(settings), &window);
        window.show();
        slideout->show();
        return slideout;
    }
    // Places the frame as the slideout area does: at the right edge, its preferred width.
    void place(ZTSlideout *slideout)
    {
        const int w = slideout->preferredWidth();
        slideout->setGeometry(window.width() - w, 0, w, window.height());
        slideout->panel()->layout()->activate();
    }
};

} // namespace

TEST(ZTSlideout, WidthsFollowTheDrawerTheFormAndTheFullWidthFlag)
{
    ZTFormFieldModel form(
        {.dataWidth = 400, .labelWidth = 200, .leftPadding = 20, .rightPadding = 20});
    struct Case
    {
        bool fixedDrawer;
        bool iconsOnly;
        bool fullWidth;
        double normal;
        double modal;
    };
    const Case cases[] = {
        {true, false, true, 1030, 0},    // full width beside a fixed drawer
        {false, false, true, 1280, 0},   // full width with a sliding drawer
        {false, false, false, 700, 580}, // the form's width, the rest beside it
        {true, false, false, 700, 330},  // the fixed drawer narrows the modal area
        {true, true, true, 1217.5, 0},   // beside an icons-only drawer
        {false, true, false, 700, 580},  // icons only counts only with a fixed drawer
    };
    for (const Case &c : cases) {
        ZTScaffoldModel scaffold;
        scaffold.setFixedDrawer(c.fixedDrawer);
        scaffold.setFixedDrawerOnlyIcons(c.iconsOnly);
        scaffold.setFullWidthSlideout(c.fullWidth);
        EXPECT_EQ(ZTSlideout::normalWidth(1280, scaffold, form), c.normal)
            << c.fixedDrawer << c.iconsOnly << c.fullWidth;
        EXPECT_EQ(ZTSlideout::modalWidth(1280, scaffold, form), c.modal)
            << c.fixedDrawer << c.iconsOnly << c.fullWidth;
    }
    drainMicrotasks();
}

TEST(ZTSlideout, NormalAndModalFormsLayOutThePanel)
{
    SlideoutWindow w;
    auto *slideout = w.make({.caption = new QLabel(QStringLiteral("Caption")),
                             .content = new QLabel(QStringLiteral("Content")),
                             .buttons = {new QPushButton(QStringLiteral("OK"))}});
    w.place(slideout);
    EXPECT_FALSE(slideout->isModal());
    EXPECT_EQ(slideout->geometry(), QRect(580, 0, 700, 800));
    EXPECT_EQ(slideout->panel()->geometry(), QRect(0, 0, 700, 800));
    EXPECT_FALSE(slideout->barrier()->isVisible());

    // The form flag swaps the form; the transparent area lies beside the 700-wide panel.
    w.scaffold->setModalSlideout(true);
    drainMicrotasks();
    EXPECT_TRUE(slideout->isModal());
    w.place(slideout);
    EXPECT_EQ(slideout->geometry(), QRect(0, 0, 1280, 800));
    EXPECT_TRUE(slideout->barrier()->isVisible());
    EXPECT_EQ(slideout->barrier()->geometry(), QRect(0, 0, 580, 800));
    EXPECT_EQ(slideout->panel()->geometry(), QRect(580, 0, 700, 800));

    // A fixed drawer of 250: the area is 1030 wide, 330 of it beside the panel.
    w.scaffold->setFixedDrawer(true);
    drainMicrotasks();
    w.place(slideout);
    EXPECT_EQ(slideout->width(), 1030);
    EXPECT_EQ(slideout->barrier()->geometry(), QRect(0, 0, 330, 800));
    EXPECT_EQ(slideout->panel()->geometry(), QRect(330, 0, 700, 800));

    // A content viewer widening itself: the frame follows at once.
    w.scaffold->setModalSlideout(false);
    w.scaffold->setFullWidthSlideout(true);
    drainMicrotasks();
    w.place(slideout);
    EXPECT_EQ(slideout->geometry(), QRect(250, 0, 1030, 800));
}

TEST(ZTSlideout, ModalAreaTakesTapsBesideThePanel)
{
    SlideoutWindow w;
    w.scaffold->setModalSlideout(true);
    drainMicrotasks();
    int behind = 0;
    auto *app = new QPushButton(QStringLiteral("behind"), &w.window);
    app->setGeometry(0, 0, 200, 200);
    QObject::connect(app, &QPushButton::clicked, [&] { ++behind; });
    auto *slideout = w.make({.content = new QLabel(QStringLiteral("Content"))});
    w.place(slideout);
    slideout->raise();
    QTest::mouseClick(&w.window, Qt::LeftButton, {}, QPoint(100, 100));
    QWidget *hit = w.window.childAt(100, 100);
    EXPECT_EQ(hit, slideout->barrier());
    EXPECT_EQ(behind, 0);
}

TEST(ZTSlideout, HeaderFooterBodyAndGapAppearOnlyWhenCalledFor)
{
    SlideoutWindow w;
    bool closeButtonOver = true;
    auto *full = w.make(
        {.caption = new QLabel(QStringLiteral("Caption")),
         .content = new QLabel(QStringLiteral("Content")),
         .buttons = {new QPushButton(QStringLiteral("A")), new QPushButton(QStringLiteral("B"))},
         .scroll = true,
         .padding = true,
         .closeButtonOverHeader = [&] { return closeButtonOver; }});
    w.place(full);
    QTest::qWait(0);
    ASSERT_NE(full->header(), nullptr);
    EXPECT_EQ(full->header()->geometry(), QRect(1, 0, 698, 57)); // toolbar 56 + 1
    EXPECT_TRUE(full->headerGap()->isVisible());
    EXPECT_EQ(full->headerGap()->geometry().right(), 698 - 20 - 1); // before the padding
    ASSERT_NE(full->footer(), nullptr);
    EXPECT_EQ(full->footer()->geometry(), QRect(1, 800 - 56, 698, 56));
    EXPECT_NE(full->scrollContainer(), nullptr);
    EXPECT_EQ(full->spinner(), nullptr);
    EXPECT_EQ(full->body()->geometry(), QRect(1, 57, 698, 800 - 57 - 56));

    // The active tab got a slideout: the close button no longer floats over the header.
    closeButtonOver = false;
    w.scaffold->setIsSlideoutOpen(true);
    drainMicrotasks();
    EXPECT_FALSE(full->headerGap()->isVisible());

    struct Case
    {
        const char *name;
        ZTSlideoutSettings settings;
        bool spinner;
        bool scrolls;
    };
    Case cases[] = {
        {"plain", {.content = new QLabel(QStringLiteral("x"))}, false, false},
        {"busy with scroll",
         {.content = new QLabel(QStringLiteral("x")), .busy = true, .scroll = true},
         true,
         false},
        {"scroll", {.content = new QLabel(QStringLiteral("x")), .scroll = true}, false, true},
    };
    for (Case &c : cases) {
        auto *slideout = w.make(std::move(c.settings));
        w.place(slideout);
        EXPECT_EQ(slideout->header(), nullptr) << c.name;
        EXPECT_EQ(slideout->footer(), nullptr) << c.name;
        EXPECT_EQ(slideout->spinner() != nullptr, c.spinner) << c.name;
        EXPECT_EQ(slideout->scrollContainer() != nullptr, c.scrolls) << c.name;
        EXPECT_EQ(slideout->body()->geometry(), QRect(1, 0, 698, 800)) << c.name;
        delete slideout;
    }
}

// The scaffold moves the component that holds the frame under the slideout's own scaffold model
// (full width) in the same window: the frame, deeper down, reads it when it shows there.
TEST(ZTSlideout, AFrameMovedUnderAnotherScaffoldModelReadsItWhenShown)
{
    SlideoutWindow w;
    auto *component = new QWidget(&w.window);
    auto *slideout = new ZTSlideout({.content = new QLabel(QStringLiteral("Content"))}, component);
    w.window.show();
    component->show();
    drainMicrotasks();
    EXPECT_EQ(slideout->preferredWidth(), 700);

    component->hide();
    auto *host = new QWidget(&w.window);
    (new ZTProvider(host))->provide<ZTScaffoldModel>([scaffold = w.scaffold](const ZTProvider &) {
        return scaffold->copyWith({.fullWidthSlideout = true});
    });
    component->setParent(host);
    host->show();
    component->show();
    drainMicrotasks();
    EXPECT_EQ(slideout->preferredWidth(), 1280);
}
