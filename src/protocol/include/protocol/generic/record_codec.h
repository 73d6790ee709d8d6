#pragma once

#include "protocol/generic/column.h"
#include "protocol/generic/record_codec_fwd.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The one reader and the one writer of every record, driven by the record's column table.
// Reading goes straight from simdjson's on-demand parser into the record, without a value
// tree in between.
namespace zt {

namespace column_detail {

[[noreturn]] void failDecode(const QString &className, const QString &key, const QString &reason);
[[noreturn]] void failMalformed(const QString &className, simdjson::error_code error);
// The document is not of the kind asked for (`reason`), or not JSON at all.
[[noreturn]] void failRoot(const QString &className, simdjson::error_code error,
                           const char *reason);

// A parser per thread, and a fresh one when a decode runs inside another.
class ParserLease
{
public:
    ParserLease();
    ~ParserLease();
    ParserLease(const ParserLease &) = delete;
    ParserLease &operator=(const ParserLease &) = delete;
    simdjson::ondemand::parser &parser() { return *m_parser; }

private:
    simdjson::ondemand::parser *m_parser;
    std::unique_ptr<simdjson::ondemand::parser> m_own;
};

// The text padded as simdjson needs it; copies only when the buffer has no room to spare. A
// short copy goes to a buffer per thread that keeps its capacity (a pushed record's answer
// has no room to spare, and a copy of its own cost an allocation per decode); a long one, or
// one made while that buffer is in use, gets a copy of its own.
class PaddedInput
{
public:
    explicit PaddedInput(const QByteArray &text);
    explicit PaddedInput(QByteArrayView text);
    ~PaddedInput();
    PaddedInput(const PaddedInput &) = delete;
    PaddedInput &operator=(const PaddedInput &) = delete;
    simdjson::padded_string_view view() const { return m_view; }

private:
    void copy(QByteArrayView text);

