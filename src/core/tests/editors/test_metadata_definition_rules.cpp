/*
 * Checks the rules behind editing a metadata definition: the input types offered, the editor's own
 * five fields, and what happens to settings, validation and value type when the input type changes
 * or the form is read back. The offering tests use a small registry built from ValueTyped, while
 * the calls that change a type or read back take no registry and use the names known to the
 * program. ZTMetadataDefinitionSettings is built from the definition as opened and keeps that
 * state, so one instance has to live through a series of type changes.
 */
#include "core/editors/zt_metadata_definition_rules.h"
#include "core/metadata/zt_metadata_forms.h"
#include "pkg_server_utils/record_util.h"

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace test_metadata_definition_rules {

using namespace Qt::StringLiterals;

// A registry entry reduced to an input type's name and value type; the tag names and the class
// restrictions are empty because the tests using it look at those two alone.
class ValueTyped final : public IMetadataType
{
public:
    ValueTyped(QString name, QString valueType)
        : m_name(std::move(name))
        , m_valueType(std::move(valueType))
    {}
    QString inputType() const override { return m_name; }
    QString inputTagName() const override { return {}; }
    QString viewerTagName() const override { return {}; }
    QString valueType() const override { return m_valueType; }
    QStringList onlyAllowedOnTheseClasses() const override { return {}; }

private:
    QString m_name;
    QString m_valueType;
};

// Gives the same settings and validation whatever the record holds, so values taken from the form
// can be told from the stored "kept" ones.
class FixedForm final : public IMetadataFormState
{
public:
    JsonObjectV2 settings() const override
    {
        return JsonObjectV2::fromJsonString(uR"({"maximumLength":20})");
    }
    JsonObjectV2 inputValidation() const override
    {
        return JsonObjectV2::fromJsonString(uR"({"anyOf":[{"type":"string","maxLength":20}]})");
    }
};

// The id decides whether a definition counts as stored: an empty id and 0 both mean new, while a
// number such as 340 means stored.
CorvaneMetadataDefinition definition(std::optional<qint64> id, const QString &valueType,
                                     const QString &inputType = QString())
{
    CorvaneMetadataDefinition record = CorvaneMetadataDefinition::empty();
    record.id = id;
    record.valueType = valueType;
    record.inputType = inputType;
    return record;
}

TEST(MetadataDefinitionRules, OffersEveryTypeUnlessStoredWithAValueType)
{
    std::vector<InputTypes::TypePtr> types{std::make_shared<ValueTyped>(u"Text"_s, u"String"_s),
                                           std::make_shared<ValueTyped>(u"Number"_s, u"int"_s),
                                           std::make_shared<ValueTyped>(u"Area"_s, u"String"_s)};
    const InputTypes registry(std::move(types));
    struct Case
    {
        const char *what;
        CorvaneMetadataDefinition record;
        QStringList offered;
    };
    const QStringList every{u"Text"_s, u"Number"_s, u"Area"_s};
    // A stored definition may only move between input types with its own value type, so String
    // offers Text and Area but not Number. A value type that no input type has gives an empty
    // offer and does not fall back to the full list.
    const Case cases[] = {
        {"new, without an id", definition(std::nullopt, u"int"_s), every},
        {"new, id 0 (a duplicate)", definition(0, u"int"_s), every},
        {"stored and typed", definition(340, u"String"_s), {u"Text"_s, u"Area"_s}},
        {"stored, untyped", definition(340, QString()), every},
        {"stored with a value type no type has", definition(340, u"List<int>"_s), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZTMetadataDefinitionRules::offeredInputTypes(c.record, registry), c.offered);
    }
    EXPECT_EQ(ZTMetadataDefinitionRules::allInputTypes(registry), every);
}

TEST(MetadataDefinitionRules, TheOwnFieldsAreTheFiveColumnsWithTheInputTypesOffered)
{
    // With true the fields are made for the editor and carry a value type each; the viewer's set
    // below, made with false, has it on the last field only.
    const QList<CorvaneMetadataDefinition> editor =
        ZTMetadataDefinitionRules::ownFields({u"TextInput"_s, u"IntegerInput"_s}, true);
    struct Row
    {
        QString sortKey;
        QString name;
        QString inputType;
        QString valueType;
        QString label;
    };
    const Row rows[] = {
        {u"Z01"_s, u"label"_s, u"LocaleTextAreaInput"_s, u"String"_s,
         uR"({"nl_NL":"Label","en_US":"Label"})"_s},
        {u"Z02"_s, u"help"_s, u"LocaleTextAreaInput"_s, u"String"_s,
         uR"({"nl_NL":"Help","en_US":"Help"})"_s},
        {u"Z03"_s, u"private"_s, u"CheckBox"_s, u"bool"_s,
         uR"({"nl_NL":"Verborgen","en_US":"Private"})"_s},
        {u"Z04"_s, u"batchEditable"_s, u"CheckBox"_s, u"bool"_s,
         uR"({"nl_NL":"Meervoudig bewerkbaar","en_US":"Batch-editable"})"_s},
        {u"Z05"_s, u"inputType"_s, u"ComboBox"_s, u"String"_s,
         uR"({"nl_NL":"Invoer type","en_US":"Input type"})"_s},
    };
    ASSERT_EQ(editor.size(), 5);
    for (qsizetype i = 0; i < editor.size(); ++i) {
        SCOPED_TRACE(rows[i].name.toStdString());
        EXPECT_EQ(editor[i].sortKey, rows[i].sortKey);
        EXPECT_EQ(editor[i].name, rows[i].name);
        EXPECT_EQ(editor[i].inputType, rows[i].inputType);
        EXPECT_EQ(editor[i].valueType, rows[i].valueType);
        EXPECT_EQ(editor[i].label.toString(), rows[i].label);
        EXPECT_FALSE(isRecordId(editor[i].id)) << "never stored";
    }
    EXPECT_TRUE(editor[0].settings.isEmpty());
    // The names given become the options of the combo box in their order, with the position as a
    // three-digit sort key. The name serves as value and as Dutch label, and the English label is
    // null.
    EXPECT_EQ(editor[4].settings.toString(),
              uR"({"objects":[)"
              uR"({"sortKey":"000","active":true,"label":{"en_US":null,"nl_NL":"TextInput"},)"
              uR"("value":"TextInput","selected":false,"key":""},)"
              uR"({"sortKey":"001","active":true,"label":{"en_US":null,"nl_NL":"IntegerInput"},)"
              uR"("value":"IntegerInput","selected":false,"key":""}]})"_s);

    // The viewer's: a value type only on the input type.
    const QList<CorvaneMetadataDefinition> viewer =
        ZTMetadataDefinitionRules::ownFields({u"TextInput"_s}, false);
    ASSERT_EQ(viewer.size(), 5);
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_TRUE(viewer[i].valueType.isEmpty()) << viewer[i].name.toStdString();
    EXPECT_EQ(viewer[4].valueType, u"String"_s);
    // Sort keys past a hundred keep their digits.
    QStringList many;
    for (int i = 0; i < 101; ++i)
        many << u"T%1"_s.arg(i);
    // The 101 options have positions 0 to 100, so the last one fills the three digits exactly and
    // the tenth is padded to 009.
    const JsonList options = ZTMetadataDefinitionRules::inputTypeOptions(many);
    EXPECT_EQ(options.back().toMap()->value(u"sortKey").toString(), u"100"_s);
    EXPECT_EQ(options.at(9).toMap()->value(u"sortKey").toString(), u"009"_s);
}

// A change of input type starts from empty settings and validation, the stored ones only when
// the type the definition opened with comes back; the value type follows the registry.
TEST(MetadataDefinitionRules, ATypeChangeResetsAndTheOpenedTypeRestores)
{
    CorvaneMetadataDefinition opened = definition(373, u"String"_s, u"TextInput"_s);
    opened.settings = JsonBlob::fromString(uR"({"maximumLength":"12","pattern":"^a"})"_s);
    opened.inputValidation = JsonBlob::fromString(uR"({"anyOf":[{"type":"string"}]})"_s);
    // The opened state is taken here, before the record is changed; later calls compare the new
    // input type with this one and not with the record's current one.
    const ZTMetadataDefinitionSettings pages(opened);
    CorvaneMetadataDefinition record = opened;

    pages.changeType(record, u"IntegerInput"_s);
    EXPECT_EQ(record.inputType, u"IntegerInput"_s);
    // The value type is not reset like the settings but set from the new input type, so it turns
    // from String to int here and back to String on the return.
    EXPECT_EQ(record.valueType, u"int"_s);
    EXPECT_EQ(record.settings.toString(), u"{}"_s);
    EXPECT_EQ(record.inputValidation.toString(), u"{}"_s);
    EXPECT_EQ(pages.settingsFor(u"IntegerInput"_s).toString(), u"{}"_s);

    pages.changeType(record, u"ShopMetadataFieldComboBox"_s);
    EXPECT_EQ(record.settings.toString(), u"{}"_s) << "a type without a form: empty as well";
    EXPECT_EQ(record.inputValidation.toString(), u"{}"_s);

    pages.changeType(record, u"TextInput"_s);
    EXPECT_EQ(record.valueType, u"String"_s);
    EXPECT_EQ(record.settings, opened.settings);
    EXPECT_EQ(record.inputValidation, opened.inputValidation);
    // Copies: an edit of the record or of a form's settings reaches nothing kept.
    record.settings.setField(u"pattern"_s, u"^b"_s);
    JsonObjectV2 shown = pages.settingsFor(u"TextInput"_s);
    shown.set(u"pattern"_s, JsonValue(u"^c"_s));
    // Choosing the opened type again while the record already has it still restores the opened
    // settings, so the edit to ^b is lost.
    pages.changeType(record, u"TextInput"_s);
    EXPECT_EQ(record.settings.toString(), uR"({"maximumLength":"12","pattern":"^a"})"_s);
    EXPECT_EQ(pages.settingsFor(u"TextInput"_s).toString(), record.settings.toString());
}

TEST(MetadataDefinitionRules, AReadBackTakesTheFormAndTheRegistry)
{
    struct Case
    {
        const char *what;
        QString inputType;
        QString valueType;
        std::optional<QString> sortKey;
        bool withForm;
        QString valueTypeSent;
        QString sortKeySent;
        QString settingsSent;
    };
    // With a form, its settings and validation replace the stored ones; without one they stay. A
    // registered input type overrules the value type, so the second case goes from int to String,
    // while a type the registry lacks keeps the one it had.
    const Case cases[] = {
        {"a form", u"TextInput"_s, QString(), u"T01"_s, true, u"String"_s, u"T01"_s,
         uR"({"maximumLength":20})"_s},
        {"no form, no sort key", u"ShopMetadataFieldComboBox"_s, u"int"_s, std::nullopt, false,
         u"String"_s, QString(), uR"({"kept":1})"_s},
        {"a type the registry lacks", u"Mysterious"_s, u"String"_s, u"7"_s, false, u"String"_s,
         u"7"_s, uR"({"kept":1})"_s},
    };
    const FixedForm form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneMetadataDefinition record = definition(2790, c.valueType, c.inputType);
        record.sortKey = c.sortKey;
        record.settings = JsonBlob::fromString(uR"({"kept":1})"_s);
        record.inputValidation = JsonBlob::fromString(uR"({"kept":2})"_s);
        // A null form is the regular way to say that the input type has no form; the value type
        // and sort key are still brought up to date.
        ZTMetadataDefinitionSettings::readBack(record, c.withForm ? &form : nullptr);
        EXPECT_EQ(record.valueType, c.valueTypeSent);
        // The expectation is an optional that holds a text, so a missing sort key has to become an
        // empty text and may not stay without a value.
        EXPECT_EQ(record.sortKey, std::optional<QString>(c.sortKeySent));
        EXPECT_EQ(record.settings.toString(), c.settingsSent);
        EXPECT_EQ(record.inputValidation.toString(),
                  c.withForm ? uR"({"anyOf":[{"type":"string","maxLength":20}]})"_s
                             : uR"({"kept":2})"_s);
    }
}

} // namespace test_metadata_definition_rules
} // namespace zt
