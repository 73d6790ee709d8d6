#include "core/metadata/zt_brand_list_rules.h"

#include "core/enums/zt_enum_extensions.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/string_extension.h"
#include "pkg_server_utils/json_blob.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace zt::ZTBrandListRules {

namespace {

// The map a stored value holds, when it holds one; a text is decoded and must be an object.
std::optional<JsonBlob> mapOf(const FieldValue &value)
{
    if (const auto *blob = std::get_if<JsonBlob>(&value))
        return *blob;
    if (const auto *object = std::get_if<JsonObjectV2>(&value)) {
        if (object->data().isMap())
            return JsonBlob::fromMap(object->data());
        return std::nullopt;
    }
    if (const auto *json = std::get_if<JsonValue>(&value)) {
        if (json->isMap())
            return JsonBlob::fromMap(*json);
        return std::nullopt;
    }
    if (const auto *text = std::get_if<QString>(&value))
        return JsonBlob::fromString(*text); // throws for a text that is not an object
    return std::nullopt;
}

QList<bool> paddedActives(const BrandListItems &document)
{
    QList<bool> actives = document.actives;
    while (actives.size() < kSlots)
        actives.append(false);
    return actives;
}

QList<QString> paddedNames(const BrandListItems &document)
{
    QList<QString> names = document.names;
    while (names.size() < kSlots)
        names.append(QString());
    return names;
}

// The document with other parts; the rest copied.
BrandListItems with(const BrandListItems &document, std::optional<QList<BrandListItem>> items,
                    std::optional<QList<QString>> names = std::nullopt,
                    std::optional<QList<bool>> actives = std::nullopt)
{
    return document.copyWith(
        {.items = std::move(items), .names = std::move(names), .actives = std::move(actives)});
}

QString folded(const QString &text)
{
    return StringExtension::removeDiacritics(text).toLower();
}

} // namespace

BrandListItems empty()
{
    BrandListItems document;
    document.names = QList<QString>(kSlots);
    document.actives = QList<bool>(kSlots, false);
    return document;
}

std::optional<BrandListItems> read(const FieldValue &value, QString *reason)
{
    if (isNone(value))
        return empty();
    try {
        const std::optional<JsonBlob> map = mapOf(value);
        if (!map) {
            if (reason)
                *reason = QStringLiteral("a %1 is no brand list").arg(fieldKindName(value));
            return std::nullopt;
        }
        return BrandListItems::fromJson(repairBrandListData(*map).value());
    } catch (const std::exception &error) {
        if (reason)
            *reason = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

QString sortKey(const QString &name)
{
    return folded(name);
}

QList<BrandListItem> sorted(const QList<BrandListItem> &rows)
{
    QList<BrandListItem> out = rows;
    std::stable_sort(out.begin(), out.end(), [](const BrandListItem &a, const BrandListItem &b) {
        return sortKey(a.name) < sortKey(b.name);
    });
    return out;
}

BrandListItems withSortedRows(const BrandListItems &document)
{
    return with(document, sorted(document.items));
}

QList<int> activeSlots(const BrandListItems &document)
{
    QList<int> slots;
    for (int slot = 0; slot < kSlots && slot < document.actives.size(); ++slot) {
        if (document.actives.at(slot))
            slots.append(slot);
    }
    return slots;
}

bool canAddColumn(const BrandListItems &document)
{
    return activeSlots(document).size() < kSlots;
}

qint64 valueAt(const BrandListItem &row, int slot)
{
    return slot >= 0 && slot < row.values.size() ? row.values.at(slot) : 0;
}

QString nameAt(const BrandListItems &document, int slot)
{
    return slot >= 0 && slot < document.names.size() ? document.names.at(slot) : QString();
}

qint64 amountOf(const QString &text)
{
    return std::clamp<qint64>(StringExtension::toInt(text.trimmed()), 0, kMaxAmount);
}

BrandListItems addRow(const BrandListItems &document, qsizetype *index)
{
    QList<BrandListItem> rows = document.items;
    rows.append(BrandListItem(QList<qint64>(kSlots, 0)));
    // The new row is found again by its place before the sort, not by its (empty) name.
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&rows](qsizetype a, qsizetype b) {
        return sortKey(rows.at(a).name) < sortKey(rows.at(b).name);
    });
    QList<BrandListItem> out;
    for (qsizetype i = 0; i < order.size(); ++i) {
        out.append(rows.at(order.at(i)));
        if (order.at(i) == rows.size() - 1 && index)
            *index = i;
    }
    return with(document, out);
}

BrandListItems replaceRow(const BrandListItems &document, qsizetype index, const BrandListItem &row)
{
    if (index < 0 || index >= document.items.size())
        return document.copyWith();
    QList<BrandListItem> rows = document.items;
    rows[index] = row;
    return with(document, sorted(rows));
}

BrandListItems removeRow(const BrandListItems &document, qsizetype index)
{
    if (index < 0 || index >= document.items.size())
        return document.copyWith();
    QList<BrandListItem> rows = document.items;
    rows.removeAt(index);
    return with(document, sorted(rows));
}

BrandListItems addColumn(const BrandListItems &document, int *slot)
{
    QList<bool> actives = paddedActives(document);
    const auto free = std::find(actives.begin(), actives.end(), false);
    if (free == actives.end()) {
        if (slot)
            *slot = -1;
        return document.copyWith();
    }
    const int found = static_cast<int>(free - actives.begin());
    actives[found] = true;
    QList<QString> names = paddedNames(document);
    names[found] = QString();
    if (slot)
        *slot = found;
    return with(document, std::nullopt, names, actives);
}

BrandListItems renameColumn(const BrandListItems &document, int slot, const QString &name)
{
    QList<QString> names = paddedNames(document);
    if (slot >= 0 && slot < kSlots)
        names[slot] = name;
    return with(document, sorted(document.items), names);
}

BrandListItems removeColumn(const BrandListItems &document, int slot)
{
    if (slot < 0 || slot >= kSlots)
        return document.copyWith();
    QList<bool> actives = paddedActives(document);
    actives[slot] = false;
    QList<BrandListItem> rows;
    for (const BrandListItem &row : document.items) {
        QList<qint64> values = row.values;
        if (slot < values.size())
            values[slot] = 0;
        BrandListItem changed = row;
        changed.values = values;
        rows.append(changed);
    }
    return with(document, sorted(rows), std::nullopt, actives);
}

QString filterText(const QString &typed)
{
    return StringExtension::trimAll(typed);
}

bool matches(const BrandListItem &row, const QString &filter)
{
    return filter.isEmpty() || folded(row.name).contains(folded(filter));
}

QList<BrandListItem> matching(const BrandListItems &document, const QString &filter)
{
    QList<BrandListItem> out;
    for (const BrandListItem &row : document.items) {
        if (matches(row, filter))
            out.append(row);
    }
    return out;
}

} // namespace zt::ZTBrandListRules
