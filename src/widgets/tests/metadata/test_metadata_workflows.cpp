/*
 * Tests the viewers and editors of workflow, field-sync and production-type fields. A GroupWorld
 * holds one field's definition, record and parameter map, and makes the registered viewer or
 * editor from them, or the face that a table paints. Services such as the definition lookup, the
 * workflow names and the id factory reach a widget through a provider on its host, so those
 * widgets are made below a host and shown. Workflow names arrive asynchronously, so tests wait for
 * the request or the answer before they look at the list. Changes that an editor reports are
 * counted in the world, which therefore has to outlive its editor.
 */
#include "../signed_in_widget_test.h"
#include "metadata_fixture.h"
#include "zt_context_at.h"

#include "core/metadata/input_types.h"
#include "core/services/workflow_service.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_workflow_executor_button.h"
#include "widgets/metadata/zt_metadata_workflows.h"
#include "zt_until.h"

namespace zt {
namespace metadata_workflows_test {

using namespace metadata_test;

// One field "f" of a type on a file record that carries it, with its settings.
struct GroupField
{
    QString inputType;
    FieldValue value = {};
    ViewType viewType = ViewType::form;
    JsonMap settings = {};
    bool disabled = false;
    QString name = u"f"_s;
};

// Builds the definition and the record once and keeps them, so that a test can change the record
// later and have the widget see it. Viewer and editor share the base map and differ in how the
// record is passed and in the change callback.
struct GroupWorld
{
    explicit GroupWorld(const GroupField &f)
    {
        definition = definitions.add(f.name, f.inputType);
        for (const auto &[key, value] : f.settings.entries())
            definition.settings.setField(key, value);
        // The settings were changed on the world's own copy of the definition. Putting it back
        // makes the lookup return the same settings as the copy passed in the map.
        definitions.replace(definition);
        file = fileWith({definition});
        if (!isNone(f.value))
            file->setField(f.name, f.value);
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(f.viewType));
        map.set(u"disabled"_s, f.disabled);
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
    }
    // The record goes in as a pointer to const here, whereas editors get the mutable one.
    JsonMap viewerMap() const
    {
        JsonMap m = map;
        m.set(u"entity"_s,
              MetadataViewerParameters::entityValue(std::shared_ptr<const IDatabaseObject>(file)));
        return m;
    }
    // The callback captures this world by address. The world must not be moved or destroyed while
    // an editor made from the map can still report a change.
    JsonMap editorMap()
    {
        JsonMap m = map;
        m.set(u"entity"_s, MetadataEditorParameters::entityValue(file));
        m.set(u"valueChangedCallback"_s,
              MetadataEditorParameters::callbackValue(
                  [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++changes; }));
        return m;
    }
    // The client's component of the type, through its registration.
    template <class T>
    T *make(bool editor, QWidget *parent = nullptr)
    {
        // Rows are matched by input type, and the first match decides: if it has no constructor of
        // the wanted kind the result is null, and later rows are not tried.
        for (const ZTMetadataTypeRegistration &row :
             ZTMetadataTypeRegistrations::instance().rows()) {
            if (row.inputType != definition.inputType)
                continue;
            const IWidgetFactory::Constructor &make = editor ? row.editor : row.viewer;
            if (!make)
                return nullptr;
            // A widget of another class than T gives null, so tests check the pointer first.
            // Without a parent the caller owns the widget; with one, the parent deletes it unless
            // the test does so earlier.
            return dynamic_cast<T *>(make(testing::contextAt(parent), u"k"_s,
                                          editor ? editorMap() : viewerMap(), parent));
        }
        return nullptr;
    }
    // A face has no place in the widget tree from which to find a provider, so the definitions are
    // handed over in the cell context.
    ZTMetadataCell face() const
    {
        return ZTMetadataTypeRegistrations::instance().cell(
            InputTypes::instance().find(definition.inputType)->viewerTagName(),
            MetadataViewerParameters::fromMap(viewerMap()), {.definitions = &definitions});
    }

