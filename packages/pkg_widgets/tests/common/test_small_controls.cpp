/*
 * Exercises scrolling, delayed building, size measuring, tab order, an optional provider, a
 * progress bar and a row layout, with fresh widgets in each test. Much of the work under test is
 * put off to a timer or to the next turn of the event loop. The tests therefore check the state
 * straight after a call, then run events or poll with waitUntil, and check again. Moving such an
 * early check behind the events would empty it.
 */
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_optional_consumer.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/common/zt_small_controls.h"

#include "pkg_state_management/zt_change_notifier.h"
#include "pkg_state_management/zt_provider.h"
#include "zt_until.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

// update() takes the new offset and returns whether the prompt shows. The rule measures from the
// furthest point reached, not from the last step: 1000, 900, 850, 790 shows at 790 because that is
// 210 back from 1000. Once shown, it measures away from the lowest point: after 700 and 650, 850
// is exactly 200 away and stays, 851 hides.
TEST(ZTScrollToTopRule, ShowsAfterAScrollBackAndHidesAfterOneAway)
{
    struct Step
    {
        double offset;
        bool visible;
    };
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
    };
    // Both limits are strict: 800 after 1000 is 200 back and shows nothing, 799 is 201 back and
    // does. An offset of 500 hides the prompt even while scrolling back. After hiding, a new far
    // point counts, so from 1500 the prompt returns at 1299.
    const Case cases[] = {
        {"down only: never", {{300, false}, {800, false}, {2000, false}}},
        {"back by 200 is not enough", {{1000, false}, {800, false}}},
        {"back by more than 200 shows", {{1000, false}, {799, true}}},
        {"back in small steps adds up", {{1000, false}, {900, false}, {850, false}, {790, true}}},
        {"within 500 of the top: hidden", {{1000, false}, {700, true}, {500, false}, {600, false}}},
        {"away by more than 200 hides",
         {{1000, false}, {700, true}, {650, true}, {850, true}, {851, false}}},
        {"shown again after hiding",
         {{1000, false}, {700, true}, {901, false}, {1500, false}, {1299, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rule remembers earlier offsets, so each case needs a new one.
        ZTScrollToTopRule rule;
        for (const Step &s : c.steps)
            EXPECT_EQ(rule.update(s.offset), s.visible) << "at " << s.offset;
    }
}

namespace {
QWidget *tallContent(int height)
{
    auto *w = new QWidget;
    w->setMinimumSize(100, height);
    return w;
}
} // namespace

TEST(ZTScrollContainer, PaddingBarsAndPrompt)
{
    ZTScrollContainer vertical(tallContent(3000), {.promptAnimation = 1ms});
    EXPECT_EQ(vertical.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(vertical.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(vertical.padding(), ZTEdgeInsets{});

    ZTScrollContainer both(tallContent(100), {.scrollHorizontally = true});
    EXPECT_EQ(both.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // With horizontal scrolling and no padding given, the bottom gets 20; an explicit padding
    // replaces that default instead of adding to it, so 1, 2, 3, 4 arrives unchanged.
    EXPECT_EQ(both.padding(), (ZTEdgeInsets{0, 0, 0, 20}));
    EXPECT_EQ(both.widget()->layout()->contentsMargins(), QMargins(0, 0, 0, 20));
    ZTScrollContainer padded(tallContent(100),
                             {.scrollHorizontally = true, .padding = ZTEdgeInsets{1, 2, 3, 4}});
    EXPECT_EQ(padded.widget()->layout()->contentsMargins(), QMargins(1, 2, 3, 4));

    vertical.resize(200, 300);
    vertical.show();
    QScrollBar *bar = vertical.verticalScrollBar();
    // A scroll bar clamps values to its range, so the range of about 2700 (3000 - 300) must exist
    // before the values are set. Going from 1200 to 900 is 300 back and still beyond 500, which
    // shows the prompt.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 2000; }));
    bar->setValue(1200);
    EXPECT_FALSE(vertical.promptShown());
    bar->setValue(900);
    EXPECT_TRUE(vertical.promptShown());
    ASSERT_TRUE(waitUntil([&] { return vertical.scrollToTopPrompt()->isVisible(); }));
    vertical.scrollToTopPrompt()->click();
    ASSERT_TRUE(waitUntil([&] { return bar->value() == 0; }));
    EXPECT_FALSE(vertical.promptShown());
}

TEST(ZTScrollContainer, ScrollToBottomLandsAtTheEndOfNewContent)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->addWidget(tallContent(400));
    ZTScrollContainer container(column, {.scrollToBottomDelay = 5ms});
    container.resize(200, 300);
    container.show();
    ASSERT_TRUE(waitUntil([&] { return container.verticalScrollBar()->maximum() > 0; }));
    layout->addWidget(tallContent(1000)); // new content, not yet laid out
    container.doScrollToBottom();
    // The old range is only a little over 100, the new one above 1000. Waiting for the range first
    // keeps the next wait from passing on a value that sits at the old end.
    ASSERT_TRUE(waitUntil([&] { return container.verticalScrollBar()->maximum() > 1000; }));
    ASSERT_TRUE(waitUntil([&] {
        return container.verticalScrollBar()->value() == container.verticalScrollBar()->maximum();
    }));
}

TEST(ZTScrollContainer, DragsWithTheMouse)
{
    auto *content = new QLabel(QStringLiteral("drag me"));
    content->setMinimumHeight(3000);
    ZTScrollContainer container(content);
    container.resize(200, 300);
    container.show();
    ASSERT_TRUE(waitUntil([&] { return container.verticalScrollBar()->maximum() > 0; }));
    QWidget *viewport = container.viewport();
    // Moves with the button held, sent by hand (QTest's moves carry no buttons).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 250),
                      viewport->mapToGlobal(QPointF(50, 250)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    for (int y : {240, 200, 150}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(50, y), viewport->mapToGlobal(QPointF(50, y)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    // The pointer went up from 250 to 150, so the content follows it by 100 and the offset grows
    // from 0 to 100. sendEvent delivers at once, so no wait is needed.
    EXPECT_EQ(container.verticalScrollBar()->value(), 100);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 150),
                        viewport->mapToGlobal(QPointF(50, 150)), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &release);
}

TEST(ZTDelayedBuilder, PlaceholderThenTheBuiltControlOnce)
{
    int calls = 0;
    auto *placeholder = new QLabel(QStringLiteral("wait"));
    ZTDelayedBuilder builder(
        [&] {
            ++calls;
            return new QLabel(QStringLiteral("built"));
        },
        20ms, placeholder);
    EXPECT_EQ(builder.current(), placeholder);
    EXPECT_EQ(builder.built(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return builder.built() != nullptr; }));
    EXPECT_EQ(builder.current(), builder.built());
    builder.update();
    QTest::qWait(40);
    EXPECT_EQ(calls, 1);

    ZTDelayedBuilder bare([] { return new QLabel; }, 5ms);
    EXPECT_NE(dynamic_cast<ZTNothing *>(bare.current()), nullptr);
}

// Sizes are compared when the posted work runs, against the last size reported. Going 100x20,
// 120x30, 100x20 within one turn ends where it began and reports nothing, while 120x20 differs and
// is reported once.
TEST(ZTMeasureSize, ReportsOncePerChangeAfterTheFrame)
{
    std::vector<QSize> reports;
    auto *child = new QWidget;
    ZTMeasureSize probe(child, [&](QSize s) { reports.push_back(s); });
    probe.resize(100, 20);
    probe.show();
    EXPECT_TRUE(reports.empty()); // not during the layout itself
    QCoreApplication::processEvents();
    ASSERT_EQ(reports, (std::vector<QSize>{{100, 20}}));
    probe.resize(100, 20);
    probe.resize(120, 30);
    probe.resize(100, 20); // back before the frame: no change to report
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<QSize>{{100, 20}}));
    probe.resize(120, 20);
    EXPECT_EQ(reports.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, (std::vector<QSize>{{100, 20}, {120, 20}}));
    // Not visible: laid out but not painted.
    ASSERT_NE(child->graphicsEffect(), nullptr);
    ZTMeasureSize shown(new QWidget, {}, true);
    EXPECT_EQ(shown.child()->graphicsEffect(), nullptr);
}

TEST(ZTFocusGroup, TabFollowsTheBuildOrder)
{
    QWidget window;
    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);
    // Built first, placed last on the screen.
    auto *a = new QLineEdit;
    auto *b = new QLineEdit;
    auto *c = new QLineEdit;
    auto *grid = new QGridLayout;
    grid->addWidget(c, 0, 0);
    grid->addWidget(a, 2, 0);
    grid->addWidget(b, 1, 0);
    // Parenting by hand in the order a, b, c fixes their order among the children of inner;
    // otherwise addLayout would adopt them in the order the grid took them: c, a, b.
    a->setParent(inner);
    b->setParent(inner);
    c->setParent(inner);
    layout->addLayout(grid);
    QWidget::setTabOrder(c, b);
    QWidget::setTabOrder(b, a); // scrambled on purpose
    auto *group = new ZTFocusGroup(inner);
    (new QVBoxLayout(&window))->addWidget(group);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window) || true);
    EXPECT_EQ(a->nextInFocusChain(), b);
    EXPECT_EQ(b->nextInFocusChain(), c);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c);
}

