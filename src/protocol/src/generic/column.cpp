#include "protocol/generic/column.h"
#include "protocol/generic/record_codec.h"

#include "pkg_core/json_string_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zt {

QString columnKindName(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Int:
        return QStringLiteral("int");
    case ColumnKind::Double:
        return QStringLiteral("double");
    case ColumnKind::Bool:
        return QStringLiteral("bool");
    case ColumnKind::String:
        return QStringLiteral("String");
    case ColumnKind::DateTime:
        return QStringLiteral("DateTime");
    case ColumnKind::Enum:
        return QStringLiteral("enumeration");
    case ColumnKind::Blob:
        return QStringLiteral("JsonBlob");
    case ColumnKind::Record:
        return QStringLiteral("record");
    case ColumnKind::IntList:
        return QStringLiteral("List<int>");
    case ColumnKind::BoolList:
        return QStringLiteral("List<bool>");
    case ColumnKind::StringList:
        return QStringLiteral("List<String>");
    case ColumnKind::NullableStringList:
        return QStringLiteral("List<String?>");
    case ColumnKind::RecordList:
        return QStringLiteral("list of records");
    case ColumnKind::IntPairMap:
        return QStringLiteral("Map<int,int>");
    }
    return QString();
}

namespace column_detail {

void appendInt(QByteArray &out, qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

qint64 dateTimePlainLength(const ZTDateTime &value)
{
    // "2024-05-01T10:00:00.000Z": the year takes four digits from 0 to 9999, a sign and four
    // before it, a sign and six beyond; three more digits when there are microseconds.
    static const qint64 minus9999 = ZTDateTime::utc(-9999)->microsecondsSinceEpoch();
    static const qint64 year0 = ZTDateTime::utc(0)->microsecondsSinceEpoch();
    static const qint64 year10000 = ZTDateTime::utc(10000)->microsecondsSinceEpoch();
    const qint64 micros = value.microsecondsSinceEpoch();
    qint64 length = 20;
    if (micros >= year0 && micros < year10000)
        length += 4;
    else if (micros >= minus9999 && micros < year0)
        length += 5;
    else
        length += 7;
    if (micros % 1000 != 0)
        length += 3;
    return length;
}

void appendString(QByteArray &out, const QString &value)
{
    appendJsonString(out, value);
}

void appendDateTime(QByteArray &out, const ZTDateTime &value)
{
    // The wire carries instants: UTC with "Z".
    out.append('"');
    value.toUtc().appendIso8601(out);
    out.append('"');
}

void appendBlob(QByteArray &out, const JsonBlob &value)
{
    writeJson(value.value(), out);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// Column texts repeat by the thousand in a list (file types, metadata keys, types and short
// values): one shared QString per distinct short text saves an allocation and a conversion
// for each repeat, and the memory of the copies. A small direct-mapped table per thread: a
// slot holds the last text that hashed there, so unique texts only replace each other and the
// table never grows.
class ShortTextTable
{
public:
    static constexpr std::size_t kMaxLength = 16;

    QString lookup(std::string_view text)
    {
        Slot &slot = m_slots[hashOf(text) & (kSlots - 1)];
        if (slot.size == text.size() && std::memcmp(slot.bytes, text.data(), text.size()) == 0 &&
            !slot.string.isNull())
            return slot.string;
        slot.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.bytes, text.data(), text.size());
        slot.string = convert(text);
        return slot.string;
    }

    static QString convert(std::string_view text)
    {
        for (const char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())).toString();
    }

private:
    static constexpr std::size_t kSlots = 1024; // a power of two

    struct Slot
    {
        char bytes[kMaxLength];
        std::uint8_t size = 0xff;
        QString string;
    };

    static std::size_t hashOf(std::string_view s)
    {
        // The texts are at most 16 bytes: from 8 on, the first and the last eight (which may
        // overlap) hashed as two words; shorter ones byte by byte (FNV-1a).
        if (s.size() >= 8) {
            std::uint64_t head = 0;
            std::uint64_t tail = 0;
            std::memcpy(&head, s.data(), 8);
            std::memcpy(&tail, s.data() + s.size() - 8, 8);
            const std::uint64_t h = (head * 0x9e3779b97f4a7c15ull) ^ (tail + s.size());
            return std::size_t((h * 0xff51afd7ed558ccdull) >> 32);
        }
        std::uint32_t h = 2166136261u;
        for (const char c : s)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h ^ (h >> 15);
    }

    std::array<Slot, kSlots> m_slots;
};

// The same for short id lists: one shared list per distinct list that hashed to a slot.
class ShortIdsTable
{
public:
    static constexpr qsizetype kMaxCount = 4;

