/*
 * Converts between the values a metadata field stores and what an editor shows or takes in:
 * numbers, money, timestamps, check marks, text, e-mail addresses and bilingual labels. The
 * functions keep no state, and several use textOf as the route from a stored value to text.
 * Unreadable input raises no error here: integerOfText and realOfText hand text back, timestampOf
 * gives no value, and others fall back to 0 or an empty text. A caller must therefore look at
 * which kind of value it got.
 */
#include "core/metadata/zt_metadata_editor_rules.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_core/bool_util.h"
#include "pkg_core/email_address.h"
#include "pkg_core/json_value.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/string_extension.h"
#include "pkg_server_utils/type_helper.h"

#include <QDateTime>

#include <cmath>

namespace zt::ZTMetadataEditorRules {

namespace {

// The text a real number reads from, with the decimal comma and the markup blank undone.
QString editorRealText(const QString &text)
{
    // "1,5&nbsp;" becomes "1.5". A text with grouping points, such as "1.234,50", becomes
    // "1.234.50", which is no number, so realOfText returns it as text.
    QString out = text.trimmed();
    if (out.isEmpty())
        out = QStringLiteral("0");
    return out.replace(QLatin1Char(','), QLatin1Char('.')).remove(QStringLiteral("&nbsp;"));
}

std::optional<qint64> editorLocalMsOf(const QString &text, const QString &format)
{
    const QDateTime time = QDateTime::fromString(text, format);
    if (!time.isValid())
        return std::nullopt;
    return time.toMSecsSinceEpoch();
}

} // namespace

QString textOf(const FieldValue &value)
{
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    try {
        return ClientTypeHelper::instance().stringify(value).value_or(QString());
    } catch (const std::exception &) {
        return {};
    }
}

// The part from the first point on is cut, not rounded: "12.9" gives 12 and ".5" gives 0. A comma
// isn't cut, so "1,5" comes back as text, as does a number beyond 64 bits; the text returned is
// the one given, not the trimmed one.
FieldValue integerOfText(const QString &text)
{
    QString cut = text.trimmed();
    if (const qsizetype point = cut.indexOf(QLatin1Char('.')); point >= 0)
        cut.truncate(point);
    if (cut.isEmpty())
        cut = QStringLiteral("0");
    bool ok = false;
    const qint64 number = cut.toLongLong(&ok, 10);
    if (ok)
        return number;
    return text;
}

// Doubling, rounding and halving gives the nearest half: 2.3 becomes 4.6, then 5, then 2.5. Ties
// go away from zero, so 0.25 gives 0.5 and -0.25 gives -0.5.
double roundedToHalves(double value)
{
    return std::round(value * 2) / 2;
}

FieldValue realOfText(const QString &text, bool roundToHalves)
{
    const QString cleaned = editorRealText(text);
    bool ok = false;
    const double number = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return cleaned;
    return roundToHalves ? roundedToHalves(number) : number;
}

QString currencyStartText(const FieldValue &stored)
{
    double amount = 0;
    if (const double *real = std::get_if<double>(&stored))
        amount = *real;
    else if (const qint64 *whole = std::get_if<qint64>(&stored))
        amount = static_cast<double>(*whole);
    else if (const FieldValue read = realOfText(textOf(stored));
             std::holds_alternative<double>(read))
        amount = std::get<double>(read);
    if (!std::isfinite(amount))
        amount = 0;
    return QString::number(amount, 'f', 2);
}

qint64 integerLimitOf(const JsonValue &setting)
{
    if (setting.type() == JsonValue::Type::Int)
        return setting.toInt();
    return StringExtension::toInt(textOf(fieldValueFromJson(setting)));
}

double realLimitOf(const JsonValue &setting)
{
    const double limit = StringExtension::toDouble(textOf(fieldValueFromJson(setting)));
    return std::isfinite(limit) ? limit : 0;
}

qint64 wholeNumberOf(const FieldValue &stored)
{
    if (const qint64 *whole = std::get_if<qint64>(&stored))
        return *whole;
    // The fraction is cut towards zero, so -2.7 gives -2; nan and infinity give 0.
    if (const double *real = std::get_if<double>(&stored))
        return std::isfinite(*real) ? static_cast<qint64>(std::trunc(*real)) : 0;
    if (const QString *text = std::get_if<QString>(&stored))
        return StringExtension::toInt(*text);
    return 0;
}

std::optional<qint64> timestampOf(const FieldValue &value)
{
    // 0 is a readable answer, unlike no value, which tells the caller that the input could not be
    // read.
    if (isNone(value))
        return 0;
    if (std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value))
        return wholeNumberOf(value);
    const QString *given = std::get_if<QString>(&value);
    if (!given)
        return std::nullopt;
    const QString text = given->trimmed();
    bool ok = false;
    // Bare digits are milliseconds and are tried before the date forms: "20240101" is a moment in
    // 1970, not a day in 2024.
    if (const qint64 ms = text.toLongLong(&ok, 10); ok)
        return ms;
    if (const auto ms = editorLocalMsOf(text, QStringLiteral("yyyy-MM-dd - HH:mm:ss")))
        return ms;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay().toMSecsSinceEpoch();
}

