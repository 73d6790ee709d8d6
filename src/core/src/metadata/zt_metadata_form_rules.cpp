/*
 * Works on the settings that define a metadata field: turns bounds given as text into numbers,
 * reports settings that contradict each other, and writes the JSON Schema fragment describing the
 * values allowed. The functions keep no state and leave the settings passed in as they were.
 * Checks and fragments read numbers through integerOf and decimalOf, where anything unreadable
 * becomes 0. numberBounds decides for both checkNumber and numberInputValidation which limits
 * apply, so a form's check and its fragment agree.
 */
#include "core/metadata/zt_metadata_forms.h"

#include <QRegularExpression>

#include <cmath>

namespace zt::ZTMetadataFormRules {

namespace {

using namespace Qt::StringLiterals;

// A value's text form: a text as it is, a number or flag as written, none as "null".
QString textOf(const JsonValue &value)
{
    if (const QString *text = value.stringIf())
        return *text;
    if (value.isNull() || value.isBool() || value.isNumber())
        return value.toDisplayString();
    return {};
}

QString decimalText(double value)
{
    return JsonValue(value).toDisplayString();
}

CorvaneValidationError finding(const QString &key, const QString &message)
{
    CorvaneValidationError error;
    error.instancePath = u"/"_s + key;
    error.message = message;
    return error;
}

bool isBlankOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == u"--";
}

JsonObjectV2 normaliseBounds(const JsonObjectV2 &settings, const QString &minimum,
                             const QString &maximum, bool decimal)
{
    JsonObjectV2 copy = JsonObjectV2::fromJsonString(settings.toString());
    for (const QString &key : {minimum, maximum}) {
        const JsonValue value = copy[key];
        // Only text is converted, so "12" becomes 12 and "abc" becomes 0. Numbers, nulls and
        // absent bounds stay as they are; converting those too would write a 0 where nothing was
        // set.
        if (!value.isString())
            continue;
        if (decimal)
            copy.set(key, decimalOf(value));
        else
            copy.set(key, integerOf(value));
    }
    return copy;
}

} // namespace

JsonValue typeOrNull(const QString &type, bool orNull)
{
    if (!orNull)
        return type;
    JsonValue list = JsonValue::newList();
    list.listIf()->push_back(type);
    list.listIf()->push_back(u"null"_s);
    return list;
}

bool emptyAllowed(const JsonObjectV2 &settings)
{
    // isBool() makes this strict: only a true flag counts, not a text or number that toBool()
    // might read as one.
    return settings[u"emptyAllowed"].toBool(false) && settings[u"emptyAllowed"].isBool();
}

