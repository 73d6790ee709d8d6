#pragma once

#include "pkg_core/logging.h"
#include "pkg_server_utils/field_value.h"
#include "protocol/vo/value_objects.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// The brand list document of a field and what its viewer, editor and cards do with it, apart
// from any widget. Every operation works on a copy and gives the changed document back; rows
// stay sorted by name after each change. There are always five column slots.
namespace ZTBrandListRules {

inline constexpr int kSlots = 5;
inline constexpr qint64 kMaxAmount = 9999;

// The empty document: no rows, five empty names, five inactive slots.
BrandListItems empty();

// A stored value read as a document: a map (blob, object or JSON map), or a text decoded as a
// JSON object; repaired to five slots, then read. None for none. Anything else, or a shape the
// reader refuses, is no document: none, with the reason in `reason` when given.
std::optional<BrandListItems> read(const FieldValue &value, QString *reason = nullptr);

// The ordering text of a name: diacritics removed, then lower case.
QString sortKey(const QString &name);
// The rows ordered by their sort key; rows with equal keys keep their order.
QList<BrandListItem> sorted(const QList<BrandListItem> &rows);
BrandListItems withSortedRows(const BrandListItems &document);

// The active slots in slot order.
QList<int> activeSlots(const BrandListItems &document);
// Whether a slot is free for a new column (fewer than five are active).
bool canAddColumn(const BrandListItems &document);
// A row's value at a slot; 0 when the row holds none there.
qint64 valueAt(const BrandListItem &row, int slot);
// A slot's name; the empty text when there is none.
QString nameAt(const BrandListItems &document, int slot);

// A typed amount: the lenient text-to-integer rule, clamped to 0..9999.
qint64 amountOf(const QString &text);

// A new row (empty name, total 0, five zero values) added and the rows sorted; `index` gets
// the new row's place.
BrandListItems addRow(const BrandListItems &document, qsizetype *index);
// The row at index replaced (the rows sorted again); an index out of range changes nothing.
BrandListItems replaceRow(const BrandListItems &document, qsizetype index,
                          const BrandListItem &row);
BrandListItems removeRow(const BrandListItems &document, qsizetype index);
// The first inactive slot made active with an empty name; `slot` gets it, -1 when all five
// are active (the document then stays as it is).
BrandListItems addColumn(const BrandListItems &document, int *slot);
BrandListItems renameColumn(const BrandListItems &document, int slot, const QString &name);
// The slot made inactive and every row's value there 0; the slot keeps its name.
BrandListItems removeColumn(const BrandListItems &document, int slot);

// What the filter boxes hand on: trimmed, each run of blanks one blank.
QString filterText(const QString &typed);
// Whether a brand's name holds the filter, both with diacritics removed and in lower case;
// the empty filter matches every brand.
bool matches(const BrandListItem &row, const QString &filter);
QList<BrandListItem> matching(const BrandListItems &document, const QString &filter);

} // namespace ZTBrandListRules

} // namespace zt
