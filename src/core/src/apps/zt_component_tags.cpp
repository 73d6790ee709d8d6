#include "core/apps/zt_component_tags.h"

namespace zt::ZTComponentTags {

const QList<Row> &rows()
{
    static const QList<Row> table{
#define ZT_COMPONENT_TAG(constant, tag, kind) {QStringLiteral(tag), ZTComponentKind::kind},
#include "core/apps/tags/zt_application_tags.inc"
#include "core/apps/tags/zt_desktop_tags.inc"
#include "core/apps/tags/zt_metadata_tags.inc"
#include "core/apps/tags/zt_slideout_tags.inc"
#undef ZT_COMPONENT_TAG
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
