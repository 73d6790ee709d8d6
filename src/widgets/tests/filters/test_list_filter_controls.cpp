/*
 * Checks the quick text filter of a list and the rows of the detailed filter list, from plain
 * matching up to timed reports from real widgets. The text filter works on a State with the typed
 * text, a label provider, a cache pointer and remembered texts; Search hands its owner a function
 * that filters by the latest text when it is called. The row tests build on a signed-in fixture
 * that serves two metadata definitions and collects what the rows report. Reports come after a
 * quiet time, so a test waits longer than the delay or flushes.
 */
#include "../lists_test_support.h"

#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/filters/zt_list_filter_list.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt::lists_test {
namespace {

using namespace std::chrono_literals;
using Files = QList<RecordPtr<CorvaneFile>>;
using Search = ZTListFilterSimple<CorvaneFile>;

// A shared, immutable file record with the given id and name. The title is set just when one is
// given; otherwise the record keeps what empty() gave it.
RecordPtr<CorvaneFile> file(qint64 id, const QString &name, const QString &title = {})
{
    CorvaneFile f = CorvaneFile::empty();
    f.id = id;
    f.name = name;
    if (!title.isEmpty())
        f.setField(u"title"_s, title);
    return std::make_shared<const CorvaneFile>(f);
}

// Ids in list order, so a comparison also checks that the filter kept the order. The id is
// dereferenced, so records passed here need one.
QList<qint64> idsOf(const Files &files)
{
    QList<qint64> out;
    for (const auto &f : files)
        out.append(*f->id);
    return out;
}

TEST(ListFilterSimple, MatchesIgnoringCaseAndAccentsAcrossValuesAndTheCachedText)
{
    ZTEventBus bus;
    SimpleCaching caching(bus);
    // The key joins the type name and the id, so this text belongs to file 5 and makes it match
    // "voorjaar" although its name is flyer.pdf.
    caching.insert(u"CorvaneFile_5"_s, u"Campagnes/Voorjaar"_s);
    const Files files{file(1, u"Café-menukaart.pdf"_s), file(2, u"cafe-terras.jpg"_s),
                      file(3, u""_s), file(4, u"poster.pdf"_s, u"Rood"_s), file(5, u"flyer.pdf"_s)};
    auto state = std::make_shared<ZTListFilterSimpleCore::State>();
    state->caching = &caching;
    state->labelProvider = [](const IDatabaseObject &record) {
        return record.id == 2 ? u"Terrace LABEL"_s : QString();
    };
    struct Case
    {
        const char16_t *text;
        QList<qint64> kept;
    };
    // The record without a name (3) is always kept.
    const QList<Case> cases{
        {u"cafe", {1, 2, 3}},  {u"CAFÉ", {1, 2, 3}},       {u"pdf,4", {3, 4}},
        {u"voorjaar", {3, 5}}, {u"terrace label", {2, 3}}, {u"PDF", {1, 3, 4, 5}},
        {u"nergens", {3}},
    };
    // "terrace label" finds file 2 through the label provider. "pdf,4" keeps file 4 but drops 1
    // and 5, whose names contain pdf as well.
    for (const Case &c : cases) {
        state->text = QString::fromUtf16(c.text);
        EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), c.kept) << state->text.toStdString();
    }
    state->text.clear();
    EXPECT_TRUE(Search::doApplyFilter(*state, files).isSharedWith(files));
    // A metadata definition's own metadata values are not searched, its name is.
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = u"kleur"_s;
    definition.setField(u"hidden"_s, u"geheim"_s);
    state->text = u"geheim"_s;
    EXPECT_FALSE(ZTListFilterSimpleCore::matches(*state, definition));
    state->text = u"kleur"_s;
    EXPECT_TRUE(ZTListFilterSimpleCore::matches(*state, definition));
}

