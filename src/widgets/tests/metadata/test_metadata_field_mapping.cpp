// The PDF-block field mapping's editor and viewer over the demo server, signed in as anna:
// "Prijskaart blokken.pdf" (4029) has five blocks and a stored mapping with "omschrijving"
// placed on its own block.
#include "../signed_in_widget_test.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/imposition/zt_pdf_wendrik_form_parameters_provider.h"
#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_field_mapping.h"
#include "widgets/wendrik/pdf_wendrik_controls.h"
#include "zt_until.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

namespace zt {
namespace metadata_field_mapping_test {

using namespace Qt::StringLiterals;
using Provider = PdfWendrikFormParametersProvider;

constexpr qint64 kBlocksTemplate = 4029;

// Gives each test the definitions store and at most one live editor or viewer, held in
// m_component. The helpers build records and parameters, and imitate a drag on the mapping board.
class MetadataFieldMappingTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        // The base must be set up first, since the store is built from its client, bus and model.
        // The definitions are fetched and put into the scope before any editor is made, and the
        // scope gets only a raw pointer: m_definitions remains the owner.
        SignedInWidgetTest::SetUp();
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        runTask(m_definitions->fetch());
        m_scope->provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_host->resize(900, 500);
    }
    void TearDown() override
    {
        // The component goes before the host that is its parent, so it is not deleted twice.
        // Pending microtasks are then run while the definitions store still exists, and only after
        // that are the store and the base taken down.
        m_component.reset();
        m_host.reset();
        drainMicrotasks();
        m_definitions.reset();
        SignedInWidgetTest::TearDown();
    }
    std::shared_ptr<CorvaneFile> stored(qint64 id) const
    {
        // Builds a new file from the served record on each call, so a field removed or changed by
        // one test step is not seen by the next.
        return std::make_shared<CorvaneFile>(
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_s, id))));
    }
    CorvaneMetadataDefinition definition(bool active = true) const
    {
        CorvaneMetadataDefinition made = CorvaneMetadataDefinition::fromJson(
            JsonValue(m_served->records.record(u"CorvaneMetadataDefinition"_s, 3990)));
        made.active = active;
        return made;
    }
    JsonMap parametersOf(std::shared_ptr<IDatabaseObject> record, bool disabled = false)
    {
        JsonMap map;
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(std::move(record)));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition()));
        map.set(u"disabled"_s, disabled);
        // The session takes part only if the test assigned m_editSession before calling edit or
        // view.
        if (m_editSession)
            map.set(u"session"_s, MetadataViewerParameters::sessionValue(m_editSession));
        return map;
    }
    ZTMetadataEditorPdflibBlocksFieldMapping *edit(std::shared_ptr<IDatabaseObject> record,
                                                   bool disabled = false)
    {
        // The old component is destroyed before the new one is made, so a pointer returned by an
        // earlier call is no longer valid. A test that calls this again must take the new pointer.
        m_component.reset();
        auto *editor = createMetadataEditor<ZTMetadataEditorPdflibBlocksFieldMapping>(
            context(), u"e"_s, parametersOf(std::move(record), disabled), m_host.get());
        m_component.reset(editor);
        editor->show();
        return static_cast<ZTMetadataEditorPdflibBlocksFieldMapping *>(editor);
    }
    ZTMetadataViewerPdflibBlocksFieldMapping *view(std::shared_ptr<IDatabaseObject> record)
    {
        m_component.reset();
        QWidget *viewer = ZTMetadataViewerPdflibBlocksFieldMapping::create(
            context(), u"v"_s, parametersOf(std::move(record)), m_host.get());
        m_component.reset(viewer);
        viewer->show();
        return static_cast<ZTMetadataViewerPdflibBlocksFieldMapping *>(viewer);
    }
    static QString textOf(const FieldValue &value)
    {
        // A value that is not a JSON blob gives an empty string, which then fails the comparison
        // with the expected mapping text.
        const auto *blob = std::get_if<JsonBlob>(&value);
        return blob ? blob->toString() : QString();
    }
    // A chip dropped with the events a drag ends in; whether the column took it.
    static bool dropChip(PdfWendrikSpreadsheetMappingBuilder &board,
                         const PdfWendrikDragAndDropElement &chip, const QString &target)
    {
        // True means that the column accepted the drop, not that the field moved: a drop on a
        // taken block is accepted and yet leaves the chip where it was. Callers therefore check
        // separately where the chip ended up.
        QWidget *column = board.column(target);
        if (!column)
            return false;
        // Both events keep only a pointer to this data, so it has to live until the drop has been
        // delivered.
        const std::unique_ptr<QMimeData> data(chip.dragData());
        const QPoint at = column->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(column, &enter);
        // A column that refuses the enter event gets no drop, just as in a real drag.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(column, &drop);
        return drop.isAccepted();
    }
    static PdfWendrikDragAndDropElement *chip(const PdfWendrikSpreadsheetMappingBuilder &board,
                                              const QString &key, const QString &field)
    {
        // Null when the field has no chip in that column, so the result can serve directly as the
        // condition of a waitUntil.
        for (PdfWendrikDragAndDropElement *found : board.chips(key)) {
            if (found->info().fieldName == field)
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    // Left empty, the editor works without a session. Tests that look at dirty fields or session
    // values set it first.
    std::shared_ptr<ZTRecordEditSession> m_editSession;
    std::unique_ptr<QWidget> m_component;
};

// A new record asks for file 0; without a value the mapping is "{}" with an empty list per
// block once they came; a text that is no JSON changes nothing; a disabled editor still shows
// the mapping, dimmed.
TEST_F(MetadataFieldMappingTest, TheEditorStartsFromTheFieldOrAnEmptyMapping)
{
    // This file was never stored, so it has no id of its own and the block request must still go
    // out, with file id 0.
    auto fresh = std::make_shared<CorvaneFile>(CorvaneFile::empty());
    fresh->customerId = kPorvelt;
    fresh->active = true;
    auto *editor = edit(fresh);
    ASSERT_TRUE(waitUntil([&] { return editor->provider()->isLoaded(); }));
    const auto asked = m_server.calls(u"corvanePdfInfo"_s, u"getBlockDim"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().argument(u"fileId").toInt(), 0);
    // Without blocks only the "_source_" list is left, the place for fields that are chosen but
    // not yet on a block.
    EXPECT_EQ(textOf(editor->getValue()), u"{\"_source_\":[]}"_s);
    EXPECT_FALSE(editor->disabledWrap()->isDisabledFlag());

    auto blank = stored(kBlocksTemplate);
    // Only the mapping is removed; the file keeps its id, so its five blocks still arrive and each
    // gets an empty list next to "_source_".
    blank->removeField(u"veldvertaling"_s);
    editor = edit(blank);
    ASSERT_TRUE(waitUntil([&] { return editor->provider()->isLoaded(); }));
    EXPECT_EQ(textOf(editor->getValue()),
              u"{\"_source_\":[],\"prijs\":[],\"omschrijving\":[],\"artikelfoto\":[],\"logo\":[],"
              u"\"steunkleur\":[]}"_s);
    const QString before = textOf(editor->getValue());
    editor->setValue(u"no mapping"_s);
    EXPECT_EQ(textOf(editor->getValue()), before);

    // One field is placed and the file has five blocks, hence "1 / 5". The dimming is checked
    // before loading ends, the count after it, since the blocks are fetched for a disabled editor
    // too.
    editor = edit(stored(kBlocksTemplate), true);
    EXPECT_TRUE(editor->disabledWrap()->isDimming());
    ASSERT_TRUE(waitUntil([&] { return editor->provider()->isLoaded(); }));
    EXPECT_EQ(editor->provider()->getStatus(), u"1 / 5");
}

// Choosing and dragging on the board: onto an empty block, onto a taken one, and back; every
// change goes into the session's field; a drag of another board is refused.
TEST_F(MetadataFieldMappingTest, DragsOnTheBoardWriteTheField)
{
    const auto file = stored(kBlocksTemplate);
    m_editSession = std::make_shared<ZTRecordEditSession>(file);
    auto *editor = edit(file);
    ASSERT_TRUE(waitUntil([&] { return editor->provider()->isLoaded(); }));
    // Loading the blocks must not count as an edit; otherwise merely opening the editor would
    // leave a changed record behind.
    EXPECT_FALSE(m_editSession->isDirty());
    PdfWendrikSpreadsheetMappingBuilder &board = *editor->board();
    ASSERT_TRUE(waitUntil([&] { return chip(board, u"omschrijving"_s, u"omschrijving"_s); }));

    // Choosing a field puts it among the source fields first, with no block yet, and that alone
    // already makes the session's field dirty.
    editor->fields()->toggle(u"prijs"_s);
    ASSERT_TRUE(waitUntil([&] { return chip(board, Provider::sourceKey, u"prijs"_s); }));
    EXPECT_TRUE(m_editSession->isDirty(u"veldvertaling"_s));

    struct Step
    {
        const char *name;
        QString from;
        QString onto;
        QString endsIn;
    };
    // The steps form one chain, each starting where the one before ended: source, still source,
    // "prijs", source, "prijs". Reordering them would make the lookup of the dragged chip fail.
    const QList<Step> steps{
        {"onto a taken block it stays", Provider::sourceKey, u"omschrijving"_s,
         Provider::sourceKey},
        {"onto an empty block it moves", Provider::sourceKey, u"prijs"_s, u"prijs"_s},
        {"back onto the data fields", u"prijs"_s, Provider::sourceKey, Provider::sourceKey},
        {"and onto its block again", Provider::sourceKey, u"prijs"_s, u"prijs"_s},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // The chip is looked up again in each step, because its column changes as the field moves.
        PdfWendrikDragAndDropElement *dragged = chip(board, step.from, u"prijs"_s);
        ASSERT_TRUE(dragged);
        EXPECT_TRUE(dragged->isDraggable());
        EXPECT_TRUE(dropChip(board, *dragged, step.onto));
        ASSERT_TRUE(waitUntil([&] { return chip(board, step.endsIn, u"prijs"_s); }));
        // The occupied block keeps its single field through all the steps, including the one that
        // drops a second field on it.
        EXPECT_EQ(editor->provider()->fieldsOf(u"omschrijving"_s), QStringList{u"omschrijving"_s});
    }
    // Two fields are now in the mapping, "omschrijving" and "prijs", against the same five blocks.
    EXPECT_EQ(editor->provider()->getStatus(), u"2 / 5");
    const QString held = ZTMetadataEditorRules::textOf(m_editSession->value(u"veldvertaling"_s));
    EXPECT_TRUE(held.contains(u"\"prijs\":[\"prijs\"]")) << held.toStdString();

    // Another board's chip of the same field is not taken.
    PdfWendrikSpreadsheetMappingBuilder other(
        {.provider = editor->provider(), .busy = {}, .edited = {}});
    // The second board shares the provider and the chip names the same field, so the board's token
    // is the only thing that marks it as foreign. The field must stay on its block.
    PdfWendrikDragAndDropElement foreign(other.token(), {u"prijs"_s, u"prijs"_s}, true);
    EXPECT_FALSE(dropChip(board, foreign, Provider::sourceKey));
    EXPECT_EQ(editor->provider()->fieldsOf(u"prijs"_s), QStringList{u"prijs"_s});
}

// While busy the tags do not react, the chips cannot be dragged and the colours are faded.
TEST_F(MetadataFieldMappingTest, BusyFadesAndSilencesTheBoard)
{
    auto *editor = edit(stored(kBlocksTemplate));
    ASSERT_TRUE(waitUntil([&] { return editor->provider()->isLoaded(); }));
    // Busy is a counter, so this increment needs the matching decrement below before the board
    // reacts again.
    editor->busy()->increment();
    PdfWendrikSpreadsheetMappingBuilder &board = *editor->board();
    // The board follows the busy state with a delay, so the code waits until the placed chip can
    // no longer be dragged before it tries a click.
    ASSERT_TRUE(waitUntil([&] {
        const auto *placed = chip(board, u"omschrijving"_s, u"omschrijving"_s);
        return placed && !placed->isDraggable();
    }));
    QWidget *tag = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget *t : editor->fields()->tags())
            if (t->objectName() == u"name")
                tag = t;
        return tag != nullptr;
    }));
    QTest::mouseClick(tag, Qt::LeftButton);
    EXPECT_FALSE(editor->provider()->isSelectedField(u"name"_s));
    // The header is made on its own with its last argument true, and its colour must then have
    // alpha 100 out of 255.
    PdfWendrikDragAndDropHeader header(u"prijs"_s, pdflib::BlockSubType::Text, true);
    EXPECT_EQ(header.colour().alpha(), 100);

    editor->busy()->decrement();
    ASSERT_TRUE(waitUntil([&] {
        // The tags are searched again after the busy state ends, and the pointing hand cursor is
        // the sign that the tag takes clicks. Clicking sooner could hit a tag that is still
        // silent.
        for (QWidget *t : editor->fields()->tags())
            if (t->objectName() == u"name")
                tag = t;
        return tag && tag->cursor().shape() == Qt::PointingHandCursor;
    }));
    QTest::mouseClick(tag, Qt::LeftButton);
    EXPECT_TRUE(editor->provider()->isSelectedField(u"name"_s));
}

