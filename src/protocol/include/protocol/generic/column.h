#pragma once

#include "pkg_core/json_simdjson.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/generic/record_declaration.h"
#include "protocol/generic/record_errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

// A record declares its columns once, in its wire key order: the key and the member that holds
// the value. The kind of a column and whether it is optional follow from the member's type
// (std::optional<T> is optional). Reading, writing, field access by name and the key list are
// derived from that one table by the generic code here and in record_codec.h.
namespace zt {

// What a column holds.
enum class ColumnKind {
    Int,
    Double,
    Bool,
    String,
    DateTime,
    Enum,   // an enumeration, written as its index
    Blob,   // a free JSON object
    Record, // one nested record
    IntList,
    BoolList,
    StringList,
    NullableStringList, // texts and nulls
    RecordList,
    IntPairMap, // integer to integer, written as {"k", "v"} pairs
};

// Whether field access by name reaches a column. Field: getField and setField read and write
// it, and it is in keys(). KeyOnly: in keys(), but getField does not read it and setField
// leaves it alone (the id and metadata lists). Hidden: neither; its name is a metadata key
// like any other (the samples of the metrics records).
enum class ColumnAccess { Field, KeyOnly, Hidden };

QString columnKindName(ColumnKind kind);

namespace column_detail {

void appendInt(QByteArray &out, qint64 value);
void appendString(QByteArray &out, const QString &value);
void appendDateTime(QByteArray &out, const ZTDateTime &value);
void appendBlob(QByteArray &out, const JsonBlob &value);
QString fromUtf8(std::string_view text);
// The QString of a text column's value; short texts are shared between the records.
QString columnText(std::string_view text);
// The list of an id list column's values; short lists are shared between the records (the
// definition and group ids repeat from record to record).
QList<qint64> columnIds(const qint64 *ids, qsizetype count);
// The map of a blob column, parsed by the full parser (its rules, its duplicate keys); none
// when the text is malformed.
JsonMapPtr readBlob(simdjson::ondemand::object &object);
// Parses without building a QString: date-time texts are short and ASCII.
std::optional<ZTDateTime> parseDateTime(std::string_view text);
// The plain-notation length (jsonPlainNotationLength) of an integer's text: its digits and
// sign, counted without writing it (the stores count every id and version of a record).
inline qint64 intPlainLength(qint64 value)
{
    static constexpr std::array<std::uint64_t, 20> kPowers = {
        1ULL,
        10ULL,
        100ULL,
        1000ULL,
        10000ULL,
        100000ULL,
        1000000ULL,
        10000000ULL,
        100000000ULL,
        1000000000ULL,
        10000000000ULL,
        100000000000ULL,
        1000000000000ULL,
        10000000000000ULL,
        100000000000000ULL,
        1000000000000000ULL,
        10000000000000000ULL,
        100000000000000000ULL,
        1000000000000000000ULL,
        10000000000000000000ULL,
    };
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - std::uint64_t(value) : std::uint64_t(value);
    // 1233 / 4096 is just above log10(2): the digits below the highest bit's power of ten,
    // and one more when the magnitude reaches the next power.
    const int below = (int(std::bit_width(magnitude | 1)) * 1233) >> 12;
    return below + ((magnitude | 1) >= kPowers[std::size_t(below)] ? 1 : 0) + (value < 0 ? 1 : 0);
}
// The plain-notation length of appendDateTime's text, counted from the instant.
qint64 dateTimePlainLength(const ZTDateTime &value);
// The plain-notation length of what write(out, value) writes, counted from that text in a
// buffer per thread that keeps its capacity: the measure of the kinds without a count of
// their own (reals, date-times, blobs).
template <class T, class Write>
qint64 writtenPlainLength(const T &value, Write write)
{
    static thread_local QByteArray text;
    text.resize(0);
    write(text, value);
    return jsonPlainNotationLength(text);
}
// A list's length in plain notation: "[a, b]".
template <class Element, class Count>
qint64 listPlainLength(const QList<Element> &v, Count count)
{
    qint64 length = 2 + 2 * qint64(std::max<qsizetype>(v.size() - 1, 0));
    for (const Element &e : v)
        length += count(e);
    return length;
}

// A column key as the raw text of a wire key is compared with it, without unescaping: the key
// and its closing quote as two 8-byte words and a mask of the bytes that count, read from the
// padded input just after the key's opening quote. Exact because no column key holds a quote
// or a backslash; the padding after the document makes the 16 bytes readable. A longer key
// is compared byte by byte.
class RawKey
{
public:
    explicit RawKey(std::string_view key)
        : m_key(key)
    {
        if (key.size() < kShortKey) {
            std::array<unsigned char, kShortKey> bytes{};
            std::array<unsigned char, kShortKey> mask{};
            std::memcpy(bytes.data(), key.data(), key.size());
            bytes[key.size()] = '"';
            std::fill_n(mask.begin(), key.size() + 1, 0xff);
            std::memcpy(m_words.data(), bytes.data(), kShortKey);
            std::memcpy(m_mask.data(), mask.data(), kShortKey);
        }
    }
    bool matches(simdjson::ondemand::raw_json_string raw) const
    {
        if (m_key.size() >= kShortKey)
            return raw.unsafe_is_equal(m_key);
        std::array<std::uint64_t, 2> text;
        std::memcpy(text.data(), raw.raw(), kShortKey);
        return (((text[0] ^ m_words[0]) & m_mask[0]) | ((text[1] ^ m_words[1]) & m_mask[1])) == 0;
    }

private:
    static constexpr std::size_t kShortKey = 16;

