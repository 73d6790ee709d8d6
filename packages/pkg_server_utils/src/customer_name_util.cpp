#include "pkg_server_utils/customer_name_util.h"

#include "text_forms.h"

#include <QStringList>

namespace zt {

using namespace text_forms;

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
    return toSafeFilename(camelCaseTo(normalizeCustomerName(name), QLatin1Char('_')));
}

QString dashCaseCustomerName(const std::optional<QString> &name)
{
    return toSafeFilename(camelCaseTo(normalizeCustomerName(name), QLatin1Char('-')));
}

} // namespace zt
