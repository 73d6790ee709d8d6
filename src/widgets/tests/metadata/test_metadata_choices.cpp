/*
 * Drives the combo box, multi combo box and file type components against one record in memory and
 * checks their text, greying and stored value. ChoiceWorld builds a definition and a record, hands
 * both over in a parameter map and counts the value-changed calls. Loading may end in a later
 * task, so most checks on an editor wait for isLoaded() first. Choosing and ticking write to the
 * record and are reported, while setValue() stands for a paste and is not.
 */
#include "widgets/metadata/zt_metadata_choices.h"

#include "core/edit/zt_record_edit_session.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/form/zt_form_field_model.h"
#include "zt_until.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace zt {
namespace metadata_choices_test {

using namespace Qt::StringLiterals;

// Zuid is listed after Noord but has the lower sortKey, so a sorted result differs from the
// listing order. Oost is inactive, and the last entry has nothing but a key. The %1 sits behind
// the array, so text put there must be empty or start with a comma.
const char *const kChoiceRegions = R"({"objects": [
  {"active": true, "key": "n", "value": "Noord", "sortKey": "2",
   "label": {"en_US": "North", "nl_NL": "Noord"}},
  {"active": true, "key": "z", "value": "Zuid", "sortKey": "1",
   "label": {"en_US": "South", "nl_NL": "Zuid"}},
  {"active": false, "key": "o", "value": "Oost", "sortKey": "3",
   "label": {"en_US": "East", "nl_NL": "Oost"}},
  {"key": "broken"}]%1})";

// One field "regio" of the input type on a record of its own, with the settings given.
struct ChoiceWorld
{
    ChoiceWorld(const QString &inputType, const QString &more = {})
    {
        definition = CorvaneMetadataDefinition::empty();
        definition.name = u"regio"_s;
        definition.inputType = inputType;
        definition.settings = JsonBlob::fromString(QString::fromUtf8(kChoiceRegions).arg(more));
        record = IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    }
    // Each call wraps the same shared record, so what one editor writes is there for the next
    // component made from this world. Viewers get this map too, with the two entries meant for
    // editors in it.
    JsonMap map(bool disabled = false)
    {
        JsonMap map;
        map.set(u"disabled"_s, disabled);
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        // The callback captures this, so the world has to outlive the editors made from it.
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [this](IMetadataEditorComponent &, IMetadataEditorState &) { ++changes; }));
        return map;
    }
    // The wait is an EXPECT, so an editor that does not load in time marks the test as failed but
    // is still returned.
    template <class Editor>
    std::unique_ptr<Editor> editor(bool disabled = false)
    {
        auto editor =
            std::make_unique<Editor>(u"k"_s, MetadataEditorParameters::fromMap(map(disabled)));
        EXPECT_TRUE(waitUntil([&] { return editor->isLoaded(); }));
        return editor;
    }
    template <class Viewer>
    std::unique_ptr<Viewer> viewer()
    {
        return std::make_unique<Viewer>(u"k"_s, MetadataViewerParameters::fromMap(map()));
    }
    // Writes straight to the record, past any editor, so the count in changes stays as it is.
    void store(const FieldValue &value) { record->setField(definition.name, value); }

    CorvaneMetadataDefinition definition;
    std::shared_ptr<IDatabaseObject> record;
    int changes = 0;
};

// False also when the content is null, is not a ZTLabel or has no disabled wrapper. A viewer that
// shows several labels must therefore be asked label by label.
bool choiceGreyed(QWidget *content)
{
    auto *label = dynamic_cast<ZTLabel *>(content);
    return label && label->disabledWrapper() && label->disabledWrapper()->isDisabledFlag();
}

QString choiceText(QWidget *content)
{
    auto *label = dynamic_cast<ZTLabel *>(content);
    return label ? label->shownText() : QString();
}

