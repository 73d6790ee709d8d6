#pragma once

#include "protocol/generic/record_codec.h"
#include "protocol/wire/wire_columns.h" // the list-of-texts column

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <utility>

// The records of the production-management module. They are read-only values: the fields of a
// record live in its implementation struct (<Name>Impl), which declares its columns once in a
// column list; the record itself only hands the fields out as const. Reading and writing go
// through the record framework (record_codec.h), so the module's records follow the same
// rules as the entity records: keys in table order, an unset optional field leaves no key,
// a missing required key or a value of the wrong kind fails with RecordDecodeError.
namespace zt {

// What generic code needs of any module record, without knowing its type.
class IKalvaraRecord
{
public:
    virtual ~IKalvaraRecord() = default;
    virtual const char *className() const = 0;
    virtual JsonValue toJson() const = 0;
    // The JSON text of toJson, compact.
    virtual QString toString() const = 0;

protected:
    IKalvaraRecord() = default;
    IKalvaraRecord(const IKalvaraRecord &) = default;
    IKalvaraRecord &operator=(const IKalvaraRecord &) = default;
};

template <class T>
concept KalvaraRecordType = std::derived_from<T, IKalvaraRecord> && requires
{
    typename T::Impl;
};

namespace kalvara_detail {

JsonValue parseRecordText(const QByteArray &text);
QString textOf(const QByteArray &text);

// A column left out of the text form (a secret); nullptr when every column is shown.
template <class R>
constexpr const char *hiddenKey()
{
    if constexpr (requires { R::kHiddenKey; })
        return R::kHiddenKey;
    else
        return nullptr;
}

} // namespace kalvara_detail

template <class Self, class ImplT>
class KalvaraRecord : public IKalvaraRecord
{
public:
    using Impl = ImplT;

    KalvaraRecord() = default;
    explicit KalvaraRecord(Impl fields)
        : m_fields(std::move(fields))
    {}

    const Impl &fields() const { return m_fields; }
    const Impl *operator->() const { return &m_fields; }

    // Throws RecordDecodeError when the value is no object or does not fit the columns.
    static Self fromJson(const JsonValue &object) { return Self(decodeRecordValue<Impl>(object)); }
    static Self fromJsonText(const QByteArray &text) { return Self(decodeRecordText<Impl>(text)); }

    const char *className() const override { return Self::kClassName; }
    QByteArray toJsonText() const { return recordJsonText(m_fields); }
    JsonValue toJson() const override { return kalvara_detail::parseRecordText(toJsonText()); }
    QString toString() const override
    {
        constexpr const char *hidden = kalvara_detail::hiddenKey<Self>();
        if constexpr (hidden == nullptr) {
            return kalvara_detail::textOf(toJsonText());
        } else {
            QByteArray out;
            bool first = true;
            out.append('{');
            for (const auto &column : Impl::columns()) {
                if (!column->isPresent(m_fields) || column->keyUtf8() == hidden)
                    continue;
                if (!first)
                    out.append(',');
                first = false;
                out.append(column->quotedKey());
                column->writeValue(m_fields, out);
            }
            out.append('}');
            return kalvara_detail::textOf(out);
        }
    }

private:
    Impl m_fields;
};

// A nested module record: one JSON object read by the record's own columns.
template <KalvaraRecordType M>
struct ColumnTraits<M>
{
    static constexpr ColumnKind kind = ColumnKind::Record;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const M &v) { writeRecordJson(v.fields(), out); }
    static qint64 plainLength(const M &v) { return recordPlainLength(v.fields()); }
    static const char *read(simdjson::ondemand::value &v, M &out)
    {
        simdjson::ondemand::object object;
        if (v.get_object().get(object) != simdjson::SUCCESS)
            return "is not an object";
        try {
            out = M(decodeRecordObject<typename M::Impl>(object));
        } catch (const RecordDecodeError &e) {
            throw RecordDecodeError(e.className(), QLatin1Char('.') + e.key(), e.reason());
        }
        return nullptr;
    }
    static FieldValue toField(const M &) { return {}; }
    static bool fromField(const FieldValue &, M &) { return false; }
};

// A list of nested module records; an element that is not an object (null included) fails.
template <KalvaraRecordType M>
struct ColumnTraits<QList<M>>
{
    static constexpr ColumnKind kind = ColumnKind::RecordList;
    static constexpr ColumnAccess access = ColumnAccess::KeyOnly;
    static void write(QByteArray &out, const QList<M> &v)
    {
        column_detail::writeList(
            out, v, [](QByteArray &o, const M &record) { writeRecordJson(record.fields(), o); });
    }
    static qint64 plainLength(const QList<M> &v)
    {
        return column_detail::listPlainLength(
            v, [](const M &record) { return recordPlainLength(record.fields()); });
    }
    static const char *read(simdjson::ondemand::value &v, QList<M> &out)
    {
        return column_detail::readObjectList(
            v, out, [](simdjson::ondemand::object &object, M &element) {
                element = M(decodeRecordObject<typename M::Impl>(object));
            });
    }
    static FieldValue toField(const QList<M> &) { return {}; }
    static bool fromField(const FieldValue &, QList<M> &) { return false; }
};

} // namespace zt

// The error text and number a response carries, in that order; a list of columns names them with
// ZT_KALVARA_ERROR_COLUMNS(C).
#define ZT_KALVARA_ERROR_COLUMNS(C)                                                                \
    C(std::optional<QString>, errortext)                                                           \
    C(std::optional<qint64>, errornumber)

// A record from its column list (see ZT_RECORD_FIELDS in column.h): COLUMNS(C, X) names each
// column once, C(type, key), in wire order; the key is also the field's name. Further members
// of the record may follow.
#define ZT_KALVARA_RECORD(Name, COLUMNS, ...)                                                      \
    struct Name##Impl                                                                              \
    {                                                                                              \
        ZT_RECORD_FIELDS(COLUMNS)                                                                  \
        static const ::zt::ColumnTable<Name##Impl> &columns();                                     \
    };                                                                                             \
    class Name final : public ::zt::KalvaraRecord<Name, Name##Impl>                                \
    {                                                                                              \
    public:                                                                                        \
        static constexpr const char *kClassName = #Name;                                           \
        using KalvaraRecord::KalvaraRecord;                                                        \
        __VA_ARGS__                                                                                \
    };

// The column table of a record declared with ZT_KALVARA_RECORD, in one source file.
#define ZT_KALVARA_COLUMNS(Name, COLUMNS) ZT_RECORD_TABLE_AS(Name##Impl, #Name, COLUMNS)
