#pragma once

#include <QByteArray>
#include <QStringView>

namespace zt {

// Appends the text as a JSON string (quoted, escaped, UTF-8), exactly as writeJson writes a
// string value, without building a value first: the record writers call this for every text
// column.
void appendJsonString(QByteArray &out, QStringView text);

} // namespace zt