    std::array<std::uint64_t, 2> m_words{};
    std::array<std::uint64_t, 2> m_mask{};
    std::string_view m_key;
};

template <class T>
struct IsOptional : std::false_type
{
    using Inner = T;
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
    using Inner = T;
};

// A JSON list of the elements, each written by writeOne.
template <class Element, class WriteOne>
void writeList(QByteArray &out, const QList<Element> &v, WriteOne writeOne)
{
    out.append('[');
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (i > 0)
            out.append(',');
        writeOne(out, v[i]);
    }
    out.append(']');
}

// Every element of a JSON list of objects, read by decodeOne(object, element) into a new
// element in its place; a failure names the element's index before its own key path, as
// "[2].name", and leaves `out` to be dropped.
template <class Element, class DecodeOne>
const char *readObjectList(simdjson::ondemand::value &v, QList<Element> &out, DecodeOne decodeOne)
{
    simdjson::ondemand::array array;
    if (v.get_array().get(array) != simdjson::SUCCESS)
        return "is not a list";
    // The index text is made only for a failure: this runs for every nested record.
    const auto at = [](qsizetype index) { return QStringLiteral("[%1]").arg(index); };
    // Read on the stack first and moved into a list allocated once at its size: counting
    // the elements first walked the whole array twice, and growing the list element by
    // element moves the records again. About a kilobyte of records fits on the stack; a
    // record type may nest itself, so the stack share stays small.
    constexpr qsizetype kOnStack = std::max<qsizetype>(1, qsizetype(1024 / sizeof(Element)));
    QVarLengthArray<Element, kOnStack> read;
    for (auto element : array) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS)
            throw RecordDecodeError(QString(), at(read.size()), QStringLiteral("is not an object"));
        try {
            decodeOne(object, read.emplace_back());
        } catch (const RecordDecodeError &e) {
            throw RecordDecodeError(e.className(), at(read.size() - 1) + QLatin1Char('.') + e.key(),
                                    e.reason());
        }
    }
    out =
        QList<Element>(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return nullptr;
}

} // namespace column_detail

template <class R>
class ColumnTable;
template <class R>
void writeRecordJson(const R &record, QByteArray &out);
template <class R>
R decodeRecordObject(simdjson::ondemand::object object);
template <class R>
void decodeRecordInto(simdjson::ondemand::object &object, R &record);
template <class R>
qint64 recordPlainLength(const R &record);

// How a column of type T is written, read and seen by name. read() gets a non-null value and
// answers nullptr or the reason it refused the value.
template <class T>
struct ColumnTraits;

// Field access of a column whose value is one alternative of FieldValue.
template <class T>
struct PlainFieldAccess
{
    static FieldValue toField(const T &v) { return v; }
    static bool fromField(const FieldValue &f, T &out)
    {
        const auto *p = std::get_if<T>(&f);
        if (p != nullptr)
            out = *p;
        return p != nullptr;
    }
};

template <>
struct ColumnTraits<qint64> : PlainFieldAccess<qint64>
{
    static constexpr ColumnKind kind = ColumnKind::Int;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, qint64 v) { column_detail::appendInt(out, v); }
    static qint64 plainLength(qint64 v) { return column_detail::intPlainLength(v); }
    static const char *read(simdjson::ondemand::value &v, qint64 &out)
    {
        int64_t x = 0;
        if (v.get_int64().get(x) != simdjson::SUCCESS)
            return "is not an integer";
        out = x;
        return nullptr;
    }
};

