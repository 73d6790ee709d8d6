/*
 * Tests the animated widgets: spinners, progress rings, empty-list placeholders and the wrapper
 * that plays an entry animation around a child. Most cases show or hide a window and check what
 * runs, since animations are to run only while visible. Where a change needs the event loop,
 * waitUntil polls for it; the paint-counting test instead holds the entry at fixed positions, so
 * it does not depend on timing.
 */
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "zt_until.h"

#include <QDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// Switches screenshot mode on for a scope. The mode is global, so the destructor resets it even
// when an ASSERT leaves the test early. It resets to false, not to the earlier value, so a nested
// one would end the outer one's mode.
struct ScreenshotMode
{
    explicit ScreenshotMode(bool on) { ZTAnimations::setScreenshotMode(on); }
    ~ScreenshotMode() { ZTAnimations::setScreenshotMode(false); }
};

} // namespace

TEST(ZTSpinner, TurnsOnlyWhileShown)
{
    // The window owns the spinner through the parent link and deletes it at the end of the test.
    QWidget window;
    auto *spinner = new ZTSpinner({.icon = ZTControlIcons::refresh, .durationMs = 200}, &window);
    EXPECT_FALSE(spinner->isRunning());
    window.show();
    EXPECT_TRUE(spinner->isRunning());
    // The phase moves only as events are processed, so it has to be waited for.
    EXPECT_TRUE(waitUntil([&] { return spinner->phase() > 0; }));
    window.hide(); // hiding the window hides the spinner too
    EXPECT_FALSE(spinner->isRunning());
    window.show();
    EXPECT_TRUE(spinner->isRunning());
    // This time only the spinner is hidden while its window stays visible; that alone must stop
    // it.
    spinner->hide();
    EXPECT_FALSE(spinner->isRunning());
}

TEST(ZTSpinner, ScreenshotModeHoldsAFixedPhase)
{
    // Set before the spinner is built and shown, and declared first so that it outlives the
    // window.
    ScreenshotMode mode(true);
    QWidget window;
    auto *spinner = new ZTSpinner({.icon = ZTControlIcons::refresh, .durationMs = 200}, &window);
    window.show();
    EXPECT_FALSE(spinner->isRunning());
    EXPECT_EQ(spinner->phase(), 0.0);
}

TEST(ZTProcessingAnimation, IsAGearOfSeventyPointFivePoints)
{
    ZTProcessingAnimation busy;
    EXPECT_EQ(busy.settings().icon, ZTAppIcons::gear);
    EXPECT_EQ(busy.settings().size, 70.5);
    EXPECT_EQ(busy.settings().durationMs, 3600);
    EXPECT_FALSE(busy.settings().color.has_value()); // the theme's primary colour
    // A widget has whole pixels, so 70.5 is rounded up to 71 and the gear is not cut off.
    EXPECT_EQ(busy.size(), QSize(71, 71));
}

TEST(ZTCircularProgressIndicator, SpinsOnlyWithoutValueAndWhileShown)
{
    QWidget window;
    auto *spinning = new ZTCircularProgressIndicator({}, &window);
    auto *valued = new ZTCircularProgressIndicator({.value = 0.4, .size = 200}, &window);
    EXPECT_EQ(spinning->size(), QSize(24, 24));
    EXPECT_EQ(valued->size(), QSize(200, 200));
    window.show();
    EXPECT_TRUE(spinning->isRunning());
    EXPECT_FALSE(valued->isRunning());
    // Taking the value away from a visible ring starts the spinning at once, and giving one back
    // stops it, with no new show in between.
    valued->setValue(std::nullopt);
    EXPECT_TRUE(valued->isRunning());
    valued->setValue(0.5);
    EXPECT_FALSE(valued->isRunning());
    window.hide();
    EXPECT_FALSE(spinning->isRunning());
}

namespace {

// A label that depends on the count, so the tests can tell the empty text from one with a number.
ZTEmptyListLabel cartLabel()
{
    return [](const QWidget *, int count) {
        return count == 0 ? QStringLiteral("Shop cart is empty")
                          : QStringLiteral("%1 items").arg(count);
    };
}

} // namespace