TEST(ListFilterSimple, EachStoredObjectIsSearchedByItsOwnTextAndTextsOfGoneOnesAreDropped)
{
    // One State serves all runs of this test, so texts remembered in one run are still there in
    // the next and must not be used for a different object with the same id.
    auto state = std::make_shared<ZTListFilterSimpleCore::State>();
    state->text = u"rood"_s;
    Files files{file(1, u"rood.pdf"_s), file(2, u"blauw.pdf"_s)};
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{1});
    // Another version of a record is another object: its own text, not the one kept.
    files[0] = file(1, u"groen.pdf"_s);
    files[1] = file(2, u"rood-blauw.pdf"_s);
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{2});
    // Many records gone: their texts go once the cache holds far more than a run looks at.
    Files many;
    // Ids 10 to 2999 make 2990 records, well above the limit checked below: for two files that is
    // 2 * 2 + 1024 = 1028 entries, so the leftovers must have been dropped.
    for (qint64 id = 10; id < 3000; ++id)
        many.append(file(id, u"n%1"_s.arg(id)));
    Search::doApplyFilter(*state, many);
    many.clear();
    Search::doApplyFilter(*state, files);
    EXPECT_LE(state->entries.size(), 2 * files.size() + 1024);
}

// Keystroke after keystroke over lists in another order, with a record added, and a cache whose
// derived texts come and go between them: each run decides by the texts as they are then.
TEST(ListFilterSimple, EachRunFollowsItsListsOrderAndTheCacheAsItIsThen)
{
    ZTEventBus bus;
    SimpleCaching caching(bus);
    auto state = std::make_shared<ZTListFilterSimpleCore::State>();
    state->caching = &caching;
    const RecordPtr<CorvaneFile> rood = file(1, u"xaab-rood"_s);
    const RecordPtr<CorvaneFile> blauw = file(2, u"blauw"_s);
    const RecordPtr<CorvaneFile> groen = file(3, u"groen-aab"_s);
    struct Case
    {
        const char16_t *text;
        Files files;
        QList<qint64> kept;
    };
    // Where the needle starts, ends or overlaps its own first letter; then the order changed
    // and a record added before the others.
    const QList<Case> cases{
        {u"aab", {rood, blauw, groen}, {1, 3}},
        {u"xaab", {rood, blauw, groen}, {1}},
        {u"aab-roodx", {rood, blauw, groen}, {}},
        {u"n-aab", {rood, blauw, groen}, {3}},
        {u"oo", {groen, rood, blauw}, {1}},
        {u"aab", {groen, file(4, u"oranje-aab"_s), rood, blauw}, {3, 4, 1}},
    };
    // Expected ids follow the order of the given list, as in the last case: 3, 4, 1. "aab-roodx"
    // matches nothing because "xaab-rood" ends before the x, which checks that a comparison stops
    // at the end of a text.
    for (const Case &c : cases) {
        state->text = QString::fromUtf16(c.text);
        EXPECT_EQ(idsOf(Search::doApplyFilter(*state, c.files)), c.kept)
            << state->text.toStdString();
    }
    const Files files{rood, blauw, groen};
    state->text = u"voorjaar"_s;
    // A first run without cached texts makes sure the state has already looked at these files. The
    // later insert, replacement, remove and clear must still show in the run that follows them.
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{});
    caching.insert(u"CorvaneFile_2"_s, u"Voorjaar"_s);
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{2});
    caching.insert(u"CorvaneFile_2"_s, u"Najaar"_s);
    caching.insert(u"CorvaneFile_3"_s, u"Voorjaar"_s);
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{3});
    caching.remove(u"CorvaneFile_3"_s);
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{});
    // No run happens between this insert and the clear, so the entry must leave no trace.
    caching.insert(u"CorvaneFile_1"_s, u"Voorjaar"_s);
    caching.clear();
    EXPECT_EQ(idsOf(Search::doApplyFilter(*state, files)), QList<qint64>{});
}

TEST(ListFilterSimple, HandsItsOwnerOneFunctionAfterTheQuietTimeThatReadsTheLatestText)
{
    const EnglishTexts english;
    QWidget host;
    QList<Search::Filter> handed;
    QStringList searched;
    auto *search = new Search(
        {.onSearch = [&searched](const QString &t) { searched.append(t); },
         .filterDelay = 60ms,
         .searchDelay = 30ms},
        [&handed](Search::Filter f) { handed.append(std::move(f)); }, &host);
    EXPECT_EQ(search->input()->hintText(), u"search"_s);
    const Files files{file(1, u"een"_s), file(2, u"twee"_s)};
    QTest::keyClicks(search->input()->editor(), u"tw"_s);
    search->clearButton()->press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 5000));
    // Twice the filter delay of 60 ms, long enough for a second function to arrive if the clearing
    // had started one of its own.
    QTest::qWait(120);
    ASSERT_EQ(handed.size(), 1) << "typing and clearing within the quiet time: one function";
    EXPECT_EQ(handed.first()(files), files);

    QTest::keyClicks(search->input()->editor(), u"tw"_s);
    QTest::keyClick(search->input()->editor(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.size() == 2 && !searched.isEmpty(); }, 5000));
    EXPECT_EQ(searched, QStringList{u"tw"_s});
    // An earlier function filters by the latest text, also once the box is gone.
    EXPECT_EQ(idsOf(handed.first()(files)), QList<qint64>{2});
    // The functions outlive the widget, so the text and state they read must not be owned by the
    // box alone.
    delete search;
    EXPECT_EQ(idsOf(handed.last()(files)), QList<qint64>{2});

    // Without a search callback, Enter does nothing.
    auto *plain = new Search({}, {}, &host);
    plain->searchButton()->press();
    QTest::qWait(50);
}