TEST(MetadataChoiceViewers, ShowLabelsAndKeptValuesGreyed)
{
    struct Case
    {
        const char *name;
        QString inputType;
        FieldValue stored;
        // The test sets no locale, so either label will do. A value without an option has no label
        // and is shown as it was stored, as with Elders.
        QStringList texts; // the text in either language
        bool greyed;
    };
    const QString combo = u"ComboBox"_s;
    const QString multi = u"MultiComboBox"_s;
    for (const Case &c : {
             Case{"an active option", combo, u"Zuid"_s, {u"Zuid"_s, u"South"_s}, false},
             Case{"an inactive option", combo, u"Oost"_s, {u"Oost"_s, u"East"_s}, true},
             Case{"an unknown value", combo, u"Elders"_s, {u"Elders"_s}, true},
             Case{"nothing", combo, FieldValue(), {u"--"_s}, false},
             Case{"all active",
                  multi,
                  QStringList{u"Zuid"_s, u"Noord"_s},
                  {u"Zuid, Noord"_s, u"South, North"_s},
                  false},
             Case{"all kept", multi, QStringList{u"Elders"_s}, {u"Elders"_s}, true},
             Case{"an empty list", multi, QStringList{}, {u"--"_s}, false},
         }) {
        ChoiceWorld world(c.inputType);
        world.store(c.stored);
        std::unique_ptr<ZTMetadataRenderedViewer> viewer;
        if (c.inputType == combo)
            viewer = world.viewer<ZTMetadataViewerComboBox>();
        else
            viewer = world.viewer<ZTMetadataViewerMultiComboBox>();
        const QString text = choiceText(viewer->content());
        EXPECT_TRUE(c.texts.contains(text)) << c.name << ": " << text.toStdString();
        EXPECT_EQ(choiceGreyed(viewer->content()), c.greyed) << c.name;
        // The cell is made without a widget, from the same parameters, and must come to the same
        // greying as the viewer.
        const ZTMetadataCell face =
            c.inputType == combo
                ? ZTMetadataViewerComboBox::cell(MetadataViewerParameters::fromMap(world.map()), {})
                : ZTMetadataViewerMultiComboBox::cell(
                      MetadataViewerParameters::fromMap(world.map()), {});
        EXPECT_EQ(face.greyed, c.greyed) << c.name << ": the cell as the viewer";
    }
    // Mixed: only the kept value greyed, each its own label.
    ChoiceWorld world(multi);
    // Zuid is active and Oost is not, so the labels follow the stored order with the second one
    // greyed. A list of nothing but kept values is a single greyed label, as the "all kept" case
    // shows.
    world.store(QStringList{u"Zuid"_s, u"Oost"_s});
    const auto viewer = world.viewer<ZTMetadataViewerMultiComboBox>();
    const QList<ZTLabel *> labels =
        viewer->content()->findChildren<ZTLabel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_FALSE(choiceGreyed(labels[0]));
    EXPECT_TRUE(choiceGreyed(labels[1]));
}

