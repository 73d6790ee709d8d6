/*
 * Checks the state classes behind the colour, chart, log and configuration test pages without
 * building any widgets. The first tests drive each class directly and compare its state, its
 * signals and the lines it logs, with a seeded generator and a fixed clock where results would
 * otherwise vary. The last one runs the configuration icons over real folder and definition
 * stores, filled through the file system fixture.
 */
#include "../../file_system/tests/file_system_world.h"

#include "core/test_workbench/zt_test_chart_series.h"
#include "core/test_workbench/zt_test_color_state.h"
#include "core/test_workbench/zt_test_configuration_rows.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QSet>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

// Collects the messages one logger writes while act runs. The listener holds a reference to the
// local list, so it is removed before the list is returned.
QStringList traced(const QString &loggerName, const std::function<void()> &act)
{
    QStringList lines;
    const int listener = Logger::addListener([&](const LogRecord &record) {
        if (record.loggerName == loggerName)
            lines.append(record.message);
    });
    act();
    Logger::removeListener(listener);
    return lines;
}

} // namespace

// Black from the Named table at the start, its swatch marked; a pick of the combo box, popup,
// matches or swatches makes the colour current; the palette and the range bar only trace; a
// table change keeps the colour and changes the key of the six remade controls.
TEST(ZTTestColorState, PicksChangeTheColourDragsOnlyTrace)
{
    ZTTestColorState state;
    EXPECT_EQ(state.hex(), u"000000"_s);
    EXPECT_EQ(state.colorspace(), Colorspace::Named);
    EXPECT_EQ(state.controlsKey(), u"000000, Named"_s);
    EXPECT_EQ(ZTTestColorState::kMatchCount, 32);
    EXPECT_EQ(ZTTestColorState::swatches().size(), 24);
    EXPECT_EQ(state.markedSwatch(), 18);

    // The spy is set up before the drags, so a count of 0 shows that none of them emitted changed.
    QSignalSpy changed(&state, &ZTTestColorState::changed);
    const QStringList lines = traced(u"ZTTestCoColor"_s, [&] {
        state.ON_ColorPaletteChanging(u"FF0000"_s);
        state.ON_ColorPaletteChanged(u"FF0000"_s);
        state.ON_ColorRangeChanging(u"00FF00"_s);
        state.ON_ColorRangeChanged(u"00FF00"_s);
        state.ON_ColorClick();
    });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(state.hex(), u"000000"_s);
    EXPECT_EQ(lines,
              (QStringList{u"ON_ColorPaletteChanging(FF0000)"_s,
                           u"ON_ColorPaletteChanged(FF0000)"_s, u"ON_ColorRangeChanging(00FF00)"_s,
                           u"ON_ColorRangeChanged(00FF00)"_s, u"ON_ColorClick"_s}));

    struct Pick
    {
        void (ZTTestColorState::*handler)(const QString &);
        QString hex;
        int swatch;
    };
    // 123456 is not among the swatches and so marks none (-1). The lower-case 8a2be2 shows that a
    // pick is stored in upper case and still finds swatch 23.
    const QList<Pick> picks = {{&ZTTestColorState::ON_ColorSwatchesChanged, u"0000FF"_s, 20},
                               {&ZTTestColorState::ON_ColorMatchesChanged, u"123456"_s, -1},
                               {&ZTTestColorState::ON_ColorChanged, u"8a2be2"_s, 23}};
    for (const Pick &pick : picks) {
        (state.*pick.handler)(pick.hex);
        EXPECT_EQ(state.hex(), pick.hex.toUpper());
        EXPECT_EQ(state.markedSwatch(), pick.swatch) << pick.hex.toStdString();
    }
    EXPECT_EQ(changed.count(), 3);
    // A table change emits once more, making four signals after the three picks. The hex stays,
    // and only the table's part of the key differs.
    state.ON_ColorTableNameChanged(Colorspace::RAL);
    EXPECT_EQ(state.hex(), u"8A2BE2"_s);
    EXPECT_EQ(state.controlsKey(), u"8A2BE2, RAL"_s);
    EXPECT_EQ(changed.count(), 4);
}

