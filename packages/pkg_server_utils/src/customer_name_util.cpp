#include "pkg_server_utils/customer_name_util.h"

#include "pkg_core/string_extension.h"

#include <QStringList>

namespace zt {

using namespace StringExtension;

QString normalizeCustomerName(const std::optional<QString> &name)
{
    QString s = name.value_or(QStringLiteral("default"));
    s.replace(QLatin1Char('&'), QLatin1Char(' '));
    QStringList words = trimAll(removeDiacritics(s)).split(QLatin1Char(' '));
    for (QString &word : words)
        word = capitalizeFirst(word);
    return words.join(QString());
}

QString snakeCaseCustomerName(const std::optional<QString> &name)
{
    return toSafeFilename(camelCaseToSnakeCase(normalizeCustomerName(name)));
}

QString dashCaseCustomerName(const std::optional<QString> &name)
{
    return toSafeFilename(camelCaseToDashCase(normalizeCustomerName(name)));
}

} // namespace zt
