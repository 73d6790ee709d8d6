#pragma once

#include <QString>

namespace zt {

bool looksLikeJsonObject(const QString &s);
bool looksLikeJsonArray(const QString &s);
// Any JSON value, a bare number included.
bool isJsonParsable(const QString &s);
bool looksLikeJson(const QString &s);
// "#" and exactly 3 or 6 hexadecimal digits.
bool looksLikeHexColor(const QString &s);

} // namespace zt
