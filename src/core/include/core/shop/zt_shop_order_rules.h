#pragma once

#include "pkg_server_utils/field_value.h"
#include "pkg_server_utils/json_blob.h"

#include <QString>

#include <optional>

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;

// What the order fields of a shop item read of their definition's settings and the record, and
// the check of an entered amount. No rule throws.
namespace ZTShopOrderRules {

// The default order maximum.
inline constexpr qint64 kDefaultMaximum = 512;

// A setting as text: a text as it stands, a number in decimal; none when absent or null.
std::optional<QString> settingText(const JsonBlob &settings, QStringView key);
// The amount the field starts from: the stored value's text (only where the field stores an
// amount), else "defaultValue", else `fallback`.
QString amountText(const FieldValue &stored, const JsonBlob &settings, bool storesAmount,
                   const QString &fallback);
// The value label's number: amountText read as a decimal integer, 0 when it is none.
qint64 shownNumber(const FieldValue &stored, const JsonBlob &settings, bool storesAmount);
// A bound of the amount input: the setting read as an integer, 0 (no bound) when absent or not
// a number.
qint64 inputBound(const JsonBlob &settings, QStringView key);
// The order minimum: "minimumValue" read as an integer, 1 when it is empty, absent or no number.
qint64 minValue(const JsonBlob &settings);
// The order maximum: "maximumValue" (512 when absent, empty, the text "0" or no number), then
// the value of the first active amount-limit field the record lists and holds a value for. 0 or
// less means none.
qint64 maxValue(const JsonBlob &settings, const IDatabaseObject &record,
                const IMetadataDefinitionLookup &definitions);
// The warning for an entered amount (a text that is no number counts as 0); none when it may
// be ordered.
std::optional<QString> orderWarning(const QString &entered, qint64 minimum, qint64 maximum);
// The amount a machine adds for an entered text: the number, 1 when it is none.
int enteredAmount(const QString &entered);
// A trunk's folder: the stored integer, or a text that is a record id; none otherwise.
std::optional<qint64> trunkFolderId(const FieldValue &stored);
// The path of a folder stack, root first: "/" before each folder once the path has begun, then
// its name when it has one ("A", "", "C" gives "A//C").
QString folderPath(const QStringList &names);

} // namespace ZTShopOrderRules

} // namespace zt
