#include "record_editor_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/record_editors/metadata_definition/zt_metadata_definition_record_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/input_types.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include "pkg_widgets/common/zt_label.h"

#include <QTest>

namespace zt {
namespace test_metadata_definition_editor {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

constexpr qint64 kTextLimits = 2790; // TextInput, settings and validation as its form writes them
constexpr qint64 kUntyped = 2791;    // stored without a value type
constexpr qint64 kShopField = 2792;  // ShopMetadataFieldComboBox: no settings form
constexpr qint64 kNameDefinition = 301;
const QString kEditorId = u"definition-editor-1"_s;
const QString kPersister = u"corvaneMetadataDefinitionPersister"_s;

// The definition editor as an administration list opens it: by its tag, with the record's JSON,
// over the signed-in demo world with the registry in scope (the settings forms come from it).
class MetadataDefinitionEditorTest : public RecordEditorWindowTest
{
protected:
    void SetUp() override
    {
        RecordEditorWindowTest::SetUp();
        signInAsAnna();
        provideEditorWorld();
        m_root.provideExternal<IWidgetFactory>(&m_registry);
    }

    // The stored definition; shown with the "name" field when asked, as a duplicate without id.
    CorvaneMetadataDefinition stored(qint64 id) const
    {
        return CorvaneMetadataDefinition::fromJson(
            JsonValue(m_served->records.record(u"CorvaneMetadataDefinition"_s, id)));
    }
    static QString withName(CorvaneMetadataDefinition record)
    {
        record.metadataDefinitionIds = QList<qint64>{kNameDefinition};
        return QString::fromUtf8(record.toJsonText());
    }
    ZTMetadataDefinitionRecordEditorSlideout *open(const QString &payload)
    {
        ZTApplicationInfo info;
        info.componentId = kEditorId;
        info.componentTag = Tags::metadataDefinitionRecordEditorSlideout;
        info.payload = payload;
        return qobject_cast<ZTMetadataDefinitionRecordEditorSlideout *>(
            showComponent(m_registry, info, {1300, 800}));
    }
    static void choose(ZTMetadataDefinitionRecordEditorSlideout *editor, const QString &inputType)
    {
        editor->session()->setValue(u"inputType"_s, inputType);
    }
    static const CorvaneMetadataDefinition &shown(ZTMetadataDefinitionRecordEditorSlideout *editor)
    {
        return static_cast<const CorvaneMetadataDefinition &>(editor->record());
    }
    // The definition the last call of the method sent.
    CorvaneMetadataDefinition sent(const QString &method) const
    {
        const QList<RecordedRequest> calls = m_server.calls(kPersister, method);
        return calls.isEmpty() ? CorvaneMetadataDefinition::empty()
                               : CorvaneMetadataDefinition::fromJson(
                                     calls.last().argument(u"metadataDefinition"));
    }
    int calls(const QString &method) const
    {
        return int(m_server.calls(kPersister, method).size());
    }
};

// Another type starts empty; the type the definition opened with brings its page back as it
// was, with the stored settings, and a save sends that form's settings and validation.
TEST_F(MetadataDefinitionEditorTest, SwitchingTypesAndBackRestoresTheSettings)
{
    CorvaneMetadataDefinition duplicate = stored(kTextLimits);
    duplicate.id = 0;
    auto *editor = open(withName(duplicate));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->offeredInputTypes().size(), InputTypes::instance().size()) << "a duplicate";
    EXPECT_FALSE(editor->container()->settings().disabledFields.contains(u"name"_s));
    QWidget *textPage = editor->shownPage();
    ASSERT_NE(textPage, nullptr);
    ASSERT_NE(editor->formOf(u"TextInput"_s), nullptr);
    EXPECT_EQ(editor->formOf(u"TextInput"_s)->settings()[u"maximumLength"], JsonValue(qint64(40)));

    choose(editor, u"IntegerInput"_s);
    EXPECT_NE(editor->shownPage(), textPage);
    ASSERT_NE(editor->formOf(u"IntegerInput"_s), nullptr);
    EXPECT_EQ(shown(editor).valueType, u"int"_s);
    EXPECT_EQ(shown(editor).settings.toString(), u"{}"_s);
    EXPECT_EQ(shown(editor).inputValidation.toString(), u"{}"_s);

    choose(editor, u"TextInput"_s);
    EXPECT_EQ(editor->shownPage(), textPage) << "the page is kept";
    // An inactive definition's settings stay as they are.
    editor->session()->setValue(u"active"_s, false);
    EXPECT_FALSE(textPage->isEnabled());
    editor->session()->setValue(u"active"_s, true);
    EXPECT_TRUE(textPage->isEnabled());
    EXPECT_EQ(shown(editor).settings, duplicate.settings);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return calls(u"validate"_s) == 1 && !editor->isBusy(); }));
    const CorvaneMetadataDefinition validated = sent(u"validate"_s);
    EXPECT_EQ(validated.inputType, u"TextInput"_s);
    EXPECT_EQ(validated.valueType, u"String"_s);
    EXPECT_EQ(validated.settings.toString(), duplicate.settings.toString());
    EXPECT_EQ(validated.inputValidation.toString(), duplicate.inputValidation.toString());
}

