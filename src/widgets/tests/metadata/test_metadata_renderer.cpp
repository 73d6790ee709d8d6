/*
 * Checks how the renderer picks a record's metadata fields, makes their components or cells, and
 * lays them out for each view type. The fixture holds one file record and a store of definitions;
 * settings() joins them with a mode and a view type, and a renderer or container built on those
 * settings yields the layout the tests compare. Validation results and visibility changes are then
 * sent through a finished renderer to see which fields are notified and which rows are rebuilt.
 * The last tests let several renderers share field plans and count how many are kept.
 */
#include "metadata_fixture.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"

namespace zt {
namespace {

using namespace metadata_test;
using Mode = ZTMetadataContainerMode;

// A user record for the visibility provider.
class FakeUser final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 3; }
};

// Hides "secret" while the record's "toggle" is "hide".
class ToggleVisibility final : public VisibilityProvider
{
public:
    bool isVisibilityTarget(const QString &name, const IDatabaseObject &, const QString &,
                            const IStoreUserInfo &, const ZTCustomerConfiguration &,
                            ZTMetadataContainerMode) const override
    {
        // Only this field depends on other fields' values, so it is the one row that may be
        // rebuilt when the source changes.
        return name == u"secret";
    }
    bool doCalculateHidden(const QString &name, const IDatabaseObject &record, const QString &,
                           const IStoreUserInfo &, const ZTCustomerConfiguration &,
                           ZTMetadataContainerMode) const override
    {
        return name == u"secret" && record.getString(u"toggle"_s) == u"hide";
    }
};

// "title" feeds a formula.
class TitleFormula final : public FormulaProvider
{
public:
    QStringList formulaSourceFields() const override { return {u"title"_s}; }
};

// Four definitions are in the store and three of them are connected to the record; "other" is
// known but not connected, which many cases here rely on.
class MetadataRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English));
        // The last argument is the sort key. The keys run against the order of adding, so an
        // unsorted list begins with "title" and a sorted one with "code".
        m_title = m_definitions.add(u"title"_s, u"TextInput"_s, u"b"_s);
        m_code = m_definitions.add(u"code"_s, u"TextInput"_s, u"a"_s);
        // No component is registered for this input type, which makes "odd" the field for the
        // fallback paths.
        m_odd = m_definitions.add(u"odd"_s, u"NoSuchType"_s, u"c"_s);
        m_other = m_definitions.add(u"other"_s, u"TextInput"_s, u"d"_s);
        m_file = fileWith({m_title, m_code, m_odd});
        m_file->setField(u"title"_s, u"Typen"_s);
    }
    void TearDown() override { QLocale::setDefault(m_locale); }

    std::shared_ptr<ZTMetadataSettings> settings(Mode mode, ViewType viewType = ViewType::form)
    {
        auto s = std::make_shared<ZTMetadataSettings>();
        s->mode = mode;
        s->viewType = viewType;
        s->metadataDefinitionsStore = &m_definitions;
        // The lambda reads m_folders when it is called, so a test can move the record to another
        // folder by assigning the member before it renders.
        s->parentFolderNames = [this](std::optional<qint64>) { return m_folders; };
        // Edit mode gets a clone, so an editor's changes do not reach m_file. View mode shares
        // m_file itself as const, and a field set on m_file later is seen through these settings.
        if (mode == Mode::edit)
            s->setEntity(std::shared_ptr<IDatabaseObject>(m_file->cloneObject()));
        else
            s->setEntity(std::shared_ptr<const IDatabaseObject>(m_file));
        return s;
    }

    static QStringList namesOf(const QList<CorvaneMetadataDefinition> &definitions)
    {
        QStringList names;
        for (const CorvaneMetadataDefinition &d : definitions)
            names.append(d.name);
        return names;
    }

    // Copies the default locale when the fixture is constructed, before SetUp changes it, so that
    // TearDown can restore it.
    const QLocale m_locale;
    FakeDefinitions m_definitions;
    CorvaneMetadataDefinition m_title, m_code, m_odd, m_other;
    std::shared_ptr<CorvaneFile> m_file;
    QStringList m_folders{u"Huisstijl"_s};
};