TEST(ZTEmptyListAnimationProgressModel, ProgressTextCutsToWholePercent)
{
    const QString zero = QStringLiteral("Shop cart is empty");
    // Only values strictly between 0 and 1 give a percentage; the ends and anything outside give
    // the empty text. Fractions are cut, so 0.999 is 99 % and never a premature 100 %. The 0.29
    // row guards against cutting too much: 0.29 * 100 is slightly below 29 in floating point, and
    // plain truncation would show 28 %.
    const struct
    {
        double value;
        const char *shown;
    } rows[] = {{0, "Shop cart is empty"},
                {0.005, "0%"},
                {0.29, "29%"},
                {0.42, "42%"},
                {0.505, "50%"},
                {0.999, "99%"},
                {1, "Shop cart is empty"},
                {1.5, "Shop cart is empty"},
                {-0.1, "Shop cart is empty"}};
    for (const auto &row : rows)
        EXPECT_EQ(ZTEmptyListAnimationProgressModel::progressText(row.value, zero),
                  QString::fromUtf8(row.shown))
            << row.value;

    ZTEmptyListAnimationProgressModel model;
    QSignalSpy spy(&model, &ZTChangeNotifier::changed);
    // A new model already stands at 0, so setting 0 is no change and must not notify.
    model.setValue(0);
    EXPECT_EQ(spy.count(), 0);
    model.setValue(0.5);
    EXPECT_EQ(spy.count(), 1);
    // After dispose a new value must no longer reach listeners, so the count stays at 1.
    model.dispose();
    model.setValue(0.7);
    EXPECT_EQ(spy.count(), 1);
}

TEST(ZTEmptyListAnimation, ShowsProgressOnlyWhereAModelIsProvided)
{
    // Declared before the placeholder on purpose: the placeholder is destroyed first and leaves
    // its parent, which would otherwise try to delete an object on the stack.
    QWidget plain;
    ZTEmptyListAnimation withoutModel(ViewType::orderLine, cartLabel(), &plain);
    EXPECT_EQ(withoutModel.labelText(), QStringLiteral("Shop cart is empty"));
    EXPECT_EQ(withoutModel.progressRing(), nullptr);
    EXPECT_EQ(withoutModel.findChild<ZTIcon *>()->icon(), ZTAppIcons::shoppingCart);

    QWidget screen;
    // The provider and the placeholder are siblings under the screen, so the placeholder has to
    // find the model through their common parent.
    auto *scope = new ZTProvider(&screen);
    auto *model = scope->provide<ZTEmptyListAnimationProgressModel>(
        [](const ZTProvider &) { return std::make_shared<ZTEmptyListAnimationProgressModel>(); });
    auto *placeholder = new ZTEmptyListAnimation(ViewType::shop, cartLabel(), &screen);
    EXPECT_EQ(placeholder->findChild<ZTIcon *>()->icon(), ZTControlIcons::viewUnhandled);
    // The ring is there right after construction, before anything is shown.
    ASSERT_NE(placeholder->progressRing(), nullptr);
    EXPECT_EQ(placeholder->progressRing()->value(), 0.0);
    EXPECT_EQ(placeholder->labelText(), QStringLiteral("Shop cart is empty"));
    model->setValue(0.505);
    // The label is waited for because it need not change within setValue itself. 0.505 shows as 50
    // %, while the ring keeps the exact value.
    EXPECT_TRUE(waitUntil([&] { return placeholder->labelText() == u"50%"; }));
    EXPECT_EQ(placeholder->progressRing()->value(), 0.505);
    EXPECT_EQ(placeholder->progressRing()->size(), QSize(200, 200));
    // Completion brings the empty text back, but the ring stays full at 1.0 rather than returning
    // to 0.
    model->setValue(1);
    EXPECT_TRUE(waitUntil([&] { return placeholder->labelText() == u"Shop cart is empty"; }));
    EXPECT_EQ(placeholder->progressRing()->value(), 1.0);
}