    QList<qint64> lookup(const qint64 *ids, qsizetype count)
    {
        Slot &slot = m_slots[hashOf(ids, count) & (kSlots - 1)];
        if (slot.count == count && std::equal(ids, ids + count, slot.ids.begin()) &&
            !slot.list.isEmpty())
            return slot.list;
        slot.count = count;
        std::copy(ids, ids + count, slot.ids.begin());
        slot.list = QList<qint64>(ids, ids + count);
        return slot.list;
    }

private:
    static constexpr std::size_t kSlots = 256; // a power of two

    struct Slot
    {
        std::array<qint64, kMaxCount> ids{};
        qsizetype count = -1;
        QList<qint64> list;
    };

    static std::size_t hashOf(const qint64 *ids, qsizetype count)
    {
        std::uint64_t h = std::uint64_t(count);
        for (qsizetype i = 0; i < count; ++i)
            h = (h ^ std::uint64_t(ids[i])) * 0x100000001b3ull;
        return std::size_t(h ^ (h >> 29));
    }

    std::array<Slot, kSlots> m_slots;
};

} // namespace

QString columnText(std::string_view text)
{
    if (text.size() > ShortTextTable::kMaxLength)
        return ShortTextTable::convert(text);
    thread_local std::unique_ptr<ShortTextTable> table = std::make_unique<ShortTextTable>();
    return table->lookup(text);
}

QList<qint64> columnIds(const qint64 *ids, qsizetype count)
{
    if (count == 0)
        return {};
    if (count > ShortIdsTable::kMaxCount)
        return QList<qint64>(ids, ids + count);
    thread_local std::unique_ptr<ShortIdsTable> table = std::make_unique<ShortIdsTable>();
    return table->lookup(ids, count);
}

namespace {

// The digits of text[at, at + count) as a number; -1 when one is no digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

// The form the server writes, "2024-05-01T10:00:00.000Z" or with six fraction digits, read
// without the general scanner; none for any other form (which ZTDateTime::parse then reads).
std::optional<ZTDateTime> parseWireDateTime(std::string_view text)
{
    if ((text.size() != 24 && text.size() != 27) || text[4] != '-' || text[7] != '-' ||
        text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.' ||
        text.back() != 'Z')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int ms = digitsAt(text, 20, 3);
    const int us = text.size() == 27 ? digitsAt(text, 23, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0 ||
        us < 0)
        return std::nullopt;
    // utc() holds the fields to the same ranges as parse().
    return ZTDateTime::utc(year, month, day, hour, minute, second, ms, us);
}

} // namespace

std::optional<ZTDateTime> parseDateTime(std::string_view text)
{
    if (auto parsed = parseWireDateTime(text))
        return parsed;
    char16_t buffer[64];
    if (text.size() > std::size(buffer))
        return ZTDateTime::parse(fromUtf8(text));
    for (std::size_t i = 0; i < text.size(); ++i)
        buffer[i] = static_cast<unsigned char>(text[i]);
    return ZTDateTime::parse(QStringView(buffer, qsizetype(text.size())));
}

void failDecode(const QString &className, const QString &key, const QString &reason)
{
    throw RecordDecodeError(className, key, reason);
}

void failMalformed(const QString &className, simdjson::error_code error)
{
    throw RecordDecodeError(className, QString(),
                            QStringLiteral("is not valid JSON: ") +
                                QString::fromLatin1(simdjson::error_message(error)));
}

void failRoot(const QString &className, simdjson::error_code error, const char *reason)
{
    if (error == simdjson::INCORRECT_TYPE)
        failDecode(className, QString(), QString::fromLatin1(reason));
    failMalformed(className, error);
}

namespace {
thread_local simdjson::ondemand::parser t_parser;
thread_local bool t_parserBusy = false;
} // namespace

