#pragma once

#include <QString>

// The names of the program's two locales and of the cookie that keeps the user's choice, spelled
// once for the locale model and picker, the application object, the text tables and the jobs
// that hand the server a locale.
namespace zt::ZTLocaleNames {

inline const QString userLocaleCookie = QStringLiteral("userlocale");
inline const QString dutch = QStringLiteral("nl_NL");
inline const QString english = QStringLiteral("en_US");

// The locale of the language: Dutch, else English.
inline const QString &ofLanguage(bool dutchLanguage)
{
    return dutchLanguage ? dutch : english;
}

} // namespace zt::ZTLocaleNames
