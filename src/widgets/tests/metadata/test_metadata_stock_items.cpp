/*
 * Checks the widgets for two stock fields: a viewer that asks the server for a figure, as a widget
 * and as a list cell, and the editors that hand stored values back. The fixture builds one
 * parameter map that serves viewers and editors alike, with a callback that counts reported edits.
 * Counted persister calls show when a figure is asked for and that it is asked for once.
 */
#include "widgets/metadata/zt_metadata_stock_items.h"

#include "../signed_in_widget_test.h"
#include "core/cells/zt_record_cell_states.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/records/entity_records.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace metadata_stock_items_test {

using namespace Qt::StringLiterals;

// The demo's "Flyer A5.pdf" (figure 140) and "Poster <b>A3</b> red.pdf" (figure 0) in Porvelt's
// "Shop".
constexpr qint64 kFlyer = 1471;
constexpr qint64 kPoster = 1472;

// The client's metadata components, as the program registers them.
ZTComponentTable &metadataFactory()
{
    // Built on first use and kept until the program ends, so the pointer each fixture puts in its
    // scope stays valid across tests.
    static ZTComponentTable table = [] {
        ZTComponentRegistrar registrar;
        registerMetadataComponents(registrar);
        return ZTComponentTable(registrar.rows());
    }();
    return table;
}

class StockItemsTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        m_scope->provideExternal<IWidgetFactory>(&metadataFactory());
    }
    // Falls back to an empty definition after a failed expectation, so the test reports the
    // failure and goes on without touching an empty optional.
    CorvaneMetadataDefinition definition(qint64 id)
    {
        const std::optional<CorvaneMetadataDefinition> found =
            runTask(m_client->corvaneMetadataDefinitionPersister.findById(kPorvelt, id));
        EXPECT_TRUE(found);
        return found.value_or(CorvaneMetadataDefinition::empty());
    }
    std::shared_ptr<IDatabaseObject> file(qint64 id)
    {
        const std::optional<CorvaneFile> found =
            runTask(m_client->corvaneFilePersister.findById(kPorvelt, id));
        EXPECT_TRUE(found);
        return std::make_shared<CorvaneFile>(found.value_or(CorvaneFile::empty()));
    }
    // The callback captures the fixture, so an editor made from this map must not report a change
    // after the fixture is gone.
    JsonMap map(const std::shared_ptr<IDatabaseObject> &record,
                const CorvaneMetadataDefinition &field, bool disabled = false)
    {
        JsonMap map;
        map.set(u"disabled"_s, disabled);
        map.set(u"hidden"_s, true); // the figure shows all the same
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(field));
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++m_changes; }));
        return map;
    }
    // The parameters of that map with the host's context, as the registry hands them.
    MetadataViewerParameters viewerParameters(const JsonMap &entries)
    {
        MetadataViewerParameters parameters = MetadataViewerParameters::fromMap(entries);
        parameters.setContext(context());
        return parameters;
    }
    MetadataEditorParameters editorParameters(const JsonMap &entries)
    {
        MetadataEditorParameters parameters = MetadataEditorParameters::fromMap(entries);
        parameters.setContext(context());
        return parameters;
    }
    // Shows the viewer of field 1387 for a file. The host owns it, so tests need not delete it.
    ZTMetadataViewerStockItemViewer *viewer(qint64 fileId)
    {
        auto *made = new ZTMetadataViewerStockItemViewer(
            u"k"_s, viewerParameters(map(file(fileId), definition(1387))));
        made->setParent(m_host.get());
        made->show();
        return made;
    }
    // Rises by one with each change reported by an editor made from map().
    int m_changes = 0;
};

// Two viewers make two finds in all, one each. The poster's 0 shows that a figure of zero is
// displayed as such and not as the "--" of an unanswered viewer.
TEST_F(StockItemsTest, FigureViewerAsksOnceAndShowsTheFigureWithItsLabel)
{
    struct Case
    {
        qint64 file;
        QString figure;
    };
    for (const Case &c : {Case{kFlyer, u"140"_s}, Case{kPoster, u"0"_s}}) {
        ZTMetadataViewerStockItemViewer *shown = viewer(c.file);
        ASSERT_TRUE(waitUntil([&] { return shown->isAnswered(); }));
        EXPECT_EQ(shown->figureText(), c.figure);
        EXPECT_EQ(shown->tooltipText(), u"Stock on 28 December"_s);
        // The map says hidden, yet the content has to be visible.
        EXPECT_TRUE(shown->content()->isVisibleTo(m_host.get()));
    }
    EXPECT_EQ(calls("corvaneStockItemHistoryPersister", "find"), 2);
}

TEST_F(StockItemsTest, AFailedFindKeepsTheDashAndAGoneViewerDropsItsAnswer)
{
    // Switched on before the viewer is made, because the viewer asks without further prompting.
    m_served->bootstrap.switches.failStockFigures = true;
    ZTMetadataViewerStockItemViewer *failing = viewer(kFlyer);
    // The call count is awaited because a failed find never marks the viewer as answered.
    ASSERT_TRUE(waitUntil([&] { return calls("corvaneStockItemHistoryPersister", "find") == 1; }));
    // Lets the failure reach the viewer first; otherwise the dash could just mean that nothing had
    // come back yet.
    drainMicrotasks();
    EXPECT_FALSE(failing->isAnswered());
    EXPECT_EQ(failing->figureText(), u"--"_s);
    // The second find is to succeed, so that there is a real figure on its way to the deleted
    // viewer.
    m_served->bootstrap.switches.failStockFigures = false;

    ZTMetadataViewerStockItemViewer *gone = viewer(kFlyer);
    delete gone; // the answer to come has no viewer to reach
    // The find is still counted after the viewer is gone. There is no value left to check: the
    // test passes when handling the late answer does no harm.
    ASSERT_TRUE(waitUntil([&] { return calls("corvaneStockItemHistoryPersister", "find") == 2; }));
    drainMicrotasks();
}