namespace {
class Counter final : public ZTChangeNotifier
{
public:
    int value = 0;
    void bump()
    {
        // The value changes before listeners are told, so a rebuild reads the new one.
        ++value;
        notifyListeners();
    }
};
} // namespace

TEST(ZTOptionalConsumer, FallbackWithoutAProviderElseTheBuiltControl)
{
    QWidget host;
    // Nothing under host provides a Counter, so there is no object to build from. Without a
    // fallback the consumer holds a ZTNothing, and its maximum size of 0 by 0 takes no room.
    auto *missing = new ZTOptionalConsumer<Counter>(&host, [](Counter &) { return new QLabel; });
    EXPECT_NE(dynamic_cast<ZTNothing *>(missing->content()), nullptr);
    EXPECT_EQ(missing->maximumSize(), QSize(0, 0));
    auto *fallback = new QLabel(QStringLiteral("none"));
    auto *withFallback = new ZTOptionalConsumer<Counter>(
        &host, [](Counter &) { return new QLabel; }, {.fallback = fallback});
    EXPECT_EQ(withFallback->content(), fallback);

    QWidget provided;
    auto *scope = new ZTProvider(&provided);
    Counter *counter =
        scope->provide<Counter>([](const ZTProvider &) { return std::make_shared<Counter>(); });
    auto *consumer = new ZTOptionalConsumer<Counter>(
        &provided, [](Counter &c) { return new QLabel(QString::number(c.value)); });
    // Looks content() up afresh on every call, because a rebuild makes a new label and a stored
    // pointer could be left dangling.
    auto text = [&] { return qobject_cast<QLabel *>(consumer->content())->text(); };
    EXPECT_EQ(text(), "0");
    counter->bump();
    ASSERT_TRUE(waitUntil([&] { return text() == QStringLiteral("1"); }));
}