// Null, flags, lists and text that is no whole number give 0. The text "12.5" gives 0 here too,
// while integerOfText of the editor rules would cut it to 12.
qint64 integerOf(const JsonValue &value)
{
    bool ok = false;
    const qint64 number = textOf(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

// Only the decimal point is read: "2.5" gives 2.5, but "2,5" gives 0, as the comma isn't undone
// here.
double decimalOf(const JsonValue &value)
{
    bool ok = false;
    const double number = textOf(value).trimmed().toDouble(&ok);
    // "nan" and "inf" read as numbers but are none a bound can be.
    return ok && std::isfinite(number) ? number : 0.0;
}

JsonObjectV2 normaliseTextSettings(const JsonObjectV2 &settings)
{
    return normaliseBounds(settings, u"minimumLength"_s, u"maximumLength"_s, false);
}

JsonObjectV2 normaliseNumberSettings(const JsonObjectV2 &settings, bool decimal)
{
    return normaliseBounds(settings, u"minimumValue"_s, u"maximumValue"_s, decimal);
}

// Every test runs, so one call can report several findings. With minimum 5, maximum 3 and default
// "abcd", the bounds contradict each other and the default is both too short and too long, which
// makes three.
CorvaneValidationResult checkText(const CorvaneText &texts, const JsonObjectV2 &settings)
{
    CorvaneValidationResult result;
    const qint64 min = integerOf(settings[u"minimumLength"]);
    const qint64 max = integerOf(settings[u"maximumLength"]);
    const QString def = settings[u"defaultValue"].toString();
    if (max != 0 && max < min)
        result.report.append(
            finding(u"minimumLength"_s, texts.formNumberSmallerThan(QString::number(max))));
    if (min > 0 && !def.isEmpty() && def.size() < min)
        result.report.append(
            finding(u"defaultValue"_s, texts.formTextAtLeast(QString::number(min))));
    // The message needs the first length that is refused, so a maximum of 10 is worded as shorter
    // than 11.
    if (max > 0 && !def.isEmpty() && def.size() > max)
        result.report.append(
            finding(u"defaultValue"_s, texts.formTextShorterThan(QString::number(max + 1))));
    const QString pattern = settings[u"pattern"].toString();
    if (!pattern.isEmpty() && !QRegularExpression(pattern).isValid())
        result.report.append(finding(u"pattern"_s, texts.formValidRegularExpression()));
    return result;
}

// Two zeros mean no bounds. (0, 10) turns both on, so 0 is then a real minimum. (5, 0) has only a
// minimum, since a maximum of 0 counts as none; (10, 5) also has only a minimum, as no value could
// meet both.
NumberBounds numberBounds(double minimum, double maximum)
{
    return {.minimum = minimum != 0 || maximum != 0, .maximum = maximum != 0 && maximum >= minimum};
}

CorvaneValidationResult checkNumber(const CorvaneText &texts, const JsonObjectV2 &settings,
                                    bool decimal)
{
    CorvaneValidationResult result;
    const auto read = [decimal](const JsonValue &value) {
        return decimal ? decimalOf(value) : double(integerOf(value));
    };
    const auto text = [decimal](double value) {
        return decimal ? decimalText(value) : QString::number(qint64(value));
    };
    const bool exMin = settings[u"exclusiveMinimumValue"].toBool(false);
    const bool exMax = settings[u"exclusiveMaximumValue"].toBool(false);
    // A default that is absent or unreadable is checked as 0, so a minimum of 5 without a default
    // yields a finding.
    const double def = read(settings[u"defaultValue"]);
    const double min = read(settings[u"minimumValue"]);
    const double max = read(settings[u"maximumValue"]);
    const NumberBounds bounds = numberBounds(min, max);
    // For minimum 10, maximum 5 and default 7 this reports the minimum, and the next test the
    // default; the maximum test is skipped, as numberBounds turned that bound off.
    if (min > max && max != 0)
        result.report.append(finding(u"minimumValue"_s, texts.formNumberSmallerThan(text(max))));
    if (bounds.minimum && (exMin ? def <= min : def < min))
        result.report.append(finding(u"defaultValue"_s, texts.formNumberLargerThan(text(min))));
    if (bounds.maximum && (exMax ? def >= max : def > max))
        result.report.append(finding(u"defaultValue"_s, texts.formNumberSmallerThan(text(max))));
    return result;
}

// The default has the form "workflow,script", and only the part before the first comma is tested;
// the script is read from its own setting. A value that isn't text counts as "--", thus as not
// filled in.
CorvaneValidationResult checkWorkflow(const CorvaneText &texts, const JsonObjectV2 &settings)
{
    CorvaneValidationResult result;
    const JsonValue workflow = settings[u"defaultValue"];
    const QString stored = workflow.isString() ? workflow.toString() : u"--"_s;
    if (isBlankOrNone(stored.section(u',', 0, 0)))
        result.report.append(finding(u"defaultValue"_s, texts.selectSomethingFirst()));
    const JsonValue script = settings[u"script"];
    if (isBlankOrNone(script.isString() ? script.toString() : u"--"_s))
        result.report.append(finding(u"script"_s, texts.formEnterSomethingFirst()));
    return result;
}

// Replaces whatever followed the first comma by the current script: "Flow,old" with script "new"
// becomes "Flow,new", and running it again changes nothing. Without a script the comma goes too,
// and a workflow of "--" leaves an empty default, so no script is kept without its workflow.
JsonObjectV2 composeWorkflowDefault(const JsonObjectV2 &settings)
{
    JsonObjectV2 composed = JsonObjectV2::fromJsonString(settings.toString());
    const QString stored = settings[u"defaultValue"].toString();
    if (stored.isEmpty())
        return composed;
    // The workflow editor reports the whole stored value; its workflow is what precedes ",".
    const QString workflow = stored.section(u',', 0, 0).trimmed();
    const QString script = settings[u"script"].toString();
    if (isBlankOrNone(workflow))
        composed.set(u"defaultValue"_s, QString());
    else if (script.isEmpty())
        composed.set(u"defaultValue"_s, workflow);
    else
        composed.set(u"defaultValue"_s, QString(workflow + u',' + script));
    return composed;
}

// Only text holding a JSON object is converted: {"a":1} becomes an object, while "[1]" and "5"
// parse but stay text. Values that aren't text pass through.
JsonValue jsonPropertyDefault(const JsonValue &value)
{
    const QString *text = value.stringIf();
    if (!text)
        return value;
    try {
        const JsonValue parsed = parseJson(*text);
        if (parsed.isMapLike())
            return JsonObjectV2::fromMap(parsed);
    } catch (const JsonError &) {
        // Not JSON: the text stays what the user wrote.
    }
    return value;
}

QString jsonPropertyValueText(const JsonValue &value)
{
    const JsonValue object = jsonPropertyDefault(value);
    if (!object.isMapLike())
        return u"{}"_s;
    return object.toObject().toString();
}

JsonObjectV2 textInputValidation(const JsonObjectV2 &settings)
{
    const qint64 min = integerOf(settings[u"minimumLength"]);
    const qint64 max = integerOf(settings[u"maximumLength"]);
    const JsonValue pattern = settings[u"pattern"];
    JsonValue alternatives = JsonValue::newList();
    // An optional text may be null or empty. Empty needs its own alternative with a maximum length
    // of 0, since a minimum length or pattern in the main one could refuse it.
    if (emptyAllowed(settings)) {
        JsonObjectV2 none;
        none.set(u"type"_s, u"null"_s);
        alternatives.listIf()->push_back(none);
        JsonObjectV2 empty;
        empty.set(u"type"_s, u"string"_s);
        empty.set(u"maxLength"_s, qint64(0));
        alternatives.listIf()->push_back(empty);
    }
    JsonObjectV2 main;
    main.set(u"type"_s, u"string"_s);
    // A settings object without a pattern writes null: the server's dialect decides.
    if (!(pattern.isString() && pattern.toString().isEmpty()))
        main.set(u"pattern"_s, pattern);
    if (min != 0 || max != 0) {
        main.set(u"minLength"_s, min);
        // A maximum of 0 is no maximum: written, it would refuse every text.
        if (max > 0)
            main.set(u"maxLength"_s, max);
    }
    alternatives.listIf()->push_back(main);
    JsonObjectV2 fragment;
    fragment.set(u"anyOf"_s, alternatives);
    return fragment;
}

// An optional address may be null but not an empty text, as the minimum length of 6 applies in
// either case. An empty default, which that length would refuse, is left out of the fragment.
JsonObjectV2 eMailInputValidation(const JsonObjectV2 &settings)
{
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, typeOrNull(u"string"_s, emptyAllowed(settings)));
    const JsonValue def = settings[u"defaultValue"];
    if (!def.isNull() && !(def.isString() && def.toString().isEmpty()))
        fragment.set(u"default"_s, def);
    fragment.set(u"format"_s, u"email"_s);
    fragment.set(u"minLength"_s, qint64(6));
    fragment.set(u"maxLength"_s, qint64(127));
    fragment.set(u"additionalProperties"_s, false);
    return fragment;
}

JsonObjectV2 numberInputValidation(const JsonObjectV2 &settings, bool decimal)
{
    const auto number = [decimal](const JsonValue &value) {
        return decimal ? JsonValue(decimalOf(value)) : JsonValue(integerOf(value));
    };
    const double min = decimal ? decimalOf(settings[u"minimumValue"])
                               : double(integerOf(settings[u"minimumValue"]));
    const double max = decimal ? decimalOf(settings[u"maximumValue"])
                               : double(integerOf(settings[u"maximumValue"]));
    // Bounds are judged as doubles but written by number(), so an integer field gets integer
    // limits. Minimum "5" without a maximum writes a minimum of 5 and no maximum keys.
    const NumberBounds bounds = numberBounds(min, max);
    JsonObjectV2 fragment;
    fragment.set(u"type"_s,
                 typeOrNull(decimal ? u"number"_s : u"integer"_s, emptyAllowed(settings)));
    // The exclusive flags go as stored, null when absent: the server's dialect decides.
    if (bounds.minimum) {
        fragment.set(u"minimum"_s, number(settings[u"minimumValue"]));
        fragment.set(u"exclusiveMinimum"_s, settings[u"exclusiveMinimumValue"]);
    }
    if (bounds.maximum) {
        fragment.set(u"maximum"_s, number(settings[u"maximumValue"]));
        fragment.set(u"exclusiveMaximum"_s, settings[u"exclusiveMaximumValue"]);
    }
    fragment.set(u"default"_s, number(settings[u"defaultValue"]));
    fragment.set(u"additionalProperties"_s, false);
    return fragment;
}

JsonObjectV2 dateInputValidation(const JsonObjectV2 &settings)
{
    const bool orNull = emptyAllowed(settings);
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, typeOrNull(u"integer"_s, orNull));
    fragment.set(u"default"_s, settings[u"defaultValue"]);
    fragment.set(u"additionalProperties"_s, false);
    // A required date refuses 0, which is what timestampOf gives for none, and with it every
    // moment before 1970; an optional date carries no minimum.
    if (!orNull)
        fragment.set(u"minimum"_s, qint64(1));
    return fragment;
}

