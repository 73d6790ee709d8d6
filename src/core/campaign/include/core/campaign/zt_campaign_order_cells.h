#pragma once

#include "core/campaign/zt_campaign_rules.h"
#include "l10n/shared_text.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/records/entity_records_fwd.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The faces of a store order's editing cells in the campaign item list (the order and fixed
// check boxes, the amount and maximum steppers, the proposed amount beside the ordered one),
// worked out from the item, its field's definition and the screen's flags, and the bounds of
// the amount dialogs. Nothing here reads a store.
namespace zt {

namespace ZTCampaignFields {
inline constexpr QStringView itemOrderAmountMaximum = u"campaignItemOrderAmountMaximum";
inline constexpr QStringView itemOrderAmountOriginal = u"campaignItemOrderAmountOriginalViewer";
} // namespace ZTCampaignFields

// Which editing cell a field gets; none leaves the list's own viewer.
enum class ZTCampaignOrderCell { none, originalAmount, amount, order, maximum, fixed };

// What one cell draws and how it acts.
struct ZTCampaignCellFace
{
    ZTCampaignOrderCell cell = ZTCampaignOrderCell::none;
    QString value;        // the steppers' and the viewer's number
    bool checked = false; // the check boxes
    qint64 minimum = 0;
    qint64 maximum = 0;
    // Steppers: neither the steps nor a tap on the value act (greyed while saving too).
    bool readOnly = false;
    // Greyed: a check box that does not act, the viewer or a stepper locked by the rules.
    bool disabled = false;
    QString tooltip;
    // The viewer: the ordered amount differs from the one proposed.
    bool warning = false;

    bool operator==(const ZTCampaignCellFace &) const = default;
};

// What a cell is worked out from.
struct ZTCampaignCellInputs
{
    const CorvaneFile *item = nullptr;
    // The definition of the cell's field.
    const CorvaneMetadataDefinition *definition = nullptr;
    // The definition of "campaignItemOrder", for whether the item is ordered.
    const CorvaneMetadataDefinition *orderDefinition = nullptr;
    bool cellDisabled = false;   // the list's own disabled flag (read-only list among others)
    bool forStoreUser = false;   // the store user's order widgets
    bool managerMayEdit = false; // a manager who may edit
    bool saving = false;         // the item is in the screen's saving set
    bool brandAmounts = false;   // the store's brand list offers amounts
    // Values of the item whose save has not settled, by field: shown over the record's.
    QHash<QString, FieldValue> pending;
};

class ZTCampaignOrderCells final
{
public:
    // The cell of a field shown with the list's standard component tag.
    static ZTCampaignOrderCell cellOf(const QString &fieldName, const QString &componentTag);
    static ZTCampaignCellFace face(ZTCampaignOrderCell cell, const ZTCampaignCellInputs &in,
                                   const SharedText &texts);

    // An integer setting of a definition ("defaultValue", "minimumValue", "maximumValue"),
    // stored as a number or as text; none when missing or no integer.
    static std::optional<qint64> setting(const CorvaneMetadataDefinition *definition,
                                         QStringView key);
    // An item's integer field, read from a number or a text; none when missing or no integer.
    static std::optional<qint64> integerOf(const CorvaneFile &item, const QString &field);

    // The amount dialog's bounds: the definition's minimum (0), the larger of its maximum (10)
    // and the item's maximum (0); the item's own minimum does not apply.
    static std::pair<qint64, qint64> amountDialogRange(const CorvaneMetadataDefinition *definition,
                                                       const CorvaneFile &item);
    // The maximum dialog's: the definition's minimum (0) and maximum (10).
    static std::pair<qint64, qint64>
    maximumDialogRange(const CorvaneMetadataDefinition *definition);

    // The definition whose value on the store's record is its brand list: the first active
    // "BrandList" definition, in the order given, that the record carries; none without.
    static RecordPtr<CorvaneMetadataDefinition>
    brandListFor(const CorvaneFile *storeRecord,
                 const QList<RecordPtr<CorvaneMetadataDefinition>> &definitions);
};

} // namespace zt
