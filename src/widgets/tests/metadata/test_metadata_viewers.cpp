/*
 * Checks what metadata viewers show for a field, both as built widgets and as faces, the cells
 * that table views paint without a widget. A ViewerField describes one field on one file record;
 * parametersOf turns it into the parameter map, and viewerOf and faceOf pass those parameters to
 * the type registrations, so widget and face start from the same input. The tests then compare
 * texts, greying, check marks, links and locale rows between the two. Texts depend on the default
 * locale, so the fixture sets it before a test and puts it back afterwards.
 */
#include "metadata_fixture.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/metadata/input_types.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/metadata/zt_metadata_viewers.h"
#include "zt_until.h"

#include <QDateTime>

namespace zt {
namespace {

using namespace metadata_test;
namespace Tags = ZTComponentTags;

// One field "test" of a type on a file record: its value, its "defaultValue", its flags.
struct ViewerField
{
    QString inputType;
    // Left empty, the field is not set on the record at all, which is a different input from an
    // empty string that is set.
    FieldValue value = {};
    ViewType viewType = ViewType::form;
    QString name = u"test"_s;
    QString defaultValue = {}; // JSON text
    bool disabled = false;
    bool recordActive = true;
    bool definitionActive = true;
    bool hidden = false;
};

// Builds a record that carries one definition, then packs record, definition and flags into a map
// and reads the parameters back from that map. The two active flags go to different places:
// definitionActive to the definition, recordActive to the file.
MetadataViewerParameters parametersOf(const ViewerField &f)
{
    FakeDefinitions definitions;
    CorvaneMetadataDefinition definition =
        definitions.add(f.name, f.inputType, {}, f.definitionActive);
    // The default goes into the JSON as it stands, so a text needs its own quotes: "\"Vast\""
    // gives {"defaultValue":"Vast"}, while a number would go without. An empty string leaves the
    // settings untouched.
    if (!f.defaultValue.isEmpty())
        definition.settings = JsonBlob::fromString(u"{\"defaultValue\":%1}"_s.arg(f.defaultValue));
    const std::shared_ptr<CorvaneFile> file = fileWith({definition});
    file->active = f.recordActive;
    if (!isNone(f.value))
        file->setField(f.name, f.value);
    JsonMap map;
    map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(f.viewType));
    map.set(u"disabled"_s, f.disabled);
    map.set(u"hidden"_s, f.hidden);
    map.set(u"entity"_s, MetadataViewerParameters::entityValue(file));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
    return MetadataViewerParameters::fromMap(map);
}

// The input type must be a registered one, as the result of find is used without a check.
QString viewerTagOf(const QString &inputType)
{
    return InputTypes::instance().find(inputType)->viewerTagName();
}

// The client's viewer of the field's type, built through its registration.
std::unique_ptr<QWidget> viewerOf(const ViewerField &f, const ZTComponentContext &context = {})
{
    const QString tag = viewerTagOf(f.inputType);
    // Rows are matched by the tag of their viewer, and rows without a viewer constructor are
    // passed over. The first match is built without a parent, so the returned pointer is its only
    // owner.
    for (const ZTMetadataTypeRegistration &row : ZTMetadataTypeRegistrations::instance().rows()) {
        if (row.viewer && ZTMetadataTypeRegistrations::viewerTagOf(row) == tag)
            return std::unique_ptr<QWidget>(
                row.viewer(context, u"k"_s, parametersOf(f).map(), nullptr));
    }
    // A type without a viewer ends here. Tests that go on to use the widget count on a registered
    // viewer.
    return nullptr;
}

// Uses the same tag and the same parameters as viewerOf, so a difference between the two results
// comes from the viewer or the cell and not from the input.
ZTMetadataCell faceOf(const ViewerField &f, ZTMetadataCellContext context = {})
{
    return ZTMetadataTypeRegistrations::instance().cell(viewerTagOf(f.inputType), parametersOf(f),
                                                        context);
}

// The first descendant of that class (the kit's labels have no meta-object of their own, so
// findChild cannot tell them).
template <class T>
T *firstOf(const QWidget *viewer)
{
    // The search goes through all levels below the widget but leaves out the widget itself, so a
    // viewer that is itself a T is not found.
    for (QWidget *child : viewer->findChildren<QWidget *>()) {
        if (auto *found = dynamic_cast<T *>(child))
            return found;
    }
    return nullptr;
}

// A viewer without a label gives a marker text, so a comparison fails with a readable message
// instead of reading through a null pointer.
QString shownText(QWidget *viewer)
{
    const ZTLabel *label = firstOf<ZTLabel>(viewer);
    return label ? label->shownText() : u"(no label)"_s;
}

// m_locale is filled when the fixture is constructed, before SetUp runs, and so holds the default
// locale from before the test. TearDown can therefore undo changes a test makes itself, such as
// the switch to nl_NL.
class MetadataViewersTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(u"en_US"_s)); }
    void TearDown() override { QLocale::setDefault(m_locale); }
    QLocale m_locale;
};

