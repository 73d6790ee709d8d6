/*
 * Checks the floating buttons and the small circular buttons by showing real widgets and comparing
 * colour, icon, size, label and visibility with expected values, mostly from tables. Labels depend
 * on the default locale, which the first test switches while a button exists and then sets back to
 * the system's. Clicks are counted in a variable the callbacks capture by reference.
 */
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/fabs/zt_fabs.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

TEST(ZTFab, EachButtonShowsByItsRowAndLabelsTheCountInTheCurrentLanguage)
{
    struct Row
    {
        const char *name;
        ZTFabKind kind;
        ZTFabOptions options;
        bool shown;
        QRgb background;
        ZTIcons icon;
        double elevation;
        QString english;
        QString dutch;
    };
    // A count of 0 hides the edit and folder kinds, while the add kinds show without a count. The
    // label belongs to edit alone: 3 of many gives "3 Selected", but a folder button with 2 stays
    // without text.
    const Row rows[] = {
        {"add", ZTFabKind::add, {}, true, 0xFF198754, ZTControlIcons::add, 1, "", ""},
        {"edit, none selected",
         ZTFabKind::edit,
         {.count = 0, .multipleSelect = true},
         false,
         0xFFDC3545,
         ZTControlIcons::edit,
         6,
         "",
         ""},
        {"edit, one",
         ZTFabKind::edit,
         {.count = 1},
         true,
         0xFFDC3545,
         ZTControlIcons::edit,
         6,
         "",
         ""},
        {"edit, three of many",
         ZTFabKind::edit,
         {.count = 3, .multipleSelect = true},
         true,
         0xFFDC3545,
         ZTControlIcons::edit,
         6,
         "3 Selected",
         "3 Geselecteerd"},
        {"folder, none",
         ZTFabKind::folder,
         {.count = 0},
         false,
         0xFFDC3545,
         ZTFileIcons::folder,
         6,
         "",
         ""},
        {"folder, two",
         ZTFabKind::folder,
         {.count = 2, .multipleSelect = true},
         true,
         0xFFDC3545,
         ZTFileIcons::folder,
         6,
         "",
         ""},
        {"inline", ZTFabKind::inlineAdd, {}, true, 0xFF198754, ZTControlIcons::add, 6, "", ""},
    };
    for (const Row &row : rows) {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *fab = new ZTFab(row.kind, row.options);
        layout->addWidget(fab);
        window.show();
        EXPECT_EQ(fab->isVisible(), row.shown) << row.name;
        EXPECT_EQ(fab->background().rgba(), row.background) << row.name;
        EXPECT_EQ(fab->icon(), row.icon) << row.name;
        EXPECT_EQ(fab->elevation(), row.elevation) << row.name;
        QLocale::setDefault(QLocale(QLocale::English));
        EXPECT_EQ(fab->label(), row.english) << row.name;
        // The same button is asked again after the switch, so its label must be worked out from
        // the current locale and not kept from when it was made.
        QLocale::setDefault(QLocale(QLocale::Dutch));
        EXPECT_EQ(fab->label(), row.dutch) << row.name;
        EXPECT_FALSE(fab->hasTooltip());
        if (!row.shown)
            EXPECT_EQ(window.sizeHint().width(),
                      layout->contentsMargins().left() + layout->contentsMargins().right())
                << "a hidden button takes no space";
    }
    QLocale::setDefault(QLocale::system());

    // Round 56 wide; extended wider than round; a press calls the callback once.
    int pressed = 0;
    // Starts round because one item is selected without multiple selection. Turning that on
    // extends the button even though the count is still 1.
    ZTEditFab fab({.onPressed = [&] { ++pressed; }, .count = 1});
    fab.show();
    EXPECT_EQ(fab.shape().size(), QSizeF(56, 56));
    fab.setMultipleSelect(true);
    EXPECT_TRUE(fab.isExtended());
    EXPECT_GT(fab.shape().width(), 56);
    EXPECT_EQ(fab.shape().height(), 48);
    // The click aims at the middle of the painted shape, as the widget may be larger than it.
    QTest::mouseClick(&fab, Qt::LeftButton, {}, fab.shape().center().toPoint());
    EXPECT_EQ(pressed, 1);
    fab.setCount(0);
    EXPECT_FALSE(fab.isVisible());
}

TEST(ZTCircularButton, A22CircleInA32BoxWithTheOwnersTooltipOrNone)
{
    struct Row
    {
        ZTCircularKind kind;
        QRgb color;
        ZTIcons icon;
    };
    int pressed = 0;
    for (const Row &row : {Row{ZTCircularKind::add, 0xFF4CAF50, ZTControlIcons::add},
                           Row{ZTCircularKind::remove, 0xFFF44336, ZTControlIcons::close},
                           Row{ZTCircularKind::transform, 0xFF2196F3, ZTLayoutIcons::transform}}) {
        ZTCircularButton button(
            row.kind, [&] { ++pressed; }, [] { return QString(); });
        button.show();
        EXPECT_EQ(button.size(), QSize(32, 32));
        EXPECT_EQ(button.shape().size(), QSizeF(22, 22));
        EXPECT_EQ(button.background().rgba(), row.color);
        EXPECT_EQ(button.icon(), row.icon);
        EXPECT_FALSE(button.hasTooltip()) << "an empty text shows no tooltip";
        // A circle 22 wide cannot cover (2, 2) wherever it sits in the box. Even pushed into this
        // corner, its centre (11, 11) is about 12.7 away and its radius is 11.
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2)); // the box is the target
    }
    EXPECT_EQ(pressed, 3);
    // The owner's text serves as tooltip and as accessible name, which a button showing just an
    // icon needs.
    ZTCircularRemoveButton remove([] {}, [] { return QStringLiteral("Remove the field"); });
    EXPECT_TRUE(remove.hasTooltip());
    EXPECT_EQ(remove.accessibleName(), "Remove the field");
}