ParserLease::ParserLease()
{
    if (t_parserBusy) {
        m_own = std::make_unique<simdjson::ondemand::parser>();
        m_parser = m_own.get();
    } else {
        t_parserBusy = true;
        m_parser = &t_parser;
    }
}

ParserLease::~ParserLease()
{
    if (!m_own)
        t_parserBusy = false;
}

namespace {
// The kept copy of a short text (PaddedInput): a record's text, not a long list's, so that
// one large answer does not keep its size in every thread that read it.
constexpr std::size_t kKeptCopyBytes = 64 * 1024;
struct KeptCopy
{
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    bool busy = false;
};
thread_local KeptCopy t_keptCopy;
} // namespace

PaddedInput::PaddedInput(const QByteArray &text)
{
    if (text.capacity() - text.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        m_view = simdjson::padded_string_view(text.constData(), std::size_t(text.size()),
                                              std::size_t(text.capacity()));
    } else {
        copy(text);
    }
}

PaddedInput::PaddedInput(QByteArrayView text)
{
    copy(text);
}

PaddedInput::~PaddedInput()
{
    if (m_inKeptBuffer)
        t_keptCopy.busy = false;
}

void PaddedInput::copy(QByteArrayView text)
{
    const auto size = std::size_t(text.size());
    KeptCopy &kept = t_keptCopy;
    if (size > kKeptCopyBytes || kept.busy) {
        m_copy = simdjson::padded_string(text.data(), size);
        m_view = m_copy;
        return;
    }
    const std::size_t needed = size + simdjson::SIMDJSON_PADDING;
    if (kept.capacity < needed) {
        // Grown in steps of 4 KiB up to the limit, so that a few sizes settle it.
        kept.capacity =
            std::min((needed + 4095) / 4096 * 4096, kKeptCopyBytes + simdjson::SIMDJSON_PADDING);
        kept.bytes = std::make_unique<char[]>(kept.capacity);
    }
    if (size > 0)
        std::memcpy(kept.bytes.get(), text.data(), size);
    // simdjson may read the padding; it is written so that nothing reads stale bytes.
    std::memset(kept.bytes.get() + size, 0, simdjson::SIMDJSON_PADDING);
    kept.busy = true;
    m_inKeptBuffer = true;
    m_view = simdjson::padded_string_view(kept.bytes.get(), size, needed);
}

void requireEnd(simdjson::ondemand::document &document, const QString &className)
{
    // Past the last token the location is out of bounds; anywhere else something follows.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        failMalformed(className, simdjson::TRAILING_CONTENT);
}

namespace {
// Checks a piece of the padded input as a whole JSON text; the padding after the document
// also lies after every piece of it.
simdjson::error_code validate(std::string_view raw)
{
    thread_local simdjson::dom::parser validator;
    return validator.parse(raw.data(), raw.size(), false).error();
}
} // namespace

void skipValue(simdjson::ondemand::value &value, const QString &className)
{
    simdjson::ondemand::json_type type{};
    if (auto error = value.type().get(type))
        failMalformed(className, error);
    std::string_view raw;
    simdjson::error_code error = simdjson::SUCCESS;
    if (type == simdjson::ondemand::json_type::object) {
        simdjson::ondemand::object object;
        error = value.get_object().get(object);
        if (!error)
            error = object.raw_json().get(raw);
    } else if (type == simdjson::ondemand::json_type::array) {
        simdjson::ondemand::array array;
        error = value.get_array().get(array);
        if (!error)
            error = array.raw_json().get(raw);
    } else {
        raw = value.raw_json_token();
    }
    if (!error)
        error = validate(raw);
    if (error)
        failMalformed(className, error);
}

JsonMapPtr readBlob(simdjson::ondemand::object &object)
{
    std::string_view raw;
    if (object.raw_json().get(raw) != simdjson::SUCCESS)
        return nullptr;
    try {
        return parseJson(raw).toMap();
    } catch (const JsonParseError &) {
        return nullptr;
    }
}

simdjson::ondemand::document openDocument(ParserLease &lease, const PaddedInput &input,
                                          const QString &className)
{
    simdjson::ondemand::document document;
    if (auto error = lease.parser().iterate(input.view()).get(document))
        failMalformed(className, error);
    return document;
}

} // namespace column_detail

} // namespace zt
