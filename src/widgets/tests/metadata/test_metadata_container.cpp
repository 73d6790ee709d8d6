/*
 * Tests the container that lays out a record's metadata in rows of viewers or editors, with fakes
 * for the definitions and components. Settings with a record go in, the container builds the rows
 * and ties editors to the fields of an edit session, and fetchData() gives back a copy with the
 * edits. Much of it checks what builds the content anew, such as new settings or doUpdateEditor(),
 * and what changes a row in place, such as a validation report. The last tests cover the disabled
 * rules, plain cells, the placeholder and the registration of components by tag.
 */
#include "metadata_fixture.h"

#include "core/apps/zt_component_tags.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_touch_spin.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace zt {
namespace {

using namespace metadata_test;
using Mode = ZTMetadataContainerMode;

// GoogleTest makes a new fixture for each test, so changes to the file or the definitions do not
// carry over to the next.
class MetadataContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument is the sort key. With "b" for title and "a" for code, code comes first
        // in the container although it was added second.
        m_title = m_definitions.add(u"title"_s, u"TextInput"_s, u"b"_s);
        m_code = m_definitions.add(u"code"_s, u"TextInput"_s, u"a"_s);
        m_file = fileWith({m_title, m_code});
        m_file->setField(u"title"_s, u"Typen"_s);
        m_file->setField(u"code"_s, u"T-1"_s);
    }

    // Edit mode gets a clone and view mode the stored file as const, so edits have no way to
    // m_file. Each call in edit mode clones again, so two calls give two different records with
    // equal contents, which the session test relies on.
    std::shared_ptr<ZTMetadataSettings> settings(Mode mode)
    {
        auto s = std::make_shared<ZTMetadataSettings>();
        s->mode = mode;
        // A plain pointer to a member of the fixture, so the settings and the containers that use
        // them must be gone before the fixture is.
        s->metadataDefinitionsStore = &m_definitions;
        if (mode == Mode::edit)
            s->setEntity(std::shared_ptr<IDatabaseObject>(m_file->cloneObject()));
        else
            s->setEntity(std::shared_ptr<const IDatabaseObject>(m_file));
        return s;
    }
    static ZTMetadataContainer::Options options() { return {.dependencies = fakeDependencies()}; }
    // Null when the editor found under the name is not a FakeEditor. Callers use the result at
    // once, so the name must be one the container has built an editor for.
    static FakeEditor *editorOf(const ZTMetadataContainer &container, const QString &name)
    {
        return dynamic_cast<FakeEditor *>(container.getEditor(name));
    }

    FakeDefinitions m_definitions;
    CorvaneMetadataDefinition m_title, m_code;
    std::shared_ptr<CorvaneFile> m_file;
};

TEST_F(MetadataContainerTest, ViewModeHasNoEditorsAndHiddenShowsNothing)
{
    ZTMetadataContainer container(ZTComponentContext{}, settings(Mode::view), options());
    EXPECT_TRUE(container.getEditors().isEmpty());
    // Fetching works without editors as well: the result is complete and has the same contents as
    // the record, but is an object of its own.
    const ZTMetadataFetchResult data = container.fetchData();
    EXPECT_TRUE(data.isComplete());
    EXPECT_NE(data.record.get(), m_file.get()) << "a copy";
    EXPECT_EQ(data.record->toJsonText(), m_file->toJsonText());
    EXPECT_TRUE(container.content());

    ZTMetadataRenderer *renderer = container.renderer();
    // Hiding takes away the content but not the renderer behind it, so showing the container again
    // goes on with the same one.
    container.setContainerHidden(true);
    EXPECT_FALSE(container.content());
    EXPECT_EQ(container.renderer(), renderer) << "the state stays";
    container.setContainerHidden(false);
    EXPECT_TRUE(container.content());
}

