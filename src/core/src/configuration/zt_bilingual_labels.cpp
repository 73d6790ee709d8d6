/*
 * Turns label values into display text for a locale, and builds two-language labels from plain
 * text. Label objects, in whatever wrapper they come, are unwrapped by translationFromJsonString
 * and end in resolve, which tries the asked locale, then Dutch, then English. Text that is itself
 * a JSON object is resolved again with the same locale.
 */
#include "core/configuration/zt_bilingual_labels.h"

#include "l10n/corvane_text.h"
#include "pkg_core/logging.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_locale_names.h"

#include <QRegularExpression>

#include <exception>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

const QString &kDutch = ZTLocaleNames::dutch;
const QString &kEnglish = ZTLocaleNames::english;
const QString kEmptyLabel = u"--"_s;

Logger &labelLogger()
{
    static Logger &instance = Logger::get(u"ZTBilingualLabels"_s);
    return instance;
}

bool isJsonText(const QString &text)
{
    // Only the outer characters are tested, so leading or trailing white space makes a JSON text
    // count as plain text.
    return text.startsWith(u'{') && text.endsWith(u'}');
}

bool isNoText(const std::optional<QString> &text)
{
    // The "--" placeholder counts as missing, so that resolve goes on to the next language.
    return !text || text->isEmpty() || *text == kEmptyLabel;
}

// The text under a key; a value that is no text is written as JSON text, null counts as none.
std::optional<QString> textUnder(const JsonObjectV2 &label, const QString &key)
{
    const JsonValue value = label.getField(key);
    if (value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(writeJson(value));
}

// The text of one locale: the code itself, else each of its parts ("nl_NL": "nl", then "NL").
std::optional<QString> lookup(const JsonObjectV2 &label, const QString &locale)
{
    try {
        if (label.containsKey(locale))
            return textUnder(label, locale);
        // The first part present as a key decides: a null under "nl" ends the search without a
        // look at "NL".
        for (const QString &part : locale.split(u'_')) {
            if (!part.isEmpty() && label.containsKey(part))
                return textUnder(label, part);
        }
        return std::nullopt;
    } catch (const std::exception &error) {
        labelLogger().log(Level::WARNING,
                          u"Cannot read a label: "_s + QString::fromUtf8(error.what()));
        // An empty text still lets resolve try its fallback languages, so one unreadable entry
        // does not end the search.
        return QString();
    }
}

QString resolve(const JsonObjectV2 &label, const QString &locale)
{
    std::optional<QString> text = lookup(label, locale);
    const auto fallBackTo = [&](const QString &other) {
        // A locale equal to the fallback has been looked up already.
        if (!isNoText(text) || locale == other)
            return;
        std::optional<QString> found = lookup(label, other);
        // A placeholder found here is kept too: with "--" under Dutch and no English entry the
        // result is "--", while an English "Size" would replace it.
        if (found)
            text = std::move(found);
    };
    fallBackTo(kDutch);
    fallBackTo(kEnglish);
    if (!text)
        return QString();
    if (isJsonText(*text))
        return translationFromJsonString(*text, locale);
    return StringExtension::resolveSoftHyphen(removePdflibAnnotations(*text));
}

} // namespace

QString translationFromJsonString(const FieldValue &value, const QString &locale)
{
    // Plain text is returned untouched; annotations and soft hyphens are handled only for text out
    // of a label object.
    if (const auto *text = std::get_if<QString>(&value))
        return isJsonText(*text) ? resolve(JsonObjectV2::fromJsonString(*text), locale) : *text;
    if (const auto *blob = std::get_if<JsonBlob>(&value))
        return translationFromJsonString(*blob, locale);
    if (const auto *object = std::get_if<JsonObjectV2>(&value))
        return resolve(*object, locale);
    if (const auto *json = std::get_if<JsonValue>(&value); json && json->isMap())
        return resolve(JsonObjectV2(*json), locale);
    return QString();
}

QString translationFromJsonString(const JsonBlob &value, const QString &locale)
{
    return resolve(JsonObjectV2(value.value()), locale);
}

QString translationFromJsonString(const std::optional<JsonBlob> &value, const QString &locale)
{
    return value ? translationFromJsonString(*value, locale) : QString();
}

QString getLabelString(const QString &text)
{
    // A label already in JSON form passes through, or it would be wrapped in a second label.
    if (isJsonText(text))
        return text;
    return getLabelObjectFromString(text).toString();
}

QString formatJsonIntlString(const QString &text)
{
    return looksLikeJson(text) ? text : getLabelString(text);
}

JsonObjectV2 getLabelObjectFromString(const QString &text)
{
    JsonObjectV2 label;
    // One text serves both languages, so either locale finds it.
    label.set(kEnglish, text);
    label.set(kDutch, text);
    return label;
}

JsonObjectV2 getLabelObject(const QString &english, const QString &dutch)
{
    JsonObjectV2 label;
    label.set(kDutch, dutch);
    label.set(kEnglish, english);
    return label;
}

QString removePdflibAnnotations(const QString &text)
{
    // Most labels hold none: they skip the expression, which long option lists feel.
    if (!text.contains(u"<?"))
        return text;
    // The lazy ".*?" ends at the nearest "?>": "<?a?>x<?b?>" leaves "x", where a greedy match
    // would remove it all.
    static const QRegularExpression annotation(u"<\\?.*?\\?>"_s);
    QString out = text;
    return out.remove(annotation);
}

const QStringList &supportedLocales()
{
    static const QStringList locales{ZTLocaleNames::english, ZTLocaleNames::dutch};
    return locales;
}

const SharedText &appTextEN()
{
    return CorvaneText::of(CorvaneText::Language::en);
}

const SharedText &appTextNL()
{
    return CorvaneText::of(CorvaneText::Language::nl);
}

} // namespace zt
