/*
 * Works out what an order cell of a campaign item shows and whether it can be changed, from the
 * item record, the edits still being saved and the definition behind the cell. cellOf picks the
 * kind of cell, and face then reads the item through CellReader, which puts a pending value before
 * the record's. Where a field gives no usable value, the definition's settings and then the
 * constants below fill in. The dialog ranges use the same settings, but amountDialogRange reads
 * the record itself and so does not see a pending edit. No state is kept between calls.
 */
#include "core/campaign/zt_campaign_order_cells.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

namespace {

constexpr qint64 kDefaultAmount = 10;
// Stands in for a missing maximumValue setting, in the amount cell and in both dialog ranges.
constexpr qint64 kDefaultMaximum = 10;
constexpr qint64 kMaximumCeiling = 9999999;

// Text that is empty, has a fraction or does not fit 64 bits gives nullopt instead of 0, so the
// caller's fallback applies: " 12 " gives 12, "12.5" gives nothing.
std::optional<qint64> integerOfText(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A double is cut toward zero, so 2.9 reads as 2, while the text "2.9" reads as nothing. A bool or
// any other kind of value gives nullopt.
std::optional<qint64> integerOfValue(const FieldValue &value)
{
    if (const qint64 *n = std::get_if<qint64>(&value))
        return *n;
    if (const double *d = std::get_if<double>(&value))
        return qint64(*d);
    if (const QString *text = std::get_if<QString>(&value))
        return integerOfText(*text);
    return std::nullopt;
}

// Numbers are not taken as flags: a stored 1 or the text "1" gives nullopt and leaves the choice
// to the caller's default, while " TRUE " gives true.
std::optional<bool> boolOfValue(const FieldValue &value)
{
    if (const bool *flag = std::get_if<bool>(&value))
        return *flag;
    if (const QString *text = std::get_if<QString>(&value)) {
        const QString t = text->trimmed().toLower();
        if (t == u"true")
            return true;
        if (t == u"false")
            return false;
    }
    return std::nullopt;
}

// One cell's reading of the item: the pending value of a field over the record's.
class CellReader
{
public:
    explicit CellReader(const ZTCampaignCellInputs &in)
        : m_in(in)
    {}

    // A pending entry wins even when its value is of a kind the reader cannot use; the record is
    // then not asked, and the caller's default applies.
    FieldValue field(QStringView name) const
    {
        const QString key = name.toString();
        const auto pending = m_in.pending.constFind(key);
        if (pending != m_in.pending.cend())
            return *pending;
        return m_in.item ? m_in.item->getField(key) : FieldValue{};
    }
    std::optional<qint64> integer(QStringView name) const { return integerOfValue(field(name)); }
    std::optional<bool> flag(QStringView name) const { return boolOfValue(field(name)); }
    // Whether the store orders the item: its flag, else the order definition's default, else yes.
    bool ordered() const
    {
        // The own flag may be a pending one, so unticking an item disables its amount cell before
        // the save has settled.
        if (const std::optional<bool> own = flag(ZTCampaignFields::itemOrder))
            return *own;
        return m_in.item ? isItemOrdered(*m_in.item, m_in.orderDefinition) : true;
    }
    // A missing or unreadable flag counts as not fixed; the definition's default is not asked
    // here.
    bool fixed() const { return flag(ZTCampaignFields::itemOrderAmountFixed).value_or(false); }

private:
    // Only a reference is kept, so the inputs must outlive the reader; face uses it within its own
    // call.
    const ZTCampaignCellInputs &m_in;
};

std::optional<bool> boolSetting(const CorvaneMetadataDefinition *definition, QStringView key)
{
    if (!definition)
        return std::nullopt;
    const JsonValue value = definition->settings.getField(key);
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return boolOfValue(FieldValue(value.toString()));
    return std::nullopt;
}

} // namespace

ZTCampaignOrderCell ZTCampaignOrderCells::cellOf(const QString &fieldName,
                                                 const QString &componentTag)
{
    // Field name and component must both match. The same field under another component is no order
    // cell, and face gives it an untouched face.
    const bool integer = componentTag == ZTComponentTags::metadataViewerIntegerInput;
    const bool checkBox = componentTag == ZTComponentTags::metadataViewerCheckBox;
    if (integer && fieldName == ZTCampaignFields::itemOrderAmountOriginal)
        return ZTCampaignOrderCell::originalAmount;
    if (integer && fieldName == ZTCampaignFields::itemOrderAmount)
        return ZTCampaignOrderCell::amount;
    if (integer && fieldName == ZTCampaignFields::itemOrderAmountMaximum)
        return ZTCampaignOrderCell::maximum;
    if (checkBox && fieldName == ZTCampaignFields::itemOrder)
        return ZTCampaignOrderCell::order;
    if (checkBox && fieldName == ZTCampaignFields::itemOrderAmountFixed)
        return ZTCampaignOrderCell::fixed;
    return ZTCampaignOrderCell::none;
}

// The setting may be a JSON number or a text: 10, 10.0 and "10" all give 10. No definition, or an
// unusable value, gives nullopt, which callers chain with value_or.
std::optional<qint64> ZTCampaignOrderCells::setting(const CorvaneMetadataDefinition *definition,
                                                    QStringView key)
{
    if (!definition)
        return std::nullopt;
    const JsonValue value = definition->settings.getField(key);
    if (value.isInt())
        return value.toInt();
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isString())
        return integerOfText(value.toString());
    return std::nullopt;
}

std::optional<qint64> ZTCampaignOrderCells::integerOf(const CorvaneFile &item, const QString &field)
{
    return integerOfValue(item.getField(field));
}