// A shift drops the first number and appends a draw of 0 to 4: always ten points.
TEST(ZTTestChartSeries, AShiftKeepsTenPoints)
{
    ZTTestChartSeries series;
    EXPECT_EQ(series.values(), (QList<int>{1, 2, 3, 4, 3, 2, 1, 2, 3, 4}));
    // A fixed seed makes every run draw the same numbers.
    QRandomGenerator random(7);
    series.shift(random);
    // Only the first nine values are known: they are the old ones from the second on. The tenth is
    // the draw, checked by range in the loop below.
    EXPECT_EQ(series.values().mid(0, 9), (QList<int>{2, 3, 4, 3, 2, 1, 2, 3, 4}));
    for (int i = 0; i < 50; ++i) {
        series.shift(random);
        ASSERT_EQ(series.values().size(), 10);
        EXPECT_GE(series.values().last(), 0);
        EXPECT_LE(series.values().last(), 4);
    }
    EXPECT_EQ(series.points().size(), 10);
    // A point's x is its index in the list and its y the value there.
    EXPECT_EQ(series.points().at(3), QPointF(3.0, double(series.values().at(3))));
    EXPECT_EQ(ZTTestChartSeries::axisLabel(2), u"2.0"_s);
}

// Each line has 0 to 29 words, a fresh UUID and the local time text; the store keeps the
// newest lines up to its capacity; the feed's timer runs between start and stop.
TEST(ZTTestLogFeed, LinesAreFreshAndTheStoreIsCapped)
{
    // The clock stands still so that the time text can be compared exactly, and the short period
    // keeps the wait for the timer brief.
    ZTTestLogFeed feed(
        {.period = std::chrono::milliseconds(50), .seed = 11, .capacity = 40, .now = [] {
             return qint64(1767225600000);
         }});
    QSet<QString> ids;
    for (int i = 0; i < 100; ++i) {
        const ZTLogInfo line = feed.nextLine();
        const qsizetype words =
            line.message().isEmpty() ? 0 : line.message().split(u' ', Qt::SkipEmptyParts).size();
        EXPECT_LE(words, ZTTestLogFeed::kMaximumWords);
        // QUuid::fromString gives a null UUID for text it cannot parse, so this checks the id's
        // format.
        EXPECT_FALSE(QUuid::fromString(line.id()).isNull());
        ids.insert(line.id());
        EXPECT_EQ(line.time(), ZTFormattersMixin::formatTimestamp(1767225600000));
    }
    // A repeated id would collapse in the set and leave fewer than 100.
    EXPECT_EQ(ids.size(), 100);
    // Forty-five steps against a capacity of 40 force the oldest lines out.
    for (int i = 0; i < 45; ++i)
        feed.step();
    // Pending microtasks are run before the store is read.
    drainMicrotasks();
    EXPECT_EQ(feed.store().fetchAll().size(), 40);
    EXPECT_EQ(ZTTestLogFeed::kCapacity, 10000);

    EXPECT_FALSE(feed.isActive());
    feed.start();
    EXPECT_TRUE(feed.isActive());
    // The store is already full, so its size cannot show a new line; a changed last id does.
    const QString last = feed.store().fetchAll().last().id();
    EXPECT_TRUE(waitUntil([&] { return feed.store().fetchAll().last().id() != last; }));
    feed.stop();
    EXPECT_FALSE(feed.isActive());
}

