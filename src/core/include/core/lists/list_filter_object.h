#pragma once

#include "core/stores/i_record_provider.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "protocol/generic/i_database_object.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <vector>

namespace zt {

class IUuidFactory;

// One field filter row: the record's value of `field` tested by `condition` against `value`.
// Rows are values: copies share nothing but the JSON value's own shared maps.
struct ListFilterObject
{
    std::optional<QString> field;
    QString condition;
    // As the field's editor gave it; always compared through its text form.
    JsonValue value;
    // The row's identity (a UUID for rows made by the filter sheet); row editors are keyed by it.
    QString id;

    // A field, a condition and a value text that is neither empty nor "n_v_t".
    bool isValid() const;
    // No field, no condition and an empty value text.
    bool isEmpty() const;
    // The operand: the value's text form (a text as it is, null as "null").
    QString valueText() const;

    // {"field", "condition", "value", "id"} in this order; an absent field is written as "".
    JsonValue toJson() const;
    // The compact JSON text of toJson.
    QString toString() const;
    // "field", "condition" and "id" in their text form (a missing key reads as "null"),
    // "value" as it is. A value that is no map gives a row of "null" texts.
    static ListFilterObject fromMap(const JsonValue &map);
    static ListFilterObject from(const ListFilterObject &row) { return row; }
    // The row a sheet starts with: name contains "", a new UUID.
    static ListFilterObject defaultRow(IUuidFactory &uuids);

    // The JSON text of the rows' array; the rows of such a text (a JsonParseError or
    // JsonTypeError when it is no JSON array).
    static QString listToJsonText(const QList<ListFilterObject> &rows);
    static QList<ListFilterObject> listFromJsonText(const QString &text);

    friend bool operator==(const ListFilterObject &a, const ListFilterObject &b);
};

size_t qHash(const ListFilterObject &row, size_t seed = 0);

// The twelve conditions a row can name, in the order the row editor offers them.
class ListFilterConditions final
{
public:
    static const QStringList &toList();
    // Whether a record's text passes the condition against the operand, without case; false
    // for a name outside the twelve.
    static bool passes(const QString &condition, const QString &recordText, const QString &operand);
    static bool isKnown(const QString &condition);
};

// Applying rows to records: the records that pass every valid row, in their order. Invalid
// rows are skipped (a fresh default row silently); the diagnostics are FINEST records of the
// logger "ListFilterEditSheet".
class ListFilterApply final
{
public:
    ZT_DECLARE_LOGGER("ListFilterEditSheet")

    // keep[i] for records[i]; no rows, or none given, keeps all.
    static std::vector<char> keepMask(std::span<const IDatabaseObject *const> records,
                                      const QList<ListFilterObject> *rows);
    // The record's side of a test: its value of the field in text form, "null" when it has
    // none.
    static QString recordText(const IDatabaseObject &record, const QString &field);
};

// The records that pass every valid row; the list itself when nothing is dropped. It is the
// filter function the filter sheet hands to its owner, which calls it directly too.
template <class T>
QList<RecordPtr<T>> doApplyFilter(const QList<RecordPtr<T>> &records,
                                  const std::optional<QList<ListFilterObject>> &filters)
{
    std::vector<const IDatabaseObject *> raw;
    raw.reserve(size_t(records.size()));
    for (const RecordPtr<T> &record : records)
        raw.push_back(record.get());
    const std::vector<char> keep = ListFilterApply::keepMask(raw, filters ? &*filters : nullptr);
    qsizetype kept = 0;
    for (const char k : keep)
        kept += k ? 1 : 0;
    if (kept == records.size())
        return records;
    QList<RecordPtr<T>> passed;
    passed.reserve(kept);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (keep[size_t(i)])
            passed.append(records[i]);
    }
    return passed;
}

} // namespace zt