TEST(ZTLinearProgressIndicator, FillsValueOverMaximumClampedToTheBar)
{
    // The fraction is value / maximum held between 0 and 1: 150 of 100 gives 1, -1 gives 0, and a
    // maximum of 0 gives 0 instead of a division by zero. 50 of 200 gives 0.25, which fills 50 of
    // the 200 pixels.
    const struct
    {
        double value;
        double maximum;
        double fraction;
    } cases[] = {
        {40, 100, 0.4}, {0, 100, 0}, {100, 100, 1},   {150, 100, 1},
        {-1, 100, 0},   {5, 0, 0},   {50, 200, 0.25},
    };
    ZTLinearProgressIndicator bar({.color = Qt::green,
                                   .backgroundColor = std::nullopt,
                                   .value = 0,
                                   .maximum = 100,
                                   .width = 200});
    EXPECT_EQ(bar.size(), QSize(200, 10));
    EXPECT_EQ(bar.backgroundColor(), QColor::fromRgba(0xFFEAEAEA));
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        bar.setMaximum(c.maximum);
        bar.setValue(c.value);
        EXPECT_DOUBLE_EQ(bar.fraction(), c.fraction);
        EXPECT_DOUBLE_EQ(bar.filledWidth(), c.fraction * 200);
    }
}