    FakeDefinitions definitions;
    CorvaneMetadataDefinition definition;
    std::shared_ptr<CorvaneFile> file;
    JsonMap map;
    // Counts the calls of the editor's change callback; viewers never touch it.
    int changes = 0;
};

JsonMap settingsOf(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    JsonMap map;
    for (const auto &[key, value] : entries)
        map.set(key, value);
    return map;
}

// The kit's labels below a widget (they have no meta-object of their own for findChildren).
QList<ZTLabel *> labelsOf(const QWidget *widget)
{
    QList<ZTLabel *> labels;
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (auto *label = dynamic_cast<ZTLabel *>(child))
            labels.append(label);
    }
    return labels;
}

// False also when there is no label, or when the label has no disabled wrapper, so a true result
// shows that all of these are there.
bool greyed(const ZTLabel *label)
{
    return label && label->disabledWrapper() && label->disabledWrapper()->isDisabledFlag();
}

// Holds the default locale from before the test and restores it. The production-type fixture
// builds on this class and calls its SetUp first.
class MetadataWorkflowsTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void TearDown() override { QLocale::setDefault(m_locale); }
    QLocale m_locale;
};

// The stored text is a name, optionally followed by a comma and a script: "flow,run.js" shows
// "flow", and in a form the script brings a tooltip. Only the form has a button; the same text in
// a list, shop, order line or tile has neither button nor tooltip.
TEST_F(MetadataWorkflowsTest, WorkflowViewerShowsTheNameAndRunsItByName)
{
    struct Case
    {
        const char *what;
        GroupField field;
        QString shown;
        bool tooltip;
        std::optional<QString> button; // none: no button
        bool labelGreyed = false;
        bool buttonDisabled = false;
    };
    // Read-only and disabled differ in the button: both grey the label, but only disabled turns
    // the button off, so a read-only workflow can still be run.
    const JsonMap readOnly = settingsOf({{u"readOnly"_s, true}});
    const std::vector<Case> cases{
        {"with a script", {u"WorkflowSelect"_s, u"flow,run.js"_s}, u"flow"_s, true, u"flow"_s},
        {"without one", {u"WorkflowSelect"_s, u"flow"_s}, u"flow"_s, false, u"flow"_s},
        {"no value", {u"WorkflowSelect"_s}, u"--"_s, false, u"--"_s},
        {"the empty marker", {u"WorkflowSelect"_s, u"--"_s}, u"--"_s, false, u"--"_s},
        {"read-only",
         {u"WorkflowSelect"_s, u"flow"_s, ViewType::form, readOnly},
         u"flow"_s,
         false,
         u"flow"_s,
         true,
         false},
        {"disabled",
         {u"WorkflowSelect"_s, u"flow"_s, ViewType::form, {}, true},
         u"flow"_s,
         false,
         u"flow"_s,
         true,
         true},
        {"a list", {u"WorkflowSelect"_s, u"flow,run.js"_s, ViewType::list}, u"flow"_s, false, {}},
        {"a shop", {u"WorkflowSelect"_s, u"flow,run.js"_s, ViewType::shop}, u"flow"_s, false, {}},
        {"an order line",
         {u"WorkflowSelect"_s, u"flow,run.js"_s, ViewType::orderLine},
         u"flow"_s,
         false,
         {}},
        {"a tile", {u"WorkflowSelect"_s, u"flow,run.js"_s, ViewType::tile}, u"flow"_s, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GroupWorld world(c.field);
        std::unique_ptr<ZTMetadataViewerWorkflowSelect> viewer(
            world.make<ZTMetadataViewerWorkflowSelect>(false));
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(viewer->label(), nullptr);
        EXPECT_EQ(viewer->label()->shownText(), c.shown);
        EXPECT_EQ(viewer->label()->tooltip() != nullptr, c.tooltip);
        EXPECT_EQ(greyed(viewer->label()), c.labelGreyed);
        // A form must keep its own label layout. For another view the label may have that view's
        // layout or the table's: a tile passes with either tile or table, a form only with form.
        const ViewType labelView = viewer->label()->viewType();
        EXPECT_TRUE(labelView == c.field.viewType ||
                    (labelView == ViewType::table && c.field.viewType != ViewType::form))
            << "the table's label where the kit lays out none";
        // Stops the test on a mismatch, because the checks below read the button whenever the case
        // expects one.
        ASSERT_EQ(viewer->executorButton() != nullptr, c.button.has_value());
        if (c.button) {
            EXPECT_EQ(viewer->executorButton()->text(), *c.button) << "never the script";
            EXPECT_EQ(viewer->executorButton()->record(), world.file);
            EXPECT_EQ(viewer->executorButton()->isDisabledButton(), c.buttonDisabled);
        }
        const ZTMetadataCell face = world.face();
        EXPECT_EQ(face.text, c.shown);
        EXPECT_EQ(face.greyed, c.labelGreyed);
    }
}

TEST_F(MetadataWorkflowsTest, FieldSyncViewerShowsTheIdentifier)
{
    struct Case
    {
        FieldValue value;
        QString shown;
    };
    // No value, an empty text and the marker "--" all look the same. Each is tried in three views,
    // and the viewer must consist of exactly one label there.
    const Case cases[] = {{FieldValue(), u"--"_s},
                          {u""_s, u"--"_s},
                          {u"--"_s, u"--"_s},
                          {u"groep-1"_s, u"groep-1"_s}};
    for (const Case &c : cases) {
        for (const ViewType view : {ViewType::form, ViewType::orderLine, ViewType::table}) {
            GroupWorld world({u"FieldSyncGroup"_s, c.value, view});
            std::unique_ptr<QWidget> viewer(world.make<ZTMetadataViewerFieldSyncGroup>(false));
            ASSERT_NE(viewer, nullptr);
            const QList<ZTLabel *> labels = labelsOf(viewer.get());
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.first()->shownText(), c.shown);
            EXPECT_EQ(world.face().text, c.shown);
        }
    }
}

