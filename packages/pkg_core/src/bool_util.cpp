/*
 * Reads a flag from text or a variant by matching the trimmed, lower-cased text against one fixed
 * word list; any other text and a null variant give false.
 */
#include "pkg_core/bool_util.h"

#include <QStringList>

namespace zt::BoolUtil {

bool parse(const QString &text)
{
    static const QStringList yes = {
        QStringLiteral("true"), QStringLiteral("1"),   QStringLiteral("x"), QStringLiteral("ja"),
        QStringLiteral("j"),    QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("waar")};
    return yes.contains(text.trimmed().toLower());
}

bool parse(const QVariant &value)
{
    return !value.isNull() && parse(value.toString());
}

} // namespace zt::BoolUtil