// The rows of a configuration: keys sorted, a line per list element, "--" for an empty value,
// "null" for null, and the icons by value and key prefix.
TEST(ZTTestConfigurationRows, RowsAndIcons)
{
    using namespace ZTTestConfigurationRows;
    // The names are captured by value because the returned lambda outlives this call's parameter.
    const auto named = [](QStringList names) {
        return [names](const QString &name) { return names.contains(name); };
    };
    // Each lookup knows a single name, so a name found through the wrong lookup would show up as a
    // wrong colour.
    const Lookups lookups{.folder = named({u"Campagnes"_s}),
                          .definition = named({u"prijs"_s}),
                          .importDefinition = named({u"Artikelen"_s})};
    // The keys are written out of order to make the sorted result below meaningful.
    const JsonMap configuration{
        {u"metaPrice"_s, u"prijs"_s},
        {u"folderCampaigns"_s, u"Campagnes"_s},
        {u"importArticles"_s, u"Onbekend"_s},
        {u"enabled"_s, true},
        {u"folderList"_s,
         JsonValue(std::make_shared<JsonList>(JsonList{u"Campagnes"_s, u"Imposition"_s, u""_s}))},
        {u"empty"_s, u""_s},
        {u"nothing"_s, JsonValue()},
        {u"count"_s, 3}};
    const QList<ZTTestConfigurationRow> made = rows(configuration, lookups);
    QStringList keys;
    for (const ZTTestConfigurationRow &row : made)
        keys.append(row.key);
    EXPECT_EQ(keys,
              (QStringList{u"count"_s, u"empty"_s, u"enabled"_s, u"folderCampaigns"_s,
                           u"folderList"_s, u"importArticles"_s, u"metaPrice"_s, u"nothing"_s}));
    const ZTTestConfigurationIcon green{ZTControlIcons::ok, kFound};
    const ZTTestConfigurationIcon red{ZTControlIcons::notOk, kMissing};
    const ZTTestConfigurationIcon neutral{ZTLayoutIcons::shapeNone};
    struct Line
    {
        QString key;
        int line;
        QString text;
        ZTTestConfigurationIcon icon;
    };
    // The key's prefix picks the lookup: "prijs" under metaPrice is a known definition and green,
    // while "Onbekend" under importArticles is no known import and red. In a list each element is
    // judged alone, and an empty one stays neutral even under a folder key.
    const QList<Line> lines = {
        {u"count"_s, 0, u"3"_s, neutral},
        {u"empty"_s, 0, u"--"_s, neutral},
        {u"enabled"_s, 0, u"true"_s, {ZTLayoutIcons::yesDiap}},
        {u"folderCampaigns"_s, 0, u"Campagnes"_s, green},
        {u"folderList"_s, 0, u"Campagnes"_s, green},
        {u"folderList"_s, 1, u"Imposition"_s, red},
        {u"folderList"_s, 2, u"--"_s, neutral},
        {u"importArticles"_s, 0, u"Onbekend"_s, red},
        {u"metaPrice"_s, 0, u"prijs"_s, green},
        {u"nothing"_s, 0, u"null"_s, neutral},
    };
    for (const Line &line : lines) {
        const auto row = std::find_if(made.begin(), made.end(),
                                      [&](const auto &r) { return r.key == line.key; });
        // Stops the test before a missing row is dereferenced below.
        ASSERT_NE(row, made.end()) << line.key.toStdString();
        ASSERT_LT(line.line, row->lines.size());
        EXPECT_EQ(row->lines.at(line.line).text, line.text) << line.key.toStdString();
        EXPECT_EQ(row->lines.at(line.line).icon, line.icon) << line.key.toStdString();
    }
    // Index 4 is folderList in the sorted order, the one key with a list value.
    EXPECT_TRUE(made.at(4).list);
    // The value wins over the prefix: "false" gets its own icon instead of being looked up as a
    // folder.
    EXPECT_EQ(iconFor(u"folderX"_s, u"false"_s, lookups).icon, ZTLayoutIcons::noDiap);
}

// Gives the store-backed tests a suite name of their own on top of the shared fixture.
class ConfigurationRowsStoreTest : public FileSystemWorldTest
{};

// Over the stores: a folder that exists only below another is red, a top-level one green.
TEST_F(ConfigurationRowsStoreTest, OnlyTopLevelFoldersCount)
{
    signInAsAnna();
    runTask(m_folders->fetch());
    // Loads the level below Campagnes, so that Voorjaar 2027 is in the store and its red icon can
    // come only from its depth.
    runTask(m_folders->fetch(401));
    ASSERT_NE(m_folders->findById(402), nullptr) << "Voorjaar 2027 is in the store";
    const ZTTestConfigurationRows::Lookups lookups =
        ZTTestConfigurationRows::Lookups::of(m_folders.get(), m_definitions.get(), nullptr);
    EXPECT_EQ(ZTTestConfigurationRows::iconFor(u"folderA"_s, u"Campagnes"_s, lookups).color,
              ZTTestConfigurationRows::kFound);
    EXPECT_EQ(ZTTestConfigurationRows::iconFor(u"folderA"_s, u"Voorjaar 2027"_s, lookups).color,
              ZTTestConfigurationRows::kMissing);
    // No import definitions were passed to the lookups, so an import name counts as missing.
    EXPECT_EQ(ZTTestConfigurationRows::iconFor(u"importA"_s, u"x"_s, lookups).color,
              ZTTestConfigurationRows::kMissing);
}

} // namespace zt
