/*
 * Checks where gaps fall in a list of expansion panels and how a click on a header opens or closes
 * one. The gap rule is tested alone through a static function; the rest runs on a shown list.
 * There the test owns the open flags: a click reaches the callback, which records it, flips the
 * flag and hands newly built panels back to the list. Events are processed after a click before
 * visibility is read.
 */
#include "pkg_widgets/panels/zt_expansion_panel_list.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

TEST(ZTExpansionPanelList, GapsStandAroundOpenPanelsOnly)
{
    struct Row
    {
        const char *name;
        QList<bool> expanded;
        QList<int> items; // -1: a gap
    };
    // A gap stands between two neighbours when at least one of them is open, and none at either
    // end: false, true, true, false gives 0, -1, 1, -1, 2, -1, 3.
    const Row rows[] = {
        {"none", {}, {}},
        {"all closed", {false, false}, {0, 1}},
        {"the first open", {true, false}, {0, -1, 1}},
        {"the middle open", {false, true, false}, {0, -1, 1, -1, 2}},
        {"two adjacent open", {false, true, true, false}, {0, -1, 1, -1, 2, -1, 3}},
        {"the last open", {false, true}, {0, -1, 1}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ZTExpansionPanelList::items(row.expanded), row.items) << row.name;
}

TEST(ZTExpansionPanelList, TheWholeHeaderIsTheTapTargetAndKeepsItsMinimumHeight)
{
    QList<std::pair<int, bool>> asked;
    QList<bool> flags{false, true};
    QWidget window;
    ZTExpansionPanelList *list = nullptr;
    // Builds the panels from the current flags. The first call runs while list is still null and
    // makes new bodies; later calls pass the list's own body widgets back in, so a panel keeps its
    // body across updates.
    auto panels = [&] {
        QList<ZTExpansionPanel> out;
        for (int i = 0; i < flags.size(); ++i) {
            out.append(
                {.headerBuilder =
                     [i](bool expanded) {
                         return new QLabel(
                             QStringLiteral("Section %1%2").arg(i).arg(expanded ? " (open)" : ""));
                     },
                 .body = list ? list->body(i) : new QLabel(QStringLiteral("body")),
                 .expanded = flags.at(i)});
        }
        return out;
    };
    list = new ZTExpansionPanelList({.children = panels(),
                                     .expansionCallback =
                                         [&](int index, bool expanded) {
                                             asked.append({index, expanded});
                                             // The callback gets the state before the click: panel
                                             // 1, which is open, reports true, so its flag becomes
                                             // false.
                                             flags[index] = !expanded;
                                             list->setPanels(panels());
                                         },
                                     .headerMinHeight = 24},
                                    &window);
    window.resize(400, 400);
    list->resize(400, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_GE(list->headerRow(0)->height(), 24);
    EXPECT_FALSE(list->body(0)->isVisible());
    EXPECT_TRUE(list->body(1)->isVisible());
    ASSERT_EQ(list->gaps().size(), 1);
    EXPECT_EQ(list->gaps().first()->height(), ZTExpansionPanelList::kGap);

    // The arrow's place at the right end acts like any other place of the row.
    QWidget *header = list->headerRow(1);
    QTest::mouseClick(header, Qt::LeftButton, {},
                      QPoint(header->width() - 12, header->height() / 2));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), std::make_pair(1, true));
    QApplication::processEvents();
    EXPECT_FALSE(list->body(1)->isVisible());
    EXPECT_TRUE(list->gaps().isEmpty());
    QTest::mouseClick(list->headerRow(0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(asked.last(), std::make_pair(0, false));
    QApplication::processEvents();
    EXPECT_TRUE(list->body(0)->isVisible());
    // It fades in over 200 ms, then stands without an effect.
    EXPECT_NE(list->body(0)->graphicsEffect(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->body(0)->graphicsEffect() == nullptr; }, 2000));

    ZTExpansionPanelList empty({});
    EXPECT_EQ(empty.panelCount(), 0);
}
