#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/generic/i_database_object.h"
#include "protocol/records/entity_records.h"

#include <QString>

#include <functional>
#include <memory>

namespace zt {

class ZTRecordEditSession;

// The live value of one metadata editor: a bound editor hands it to its edit session after each
// change; screens that derive one field from others set it.
class IMetadataEditorState
{
public:
    virtual ~IMetadataEditorState() = default;
    // The value the editor holds now, in its type's value form.
    virtual FieldValue getValue() const = 0;
    // Replaces the shown value; does not report a change.
    virtual void setValue(const FieldValue &value) = 0;
};

// What the renderer and callbacks read of a metadata editor or viewer component, next to its
// being a widget: the definition of the field it shows.
class IMetadataComponent
{
public:
    virtual ~IMetadataComponent() = default;
    virtual CorvaneMetadataDefinition metadataDefinition() const = 0;
};
class IMetadataViewerComponent : public IMetadataComponent
{};
class IMetadataEditorComponent : public IMetadataComponent
{};

// An editor's report after each change the user makes; the callee reads the value from the
// state.
using MetadataValueChanged =
    std::function<void(IMetadataEditorComponent &component, IMetadataEditorState &state)>;

// The record of a parameter map. In edit mode it is the host's clone (a bound editor's values go
// into its session instead); in view mode a stored record that nobody may change.
class MetadataEntityValue final : public JsonOther
{
public:
    explicit MetadataEntityValue(std::shared_ptr<IDatabaseObject> writable);
    explicit MetadataEntityValue(std::shared_ptr<const IDatabaseObject> shown);
    QString typeName() const override { return QStringLiteral("MetadataEntity"); }

    // Null for a shown record.
    const std::shared_ptr<IDatabaseObject> &writable() const { return m_writable; }
    const std::shared_ptr<const IDatabaseObject> &record() const { return m_record; }

private:
    std::shared_ptr<IDatabaseObject> m_writable;
    std::shared_ptr<const IDatabaseObject> m_record;
};

// The edit session of a parameter map: where a bound editor reads and writes its field's value
// and a viewer reads it.
class MetadataSessionValue final : public JsonOther
{
public:
    explicit MetadataSessionValue(std::shared_ptr<ZTRecordEditSession> session)
        : m_session(std::move(session))
    {}
    QString typeName() const override { return QStringLiteral("RecordEditSession"); }
    const std::shared_ptr<ZTRecordEditSession> &session() const { return m_session; }

private:
    std::shared_ptr<ZTRecordEditSession> m_session;
};

// The field definition of a parameter map ("metadataDefinitionId" holds the definition itself).
class MetadataDefinitionValue final : public JsonOther
{
public:
    explicit MetadataDefinitionValue(CorvaneMetadataDefinition definition)
        : m_definition(std::move(definition))
    {}
    QString typeName() const override { return QStringLiteral("MetadataDefinition"); }
    const CorvaneMetadataDefinition &definition() const { return m_definition; }

private:
    CorvaneMetadataDefinition m_definition;
};

// The value-changed callback of an editor's parameter map.
class MetadataCallbackValue final : public JsonOther
{
public:
    explicit MetadataCallbackValue(MetadataValueChanged callback)
        : m_callback(std::move(callback))
    {}
    QString typeName() const override { return QStringLiteral("MetadataValueChanged"); }
    const MetadataValueChanged &callback() const { return m_callback; }

private:
    MetadataValueChanged m_callback;
};

// The parameter map of a metadata viewer: a copy of the creator's map, read by getters that
// give the documented default for a key that is absent, null, or of another type (the last
// logged). Keys: "id", "key", "viewtype" (the view type's name), "hidden", "disabled",
// "entity", "metadataDefinitionId", "container", "session".
class MetadataViewerParameters
{
public:
    ZT_DECLARE_LOGGER("MetadataViewerParameters")

    MetadataViewerParameters() = default;
    // A new object holding a copy of the map's entries; no map counts as an empty one.
    static MetadataViewerParameters fromMap(const std::optional<JsonMap> &map);

    // One entry as stored; null when absent.
    JsonValue operator[](const QString &key) const;
    QString key() const;
    ViewType viewtype() const;
    bool hidden() const;
    bool disabled() const;
    // The shown record; a new blank CorvaneDummyRecord when there is none.
    std::shared_ptr<const IDatabaseObject> entity() const;
    // A new blank definition (empty name, active, empty settings) when there is none.
    CorvaneMetadataDefinition metadataDefinition() const;
    // The definition where the parameters hold it, without the copy of its settings that
    // metadataDefinition() makes (thousands of options make that copy slow); a blank one when
    // there is none. Valid while these parameters are.
    const CorvaneMetadataDefinition &heldDefinition() const;
    // The edit session the field's value lives in; null when there is none.
    std::shared_ptr<ZTRecordEditSession> session() const;
    const JsonMap &map() const { return m_map; }
    // What the component is built with: the registry's constructor hands it in beside the map
    // (an empty context when none was given).
    const ZTComponentContext &context() const;
    void setContext(const ZTComponentContext &context);

