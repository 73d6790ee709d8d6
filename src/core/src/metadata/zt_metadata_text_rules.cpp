/*
 * Converts between metadata field values and the texts that text, JSON and time editors show.
 * Plain text and whole numbers are left to ZTMetadataEditorRules. JSON properties go out through
 * jsonPropertyTextOf() and come back through jsonPropertyValueOf(), lists of paths or keys are
 * split by queryPaths(), and times pass through timeMsOf() before they are formatted.
 */
#include "core/metadata/zt_metadata_text_rules.h"

#include "core/metadata/zt_metadata_editor_rules.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/zt_formatters_mixin.h"

#include <QRegularExpression>

namespace zt {

QString toString(ZTMetadataInputtypesEditorsTextInputMode mode)
{
    // Indexed by the enum's value, so the names must stand in the order of the enumerators, and a
    // new mode needs a name here.
    static const char *const names[] = {"text", "password", "uuid", "json"};
    return QStringLiteral("ZTMetadataInputtypesEditorsTextInputMode.") +
           QString::fromLatin1(names[static_cast<int>(mode)]);
}

} // namespace zt

namespace zt::ZTMetadataTextRules {

using ZTMetadataEditorRules::textOf;

namespace {

// A JSON value's text form: a text itself, a number or flag by its text, a map or list as
// compact JSON; null as the empty text.
QString textRulesJsonText(const JsonValue &value)
{
    if (value.isNull())
        return {};
    if (value.isString())
        return value.toString();
    if (value.isMap() || value.isList() || value.isObject())
        return QString::fromUtf8(writeJson(value));
    return textOf(fieldValueFromJson(value));
}

} // namespace

Mode textInputMode(std::optional<Mode> given, const FieldValue &held)
{
    if (given)
        return *given;
    const QString text = isNone(held) ? QStringLiteral("null") : textOf(held);
    return looksLikeJson(text) ? Mode::json : Mode::text;
}

QString textInputShownText(const FieldValue &stored, Mode mode)
{
    // A password input without a value starts empty; the marker would otherwise stand in it as if
    // it were the password.
    if (isNone(stored))
        return mode == Mode::password ? QString() : ZTFormattersMixin::emptyMarker;
    return textOf(stored);
}

FieldValue textInputValueOf(const QString &text, bool emptyAllowed)
{
    return ZTMetadataEditorRules::textAreaValueOf(text, emptyAllowed);
}

FieldValue jsonEditValue(const JsonValue &edit, const QString &valueType)
{
    if (valueType.isEmpty() || valueType == u"String")
        return QString::fromUtf8(writeJson(edit));
    return JsonObjectV2(edit);
}

FieldValue jsonPropertyValueOf(const QString &text, bool emptyAllowed)
{
    // The pointer below refers into this variable, which is why the value is kept until the end.
    // Text that looks like JSON but does not parse is returned as text, so the input is not lost.
    FieldValue value = textInputValueOf(text, emptyAllowed);
    const QString *normal = std::get_if<QString>(&value);
    if (!normal || !looksLikeJson(*normal))
        return value;
    try {
        return JsonObjectV2(parseJson(*normal));
    } catch (const std::exception &) {
        return value;
    }
}

QString jsonPropertyTextOf(const FieldValue &value)
{
    if (isNone(value))
        return QStringLiteral("null");
    if (const JsonObjectV2 *object = std::get_if<JsonObjectV2>(&value)) {
        try {
            return object->toString(2);
        } catch (const std::exception &) {
            return {};
        }
    }
    return ZTMetadataEditorRules::textAreaShownText(textOf(value));
}

QStringList queryPaths(const QString &list)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    // Parts are neither trimmed nor dropped: "a, b" gives "a" and " b", and an empty list gives
    // one empty path.
    return list.split(separators);
}