TEST_F(MetadataRendererTest, FieldsPerViewTypeFiltersAndSort)
{
    CorvaneMetadataDefinition extra = CorvaneMetadataDefinition::empty();
    extra.name = u"defaultValue"_s;
    extra.inputType = u"TextInput"_s;
    // The twin bears the name of a field the record already has, to show when an extra definition
    // is dropped and when it is added.
    CorvaneMetadataDefinition twin = extra;
    twin.name = u"title"_s;
    struct Case
    {
        const char *what;
        ViewType viewType;
        QStringList fields;
        QStringList expected;
    };
    // Two extras, "defaultValue" and "title", take part in each case. In the form "title" is
    // already there and only "defaultValue" is added. In the shop the named "other" is not
    // connected and "missing" is unknown, so "code" is left and both extras follow. A table adds
    // no extra by itself: it shows one only where the fields name it.
    const Case cases[] = {
        {"form: the record's ids, the file type, the extras not doubled",
         ViewType::form,
         {u"other"_s},
         {u"title"_s, u"code"_s, u"odd"_s, u"fileType"_s, u"defaultValue"_s}},
        {"table without fields shows no field", ViewType::table, {}, {}},
        {"table: the named columns in their order",
         ViewType::table,
         {u"other"_s, u"defaultValue"_s, u"title"_s},
         {u"other"_s, u"defaultValue"_s, u"title"_s}},
        {"shop: only the fields the record lists",
         ViewType::shop,
         {u"other"_s, u"code"_s, u"missing"_s},
         {u"code"_s, u"defaultValue"_s, u"title"_s}},
        {"list: the named fields, listed or not",
         ViewType::list,
         {u"other"_s, u"code"_s},
         {u"other"_s, u"code"_s, u"defaultValue"_s, u"title"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto s = settings(Mode::view, c.viewType);
        s->fields = c.fields;
        s->extraDefinitions = {extra, twin};
        ZTMetadataRenderer renderer(s, fakeDependencies());
        EXPECT_EQ(namesOf(renderer.fetchNormalFields()), c.expected);
    }

    // Filters: inactive (unless shown), user groups, hidden fields; then the sort key.
    CorvaneMetadataDefinition inactive = m_code;
    // The changed copy replaces the stored definition, because the renderer takes its definitions
    // from the store and not from the fixture's members.
    inactive.active = false;
    m_definitions.replace(inactive);
    CorvaneMetadataDefinition grouped = m_title;
    grouped.userGroupIds = QList<qint64>{2};
    m_definitions.replace(grouped);
    auto s = settings(Mode::view);
    s->showFileType = false;
    {
        ZTMetadataRenderer renderer(s, fakeDependencies());
        // "title" is limited to group 2 and falls out. The inactive "code" stays, since
        // showInactive is not switched off yet.
        EXPECT_EQ(namesOf(renderer.filtered(renderer.fetchNormalFields())),
                  (QStringList{u"code"_s, u"odd"_s}));
        // Sorting is checked on the unfiltered fields, so "title" is back: the keys a, b and c
        // give code, title, odd.
        EXPECT_EQ(namesOf(ZTMetadataRenderer::sorted(renderer.fetchNormalFields())),
                  (QStringList{u"code"_s, u"title"_s, u"odd"_s}));
    }
    // New settings bring the file type back. Now "code" goes for being inactive and "odd" for
    // being hidden, while "title" passes with group 1.
    s = settings(Mode::view);
    s->showInactive = false;
    s->hiddenFields = {u"odd"_s};
    grouped.userGroupIds = QList<qint64>{1};
    m_definitions.replace(grouped);
    ZTMetadataRenderer renderer(s, fakeDependencies());
    EXPECT_EQ(namesOf(renderer.filtered(renderer.fetchNormalFields())),
              (QStringList{u"title"_s, u"fileType"_s}));
}

TEST_F(MetadataRendererTest, TagsKeysAndTheSystemDummyPerMode)
{
    // Edit mode: editor tags from the input types only, an editor key per registry editor.
    auto edit = settings(Mode::edit);
    ZTMetadataRenderer editor(edit, fakeDependencies());
    EXPECT_EQ(editor.tagOf(m_title, true), u"zt-metadata-editor-text-input"_s);
    EXPECT_TRUE(editor.tagOf(m_odd, true).isEmpty());
    // This definition has an input type but no name, so a tag can be found by the type alone.
    CorvaneMetadataDefinition fileType = CorvaneMetadataDefinition::empty();
    fileType.inputType = u"FileType"_s;
    EXPECT_TRUE(editor.tagOf(fileType, true).isEmpty()) << "no input type of that name";
    // The lookup by system field name does find an editor for the file type, although the lookup
    // by input type above gives none.
    EXPECT_EQ(editor.systemTagOf(u"fileType"_s), u"zt-metadata-editor-file-type"_s);
    // The components are made without a parent, so the test owns them and deletes them through the
    // unique_ptr.
    std::unique_ptr<QWidget> built(
        editor.instantiateComponent(m_title, editor.tagOf(m_title, true)));
    std::unique_ptr<QWidget> missing(editor.instantiateComponent(m_odd, QString()));
    EXPECT_TRUE(dynamic_cast<FakeEditor *>(built.get()));
    EXPECT_TRUE(dynamic_cast<ZTMetadataPlaceholder *>(missing.get()));
    // Two components were made but only "title" has an editor; the placeholder for "odd" adds no
    // key.
    ASSERT_EQ(editor.editorKeys().size(), 1);
    EXPECT_EQ(editor.editorKeys().first().first, u"title"_s);

    // View mode: the system types' viewer as fallback, no editor keys, and the system dummy for
    // a field the record is not connected to (but not for "name" or extras).
    auto view = settings(Mode::view);
    // Both copies keep everything of the unconnected "other" except its name. What spares them the
    // dummy is therefore the name "name" for the one and the place among the extra definitions for
    // the other.
    CorvaneMetadataDefinition name = m_other;
    name.name = u"name"_s;
    CorvaneMetadataDefinition extra = m_other;
    extra.name = u"made"_s;
    view->extraDefinitions = {extra};
    ZTMetadataRenderer viewer(view, fakeDependencies());
    EXPECT_EQ(viewer.tagOf(fileType, true), u"zt-metadata-viewer-file-type"_s);
    for (const auto &[definition, dummy] : {std::pair{m_title, false}, std::pair{m_other, true},
                                            std::pair{name, false}, std::pair{extra, false}}) {
        SCOPED_TRACE(definition.name.toStdString());
        std::unique_ptr<QWidget> component(
            viewer.instantiateComponent(definition, viewer.tagOf(definition, true)));
        if (dummy) {
            auto *placeholder = dynamic_cast<ZTMetadataPlaceholder *>(component.get());
            ASSERT_TRUE(placeholder);
            EXPECT_EQ(placeholder->tag(), u"zt-metadata-viewer-system-dummy"_s);
            continue;
        }
        auto *shown = dynamic_cast<FakeViewer *>(component.get());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->key().startsWith(definition.name + u'_'));
        EXPECT_EQ(shown->metadataDefinition().name, definition.name);
    }
    EXPECT_TRUE(viewer.editorKeys().isEmpty());

    // An override's component takes the place of the registry's, without an editor key.
    ZTMetadataRendererDependencies own = fakeDependencies();
    // The override makes a component for "title" and returns null for other fields.
    own.onInstantiateComponent = [](const ZTMetadataSettings &, const CorvaneMetadataDefinition &d,
                                    const QString &) {
        return d.name == u"title" ? new QWidget : nullptr;
    };
    ZTMetadataRenderer overridden(settings(Mode::edit), own);
    // The override's plain QWidget is neither a FakeEditor nor counted as an editor, so the key
    // list stays empty even in edit mode.
    std::unique_ptr<QWidget> mine(overridden.instantiateComponent(m_title, u"x"_s));
    EXPECT_FALSE(dynamic_cast<FakeEditor *>(mine.get()));
    EXPECT_TRUE(overridden.editorKeys().isEmpty());
}

// A list's cell follows the form's rule: a field the record is not connected to shows the system
// dummy, which shows nothing of a value stored under that name.
TEST_F(MetadataRendererTest, CellsShowNoStoredValueOfAFieldTheRecordIsNotConnectedTo)
{
    // Both fields get a stored value, so an empty cell for "other" comes from the missing
    // connection and not from a missing value.
    m_file->setField(u"other"_s, u"Bewaard"_s);
    m_file->setField(u"made"_s, u"Gemaakt"_s);
    CorvaneMetadataDefinition extra = m_other;
    extra.name = u"made"_s;
    struct Case
    {
        const char *what;
        CorvaneMetadataDefinition definition;
        QString shown;
    };
    const Case cases[] = {
        {"connected", m_title, u"TYPEN"_s},
        {"not connected", m_other, QString()},
        {"an extra definition", extra, u"GEMAAKT"_s},
    };
    // Each of these view types must give the same three results, as the rule does not depend on
    // the way the cells are arranged.
    for (const ViewType viewType : {ViewType::table, ViewType::tile, ViewType::grid}) {
        auto view = settings(Mode::view, viewType);
        view->fields = {u"title"_s, u"other"_s, u"made"_s};
        view->extraDefinitions = {extra};
        ZTMetadataRenderer renderer(view, fakeDependencies());
        const ZTMetadataLayout layout = renderer.renderForViewtype({.width = 600});
        // The components in the layout have no owner here and are deleted by hand. Their cells
        // stay readable, because the text is kept in the entry and not in the component.
        for (const ZTMetadataEntry &entry : layout.entries) {
            if (entry.kind != ZTMetadataEntry::Kind::widget)
                delete entry.component.data();
        }
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in view type " + std::to_string(int(viewType)));
            const QString name = c.definition.name;
            std::unique_ptr<QWidget> component(
                renderer.instantiateComponent(c.definition, renderer.tagOf(c.definition, true)));
            auto *placeholder = dynamic_cast<ZTMetadataPlaceholder *>(component.get());
            // A placeholder is expected exactly where the cell is empty, which ties the form's
            // component and the cell to one rule for the same definition.
            EXPECT_EQ(placeholder != nullptr, c.shown.isEmpty()) << "the form's component";
            // Upper case shows that the value passed through the type's cell face: the record
            // holds "Gemaakt" and the cell reads "GEMAAKT".
            EXPECT_EQ(renderer.cellOf(c.definition, renderer.tagOf(c.definition, true)).text,
                      c.shown);
            // The same text must be found in the finished layout, so asking for a single cell and
            // rendering the whole row cannot drift apart.
            const ZTMetadataEntry *entry = layout.find(name);
            ASSERT_TRUE(entry && entry->cell);
            EXPECT_EQ(entry->cell->text, c.shown);
        }
    }
}