template <>
struct ColumnTraits<double> : PlainFieldAccess<double>
{
    static constexpr ColumnKind kind = ColumnKind::Double;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, double v) { appendJsonDouble(out, v); }
    static const char *read(simdjson::ondemand::value &v, double &out)
    {
        if (v.get_double().get(out) != simdjson::SUCCESS)
            return "is not a number";
        return nullptr;
    }
};

template <>
struct ColumnTraits<bool> : PlainFieldAccess<bool>
{
    static constexpr ColumnKind kind = ColumnKind::Bool;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, bool v)
    {
        out.append(v ? QByteArrayView("true") : QByteArrayView("false"));
    }
    static qint64 plainLength(bool v) { return v ? 4 : 5; }
    static const char *read(simdjson::ondemand::value &v, bool &out)
    {
        if (v.get_bool().get(out) != simdjson::SUCCESS)
            return "is not a boolean";
        return nullptr;
    }
};

template <>
struct ColumnTraits<QString> : PlainFieldAccess<QString>
{
    static constexpr ColumnKind kind = ColumnKind::String;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, const QString &v) { column_detail::appendString(out, v); }
    // Every escape stands for one UTF-16 unit of the text, so the text's own length.
    static qint64 plainLength(const QString &v) { return v.size(); }
    static const char *read(simdjson::ondemand::value &v, QString &out)
    {
        std::string_view s;
        if (v.get_string().get(s) != simdjson::SUCCESS)
            return "is not a text";
        out = column_detail::columnText(s);
        return nullptr;
    }
    static FieldValue toField(const QString &v) { return v; }
    static bool fromField(const FieldValue &f, QString &out)
    {
        const auto *p = std::get_if<QString>(&f);
        if (p != nullptr)
            out = *p;
        return p != nullptr;
    }
};

template <>
struct ColumnTraits<ZTDateTime> : PlainFieldAccess<ZTDateTime>
{
    static constexpr ColumnKind kind = ColumnKind::DateTime;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, const ZTDateTime &v)
    {
        column_detail::appendDateTime(out, v);
    }
    static qint64 plainLength(const ZTDateTime &v) { return column_detail::dateTimePlainLength(v); }
    static const char *read(simdjson::ondemand::value &v, ZTDateTime &out)
    {
        std::string_view s;
        if (v.get_string().get(s) != simdjson::SUCCESS)
            return "is not a date-time text";
        const auto parsed = column_detail::parseDateTime(s);
        if (!parsed)
            return "is not an ISO-8601 date-time";
        out = *parsed;
        return nullptr;
    }
    static FieldValue toField(const ZTDateTime &v) { return v; }
    static bool fromField(const FieldValue &f, ZTDateTime &out)
    {
        const auto *p = std::get_if<ZTDateTime>(&f);
        if (p != nullptr)
            out = *p;
        return p != nullptr;
    }
};

template <>
struct ColumnTraits<QList<qint64>>
{
    static constexpr ColumnKind kind = ColumnKind::IntList;
    // The id lists are not fields by name: setField leaves them alone.
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<qint64> &v)
    {
        column_detail::writeList(out, v, column_detail::appendInt);
    }
    static qint64 plainLength(const QList<qint64> &v)
    {
        return column_detail::listPlainLength(v, column_detail::intPlainLength);
    }
    static const char *read(simdjson::ondemand::value &v, QList<qint64> &out)
    {
        simdjson::ondemand::array array;
        if (v.get_array().get(array) != simdjson::SUCCESS)
            return "is not a list";
        // Gathered on the stack first, so that the list is allocated once at its size (or
        // shared, columnIds).
        QVarLengthArray<qint64, 16> ids;
        for (auto element : array) {
            int64_t x = 0;
            if (element.get_int64().get(x) != simdjson::SUCCESS)
                return "holds an element that is not an integer";
            ids.append(x);
        }
        out = column_detail::columnIds(ids.data(), ids.size());
        return nullptr;
    }
    static FieldValue toField(const QList<qint64> &v) { return v; }
    static bool fromField(const FieldValue &, QList<qint64> &) { return false; }
};