TEST(ZTEmptyListAnimation, IconByViewType)
{
    EXPECT_EQ(ZTEmptyListAnimation::iconFor(ViewType::list), ZTControlIcons::viewList);
    EXPECT_EQ(ZTEmptyListAnimation::iconFor(ViewType::orderLine), ZTAppIcons::shoppingCart);
    EXPECT_EQ(ZTEmptyListAnimation::iconFor(ViewType::table), ZTControlIcons::viewTable);
    EXPECT_EQ(ZTEmptyListAnimation::iconFor(ViewType::tile), ZTControlIcons::viewTile);
    // View types without an icon of their own share the fallback icon.
    for (auto v : {ViewType::form, ViewType::shop, ViewType::grid})
        EXPECT_EQ(ZTEmptyListAnimation::iconFor(v), ZTControlIcons::viewUnhandled);
}

TEST(ZTEmptySearchResultAnimation, SearchIconOverhangsTheViewIconByTen)
{
    ZTEmptySearchResultAnimation none(ViewType::table, cartLabel());
    EXPECT_EQ(none.labelText(), QStringLiteral("Shop cart is empty"));
    // Nothing is shown here, so both icons must have their places from construction on.
    const QRect view = none.viewIcon()->geometry();
    const QRect search = none.searchIcon()->geometry();
    EXPECT_EQ(search.right() - view.right(), 10);
    EXPECT_EQ(search.bottom() - view.bottom(), 10);
    EXPECT_EQ(search.width(), 72);
    EXPECT_EQ(none.findChild<ZTCircularProgressIndicator *>(), nullptr); // a Q_OBJECT class
}

TEST(ZTCircularAnimator, TurnsOnlyWhileShownAndTheWrapperGrowsItInOnce)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *placeholder = new ZTEmptySearchResultAnimation(ViewType::list, cartLabel());
    // The placeholder was built without a parent; adding it to the layout makes it a child of the
    // window, so the window's show and hide reach it.
    layout->addWidget(placeholder);
    auto *wrapper = placeholder->findChild<ZTAnimationWrapper *>();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->entry(), ZTAnimationWrapper::Entry::circularAnimator);
    window.show();
    EXPECT_TRUE(placeholder->animator()->isRunning());
    EXPECT_TRUE(wrapper->isAnimating());
    window.hide();
    EXPECT_FALSE(placeholder->animator()->isRunning());
    EXPECT_FALSE(wrapper->isAnimating());
    // Hiding ends the entry at its final state instead of pausing it: the scale is already 1, not
    // some value partway.
    EXPECT_EQ(wrapper->current().scale, 1.0);
}

TEST(ZTAnimationWrapper, AnimatesOnlyDialogsCardsAndTheAnimator)
{
    auto *dialog = new QDialog;
    auto *card = new QWidget;
    // The wrapper recognises a dialog by itself, but a plain widget counts as a card only through
    // this property.
    card->setProperty("ztEntry", QStringLiteral("card"));
    auto *other = new QWidget;
    ZTAnimationWrapper dialogs(dialog, true);
    ZTAnimationWrapper cards(card, true);
    ZTAnimationWrapper others(other, true);
    // Even a dialog gets no entry when animation is switched off by the second argument.
    ZTAnimationWrapper off(new QDialog, false);
    EXPECT_EQ(dialogs.entry(), ZTAnimationWrapper::Entry::dialog);
    EXPECT_EQ(cards.entry(), ZTAnimationWrapper::Entry::card);
    EXPECT_EQ(others.entry(), ZTAnimationWrapper::Entry::none);
    EXPECT_EQ(off.entry(), ZTAnimationWrapper::Entry::none);
    EXPECT_EQ(other->graphicsEffect(), nullptr);
    const auto d = ZTAnimationWrapper::startOf(ZTAnimationWrapper::Entry::dialog);
    EXPECT_EQ(d.opacity, 0);
    EXPECT_EQ(d.scale, 0);
    EXPECT_EQ(d.offsetY, 150);
    // A card starts transparent but at full size; only its opacity is checked as hidden, unlike
    // the dialog, which also starts at scale 0.
    const auto c = ZTAnimationWrapper::startOf(ZTAnimationWrapper::Entry::card);
    EXPECT_EQ(c.opacity, 0);
    EXPECT_EQ(c.scale, 1);
    EXPECT_EQ(dialogs.current().opacity, 0.0); // before it appears
    EXPECT_NE(dialog->graphicsEffect(), nullptr);

    // The wrappers already exist at this point, so the mode must also take effect on an entry that
    // has not been shown yet.
    ScreenshotMode mode(true);
    cards.show();
    EXPECT_FALSE(cards.isAnimating());
    EXPECT_EQ(cards.current().opacity, 1.0); // at rest at once
    // At rest the child paints itself, under no effect of the entry.
    EXPECT_EQ(card->graphicsEffect(), nullptr);
}

