#pragma once

#include <QChar>
#include <QString>

// Text helpers the customer-name forms are made of. They follow the string extension's rules
// and stay private to this package.
namespace zt::text_forms {

QString removeDiacritics(const QString &text);
QString trimAll(const QString &text);
QString capitalizeFirst(const QString &text);
QString camelCaseTo(const QString &text, QChar joiner);
QString toSafeFilename(const QString &text);

} // namespace zt::text_forms
