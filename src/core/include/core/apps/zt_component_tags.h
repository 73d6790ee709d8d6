#pragma once

#include "core/apps/zt_component_kind.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// Every component tag the client names is a row of one of the group tables of core/apps/tags
// (applications and dialogs, slideouts, desktop parts) or of the metadata type table
// (core/metadata/zt_metadata_types.inc, the metadata controls), so that no code spells a tag
// itself: the row gives the constant (ZTComponentTags::<name>, in the group's header), the list
// below and the registry's kind. A source names the group header of the
// tags it uses; a new tag recompiles its group's sources only.
namespace ZTComponentTags {

struct Row
{
    QString tag;
    ZTComponentKind kind;
};

// Every tag with its kind, group by group in the order of the tables.
const QList<Row> &rows();
// The tags of rows(), in the same order.
const QStringList &all();

} // namespace ZTComponentTags

} // namespace zt