template <>
struct ColumnTraits<JsonBlob> : PlainFieldAccess<JsonBlob>
{
    static constexpr ColumnKind kind = ColumnKind::Blob;
    static constexpr ColumnAccess access = ColumnAccess::Field;
    static void write(QByteArray &out, const JsonBlob &v) { column_detail::appendBlob(out, v); }
    static const char *read(simdjson::ondemand::value &v, JsonBlob &out)
    {
        simdjson::ondemand::object object;
        if (v.get_object().get(object) != simdjson::SUCCESS)
            return "is not a JSON object";
        const JsonMapPtr map = column_detail::readBlob(object);
        if (!map)
            return "is not valid JSON";
        out = JsonBlob(*map);
        return nullptr;
    }
    static FieldValue toField(const JsonBlob &v) { return v; }
    static bool fromField(const FieldValue &f, JsonBlob &out)
    {
        const auto *p = std::get_if<JsonBlob>(&f);
        if (p != nullptr)
            out = *p;
        return p != nullptr;
    }
};

// A list of nested records, each read and written through its own column table.
template <class M>
struct ColumnTraits<QList<M>>
{
    static constexpr ColumnKind kind = ColumnKind::RecordList;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<M> &v)
    {
        column_detail::writeList(
            out, v, [](QByteArray &o, const M &record) { writeRecordJson(record, o); });
    }
    static qint64 plainLength(const QList<M> &v)
    {
        return column_detail::listPlainLength(
            v, [](const M &record) { return recordPlainLength(record); });
    }
    static const char *read(simdjson::ondemand::value &v, QList<M> &out)
    {
        return column_detail::readObjectList(v, out,
                                             [](simdjson::ondemand::object &object, M &record) {
                                                 decodeRecordInto(object, record);
                                             });
    }
    static FieldValue toField(const QList<M> &) { return {}; }
    static bool fromField(const FieldValue &, QList<M> &) { return false; }
};

// One column of record class R.
template <class R>
class ColumnBase
{
public:
    ColumnBase(const char *key, ColumnKind kind, bool optional, ColumnAccess access)
        : m_key(QString::fromLatin1(key))
        , m_keyUtf8(key)
        , m_quotedKey(QByteArray("\"") + key + "\":")
        , m_kind(kind)
        , m_optional(optional)
        , m_access(access)
        , m_rawKey(key)
    {}
    virtual ~ColumnBase() = default;
    ColumnBase(const ColumnBase &) = delete;
    ColumnBase &operator=(const ColumnBase &) = delete;

    const QString &key() const { return m_key; }
    std::string_view keyUtf8() const { return m_keyUtf8; }
    const QByteArray &quotedKey() const { return m_quotedKey; }
    // The key as a wire key's raw text is compared with it (RawKey::matches).
    const column_detail::RawKey &rawKey() const { return m_rawKey; }
    ColumnKind kind() const { return m_kind; }
    bool isOptional() const { return m_optional; }
    ColumnAccess access() const { return m_access; }
    // Whether getField and setField reach this column.
    bool isByName() const { return m_access == ColumnAccess::Field; }

    virtual bool isPresent(const R &record) const = 0;
    virtual void writeValue(const R &record, QByteArray &out) const = 0;
    // The length of the written value in plain notation (jsonPlainNotationLength), counted
    // without writing it where the kind allows; -1 when the record has no value (the column is
    // not written). One call per column: the stores count every record they store.
    virtual qint64 plainLength(const R &record) const = 0;
    virtual const char *read(R &record, simdjson::ondemand::value &value) const = 0;
    virtual void clear(R &record) const = 0;
    virtual FieldValue get(const R &record) const = 0;
    // False when the value has another kind than the column; the record is then unchanged.
    virtual bool set(R &record, const FieldValue &value) const = 0;
    // The record's own blob of a blob column with a value; null otherwise.
    virtual JsonBlob *blob(R &) const { return nullptr; }

private:
    QString m_key;
    std::string_view m_keyUtf8;
    QByteArray m_quotedKey;
    ColumnKind m_kind;
    bool m_optional;
    ColumnAccess m_access;
    column_detail::RawKey m_rawKey;
};

template <class R, class T>
class MemberColumn final : public ColumnBase<R>
{
    using Opt = column_detail::IsOptional<T>;
    using Inner = typename Opt::Inner;
    using Traits = ColumnTraits<Inner>;

public:
    MemberColumn(const char *key, T R::*member, ColumnAccess access)
        : ColumnBase<R>(key, Traits::kind, Opt::value, access)
        , m_member(member)
    {}

