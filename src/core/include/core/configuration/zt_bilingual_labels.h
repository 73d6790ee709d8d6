#pragma once

#include "l10n/shared_text.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

// Labels, help texts and locale-text values stored with records are bilingual: a JSON object
// from locale code ("en_US", "nl_NL", or the language alone, "en", "nl") to text. A value
// reaches these functions as JSON text, a JsonBlob, a JsonObjectV2 (or a JSON map) or as a
// plain text that is no label and is shown as it is. "--" is the empty label: it counts as
// no text while a fallback is sought, but stands when nothing better exists.

// The text of a label value for a locale code: the locale's own text, else the Dutch one,
// else the English one; a text that is itself a label is resolved again; the result has its
// text-flow annotations removed and "--" inside it made soft hyphens. A plain text comes back
// unchanged, nothing or a value of another kind as the empty text. Never fails.
QString translationFromJsonString(const FieldValue &value, const QString &locale);
QString translationFromJsonString(const JsonBlob &value, const QString &locale);
QString translationFromJsonString(const std::optional<JsonBlob> &value, const QString &locale);

// A JSON text ("{...}") unchanged; any other text as the compact JSON label with that text
// under "en_US" and then "nl_NL" ("--" gives the empty label of a combo box).
QString getLabelString(const QString &text);
// A text that looks like JSON (an object or array that parses) unchanged; any other text as the
// label getLabelString makes of it.
QString formatJsonIntlString(const QString &text);
// A label with the text for both locales, "en_US" first.
JsonObjectV2 getLabelObjectFromString(const QString &text);
// A label from the two texts, keyed "nl_NL" first, then "en_US".
JsonObjectV2 getLabelObject(const QString &english, const QString &dutch);

// The text without the PDF renderer's text-flow annotations ("<?...?>"). Each annotation is
// removed by itself: text between two annotations on a line stays.
QString removePdflibAnnotations(const QString &text);

// The label locales, in order: "en_US", "nl_NL".
const QStringList &supportedLocales();

// The client's English and Dutch texts, for building fixed bilingual labels:
// getLabelObject(appTextEN().apply(), appTextNL().apply()).
const SharedText &appTextEN();
const SharedText &appTextNL();

} // namespace zt
