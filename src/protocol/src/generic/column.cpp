#include "protocol/generic/column.h"
#include "protocol/generic/record_codec.h"

#include <charconv>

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
    case ColumnKind::IntList:
        return QStringLiteral("List<int>");
    case ColumnKind::Blob:
        return QStringLiteral("JsonBlob");
    case ColumnKind::RecordList:
        return QStringLiteral("list of records");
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

void appendString(QByteArray &out, const QString &value)
{
    writeJson(JsonValue(value), out);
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
