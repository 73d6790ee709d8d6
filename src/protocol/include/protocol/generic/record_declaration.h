#pragma once

// How a record declares its columns: the column options and the list macros. Light on
// purpose: record headers include it without the parser behind the tables (column.h).

// A stored record's version and who made and last changed it when, in that wire order; a list
// of columns names them with ZT_AUDIT_COLUMNS(C).
#define ZT_AUDIT_COLUMNS(C)                                                                        \
    C(qint64, version)                                                                             \
    C(ZTDateTime, createdAt)                                                                       \
    C(std::optional<qint64>, createdBy)                                                            \
    C(std::optional<ZTDateTime>, updatedAt)                                                        \
    C(std::optional<qint64>, updatedBy)

namespace zt {

// Options of a column, given after its member in a column list.
namespace column_option {
// The wire key when it differs from the member's name ("private" is isPrivate).
struct Key
{
    const char *key;
};
// A flag that a missing or null key reads as false and that is always written.
struct DefaultedFlag
{};
// Not reachable by name (see ColumnAccess::Hidden).
struct Hidden
{};
// The member's value in a new record, when it is not the type's empty value.
template <class V>
struct Initially
{
    V value;
};
} // namespace column_option

inline constexpr column_option::DefaultedFlag kDefaultedFlag{};
inline constexpr column_option::Hidden kHidden{};
constexpr column_option::Key wireKey(const char *key)
{
    return {key};
}
template <class V>
constexpr column_option::Initially<V> initially(V value)
{
    return {value};
}

namespace column_detail {
// The first value of an Initially option, or T's empty value.
template <class T>
T initialValue()
{
    return T{};
}
template <class T, class V, class... Rest>
T initialValue(column_option::Initially<V> first, Rest...)
{
    return T(first.value);
}
template <class T, class First, class... Rest>
T initialValue(First, Rest... rest)
{
    return initialValue<T>(rest...);
}
} // namespace column_detail

} // namespace zt

// ---- declaring a record ------------------------------------------------------------------
//
// A record's columns are one list macro, in wire key order, with one entry per column:
//   C(std::optional<QString>, fileType)      type and member; the key is the member's name
//   C(bool, isPrivate, wireKey("private"))   options: wireKey(key), kDefaultedFlag, kHidden,
//   C(bool, active, initially(true))         initially(value)
//   X(customerId)                            a column whose member a base class declares
// as in ZT_CORVANE_FILE_COLUMNS (protocol/records/entity_records.h).
// ZT_RECORD_FIELDS(LIST) declares the members inside the class; ZT_RECORD_TABLE(Name, LIST)
// defines Name::columns() in the record's source file from the same list, with the record's
// reader and writer (ZT_RECORD_CODEC). Records that
// share a form (twins) share one list and stay distinct types.
#define ZT_RECORD_FIELD(Type, member, ...)                                                         \
    Type member = ::zt::column_detail::initialValue<Type>(__VA_ARGS__);
#define ZT_RECORD_BASE_FIELD(member)
#define ZT_RECORD_FIELDS(COLUMNS) COLUMNS(ZT_RECORD_FIELD, ZT_RECORD_BASE_FIELD)

#define ZT_RECORD_ADD(Type, member, ...)                                                           \
    builder.add(#member, &Self::member __VA_OPT__(, ) __VA_ARGS__);
#define ZT_RECORD_ADD_BASE(member) builder.add(#member, &Self::member);
// The reader and writer of one record class, instantiated once: ZT_RECORD_TABLE gives the
// definitions in the record's own source file, and a source file that would otherwise compile
// them again for many records (the bindings) declares them with ZT_RECORD_CODEC(extern, Name).
#define ZT_RECORD_CODEC(PREFIX, Type)                                                              \
    PREFIX template void writeRecordJson<Type>(const Type &, QByteArray &);                        \
    PREFIX template QByteArray recordJsonText<Type>(const Type &);                                 \
    PREFIX template qint64 recordPlainLength<Type>(const Type &);                                  \
    PREFIX template Type decodeRecordObject<Type>(simdjson::ondemand::object);                     \
    PREFIX template Type decodeRecordText<Type>(const QByteArray &);                               \
    PREFIX template std::vector<Type> decodeRecordListText<Type>(const QByteArray &);              \
    PREFIX template QList<Type> decodeRecordListText<Type, QList<Type>>(const QByteArray &);       \
    PREFIX template Type decodeRecordValue<Type>(const JsonValue &);

#define ZT_RECORD_TABLE_AS(Type, className, COLUMNS)                                               \
    ZT_RECORD_CODEC(, Type)                                                                        \
    const ::zt::ColumnTable<Type> &Type::columns()                                                 \
    {                                                                                              \
        static const ::zt::ColumnTable<Type> table = [] {                                          \
            using Self = Type;                                                                     \
            using namespace ::zt;                                                                  \
            ColumnTableBuilder<Self> builder(className);                                           \
            COLUMNS(ZT_RECORD_ADD, ZT_RECORD_ADD_BASE)                                             \
            return builder.build();                                                                \
        }();                                                                                       \
        return table;                                                                              \
    }
#define ZT_RECORD_TABLE(Type, COLUMNS) ZT_RECORD_TABLE_AS(Type, Type::kClassName, COLUMNS)
