/*
 * Builds text field editors and viewers for tests from a definition, a record and a parameter map.
 * The map is put together anew on each call from the current members, so a test changes those
 * first and then asks for a component. The definition's input type picks the registration row
 * whose factory makes it. Value changes reported through the callback are added up in a shared
 * counter.
 */
#pragma once

#include "core/metadata/input_types.h"
#include "core/metadata/metadata_parameters.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "zt_context_at.h"

#include <QLocale>
#include <QWidget>

#include <memory>

namespace zt::text_fields_test {

using namespace Qt::StringLiterals;

// Sets the default locale (the client's text language) while it lives.
class TextFieldsLocale
{
public:
    explicit TextFieldsLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~TextFieldsLocale() { QLocale::setDefault(m_saved); }
    TextFieldsLocale(const TextFieldsLocale &) = delete;
    TextFieldsLocale &operator=(const TextFieldsLocale &) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the default locale from before
    // the change; nested instances therefore unwind in reverse order.
    QLocale m_saved;
};

// One field "f" (or the name given) of a record of its own, with the settings given; its
// components are made through the client's registration rows, under the parent given.
struct TextFieldWorld
{
    explicit TextFieldWorld(const QString &inputType, const QString &settingsJson = u"{}"_s,
                            QString name = u"f"_s)
    {
        definition = CorvaneMetadataDefinition::empty();
        definition.name = std::move(name);
        definition.inputType = inputType;
        definition.settings = JsonBlob::fromString(settingsJson);
        record = std::shared_ptr<IDatabaseObject>(
            IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    }
    void store(const FieldValue &value) { record->setField(definition.name, value); }

    JsonMap map(bool disabled, ViewType viewType) const
    {
        JsonMap map;
        map.set(u"disabled"_s, disabled);
        map.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(viewType));
        map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
        map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));
        // The callback holds its own share of the counter, so it stays valid even if a component
        // outlives this object.
        map.set(u"valueChangedCallback"_s,
                MetadataEditorParameters::callbackValue(
                    [counter = changes](IMetadataEditorComponent &, IMetadataEditorState &) {
                        ++*counter;
                    }));
        // Set after the fixed entries, so a test can give one of their keys its own value.
        for (const auto &[key, value] : extra.entries())
            map.set(key, value);
        return map;
    }
    // Takes the first row with the same input type and throws when there is none.
    const ZTMetadataTypeRegistration &row() const
    {
        for (const ZTMetadataTypeRegistration &row : ZTMetadataTypeRegistrations::instance().rows())
            if (row.inputType == definition.inputType)
                return row;
        throw std::runtime_error("no registration row");
    }
    // Null means either that the row has no editor factory or that the component made is not an
    // Editor.
    template <class Editor>
    Editor *edit(QWidget *parent = nullptr, bool disabled = false,
                 ViewType viewType = ViewType::form)
    {
        const auto &make = row().editor;
        if (!make)
            return nullptr;
        auto *editor = dynamic_cast<Editor *>(
            make(testing::contextAt(parent), u"k"_s, map(disabled, viewType), parent));
        if (editor)
            editor->resize(400, 300);
        return editor;
    }
    template <class Viewer>
    Viewer *view(ViewType viewType, bool hidden = false, bool disabled = false)
    {
        // The hidden flag goes in after the extra entries, so the argument decides over a "hidden"
        // among them.
        JsonMap entries = map(disabled, viewType);
        entries.set(u"hidden"_s, hidden);
        return dynamic_cast<Viewer *>(row().viewer(ZTComponentContext{}, u"k"_s, entries, nullptr));
    }
    // Parses the same entries a viewer would get, without making one; disabled is false unless the
    // extra entries set it.
    MetadataViewerParameters viewerParameters(ViewType viewType, bool hidden = false) const
    {
        JsonMap entries = map(false, viewType);
        entries.set(u"hidden"_s, hidden);
        return MetadataViewerParameters::fromMap(entries);
    }

    CorvaneMetadataDefinition definition;
    std::shared_ptr<IDatabaseObject> record;
    // More parameters ("mode", "suggestionsCallback").
    JsonMap extra;
    // Starts at 0 and goes up by one per callback call, across the components made from this
    // object.
    std::shared_ptr<int> changes = std::make_shared<int>(0);
};

} // namespace zt::text_fields_test
