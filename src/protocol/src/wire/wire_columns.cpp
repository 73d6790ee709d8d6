/*
 * Builds the error texts and errors for values that fail to decode, and stores integer pairs as a
 * JSON list of "k" and "v" objects. Reading passes its pairs through set, so a list that repeats a
 * key ends up with one entry for it.
 */
#include "protocol/wire/wire_columns.h"

namespace zt {

namespace wire_detail {

QString enumIndexMessage(qint64 index, const QString &enumName)
{
    return QStringLiteral("Value \"%1\" cannot be converted to \"%2\"").arg(index).arg(enumName);
}

QString enumIndexMessage(qint64 index, const char *enumName)
{
    return enumIndexMessage(index, QString::fromLatin1(enumName));
}

// Rethrows with the same class and reason but a dot before the key, so "id" becomes ".id". It
// never returns normally.
void failNested(const RecordDecodeError &nested)
{
    throw RecordDecodeError(nested.className(), QLatin1Char('.') + nested.key(), nested.reason());
}

} // namespace wire_detail

// Overwriting keeps the entry's place: setting 1 to 5, 2 to 6, then 1 to 9 leaves (1, 9), (2, 6).
// The scan is linear, so filling a large map grows quadratically.
void IntPairMap::set(qint64 key, qint64 value)
{
    for (Entry &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

std::optional<qint64> IntPairMap::value(qint64 key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return entry.second;
    }
    return std::nullopt;
}

void ColumnTraits<IntPairMap>::write(QByteArray &out, const IntPairMap &v)
{
    column_detail::writeList(out, v.entries(), [](QByteArray &o, const IntPairMap::Entry &entry) {
        o.append("{\"k\":");
        column_detail::appendInt(o, entry.first);
        o.append(",\"v\":");
        column_detail::appendInt(o, entry.second);
        o.append('}');
    });
}

// Returns null on success, otherwise the reason as a literal. The target is not cleared first, and
// pairs read before a bad element stay in it.
const char *ColumnTraits<IntPairMap>::read(simdjson::ondemand::value &v, IntPairMap &out)
{
    simdjson::ondemand::array array;
    if (v.get_array().get(array) != simdjson::SUCCESS)
        return "is not a list";
    for (auto element : array) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS)
            return "holds an element that is not an object";
        // Declared anew for each element, so a "k" from one pair cannot complete the next. Being
        // optional, they tell a missing member from a 0.
        std::optional<int64_t> key;
        std::optional<int64_t> value;
        for (auto item : object) {
            simdjson::ondemand::field field;
            std::string_view name;
            if (std::move(item).get(field) != simdjson::SUCCESS ||
                field.unescaped_key().get(name) != simdjson::SUCCESS)
                return "holds an unreadable element";
            if (name != "k" && name != "v")
                continue;
            int64_t x = 0;
            if (field.value().get_int64().get(x) != simdjson::SUCCESS)
                return "holds a pair whose \"k\" or \"v\" is not an integer";
            (name == "k" ? key : value) = x;
        }
        if (!key || !value)
            return "holds a pair without \"k\" or \"v\"";
        out.set(*key, *value);
    }
    return nullptr;
}

} // namespace zt