// A type without a form shows the red box; its settings and validation are empty ones after a
// change, the stored ones when the definition has that type.
TEST_F(MetadataDefinitionEditorTest, ATypeWithoutAFormGivesEmptySettingsAndValidation)
{
    auto *editor = open(withName(stored(kTextLimits)));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->container()->settings().disabledFields.contains(u"name"_s)) << "stored";
    EXPECT_FALSE(editor->offeredInputTypes().contains(u"IntegerInput"_s)) << "String types only";
    choose(editor, u"ShopMetadataFieldComboBox"_s);
    ASSERT_NE(editor->shownPage(), nullptr);
    EXPECT_EQ(editor->formOf(u"ShopMetadataFieldComboBox"_s), nullptr);
    const QList<ZTLabel *> labels = editor->shownPage()->findChildren<ZTLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->shownText(),
              u"Not implemented yet: zt-metadata-form-shop-metadata-field-combo-box"_s);
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return calls(u"validate"_s) == 1 && !editor->isBusy(); }));
    EXPECT_EQ(sent(u"validate"_s).settings.toString(), u"{}"_s);
    EXPECT_EQ(sent(u"validate"_s).inputValidation.toString(), u"{}"_s);
    dispose();

    // A stored definition without a value type offers every type, then those of the one chosen.
    auto *untyped = open(withName(stored(kUntyped)));
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->offeredInputTypes().size(), InputTypes::instance().size());
    choose(untyped, u"IntegerInput"_s);
    EXPECT_EQ(shown(untyped).valueType, u"int"_s);
    EXPECT_FALSE(untyped->offeredInputTypes().contains(u"TextInput"_s));
    EXPECT_TRUE(untyped->offeredInputTypes().contains(u"IntegerInput"_s));
}

// Pages made beside the shown one stay out of sight, the red box of a type without a form too,
// until their type is chosen.
TEST_F(MetadataDefinitionEditorTest, PagesMadeAtOnceLeaveOnlyTheChosenOneShown)
{
    auto *editor = open(withName(stored(kTextLimits)));
    ASSERT_NE(editor, nullptr);
    QWidget *textPage = editor->shownPage();
    ASSERT_NE(textPage, nullptr);
    ASSERT_TRUE(editor->offeredInputTypes().contains(u"ShopMetadataFieldComboBox"_s));
    editor->makeEveryPage();
    // A widget put into a shown layout shows one turn later.
    QCoreApplication::sendPostedEvents();
    const auto noFormBox = [editor]() -> ZTLabel * {
        // ZTLabel has no meta-object of its own, so findChildren cannot tell it apart.
        for (QWidget *widget : editor->findChildren<QWidget *>()) {
            auto *label = dynamic_cast<ZTLabel *>(widget);
            if (label &&
                label->shownText() ==
                    u"Not implemented yet: zt-metadata-form-shop-metadata-field-combo-box"_s)
                return label;
        }
        return nullptr;
    };
    ASSERT_NE(noFormBox(), nullptr) << "every page is made";
    EXPECT_FALSE(noFormBox()->isVisible());
    EXPECT_EQ(editor->shownPage(), textPage);
    EXPECT_TRUE(textPage->isVisible());

    choose(editor, u"ShopMetadataFieldComboBox"_s);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(noFormBox()->isVisible());
    EXPECT_FALSE(textPage->isVisible());
}

// The JSON text with every object's keys in order, without the keys a write renews.
QString canonical(const JsonValue &value, bool top = true)
{
    if (const JsonMapPtr map = value.toMap()) {
        QStringList keys = map->keys();
        keys.sort();
        QStringList entries;
        for (const QString &key : keys) {
            if (!(top && (key == u"version" || key == u"updatedAt" || key == u"updatedBy")))
                entries << QString::fromUtf8(writeJson(JsonValue(key))) + u':' +
                               canonical(map->value(key), false);
        }
        return u'{' + entries.join(u',') + u'}';
    }
    if (const JsonListPtr list = value.toList()) {
        QStringList items;
        for (const JsonValue &item : *list)
            items << canonical(item, false);
        return u'[' + items.join(u',') + u']';
    }
    return QString::fromUtf8(writeJson(value));
}

