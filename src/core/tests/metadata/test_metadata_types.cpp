/*
 * Checks the tables of input and system metadata types, the layout and class rules read from them,
 * and the parameter objects that viewers and editors build from a JsonMap. The registries are
 * shared instances, so the tests only read them and compare order, lookups and tags. The parameter
 * tests go from an absent map through wrongly typed values to a full one, and show which values
 * fall back to a default and which objects stay shared with the caller.
 */
#include "core/apps/zt_component_tags.h"
#include "core/metadata/input_types.h"
#include "core/metadata/metadata_parameters.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using Mode = ZTMetadataContainerMode;

// Keeps the registry's order, so that one comparison checks both the members and their sequence.
QStringList namesOf(const std::vector<InputTypes::TypePtr> &types)
{
    QStringList names;
    for (const InputTypes::TypePtr &type : types)
        names.append(type->inputType());
    return names;
}

TEST(MetadataTypes, TheRegistriesHoldTheTableInItsOrder)
{
    const QStringList input = namesOf(InputTypes::instance().all());
    // The slices below rely on this count: with 35 entries, mid(32) is exactly the last three.
    // Adding a type means changing the count and perhaps the positions too.
    ASSERT_EQ(input.size(), 35);
    EXPECT_EQ(input.mid(0, 3), (QStringList{u"BrandList"_s, u"CheckBox"_s, u"ComboBox"_s}));
    EXPECT_EQ(input.mid(32), (QStringList{u"TextArea"_s, u"TextInput"_s, u"WorkflowSelect"_s}));
    EXPECT_EQ(namesOf(SystemTypes::instance().all()),
              (QStringList{u"SystemDummy"_s, u"FileDrop"_s, u"FileType"_s, u"LoginTime"_s,
                           u"PersistTime"_s}));
    // Field names come in the same order as the types above, so entry n of one list belongs to
    // entry n of the other.
    EXPECT_EQ(SystemTypes::instance().fieldNames(),
              (QStringList{u"_systemDummy"_s, u"_fileDrop"_s, u"fileType"_s, u"_loginTime"_s,
                           u"_persistTime"_s}));

    // The rows the system has as they are.
    const InputTypes &types = InputTypes::instance();
    EXPECT_EQ(types.find(u"StockItem"_s)->viewerTagName(), types.find(u"Dummy"_s)->viewerTagName());
    EXPECT_EQ(types.find(u"IntegerInput"_s)->valueType(), u"int"_s);
    EXPECT_EQ(types.find(u"DateInput"_s)->valueType(), u"int"_s);
    // An unknown name gives a null result, so the lookups that are dereferenced here need their
    // row to exist.
    EXPECT_FALSE(types.find(u"NumberInput"_s));
    // These two types are in the table but name no tag at all. An empty tag is therefore a valid
    // entry, different from an unknown type, and code that creates components from a tag has to
    // expect it.
    for (const char *none : {"ShopMetadataFieldComboBox", "ShopOrderAmountLimitInput"}) {
        SCOPED_TRACE(none);
        EXPECT_TRUE(types.find(QLatin1String(none))->inputTagName().isEmpty());
        EXPECT_TRUE(types.find(QLatin1String(none))->viewerTagName().isEmpty());
    }

    // Every tag the table names is one of the client's component tags.
    std::vector<InputTypes::TypePtr> every = types.all();
    // The vector is a copy, so appending the system types to it leaves the input registry as it
    // was.
    every.insert(every.end(), SystemTypes::instance().all().begin(),
                 SystemTypes::instance().all().end());
    for (const InputTypes::TypePtr &type : every) {
        for (const QString &tag : {type->inputTagName(), type->viewerTagName()}) {
            if (!tag.isEmpty())
                EXPECT_TRUE(ZTComponentTags::all().contains(tag)) << tag.toStdString();
        }
    }
}

TEST(MetadataTypes, TheFileTypeIsOneSharedSystemDescriptor)
{
    const SystemTypes &system = SystemTypes::instance();
    // One descriptor is reached by two keys that differ only in their first letter: fileType is
    // the field, FileType the type. The next check shows that the field lookup minds the case.
    EXPECT_EQ(system.findByField(u"fileType"_s), system.find(u"FileType"_s));
    EXPECT_FALSE(system.isSystemField(u"FileType"_s));
    for (const QString &field : system.fieldNames())
        EXPECT_TRUE(field.startsWith(u'_') || field == u"fileType"_s) << field.toStdString();

    // The edit-mode lookup reads the input types only; the view-mode one falls back.
    EXPECT_FALSE(InputTypes::instance().find(u"FileType"_s));
    EXPECT_EQ(system.find(u"FileType"_s)->viewerTagName(), u"zt-metadata-viewer-file-type"_s);
}

