#include "core/stores/zt_record_store.h"

namespace zt {

qint64 plainMapNotationLength(QByteArrayView json)
{
    qint64 length = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const auto c = static_cast<unsigned char>(json[i]);
        if (!inString) {
            if (c == '"')
                inString = true; // the quotes are not written
            else
                length += (c == ':' || c == ',') ? 2 : 1; // ": " and ", "
            continue;
        }
        if (c == '"') {
            inString = false;
        } else if (c == '\\') {
            // One escape is one UTF-16 unit; a pair of \u escapes is two.
            ++length;
            i += (i + 1 < json.size() && json[i + 1] == 'u') ? 5 : 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 lead bytes and ASCII; four-byte sequences are surrogate pairs.
            length += c >= 0xF0 ? 2 : 1;
        }
    }
    return length;
}

} // namespace zt
