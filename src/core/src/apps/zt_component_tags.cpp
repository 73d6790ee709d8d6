/*
 * Builds one table of component tags with their kinds from included tag lists, and derives from it
 * a plain list of the tags in the same order.
 */
#include "core/apps/zt_component_tags.h"

namespace zt::ZTComponentTags {

const QList<Row> &rows()
{
    // The lists expand inside the braces, so each tag macro in them becomes one row, while the two
    // type macros expand to nothing and add none.
    static const QList<Row> table{
#define ZT_COMPONENT_TAG(constant, tag, kind) {QStringLiteral(tag), ZTComponentKind::kind},
#include "core/apps/tags/zt_application_tags.inc"
#include "core/apps/tags/zt_desktop_tags.inc"
#define ZT_METADATA_TAG(constant, tag) {QStringLiteral(tag), ZTComponentKind::MetadataControl},
#define ZT_METADATA_TYPE(...)
#define ZT_SYSTEM_TYPE(...)
#include "core/apps/tags/zt_slideout_tags.inc"
#include "core/metadata/zt_metadata_types.inc"
#undef ZT_COMPONENT_TAG
#undef ZT_METADATA_TAG
#undef ZT_METADATA_TYPE
#undef ZT_SYSTEM_TYPE
    };
    return table;
}

const QStringList &all()
{
    static const QStringList tags = [] {
        QStringList out;
        for (const Row &row : rows())
            out.append(row.tag);
        return out;
    }();
    return tags;
}

} // namespace zt::ZTComponentTags