TEST_F(MetadataRendererTest, ValidationGoesToTheExactPathAndVisibilityToItsRow)
{
    auto s = settings(Mode::edit);
    // A definition that exists only among the extras, to see that an error is also matched by name
    // for a field outside the store.
    CorvaneMetadataDefinition made = CorvaneMetadataDefinition::empty();
    made.name = u"made"_s;
    made.inputType = u"TextInput"_s;
    s->extraDefinitions = {made};
    const auto error = [](const QString &path, const QString &message) {
        CorvaneValidationError e;
        e.instancePath = path;
        e.message = message;
        return e;
    };
    CorvaneValidationResult result;
    // The three paths stand for an exact match, a path below a field, and an exact match on an
    // extra definition.
    result.report = {error(u"/title"_s, u"too long"_s), error(u"/code/part"_s, u"below"_s),
                     error(u"/made"_s, u"needed"_s)};
    s->validationResult = result;
    ZTMetadataRenderer renderer(s, fakeDependencies());
    renderer.doUpdateValidationReportTargets();
    EXPECT_EQ(renderer.validationNotifier(u"title"_s).value().size(), 1);
    EXPECT_TRUE(renderer.validationNotifier(u"code"_s).value().isEmpty()) << "prefix: no errors";
    EXPECT_EQ(renderer.validationNotifier(u"made"_s).value().size(), 1);

    // A fresh result without errors empties the stored fields that had some and sets the others.
    int titleNotified = 0;
    // Counts notifications and not values, because a later step notifies while the list stays
    // empty.
    QObject::connect(&renderer.validationNotifier(u"title"_s), &ZTChangeNotifier::changed,
                     [&] { ++titleNotified; });
    renderer.doUpdateValidationReport(CorvaneValidationResult());
    EXPECT_TRUE(renderer.validationNotifier(u"title"_s).value().isEmpty());
    EXPECT_TRUE(renderer.validationNotifier(u"made"_s).value().isEmpty());
    EXPECT_EQ(titleNotified, 1);
    // No result at all finds "title" already empty, so the count stays at 1.
    renderer.doUpdateValidationReport(std::nullopt);
    EXPECT_EQ(titleNotified, 1) << "a stored field without errors is left alone";
    CorvaneValidationResult below;
    // The path lies below "title", so the field is notified and the count becomes 2, yet the error
    // is not put into its list.
    below.report = {error(u"/title/x"_s, u"below"_s)};
    renderer.doUpdateValidationReport(below);
    EXPECT_TRUE(renderer.validationNotifier(u"title"_s).value().isEmpty());
    EXPECT_EQ(titleNotified, 2) << "a prefix error counts as the field's, its list stays exact";

    // Visibility: only a file outside a system folder asks the provider.
    ZTCustomerConfiguration configuration;
    ZTCustomerCallbackProviders callbacks;
    callbacks.visibilityProvider = std::make_shared<ToggleVisibility>();
    FakeUser user;
    ZTMetadataRendererDependencies deps = fakeDependencies();
    deps.configuration = &configuration;
    deps.callbacks = &callbacks;
    deps.userInfo = &user;
    const CorvaneMetadataDefinition secret = m_definitions.add(u"secret"_s, u"TextInput"_s);
    // The new field has to be connected to the record, or the form would have no row of its own
    // for it.
    m_file->addMetadataDefinitionId(secret);
    m_file->setField(u"toggle"_s, u"hide"_s);
    for (const bool system : {false, true}) {
        SCOPED_TRACE(system ? "in a system folder" : "in a plain folder");
        // The leading underscore in the folder's name is what makes it a system folder.
        m_folders = system ? QStringList{u"_Systeem"_s} : QStringList{u"Huisstijl"_s};
        auto view = settings(Mode::view);
        ZTMetadataContainer container(ZTComponentContext{}, view, {.dependencies = deps});
        const ZTMetadataEntry *row = container.layout().find(u"secret"_s);
        ASSERT_TRUE(row);
        // The record says "hide" in both rounds. In the plain folder the provider is asked and the
        // row is hidden; in the system folder it is not asked and the row stays visible.
        EXPECT_EQ(row->hidden, !system);
        EXPECT_EQ(container.layout().find(u"title"_s)->hidden, false);
        if (system)
            continue;
        // A change of the source rebuilds only the target's row.
        QList<ZTMetadataRow *> rows = container.findChildren<ZTMetadataRow *>();
        // The builds so far are noted for each row, since a row may have been built more than once
        // by now.
        QHash<QString, int> before;
        for (ZTMetadataRow *r : rows)
            before.insert(r->entry().key, r->builds());
        // The change is made on a copy that is handed over directly, so m_file and the container's
        // own record keep "hide".
        auto shown = std::make_shared<CorvaneFile>(*m_file);
        shown->setField(u"toggle"_s, u"show"_s);
        container.renderer()->doUpdateVisibilityTargets(*shown);
        for (ZTMetadataRow *r : rows) {
            SCOPED_TRACE(r->entry().key.toStdString());
            // The comparison adds 1 for "secret" and 0 for the other rows, so a needless rebuild
            // fails the test just like a missing one.
            EXPECT_EQ(r->builds(), before.value(r->entry().key) + (r->entry().key == u"secret"));
        }
    }
}