// The production-type key over the definitions of the tree it is placed in.
class ProductionTypeViewerTest : public MetadataWorkflowsTest
{
protected:
    void SetUp() override
    {
        MetadataWorkflowsTest::SetUp();
        // The lookup stays owned by m_world; the provider only passes it on to widgets below
        // m_host.
        m_scope->provideExternal<IMetadataDefinitionLookup>(&m_world.definitions);
        const CorvaneMetadataDefinition paper = m_world.definitions.add(u"paper"_s, u"TextInput"_s);
        const CorvaneMetadataDefinition size = m_world.definitions.add(u"size"_s, u"TextInput"_s);
        // The field "loose" has a definition but is not attached to the file, and "gone" has no
        // definition at all. They give the two kinds of problem the viewer reports.
        m_world.definitions.add(u"loose"_s, u"TextInput"_s);
        m_world.file->addMetadataDefinitionId(paper);
        m_world.file->addMetadataDefinitionId(size);
        m_world.file->setField(u"paper"_s, u"Mat papier"_s);
        m_world.file->setField(u"size"_s, u"A4"_s);
        m_host.resize(400, 100);
        m_host.show();
    }

    // Must stay declared above m_world, whose initializer reads it, since members are initialized
    // in the order of their declaration.
    JsonMap m_fields = [] {
        JsonMap map;
        JsonValue list = JsonValue::newList();
        for (const char16_t *name : {u"paper", u"size", u"loose", u"gone"})
            list.toList()->push_back(QString::fromUtf16(name));
        map.set(u"fields"_s, list);
        return map;
    }();
    GroupWorld m_world{{u"ProductionTypeGroup"_s, {}, ViewType::form, m_fields}};
    // Declared after m_world, so the host goes first at the end and takes its viewers and the
    // provider with it while the record and the definitions still exist.
    QWidget m_host;
    ZTProvider *m_scope = new ZTProvider(&m_host);
};

