/*
 * Reads record ids from plain text and from links such as "#dna:42;", and builds links of that
 * form. An id counts as one when it is an integer above zero. The is...Link() tests apply that
 * rule, while the readers of a link's id ask just for an integer and throw FormatException
 * otherwise.
 */
#include "pkg_server_utils/record_util.h"

#include "pkg_server_utils/errors.h"

namespace zt {

namespace {

std::optional<qint64> parseInteger(QStringView text)
{
    bool ok = false;
    // Empty text, fractions and numbers beyond 64 bits clear ok; a leading sign is accepted, so
    // "+12" gives 12.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The text between the first marker and the first ";" after it (the rest when there is none).
QStringView linkBody(const QString &text, QLatin1StringView marker)
{
    const qsizetype start = text.indexOf(marker);
    QStringView rest = start < 0 ? QStringView(text) : QStringView(text).mid(start + marker.size());
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? rest : rest.left(end);
}

bool isLink(const QString &text, QLatin1StringView marker)
{
    const qsizetype start = text.indexOf(marker);
    if (start < 0)
        return false;
    // linkBody() takes the rest of the text when there is no ";", so the closing sign needs its
    // own test; without it "#dna:42" would pass as a link.
    if (QStringView(text).mid(start + marker.size()).indexOf(QLatin1Char(';')) < 0)
        return false;
    return isRecordId(linkBody(text, marker).toString());
}

qint64 idFromLink(const QString &text, QLatin1StringView marker)
{
    const QStringView body = linkBody(text, marker);
    if (const auto id = parseInteger(body))
        return *id;
    throw FormatException(QLatin1StringView("Not a record id in link: ") + body.toString());
}

constexpr QLatin1StringView kDna("#dna:");
constexpr QLatin1StringView kUser("#user:");

} // namespace

bool isRecordId(const std::optional<QString> &text)
{
    if (!text)
        return false;
    return parseInteger(*text).value_or(0) > 0;
}

bool isRecordId(std::optional<qint64> value)
{
    return value && *value > 0;
}

qint64 toRecordId(const std::optional<QString> &text)
{
    // isRecordId() has parsed this text already, so the second parse holds a value.
    return isRecordId(text) ? *parseInteger(*text) : 0;
}

std::optional<qint64> toParentId(const std::optional<QString> &text)
{
    return isRecordId(text) ? parseInteger(*text) : std::nullopt;
}

QString dnaLink(qint64 id)
{
    return kDna + QString::number(id) + QLatin1Char(';');
}

bool isDnaLink(const QString &text)
{
    return isLink(text, kDna);
}

bool isUserLink(const QString &text)
{
    return isLink(text, kUser);
}

qint64 recordIdFromDnaLink(const QString &text)
{
    return idFromLink(text, kDna);
}

qint64 recordIdFromUserLink(const QString &text)
{
    return idFromLink(text, kUser);
}

} // namespace zt
