#pragma once

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace zt {

// JSON text written piece by piece into a QByteArray through a raw pointer: the array grows
// geometrically and is cut to the written length when the buffer goes, so a piece costs a
// bounds check and a copy. For writers that know their structure (writeJson itself, the PDF
// token tree); texts and reals are written exactly as writeJson writes them.
class JsonTextBuffer
{
public:
    // `room` is what the array grows by at first.
    explicit JsonTextBuffer(QByteArray &out, qsizetype room = 4096)
        : m_out(out)
        , m_len(out.size())
    {
        grow(room);
    }
    ~JsonTextBuffer() { m_out.resize(m_len); }
    JsonTextBuffer(const JsonTextBuffer &) = delete;
    JsonTextBuffer &operator=(const JsonTextBuffer &) = delete;

    char *reserve(qsizetype n)
    {
        if (m_len + n > m_cap)
            grow(n);
        return m_data + m_len;
    }
    void commit(qsizetype n) { m_len += n; }
    void append(char c) { *reserve(1) = c, commit(1); }
    void append(const char *s, qsizetype n)
    {
        std::memcpy(reserve(n), s, static_cast<size_t>(n));
        commit(n);
    }
    template <size_t N>
    void append(const char (&literal)[N])
    {
        append(literal, static_cast<qsizetype>(N - 1));
    }
    void append(qsizetype n, char c)
    {
        std::memset(reserve(n), c, static_cast<size_t>(n));
        commit(n);
    }
    void append(const QByteArray &bytes) { append(bytes.constData(), bytes.size()); }

    // A JSON string (quoted, escaped, UTF-8); a real in its shortest form with a fraction
    // (JsonWriteError for NaN and infinities); an integer.
    void appendString(QStringView text);
    void appendReal(double value);
    void appendInteger(qint64 value);

private:
    void grow(qsizetype n)
    {
        m_cap = std::max(m_len + n, m_cap * 2);
        m_out.resize(m_cap);
        m_data = m_out.data();
    }

    QByteArray &m_out;
    qsizetype m_len = 0;
    qsizetype m_cap = 0;
    char *m_data = nullptr;
};

// Appends the text as a JSON string (quoted, escaped, UTF-8), exactly as writeJson writes a
// string value, without building a value first: the record writers call this for every text
// column.
void appendJsonString(QByteArray &out, QStringView text);

} // namespace zt
