#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_date_time.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/generic/record_codec_fwd.h"
#include "protocol/generic/record_declaration.h"
#include "protocol/generic/record_errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The value side of the wire records: their base and the declaration macro, and the value
// types of their columns. The columns' reading and writing are in wire_columns.h.
namespace zt {

template <class R>
class ColumnTable;

// A map from integer to integer that keeps its order; setting a key again keeps its place.
class IntPairMap
{
public:
    using Entry = std::pair<qint64, qint64>;

    void set(qint64 key, qint64 value);
    std::optional<qint64> value(qint64 key) const;
    const QList<Entry> &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    friend bool operator==(const IntPairMap &, const IntPairMap &) = default;

private:
    QList<Entry> m_entries;
};

// The reading, writing and text form that every wire value record shares. Self declares
// `static const ColumnTable<Self> &columns()`; the reader and writer are instantiated in the
// record's source (ZT_RECORD_TABLE), so that this header needs neither the parser nor the
// column templates.
template <class Self>
class WireRecord
{
public:
    static Self fromJson(const JsonValue &map) { return decodeRecordValue<Self>(map); }
    static Self fromJsonText(const QByteArray &text) { return decodeRecordText<Self>(text); }
    static std::vector<Self> listFromJsonText(const QByteArray &text)
    {
        return decodeRecordListText<Self>(text);
    }
    QByteArray toJsonText() const { return recordJsonText(self()); }
    JsonValue toJson() const { return parseJson(QByteArrayView(toJsonText())); }
    // The text form is the compact JSON text.
    QString toString() const { return QString::fromUtf8(toJsonText()); }

private:
    const Self &self() const { return static_cast<const Self &>(*this); }
};

// The constants of a wire record class and, when its column list is given, its members; the
// table is ZT_RECORD_TABLE(Name, COLUMNS) in the record's source file. Twins that share a
// fields struct give no list here: the struct declares the members from the shared list.
#define ZT_WIRE_RECORD(Name, ...)                                                                  \
public:                                                                                            \
    static constexpr const char *kClassName = #Name;                                               \
    static const ColumnTable<Name> &columns();                                                     \
    __VA_OPT__(ZT_RECORD_FIELDS(__VA_ARGS__))

} // namespace zt