TEST_F(MetadataContainerTest, FetchDataCollectsTheLiveEditorsIntoACopy)
{
    CorvaneMetadataDefinition made = CorvaneMetadataDefinition::empty();
    made.name = u"defaultValue"_s;
    made.inputType = u"TextInput"_s;
    auto s = settings(Mode::edit);
    // This definition is not in the store or on the file. It reaches the container through the
    // settings alone and still gets an editor and a place in the fetched record.
    s->extraDefinitions = {made};
    int changes = 0;
    s->valueChangedCallback = [&changes](IMetadataEditorComponent &, IMetadataEditorState &) {
        ++changes;
    };
    // Held here so that the clone can be looked at after the edits. They go to the session and
    // into the fetched copy, not into this object.
    const std::shared_ptr<IDatabaseObject> clone = s->editedEntity;
    ZTMetadataContainer container(ZTComponentContext{}, s, options());
    // In the order the editors were made: the sorted fields (the extra without a sort key
    // first), then the file type.
    EXPECT_EQ(container.getEditors(),
              (QStringList{u"defaultValue"_s, u"code"_s, u"title"_s, u"fileType"_s}));

    editorOf(container, u"title"_s)->type(u"Nieuw"_s);
    EXPECT_EQ(changes, 1);
    editorOf(container, u"defaultValue"_s)->type(u"standaard"_s);
    const ZTMetadataFetchResult data = container.fetchData();
    EXPECT_TRUE(data.isComplete());
    EXPECT_EQ(data.record->getString(u"title"_s), u"Nieuw"_s);
    EXPECT_EQ(data.record->getString(u"defaultValue"_s), u"standaard"_s);
    EXPECT_EQ(clone->getString(u"title"_s), u"Typen"_s) << "the host's clone is unchanged";

    // A value that cannot be read is skipped and named; the others are still collected.
    FakeEditor *code = editorOf(container, u"code"_s);
    // Set before the typing, so "T-?" never becomes the field's value. The fetch lists code as
    // skipped and the copy keeps T-1.
    code->fail = true;
    code->type(u"T-?"_s);
    const ZTMetadataFetchResult partial = container.fetchData();
    ASSERT_EQ(partial.skipped.size(), 1);
    EXPECT_EQ(partial.skipped.first().name, u"code"_s);
    EXPECT_EQ(partial.skipped.first().reason, u"unreadable"_s);
    EXPECT_EQ(partial.record->getString(u"title"_s), u"Nieuw"_s);
    EXPECT_EQ(partial.record->getString(u"code"_s), u"T-1"_s) << "the last value it could take";

    // A rebuild makes every editor anew from the session: the edits stay, and what a gone
    // editor could not give goes with it.
    QPointer<QWidget> old = dynamic_cast<QWidget *>(container.getEditor(u"title"_s));
    // The rebuild leaves the old editors to a later deletion, after which a plain pointer would
    // dangle. A QPointer turns null instead, which is how the test sees that the editor is gone.
    QPointer<FakeEditor> oldCode = code;
    container.doUpdateEditor();
    // This holds whether or not the old editor is deleted yet: two live widgets differ in address,
    // and a QPointer to a deleted one is null.
    EXPECT_NE(dynamic_cast<QWidget *>(container.getEditor(u"title"_s)), old.data());
    EXPECT_EQ(editorOf(container, u"title"_s)->getValue(), FieldValue(u"Nieuw"_s));
    // No event loop runs here, so the deferred deletions have to be sent by hand before the old
    // editor really goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(oldCode.isNull());
    EXPECT_EQ(container.fetchData().record->getString(u"title"_s), u"Nieuw"_s);
    EXPECT_TRUE(container.fetchData().isComplete());
    // The title comes before defaultValue, as they were typed, while the editors stand the other
    // way round. The field code is missing because its failed text never reached the session.
    EXPECT_EQ(container.session()->dirtyKeys(), (QStringList{u"title"_s, u"defaultValue"_s}));
}