TEST(MetadataTypes, VerticalFormFieldsAndClassLimits)
{
    struct Vertical
    {
        Mode mode;
        const char *type;
        bool vertical;
    };
    // The answer can depend on the mode: PdflibBlocksFieldMapping is vertical in edit mode only,
    // BrandList in both. An unknown type name gives false instead of failing.
    for (const Vertical &c :
         {Vertical{Mode::edit, "PdflibBlocksFieldMapping", true},
          Vertical{Mode::view, "PdflibBlocksFieldMapping", false},
          Vertical{Mode::edit, "BrandList", true}, Vertical{Mode::view, "BrandList", true},
          Vertical{Mode::edit, "TextArea", false}, Vertical{Mode::view, "TextArea", false},
          Vertical{Mode::edit, "NoSuchType", false}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(InputTypes::isVerticalFormField(c.mode, QLatin1String(c.type)), c.vertical);
    }

    struct Limit
    {
        const char *type;
        const char *klass;
        bool allowed;
    };
    // An empty list means no limit at all, which is why TextInput is allowed on CorvaneUserGroup.
    // Reading it as "no class allowed" would shut out every unrestricted type.
    const auto allowed = [](const QString &type, const QString &klass) {
        const QStringList classes = InputTypes::instance().find(type)->onlyAllowedOnTheseClasses();
        return classes.isEmpty() || classes.contains(klass);
    };
    for (const Limit &c : {Limit{"LockedByApprovalCheckBox", "CorvaneFolder", true},
                           Limit{"LockedByApprovalCheckBox", "CorvaneFile", false},
                           Limit{"ShopOrderAmountLimitInput", "CorvaneFile", true},
                           Limit{"ShopOrderAmountLimitInput", "CorvaneFolder", true},
                           Limit{"ShopOrderAmountLimitInput", "CorvaneUser", false},
                           Limit{"TextInput", "CorvaneUserGroup", true}}) {
        SCOPED_TRACE(std::string(c.type) + " on " + c.klass);
        EXPECT_EQ(allowed(QLatin1String(c.type), QLatin1String(c.klass)), c.allowed);
    }

    // A caller's change of the list never reaches the next read.
    const IMetadataType *locked = InputTypes::instance().find(u"LockedByApprovalCheckBox"_s);
    QStringList classes = locked->onlyAllowedOnTheseClasses();
    classes.append(u"CorvaneFile"_s);
    EXPECT_EQ(locked->onlyAllowedOnTheseClasses(), QStringList{u"CorvaneFolder"_s});
}

TEST(MetadataParameters, DefaultsWrongTypesAndTheCallersMap)
{
    // No map: every default, and each read a new blank record and definition.
    const MetadataEditorParameters none = MetadataEditorParameters::fromMap(std::nullopt);
    EXPECT_EQ(none.viewtype(), ViewType::form);
    EXPECT_FALSE(none.hidden());
    EXPECT_FALSE(none.disabled());
    EXPECT_EQ(none.entity()->klass(), EntityClass::CorvaneDummyRecord);
    // Both pointers are alive during the comparison, so different addresses mean two objects. Code
    // that fills in the blank record has to keep the pointer from one call, since the next call
    // returns a fresh record without the changes.
    EXPECT_NE(none.entity(), none.entity());
    EXPECT_TRUE(none.metadataDefinition().name.isEmpty());
    EXPECT_TRUE(none.metadataDefinition().active);
    EXPECT_TRUE(none.onValueChanged()) << "a no-op, never empty";

    // A value of another type counts as absent.
    JsonMap wrong;
    wrong.set(u"viewtype"_s, u"sideways"_s);
    wrong.set(u"hidden"_s, u"yes"_s);
    // The integer 1 is not converted to true: disabled is read only from a value held as a
    // boolean, and otherwise keeps its default of false.
    wrong.set(u"disabled"_s, qint64(1));
    wrong.set(u"metadataDefinitionId"_s, qint64(7));
    wrong.set(u"valueChangedCallback"_s,
              MetadataViewerParameters::definitionValue(CorvaneMetadataDefinition::empty()));
    const MetadataEditorParameters odd = MetadataEditorParameters::fromMap(wrong);
    EXPECT_EQ(odd.viewtype(), ViewType::form);
    EXPECT_FALSE(odd.hidden());
    EXPECT_FALSE(odd.disabled());
    EXPECT_TRUE(odd.metadataDefinition().name.isEmpty());

    // An editor never writes into a record it was handed to show.
    auto shown =
        std::shared_ptr<const IDatabaseObject>(IDatabaseObject::forClass(EntityClass::CorvaneFile));
    JsonMap viewOnly;
    viewOnly.set(u"entity"_s, MetadataViewerParameters::entityValue(shown));
    // The viewer hands back the very record it was given. The editor treats the same const record
    // as absent and falls back to the blank dummy, just as it does without a map.
    EXPECT_EQ(MetadataViewerParameters::fromMap(viewOnly).entity(), shown);
    EXPECT_EQ(MetadataEditorParameters::fromMap(viewOnly).entity()->klass(),
              EntityClass::CorvaneDummyRecord);

    // The parameters keep a copy: the caller's later changes do not reach them.
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = u"title"_s;
    std::shared_ptr<IDatabaseObject> clone = IDatabaseObject::forClass(EntityClass::CorvaneFile);
    int calls = 0;
    JsonMap map;
    map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(ViewType::tile));
    map.set(u"disabled"_s, true);
    // Stored through the editor's own entityValue with a pointer to a non-const record, which is
    // the form the editor accepts.
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(clone));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
    map.set(u"valueChangedCallback"_s,
            MetadataEditorParameters::callbackValue(
                [&calls](IMetadataEditorComponent &, IMetadataEditorState &) { ++calls; }));
    const MetadataEditorParameters given = MetadataEditorParameters::fromMap(map);
    // The map is changed only after fromMap has run. That given still says tile while a new read
    // of the map says grid shows that the change did happen and that given has entries of its own.
    map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(ViewType::grid));
    map.set(u"disabled"_s, false);
    map.remove(u"entity"_s);
    EXPECT_EQ(given.viewtype(), ViewType::tile);
    EXPECT_TRUE(given.disabled());
    // Only the map's entries are copied, not what they point to: the record is still the caller's,
    // so edits made through the parameters reach it.
    EXPECT_EQ(given.entity(), clone);
    EXPECT_EQ(given.metadataDefinition().name, u"title"_s);
    EXPECT_EQ(MetadataViewerParameters::fromMap(map).viewtype(), ViewType::grid);
}

} // namespace
} // namespace zt