// In a list the figure's face is "--" until the list's cell states found it for the shown row;
// then the figure with its label as tooltip.
TEST_F(StockItemsTest, FigureCellShowsTheFigureFoundForAShownRow)
{
    QObject view;
    // A short debounce keeps the wait between painting and asking small.
    ZTRecordCellStates states(recordCellStatesDependenciesOf(context()),
                              {.debounce = std::chrono::milliseconds(5)});
    const MetadataViewerParameters parameters =
        viewerParameters(map(file(kFlyer), definition(1387)));
    const ZTMetadataCell before =
        ZTMetadataViewerStockItemViewer::cell(parameters, {.states = &states});
    EXPECT_EQ(before.text, u"--"_s);
    // The key under which the figure will be kept; the steps below need it to report the row and
    // to look up its answer.
    ASSERT_TRUE(before.state);
    EXPECT_EQ(calls("corvaneStockItemHistoryPersister", "find"), 0) << "a face asks nothing";

    // Reporting the row as painted is what sets off the find; making the cell did not.
    states.painted(&view, {{.key = *before.state}});
    ASSERT_TRUE(waitUntil([&] { return states.state(*before.state)->answered; }));
    // The same parameters give another face now, because the figure comes from the states and not
    // from the record.
    const ZTMetadataCell after =
        ZTMetadataViewerStockItemViewer::cell(parameters, {.states = &states});
    EXPECT_EQ(after.text, u"140"_s);
    EXPECT_EQ(after.tooltip, u"Stock on 28 December"_s);
    EXPECT_EQ(calls("corvaneStockItemHistoryPersister", "find"), 1);
}

// The editor must return the stored text unchanged, key order included, both before and after its
// nested form has built its four fields.
TEST_F(StockItemsTest, StockEditorGivesTheStoredValuesBackAndReportsEdits)
{
    const CorvaneMetadataDefinition field = definition(1386);
    const std::shared_ptr<IDatabaseObject> flyer = file(kFlyer);
    auto *editor = new ZTMetadataEditorStockItem(u"k"_s, editorParameters(map(flyer, field)));
    editor->setParent(m_host.get());
    editor->show();
    // Reads the editor afresh at each call, so the same check can be repeated after every step.
    const auto valueText = [&] {
        return ClientTypeHelper::instance().stringify(editor->getValue()).value_or(QString());
    };
    const QString stored =
        u"{\"actual\":140,\"minimum\":20,\"contents\":50,\"packing\":\"doos\"}"_s;
    EXPECT_EQ(valueText(), stored);
    ASSERT_NE(editor->form(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return editor->form()->getEditors().size() == 4; }));
    EXPECT_EQ(editor->form()->getEditors(),
              (QStringList{u"actual"_s, u"minimum"_s, u"contents"_s, u"packing"_s}));
    EXPECT_EQ(valueText(), stored);

    // A value set from outside changes nothing here: the actual stock stays 140 instead of 1, and
    // no edit is reported.
    editor->setValue(u"{\"actual\":1}"_s);
    EXPECT_EQ(valueText(), stored);
    EXPECT_EQ(m_changes, 0);

    // Typing in the nested form is an edit of the field.
    const QList<QLineEdit *> lines = editor->form()->findChildren<QLineEdit *>();
    ASSERT_FALSE(lines.isEmpty());
    // With the old text selected, typing replaces it; otherwise the digits would be added to the
    // 140 already there.
    lines.first()->selectAll();
    QTest::keyClicks(lines.first(), u"150"_s);
    // At least one, since three keys are typed and each may be reported by itself.
    EXPECT_GE(m_changes, 1);
    EXPECT_TRUE(valueText().contains(u"\"actual\":150"_s)) << valueText().toStdString();
}

TEST_F(StockItemsTest, StockEditorWithoutValueOrDisabled)
{
    const CorvaneMetadataDefinition field = definition(1386);
    // A record of this class without any field set stands for one that has no stock value.
    auto blank = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    ZTMetadataEditorStockItem empty(u"k"_s, editorParameters(map(blank, field)));
    EXPECT_TRUE(isNone(empty.getValue())); // nothing stored, nothing given back
    // The third argument of map() sets the disabled entry, which has to arrive in the nested
    // form's settings.
    ZTMetadataEditorStockItem disabled(u"k"_s, editorParameters(map(file(kFlyer), field, true)));
    EXPECT_TRUE(disabled.form()->settings().disabled);

    // The figure field's editor gives its stored value back, whatever it holds.
    auto holder = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    // The text has none of the stock keys, so getting it back unchanged shows that this editor
    // does not interpret or rebuild what it holds.
    holder->setField(u"voorraadStand"_s, u"{\"x\":1}"_s);
    ZTMetadataEditorStockItemViewer figure(u"k"_s, editorParameters(map(holder, definition(1387))));
    EXPECT_EQ(std::get<QString>(figure.getValue()), u"{\"x\":1}"_s);
}

} // namespace metadata_stock_items_test
} // namespace zt