TEST_F(MetadataContainerTest, EditorsAndViewersAreBoundToTheirFieldOfTheSession)
{
    auto s = settings(Mode::edit);
    ZTMetadataContainer container(ZTComponentContext{}, s, options());
    ZTRecordEditSession *session = container.session();
    ASSERT_NE(session, nullptr);
    FakeEditor *title = editorOf(container, u"title"_s);
    FakeEditor *code = editorOf(container, u"code"_s);
    QSignalSpy values(session, &ZTRecordEditSession::fieldValueChanged);
    title->type(u"Nieuw"_s);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toString(), u"title"_s);
    EXPECT_TRUE(session->isDirty(u"title"_s));
    EXPECT_FALSE(session->isDirty(u"code"_s));
    // Dirty means different from the record's own value, not touched: typing the stored "Typen"
    // again clears the mark.
    title->type(u"Typen"_s);
    EXPECT_FALSE(session->isDirty()) << "typed back";

    // A value set in the session by someone else reaches its editor only.
    session->setValue(u"code"_s, u"T-9"_s);
    EXPECT_EQ(code->getValue(), FieldValue(u"T-9"_s));
    EXPECT_EQ(title->getValue(), FieldValue(u"Typen"_s));

    // New settings over the same record keep the session; another record gets a new one.
    auto same = std::make_shared<ZTMetadataSettings>(*s);
    // The copy points to the same edited record, so the session survives although the settings
    // object is new. The editors take their values from it, and the unsaved T-9 is still there.
    container.setSettings(same);
    EXPECT_EQ(container.session(), session);
    EXPECT_EQ(editorOf(container, u"code"_s)->getValue(), FieldValue(u"T-9"_s));
    // settings() clones the file again. The contents are equal but the object is another one, and
    // that is enough for a new session: T-9 is dropped and code is back at T-1.
    container.setSettings(settings(Mode::edit));
    EXPECT_NE(container.session(), session);
    EXPECT_EQ(editorOf(container, u"code"_s)->getValue(), FieldValue(u"T-1"_s));

    // A host's session is used as it is, and a viewer given it reads from it.
    auto own =
        std::make_shared<ZTRecordEditSession>(std::shared_ptr<const IDatabaseObject>(m_file));
    // Edited before the container gets the session, so the editor below can have this text from
    // nowhere else.
    own->setValue(u"title"_s, u"Van de host"_s);
    // These settings also have a clone with the title "Typen". The session given with them wins
    // over that record.
    auto hosted = settings(Mode::edit);
    hosted->session = own;
    container.setSettings(hosted);
    EXPECT_EQ(container.session(), own.get());
    EXPECT_EQ(editorOf(container, u"title"_s)->getValue(), FieldValue(u"Van de host"_s));
    JsonMap map;
    map.set(u"entity"_s,
            MetadataViewerParameters::entityValue(std::shared_ptr<const IDatabaseObject>(m_file)));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(m_title));
    // The viewer gets two sources that disagree, "Typen" in the entity and "Van de host" in the
    // session, and has to read from the session.
    map.set(u"session"_s, MetadataViewerParameters::sessionValue(own));
    FakeViewer viewer(u"title"_s, MetadataViewerParameters::fromMap(map));
    EXPECT_EQ(viewer.value(), FieldValue(u"Van de host"_s));
    EXPECT_EQ(m_file->getString(u"title"_s), u"Typen"_s) << "the stored record is never written";
}

TEST_F(MetadataContainerTest, TheFileTypeEditorFollowsShowFileTypeAndFieldsLimitTheFetch)
{
    // The flag decides whether an editor for fileType is made at all, and not just whether it is
    // shown.
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "shown" : "not shown");
        auto s = settings(Mode::edit);
        s->showFileType = show;
        ZTMetadataContainer container(ZTComponentContext{}, s, options());
        EXPECT_EQ(container.getEditors().contains(u"fileType"_s), show);
    }
    // Outside the form, `fields` names what is collected.
    auto s = settings(Mode::edit);
    s->viewType = ViewType::list;
    // Neither code nor fileType gets an editor now, so title is the one field that can be edited
    // and collected.
    s->fields = {u"title"_s};
    ZTMetadataContainer container(ZTComponentContext{}, s, options());
    EXPECT_EQ(container.getEditors(), QStringList{u"title"_s});
    editorOf(container, u"title"_s)->type(u"Lijst"_s);
    EXPECT_EQ(container.fetchData().record->getString(u"title"_s), u"Lijst"_s);
}