// An unchanged open and save writes the definition as it was stored, with a form and without.
TEST_F(MetadataDefinitionEditorTest, AnUnchangedSaveWritesTheStoredJson)
{
    const auto comparable = [this](qint64 id) {
        return canonical(JsonValue(m_served->records.record(u"CorvaneMetadataDefinition"_s, id)));
    };
    for (const qint64 id : {kTextLimits, kShopField}) {
        SCOPED_TRACE(id);
        stops.clear();
        const QString before = comparable(id);
        const CorvaneMetadataDefinition launched = stored(id);
        auto *editor = open(QString::fromUtf8(launched.toJsonText()));
        ASSERT_NE(editor, nullptr);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        EXPECT_EQ(canonical(parseJson(QByteArrayView(sent(u"update"_s).toJsonText()))),
                  canonical(parseJson(QByteArrayView(launched.toJsonText()))));
        EXPECT_EQ(comparable(id), before);
        EXPECT_GT(stored(id).version, launched.version) << "written";
        dispose();
    }
}

// The server's findings stand at their fields, a settings finding at the form's own field, and
// nothing is saved.
TEST_F(MetadataDefinitionEditorTest, FindingsAreShownAtTheFieldsAndTheSettingsForm)
{
    CorvaneMetadataDefinition unnamed = stored(kTextLimits);
    unnamed.id = std::nullopt;
    unnamed.name = QString();
    auto *editor = open(withName(unnamed));
    ASSERT_NE(editor, nullptr);
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return errors == QStringList{u"1 invalid field"_s}; }));
    EXPECT_EQ(editor->validationReport()->report.value(0).instancePath, u"/name"_s);
    EXPECT_EQ(calls(u"insert"_s), 0);
    dispose();

    errors.clear();
    auto *limits = open(withName(stored(kTextLimits)));
    ASSERT_NE(limits, nullptr);
    auto *form = dynamic_cast<ZTMetadataFormBase *>(limits->formOf(u"TextInput"_s));
    ASSERT_NE(form, nullptr);
    form->container()->session()->setValue(u"maximumLength"_s, qint64(-5));
    form->valueChanged();
    press(limits->saveButton());
    ASSERT_TRUE(waitUntil([&] { return errors == QStringList{u"1 invalid field"_s}; }));
    EXPECT_EQ(limits->validationReport()->report.value(0).instancePath,
              u"/settings/maximumLength"_s);
    const auto &atForm = form->container()->validationReportModel().report();
    ASSERT_TRUE(atForm.has_value());
    EXPECT_TRUE(JsonValue(std::make_shared<JsonMap>(*atForm))
                    .toDisplayString()
                    .contains(u"The maximum length may not be negative"_s));
    EXPECT_EQ(calls(u"update"_s), 0);
    EXPECT_TRUE(stops.isEmpty());
}

// Save inserts a definition without an id and updates a stored one; the lock goes back once
// when the editor goes, none for a new one.
TEST_F(MetadataDefinitionEditorTest, SaveStoresByTheIdAndReleasesTheLockOnce)
{
    CorvaneMetadataDefinition fresh = stored(kTextLimits);
    fresh.id = std::nullopt;
    fresh.name = u"editNew"_s;
    expectSavesByTheIdAndReleasesOnce(
        {
            {"a new definition", QString::fromUtf8(fresh.toJsonText()), 1, 0, {}},
            {"a stored definition",
             QString::fromUtf8(stored(kShopField).toJsonText()),
             0,
             1,
             {kShopField}},
        },
        kEditorId, kPersister, [this](const QString &payload) { return open(payload); });
}

// From the press until the save settled a second press sends nothing; Cancel closes at once and
// the lock goes back after the held save, once.
TEST_F(MetadataDefinitionEditorTest, ASecondPressIsIgnoredAndCancelWaitsForTheSave)
{
    auto *editor = open(QString::fromUtf8(stored(kShopField).toJsonText()));
    ASSERT_NE(editor, nullptr);
    expectHeldSaveTakesNoSecondPressAndCancelWaits(editor, kEditorId, kPersister, kShopField);
}

// The viewer shows the own fields read-only, with "active" and "name" added to a copy.
TEST_F(MetadataDefinitionEditorTest, TheViewerShowsTheDefinitionReadOnly)
{
    runTask(m_definitions->fetchIfEmpty());
    ZTApplicationInfo info;
    info.componentId = kEditorId;
    info.componentTag = Tags::metadataDefinitionRecordViewerSlideout;
    info.payload = QString::number(kShopField);
    auto *viewer =
        qobject_cast<ZTMetadataDefinitionRecordViewerSlideout *>(showComponent(m_registry, info));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->caption(viewer)(), u"Metadata-definition 'editShopField'"_s);
    EXPECT_TRUE(viewer->record().metadataDefinitionIds->contains(kNameDefinition));
    EXPECT_TRUE(viewer->container()->settings().readOnly);
    EXPECT_EQ(viewer->container()->settings().extraDefinitions.size(), 5);
    EXPECT_TRUE(viewer->findChildren<ZTMetadataFormBase *>().isEmpty()) << "no settings form";
}

} // namespace test_metadata_definition_editor
} // namespace zt