TEST_F(MetadataViewersTest, EachTypeShowsItsTextAndTheSameFace)
{
    // The expected date texts are formatted from this same moment in local time, so they hold in
    // whatever time zone the test runs.
    const QDateTime noon = QDateTime::fromMSecsSinceEpoch(1778846400000);
    struct Case
    {
        const char *name;
        ViewerField field;
        QString shown;
    };
    // Values that do not fit their type fall back instead of being converted: 12.7 in an integer
    // field shows "0", not "12", and "1,5" in a float field shows "0.0". The password row is an
    // ordinary TextInput; its field name sets it apart. In the TextArea row the line marker is
    // dropped without a blank in its place.
    const std::vector<Case> cases{
        {"missing text", {u"TextInput"_s}, u"--"_s},
        {"the default", {u"TextInput"_s, {}, ViewType::table, u"test"_s, u"\"Vast\""_s}, u"Vast"_s},
        {"a password", {u"TextInput"_s, u"geheim"_s, ViewType::table, u"password"_s}, u"//"_s},
        {"a shop name",
         {u"TextInput"_s, u"Report.final.PDF"_s, ViewType::tile, u"name"_s},
         u"Report.final.PDF"_s},
        {"annotations", {u"TextArea"_s, u"Voor<?nextline?>jaar"_s}, u"Voorjaar"_s},
        {"an e-mail", {u"EMailInput"_s, u"anna@porvelt.example"_s}, u"anna@porvelt.example"_s},
        {"a real in an integer", {u"IntegerInput"_s, 12.7}, u"0"_s},
        {"a comma in a float", {u"FloatInput"_s, u"1,5"_s}, u"0.0"_s},
        {"a whole float", {u"FloatInput"_s, qint64(12)}, u"12.0"_s},
        {"a negative currency", {u"CurrencyInput"_s, qint64(-3)}, u"(3.00)"_s},
        {"no currency", {u"CurrencyInput"_s}, u"0.00"_s},
        {"a negative date", {u"DateInput"_s, qint64(-5)}, u"--"_s},
        {"a date", {u"DateInput"_s, qint64(1778846400000)}, noon.toString(u"yyyy-MM-dd"_s)},
        {"a date-time text",
         {u"DateTimeInput"_s, u"1778846400000"_s, ViewType::table},
         noon.toString(u"yyyy-MM-dd - HH:mm:ss"_s)},
        {"a dummy number", {u"Dummy"_s, qint64(5)}, u"5"_s},
        {"an empty dummy", {u"Dummy"_s, u""_s}, u"--"_s},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<QWidget> viewer = viewerOf(c.field);
        ASSERT_TRUE(viewer) << c.name;
        EXPECT_EQ(shownText(viewer.get()), c.shown) << c.name;
        ViewerField table = c.field;
        // The widget is built in the view type of the case, but the face is asked for as a table
        // cell, so both must agree on the text even where the case is a form or a tile.
        table.viewType = ViewType::table;
        EXPECT_EQ(faceOf(table).text, c.shown) << c.name;
    }

    // What only the faces carry besides the text.
    EXPECT_EQ(faceOf({u"EMailInput"_s}).color, QColor::fromRgba(0xFFDC3545));
    // fromRgba takes alpha first: 0xDE000000 is black at 222 of 255, while the missing e-mail
    // above gets an opaque red.
    EXPECT_EQ(faceOf({u"EMailInput"_s, u"anna@porvelt.example"_s}).color,
              QColor::fromRgba(0xDE000000));
    EXPECT_EQ(faceOf({u"DateInput"_s}).tooltip, u"YYYY-MM-DD"_s);
    EXPECT_EQ(faceOf({u"DateTimeInput"_s}).tooltip, u"YYYY-MM-DD - HH:MM:SS"_s);
    EXPECT_TRUE(faceOf({u"TextInput"_s}).tooltip.isEmpty());
}