TEST_F(MetadataContainerTest, NewSettingsRebuildEvenWhenEqualAndValidationReachesRows)
{
    auto s = settings(Mode::view);
    ZTMetadataContainer container(ZTComponentContext{}, s, options());
    // Construction has already built the content, so the counts below are taken relative to this
    // number.
    const int builds = container.builds();
    ZTMetadataRenderer *renderer = container.renderer();
    container.setSettings(s);
    EXPECT_EQ(container.builds(), builds) << "the same object builds nothing";
    // Settings are compared by object and not by contents: the same pointer is passed over, an
    // equal copy builds once more. A host that changes its settings therefore has to hand over a
    // new object to see the effect.
    container.setSettings(std::make_shared<ZTMetadataSettings>(*s));
    EXPECT_EQ(container.builds(), builds + 1);
    EXPECT_NE(container.renderer(), renderer);

    // A result reaches the model and only the row of its exact path shows the message.
    CorvaneValidationError error;
    // A path is a slash and the field's name, with deeper parts after a further slash. "/title" is
    // exactly the row of title, while "/code/part" further down lies below code.
    error.instancePath = u"/title"_s;
    error.message = u"te lang"_s;
    CorvaneValidationResult result;
    result.report = {error};
    container.doUpdateValidationReport(result);
    ASSERT_TRUE(container.validationReportModel().report());
    // All rows are visited and not just that of title, so a message that turned up in another row
    // would fail here too.
    for (ZTMetadataRow *row : container.content()->findChildren<ZTMetadataRow *>()) {
        SCOPED_TRACE(row->entry().key.toStdString());
        EXPECT_EQ(row->field()->messageBox() != nullptr, row->entry().key == u"title");
    }
    // An error below a field's path marks its label only.
    error.instancePath = u"/code/part"_s;
    auto marked = std::make_shared<ZTMetadataSettings>(*s);
    // This time the result comes in with the settings, so the build itself has to apply it without
    // a later report call.
    marked->validationResult = CorvaneValidationResult();
    marked->validationResult->report = {error};
    container.setSettings(marked);
    for (ZTMetadataRow *row : container.content()->findChildren<ZTMetadataRow *>()) {
        if (row->entry().key != u"code")
            continue;
        EXPECT_FALSE(row->field()->messageBox());
        EXPECT_EQ(row->field()->labelColor(), ZTCorvaneFormField::removedColor());
    }
}