    bool isPresent(const R &record) const override
    {
        if constexpr (Opt::value)
            return (record.*m_member).has_value();
        else
            return true;
    }
    void writeValue(const R &record, QByteArray &out) const override
    {
        if constexpr (Opt::value)
            Traits::write(out, *(record.*m_member));
        else
            Traits::write(out, record.*m_member);
    }
    qint64 plainLength(const R &record) const override
    {
        if constexpr (Opt::value) {
            const T &value = record.*m_member;
            return value ? plainLengthOf(*value) : -1;
        } else {
            return plainLengthOf(record.*m_member);
        }
    }
    const char *read(R &record, simdjson::ondemand::value &value) const override
    {
        Inner parsed{};
        const char *reason = Traits::read(value, parsed);
        if (reason == nullptr)
            record.*m_member = std::move(parsed);
        return reason;
    }
    void clear(R &record) const override
    {
        if constexpr (Opt::value)
            (record.*m_member).reset();
    }
    FieldValue get(const R &record) const override
    {
        if constexpr (Opt::value) {
            const auto &v = record.*m_member;
            return v ? Traits::toField(*v) : FieldValue();
        } else {
            return Traits::toField(record.*m_member);
        }
    }
    bool set(R &record, const FieldValue &value) const override
    {
        if constexpr (Opt::value) {
            if (isNone(value)) {
                (record.*m_member).reset();
                return true;
            }
        }
        Inner converted{};
        if (!Traits::fromField(value, converted))
            return false;
        record.*m_member = std::move(converted);
        return true;
    }
    JsonBlob *blob(R &record) const override
    {
        if constexpr (!std::is_same_v<Inner, JsonBlob>)
            return nullptr;
        else if constexpr (Opt::value)
            return (record.*m_member) ? &*(record.*m_member) : nullptr;
        else
            return &(record.*m_member);
    }

private:
    static qint64 plainLengthOf(const Inner &value)
    {
        if constexpr (requires { Traits::plainLength(value); })
            return Traits::plainLength(value);
        else
            return column_detail::writtenPlainLength(
                value, [](QByteArray &out, const Inner &v) { Traits::write(out, v); });
    }

    T R::*m_member;
};

// A flag that a missing or null key reads as false and that is always written.
template <class R>
class DefaultedFlagColumn final : public ColumnBase<R>
{
public:
    DefaultedFlagColumn(const char *key, bool R::*member, ColumnAccess access)
        : ColumnBase<R>(key, ColumnKind::Bool, true, access)
        , m_member(member)
    {}
    bool isPresent(const R &) const override { return true; }
    void writeValue(const R &record, QByteArray &out) const override
    {
        ColumnTraits<bool>::write(out, record.*m_member);
    }
    qint64 plainLength(const R &record) const override
    {
        return ColumnTraits<bool>::plainLength(record.*m_member);
    }
    const char *read(R &record, simdjson::ondemand::value &value) const override
    {
        return ColumnTraits<bool>::read(value, record.*m_member);
    }
    void clear(R &record) const override { record.*m_member = false; }
    FieldValue get(const R &record) const override { return record.*m_member; }
    bool set(R &record, const FieldValue &value) const override
    {
        if (isNone(value)) {
            record.*m_member = false;
            return true;
        }
        return ColumnTraits<bool>::fromField(value, record.*m_member);
    }

private:
    bool R::*m_member;
};

// The columns of one record class in wire order, with the look-ups the generic code needs.
template <class R>
class ColumnTable
{
public:
    using Columns = std::vector<std::unique_ptr<const ColumnBase<R>>>;