// WA_OpaquePaintEvent promises Qt that the widget paints all of its pixels, so Qt skips what lies
// behind. The flag must follow the background's alpha: set on a translucent bar, it would let
// stale pixels show through.
TEST(ZTLinearProgressIndicator, AnOpaqueBackgroundCoversTheBoxSoNothingBehindIsRepainted)
{
    const struct
    {
        const char *name;
        std::optional<QColor> background;
        bool opaque;
    } cases[] = {
        {"default", std::nullopt, true},
        {"translucent", QColor(0, 0, 0, 128), false},
        {"opaque", QColor(Qt::white), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZTLinearProgressIndicator bar(
            {.color = Qt::green, .backgroundColor = c.background, .value = 40, .width = 50});
        EXPECT_EQ(bar.testAttribute(Qt::WA_OpaquePaintEvent), c.opaque);
        // Made translucent and back: the promise follows the colours.
        bar.setColors(Qt::green, QColor(0, 0, 0, 0));
        EXPECT_FALSE(bar.testAttribute(Qt::WA_OpaquePaintEvent));
        bar.setColors(Qt::green, c.background);
        EXPECT_EQ(bar.testAttribute(Qt::WA_OpaquePaintEvent), c.opaque);
        if (!c.opaque)
            continue;
        // The promise holds: every pixel of the box is painted, none is left see-through.
        QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // DrawChildren alone leaves out DrawWindowBackground, so Qt does not fill the image itself
        // and hide a pixel that the bar missed.
        bar.render(&image, {}, {}, QWidget::DrawChildren);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << x << "," << y;
    }
}

TEST(ZTBoxLayouts, FirstLayoutAtShowPostsNoRequestAndLaysOutAsQtDoes)
{
    // A layout request reaching the owner shows up in its event filter once posted events go.
    class Requests final : public QObject
    {
    public:
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++count;
            // False lets the request go on to the owner, so counting does not stop the layout.
            return false;
        }
    };
    // atShow saves the request because the show itself will lay the owner out. An owner already
    // visible has no show to come, so there the request is still posted.
    const struct Case
    {
        const char *name;
        ZTFirstLayout first;
        bool shownBefore; // the owner is visible when it takes the layout
        bool requested;
    } cases[] = {
        {"Qt's request", ZTFirstLayout::requested, false, true},
        {"at show", ZTFirstLayout::atShow, false, false},
        {"at show, owner shown already: requested", ZTFirstLayout::atShow, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.resize(300, 40);
        if (c.shownBefore) {
            owner.show();
            ASSERT_TRUE(waitUntil([&owner] { return owner.isVisible(); }));
        }
        Requests requests;
        // Installed after the optional early show, so that requests from showing the owner are not
        // counted.
        owner.installEventFilter(&requests);
        QHBoxLayout *row = tightRow(&owner, 4, c.first);
        auto *first = new QWidget;
        auto *second = new QWidget;
        for (QWidget *child : {first, second}) {
            child->setFixedSize(50, 20);
            row->addWidget(child);
        }
        row->addStretch(1);
        QCoreApplication::sendPostedEvents(&owner, QEvent::LayoutRequest);
        EXPECT_EQ(requests.count > 0, c.requested);
        owner.show();
        // The first child takes 0 to 50 and the spacing 4, so the second starts at 54.
        EXPECT_TRUE(waitUntil([&] { return second->isVisible() && second->x() == 54; }));
        EXPECT_EQ(first->x(), 0);
        EXPECT_EQ(second->size(), QSize(50, 20));
        // Settled once, the layout follows later changes as any other does.
        auto *third = new QWidget;
        third->setFixedSize(30, 20);
        // Index 2 is in front of the stretch, so the third child follows the second at 54 + 50 + 4
        // = 108.
        row->insertWidget(2, third);
        EXPECT_TRUE(waitUntil([&] { return third->isVisible() && third->x() == 108; }));
    }
}
