/*
 * Turns metadata field values into the text, number or check state that a widget shows. Apart from
 * the fixed password label, functions taking a field value get its text through rawText(), each
 * with a fallback that suits its result: a zero, "false" or the empty marker. linkedUserId() works
 * on a plain text instead and finds a user id in it.
 */
#include "core/metadata/zt_metadata_value_rules.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/enums/zt_enum_extensions.h"
#include "pkg_core/bool_util.h"
#include "pkg_core/email_address.h"
#include "pkg_core/json_value.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_server_utils/type_helper.h"

#include <cmath>
#include <stdexcept>

namespace zt::ZTMetadataValueRules {

namespace {

const QString kEmpty = ZTFormattersMixin::emptyMarker;

QString orEmptyMarker(const QString &text)
{
    return ZTFormattersMixin::formatEmpty(text);
}

// A date text of the milliseconds, "--" below 1 and for an instant no date-time holds.
template <class Format>
QString instantText(const FieldValue &value, Format format)
{
    // A value without a text reads as "0" and so ends in the marker too. Only out_of_range is
    // caught; other exceptions from the formatter reach the caller.
    const qint64 ms = wholeNumber(value);
    if (ms < 1)
        return kEmpty;
    try {
        return format(ms);
    } catch (const std::out_of_range &) {
        return kEmpty;
    }
}

} // namespace

QString rawText(const FieldValue &value, const QString &fallback)
{
    try {
        // The fallback stands in only for a missing text. An empty text is returned as it is,
        // which is why callers still pass the result to orEmptyMarker().
        return ClientTypeHelper::instance().stringify(value).value_or(fallback);
    } catch (const std::exception &) {
        // A value without a text form (a non-finite real) shows as none.
        return fallback;
    }
}

QString shopFileName(const QString &text, ViewType viewType, const QString &fieldName)
{
    if ((viewType != ViewType::shop && viewType != ViewType::orderLine) || fieldName != u"name")
        return text;
    // Only the last extension counts, and the lookup gets it with its dot. If ".pdf" is a mapped
    // type, "a.b.pdf" becomes "a.b"; an unmapped ending stays.
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0 || FilesWithPreview::getMappedType(text.mid(dot)).isEmpty())
        return text;
    return text.left(dot);
}

QString textInputValue(const FieldValue &value, ViewType viewType, const QString &fieldName)
{
    return orEmptyMarker(shopFileName(rawText(value, kEmpty), viewType, fieldName));
}

QString textInputLabel(const FieldValue &value, ViewType viewType, const QString &fieldName)
{
    // Decided before the value is read, so the label does not even show whether a password is set.
    if (fieldName == u"password")
        return QStringLiteral("//");
    return textInputValue(value, viewType, fieldName);
}

QString textAreaText(const FieldValue &value)
{
    // Annotations go first, so that a text made up of nothing else is handled as empty.
    return orEmptyMarker(removePdflibAnnotations(rawText(value, kEmpty)));
}

QString plainText(const FieldValue &value)
{
    return orEmptyMarker(rawText(value, kEmpty));
}

bool isValidEmail(const QString &text)
{
    return EmailAddresses::isValid(text);
}

QString integerText(const FieldValue &value)
{
    bool ok = false;
    // The whole trimmed text must be a number that fits 64 bits: " 042 " gives "42", while "12.5"
    // or an overflowing number gives "0".
    const qint64 number = rawText(value, QStringLiteral("0")).trimmed().toLongLong(&ok, 10);
    return QString::number(ok ? number : 0);
}

double realValue(const FieldValue &value)
{
    bool ok = false;
    const double number = rawText(value, QStringLiteral("0.0")).trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0.0;
}

QString floatText(const FieldValue &value)
{
    return QString::fromLatin1(formatJsonDouble(realValue(value)));
}

qint64 wholeNumber(const FieldValue &value)
{
    return StringExtension::toInt(rawText(value, QStringLiteral("0")));
}

QString dateText(const FieldValue &value)
{
    return instantText(value, [](qint64 ms) { return ZTFormattersMixin::formatDate(ms); });
}

QString dateTimeText(const FieldValue &value)
{
    return instantText(value, [](qint64 ms) { return ZTFormattersMixin::formatDateTime(ms); });
}

bool checkBoxChecked(const FieldValue &value)
{
    return BoolUtil::parse(rawText(value, QStringLiteral("false")));
}

bool integerCheckBoxChecked(const FieldValue &value)
{
    return wholeNumber(value) > 0;
}

QString localeTextValue(const FieldValue &value, ViewType viewType, const QString &fieldName)
{
    return formatJsonIntlString(textInputValue(value, viewType, fieldName));
}

std::optional<qint64> linkedUserId(const QString &text)
{
    // A text recognised as a link is settled here: if its id cannot be read, it is not tried as a
    // plain record id.
    if (isUserLink(text)) {
        try {
            return recordIdFromUserLink(text);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    if (isRecordId(std::optional<QString>(text)))
        return toRecordId(text);
    return std::nullopt;
}

} // namespace zt::ZTMetadataValueRules