// The viewer counts chosen fields against blocks and follows the blocks as they arrive; its
// tooltip spells both out; a list cell counts from the stored value without a call.
TEST_F(MetadataFieldMappingTest, TheViewerCountsAndFollowsTheMapping)
{
    auto *viewer = view(stored(kBlocksTemplate));
    auto *label = dynamic_cast<ZTLabel *>(viewer->content());
    ASSERT_TRUE(label);
    // The label is filled in as the blocks arrive, so the count is waited for rather than read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return label->shownText() == u"1 / 5"; }));
    EXPECT_EQ(ZTMetadataViewerPdflibBlocksFieldMapping::tooltipOf(1, 5),
              u"One data field.\n5 pdf blocks."_s);

    const QList<std::tuple<int, int, QString, QString>> tooltips{
        {0, 0, u"No data fields.\nNo pdf blocks."_s, u"Geen data velden.\nGeen pdf blokken."_s},
        {1, 1, u"One data field.\nOne pdf block."_s, u"Eén data veld.\nEén pdf blok."_s},
        {2, 3, u"2 data fields.\n3 pdf blocks."_s, u"2 data velden.\n3 pdf blokken."_s},
    };
    for (const auto &[fields, blocks, english, dutch] : tooltips) {
        // The tooltip follows the default locale at the moment of the call, so the locale is
        // switched before each language. The rows cover none, one and several, which are worded
        // differently.
        QLocale::setDefault(QLocale(QLocale::English));
        EXPECT_EQ(ZTMetadataViewerPdflibBlocksFieldMapping::tooltipOf(fields, blocks), english);
        QLocale::setDefault(QLocale(QLocale::Dutch));
        EXPECT_EQ(ZTMetadataViewerPdflibBlocksFieldMapping::tooltipOf(fields, blocks), dutch);
    }
    // The default locale holds for the whole process, so it is put back to English for whatever
    // runs afterwards.
    QLocale::setDefault(QLocale(QLocale::English));

    // The number of calls is noted first because the viewer above already asked for the blocks;
    // only a rise after this point would mean that the cell made a call of its own.
    const qsizetype asked = calls("corvanePdfInfo", "getBlockDim");
    MetadataViewerParameters cellParameters =
        MetadataViewerParameters::fromMap(parametersOf(stored(kBlocksTemplate)));
    const ZTMetadataCell face = ZTMetadataViewerPdflibBlocksFieldMapping::cell(cellParameters, {});
    EXPECT_EQ(face.text, u"1 / 5"_s);
    EXPECT_EQ(calls("corvanePdfInfo", "getBlockDim"), asked);
}

} // namespace metadata_field_mapping_test
} // namespace zt
