#pragma once

#include "pkg_core/enum_names.h"
#include "protocol/generic/record_codec.h"
#include "protocol/wire/wire_record.h"

#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

// Column kinds that the wire records need beyond the entity records: lists of texts, flags and
// nullable texts, a nested record, an enumeration written as its index, and a map of integers
// written as a list of {"k", "v"} pairs. Include this header before a table that uses them;
// the records themselves include wire_record.h.
namespace zt {

namespace wire_detail {

// The argument error of an enumeration index without a value:
// Value "<n>" cannot be converted to "<Enum>".
QString enumIndexMessage(qint64 index, const QString &enumName);
QString enumIndexMessage(qint64 index, const char *enumName);

// Rethrows a nested record's failure with its key below the column, as "result.rows".
[[noreturn]] void failNested(const RecordDecodeError &nested);

// Nullptr, or the reason of the first element that the element reader refused.
template <class Element, class ReadOne>
const char *readList(simdjson::ondemand::value &v, QList<Element> &out, ReadOne readOne)
{
    simdjson::ondemand::array array;
    if (v.get_array().get(array) != simdjson::SUCCESS)
        return "is not a list";
    for (auto element : array) {
        simdjson::ondemand::value value;
        if (std::move(element).get(value) != simdjson::SUCCESS)
            return "holds an unreadable element";
        Element parsed{};
        if (const char *reason = readOne(value, parsed))
            return reason;
        out.append(std::move(parsed));
    }
    return nullptr;
}

template <class T>
concept HasColumnTable = requires
{
    T::columns();
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::members;
};

} // namespace wire_detail

template <>
struct ColumnTraits<QList<QString>>
{
    static constexpr ColumnKind kind = ColumnKind::StringList;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<QString> &v)
    {
        column_detail::writeList(out, v, ColumnTraits<QString>::write);
    }
    static qint64 plainLength(const QList<QString> &v)
    {
        return column_detail::listPlainLength(v, ColumnTraits<QString>::plainLength);
    }
    static const char *read(simdjson::ondemand::value &v, QList<QString> &out)
    {
        return wire_detail::readList(v, out, [](simdjson::ondemand::value &e, QString &o) {
            return ColumnTraits<QString>::read(e, o) ? "holds an element that is not a text"
                                                     : nullptr;
        });
    }
    static FieldValue toField(const QList<QString> &) { return {}; }
    static bool fromField(const FieldValue &, QList<QString> &) { return false; }
};

template <>
struct ColumnTraits<QList<bool>>
{
    static constexpr ColumnKind kind = ColumnKind::BoolList;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<bool> &v)
    {
        column_detail::writeList(out, v, ColumnTraits<bool>::write);
    }
    static qint64 plainLength(const QList<bool> &v)
    {
        return column_detail::listPlainLength(v, ColumnTraits<bool>::plainLength);
    }
    static const char *read(simdjson::ondemand::value &v, QList<bool> &out)
    {
        return wire_detail::readList(v, out, [](simdjson::ondemand::value &e, bool &o) {
            return ColumnTraits<bool>::read(e, o) ? "holds an element that is not a boolean"
                                                  : nullptr;
        });
    }
    static FieldValue toField(const QList<bool> &) { return {}; }
    static bool fromField(const FieldValue &, QList<bool> &) { return false; }
};

// A list of texts whose elements may be null (the cells of a spreadsheet row).
template <>
struct ColumnTraits<QList<std::optional<QString>>>
{
    using Cell = std::optional<QString>;
    static constexpr ColumnKind kind = ColumnKind::NullableStringList;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<Cell> &v)
    {
        column_detail::writeList(out, v, [](QByteArray &o, const Cell &c) {
            if (c)
                ColumnTraits<QString>::write(o, *c);
            else
                o.append("null");
        });
    }
    static const char *read(simdjson::ondemand::value &v, QList<Cell> &out)
    {
        return wire_detail::readList(
            v, out, [](simdjson::ondemand::value &value, Cell &cell) -> const char * {
                bool isNull = false;
                if (value.is_null().get(isNull) == simdjson::SUCCESS && isNull)
                    return nullptr;
                QString text;
                if (ColumnTraits<QString>::read(value, text) != nullptr)
                    return "holds an element that is not a text or null";
                cell = std::move(text);
                return nullptr;
            });
    }
    static FieldValue toField(const QList<Cell> &) { return {}; }
    static bool fromField(const FieldValue &, QList<Cell> &) { return false; }
};

// One nested record, written by its own table.
template <class M>
requires wire_detail::HasColumnTable<M>
struct ColumnTraits<M>
{
    static constexpr ColumnKind kind = ColumnKind::Record;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const M &v) { writeRecordJson(v, out); }
    static qint64 plainLength(const M &v) { return recordPlainLength(v); }
    static const char *read(simdjson::ondemand::value &v, M &out)
    {
        simdjson::ondemand::object object;
        if (v.get_object().get(object) != simdjson::SUCCESS)
            return "is not an object";
        try {
            out = decodeRecordObject<M>(object);
        } catch (const RecordDecodeError &nested) {
            wire_detail::failNested(nested);
        }
        return nullptr;
    }
    static FieldValue toField(const M &) { return {}; }
    static bool fromField(const FieldValue &, M &) { return false; }
};

// An enumeration, written as its index.
template <class E>
requires wire_detail::NamedEnum<E>
struct ColumnTraits<E>
{
    static constexpr ColumnKind kind = ColumnKind::Enum;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, E v)
    {
        column_detail::appendInt(out, static_cast<qint64>(v));
    }
    static qint64 plainLength(E v) { return column_detail::intPlainLength(static_cast<qint64>(v)); }
    static const char *read(simdjson::ondemand::value &v, E &out)
    {
        int64_t x = 0;
        if (v.get_int64().get(x) != simdjson::SUCCESS)
            return "is not an integer";
        if (x < 0 || x >= static_cast<int64_t>(EnumNames<E>::members.size()))
            throw RecordDecodeError(QString(), QString(),
                                    wire_detail::enumIndexMessage(x, EnumNames<E>::type));
        out = static_cast<E>(x);
        return nullptr;
    }
    static FieldValue toField(E v) { return static_cast<qint64>(v); }
    static bool fromField(const FieldValue &, E &) { return false; }
};

template <>
struct ColumnTraits<IntPairMap>
{
    static constexpr ColumnKind kind = ColumnKind::IntPairMap;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const IntPairMap &v);
    static const char *read(simdjson::ondemand::value &v, IntPairMap &out);
    static FieldValue toField(const IntPairMap &) { return {}; }
    static bool fromField(const FieldValue &, IntPairMap &) { return false; }
};

} // namespace zt