bool checkedOf(const FieldValue &value)
{
    if (const bool *flag = std::get_if<bool>(&value))
        return *flag;
    if (const QString *text = std::get_if<QString>(&value))
        return BoolUtil::parse(*text);
    return false;
}

bool integerCheckedOf(const FieldValue &value)
{
    if (isNone(value))
        return false;
    if (const qint64 *whole = std::get_if<qint64>(&value))
        return *whole != 0;
    if (const double *real = std::get_if<double>(&value))
        return *real != 0;
    if (const QString *text = std::get_if<QString>(&value)) {
        bool ok = false;
        // Base 0 also reads prefixed forms, so "0x0" is zero and unchecked. A text that is no
        // number, such as "yes", counts as checked.
        const qint64 number = text->trimmed().toLongLong(&ok, 0);
        return !ok || number != 0;
    }
    return true;
}

FieldValue textAreaValueOf(const QString &text, bool emptyAllowed)
{
    QString out = text.trimmed();
    if (out == u"--")
        out.clear();
    // Only an optional field turns blank text, or the word "null", into none; a required one keeps
    // it as text.
    if (emptyAllowed && (out.isEmpty() || out == u"null"))
        return {};
    return out;
}

QString textAreaShownText(const QString &stored)
{
    if (!looksLikeJson(stored))
        return stored;
    try {
        return JsonObjectV2(parseJson(stored)).toString(2);
    } catch (const std::exception &) {
        return stored;
    }
}

QString emailValueOf(const QString &text)
{
    const QString out = text.trimmed();
    return out.isEmpty() ? QStringLiteral("--") : out;
}

bool emailLooksValid(const QString &text)
{
    return EmailAddresses::isValid(emailValueOf(text));
}

JsonObjectV2 localeTextOpened(const FieldValue &stored)
{
    if (const JsonBlob *blob = std::get_if<JsonBlob>(&stored))
        return JsonObjectV2::fromJsonString(blob->toString());
    if (const JsonObjectV2 *object = std::get_if<JsonObjectV2>(&stored))
        return object->clone();
    const QString text = isNone(stored) ? QStringLiteral("--") : textOf(stored);
    const QString label = looksLikeJsonObject(text) ? text : getLabelString(text);
    JsonObjectV2 opened = JsonObjectV2::fromJsonString(label);
    return opened.isValue() ? JsonObjectV2() : opened;
}

// Copies every key of opened first, so languages other than the two set below survive. With
// {"de_DE":"Rot","nl_NL":"Rood"} and input {"nl_NL":"Rode","en_US":"Red"}, the result keeps "Rot"
// and holds "Rode" and "Red".
JsonBlob localeTextMerged(const JsonObjectV2 &opened, const QString &inputJson)
{
    JsonBlob merged;
    opened.forEach([&merged](const QString &key, const JsonValue &value) {
        merged.setField(key, value.deepCopy());
    });
    const JsonObjectV2 input = JsonObjectV2::fromJsonString(inputJson);
    for (const QString &code : {QStringLiteral("nl_NL"), QStringLiteral("en_US")}) {
        if (!input.isValue())
            merged.setField(code, input.getString(code));
    }
    return merged;
}

} // namespace zt::ZTMetadataEditorRules