namespace {

// A face that counts how often it is drawn, over its whole rectangle in one colour.
class CountedFace final : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Counts real paint events of the child, so a frame drawn from a stored picture leaves the
        // number unchanged.
        ++paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

} // namespace

// Painting a child anew for each entry frame would be costly, so the entry must reuse one picture
// until the child's size or style changes. The expected count runs 0, 1, 2, 3 and then 5, as each
// stage adds to the same counter.
TEST(ZTAnimationWrapper, EntryFramesDrawTheChildOncePerSizeOrStyleAndLiveAtRest)
{
    QWidget window;
    window.resize(300, 300);
    auto *face = new CountedFace;
    face->setProperty("ztEntry", QStringLiteral("dialog"));
    face->setFixedSize(100, 80);
    auto *wrapper = new ZTAnimationWrapper(face, true, &window);
    wrapper->setGeometry(window.rect());
    window.show();
    auto *entry = wrapper->findChild<ZTShownAnimation *>();
    ASSERT_NE(entry, nullptr);

    entry->holdAt(0); // transparent and shrunk to nothing: nothing to draw
    (void)window.grab();
    EXPECT_EQ(face->paints, 0);

    // Two frames at the same position, but only the first may paint the child.
    entry->holdAt(0.5);
    (void)window.grab();
    (void)window.grab();
    EXPECT_EQ(face->paints, 1);

    face->setFixedSize(140, 80); // a resize during the entry
    // Applies the new size now instead of waiting for the layout request to come through the event
    // loop.
    wrapper->layout()->activate();
    (void)window.grab();
    EXPECT_EQ(face->paints, 2);
    QPalette palette = face->palette(); // a new style during the entry
    palette.setColor(QPalette::Window, Qt::blue);
    face->setPalette(palette);
    (void)window.grab();
    EXPECT_EQ(face->paints, 3);

    // The two grabs that follow each paint the child directly, taking the count from 3 to 5.
    entry->holdAt(1); // at rest: drawn live every time, under no effect
    EXPECT_EQ(face->graphicsEffect(), nullptr);
    const QImage rest = window.grab().toImage();
    (void)window.grab();
    EXPECT_EQ(face->paints, 5);
    // The wrapper fills the window from its top left corner, so the child's position in the
    // wrapper is also its position in the picture.
    EXPECT_EQ(rest.pixelColor(face->geometry().center()), QColor(Qt::red));
}

TEST(ZTAnimationWrapper, AChildOrWrapperClosedDuringTheEntryEndsItQuietly)
{
    QWidget window;
    window.resize(300, 300);
    auto *dialog = new QDialog;
    auto *wrapper = new ZTAnimationWrapper(dialog, true, &window, 50);
    window.show();
    ASSERT_TRUE(wrapper->isAnimating());
    // Deleted from outside while the wrapper still animates it; the wrapper must forget the
    // pointer and still let its animation come to an end.
    delete dialog; // the dialog closed while it grows in
    EXPECT_EQ(wrapper->child(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return !wrapper->isAnimating(); }));

    auto *other = new ZTAnimationWrapper(new QDialog, true, &window, 50);
    // The window is already visible, and a child added to a visible window stays hidden until it
    // is shown itself.
    other->show();
    ASSERT_TRUE(other->isAnimating());
    // The grab after this repaints the window, so a leftover reference to the deleted wrapper
    // would show up there. No expectation follows; getting through is the test.
    delete other; // the whole entry closed while it plays
    (void)window.grab();
}