    ColumnTable(const char *className, Columns columns)
        : m_className(QString::fromLatin1(className))
        , m_columns(std::move(columns))
    {
        Q_ASSERT(m_columns.size() <= kMaxColumns);
        m_rawKeys.reserve(m_columns.size());
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            m_rawKeys.push_back(m_columns[i]->rawKey());
            if (!m_columns[i]->isOptional())
                m_requiredMask[i / 64] |= std::uint64_t{1} << (i % 64);
            if (m_columns[i]->key() != QLatin1StringView("id") &&
                m_columns[i]->access() != ColumnAccess::Hidden)
                m_sortedKeys.append(m_columns[i]->key());
        }
        m_sortedKeys.sort(Qt::CaseSensitive);
    }

    const QString &className() const { return m_className; }
    std::size_t size() const { return m_columns.size(); }
    const ColumnBase<R> &operator[](std::size_t i) const { return *m_columns[i]; }
    // One bit per column, 64 columns a word; the widest answers of the modules have over 100.
    static constexpr std::size_t kMaxColumns = 256;
    using Mask = std::array<std::uint64_t, kMaxColumns / 64>;
    const Mask &requiredMask() const { return m_requiredMask; }
    // Every key but "id" and the hidden ones, in code-unit order.
    const QStringList &sortedKeys() const { return m_sortedKeys; }

    // The column of a wire key, trying the one after `hint` first: keys mostly arrive in the
    // order in which they were written. -1 for a key that is no column.
    int indexOf(std::string_view key, std::size_t hint) const
    {
        const std::size_t n = m_columns.size();
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = (hint + step) % n;
            if (m_columns[i]->keyUtf8() == key)
                return static_cast<int>(i);
        }
        return -1;
    }
    // indexOf for a key's raw text (RawKey::matches); -1 also for an escaped column key. The
    // expected key is compared inline: it is the one that matches for most keys of a record,
    // and a call per key cost more than the compare.
    [[gnu::always_inline]] int indexOfRaw(simdjson::ondemand::raw_json_string key,
                                          std::size_t hint) const
    {
        if (hint < m_rawKeys.size() && m_rawKeys[hint].matches(key)) [[likely]]
            return static_cast<int>(hint);
        return searchRaw(key, hint);
    }
    // The column that field access reaches by that name (a hidden one is not reached).
    const ColumnBase<R> *find(QStringView name) const
    {
        for (const auto &column : m_columns) {
            if (column->key() == name)
                return column->access() == ColumnAccess::Hidden ? nullptr : column.get();
        }
        return nullptr;
    }

    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }

private:
    // The column of a raw key that is not the expected one, from the one after it on.
    [[gnu::noinline]] int searchRaw(simdjson::ondemand::raw_json_string key, std::size_t hint) const
    {
        const std::size_t n = m_columns.size();
        const column_detail::RawKey *keys = m_rawKeys.data();
        for (std::size_t i = hint + 1; i < n; ++i) {
            if (keys[i].matches(key))
                return static_cast<int>(i);
        }
        for (std::size_t i = 0; i < hint && i < n; ++i) {
            if (keys[i].matches(key))
                return static_cast<int>(i);
        }
        return -1;
    }
    QString m_className;
    Columns m_columns;
    // The raw keys side by side, so that the key search does not go through each column.
    std::vector<column_detail::RawKey> m_rawKeys;
    Mask m_requiredMask{};
    QStringList m_sortedKeys;
};

// Builds a table: add(key, member, options...) in wire order. Members of a base class of R
// are taken as members of R. Tables are mostly built from a column list (ZT_RECORD_TABLE).
template <class R>
class ColumnTableBuilder
{
public:
    explicit ColumnTableBuilder(const char *className)
        : m_className(className)
    {}

    template <class T, class B, class... Options>
    ColumnTableBuilder &add(const char *key, T B::*member, Options... options)
    {
        static_assert(std::is_base_of_v<B, R>);
        T R::*own = member;
        Spec spec{key, false, false};
        (apply(spec, options), ...);
        if constexpr (std::is_same_v<T, bool>) {
            if (spec.defaultedFlag) {
                m_columns.push_back(
                    std::make_unique<DefaultedFlagColumn<R>>(spec.key, own, access(spec, true)));
                return *this;
            }
        }
        Q_ASSERT_X(!spec.defaultedFlag, "ColumnTableBuilder::add", "a defaulted flag is a bool");
        using Traits = ColumnTraits<typename column_detail::IsOptional<T>::Inner>;
        m_columns.push_back(
            std::make_unique<MemberColumn<R, T>>(spec.key, own, access(spec, Traits::access)));
        return *this;
    }

    ColumnTable<R> build() { return ColumnTable<R>(m_className, std::move(m_columns)); }

private:
    struct Spec
    {
        const char *key;
        bool defaultedFlag;
        bool hidden;
    };
    static void apply(Spec &spec, column_option::Key key) { spec.key = key.key; }
    static void apply(Spec &spec, column_option::DefaultedFlag) { spec.defaultedFlag = true; }
    static void apply(Spec &spec, column_option::Hidden) { spec.hidden = true; }
    template <class V>
    static void apply(Spec &, column_option::Initially<V>)
    {}
    static ColumnAccess access(const Spec &spec, ColumnAccess byKind)
    {
        return spec.hidden ? ColumnAccess::Hidden : byKind;
    }
    static ColumnAccess access(const Spec &spec, bool)
    {
        return spec.hidden ? ColumnAccess::Hidden : ColumnAccess::Field;
    }

    const char *m_className;
    typename ColumnTable<R>::Columns m_columns;
};

} // namespace zt