    // The entries the creators write.
    static JsonValue viewTypeValue(ViewType viewType);
    static JsonValue entityValue(std::shared_ptr<const IDatabaseObject> record);
    static JsonValue definitionValue(const CorvaneMetadataDefinition &definition);
    static JsonValue sessionValue(std::shared_ptr<ZTRecordEditSession> session);

protected:
    // The entry when it holds that kind of value; null otherwise, a wrong kind logged.
    JsonValue typed(const QString &key, JsonValue::Type type) const;
    template <class T>
    const T *other(const QString &key) const
    {
        const JsonValue value = typed(key, JsonValue::Type::Other);
        const T *found = dynamic_cast<const T *>(value.toOther().get());
        if (!value.isNull() && !found)
            wrongType(key, value);
        return found;
    }
    void wrongType(const QString &key, const JsonValue &value) const;

    JsonMap m_map;
    // Shared by the copies, which lists make of a field's parameters.
    std::shared_ptr<const ZTComponentContext> m_context;
};

// The parameter map of a metadata editor: the viewer keys plus "valueChangedCallback",
// "suggestionsCallback" and "mode". Its record is the host's writable clone.
class MetadataEditorParameters final : public MetadataViewerParameters
{
public:
    static MetadataEditorParameters fromMap(const std::optional<JsonMap> &map);

    // The writable record; a new blank CorvaneDummyRecord when there is none (also when the
    // map holds a record that may not be written, which is logged).
    std::shared_ptr<IDatabaseObject> entity() const;
    // A no-op when there is none.
    MetadataValueChanged onValueChanged() const;

    static JsonValue entityValue(std::shared_ptr<IDatabaseObject> record);
    static JsonValue callbackValue(MetadataValueChanged callback);
};

class IMetadataFormState;

// A definition form's report after each change; the callee reads the form through its state.
using MetadataFormValueChanged = std::function<void(IMetadataFormState &state)>;

// The value-changed callback of a definition form's parameter map.
class MetadataFormCallbackValue final : public JsonOther
{
public:
    explicit MetadataFormCallbackValue(MetadataFormValueChanged callback)
        : m_callback(std::move(callback))
    {}
    QString typeName() const override { return QStringLiteral("MetadataFormValueChanged"); }
    const MetadataFormValueChanged &callback() const { return m_callback; }

private:
    MetadataFormValueChanged m_callback;
};

// The parameter map of a form that edits a metadata definition's settings: a copy of the
// creator's map. Keys: "settings" (the definition's settings object), "debug", "mode" (the
// mode's name), "valueChangedCallback", "key". A value of another type counts as absent and
// is logged.
class MetadataFormParameters final
{
public:
    ZT_DECLARE_LOGGER("MetadataFormParameters")

    MetadataFormParameters() = default;
    static MetadataFormParameters fromMap(const std::optional<JsonMap> &map);

    JsonValue operator[](const QString &key) const { return m_map.value(key); }
    void set(const QString &key, JsonValue value) { m_map.set(key, std::move(value)); }
    void remove(const QString &key) { m_map.remove(key); }
    void clear() { m_map = JsonMap(); }
    QStringList keys() const { return m_map.keys(); }
    const JsonMap &map() const { return m_map; }

    // The settings object itself (edits reach the creator's object); none when absent.
    std::optional<JsonObjectV2> settings() const;
    void setSettings(const JsonObjectV2 &settings);
    // False when absent.
    bool debug() const;
    void setDebug(bool debug);
    // Edit when absent.
    ZTMetadataContainerMode mode() const;
    void setMode(ZTMetadataContainerMode mode);
    // Empty when absent.
    MetadataFormValueChanged onValueChanged() const;
    void setOnValueChanged(MetadataFormValueChanged callback);
    // Empty when absent.
    QString key() const;
    // What the form is built with, as for a viewer's parameters.
    const ZTComponentContext &context() const;
    void setContext(const ZTComponentContext &context);

private:
    JsonValue typed(const QString &key, JsonValue::Type type) const;

    JsonMap m_map;
    std::shared_ptr<const ZTComponentContext> m_context;
};

} // namespace zt
