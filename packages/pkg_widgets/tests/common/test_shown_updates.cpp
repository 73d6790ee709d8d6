#include "pkg_widgets/common/zt_shown_updates.h"
#include "zt_until.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace zt;

namespace {

// A leaf that fills itself with its colour and counts its paints.
class Swatch final : public QWidget
{
public:
    explicit Swatch(QColor colour)
        : colour(colour)
    {
        setFixedSize(40, 20);
    }
    QColor colour;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), colour);
        ++paints;
    }
};

// A column of swatches that takes their updates when shown; marked, it also makes the boxes
// inside it leave theirs to it.
class Column final : public QWidget
{
public:
    explicit Column(bool marked)
    {
        if (marked)
            awaitShownChildrenUpdates(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    void add(QWidget *child) { static_cast<QVBoxLayout *>(layout())->addWidget(child); }
    bool marked() const { return property(shown_updates::kAwaitingShow).isValid(); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        takeShownChildrenUpdates(this, [this] { ++settled; });
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        if (marked())
            awaitShownChildrenUpdates(this);
    }

public:
    int settled = 0;
};

// What the window shows on screen at a point of the widget (the flushed pixels, not a fresh
// rendering).
QColor onScreen(QWidget &window, QWidget &widget)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    return shown.pixelColor(widget.mapTo(&window, QPoint(20, 10)));
}

struct Case
{
    const char *name;
    bool outerMarked; // the outer column awaits its show and takes its children's updates
    bool innerLater;  // the inner column is added once the outer shows
    bool ownOff;      // one swatch has turned its own updates off
};

class ShownUpdatesTest : public ::testing::TestWithParam<Case>
{};

// Columns shown into a shown window, nested, one made after the other showed: every swatch in
// sight reaches the screen, every widget takes updates again (but one that turned its own off),
// a swatch changed later repaints, and the settle ran once per show.
TEST_P(ShownUpdatesTest, EverySwatchReachesTheScreenAndLaterChangesStillDo)
{
    const Case c = GetParam();
    QWidget window;
    auto *host = new QVBoxLayout(&window);
    window.resize(200, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *outer = new Column(c.outerMarked);
    QList<Swatch *> swatches;
    auto fill = [&swatches](Column *column, int count, QColor colour) {
        for (int i = 0; i < count; ++i) {
            swatches.append(new Swatch(colour));
            column->add(swatches.last());
        }
    };
    fill(outer, 4, Qt::red);
    auto *inner = new Column(false);
    fill(inner, 4, Qt::blue);
    if (c.ownOff)
        swatches.first()->setUpdatesEnabled(false);
    if (!c.innerLater)
        outer->add(inner);
    host->addWidget(outer);
    Swatch *outerLast = swatches.at(3);
    ASSERT_TRUE(waitUntil([&] { return outer->isVisible() && outerLast->paints > 0; }));
    if (c.innerLater) {
        outer->add(inner);
        ASSERT_TRUE(waitUntil([&] { return swatches.last()->paints > 0; }));
    }
    for (Swatch *swatch : std::as_const(swatches)) {
        if (swatch == swatches.first() && c.ownOff)
            continue;
        EXPECT_EQ(onScreen(window, *swatch), swatch->colour) << c.name;
        EXPECT_TRUE(swatch->updatesEnabled()) << c.name;
    }
    EXPECT_EQ(swatches.first()->updatesEnabled(), !c.ownOff) << c.name;
    EXPECT_TRUE(outer->updatesEnabled() && inner->updatesEnabled()) << c.name;
    EXPECT_FALSE(outer->property(shown_updates::kAwaitingShow).toBool()) << c.name;
    EXPECT_EQ(outer->settled, 1) << c.name;
    EXPECT_EQ(inner->settled, 1) << c.name;

    Swatch *changed = swatches.last();
    changed->colour = Qt::green;
    changed->update();
    EXPECT_TRUE(waitUntil([&] { return onScreen(window, *changed) == QColor(Qt::green); }))
        << c.name;

    // Hidden and shown again, the marked column takes the updates again.
    outer->hide();
    EXPECT_EQ(outer->property(shown_updates::kAwaitingShow).toBool(), c.outerMarked) << c.name;
    changed->colour = Qt::yellow;
    outer->show();
    EXPECT_TRUE(waitUntil([&] { return onScreen(window, *changed) == QColor(Qt::yellow); }))
        << c.name;
    EXPECT_TRUE(outer->updatesEnabled() && inner->updatesEnabled()) << c.name;
    EXPECT_EQ(outer->settled, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shows, ShownUpdatesTest,
                         ::testing::Values(Case{"plain", false, false, false},
                                           Case{"marked", true, false, false},
                                           Case{"inner later", true, true, false},
                                           Case{"own updates off", false, false, true},
                                           Case{"marked, own off", true, false, true}),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
                             return name.toStdString();
                         });

} // namespace