JsonObjectV2 checkBoxInputValidation(const JsonObjectV2 &settings, const QString &type)
{
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, type);
    fragment.set(u"default"_s, settings[u"defaultValue"]);
    fragment.set(u"additionalProperties"_s, false);
    return fragment;
}

JsonObjectV2 linkInputValidation(const JsonObjectV2 &settings)
{
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, typeOrNull(u"integer"_s, emptyAllowed(settings)));
    fragment.set(u"default"_s, settings[u"defaultValue"]);
    fragment.set(u"additionalProperties"_s, false);
    return fragment;
}

// The integer type belongs to the items; the field itself is an array. uniqueItems refuses the
// same number twice: [3,7] passes, [3,3] doesn't.
JsonObjectV2 dnaLinksInputValidation(const JsonObjectV2 &settings)
{
    JsonObjectV2 items;
    items.set(u"type"_s, u"integer"_s);
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, typeOrNull(u"array"_s, emptyAllowed(settings)));
    fragment.set(u"items"_s, items);
    fragment.set(u"uniqueItems"_s, true);
    fragment.set(u"default"_s, settings[u"defaultValue"]);
    fragment.set(u"additionalProperties"_s, false);
    return fragment;
}

// Takes no settings, so the fragment depends on the two arguments alone. The additional flag
// matters for object types, where true admits keys that the fragment doesn't name.
JsonObjectV2 fixedInputValidation(const JsonValue &type, bool additional)
{
    JsonObjectV2 fragment;
    fragment.set(u"type"_s, type);
    fragment.set(u"additionalProperties"_s, additional);
    return fragment;
}

} // namespace zt::ZTMetadataFormRules