std::pair<qint64, qint64>
ZTCampaignOrderCells::amountDialogRange(const CorvaneMetadataDefinition *definition,
                                        const CorvaneFile &item)
{
    const qint64 minimum = setting(definition, u"minimumValue").value_or(0);
    // The item's own maximum can only widen the range: with a setting of 10, an own maximum of 25
    // gives 25, and one of 5 still gives 10.
    const qint64 maximum =
        std::max(setting(definition, u"maximumValue").value_or(kDefaultMaximum),
                 integerOf(item, ZTCampaignFields::itemOrderAmountMaximum.toString()).value_or(0));
    return {minimum, maximum};
}

// The range comes from the definition alone, so it is the same for all its items; without a
// definition it is 0 to 10.
std::pair<qint64, qint64>
ZTCampaignOrderCells::maximumDialogRange(const CorvaneMetadataDefinition *definition)
{
    return {setting(definition, u"minimumValue").value_or(0),
            setting(definition, u"maximumValue").value_or(kDefaultMaximum)};
}

ZTCampaignCellFace ZTCampaignOrderCells::face(ZTCampaignOrderCell cell,
                                              const ZTCampaignCellInputs &in,
                                              const SharedText &texts)
{
    ZTCampaignCellFace face;
    face.cell = cell;
    if (!in.item || cell == ZTCampaignOrderCell::none)
        return face;
    const CellReader read(in);
    switch (cell) {
    case ZTCampaignOrderCell::originalAmount: {
        // A missing original takes the amount, so it never warns: no original and amount 8 shows 8
        // plainly, while original 5 and amount 8 shows 5 with the warning.
        const qint64 amount = read.integer(ZTCampaignFields::itemOrderAmount).value_or(0);
        const qint64 original =
            read.integer(ZTCampaignFields::itemOrderAmountOriginal).value_or(amount);
        face.value = QString::number(original);
        face.warning = original != amount;
        face.disabled = in.cellDisabled;
        break;
    }
    case ZTCampaignOrderCell::amount: {
        // The default serves twice, as the value shown for a missing amount and as the maximum of
        // an item without its own. With no fields and no settings both are 10.
        const qint64 fallback = setting(in.definition, u"defaultValue").value_or(kDefaultAmount);
        const qint64 ownMaximum =
            read.integer(ZTCampaignFields::itemOrderAmountMaximum).value_or(fallback);
        // An own maximum below 1 counts as not set: own 0 with a maximumValue of 50 gives 50.
        face.maximum = ownMaximum >= 1
                           ? ownMaximum
                           : setting(in.definition, u"maximumValue").value_or(kDefaultMaximum);
        const qint64 definitionMinimum = setting(in.definition, u"minimumValue").value_or(0);
        const qint64 ownMinimum =
            read.integer(ZTCampaignFields::itemOrderAmountMinimum).value_or(definitionMinimum);
        // Unlike the maximum, an own 0 is a valid minimum; only a negative one gives way to the
        // definition's.
        face.minimum = ownMinimum >= 0 ? ownMinimum : definitionMinimum;
        face.value =
            QString::number(read.integer(ZTCampaignFields::itemOrderAmount).value_or(fallback));
        face.disabled = in.cellDisabled || !read.ordered() || (in.forStoreUser && read.fixed());
        // While a save runs the cell is read-only without being disabled, so the two flags can
        // differ.
        face.readOnly = face.disabled || in.saving;
        face.tooltip =
            in.brandAmounts ? texts.campaignAmountFromBrands() : texts.campaignAmountEdit();
        break;
    }
    case ZTCampaignOrderCell::order: {
        const std::optional<bool> own = read.flag(ZTCampaignFields::itemOrder);
        // The item's own flag comes first, then the definition's default, and with neither the
        // item is ticked.
        face.checked = own.value_or(boolSetting(in.definition, u"defaultValue").value_or(true));
        const qint64 minimum = read.integer(ZTCampaignFields::itemOrderAmountMinimum)
                                   .value_or(setting(in.definition, u"minimumValue").value_or(0));
        // Nobody unticks an item of a fixed amount or of a minimum of one or more.
        face.disabled = read.fixed() || minimum >= 1 || in.cellDisabled;
        break;
    }
    case ZTCampaignOrderCell::maximum: {
        const std::optional<qint64> fallback = setting(in.definition, u"defaultValue");
        face.value = QString::number(
            read.integer(ZTCampaignFields::itemOrderAmountMaximum).value_or(fallback.value_or(0)));
        face.minimum = 0;
        face.maximum = kMaximumCeiling;
        face.disabled = in.cellDisabled || !read.ordered() || (in.managerMayEdit && read.fixed());
        face.readOnly = face.disabled || in.saving;
        break;
    }
    case ZTCampaignOrderCell::fixed: {
        face.checked = read.flag(ZTCampaignFields::itemOrderAmountFixed)
                           .value_or(boolSetting(in.definition, u"defaultValue").value_or(false));
        face.disabled = in.cellDisabled || !read.ordered();
        break;
    }
    case ZTCampaignOrderCell::none:
        break;
    }
    return face;
}

RecordPtr<CorvaneMetadataDefinition>
ZTCampaignOrderCells::brandListFor(const CorvaneFile *storeRecord,
                                   const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions)
{
    if (!storeRecord)
        return nullptr;
    // The first match in list order wins, so the order of the definitions matters when a store
    // carries more than one. Null entries and inactive definitions are passed over.
    for (const RecordPtr<CorvaneMetadataDefinition> &definition : definitions) {
        if (definition && definition->active && definition->inputType == u"BrandList" &&
            storeRecord->hasMetadataDefinitionId(*definition))
            return definition;
    }
    return nullptr;
}

} // namespace zt
