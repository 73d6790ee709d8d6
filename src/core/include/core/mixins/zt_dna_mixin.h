#pragma once

#include "pkg_core/json_value.h"

#include <QString>
#include <QStringList>

namespace zt {

// Readers of a customer's label tree, which names the tabs of a store record's form. The root's
// keys are the first level, an item's keys the next one, down to three levels. An item is a
// JSON object whose members begin with "_" ("_text" its label, "_sortKey" its place among its
// siblings, "_footnote" on the third level); keys holding "?" are never items. Nothing here
// throws or keeps state: a missing or malformed part reads as absent.
namespace ZTDnaMixin {

// The root's keys of two characters, plus, when a region is given, the longer keys that are a
// two-character code followed by exactly that region ("rsNoord" for "Noord").
QStringList firstLevelKeys(const JsonMap &tree, const QString &region);
// The item's child keys; a missing item, or one that is no object, has none.
QStringList secondLevelKeys(const QString &k1, const JsonMap &tree);
QStringList thirdLevelKeys(const QString &k1, const QString &k2, const JsonMap &tree);
// Every list above is stably sorted by the text of each item's "_sortKey" ("null" when it has
// none), so siblings of equal keys keep the tree's order.

// The item's "_text" through getSafeItemLabel.
QString firstLevelLabel(const QString &k1, const JsonMap &tree);
QString secondLevelLabel(const QString &k1, const QString &k2, const JsonMap &tree);
QString thirdLevelLabel(const QString &k1, const QString &k2, const QString &k3,
                        const JsonMap &tree);
// The item's "_footnote" through getSafeItemFootnote.
QString thirdLevelFootnote(const QString &k1, const QString &k2, const QString &k3,
                           const JsonMap &tree);

// "???" for a missing label ("" or "null"), otherwise the label in upper case.
QString getSafeItemLabel(const QString &text);
// "" for a missing footnote ("" or "null"), otherwise the footnote unchanged.
QString getSafeItemFootnote(const QString &text);

} // namespace ZTDnaMixin

} // namespace zt