// Texts worked out while idle are the ones the filter then uses; a record gone before its turn
// is passed over.
TEST(ListFilterSimple, PreparedTextsAreWorkedOutWhileIdleAndUsedByTheFilter)
{
    QWidget host;
    int labelled = 0;
    QList<Search::Filter> handed;
    auto *search = new Search(
        {.labelProvider =
             [&labelled](const IDatabaseObject &) {
                 ++labelled;
                 return QString();
             },
         .filterDelay = 0ms},
        [&handed](Search::Filter f) { handed.append(std::move(f)); }, &host);
    Files files;
    QList<std::shared_ptr<const IDatabaseObject>> records;
    for (qint64 id = 1; id <= 450; ++id) {
        files.append(file(id, u"bestand-%1.pdf"_s.arg(id)));
        records.append(files.last());
    }
    // An extra record that nothing else holds. After the reset and the clear below its last owner
    // is gone, provided that preparing does not keep records alive. Its text is then not worked
    // out, which gives a count of 450 and not 451.
    auto gone = file(999, u"weg.pdf"_s);
    records.append(gone);
    search->prepareTexts(records);
    gone.reset();
    records.clear();
    ASSERT_TRUE(waitUntil([&] { return labelled == 450; }));
    search->searchFor(u"bestand-45"_s);
    ASSERT_TRUE(waitUntil([&] { return !handed.isEmpty(); }));
    // Ids stop at 450, so "bestand-45" fits 45 and 450 alone.
    EXPECT_EQ(idsOf(handed.last()(files)), (QList<qint64>{45, 450}));
    EXPECT_EQ(labelled, 450);
}

// A box watching its model works out the texts of the records a list filters while idle,
// handing nothing over, once the listing is quiet; once a text is typed, records listed later
// wait for the filter.
TEST(ListFilterSimple, TheRecordsAListShowsAreWorkedOutWhileIdleUntilATextIsTyped)
{
    QWidget host;
    int labelled = 0;
    QList<Search::Filter> handed;
    auto *search = new Search(
        {.labelProvider =
             [&labelled](const IDatabaseObject &) {
                 ++labelled;
                 return QString();
             },
         .filterDelay = 0ms},
        [&handed](Search::Filter f) { handed.append(std::move(f)); }, &host);
    ZTListFilteringModel<CorvaneFile> model;
    // Preparing must not disturb the list, so the model's change signal is counted too and has to
    // stay at 0.
    int notified = 0;
    QObject::connect(&model, &ZTChangeNotifier::changed, [&notified] { ++notified; });
    search->watchListed(model);
    Files files;
    for (qint64 id = 1; id <= 900; ++id)
        files.append(file(id, u"bestand-%1.pdf"_s.arg(id)));
    model.recordsListed(files.mid(0, 850));
    EXPECT_EQ(labelled, 0) << "not in the turn that listed them";
    // One pass of the event loop must not start the work, which waits for a quiet time after the
    // listing.
    QCoreApplication::processEvents();
    EXPECT_EQ(labelled, 0) << "not while the screen that listed them may still be opening";
    // A list that grows again (a folder streaming in) waits until it has been quiet.
    model.recordsListed(files);
    model.recordsListed(files.mid(0, 10)); // listed again: made once
    QCoreApplication::processEvents();
    EXPECT_EQ(labelled, 0) << "not while the list grows";
    EXPECT_TRUE(search->isPreparing());
    ASSERT_TRUE(waitUntil([&] { return !search->isPreparing(); }));
    // The first listing brought 850 records and the second 50 new ones; the 10 listed a third time
    // add nothing.
    EXPECT_EQ(labelled, 900);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(notified, 0);

    search->searchFor(u"bestand-45"_s);
    ASSERT_TRUE(waitUntil([&] { return !handed.isEmpty(); }));
    const Files later{file(901, u"bestand-4501.pdf"_s)};
    model.recordsListed(later);
    // With a text typed, a new listing starts no idle work. The text of file 901 is worked out
    // when the filter runs below, which takes the count from 900 to 901.
    EXPECT_FALSE(search->isPreparing());
    // The names containing "bestand-45" are those of 45 itself, of 450 to 459, and of 901, which
    // is named bestand-4501.pdf.
    QList<qint64> kept{45};
    kept.append(QList<qint64>{450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 901});
    EXPECT_EQ(idsOf(handed.last()(files + later)), kept);
    EXPECT_EQ(labelled, 901);
}

