/*
 * Tests the brand cards over generated documents: how many cards a filter leaves and how high
 * their area grows, which chips a card gets and what pressing one hands on, and how the filter box
 * delays its callback. The first two tests call the widgets' methods directly, without showing
 * them; the last types into a shown box and waits.
 */
#include "widgets/metadata/zt_brand_list_cards.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace brand_list_cards_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A list of `count` brands named "Merk <i>", the second "Café Noir", with total 12 each and the
// slots "Koffie" (active), "Oud" (inactive) and "Thee" (active).
JsonBlob brands(int count)
{
    // Index 1 gets the accented name, so brands(7) holds six "Merk" names and brands(1) holds just
    // "Merk 0".
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const QString name = i == 1 ? u"Café Noir"_s : u"Merk %1"_s.arg(i);
        items.append(u"{\"name\":\"%1\",\"total\":12,\"values\":[1,2,3,0,0]}"_s.arg(name));
    }
    return JsonBlob::fromString(u"{\"items\":[%1],\"names\":[\"Koffie\",\"Oud\",\"Thee\"],"
                                "\"actives\":[true,false,true]}"_s.arg(items.join(u',')));
}

TEST(ZTBrandList, CardAreaFitsAtMostThreeMatchesAndFiltersFoldDiacritics)
{
    struct Case
    {
        int brands;
        QString filter;
        int cards;
        int height;
    };
    // A card takes 160 of height and the area stops growing at three: 2 cards give 320, 6 or 7
    // give 480, none gives 0. The filter overlooks case, accents and extra spaces.
    const Case cases[] = {
        {7, u""_s, 7, 480},     {2, u""_s, 2, 320},
        {7, u"cafe"_s, 1, 160}, {7, u"  CAFÉ   noir "_s, 1, 160},
        {7, u"merk"_s, 6, 480}, {0, u""_s, 0, 0},
    };
    for (const Case &c : cases) {
        ZTBrandList list({.value = brands(c.brands)});
        list.ON_FilterChange(c.filter);
        EXPECT_EQ(list.cards().size(), c.cards) << c.brands << c.filter.toStdString();
        EXPECT_EQ(list.cardArea()->height(), c.height) << c.brands << c.filter.toStdString();
        // The box is disabled by a list without brands.
        EXPECT_EQ(list.filterBox()->disabledWrapper()->isDisabledFlag(), c.brands == 0);
    }
}

TEST(ZTBrandList, ChipsFollowTheActiveSlotsAndHandTheirAmountOn)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::optional<qint64> handed;
    ZTBrandList list({.value = brands(1), .onAmount = [&](qint64 amount) { handed = amount; }});
    ASSERT_EQ(list.cards().size(), 1);
    const QList<ZTBrandListItemButton *> chips = list.cards().at(0)->chips();
    // One chip for the total and one for each active slot; "Oud" is inactive and gets none.
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips.at(0)->label(), u"Total"_s);
    EXPECT_EQ(chips.at(1)->label(), u"Koffie"_s);
    EXPECT_EQ(chips.at(2)->label(), u"Thee"_s);
    // "Thee" is the third slot, so it keeps the third of the values 1, 2, 3 although its chip
    // follows that of the first slot.
    EXPECT_EQ(chips.at(2)->amount(), 3);
    chips.at(0)->press();
    EXPECT_EQ(handed, 12);
    QLocale::setDefault(before);
}

TEST(ZTBrandList, FilterBoxHandsOnOnceAfterTheLastKey)
{
    QStringList handed;
    ZTBrandListFilterSimple box(
        {.onChange = [&](const QString &text) { handed.append(text); }, .delay = 200ms});
    box.show();
    QTest::keyClicks(box.input()->findChild<QLineEdit *>(), u"caf e"_s);
    // Checked right after the last key, while the 200 ms delay still runs.
    EXPECT_TRUE(handed.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !handed.isEmpty(); }));
    // Five keys lead to one call with the whole text, its space included.
    EXPECT_EQ(handed, QStringList{u"caf e"_s});
}

} // namespace brand_list_cards_test
} // namespace zt