TEST_F(MetadataViewersTest, ViewersGreyForTheParameterAndInactiveRecordsOrDefinitions)
{
    struct Case
    {
        const char *name;
        bool disabled;
        bool recordActive;
        bool definitionActive;
        bool greyed;
    };
    // Each cause is switched on alone, so a viewer that ignored one of the three would fail in
    // exactly that row.
    const std::vector<Case> cases{{"plain", false, true, true, false},
                                  {"the parameter", true, true, true, true},
                                  {"an inactive record", false, false, true, true},
                                  {"an inactive definition", false, true, false, true}};
    for (const Case &c : cases) {
        for (const QString &type : {u"TextInput"_s, u"CheckBox"_s, u"LocaleTextInput"_s}) {
            // The value "1" can be read by all three types: as text, as a checked mark and as a
            // locale text that is not JSON.
            ViewerField f{type, u"1"_s};
            f.disabled = c.disabled;
            f.recordActive = c.recordActive;
            f.definitionActive = c.definitionActive;
            const std::unique_ptr<QWidget> viewer = viewerOf(f);
            EXPECT_EQ(static_cast<ZTMetadataViewerBase *>(viewer.get())->shownDisabled(), c.greyed)
                << c.name;
            EXPECT_EQ(faceOf(f).greyed, c.greyed) << c.name << " " << type.toStdString();
            // Viewers without a check mark give null here and skip the test of the dimming.
            if (const ZTBooleanViewer *mark = viewer->findChild<ZTBooleanViewer *>())
                EXPECT_EQ(mark->isDimmed(), c.greyed) << c.name;
        }
    }
}

TEST_F(MetadataViewersTest, CheckMarksShowTheirStateInACellOrBare)
{
    struct Case
    {
        QString type;
        FieldValue value;
        ViewType viewType;
        bool checked;
        bool inCell;
    };
    // Grid, shop and order line wrap the mark in a cell; form, tile and table show it bare. "Ja",
    // true, "1" and 2 count as checked; "nee", no value and -1 do not.
    const std::vector<Case> cases{
        {u"CheckBox"_s, u"Ja"_s, ViewType::form, true, false},
        {u"CheckBox"_s, u"nee"_s, ViewType::tile, false, false},
        {u"CheckBox"_s, true, ViewType::grid, true, true},
        {u"CheckBox"_s, FieldValue(), ViewType::shop, false, true},
        {u"LockedByApprovalCheckBox"_s, u"1"_s, ViewType::orderLine, true, true},
        {u"IntegerCheckBox"_s, qint64(2), ViewType::table, true, false},
        {u"IntegerCheckBox"_s, qint64(-1), ViewType::form, false, false},
    };
    for (const Case &c : cases) {
        ViewerField f{c.type, c.value, c.viewType};
        f.hidden = true; // check marks do not read it
        const std::unique_ptr<QWidget> viewer = viewerOf(f);
        // The content is the mark itself when it is shown bare. In a cell it is a wrapper around
        // the mark, so comparing the two pointers tells which layout was built.
        const auto *content = static_cast<ZTMetadataRenderedViewer *>(viewer.get())->content();
        const auto *mark = viewer->findChild<ZTBooleanViewer *>();
        ASSERT_TRUE(mark) << c.type.toStdString();
        EXPECT_EQ(mark->checked(), c.checked) << c.type.toStdString();
        EXPECT_EQ(content != mark, c.inCell) << c.type.toStdString();
        if (c.inCell) {
            EXPECT_EQ(content->maximumHeight(), 42);
            EXPECT_EQ(content->layout()->contentsMargins().left(), 20);
        }
        EXPECT_EQ(faceOf(f).checked, c.checked) << c.type.toStdString();
    }
}