QString queriedText(const JsonObjectV2 &object, const QString &list)
{
    QStringList found;
    for (const QString &path : queryPaths(list)) {
        // Caught per path, so one failing path does not cost the results of the others. Null and
        // empty results are left out: "x", null and "y" are joined as "x, y".
        try {
            const std::optional<JsonValue> value = object.doQuery<JsonValue>(path);
            const QString text = value ? textRulesJsonText(*value) : QString();
            if (!text.isEmpty())
                found.append(text);
        } catch (const std::exception &) {
            // A path through a list or a plain value finds nothing.
        }
    }
    return found.join(QStringLiteral(", "));
}

QString queryListOf(const JsonBlob &settings, bool orDefault)
{
    if (settings.isEmpty())
        return {};
    JsonValue list = settings.getField(u"query");
    // The default replaces only a null query. An empty query text is not null and stays empty.
    if (list.isNull() && orDefault)
        list = settings.getField(u"defaultValue");
    return textRulesJsonText(list);
}

QString readOnlyObjectText(const FieldValue &value)
{
    if (const JsonBlob *blob = std::get_if<JsonBlob>(&value))
        return blob->toString();
    if (const JsonObjectV2 *object = std::get_if<JsonObjectV2>(&value)) {
        if (object->data().isMap())
            return object->toString();
    }
    if (const JsonValue *json = std::get_if<JsonValue>(&value); json && json->isMap())
        return QString::fromUtf8(writeJson(*json));
    // The text is passed on without being parsed, and the brace must be its first character: with
    // a space before it the result is "{}".
    if (const QString *text = std::get_if<QString>(&value); text && text->startsWith(u'{'))
        return *text;
    return QStringLiteral("{}");
}

QString keyListOf(const JsonValue &setting)
{
    if (setting.isString())
        return setting.toString();
    return QString::fromUtf8(writeJson(setting));
}

QString selectedKeysText(const QString &keyList, const FieldValue &object)
{
    // Without a key list the result is an empty text, not an empty object.
    if (keyList.isEmpty())
        return {};
    const QStringList keys = queryPaths(keyList);
    // Going through the text form lets one filter serve the different kinds of value that can hold
    // an object.
    JsonObjectV2 parsed = JsonObjectV2::fromJsonString(readOnlyObjectText(object));
    if (!parsed.data().isMap())
        return QStringLiteral("{}");
    parsed.removeWhere(
        [&keys](const QString &key, const JsonValue &) { return !keys.contains(key); });
    try {
        return parsed.toString();
    } catch (const std::exception &) {
        return QStringLiteral("{}");
    }
}

QString durationText(qint64 ms)
{
    // Hours are neither padded nor wrapped into days. For 3,723,045 ms the parts are 1, 62 % 60 =
    // 2, 3723 % 60 = 3 and 45 * 1000 = 45000, shown as "1:02:03.045000".
    const qint64 hours = ms / 3'600'000;
    const qint64 minutes = ms / 60'000 % 60;
    const qint64 seconds = ms / 1000 % 60;
    const qint64 micros = ms % 1000 * 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

std::optional<qint64> timeMsOf(const FieldValue &value)
{
    if (isNone(value))
        return std::nullopt;
    if (const ZTDateTime *time = std::get_if<ZTDateTime>(&value)) {
        // For -1500 microseconds this gives -((1500 + 999) / 1000) = -2 ms, where plain division
        // would cut to -1.
        const qint64 micros = time->microsecondsSinceEpoch();
        // Rounded down, also before 1970.
        return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    }
    return ZTMetadataEditorRules::wholeNumberOf(value);
}

QString loginTimeText(const FieldValue &value)
{
    const std::optional<qint64> ms = timeMsOf(value);
    return ms ? ZTFormattersMixin::formatDateTime(*ms) : ZTFormattersMixin::emptyMarker;
}

QString persistTimeText(const FieldValue &value, bool timeOnly, bool isDuration)
{
    const std::optional<qint64> ms = timeMsOf(value);
    if (!ms)
        return ZTFormattersMixin::emptyMarker;
    // The duration flag counts only together with timeOnly; otherwise the value is shown as a full
    // date and time.
    if (!timeOnly)
        return ZTFormattersMixin::formatDateTime(*ms);
    return isDuration ? durationText(*ms) : ZTFormattersMixin::formatTime(*ms);
}

} // namespace zt::ZTMetadataTextRules