// The key joins the values of the attached fields with underscores and turns blanks into
// underscores too: "Mat papier" and "A4" give "Mat_papier_A4". The loose and the missing field add
// nothing to the key, only to the problems.
TEST_F(ProductionTypeViewerTest, ShowsTheKeyInRedWithItsProblems)
{
    auto *viewer = m_world.make<ZTMetadataViewerProductionTypeGroup>(false, &m_host);
    ASSERT_NE(viewer, nullptr);
    viewer->show();
    ASSERT_TRUE(waitUntil([&] { return viewer->shownKey().key == u"Mat_papier_A4"; }))
        << "worked out again once placed with the tree's definitions";
    // The order counts: the missing field comes before the unattached one, although the settings
    // list "loose" before "gone". The face joins the same lines with a line break for its tooltip.
    EXPECT_EQ(viewer->shownKey().problems,
              (QStringList{u"missing: gone"_s, u"not attached: loose"_s}));
    ASSERT_NE(viewer->label(), nullptr);
    EXPECT_EQ(viewer->label()->shownText(), u"Mat_papier_A4"_s);
    ASSERT_NE(viewer->problemsTooltip(), nullptr);
    EXPECT_TRUE(viewer->problemsTooltip()->hasMessage());

    const ZTMetadataCell face = m_world.face();
    EXPECT_EQ(face.text, u"Mat_papier_A4"_s);
    EXPECT_EQ(face.color, ZTMetadataViewerProductionTypeGroup::problemColor());
    EXPECT_EQ(face.tooltip, u"missing: gone\nnot attached: loose"_s);
}

// A saved record (a new version) gives a new key; other changes of the same version do not.
TEST_F(ProductionTypeViewerTest, WorksTheKeyOutAgainForANewVersion)
{
    auto *viewer = m_world.make<ZTMetadataViewerProductionTypeGroup>(false, &m_host);
    ASSERT_NE(viewer, nullptr);
    viewer->show();
    ASSERT_TRUE(waitUntil([&] { return viewer->shownKey().key == u"Mat_papier_A4"; }));
    // Changes the value but not the version, so the refresh must keep the key that was already
    // worked out. Only the raised version below makes the new value show.
    m_world.file->setField(u"size"_s, u"A3"_s);
    viewer->refresh();
    EXPECT_EQ(viewer->shownKey().key, u"Mat_papier_A4"_s) << "the same version";
    m_world.file->version += 1;
    viewer->refresh();
    EXPECT_EQ(viewer->shownKey().key, u"Mat_papier_A3"_s);
    EXPECT_EQ(viewer->label()->shownText(), u"Mat_papier_A3"_s);
}

// The workflow editor over the demo server's workflows.
class WorkflowEditorTest : public SignedInWidgetTest
{
protected:
    // The world is made on the heap so that its address stays the same when the pointer is passed
    // on, as the editor's callback keeps that address.
    std::unique_ptr<GroupWorld> worldOf(FieldValue value, JsonMap settings = {})
    {
        return std::make_unique<GroupWorld>(
            GroupField{u"WorkflowSelect"_s, std::move(value), ViewType::form, std::move(settings)});
    }
    // Makes the editor below the signed-in host and shows it. Null is passed on for the test to
    // assert.
    ZTMetadataEditorWorkflowSelect *placed(GroupWorld &world)
    {
        auto *editor = world.make<ZTMetadataEditorWorkflowSelect>(true, m_host.get());
        if (editor)
            editor->show();
        return editor;
    }
    // The lists are compared as a whole, so the order of the names matters as well as the names.
    static const QStringList &demoNames()
    {
        static const QStringList names{u"archiveren"_s, u"drukklaar maken"_s, u"publiceren"_s,
                                       u"ScriptRunner"_s};
        return names;
    }
};

