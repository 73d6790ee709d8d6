/*
 * Checks the layout controls by building real widgets and reading back their geometry, colours and
 * text. The icon buttons are probed through their transform alone, while the hover builder, the
 * splitter and one button get synthetic mouse or hover events. Callbacks append to local lists or
 * counters, and the expectations compare those records with the state the widgets report. The
 * splitter tests depend on order: the list of heard weights is shared by two splitters, so it must
 * be found empty before the second one is dragged.
 */
#include "widgets/layout/zt_layout_controls.h"

#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace zt;

namespace {

// Maps a point given as an offset from the button's centre and returns the result as an offset
// again. A transform about the top left corner would add a shift here and fail the comparison. The
// size hint stands for the size, so the button needs no show.
QPointF relative(const ZTTransformedIconButton &button, QPointF fromCentre)
{
    const QPointF centre = QRectF(QPointF(0, 0), QSizeF(button.sizeHint())).center();
    return button.iconTransform().map(centre + fromCentre) - centre;
}

// Compares with a tolerance, since the mapped coordinates are floating point.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

TEST(ZTLayoutControls, RotatedAndMirroredIconsTurnAboutTheirCentre)
{
    struct Row
    {
        double degrees;
        QPointF right; // where a point right of the centre goes
    };
    // The y axis points down, so 90 degrees takes (10, 0) to (0, 10), a clockwise turn on the
    // screen.
    for (const Row &row :
         {Row{0, {10, 0}}, Row{90, {0, 10}}, Row{180, {-10, 0}}, Row{270, {0, -10}}}) {
        const ZTRotated rotated({.icon = ZTControlIcons::arrowRight}, row.degrees);
        EXPECT_TRUE(near(relative(rotated, {10, 0}), row.right)) << row.degrees;
    }
    const ZTFlippedHorizontal flipped({.icon = ZTControlIcons::arrowRight});
    EXPECT_TRUE(near(relative(flipped, {10, 0}), {-10, 0}));
    // The vertical offset must stay, which tells a mirror from a half turn: that would give (0,
    // -10).
    EXPECT_TRUE(near(relative(flipped, {0, 10}), {0, 10}));
    int pressed = 0;
    // A tooltip callback that returns an empty text must count as no tooltip.
    ZTRotated button({.onPressed = [&] { ++pressed; }, .tooltip = [] { return QString(); }}, 90);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button.hasTooltip());
}

TEST(ZTLayoutControls, TheHoverBuilderBuildsOnlyWhenTheFlagChanges)
{
    QList<bool> built;
    ZTHoverHandleBuilder hover([&](bool hovering) {
        built.append(hovering);
        return new QLabel(hovering ? QStringLiteral("over") : QStringLiteral("away"));
    });
    hover.resize(100, 40);
    hover.show();
    const QPointF at(10, 10);
    QHoverEvent move(QEvent::HoverMove, at, at, at);
    // Each event is sent twice; the second of a pair leaves the flag as it is and must build
    // nothing.
    QApplication::sendEvent(&hover, &move);
    QApplication::sendEvent(&hover, &move);
    QHoverEvent leave(QEvent::HoverLeave, at, at, at);
    QApplication::sendEvent(&hover, &leave);
    QApplication::sendEvent(&hover, &leave);
    // The first false is the build before any event; the four events add just true and false.
    EXPECT_EQ(built, (QList<bool>{false, true, false}));
    EXPECT_FALSE(hover.isHovering());
    EXPECT_EQ(qobject_cast<QLabel *>(hover.child())->text(), "away");
}

TEST(ZTLayoutControls, SplitCardAndDebugBox)
{
    QList<QList<double>> heard;
    ZTSplitView split({.children = {new QLabel("tree"), new QLabel("files")},
                       .weights = {0.25, 0.75},
                       .onWeightChanged = [&](const QList<double> &w) { heard << w; }});
    // With the 7 pixel handle, 807 leaves 800 for the children and 0.25 gives 200; 1207 leaves
    // 1200 and gives 300.
    split.resize(807, 200);
    split.show();
    // The weights hold from the show on, also for a width the first layout gives later.
    EXPECT_NEAR(split.weights().first(), 0.25, 0.01) << "before the event loop turns";
    split.resize(1207, 200);
    EXPECT_NEAR(split.weights().first(), 0.25, 0.01) << "a new width before the loop turns";
    QApplication::processEvents();
    EXPECT_EQ(split.handleWidth(), 7);
    EXPECT_NEAR(split.weights().first(), 0.25, 0.01);
    EXPECT_TRUE(heard.isEmpty()) << "applying the weights is no move of the user's";

    // A drag of the divider stays within the limits the owner gave.
    ZTSplitView limited({.children = {new QLabel("tree"), new QLabel("files")},
                         .weights = {0.3, 0.7},
                         .onWeightChanged = [&](const QList<double> &w) { heard << w; },
                         .minimumWeight = 0.1,
                         .maximumWeight = 0.9});
    limited.resize(1007, 200);
    limited.show();
    QApplication::processEvents();
    QSplitterHandle *handle = limited.handle(1);
    // Presses the handle at its centre, moves and releases. The move event is made by hand so that
    // it carries the held left button. Positions are mapped from the splitter anew in each call,
    // because the handle itself has moved since the last one.
    const auto dragTo = [&](int x) {
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        const QPoint local(x, 100);
        QMouseEvent move(QEvent::MouseMove, handle->mapFrom(&limited, local),
                         limited.mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(&limited, local));
        return limited.weights().first();
    };
    // Of 1000 usable pixels, x = 2 would be a weight near 0.002 and is held at 0.1; x = 1000 is
    // held at 0.9. The tolerance of 0.01 is 10 pixels, room for where in the handle the press
    // fell.
    EXPECT_NEAR(dragTo(2), 0.1, 0.01);
    EXPECT_NEAR(dragTo(1000), 0.9, 0.01);
    EXPECT_NEAR(dragTo(500), 0.5, 0.01);
    ASSERT_FALSE(heard.isEmpty());
    EXPECT_NEAR(heard.last().first(), 0.5, 0.01);

    ZTCard card({.child = new QLabel("card")});
    EXPECT_EQ(card.borderColor().rgba(), 0xFFCFD8DCu);
    EXPECT_EQ(card.borderWidth(), 1);
    EXPECT_EQ(card.background(), ThemeQt::current().canvasColor);
    card.setSelected(true);
    EXPECT_EQ(card.borderColor(), ThemeQt::current().primaryColor);
    EXPECT_EQ(card.borderWidth(), 2);
    EXPECT_EQ(card.background(), ThemeQt::current().highlightColor);

    // The default locale is process wide: it is English for the compared text and is set to the
    // system's afterwards.
    QLocale::setDefault(QLocale(QLocale::English));
    const ZTDebugContainer debug(QStringLiteral("4f2a"));
    EXPECT_EQ(debug.text(), "Validation 4f2a");
    QLocale::setDefault(QLocale::system());
}