TEST(MetadataChoiceEditors, TheComboBoxLoadsKeepsChoosesAndPastes)
{
    ChoiceWorld world(u"ComboBox"_s, u", \"defaultValue\": \"Zuid\""_s);
    world.store(u"Oost"_s);
    // Made directly, because world.editor() waits for loading and the state before that is checked
    // here.
    auto editor = std::make_unique<ZTMetadataEditorComboBox>(
        u"k"_s, MetadataEditorParameters::fromMap(world.map()));
    EXPECT_FALSE(editor->isLoaded()) << "loaded in a later task";
    EXPECT_EQ(editor->shownLabel().text, u"--"_s);
    // A caller that reads the value before loading has ended gets the stored one, although the
    // face still shows the placeholder.
    EXPECT_EQ(editor->getValue(), FieldValue(u"Oost"_s)) << "the held value until loaded";
    ASSERT_TRUE(waitUntil([&] { return editor->isLoaded(); }));
    // The default Zuid does not take the place of a stored value, even one whose option is
    // inactive.
    EXPECT_EQ(editor->value(), u"Oost"_s) << "an inactive stored value is kept";
    EXPECT_TRUE(editor->shownLabel().kept);
    EXPECT_EQ(editor->getValue(), FieldValue(u"Oost"_s));
    QStringList values;
    for (const DataObject &option : editor->options())
        values.append(option.value);
    EXPECT_EQ(values, (QStringList{u"Zuid"_s, u"Noord"_s})) << "sorted, active only";
    // Greyed from the text colour it is shown in, so a dark theme's light text stays readable.
    QPalette dark = editor->palette();
    dark.setColor(QPalette::WindowText, Qt::white);
    editor->setPalette(dark);
    // Gives an invalid colour while there is no face or no label in it. Its rgb() is black, so the
    // wait for white below simply goes on.
    const auto keptColor = [&] {
        // The face replaced last: an old one may wait for its deletion.
        const auto faces = editor->dropdown()->findChildren<ZTDropdownSelectedItem *>();
        const QLabel *text = faces.isEmpty() ? nullptr : faces.last()->findChild<QLabel *>();
        return text ? text->palette().color(QPalette::WindowText) : QColor();
    };
    // QColor::rgb() leaves out the alpha, so this waits for the colour itself and the next line
    // checks how far it is faded.
    ASSERT_TRUE(waitUntil([&] { return keptColor().rgb() == QColor(Qt::white).rgb(); }));
    EXPECT_NEAR(keptColor().alphaF(), ZTDisabled::kOpacity, 0.01);

    editor->choose(u"Noord"_s);
    EXPECT_EQ(world.changes, 1);
    EXPECT_EQ(world.record->getField(u"regio"_s), FieldValue(u"Noord"_s));
    EXPECT_FALSE(editor->shownLabel().kept);

    struct Paste
    {
        QString text;
        QString value;
    };
    // A paste matches without regard to case or outer spaces, on the value or on a label in either
    // language: " NOORD " gives Noord and "south" gives Zuid. "nowhere" matches nothing and ends
    // at Zuid, which is both the default and the result of the paste before it.
    for (const Paste &p : {Paste{u" NOORD "_s, u"Noord"_s}, Paste{u"south"_s, u"Zuid"_s},
                           Paste{u"zuid"_s, u"Zuid"_s}, Paste{u"nowhere"_s, u"Zuid"_s}}) {
        editor->setValue(p.text);
        EXPECT_EQ(editor->value(), p.value) << p.text.toStdString();
    }
    EXPECT_EQ(world.changes, 1) << "a paste reports nothing";

    ChoiceWorld fresh(u"ComboBox"_s, u", \"defaultValue\": \"Zuid\""_s);
    EXPECT_EQ(fresh.editor<ZTMetadataEditorComboBox>()->getValue(), FieldValue(u"Zuid"_s))
        << "no value: the default's option, without any user action";
    // With emptyAllowed a null string is a choice of its own, and the value becomes none instead
    // of an empty text.
    ChoiceWorld empty(u"ComboBox"_s, u", \"emptyAllowed\": true"_s);
    auto withEmpty = empty.editor<ZTMetadataEditorComboBox>();
    withEmpty->choose(QString());
    EXPECT_TRUE(isNone(withEmpty->getValue()));
}

// The face label is 44 narrower than the data width of the form: 200 gives 156 and 300 gives 256.
// The second step changes the model alone, so the editor has to follow it while it stays in place.
TEST(MetadataChoiceEditors, TheComboBoxFaceTakesTheFormWidthLess44)
{
    ChoiceWorld world(u"ComboBox"_s);
    QWidget host;
    auto *provider = new ZTProvider(&host);
    std::shared_ptr<ZTFormFieldModel> model =
        std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{.dataWidth = 200});
    provider->provide<ZTFormFieldModel>([model](const ZTProvider &) { return model; });
    auto *editor =
        new ZTMetadataEditorComboBox(u"k"_s, MetadataEditorParameters::fromMap(world.map()));
    // From here the host owns the editor and deletes it. The provider is already on the host, so
    // the editor can find the form's model above it.
    editor->setParent(&host);
    host.show();
    // Gives -1 while the face or its label is missing, which equals no expected width, so the
    // waits go on until there is one.
    const auto faceWidth = [&] {
        auto *face = dynamic_cast<ZTDropdownSelectedItem *>(editor->dropdown()->face());
        return face && face->label() ? face->label()->width() : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return editor->isLoaded() && faceWidth() == 156; })) << faceWidth();
    ZTFormFieldValues wider = model->values();
    wider.dataWidth = 300;
    model->setValues(wider);
    ASSERT_TRUE(waitUntil([&] { return faceWidth() == 256; })) << faceWidth();
}