TEST_F(WorkflowEditorTest, OffersTheServersNamesOnceAndKeepsAnUnchangedChoice)
{
    struct Case
    {
        const char *what;
        FieldValue stored;
        bool emptyAllowed;
        QStringList offered;
        QString choice;
    };
    const Case cases[] = {
        {"exactly the server's", u"archiveren,old.js"_s, false, demoNames(), u"archiveren"_s},
        {"with the empty entry first", u"archiveren,old.js"_s, true,
         QStringList{u"--"_s} + demoNames(), u"archiveren"_s},
        {"a name no longer offered", u"opgeheven"_s, false, demoNames(), u"opgeheven"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Requests of earlier rounds are dropped, so the count at the end of the round covers this
        // editor alone.
        m_server.clearRequests();
        auto world =
            worldOf(c.stored,
                    settingsOf({{u"script"_s, u"run.js"_s}, {u"emptyAllowed"_s, c.emptyAllowed}}));
        // Declared after the world and thus destroyed before it in each round, so the callback
        // never outlives what it points to.
        std::unique_ptr<ZTMetadataEditorWorkflowSelect> editor(placed(*world));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->workflows(), QStringList{u"--"_s}) << "until the answer";
        ASSERT_TRUE(waitUntil([&] { return editor->workflows() == c.offered; }));
        EXPECT_EQ(editor->workflow(), c.choice);
        EXPECT_EQ(editor->dropdown()->options().options.size(), c.offered.size());
        // The script in the settings is run.js, but the value still ends in old.js: as long as
        // nothing is chosen, the editor does not rewrite the stored text. This also holds for
        // "opgeheven", which stays the choice without being added to the offered names.
        EXPECT_EQ(editor->getValue(), c.stored) << "unchanged: the stored text as it is";
        // Shown again in the same window: no second ask.
        editor->hide();
        editor->show();
        // Lets work queued by the second show run first; otherwise a repeated request could come
        // after the count and go unnoticed.
        drainMicrotasks();
        EXPECT_EQ(calls("corvaneBatchProcessor", "workflowNames"), 1);
    }
}

// A newly chosen name is joined with the script from the settings: "publiceren" with run.js gives
// "publiceren,run.js", and without a script the name stands alone. Going back to the stored name
// returns the stored text, old.js included, instead of a text with run.js.
TEST_F(WorkflowEditorTest, AChosenNameTakesTheCurrentScript)
{
    struct Case
    {
        const char *what;
        QString chosen;
        JsonMap settings;
        FieldValue value;
    };
    const Case cases[] = {
        {"with a script", u"publiceren"_s, settingsOf({{u"script"_s, u"run.js"_s}}),
         u"publiceren,run.js"_s},
        {"without one", u"publiceren"_s, {}, u"publiceren"_s},
        {"the empty entry", u"--"_s,
         settingsOf({{u"script"_s, u"run.js"_s}, {u"emptyAllowed"_s, true}}), u"--,run.js"_s},
        {"back to the stored name", u"archiveren"_s, settingsOf({{u"script"_s, u"run.js"_s}}),
         u"archiveren,old.js"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto world = worldOf(u"archiveren,old.js"_s, c.settings);
        std::unique_ptr<ZTMetadataEditorWorkflowSelect> editor(placed(*world));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitUntil([&] { return editor->workflows().contains(c.chosen); }));
        // The editor starts on this name, so another one is chosen first; otherwise picking it
        // would not test a return to the stored value.
        if (c.chosen == u"archiveren")
            editor->choose(u"publiceren"_s);
        // A copy, as a menu's entries hold: choosing sets new options.
        const QList<ZTDropdownOption> offered = editor->dropdown()->options().options;
        // Picks the entry by its label and runs its own handler, the way a menu does, instead of
        // calling choose.
        for (const ZTDropdownOption &option : offered) {
            if (option.label() == c.chosen)
                option.onSelect(option.value);
        }
        EXPECT_EQ(editor->workflow(), c.chosen);
        EXPECT_EQ(editor->getValue(), c.value);
        // A minimum and not an exact count, because the case that goes back to the stored name
        // chooses twice.
        EXPECT_GE(world->changes, 1);
    }
}