TEST_F(MetadataViewersTest, TheTextViewerShowsLinksThroughTheirViewersInTableViews)
{
    // Without a registry that builds a store-data link viewer, its placeholder stands in; with
    // one in its context, that viewer.
    ViewerField dnaField{u"TextInput"_s, u"#dna:5;"_s, ViewType::table};
    const std::unique_ptr<QWidget> unplaced = viewerOf(dnaField);
    ASSERT_TRUE(firstOf<ZTMetadataPlaceholder>(unplaced.get()));
    EXPECT_EQ(firstOf<ZTMetadataPlaceholder>(unplaced.get())->tag(), Tags::metadataViewerDnaLink);
    // The context only points to this table, so the table is declared before the viewer that uses
    // it and outlives it.
    ZTComponentTable factory(QList<ZTComponentTable::Row>{
        {Tags::metadataViewerDnaLink, [](const ZTComponentContext &, const std::optional<QString> &,
                                         const std::optional<JsonMap> &map, QWidget *) {
             auto *made = new QWidget;
             // The object name records what the factory was passed: only a map whose withTableForm
             // is false gives the name the test waits for, so finding that widget also proves the
             // parameter arrived.
             made->setObjectName(map && !map->value(u"withTableForm"_s).toBool(true)
                                     ? u"dna without table form"_s
                                     : u"dna"_s);
             return made;
         }}});
    QWidget host;
    ZTComponentContext context;
    context.components = &factory;
    std::unique_ptr<QWidget> dna = viewerOf(dnaField, context);
    // The host is declared before the viewer, so the viewer is destroyed first and takes itself
    // out of the host, which then does not delete it a second time.
    dna->setParent(&host);
    host.show();
    ASSERT_TRUE(waitUntil(
        [&] { return dna->findChild<QWidget *>(u"dna without table form"_s) != nullptr; }));
    EXPECT_FALSE(firstOf<ZTMetadataPlaceholder>(dna.get()));
    // The store-data link's face: "--" until the path is known.
    EXPECT_EQ(faceOf({u"TextInput"_s, u"#dna:5;"_s, ViewType::table}).text, u"--"_s);

    const std::unique_ptr<QWidget> form = viewerOf({u"TextInput"_s, u"#dna:5;"_s});
    EXPECT_EQ(shownText(form.get()), u"#dna:5;"_s);

    // A user link not in the cache shows "--", never greyed; a plain name shows itself.
    ViewerField user{u"TextInput"_s, u"#user:702;"_s, ViewType::grid};
    // Set so that the greyed check below has something to prove: other text viewers do grey for
    // this flag.
    user.disabled = true;
    const std::unique_ptr<QWidget> link = viewerOf(user);
    const auto *linked = firstOf<ZTMetadataViewerUserLink>(link.get());
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->shownValue(), u"#user:702;"_s);
    EXPECT_FALSE(firstOf<ZTLabel>(link.get())) << "plain \"--\" text, not a label";
    const ZTMetadataCell face = faceOf(user);
    EXPECT_EQ(face.text, u"--"_s);
    EXPECT_FALSE(face.greyed);
    ViewerField name{u"TextInput"_s, u"Anna"_s};
    // The tag is given directly because faceOf would look it up from TextInput and so ask for the
    // text viewer's cell.
    const ZTMetadataCell plain = ZTMetadataTypeRegistrations::instance().cell(
        Tags::metadataViewerUserLink, parametersOf(name));
    EXPECT_EQ(plain.text, u"Anna"_s);
}

TEST_F(MetadataViewersTest, LocaleTextsShowRowsInFormsAndTheLanguageElsewhere)
{
    // With Dutch as the language, the text that has only an en_US entry must still show "Spring",
    // so a missing language falls back to one that is there.
    QLocale::setDefault(QLocale(u"nl_NL"_s));
    const QString both = u"{\"nl_NL\":\"Lente\",\"en_US\":\"Spring\"}"_s;
    const std::unique_ptr<QWidget> form = viewerOf({u"LocaleTextAreaInput"_s, both});
    ASSERT_TRUE(form->findChild<ZTLocaleLabel *>());
    EXPECT_EQ(form->findChild<ZTLocaleLabel *>()->rows().size(), 2);
    ViewerField english{u"LocaleTextInput"_s, u"{\"en_US\":\"Spring\"}"_s, ViewType::table};
    english.hidden = true; // never hidden
    EXPECT_EQ(shownText(viewerOf(english).get()), u"Spring"_s);
    EXPECT_EQ(faceOf(english).text, u"Spring"_s);
    EXPECT_EQ(faceOf({u"LocaleTextInput"_s, u"Lente"_s, ViewType::table}).text, u"Lente"_s);
}

// The session is made over the record from the parameters and added to a copy of their map. After
// setValue the label must read 9 at once: the test neither refreshes the viewer nor runs the event
// loop.
TEST_F(MetadataViewersTest, ABoundViewerFollowsTheSessionsValue)
{
    ViewerField f{u"IntegerInput"_s, qint64(7)};
    MetadataViewerParameters parameters = parametersOf(f);
    auto session = std::make_shared<ZTRecordEditSession>(parameters.entity());
    JsonMap map = parameters.map();
    map.set(u"session"_s, MetadataViewerParameters::sessionValue(session));
    const std::unique_ptr<QWidget> viewer(
        ZTMetadataViewerIntegerInput::create(ZTComponentContext{}, u"k"_s, map, nullptr));
    EXPECT_EQ(shownText(viewer.get()), u"7"_s);
    session->setValue(u"test"_s, qint64(9));
    EXPECT_EQ(shownText(viewer.get()), u"9"_s);
}

// Empty braces stand for the context, the key and the map, so the viewers have no record,
// definition or view type to read. They must still build and show their empty state.
TEST_F(MetadataViewersTest, EveryViewerWorksWithoutParameters)
{
    const std::unique_ptr<QWidget> text(ZTMetadataViewerTextInput::create({}, {}, {}, nullptr));
    EXPECT_EQ(shownText(text.get()), u"--"_s);
    const std::unique_ptr<QWidget> mark(ZTMetadataViewerCheckBox::create({}, {}, {}, nullptr));
    EXPECT_FALSE(mark->findChild<ZTBooleanViewer *>()->checked());
    EXPECT_TRUE(ZTMetadataRenderedViewer::hasComponentForViewType(ViewType::shop));
}

} // namespace
} // namespace zt
