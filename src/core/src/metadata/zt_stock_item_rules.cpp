/*
 * Lets one field that stores a map with four stock keys be edited as four separate fields.
 * pseudoDefinitions() describes these fields, formRecordOf() spreads the stored map over a form
 * record, and valueOf() gathers the record into a map again. valueOfStored() gives the stored
 * value the same shape. Other keys in the stored map are not carried over.
 */
#include "core/metadata/zt_stock_item_rules.h"

#include "pkg_core/json_object_v2.h"
#include "pkg_server_utils/type_helper.h"

namespace zt::ZTStockItemRules {

namespace {

struct PseudoField
{
    const char *key;
    const char *inputType;
    const char *valueType;
    const char *sortKey;
    const char *english;
    const char *dutch;
};

// The keys here must match those of keys(), which the reading and writing functions use. The sort
// keys rise in table order, so sorting by them keeps that order.
const PseudoField kFields[] = {
    {"actual", "IntegerInput", "int", "Z01", "Quantity", "Aantal"},
    {"minimum", "IntegerInput", "int", "Z02", "Minimum value", "Minimum waarde"},
    {"contents", "IntegerInput", "int", "Z03", "Packing contents", "Verpakking/inhoud"},
    {"packing", "ComboBox", "String", "Z04", "Packing unit", "Verpakkings--eenheid"},
};

// Shared by valueOf() and valueOfStored(), so both set the same keys in the same order, whatever
// the source holds.
JsonBlob withKeys(const std::function<JsonValue(const QString &)> &valueOf)
{
    JsonBlob out;
    for (const QString &key : keys())
        out.setField(key, valueOf(key));
    return out;
}

} // namespace

const QList<QString> &keys()
{
    static const QList<QString> all{QStringLiteral("actual"), QStringLiteral("minimum"),
                                    QStringLiteral("contents"), QStringLiteral("packing")};
    return all;
}

QList<CorvaneMetadataDefinition> pseudoDefinitions(const CorvaneMetadataDefinition &field)
{
    QList<CorvaneMetadataDefinition> out;
    for (const PseudoField &f : kFields) {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.name = QString::fromLatin1(f.key);
        d.inputType = QString::fromLatin1(f.inputType);
        d.valueType = QString::fromLatin1(f.valueType);
        d.sortKey = QString::fromLatin1(f.sortKey);
        JsonBlob label;
        label.setField(QStringLiteral("en_US"), JsonValue(QString::fromUtf8(f.english)));
        label.setField(QStringLiteral("nl_NL"), JsonValue(QString::fromUtf8(f.dutch)));
        d.label = label;
        // Only the packing field takes over the settings of the real field; the integer fields
        // keep those of the empty definition.
        if (d.name == u"packing")
            d.settings = field.settings;
        out.append(std::move(d));
    }
    return out;
}

std::optional<JsonBlob> storedMapOf(const FieldValue &stored)
{
    try {
        if (const auto *blob = std::get_if<JsonBlob>(&stored))
            return *blob;
        if (const auto *object = std::get_if<JsonObjectV2>(&stored);
            object && object->data().isMap())
            return JsonBlob::fromMap(object->data());
        if (const auto *json = std::get_if<JsonValue>(&stored); json && json->isMap())
            return JsonBlob::fromMap(*json);
        // Leading white space is allowed before the brace. A text that fails to parse ends in the
        // catch below and counts as no map, like a list or a number.
        if (const auto *text = std::get_if<QString>(&stored);
            text && text->trimmed().startsWith(u'{'))
            return JsonBlob::fromString(*text);
    } catch (const std::exception &) {
        // A text that is no object holds no stock record.
    }
    return std::nullopt;
}

std::shared_ptr<IDatabaseObject> formRecordOf(const FieldValue &stored)
{
    std::shared_ptr<IDatabaseObject> form =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    if (const std::optional<JsonBlob> map = storedMapOf(stored)) {
        for (const QString &key : keys()) {
            const JsonValue value = map->getField(key);
            // A null or missing key is not set, so the form record keeps what it was created with
            // for that field.
            if (!value.isNull())
                form->setField(key, fieldValueFromJson(value));
        }
    }
    return form;
}

JsonBlob valueOf(const IDatabaseObject &form)
{
    return withKeys([&form](const QString &key) {
        return ClientTypeHelper::instance().jsonify(form.getField(key));
    });
}

JsonBlob valueOfStored(const FieldValue &stored)
{
    const std::optional<JsonBlob> map = storedMapOf(stored);
    // Without a stored map the result is a blob with no keys set, not one with four null values.
    if (!map)
        return JsonBlob();
    return withKeys([&map](const QString &key) { return map->getField(key); });
}

} // namespace zt::ZTStockItemRules
