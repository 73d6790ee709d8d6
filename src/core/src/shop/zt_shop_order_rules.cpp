/*
 * Turns settings and stored field values into what an order input needs: the text and number to
 * show, its bounds, a warning and the amount to order. The functions keep no state. Settings pass
 * through settingText and numbers through integerOf, so texts and integers are read alike, and
 * each caller picks its own substitute for what cannot be read.
 */
#include "core/shop/zt_shop_order_rules.h"

#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "l10n/corvane_text.h"
#include "protocol/records/entity_records.h"

namespace zt::ZTShopOrderRules {

namespace {

// Surrounding blanks are ignored, but the rest must be one whole number that fits 64 bits: " 12 "
// gives 12, while "2.5", "" and an overflowing text give none.
std::optional<qint64> integerOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

// None stands for a null value alone. An empty text is returned as such, so a fallback given with
// value_or does not replace it.
std::optional<QString> settingText(const JsonBlob &settings, QStringView key)
{
    const JsonValue value = settings.getField(key);
    if (value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    return value.toDisplayString();
}

// A stored value wins if the input stores its amount; otherwise "defaultValue" applies, and then
// the fallback.
QString amountText(const FieldValue &stored, const JsonBlob &settings, bool storesAmount,
                   const QString &fallback)
{
    if (storesAmount && !isNone(stored))
        return ZTMetadataValueRules::rawText(stored, QString());
    return settingText(settings, u"defaultValue").value_or(fallback);
}

qint64 shownNumber(const FieldValue &stored, const JsonBlob &settings, bool storesAmount)
{
    return integerOf(amountText(stored, settings, storesAmount, QStringLiteral("0"))).value_or(0);
}

// Absent and unreadable bounds both give 0.
qint64 inputBound(const JsonBlob &settings, QStringView key)
{
    const std::optional<QString> text = settingText(settings, key);
    return text ? integerOf(*text).value_or(0) : 0;
}

// The substitute is 1, but a readable 0 or negative minimum is kept.
qint64 minValue(const JsonBlob &settings)
{
    const std::optional<QString> text = settingText(settings, u"minimumValue");
    return text ? integerOf(*text).value_or(1) : 1;
}

// Starts from the setting and lets the record override it. A result below 1 means no upper limit
// to orderWarning.
qint64 maxValue(const JsonBlob &settings, const IDatabaseObject &record,
                const IMetadataDefinitionLookup &definitions)
{
    qint64 limit = kDefaultMaximum;
    const JsonValue setting = settings.getField(u"maximumValue");
    // A stored integer 0 lifts the maximum; the text "0" is the default.
    if (setting.isInt())
        limit = setting.toInt();
    else if (const std::optional<QString> text = settingText(settings, u"maximumValue");
             text && !text->isEmpty() && *text != u"0")
        limit = integerOf(*text).value_or(kDefaultMaximum);
    for (const RecordPtr<CorvaneMetadataDefinition> &definition :
         definitions.findAllByInputType(QStringLiteral("ShopOrderAmountLimitInput"))) {
        if (!definition->active || !record.hasMetadataDefinitionId(*definition))
            continue;
        const FieldValue value = record.getField(definition->name);
        if (isNone(value))
            continue;
        // The first active definition with a value on the record decides, even if it is higher
        // than the setting. With a setting of 10, a record value of "25" gives 25, and an
        // unreadable one leaves 10.
        return integerOf(ZTMetadataValueRules::rawText(value, QString())).value_or(limit);
    }
    return limit;
}

// Unreadable input counts as 0 and so falls below a minimum of 1. For bounds 1 and 5, "7" gives
// the maximum warning and "5" none.
std::optional<QString> orderWarning(const QString &entered, qint64 minimum, qint64 maximum)
{
    const qint64 amount = integerOf(entered).value_or(0);
    const CorvaneText &texts = CorvaneText::current();
    if (amount < minimum)
        return texts.shopOrderMinimum(QString::number(minimum));
    if (maximum >= 1 && amount > maximum)
        return texts.shopOrderMaximum(QString::number(maximum));
    return std::nullopt;
}

int enteredAmount(const QString &entered)
{
    // Unreadable input orders 1 here. Clamping comes before the cast, so the value fits an int:
    // "5000000" gives 1000000.
    return int(std::clamp<qint64>(integerOf(entered).value_or(1), -1'000'000, 1'000'000));
}

// Accepts a positive id stored as integer or text; "12" gives 12, "0" none.
std::optional<qint64> trunkFolderId(const FieldValue &stored)
{
    if (const auto *number = std::get_if<qint64>(&stored))
        return *number > 0 ? std::optional(*number) : std::nullopt;
    if (const auto *text = std::get_if<QString>(&stored)) {
        const std::optional<qint64> id = integerOf(*text);
        if (id && *id > 0)
            return id;
    }
    return std::nullopt;
}

QString folderPath(const QStringList &names)
{
    QString path;
    for (const QString &name : names) {
        // Tests the path, not the position, so leading empty names add no slash: "", "a", "b"
        // gives "a/b".
        if (!path.isEmpty())
            path += u'/';
        path += name;
    }
    return path;
}

} // namespace zt::ZTShopOrderRules
