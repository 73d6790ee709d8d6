/*
 * Gives typed access to the JSON maps that carry parameters to metadata viewers, editors and
 * forms. Records, definitions, sessions and callbacks travel in those maps as wrapped C++ objects:
 * static functions and setters pack them, and the getters unpack them. A getter meets a missing or
 * wrongly typed entry with a default, null or empty result instead of failing, so one bad
 * parameter does not stop a component.
 */
#include "core/metadata/metadata_parameters.h"

#include "pkg_core/enum_names.h"

namespace zt {

namespace {

std::shared_ptr<IDatabaseObject> blankRecord()
{
    return IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
}

} // namespace

// Both members share the one record. The argument is copied into m_writable and then moved into
// m_record, so the class has to declare m_writable first.
MetadataEntityValue::MetadataEntityValue(std::shared_ptr<IDatabaseObject> writable)
    : m_writable(writable)
    , m_record(std::move(writable))
{}

// Leaves m_writable null, which is how MetadataEditorParameters::entity() knows that the record
// may not be edited.
MetadataEntityValue::MetadataEntityValue(std::shared_ptr<const IDatabaseObject> shown)
    : m_record(std::move(shown))
{}

namespace {

const ZTComponentContext &parametersWithoutContext()
{
    // One shared empty context, so that context() can return a reference even when none was set.
    static const ZTComponentContext none;
    return none;
}

} // namespace

const ZTComponentContext &MetadataViewerParameters::context() const
{
    return m_context ? *m_context : parametersWithoutContext();
}

void MetadataViewerParameters::setContext(const ZTComponentContext &context)
{
    // Stores a copy of its own, so later changes to the caller's context do not show here.
    m_context = std::make_shared<const ZTComponentContext>(context);
}

const ZTComponentContext &MetadataFormParameters::context() const
{
    return m_context ? *m_context : parametersWithoutContext();
}

void MetadataFormParameters::setContext(const ZTComponentContext &context)
{
    m_context = std::make_shared<const ZTComponentContext>(context);
}

MetadataViewerParameters MetadataViewerParameters::fromMap(const std::optional<JsonMap> &map)
{
    MetadataViewerParameters parameters;
    // No map leaves the parameters empty, and the getters then give their defaults.
    if (map)
        parameters.m_map = *map;
    return parameters;
}

JsonValue MetadataViewerParameters::operator[](const QString &key) const
{
    return m_map.value(key);
}

void MetadataViewerParameters::wrongType(const QString &key, const JsonValue &value) const
{
    logger().log(Level::WARNING,
                 QStringLiteral("parameter \"%1\" holds a %2; taken as absent")
                     .arg(key, value.isOther() ? value.toOther()->typeName() : value.typeName()));
}

JsonValue MetadataViewerParameters::typed(const QString &key, JsonValue::Type type) const
{
    const JsonValue value = m_map.value(key);
    // Absent and null entries are treated alike and pass without a warning; a value of another
    // type is logged.
    if (value.isNull())
        return {};
    if (value.type() != type) {
        wrongType(key, value);
        return {};
    }
    return value;
}

QString MetadataViewerParameters::key() const
{
    return typed(QStringLiteral("key"), JsonValue::Type::String).toString();
}

ViewType MetadataViewerParameters::viewtype() const
{
    const JsonValue value = typed(QStringLiteral("viewtype"), JsonValue::Type::String);
    if (value.isNull())
        return ViewType::form;
    const std::optional<ViewType> viewType = enumFromName<ViewType>(value.toString());
    // A string that names no view type is logged like a wrong type and read as form.
    if (!viewType)
        wrongType(QStringLiteral("viewtype"), value);
    return viewType.value_or(ViewType::form);
}

bool MetadataViewerParameters::hidden() const
{
    return typed(QStringLiteral("hidden"), JsonValue::Type::Bool).toBool();
}

bool MetadataViewerParameters::disabled() const
{
    return typed(QStringLiteral("disabled"), JsonValue::Type::Bool).toBool();
}

std::shared_ptr<const IDatabaseObject> MetadataViewerParameters::entity() const
{
    const auto *value = other<MetadataEntityValue>(QStringLiteral("entity"));
    // Both tests are needed: the entry may be missing, or it may wrap a null record. Either way
    // the caller gets a blank record.
    if (value && value->record())
        return value->record();
    return blankRecord();
}

CorvaneMetadataDefinition MetadataViewerParameters::metadataDefinition() const
{
    // Returns a copy, which the caller may keep after these parameters are gone, unlike the
    // reference from heldDefinition().
    return heldDefinition();
}

// The reference points either into the entry held by the map or to a static blank definition. It
// must not be used after that entry is replaced or the parameters are destroyed.
const CorvaneMetadataDefinition &MetadataViewerParameters::heldDefinition() const
{
    static const CorvaneMetadataDefinition blank = CorvaneMetadataDefinition::empty();
    const auto *value = other<MetadataDefinitionValue>(QStringLiteral("metadataDefinitionId"));
    return value ? value->definition() : blank;
}

std::shared_ptr<ZTRecordEditSession> MetadataViewerParameters::session() const
{
    const auto *value = other<MetadataSessionValue>(QStringLiteral("session"));
    return value ? value->session() : nullptr;
}

JsonValue MetadataViewerParameters::sessionValue(std::shared_ptr<ZTRecordEditSession> session)
{
    // A null session becomes a null value, which reads the same as an absent entry.
    if (!session)
        return {};
    return JsonOtherPtr(std::make_shared<MetadataSessionValue>(std::move(session)));
}

JsonValue MetadataViewerParameters::viewTypeValue(ViewType viewType)
{
    return QString(enumName(viewType));
}

JsonValue MetadataViewerParameters::entityValue(std::shared_ptr<const IDatabaseObject> record)
{
    // The pointer to const selects the read-only constructor of MetadataEntityValue, so an editor
    // given this value will not write to the record.
    return JsonOtherPtr(std::make_shared<MetadataEntityValue>(std::move(record)));
}

JsonValue MetadataViewerParameters::definitionValue(const CorvaneMetadataDefinition &definition)
{
    return JsonOtherPtr(std::make_shared<MetadataDefinitionValue>(definition));
}

MetadataEditorParameters MetadataEditorParameters::fromMap(const std::optional<JsonMap> &map)
{
    MetadataEditorParameters parameters;
    if (map)
        parameters.m_map = *map;
    return parameters;
}

std::shared_ptr<IDatabaseObject> MetadataEditorParameters::entity() const
{
    const auto *value = other<MetadataEntityValue>(QStringLiteral("entity"));
    if (value && value->writable())
        return value->writable();
    // Warns when an entry exists without a writable record; a missing entry gives the blank record
    // silently. Edits to a blank record do not reach the record that was passed in.
    if (value)
        logger().log(Level::WARNING,
                     QStringLiteral("an editor was given a record it may not write; it edits a "
                                    "blank one"));
    return blankRecord();
}

MetadataValueChanged MetadataEditorParameters::onValueChanged() const
{
    const auto *value = other<MetadataCallbackValue>(QStringLiteral("valueChangedCallback"));
    if (value && value->callback())
        return value->callback();
    // A callback that does nothing, so that editors can call the result without testing it.
    return [](IMetadataEditorComponent &, IMetadataEditorState &) {};
}

JsonValue MetadataEditorParameters::entityValue(std::shared_ptr<IDatabaseObject> record)
{
    // The pointer to non-const selects the constructor that also fills m_writable, which makes the
    // record editable.
    return JsonOtherPtr(std::make_shared<MetadataEntityValue>(std::move(record)));
}

JsonValue MetadataEditorParameters::callbackValue(MetadataValueChanged callback)
{
    return JsonOtherPtr(std::make_shared<MetadataCallbackValue>(std::move(callback)));
}

MetadataFormParameters MetadataFormParameters::fromMap(const std::optional<JsonMap> &map)
{
    MetadataFormParameters parameters;
    if (map)
        parameters.m_map = *map;
    return parameters;
}

JsonValue MetadataFormParameters::typed(const QString &key, JsonValue::Type type) const
{
    // The rules match MetadataViewerParameters::typed(): null or absent passes silently, another
    // type is logged and dropped.
    const JsonValue value = m_map.value(key);
    if (value.isNull())
        return {};
    if (value.type() != type) {
        logger().log(Level::WARNING, QStringLiteral("parameter \"%1\" holds a %2; taken as absent")
                                         .arg(key, value.isOther() ? value.toOther()->typeName()
                                                                   : value.typeName()));
        return {};
    }
    return value;
}

std::optional<JsonObjectV2> MetadataFormParameters::settings() const
{
    const JsonValue value = typed(QStringLiteral("settings"), JsonValue::Type::Object);
    // Returning nullopt keeps missing settings apart from settings that are an empty object.
    if (value.isNull())
        return std::nullopt;
    return value.toObject();
}

void MetadataFormParameters::setSettings(const JsonObjectV2 &settings)
{
    m_map.set(QStringLiteral("settings"), JsonValue(settings));
}

bool MetadataFormParameters::debug() const
{
    return typed(QStringLiteral("debug"), JsonValue::Type::Bool).toBool();
}

void MetadataFormParameters::setDebug(bool debug)
{
    m_map.set(QStringLiteral("debug"), debug);
}

ZTMetadataContainerMode MetadataFormParameters::mode() const
{
    const JsonValue value = typed(QStringLiteral("mode"), JsonValue::Type::String);
    // Only the exact string "view" gives view mode. An absent entry or any other string means
    // edit, and an unknown string is not logged.
    return value.toString() == u"view" ? ZTMetadataContainerMode::view
                                       : ZTMetadataContainerMode::edit;
}

void MetadataFormParameters::setMode(ZTMetadataContainerMode mode)
{
    m_map.set(QStringLiteral("mode"), mode == ZTMetadataContainerMode::view
                                          ? QStringLiteral("view")
                                          : QStringLiteral("edit"));
}

MetadataFormValueChanged MetadataFormParameters::onValueChanged() const
{
    const JsonValue value = typed(QStringLiteral("valueChangedCallback"), JsonValue::Type::Other);
    // The type check above proves only that the value wraps some object. The cast yields null for
    // an object of another class as well as for a null pointer.
    const auto *callback = dynamic_cast<const MetadataFormCallbackValue *>(value.toOther().get());
    // Unlike the editor's version, this can return an empty callback, so the caller has to test it
    // before calling.
    return callback ? callback->callback() : MetadataFormValueChanged();
}

void MetadataFormParameters::setOnValueChanged(MetadataFormValueChanged callback)
{
    m_map.set(QStringLiteral("valueChangedCallback"),
              JsonOtherPtr(std::make_shared<MetadataFormCallbackValue>(std::move(callback))));
}

QString MetadataFormParameters::key() const
{
    return typed(QStringLiteral("key"), JsonValue::Type::String).toString();
}

} // namespace zt