    simdjson::padded_string m_copy;
    simdjson::padded_string_view m_view;
    bool m_inKeptBuffer = false;
};

simdjson::ondemand::document openDocument(ParserLease &lease, const PaddedInput &input,
                                          const QString &className);
// Whatever follows the one value of the document (a second "}", ",{}", ...) is malformed text,
// as parseJson has it.
void requireEnd(simdjson::ondemand::document &document, const QString &className);
// The value of a key that is no column: skipped, but held to the same JSON rules as the rest,
// so that a text the full parser refuses is refused here too.
void skipValue(simdjson::ondemand::value &value, const QString &className);

} // namespace column_detail

// Writes the record's JSON object: the columns in table order, an absent optional column
// left out, everything else written also when empty.
template <class R>
void writeRecordJson(const R &record, QByteArray &out)
{
    bool first = true;
    out.append('{');
    for (const auto &column : R::columns()) {
        if (!column->isPresent(record))
            continue;
        if (!first)
            out.append(',');
        first = false;
        out.append(column->quotedKey());
        column->writeValue(record, out);
    }
    out.append('}');
}

// The length of the record's JSON (writeRecordJson's) in plain map notation, "{key: value, ...}"
// with keys and texts unquoted, counted column by column without writing the text: what
// jsonPlainNotationLength gives for the written text.
template <class R>
qint64 recordPlainLength(const R &record)
{
    qint64 length = 0; // "{}" and the ", " between the entries: 2 per entry written
    for (const auto &column : R::columns()) {
        const qint64 value = column->plainLength(record);
        if (value >= 0)
            length += column->key().size() + 4 + value; // "key: value, "
    }
    return std::max<qint64>(length, 2);
}

template <class R>
QByteArray recordJsonText(const R &record)
{
    QByteArray out;
    out.reserve(256);
    writeRecordJson(record, out);
    return out;
}

// Reads one record from an object into a new record the caller holds, so that a list reads
// each record in its place. Keys may come in any order; unknown keys are skipped; a required
// column that is missing or null, and any value of the wrong kind, fail with a
// RecordDecodeError naming the class and the key. On a failure the record is half read: the
// caller drops it.
template <class R>
void decodeRecordInto(simdjson::ondemand::object &object, R &record)
{
    const ColumnTable<R> &table = R::columns();
    typename ColumnTable<R>::Mask seen{};
    std::size_t hint = 0;
    for (auto item : object) {
        simdjson::ondemand::field field;
        if (auto error = std::move(item).get(field))
            column_detail::failMalformed(table.className(), error);
        // The key is compared on its raw text with no copy into the parser's string buffer
        // (RawKey): the expected next one first, then the others from there on (an absent
        // optional column moves the next key on). A key that matches none raw is unescaped
        // and looked up: an escaped column key, or no column.
        int index = table.indexOfRaw(field.key(), hint);
        if (index < 0) {
            std::string_view key;
            if (auto error = field.unescaped_key().get(key))
                column_detail::failMalformed(table.className(), error);
            index = table.indexOf(key, hint);
        }
        simdjson::ondemand::value value = field.value();
        if (index < 0) {
            column_detail::skipValue(value, table.className());
            continue;
        }
        hint = static_cast<std::size_t>(index) + 1;
        const ColumnBase<R> &column = table[static_cast<std::size_t>(index)];
        // is_null() reads the whole literal: "nul" or "nulls" is malformed, not null.
        bool isNull = false;
        if (auto error = value.is_null().get(isNull))
            column_detail::failMalformed(table.className(), error);
        if (isNull) {
            if (!column.isOptional())
                column_detail::failDecode(table.className(), column.key(),
                                          QStringLiteral("is null"));
            column.clear(record);
        } else {
            const char *reason = nullptr;
            try {
                reason = column.read(record, value);
            } catch (const RecordDecodeError &nested) {
                column_detail::failDecode(table.className(), column.key() + nested.key(),
                                          nested.reason());
            }
            if (reason != nullptr)
                column_detail::failDecode(table.className(), column.key(),
                                          QString::fromLatin1(reason));
        }
        seen[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64);
    }
    for (std::size_t word = 0; word < seen.size(); ++word) {
        const std::uint64_t missing = table.requiredMask()[word] & ~seen[word];
        if (missing == 0)
            continue;
        for (std::size_t bit = 0; bit < 64; ++bit) {
            if (missing & (std::uint64_t{1} << bit))
                column_detail::failDecode(table.className(), table[word * 64 + bit].key(),
                                          QStringLiteral("is missing"));
        }
    }
}

// Reads one record from an object (decodeRecordInto); the record is handed out only when
// whole.
template <class R>
R decodeRecordObject(simdjson::ondemand::object object)
{
    R record;
    decodeRecordInto(object, record);
    return record;
}

// One record from JSON text holding an object.
template <class R>
R decodeRecordText(const QByteArray &text)
{
    const column_detail::PaddedInput input(text);
    column_detail::ParserLease lease;
    simdjson::ondemand::document document =
        column_detail::openDocument(lease, input, R::columns().className());
    simdjson::ondemand::object object;
    if (auto error = document.get_object().get(object))
        column_detail::failRoot(R::columns().className(), error, "is not a JSON object");
    R record = decodeRecordObject<R>(object);
    column_detail::requireEnd(document, R::columns().className());
    return record;
}

// Every record of a JSON array of objects, in array order; the first failure ends the read.
template <class R, class Container>
Container decodeRecordListText(const QByteArray &text)
{
    const column_detail::PaddedInput input(text);
    column_detail::ParserLease lease;
    simdjson::ondemand::document document =
        column_detail::openDocument(lease, input, R::columns().className());
    simdjson::ondemand::array array;
    if (auto error = document.get_array().get(array))
        column_detail::failRoot(R::columns().className(), error, "is not a JSON list");
    using Size = typename Container::size_type;
    Container records;
    qsizetype index = 0;
    for (auto element : array) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS)
            column_detail::failDecode(R::columns().className(), QStringLiteral("[%1]").arg(index),
                                      QStringLiteral("is not an object"));
        // Read in place; on a failure the list with its half-read record is dropped.
        decodeRecordInto(object, records.emplace_back());
        if (index == 0) {
            // Sized from the first record's share of the text, so that the list is not
            // moved as it grows; counting the elements first would walk the whole text once
            // more. An unlike first record costs a move at the end, or a growth.
            const char *at = nullptr;
            if (document.current_location().get(at) == simdjson::SUCCESS) {
                const auto first = std::max<qsizetype>(at - input.view().data(), 1);
                const auto guess = text.size() / first;
                records.reserve(Size(guess + guess / 8 + 1));
            }
        }
        ++index;
    }
    column_detail::requireEnd(document, R::columns().className());
    if (Size(records.capacity()) > Size(records.size()) + Size(records.size()) / 4 + 16)
        records.shrink_to_fit();
    return records;
}

// One record from a JSON value holding a map. It goes through the same reader, so that a map
// built in memory is held to the same rules as text from the server.
template <class R>
R decodeRecordValue(const JsonValue &map)
{
    if (!map.isMapLike())
        column_detail::failDecode(R::columns().className(), QString(),
                                  QStringLiteral("is not a JSON object"));
    return decodeRecordText<R>(writeJson(map));
}

} // namespace zt
