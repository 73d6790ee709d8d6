/*
 * Maps type names to readers and writers for the kalvara records, one query enum and a few
 * collections, and tells which type names are covered. The constructor and serves() expand the
 * same list, ZT_KALVARA_RECORD_TYPES, so a record added there reaches both. The plain lists and
 * the optional map are entered by hand in each of the two and have to be kept in step. Protocol
 * passes a type here through deserializeFallback() or, with the prefix taken off, through
 * deserializeByClassName().
 */
#include "protocol/kalvara/kalvara_records.h"
#include "protocol/serialization/protocol.h"

#include <QSet>

namespace zt {

// The readers and writers are compiled with each record's table, not again here.
#define ZT_EXTERN_KALVARA_CODEC(Name, listForm) ZT_RECORD_CODEC(extern, Name##Impl)
ZT_KALVARA_RECORD_TYPES(ZT_EXTERN_KALVARA_CODEC)
#undef ZT_EXTERN_KALVARA_CODEC

namespace {

// The list forms of plain values in which the module's values travel (those of its records
// are in ZT_KALVARA_RECORD_TYPES); the other form of each goes on to the plain values (and is
// not found there).
constexpr QStringView kPlainLists[] = {u"String"};
constexpr QStringView kPlainNullableLists[] = {u"int"};

const QString &queryName()
{
    // Taken from the enum's own name table, so that registration, error text and serves() cannot
    // drift apart.
    static const QString name = QString::fromLatin1(EnumNames<RelationsGetRelationInfoQuery>::type);
    return name;
}

// A JSON object whose values stay as they are.
const QString &optionalMapName()
{
    static const QString name = QStringLiteral("Map<String,dynamic>?");
    return name;
}

QString listName(QStringView element)
{
    return QStringLiteral("List<") + element + QLatin1Char('>');
}

} // namespace

KalvaraModuleProtocol::KalvaraModuleProtocol()
{
#define ZT_REGISTER_KALVARA_RECORD(Name, listForm) registerRecord<Name>(QStringLiteral(#Name));
    ZT_KALVARA_RECORD_TYPES(ZT_REGISTER_KALVARA_RECORD)
#undef ZT_REGISTER_KALVARA_RECORD

    registerReader<RelationsGetRelationInfoQuery>(
        queryName(), JsonKind::Any,
        [](const JsonValue &data) {
            const QString *name = data.stringIf();
            // A text that names no enumerator still passes and becomes brief in fromJson(); a
            // value of another kind fails here. failKind() must not return, as name is
            // dereferenced next.
            if (!name)
                serialization_detail::failKind(QStringLiteral("a text"), queryName(), data);
            return RelationsGetRelationInfoQueries::fromJson(*name);
        },
        [](const RelationsGetRelationInfoQuery &value) {
            return RelationsGetRelationInfoQueries::toJson(value);
        });

    registerList<QString>(QStringLiteral("String"));
    registerList<qint64>(QStringLiteral("int"));
    addDecoder(optionalMapName(), [this](const JsonValue &data) {
        using Map = OrderedMap<QString, JsonValue>;
        // Null and {} stay apart: null gives an empty optional, {} an optional that holds an empty
        // map. Both leave as std::optional<Map> inside the std::any, which is the type an any_cast
        // has to name.
        if (data.isNull())
            return std::any(std::optional<Map>());
        const JsonMap *map = data.mapIf();
        if (!map)
            serialization_detail::failKind(QStringLiteral("an object"), optionalMapName(), data);
        Map result;
        result.reserve(static_cast<size_t>(map->size()));
        for (const auto &[key, value] : *map)
            result.emplace_back(key, deserialize<JsonValue>(value));
        return std::any(std::optional<Map>(std::move(result)));
    });
}

KalvaraModuleProtocol &KalvaraModuleProtocol::instance()
{
    static KalvaraModuleProtocol protocol;
    return protocol;
}

std::optional<QString> KalvaraModuleProtocol::classNameOf(const std::any &value) const
{
    return SerializationManager::classNameOf(value);
}

bool KalvaraModuleProtocol::serves(const QString &typeName) const
{
    // Built on the first call and then kept, so names registered later do not show up.
    static const QSet<QString> served = [] {
        QSet<QString> names;
        auto add = [&names](const QString &name) {
            names.insert(name);
            names.insert(name + QLatin1Char('?'));
        };
// The list form given in the record table picks one of these by token pasting: for a record Foo,
// list adds List<Foo>, nullableList adds List<Foo>?, and single adds neither.
#define ZT_SERVE_LIST_single(Name)
#define ZT_SERVE_LIST_list(Name) names.insert(listName(QStringLiteral(#Name)));
#define ZT_SERVE_LIST_nullableList(Name)                                                           \
    names.insert(listName(QStringLiteral(#Name)) + QLatin1Char('?'));
#define ZT_SERVE_KALVARA_RECORD(Name, listForm)                                                    \
    add(QStringLiteral(#Name));                                                                    \
    ZT_SERVE_LIST_##listForm(Name)
        ZT_KALVARA_RECORD_TYPES(ZT_SERVE_KALVARA_RECORD)
#undef ZT_SERVE_KALVARA_RECORD
#undef ZT_SERVE_LIST_single
#undef ZT_SERVE_LIST_list
#undef ZT_SERVE_LIST_nullableList
        add(queryName());
        for (QStringView element : kPlainLists)
            names.insert(listName(element));
        for (QStringView element : kPlainNullableLists)
            names.insert(listName(element) + QLatin1Char('?'));
        names.insert(optionalMapName());
        return names;
    }();
    return served.contains(typeName);
}

} // namespace zt