TEST(MetadataChoiceEditors, TheMultiComboBoxTicksUnticksAndPastes)
{
    ChoiceWorld world(u"MultiComboBox"_s);
    world.store(QStringList{u"Zuid"_s, u"Elders"_s});
    auto editor = world.editor<ZTMetadataEditorMultiComboBox>();
    // Elders has no option and is still kept. Loading also puts the stored Zuid, Elders in sorted
    // order.
    EXPECT_EQ(editor->selection(), (QStringList{u"Elders"_s, u"Zuid"_s})) << "kept, sorted";
    editor->tick(u"Noord"_s, true);
    // A second tick adds no duplicate but is reported all the same: two ticks and one untick make
    // the three changes counted below. The new value goes to the end, so the selection is not
    // sorted again.
    editor->tick(u"Noord"_s, true);
    EXPECT_EQ(editor->getValue(), FieldValue(QStringList{u"Elders"_s, u"Zuid"_s, u"Noord"_s}));
    editor->tick(u"Zuid"_s, false);
    EXPECT_EQ(editor->selection(), (QStringList{u"Elders"_s, u"Noord"_s}));
    EXPECT_EQ(world.changes, 3);
    EXPECT_EQ(world.record->getField(u"regio"_s), FieldValue(QStringList{u"Elders"_s, u"Noord"_s}));

    struct Paste
    {
        const char *name;
        FieldValue pasted;
        QStringList selection;
    };
    // A paste replaces the whole selection and keeps the order of the pasted text. A semicolon
    // followed by a line break leaves no empty entry between the two. "east" is the label of the
    // inactive Oost, which a paste does not match, so the selection ends up empty.
    for (const Paste &p : {
             Paste{"a JSON list", u"[\"zuid\",\"North\"]"_s, {u"Zuid"_s, u"Noord"_s}},
             Paste{"separators", u"Noord;\nsouth"_s, {u"Noord"_s, u"Zuid"_s}},
             Paste{"nothing matched", u"east"_s, {}},
         }) {
        editor->setValue(p.pasted);
        EXPECT_EQ(editor->selection(), p.selection) << p.name;
    }
    EXPECT_EQ(world.changes, 3) << "a paste reports nothing";
    EXPECT_EQ(editor->selectedText(), QString()) << "an empty selection";
}

TEST(MetadataChoiceEditors, TheFileTypeOffersTheTypesAndMatchesPastes)
{
    ChoiceWorld world(u"FileType"_s, u", \"defaultValue\": \"penrova\""_s);
    // Name and record are replaced before store(), which writes to the field that definition.name
    // gives at that moment.
    world.definition.name = u"fileType"_s;
    world.record = IDatabaseObject::forClass(EntityClass::CorvaneFile);
    world.store(u"email"_s);
    auto editor = world.editor<ZTMetadataEditorFileType>();
    EXPECT_EQ(editor->selection(), std::optional(u"email"_s));
    QStringList values;
    for (const DataObject &option : editor->options())
        values.append(option.value);
    for (const char *type : {"--", "imposition", "penrova", "blocks", "email"})
        EXPECT_TRUE(values.contains(QString::fromUtf8(type))) << type;
    // The values are compared with a plain sort, so this holds as long as values and labels sort
    // alike.
    QStringList sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(values, sorted) << "by label";

    editor->setValue(u"  Email "_s);
    EXPECT_EQ(editor->getValue(), FieldValue(u"email"_s));
    // Without a match the paste does not leave the earlier email in place but falls back to the
    // default.
    editor->setValue(u"nothing of it"_s);
    EXPECT_EQ(editor->getValue(), FieldValue(u"penrova"_s)) << "the default";
    // The option "--" stands for no value, so the record gets none and not that text. It is the
    // one reported change, as the two pastes before it do not count.
    editor->choose(u"--"_s);
    EXPECT_TRUE(isNone(editor->getValue()));
    EXPECT_EQ(world.changes, 1);

    // The record is shared with the parameter map, so the next editor sees it as inactive although
    // its own disabled entry is false.
    world.record->active = false;
    auto inactive = world.editor<ZTMetadataEditorFileType>();
    EXPECT_TRUE(inactive->isDropdownDisabled()) << "an inactive record, not disabled itself";
    EXPECT_FALSE(inactive->dropdown()->isActive());
}

} // namespace metadata_choices_test
} // namespace zt