TEST_F(WorkflowEditorTest, AFailedAskKeepsTheListAndAReadOnlyFieldShowsTheWholeText)
{
    m_served->bootstrap.switches.failWorkflowNames = true;
    auto world = worldOf(u"archiveren,old.js"_s);
    std::unique_ptr<ZTMetadataEditorWorkflowSelect> editor(placed(*world));
    ASSERT_NE(editor, nullptr);
    // The request is awaited first and the queue is then run empty, so the failure has been
    // handled before the list is checked. The choice comes from the stored text and does not need
    // the server.
    ASSERT_TRUE(waitUntil([&] { return calls("corvaneBatchProcessor", "workflowNames") == 1; }));
    drainMicrotasks();
    EXPECT_EQ(editor->workflows(), QStringList{u"--"_s});
    EXPECT_EQ(editor->workflow(), u"archiveren"_s);

    // A read-only editor has a label in place of the dropdown, and that label shows the script
    // too, unlike the viewer, which shows only the name.
    auto readOnly = worldOf(u"archiveren,old.js"_s, settingsOf({{u"readOnly"_s, true}}));
    std::unique_ptr<ZTMetadataEditorWorkflowSelect> shown(placed(*readOnly));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->dropdown(), nullptr);
    ASSERT_NE(shown->valueLabel(), nullptr);
    EXPECT_EQ(shown->valueLabel()->shownText(), u"archiveren,old.js"_s);
    EXPECT_EQ(shown->getValue(), FieldValue(u"archiveren,old.js"_s));
}

// A workflow service whose answers the test gives.
class HeldWorkflows final : public IWorkflowService
{
public:
    QCoro::Task<CallResult<QStringList>> workflowNames() override
    {
        // Counted before the first suspension, so a test can see that the question was asked while
        // the answer is still held back.
        ++asked;
        // The coroutine waits on a copy kept in its own frame. The copy shares its state with the
        // member, so answer() resumes it, and nothing after the wait reads the service object.
        const ZTCompletion answered = m_answered;
        co_await answered;
        co_return CallResult<QStringList>::answered(QStringList{u"laat"_s});
    }
    void answer() { m_answered.complete(); }
    int asked = 0;

private:
    ZTCompletion m_answered;
};

TEST_F(MetadataWorkflowsTest, ALateAnswerForAGoneEditorIsDropped)
{
    HeldWorkflows workflows;
    QWidget host;
    (new ZTProvider(&host))->provideExternal<IWorkflowService>(&workflows);
    host.show();
    GroupWorld world({u"WorkflowSelect"_s, u"flow"_s});
    // A QPointer becomes null when the widget is deleted, so the test can follow an editor that it
    // destroys itself.
    QPointer<ZTMetadataEditorWorkflowSelect> editor =
        world.make<ZTMetadataEditorWorkflowSelect>(true, &host);
    ASSERT_TRUE(editor);
    editor->show();
    // The request must be under way before the editor is deleted; otherwise there would be no late
    // answer to drop.
    ASSERT_TRUE(waitUntil([&] { return workflows.asked == 1; }));
    delete editor.data();
    workflows.answer();
    // Runs the rest of the call now that the editor is gone. A continuation that still used the
    // editor would do so here, inside the test.
    drainMicrotasks();
    EXPECT_FALSE(editor);

    // Answered while it lives, the list is the answer's.
    HeldWorkflows second;
    QWidget other;
    (new ZTProvider(&other))->provideExternal<IWorkflowService>(&second);
    other.show();
    std::unique_ptr<ZTMetadataEditorWorkflowSelect> living(
        world.make<ZTMetadataEditorWorkflowSelect>(true, &other));
    living->show();
    ASSERT_TRUE(waitUntil([&] { return second.asked == 1; }));
    second.answer();
    ASSERT_TRUE(waitUntil([&] { return living->workflows() == QStringList{u"laat"_s}; }));
}

