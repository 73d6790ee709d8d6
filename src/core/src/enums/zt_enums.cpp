/*
 * Formats the message for a name that cannot be converted to a type.
 */
#include "core/enums/zt_enums.h"

namespace zt::enums_detail {

QString missingNameMessage(const QString &name, const char *type)
{
    // A single arg call fills both places, so a "%2" inside the name stays as it is.
    return QStringLiteral("Value \"%1\" cannot be converted to \"%2\"")
        .arg(name, QString::fromLatin1(type));
}

} // namespace zt::enums_detail
