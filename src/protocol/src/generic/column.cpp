#include "protocol/generic/column.h"
#include "protocol/generic/record_codec.h"

#include "pkg_core/json_string_writer.h"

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

qint64 intPlainLength(qint64 value)
{
    char buffer[24];
    return std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer;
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
        // FNV-1a: the texts are at most 16 bytes.
        std::uint32_t h = 2166136261u;
        for (const char c : s)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h ^ (h >> 15);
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

std::optional<ZTDateTime> parseDateTime(std::string_view text)
{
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

PaddedInput::PaddedInput(const QByteArray &text)
{
    if (text.capacity() - text.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        m_view = simdjson::padded_string_view(text.constData(), std::size_t(text.size()),
                                              std::size_t(text.capacity()));
    } else {
        m_copy = simdjson::padded_string(text.constData(), std::size_t(text.size()));
        m_view = m_copy;
    }
}

PaddedInput::PaddedInput(QByteArrayView text)
    : m_copy(text.data(), std::size_t(text.size()))
    , m_view(m_copy)
{}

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