TEST_F(MetadataRendererTest, FormLayoutEntriesSuffixKeysAndSystemFields)
{
    // A viewer or editor component of a field of that name.
    const auto named = [](IWidgetFactory::Constructor create, const QString &name) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.name = name;
        JsonMap map;
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(d));
        return create(ZTComponentContext{}, name, map, nullptr);
    };
    struct Case
    {
        const char *what;
        Mode mode;
        bool showSystemFields;
        // A function and not a list, so the widgets of a case are made only when that case runs.
        std::function<QList<ZTMetadataItem>()> items;
        QStringList expected;
    };
    // Suffix keys are counted by prefix. In edit mode an editor component is a row under "$sfx_"
    // and plain widgets count from 0 under "$ext_". In view mode the viewer and the plain widgets
    // share "$sfx_", so three items give 0, 1 and 2. The file type is missing only in the editor
    // without system fields.
    const Case cases[] = {
        {"file editor: three plain items",
         Mode::edit,
         false,
         [] {
             return QList<ZTMetadataItem>{{false, u"context"_s, new QWidget},
                                          {false, u"userGroups"_s, new QWidget},
                                          {false, u"users"_s, new QWidget}};
         },
         {u"code"_s, u"title"_s, u"$ext_0"_s, u"$ext_1"_s, u"$ext_2"_s}},
        {"user editor: an editor row and a plain item",
         Mode::edit,
         true,
         [&] {
             return QList<ZTMetadataItem>{
                 {true, u"password"_s, named(&FakeEditor::create, u"password"_s)},
                 {false, u"userGroups"_s, new QWidget}};
         },
         {u"code"_s, u"title"_s, u"fileType"_s, u"$sfx_0"_s, u"$ext_0"_s}},
        {"viewer: rows first, then the plain items counting on",
         Mode::view,
         false,
         [&] {
             return QList<ZTMetadataItem>{{false, u"a"_s, new QWidget},
                                          {false, u"b"_s, named(&FakeViewer::create, u"b"_s)},
                                          {false, u"c"_s, new QWidget}};
         },
         {u"code"_s, u"title"_s, u"fileType"_s, u"$sfx_0"_s, u"$sfx_1"_s, u"$sfx_2"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto s = settings(c.mode);
        s->showSystemFields = c.showSystemFields;
        s->suffixItems = c.items();
        ZTMetadataContainer container(ZTComponentContext{}, s,
                                      {.dependencies = fakeDependencies()});
        // The unknown type "odd" is left out of the form.
        EXPECT_EQ(container.layout().keys(), c.expected);
        EXPECT_EQ(container.layout().find(u"title"_s)->label, u"title label"_s);
    }

    // Tabs and decorations never below a "_" folder; with labels and tabs elsewhere.
    for (const bool system : {false, true}) {
        // The system folder stands second here, so the rule also holds when the first folder in
        // the list is a plain one.
        m_folders =
            system ? QStringList{u"Huisstijl"_s, u"_Systeem"_s} : QStringList{u"Huisstijl"_s};
        auto s = settings(Mode::view);
        s->withTabs = true;
        s->labels = JsonMap();
        s->labels->set(u"a"_s, u"b"_s);
        ZTCustomerCallbackProviders callbacks;
        callbacks.formulaProvider = std::make_shared<TitleFormula>();
        ZTMetadataRendererDependencies deps = fakeDependencies();
        deps.callbacks = &callbacks;
        ZTMetadataRenderer renderer(s, deps);
        const ZTMetadataLayout layout = renderer.renderForViewtype();
        // The same settings and callbacks are used in both rounds, so the folder alone decides
        // whether there are tabs and decorations.
        EXPECT_EQ(layout.tabbed, !system);
        const ZTMetadataEntry *title = layout.find(u"title"_s);
        ASSERT_TRUE(title);
        // "title" is a source field of the formula provider and gets a decoration from it, as long
        // as the folder is a plain one.
        EXPECT_EQ(title->decoration.has_value(), !system);
        if (title->decoration)
            EXPECT_TRUE(title->decoration->isFormulaSource);
        EXPECT_FALSE(layout.find(u"code"_s)->decoration) << "no rule, no decoration";
        for (const ZTMetadataEntry &entry : layout.entries)
            delete entry.component.data();
    }
}

TEST_F(MetadataRendererTest, ListShopTableTileGridAndOrderLine)
{
    // Renders once with the given changes and returns the layout. The changes are applied before
    // the renderer is built, so it starts from the final settings.
    const auto render = [this](Mode mode, ViewType viewType,
                               const std::function<void(ZTMetadataSettings &)> &adjust = {}) {
        auto s = settings(mode, viewType);
        if (adjust)
            adjust(*s);
        ZTMetadataRenderer renderer(s, fakeDependencies());
        ZTMetadataLayout layout = renderer.renderForViewtype({.width = 600});
        // The components are deleted before the layout is returned, so callers may read keys,
        // labels, cells and flags but must not touch a component.
        for (const ZTMetadataEntry &entry : layout.entries) {
            if (entry.kind != ZTMetadataEntry::Kind::widget)
                delete entry.component.data();
        }
        return layout;
    };
    // System fields: the list, table and grid only in view mode with showSystemFields.
    const auto withFields = [](ZTMetadataSettings &s) {
        s.fields = {u"title"_s, u"fileType"_s, u"odd"_s};
    };
    EXPECT_EQ(render(Mode::view, ViewType::list).keys(),
              (QStringList{u"fileType"_s, u"code"_s, u"title"_s, u"odd"_s, u"fileType"_s}))
        << "the blank file-type definition sorts first; the system field comes last";
    EXPECT_EQ(render(Mode::edit, ViewType::list).keys(),
              (QStringList{u"fileType"_s, u"code"_s, u"title"_s, u"odd"_s}));
    // The fields name the file type second, yet it comes last: system fields are placed behind the
    // record's own.
    EXPECT_EQ(render(Mode::view, ViewType::table, withFields).keys(),
              (QStringList{u"title"_s, u"odd"_s, u"fileType"_s}));
    EXPECT_EQ(render(Mode::view, ViewType::grid, withFields).keys(),
              (QStringList{u"title"_s, u"odd"_s, u"fileType"_s}));
    EXPECT_EQ(render(Mode::edit, ViewType::shop, withFields).keys(),
              (QStringList{u"title"_s, u"fileType"_s}))
        << "unknown types left out of the shop; system fields only with showSystemFields";

    // The list's rows use the short disabled rule: an inactive definition is not disabled.
    CorvaneMetadataDefinition off = m_code;
    off.active = false;
    m_definitions.replace(off);
    EXPECT_FALSE(render(Mode::view, ViewType::list).find(u"code"_s)->disabled);
    // The disabled setting does reach the row, so the expectation above is not met merely because
    // the list ignores disabling.
    EXPECT_TRUE(render(Mode::view, ViewType::list, [](ZTMetadataSettings &s) { s.disabled = true; })
                    .find(u"code"_s)
                    ->disabled);

    // Cells: a type with a cell face uses it, others show their plain value.
    const ZTMetadataLayout table = render(Mode::view, ViewType::table, withFields);
    EXPECT_EQ(table.find(u"title"_s)->cell->text, u"TYPEN"_s);
    // "odd" has neither a cell face nor a stored value, and a missing value shows as "--".
    EXPECT_EQ(table.find(u"odd"_s)->cell->text, u"--"_s);

    // A table row's key changes with `selected` and with `fields`.
    const QString key = table.rowKey;
    EXPECT_NE(render(Mode::view, ViewType::table,
                     [&](ZTMetadataSettings &s) {
                         withFields(s);
                         s.selected = true;
                     })
                  .rowKey,
              key);
    EXPECT_NE(render(Mode::view, ViewType::table).rowKey, key);

    // A tile without a validation result gives its rows no errors.
    const ZTMetadataLayout tile = render(Mode::view, ViewType::tile);
    // Without this check, an empty layout would let the loop below pass without looking at a
    // single row.
    ASSERT_FALSE(tile.entries.isEmpty());
    for (const ZTMetadataEntry &entry : tile.entries)
        EXPECT_TRUE(entry.validationErrors.value_or(QList<CorvaneValidationError>()).isEmpty());

    // The order line's name width: W - 142 bare, W - 346 with the delete button and the amount.
    EXPECT_EQ(render(Mode::view, ViewType::orderLine,
                     [](ZTMetadataSettings &s) { s.showDeleteButton = false; })
                  .nameWidth,
              600 - 142);
    EXPECT_EQ(render(Mode::edit, ViewType::orderLine).nameWidth, 600 - 346);
    // An empty or unreadable amount counts as one, so an order line does not fall to zero for lack
    // of a number.
    EXPECT_EQ(ZTMetadataRenderer::amountOf(QString()), 1);
    EXPECT_EQ(ZTMetadataRenderer::amountOf(u"x"_s), 1);
    EXPECT_EQ(ZTMetadataRenderer::amountOf(u"12"_s), 12);
}

// A record list's row takes only the cells: the same fields, labels and faces, in the same
// order, as the table, grid or tile layout gives, with and without system fields, also when the
// field rows come from the plans another row kept.
TEST_F(MetadataRendererTest, ListRowCellsAreTheLayoutsCells)
{
    // One set of plans serves all twelve rounds, so most rounds can find field rows that another
    // renderer has left there.
    auto plans = std::make_shared<ZTMetadataFieldPlans>();
    // The copy has the same connections and another title. If a plan kept cell texts along with
    // the field rows, this record would show the first one's "TYPEN".
    auto second = std::make_shared<CorvaneFile>(*m_file);
    second->setField(u"title"_s, u"Tweede"_s);
    for (const ViewType viewType : {ViewType::table, ViewType::grid, ViewType::tile}) {
        for (const bool system : {false, true}) {
            for (const auto &record : {m_file, second}) {
                SCOPED_TRACE("view type " + std::to_string(int(viewType)) +
                             (system ? " with" : " without") + " system fields");
                const auto s = settings(Mode::view, viewType);
                s->setEntity(std::shared_ptr<const IDatabaseObject>(record));
                s->fields = {u"title"_s, u"fileType"_s, u"odd"_s};
                s->showSystemFields = system;
                ZTMetadataRendererDependencies dependencies = fakeDependencies();
                dependencies.fieldPlans = plans;
                ZTMetadataRenderer renderer(s, dependencies);
                // Both results come from the same renderer, so a difference lies in the two ways
                // of rendering and not in the settings.
                const ZTMetadataLayout layout = renderer.renderForViewtype({.width = 600});
                const ZTMetadataCells made = renderer.renderCells();
                QStringList expected;
                for (const ZTMetadataEntry &entry : layout.entries) {
                    if (entry.cell)
                        expected.append(entry.fieldName + u'|' + entry.label + u'|' +
                                        entry.cell->text);
                }
                QStringList got;
                // Rows and cells are parallel lists read with one index below, so the sizes must
                // agree before the loop starts.
                ASSERT_EQ(made.rows.size(), made.cells.size());
                for (qsizetype i = 0; i < made.rows.size(); ++i)
                    got.append(made.rows[i].fieldName + u'|' +
                               (made.labelled ? made.rows[i].label : QString()) + u'|' +
                               made.cells[i].text);
                EXPECT_EQ(got, expected);
                // Two empty lists would also be equal, so this makes sure that something was
                // compared.
                EXPECT_FALSE(got.isEmpty());
                EXPECT_EQ(made.labelled, viewType == ViewType::tile);
            }
        }
    }
}

// A record list's rows share field plans: the field rows are found once for the fields named and
// again when a definition changes; the cells are always the record's own.
TEST_F(MetadataRendererTest, ListRowsShareTheirFieldRowsUntilADefinitionChanges)
{
    auto plans = std::make_shared<ZTMetadataFieldPlans>();
    const QStringList fields = {u"title"_s, u"code"_s};
    // Each call writes the title into the shared record and builds a new renderer, so just the
    // plans can carry anything from one row to the next.
    const auto render = [&](ViewType viewType, const QString &title, bool showInactive = true) {
        m_file->setField(u"title"_s, title);
        auto s = settings(Mode::view, viewType);
        s->fields = fields;
        s->showInactive = showInactive;
        ZTMetadataRendererDependencies deps = fakeDependencies();
        deps.fieldPlans = plans;
        return ZTMetadataRenderer(s, std::move(deps)).renderForViewtype();
    };
    for (const ViewType viewType : {ViewType::table, ViewType::tile}) {
        // Read again for each view type: a table and a tile each add a plan of their own, although
        // they name the same fields.
        const int before = plans->kept();
        EXPECT_EQ(render(viewType, u"eerste"_s).find(u"title"_s)->cell->text, u"EERSTE"_s);
        const ZTMetadataLayout second = render(viewType, u"tweede"_s);
        EXPECT_EQ(second.find(u"title"_s)->cell->text, u"TWEEDE"_s) << int(viewType);
        // Two rows were rendered and one plan was added. The second row shows "TWEEDE" all the
        // same, so its cell was made from the record and not taken from the plan.
        EXPECT_EQ(plans->kept(), before + 1) << "the second row takes the first one's";
    }
    // A changed definition (here made inactive) is found anew.
    CorvaneMetadataDefinition off = m_code;
    off.active = false;
    m_definitions.replace(off);
    const int before = plans->kept();
    // The inactive flag proves that the row holds the replaced definition; the plan kept by the
    // first loop still had the active one.
    EXPECT_FALSE(render(ViewType::table, u"derde"_s).find(u"code"_s)->definition->active);
    EXPECT_EQ(plans->kept(), before + 1);
    // With showInactive off, the inactive "code" drops out and "title" is left. Taking the plan
    // found a line earlier would wrongly show both.
    EXPECT_EQ(render(ViewType::table, u"derde"_s, false).keys(), QStringList{u"title"_s})
        << "another filter is found anew too";
    EXPECT_EQ(plans->kept(), before + 2);
    // Rows limited to user groups are checked for every record, never kept.
    CorvaneMetadataDefinition grouped = m_title;
    // The group is one the test's user passes, so "title" stays visible and only the keeping of
    // the plan changes.
    grouped.userGroupIds = QList<qint64>{1};
    m_definitions.replace(grouped);
    EXPECT_EQ(render(ViewType::table, u"vierde"_s).keys(), (QStringList{u"title"_s, u"code"_s}));
    EXPECT_EQ(render(ViewType::table, u"vijfde"_s).keys(), (QStringList{u"title"_s, u"code"_s}));
    // Replacing "title" would call for a new plan, and two rows were rendered since, yet the count
    // has not moved: rows that depend on the user's groups are worked out each time.
    EXPECT_EQ(plans->kept(), before + 2);
}

} // namespace
} // namespace zt