TEST_F(MetadataContainerTest, PlacedInAFormOfOtherWidthsItKeepsItsRowsUnlessTheirCellsChange)
{
    auto folder = std::make_shared<CorvaneFolder>(CorvaneFolder::empty());
    folder->id = 60;
    folder->name = u"Typen"_s;
    folder->metadataDefinitionIds = QList<qint64>();
    folder->addMetadataDefinitionId(m_title);
    folder->addMetadataDefinitionId(m_code);
    struct Case
    {
        const char *name;
        std::shared_ptr<IDatabaseObject> record;
        ZTFormFieldValues values;
        // Whether the move into the form raises builds() by one and replaces the content widget.
        // When false, the same widget must still be there, laid out for the new widths.
        bool builtAnew;
    };
    const Case cases[] = {
        {"narrower data cell: in place", folder, {.dataWidth = 240, .labelWidth = 120}, false},
        {"no data cell of its own: built anew", folder, {.dataWidth = 0}, true},
        {"a file's form alike", m_file, {.dataWidth = 240, .labelWidth = 120}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes new settings with a clone of their own on each call, so the container that moves
        // and the one it is compared with share no record.
        const auto settingsOf = [&c, this] {
            auto s = std::make_shared<ZTMetadataSettings>();
            s->mode = Mode::edit;
            s->metadataDefinitionsStore = &m_definitions;
            s->setEntity(std::shared_ptr<IDatabaseObject>(c.record->cloneObject()));
            return s;
        };
        // Made without a parent, so it first lays out with no form around it. The host takes it
        // over below and deletes it.
        auto *container = new ZTMetadataContainer(ZTComponentContext{}, settingsOf(), options());
        const int builds = container->builds();
        const QWidget *content = container->content();
        QWidget host;
        auto *provider = new ZTProvider(&host);
        auto model = std::make_shared<ZTFormFieldModel>(c.values);
        // The model must be provided before setParent(). The checks come directly after that call
        // with no events handled in between, so the container has to find the widths and react
        // during the move.
        provider->provide<ZTFormFieldModel>([model](const ZTProvider &) { return model; });
        container->setParent(&host);
        EXPECT_EQ(container->builds(), builds + (c.builtAnew ? 1 : 0));
        EXPECT_EQ(container->content() == content, !c.builtAnew);
        // As a container made in that form lays out.
        ZTMetadataContainer made(ZTComponentContext{}, settingsOf(), options(), &host);
        EXPECT_EQ(container->content()->maximumWidth(), made.content()->maximumWidth());
        EXPECT_EQ(container->layout().width, made.layout().width);
        const QList<ZTMetadataRow *> rows = container->content()->findChildren<ZTMetadataRow *>();
        const QList<ZTMetadataRow *> madeRows = made.content()->findChildren<ZTMetadataRow *>();
        // The loop below reads both lists by the same index, so the sizes must agree. The check
        // for empty lists keeps it from passing without a single comparison.
        ASSERT_EQ(rows.size(), madeRows.size());
        ASSERT_FALSE(rows.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->entry().decoration.has_value(),
                      madeRows[i]->entry().decoration.has_value());
    }
}

TEST_F(MetadataContainerTest, AReportReachesTheRowInPlaceAndTheFieldTypedInKeepsTheFocus)
{
    ZTMetadataContainer container(ZTComponentContext{}, settings(Mode::edit), options());
    container.resize(800, 400);
    // A widget gets the keyboard focus only in an active window, so the container is shown before
    // the editor asks for it.
    container.show();
    ZTMetadataRow *title = nullptr;
    for (ZTMetadataRow *row : container.content()->findChildren<ZTMetadataRow *>())
        if (row->entry().key == u"title")
            title = row;
    ASSERT_TRUE(title);
    FakeEditor *editor = editorOf(container, u"title"_s);
    ASSERT_EQ(title->child(), editor);
    const QWidget *label = title->label();
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->setFocus();
    (void)QTest::qWaitForWindowActive(&container);
    // The result of the wait for the window is dropped. This line decides instead, because without
    // focus at the start the later checks would have nothing to compare with.
    ASSERT_EQ(QApplication::focusWidget(), editor);

    CorvaneValidationError error;
    error.instancePath = u"/title"_s;
    error.message = u"te lang"_s;
    CorvaneValidationResult result;
    result.report = {error};
    const int builds = title->builds();
    container.doUpdateValidationReport(result);
    // The row counts a build of its own, yet the widgets in it stay the same objects. Taking the
    // editor out or making it anew would cost the user the focus in the middle of typing.
    EXPECT_EQ(title->builds(), builds + 1);
    EXPECT_TRUE(title->messageBox());
    // The row changed in place: the same editor in it, the same label, the focus where it was.
    EXPECT_EQ(title->child(), editor);
    EXPECT_EQ(editor->parentWidget(), title);
    EXPECT_EQ(title->label(), label);
    EXPECT_EQ(QApplication::focusWidget(), editor);

    // An empty report takes the message away again, and this change too has to leave the focus
    // alone.
    container.doUpdateValidationReport(CorvaneValidationResult());
    EXPECT_FALSE(title->messageBox());
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

TEST_F(MetadataContainerTest, AReportChangesOnlyTheRowsWhoseFindingsChange)
{
    CorvaneMetadataDefinition made = CorvaneMetadataDefinition::empty();
    made.name = u"defaultValue"_s;
    made.inputType = u"TextInput"_s;
    auto s = settings(Mode::edit);
    s->extraDefinitions = {made};
    ZTMetadataContainer container(ZTComponentContext{}, s, options());
    // Reports change rows without replacing them, so these pointers stay usable through all steps.
    QMap<QString, ZTMetadataRow *> rows;
    for (ZTMetadataRow *row : container.content()->findChildren<ZTMetadataRow *>())
        rows.insert(row->entry().key, row);
    ASSERT_TRUE(rows.contains(u"title"_s) && rows.contains(u"defaultValue"_s));
    struct Step
    {
        const char *name;
        QString at; // the finding's path; none when empty
        bool rebuilt;
    };
    // The steps run in this order on one container, each against the state the last one left. A
    // row is built again when it has a finding now or had one before, so an equal finding builds
    // once more and "gone" builds to remove the box. From nothing to nothing builds nothing, which
    // makes three builds over the five steps.
    const Step steps[] = {
        {"nothing found", {}, false},
        {"a finding at the made field", u"/defaultValue"_s, true},
        {"found again", u"/defaultValue"_s, true},
        {"gone", {}, true},
        {"still nothing", {}, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        CorvaneValidationResult result;
        if (!step.at.isEmpty()) {
            CorvaneValidationError error;
            error.instancePath = step.at;
            error.message = u"ongeldig"_s;
            result.report = {error};
        }
        // Read anew before each report, so a step is judged by its own builds and not by the sum
        // so far.
        const int made = rows[u"defaultValue"_s]->builds();
        const int stored = rows[u"title"_s]->builds();
        container.doUpdateValidationReport(result);
        EXPECT_EQ(rows[u"defaultValue"_s]->builds(), made + (step.rebuilt ? 1 : 0));
        EXPECT_EQ(rows[u"defaultValue"_s]->messageBox() != nullptr, !step.at.isEmpty());
        EXPECT_EQ(rows[u"title"_s]->builds(), stored);
    }
}

TEST_F(MetadataContainerTest, TheOrderLinesAmountStepsAndReportsTheRecordsNewAmount)
{
    m_file->setField(u"amount"_s, qint64(4));
    // Declared before the window, because the callback holds a reference to it and the container
    // lives until the window is destroyed.
    QList<std::pair<qint64, qint64>> reported;
    auto s = settings(Mode::edit);
    s->viewType = ViewType::orderLine;
    s->onAmountChanged = [&](qint64 id, qint64 amount) { reported.append({id, amount}); };
    QWidget window;
    auto *container = new ZTMetadataContainer(ZTComponentContext{}, s, options(), &window);
    window.show();
    // The object name ends in the record's id, the same 900 that is reported with the new amount.
    auto *amount = container->findChild<ZTIntegerInput *>(u"amount_900"_s);
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(amount->spin(), nullptr) << "with steppers";
    EXPECT_EQ(amount->text(), u"4");
    EXPECT_EQ(amount->width(), 120);
    EXPECT_EQ(amount->spin()->options().maximum, 9999999);
    // One click on the add button goes from the stored 4 to 5.
    QTest::mouseClick(amount->spin()->addButton(), Qt::LeftButton);
    ASSERT_FALSE(reported.isEmpty());
    // The last report is what counts here; the test leaves open how many came before it.
    EXPECT_EQ(reported.last(), std::make_pair(qint64(900), qint64(5)));
}

TEST(MetadataFrames, DefaultsDisabledRulesAndThePlaceholder)
{
    // Holds the default locale from before the test. English is set for the placeholder text
    // below, and the default is shared by the whole process, so it is put back at the end.
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::English));
    // No map: all defaults.
    FakeViewer viewer(QString(), MetadataViewerParameters::fromMap(std::nullopt));
    EXPECT_EQ(viewer.viewtype(), ViewType::form);
    EXPECT_FALSE(viewer.shownDisabled());
    EXPECT_TRUE(isNone(viewer.value()));
    EXPECT_EQ(ZTMetadataCell::plain(viewer.parameters()).text, u"--"_s);

    struct Case
    {
        const char *what;
        bool disabled, recordActive, definitionActive;
        QString name;
        ZTMetadataEditorBase::DisabledRule rule;
        bool expected;
    };
    using Rule = ZTMetadataEditorBase::DisabledRule;
    // Under the plain rule one reason is enough: the parameter, an inactive record or an inactive
    // definition. The other rule drops the record as a reason, and just for the field named
    // active, so that a user can switch an inactive record on again. The parameter and the
    // definition still count for that field.
    const Case cases[] = {
        {"enabled", false, true, true, u"title"_s, Rule::plain, false},
        {"parameter", true, true, true, u"title"_s, Rule::plain, true},
        {"inactive record", false, false, true, u"title"_s, Rule::plain, true},
        {"inactive definition", false, true, false, u"title"_s, Rule::plain, true},
        {"the active field of an inactive record stays editable", false, false, true, u"active"_s,
         Rule::activeFieldEditable, false},
        {"the active field follows the parameter", true, true, true, u"active"_s,
         Rule::activeFieldEditable, true},
        {"the active field follows its definition", false, false, false, u"active"_s,
         Rule::activeFieldEditable, true},
        {"another field of an inactive record", false, false, true, u"title"_s,
         Rule::activeFieldEditable, true},
        {"only for that rule", false, false, true, u"active"_s, Rule::plain, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto record = std::shared_ptr<IDatabaseObject>(
            IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
        record->active = c.recordActive;
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = c.name;
        definition.active = c.definitionActive;
        JsonMap map;
        map.set(u"disabled"_s, c.disabled);
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        // The base class leaves reading and writing the value to its subclasses. Both are empty
        // here, as nothing but the disabled state is asked for.
        class RuleEditor final : public ZTMetadataEditorBase
        {
        public:
            using ZTMetadataEditorBase::ZTMetadataEditorBase;
            FieldValue getValue() const override { return {}; }
            void setValue(const FieldValue &) override {}
        };
        RuleEditor editor(QString(), MetadataEditorParameters::fromMap(map), c.rule);
        EXPECT_EQ(editor.shouldRenderDisabled(), c.expected);
        // metadataShownDisabled() takes no rule, so it can be compared with the editor for the
        // plain rule alone.
        if (c.rule == Rule::plain) {
            EXPECT_EQ(metadataShownDisabled(MetadataViewerParameters::fromMap(map)), c.expected);
        }
    }

    // A check mark for a bool, the default value when the record has none.
    auto record = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    record->setField(u"flag"_s, true);
    CorvaneMetadataDefinition flag = CorvaneMetadataDefinition::empty();
    flag.name = u"flag"_s;
    CorvaneMetadataDefinition fallback = CorvaneMetadataDefinition::empty();
    fallback.name = u"other"_s;
    fallback.settings.setField(u"defaultValue"_s, u"standaard"_s);
    // Captures the record by reference, so both cells come from the one record, which has a flag
    // but no field called other.
    const auto cellOf = [&](const CorvaneMetadataDefinition &d) {
        JsonMap map;
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(d));
        return ZTMetadataCell::plain(MetadataViewerParameters::fromMap(map));
    };
    // A bool fills the cell's checked state, whereas the default value below comes out as text.
    EXPECT_EQ(cellOf(flag).checked, true);
    EXPECT_EQ(cellOf(fallback).text, u"standaard"_s);

    // The text names the tag and the view type, so a missing component can be traced from what is
    // on the screen.
    ZTMetadataPlaceholder placeholder(u"zt-metadata-viewer-x"_s, ViewType::table);
    EXPECT_EQ(placeholder.shownText(), u"Not implemented yet (1): zt-metadata-viewer-x (table)"_s);
    QLocale::setDefault(locale);
}

TEST(MetadataRegistrations, ATypeRegisteredOnceBuildsByBothTags)
{
    const ZTComponentTable &factory = fakeFactory();
    EXPECT_TRUE(factory.isRegistered(u"zt-metadata-viewer-text-input"_s));
    EXPECT_TRUE(factory.isRegistered(u"zt-metadata-editor-text-input"_s));
    EXPECT_FALSE(factory.isRegistered(u"zt-metadata-viewer-check-box"_s));
    // Made without a parent, so the test owns the widgets and the unique pointers delete them.
    std::unique_ptr<QWidget> viewer(
        factory.create(u"zt-metadata-viewer-text-input"_s, ZTComponentContext{}));
    std::unique_ptr<QWidget> editor(
        factory.create(u"zt-metadata-editor-text-input"_s, ZTComponentContext{}));
    EXPECT_TRUE(dynamic_cast<FakeViewer *>(viewer.get()));
    EXPECT_TRUE(dynamic_cast<FakeEditor *>(editor.get()));

    auto record = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    record->setField(u"t"_s, u"abc"_s);
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.name = u"t"_s;
    JsonMap map;
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(d));
    const auto parameters = MetadataViewerParameters::fromMap(map);
    // The registered type has a cell of its own, which turns the stored "abc" into "ABC". A tag
    // without a registration still gives a cell, with the stored text as it is.
    EXPECT_EQ(fakeRegistrations().cell(u"zt-metadata-viewer-text-input"_s, parameters).text,
              u"ABC"_s);
    EXPECT_EQ(fakeRegistrations().cell(u"zt-metadata-viewer-check-box"_s, parameters).text,
              u"abc"_s);

    // The client's table: one row per type and the four by tag, each tag a component tag.
    const ZTMetadataTypeRegistrations &client = ZTMetadataTypeRegistrations::instance();
    // A fixed count, so adding or removing a type in the client's table means changing this number
    // too.
    EXPECT_EQ(client.rows().size(), 44);
    for (const ZTMetadataTypeRegistration &row : client.rows()) {
        for (const QString &tag : {ZTMetadataTypeRegistrations::viewerTagOf(row),
                                   ZTMetadataTypeRegistrations::editorTagOf(row)}) {
            // A row may have a viewer tag or an editor tag that is empty, and there is nothing to
            // look up then.
            if (!tag.isEmpty())
                EXPECT_TRUE(ZTComponentTags::all().contains(tag)) << tag.toStdString();
        }
    }
}

} // namespace
} // namespace zt
