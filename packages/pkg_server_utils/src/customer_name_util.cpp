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
    return dashCaseCustomerName(name).replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString dashCaseCustomerName(const std::optional<QString> &name)
{
    // "_" reads as "-", so "fandel_co" and "Fandel & Co" name one edition; a run of either
    // joins as one.
    QString dash = toSafeFilename(camelCaseToDashCase(normalizeCustomerName(name)));
    dash.replace(QLatin1Char('_'), QLatin1Char('-'));
    QString out;
    out.reserve(dash.size());
    for (const QChar c : std::as_const(dash)) {
        if (c != QLatin1Char('-') || !out.endsWith(QLatin1Char('-')))
            out += c;
    }
    return out;
}

} // namespace zt
