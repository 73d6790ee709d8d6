#include "../lists_test_support.h"

#include "core/models/zt_paging_model.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/record_selection/zt_record_selector.h"
#include "widgets/record_selection/zt_view_type_selector.h"

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

QList<qint64> range(qint64 from, qint64 to)
{
    QList<qint64> out;
    for (qint64 id = from; id <= to; ++id)
        out.append(id);
    return out;
}

TEST(RecordSelection, TheViewTypeSelectorOffersTheOwnersViewsAndHandsBackTheChoice)
{
    const EnglishTexts english;
    QList<ViewType> chosen;
    ZTViewTypeSelector selector(
        {.viewType = ViewType::table,
         .viewTypes = {ViewType::table, ViewType::tile, ViewType::shop, ViewType::form},
         .onChanged = [&chosen](ViewType v) { chosen.append(v); }});
    const ZTDropdown::Options &options = selector.dropdown()->options();
    EXPECT_EQ(options.icon, ZTControlIcons::viewTable);
    ASSERT_EQ(options.options.size(), 3) << "a view without a label is not offered";
    EXPECT_TRUE(options.options[0].disabled);
    EXPECT_FALSE(options.options[1].disabled);
    EXPECT_EQ(options.options[1].label(), u"Tiles"_s);
    EXPECT_EQ(options.options[2].icon, ZTControlIcons::viewUnhandled);
    EXPECT_EQ(options.options[2].label(), u"Shop"_s);
    options.options[1].onSelect(options.options[1].value);
    EXPECT_EQ(chosen, QList<ViewType>{ViewType::tile});
    EXPECT_EQ(options.tooltip(), u"View mode"_s);

    ZTDropdown *before = selector.dropdown();
    selector.setViewType(ViewType::tile);
    EXPECT_NE(selector.dropdown(), before) << "made anew for another view";
    EXPECT_EQ(selector.dropdown()->options().icon, ZTControlIcons::viewTile);
}

// 120 records, 37 of them through the filters; 5 selected on another page and 200 outside the
// filters.
TEST(RecordSelection, TheRecordSelectorActsOnTheFilteredIdsOfEveryPage)
{
    const EnglishTexts english;
    QWidget host;
    auto *scope = new ZTProvider(&host);
    ZTPagingModel *paging = scope->provide<ZTPagingModel>(
        [](const ZTProvider &) { return std::make_shared<ZTPagingModel>(5, 10); });
    auto *selection = scope->provide<ZTSelectedItemsModel<CorvaneFile>>([](const ZTProvider &) {
        return std::make_shared<ZTSelectedItemsModel<CorvaneFile>>(false, nullptr);
    });
    paging->setData(range(1, 37), range(1, 37), range(1, 120));
    ZTRecordSelector<CorvaneFile> selector(&host);
    int told = 0;
    QObject::connect(selection, &ZTChangeNotifier::changed, [&told] { ++told; });

    selector.selectAll();
    EXPECT_EQ(selection->selectedIds(), range(1, 37)) << "every filtered record, single mode too";
    selection->doSelectAll({5, 200});
    selector.toggleSelection();
    QList<qint64> toggled = {200};
    for (qint64 id : range(1, 37)) {
        if (id != 5)
            toggled.append(id);
    }
    EXPECT_EQ(selection->selectedIds(), toggled) << "ids outside the filters stay";
    selector.toggleSelection();
    EXPECT_EQ(selection->selectedIds(), (QList<qint64>{200, 5}));
    selector.selectNone();
    const int afterNone = told;
    selector.selectNone();
    EXPECT_EQ(told, afterNone) << "an empty selection tells nobody";
    EXPECT_EQ(selector.dropdown()->options().options.size(), 3);
    EXPECT_EQ(selector.dropdown()->options().options[2].label(), u"Toggle selection"_s);

    // Without the models above it, a choice does nothing.
    ZTRecordSelector<CorvaneFile> alone;
    alone.selectAll();
}

} // namespace
} // namespace zt::lists_test
