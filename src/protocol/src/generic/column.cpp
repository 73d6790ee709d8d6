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