TEST_F(MetadataWorkflowsTest, FieldSyncEditorReadsGeneratesAndGreys)
{
    struct Case
    {
        const char *what;
        FieldValue stored;
        bool emptyAllowed;
        QString typed; // none: read untouched
        FieldValue value;
    };
    // Without a stored value the editor returns "" or, if the field may be empty, no value. Typed
    // text loses the blanks around it: " groep-2 " becomes "groep-2". The word "null" stands for
    // no value when the field may be empty.
    const Case cases[] = {
        {"no value", FieldValue(), false, {}, u""_s},
        {"no value, may be empty", FieldValue(), true, {}, FieldValue()},
        {"typed with blanks", u"groep-1"_s, false, u" groep-2 "_s, u"groep-2"_s},
        {"typed null, may be empty", u"groep-1"_s, true, u"null"_s, FieldValue()},
    };
    // One host serves all rounds, and its provider supplies the factory from which the generator
    // takes its ids.
    QWidget host;
    (new ZTProvider(&host))->provideExternal<IUuidFactory>(&ZTUuidFactory::instance());
    host.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GroupWorld world({u"FieldSyncGroup"_s, c.stored, ViewType::form,
                          settingsOf({{u"emptyAllowed"_s, c.emptyAllowed}})});
        std::unique_ptr<ZTMetadataEditorFieldSyncGroup> editor(
            world.make<ZTMetadataEditorFieldSyncGroup>(true, &host));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->input(), nullptr);
        // The "--" in the input only marks the missing value; getValue below does not return it as
        // text.
        EXPECT_EQ(editor->input()->text(),
                  isNone(c.stored) ? u"--"_s : std::get<QString>(c.stored));
        // Tests for a null string, not an empty one, so a case could also type an empty text.
        if (!c.typed.isNull())
            editor->setValue(c.typed);
        EXPECT_EQ(editor->getValue(), c.value);
        // Setting a value from code is not reported as a change. Only the generator click below
        // is, so the count goes from 0 to exactly 1.
        EXPECT_EQ(world.changes, 0);

        editor->ON_IdGeneratorClick();
        const QString made = editor->input()->text();
        // The text form of a UUID has 32 hex digits and 4 hyphens. Index 14 opens the third group,
        // after 8 digits, a hyphen, 4 digits and a hyphen, and holds the version.
        EXPECT_EQ(made.size(), 36);
        EXPECT_EQ(made.at(14), u'4') << "version 4";
        EXPECT_EQ(editor->getValue(), FieldValue(made));
        EXPECT_EQ(world.changes, 1);
    }

    // Read-only: the stored text as a label, no generator, the held value unchanged.
    GroupWorld readOnly(
        {u"FieldSyncGroup"_s, u"groep-1"_s, ViewType::form, settingsOf({{u"readOnly"_s, true}})});
    std::unique_ptr<ZTMetadataEditorFieldSyncGroup> editor(
        readOnly.make<ZTMetadataEditorFieldSyncGroup>(true, &host));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->input(), nullptr);
    EXPECT_EQ(editor->generator(), nullptr);
    EXPECT_TRUE(greyed(editor->valueLabel()));
    EXPECT_EQ(editor->valueLabel()->shownText(), u"groep-1"_s);
    // The handler is called although there is no generator button, to show that a read-only field
    // refuses the new id itself and reports no change.
    editor->ON_IdGeneratorClick();
    EXPECT_EQ(editor->getValue(), FieldValue(u"groep-1"_s));
    EXPECT_EQ(readOnly.changes, 0);
}

} // namespace metadata_workflows_test
} // namespace zt