// anna's definitions with a colour field whose default value is "rood" and an inactive one.
class FilterRowsTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, as the lines below use the served records, client, bus and
        // model that it brings.
        SignedInWidgetTest::SetUp();
        // One active and one inactive definition; the inactive one lets a test show that such a
        // field is not offered. Both are written before the store fetches, or the fetch would not
        // find them.
        for (const auto &[name, active, settings] :
             {std::tuple{u"kleur"_s, true, uR"({"defaultValue":"rood"})"_s},
              std::tuple{u"oudveld"_s, false, u"{}"_s}}) {
            JsonMapPtr definition = JsonMap::create();
            definition->set(u"customerId"_s, kPorvelt);
            definition->set(u"createdAt"_s, u"2026-02-01T09:00:00.000Z"_s);
            definition->set(u"description"_s, name);
            definition->set(u"sortKey"_s, QString(u"Z-"_s + name));
            definition->set(u"inputValidation"_s, JsonValue::newMap());
            definition->set(u"batchEditable"_s, false);
            definition->set(u"private"_s, false);
            definition->set(u"name"_s, name);
            definition->set(u"active"_s, active);
            definition->set(u"inputType"_s, u"TextInput"_s);
            definition->set(u"valueType"_s, u"String"_s);
            definition->set(u"label"_s, parseJson(uR"({"en_US":"Colour","nl_NL":"Kleur"})"_s));
            definition->set(u"settings"_s, parseJson(settings));
            m_served->records.write(u"CorvaneMetadataDefinition"_s, definition);
        }
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        runTask(m_definitions->fetch());
        // The scope gets plain pointers to objects the fixture owns, so TearDown must remove their
        // users before the objects go.
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        // The value rows of text fields are the client's text editors.
        m_scope->provideExternal<IWidgetFactory>(&m_factory);
    }
    void TearDown() override
    {
        // The order is the reverse of use: the widgets go first, then work still queued runs while
        // the store exists, then the store goes, and last the base class, whose client, bus and
        // model the store was built on.
        m_host.reset();
        drainMicrotasks();
        m_definitions.reset();
        SignedInWidgetTest::TearDown();
    }

    // Makes a row under the host and records its reports in m_changed and m_removed. With no
    // definitions passed in the options, the row takes them from the scope, where SetUp put the
    // store.
    ZTListFilterListItem *row(const ListFilterObject &filter)
    {
        return new ZTListFilterListItem(
            context(), filter, [this](const ListFilterObject &f) { m_changed.append(f); },
            [this](const ListFilterObject &f) { m_removed.append(f); },
            {.reportDelay = 40ms, .definitions = nullptr}, m_host.get());
    }

    static ZTComponentTable metadataFactory()
    {
        ZTComponentRegistrar registrar;
        registerMetadataComponents(registrar);
        return ZTComponentTable(registrar.rows());
    }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    ZTComponentTable m_factory = metadataFactory();
    QList<ListFilterObject> m_changed;
    QList<ListFilterObject> m_removed;
};

// Filters made here share the id r1, so a test with two rows gives one of them another id. An
// empty optional as field stands for a row with no field chosen.
ListFilterObject filterOn(std::optional<QString> field, const QString &value = {})
{
    return ListFilterObject{
        .field = std::move(field), .condition = u"contains"_s, .value = value, .id = u"r1"_s};
}

TEST_F(FilterRowsTest, ARowEditsItsFilterAndReportsAfterTheQuietTime)
{
    ZTListFilterListItem *item = row(filterOn(u"title"_s, u"voor"_s));
    EXPECT_FALSE(item->fieldNames().contains(u"oudveld"_s)) << "inactive fields are not offered";
    EXPECT_TRUE(item->fieldNames().contains(u"kleur"_s));
    EXPECT_EQ(item->fieldNames().first(), u"--"_s);
    ASSERT_TRUE(item->valueInput());
    EXPECT_EQ(item->valueInput()->text(), u"voor"_s);

    // Another field clears the value: its editor starts from the field's default value.
    item->chooseField(u"kleur"_s);
    ASSERT_TRUE(item->valueInput());
    EXPECT_EQ(item->valueInput()->text(), u"rood"_s);
    item->editValue(u"rood"_s); // the shown default becomes the filter's value
    item->chooseCondition(u"equals"_s);
    // No events have run since the edits, so the quiet time of 40 ms cannot have ended yet and the
    // changes wait to go out together.
    EXPECT_TRUE(m_changed.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_changed.isEmpty(); }, 5000));
    QTest::qWait(80);
    ASSERT_EQ(m_changed.size(), 1) << "one report after the last edit";
    EXPECT_EQ(m_changed.first().field, u"kleur"_s);
    EXPECT_EQ(m_changed.first().condition, u"equals"_s);
    EXPECT_EQ(m_changed.first().valueText(), u"rood"_s);
    item->editValue(u"rood"_s);
    QTest::qWait(80);
    EXPECT_EQ(m_changed.size(), 1) << "the same value reports nothing";

    // Typing in the field search clears the field without a report.
    QTest::keyClicks(item->fieldSearch()->input()->editor(), u"kle"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item->filter().field.has_value(); }, 5000));
    EXPECT_FALSE(item->valueEditor());
    EXPECT_EQ(item->fieldNames(), (QStringList{u"--"_s, u"kleur"_s}));
    QTest::qWait(80);
    EXPECT_EQ(m_changed.size(), 1);
    item->chooseField(u"kleur"_s);
    // Flushing sends the waiting report at once and returns true because there was one, so no wait
    // is needed before the count of 2.
    EXPECT_TRUE(item->flushReport());
    EXPECT_EQ(m_changed.size(), 2);

    // A field the store does not hold keeps its name and has no value editor.
    ZTListFilterListItem *foreign = row(filterOn(u"elders"_s, u"x"_s));
    EXPECT_FALSE(foreign->valueEditor());
    item->remove();
    ASSERT_EQ(m_removed.size(), 1);
}

TEST_F(FilterRowsTest, TheListReplacesTheReportedRowAndHandsARemovalToBothCallbacks)
{
    QList<QList<ListFilterObject>> changed;
    QList<QList<ListFilterObject>> removed;
    ListFilterObject second = filterOn(u"title"_s, u"b"_s);
    second.id = u"r2"_s;
    auto *list = new ZTListFilterList(
        context(), {filterOn(u"name"_s, u"a"_s), second},
        [&changed](const QList<ListFilterObject> &rows) { changed.append(rows); },
        [&removed](QList<ListFilterObject> &rows) {
            removed.append(rows);
            rows.append(filterOn(u"name"_s)); // the sheet's default row
        },
        {.reportDelay = 20ms, .definitions = nullptr}, m_host.get());
    ASSERT_EQ(list->items().size(), 2);
    // Remembered to show later that the same widget moved from index 1 to index 0 and was not
    // built again.
    ZTListFilterListItem *keptItem = list->items()[1];
    list->items()[0]->editValue(u"aa"_s);
    list->flushReports();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.last()[0].valueText(), u"aa"_s);
    EXPECT_EQ(changed.last()[1], second);

    // The removed callback runs first, with the rows that are left. It gets them by reference and
    // appends a default row, so the changed callback that follows sees two rows: the kept one and
    // the new one.
    list->items()[0]->remove();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.first(), QList<ListFilterObject>{second});
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.last().size(), 2) << "the changed callback sees what the removal added";
    // The sheet's rows again: the row that stays keeps its widget.
    list->setFilters(changed.last());
    EXPECT_EQ(list->items().size(), 2);
    EXPECT_EQ(list->items()[0], keptItem);
}

} // namespace
} // namespace zt::lists_test
