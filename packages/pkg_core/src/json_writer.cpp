/*
 * Turns a JsonValue tree into UTF-8 JSON text, compact or indented. The writeJson functions start
 * a Writer, whose write switches on the value type and recurses through maps, lists, nested
 * objects and encoder replacements, with the nesting depth kept in the Writer. Strings and doubles
 * go through shared helpers, which the standalone append functions and the JsonTextBuffer methods
 * also use, so that a value is spelled the same by each route. A value JSON can't hold, such as
 * NaN or an unencoded foreign type, ends the write with a JsonWriteError. A separate counter
 * measures finished JSON text in an unquoted, spaced notation.
 */
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_string_writer.h"
#include "pkg_core/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zt {

namespace {

using Buffer = JsonTextBuffer;

// Splits the shortest round-trip text into digits and a decimal exponent, then lays them out again
// as plain or exponent notation. It is a template because the output is either a QByteArray or a
// JsonTextBuffer.
template <class Out>
void appendDouble(Out &out, double value)
{
    // JSON has no notation for these values. The check comes before any append, so the number
    // itself leaves nothing behind; negative infinity is also reported as "Infinity".
    if (!std::isfinite(value))
        throw JsonWriteError("Converting object to an encodable object failed: " +
                             std::string(std::isnan(value) ? "NaN" : "Infinity"));
    // Negative zero compares equal to 0, so only signbit can tell the two apart and keep the sign.
    if (value == 0) {
        if (std::signbit(value))
            out.append("-0.0");
        else
            out.append("0.0");
        return;
    }
    // Shortest round-trip digits in scientific form: "d.ddde+XX".
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char *p = sci;
    if (*p == '-') {
        out.append('-');
        ++p;
    }
    // Shortest round-trip output has at most 17 significant digits, so 24 is enough.
    char digits[24];
    int k = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    int exp10 = 0;
    // p stands on the 'e'. from_chars accepts a minus but not a plus, so a plus has to be skipped
    // or the exponent would stay 0.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
    // The value is 0.d1d2...dk * 10^n.
    const int n = exp10 + 1;
    // Whole numbers below 1e21 are padded with zeros and keep a ".0", which marks them as doubles:
    // 100 has digits "1" and n = 3, giving "100.0".
    if (k <= n && n <= 21) {
        out.append(digits, qsizetype(k));
        out.append(qsizetype(n - k), '0');
        out.append(".0");
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 123.45 has digits "12345" and n = 3, giving "123" and
        // "45" around it.
        out.append(digits, qsizetype(n));
        out.append('.');
        out.append(digits + n, qsizetype(k - n));
    } else if (-6 < n && n <= 0) {
        // Small fractions down to 1e-6 stay plain: 0.000001 has n = -5, so five zeros precede the
        // "1".
        out.append("0.");
        out.append(qsizetype(-n), '0');
        out.append(digits, qsizetype(k));
    } else {
        // The rest takes an exponent without padding or ".0": 1e21 has n = 22 and becomes "1e+21",
        // and 1e-7 has n = -6 and becomes "1e-7".
        out.append(digits[0]);
        if (k > 1) {
            out.append('.');
            out.append(digits + 1, qsizetype(k - 1));
        }
        out.append('e');
        const int e = n - 1;
        out.append(e < 0 ? '-' : '+');
        char exp[8];
        const auto r = std::to_chars(exp, exp + sizeof exp, e < 0 ? -e : e);
        out.append(exp, static_cast<qsizetype>(r.ptr - exp));
    }
}

} // namespace

void appendJsonDouble(QByteArray &out, double value)
{
    appendDouble(out, value);
}

// Counts UTF-16 units, not bytes, in a single pass without building the text. For {"a":1,"b":2}
// the result is 12, the length of {a: 1, b: 2}. Whitespace outside strings would be counted too,
// so the figure fits compact input.
qint64 jsonPlainNotationLength(QByteArrayView json)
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

QByteArray formatJsonDouble(double value)
{
    QByteArray out;
    appendJsonDouble(out, value);
    return out;
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendEscape(Buffer &out, char16_t c)
{
    char buf[6] = {
        '\\',         'u', kHex[(c >> 12) & 0xF], kHex[(c >> 8) & 0xF], kHex[(c >> 4) & 0xF],
        kHex[c & 0xF]};
    out.append(buf, 6);
}

// UTF-16 to UTF-8 with JSON escaping in one pass. Unpaired surrogates are written as \u
// escapes so that they survive a round trip instead of turning into replacement characters.
void appendString(Buffer &out, QStringView s)
{
    out.append('"');
    const char16_t *p = s.utf16();
    const char16_t *const end = p + s.size();
    while (p < end) {
        // Runs of plain ASCII are copied in one go.
        const char16_t *run = p;
        while (p < end && *p < 0x80 && *p >= 0x20 && *p != u'"' && *p != u'\\')
            ++p;
        if (p > run) {
            const qsizetype n = p - run;
            // The run is narrowed straight into the reserved space; commit must then be given the
            // number of units actually written.
            char *dst = out.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                dst[i] = static_cast<char>(run[i]);
            out.commit(n);
        }
        if (p >= end)
            break;
        const char16_t c = *p++;
        if (c < 0x80) {
            switch (c) {
            case u'"':
                out.append("\\\"");
                break;
            case u'\\':
                out.append("\\\\");
                break;
            case u'\b':
                out.append("\\b");
                break;
            case u'\f':
                out.append("\\f");
                break;
            case u'\n':
                out.append("\\n");
                break;
            case u'\r':
                out.append("\\r");
                break;
            case u'\t':
                out.append("\\t");
                break;
            default:
                // The remaining control characters below 0x20 have no short escape. 0x7F never
                // gets here, as the run above copies it.
                appendEscape(out, c);
            }
        } else if (c < 0x800) {
            const char b[2] = {static_cast<char>(0xC0 | (c >> 6)),
                               static_cast<char>(0x80 | (c & 0x3F))};
            out.append(b, 2);
        } else if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            // Joins the pair and consumes its low half: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600, written as four bytes. Without the pair test before it, each half would be
            // escaped separately.
            const char32_t cp =
                0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
            const char b[4] = {static_cast<char>(0xF0 | (cp >> 18)),
                               static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                               static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (cp & 0x3F))};
            out.append(b, 4);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Only this one unit is consumed; whatever follows an unpaired high surrogate is
            // handled by the next round.
            appendEscape(out, c);
        } else {
            const char b[3] = {static_cast<char>(0xE0 | (c >> 12)),
                               static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (c & 0x3F))};
            out.append(b, 3);
        }
    }
    out.append('"');
}

// Holds the output and layout state for one write. An indent of 0 or less means compact text
// without line breaks or spaces after colons.
class Writer
{
public:
    Writer(QByteArray &out, int indent)
        : m_out(out)
        , m_indent(indent < 0 ? 0 : indent)
    {}

    void write(const JsonValue &v)
    {
        using Type = JsonValue::Type;
        switch (v.type()) {
        case Type::Null:
            m_out.append("null");
            return;
        case Type::Bool:
            m_out.append(v.toBool() ? "true" : "false");
            return;
        case Type::Int: {
            // A 64-bit integer needs at most 20 characters, sign included, so to_chars can't run
            // out of room here.
            char *dst = m_out.reserve(24);
            const auto r = std::to_chars(dst, dst + 24, v.toInt());
            m_out.commit(r.ptr - dst);
            return;
        }
        case Type::Double:
            appendDouble(m_out, v.toDouble());
            return;
        case Type::String:
            appendString(m_out, *v.stringIf());
            return;
        case Type::Map:
            writeMap(*v.mapIf());
            return;
        case Type::List:
            writeList(*v.listIf());
            return;
        case Type::Object:
            writeNestedObject(v.toObject());
            return;
        case Type::DateTime: {
            QByteArray iso;
            v.toDateTime()->appendIso8601(iso);
            m_out.append('"');
            // The date text goes between the quotes unescaped, unlike strings.
            m_out.append(iso);
            m_out.append('"');
            return;
        }
        case Type::Other:
            writeEncoded(v);
            return;
        }
    }

private:
    void newline()
    {
        m_out.append('\n');
        m_out.append(m_depth * m_indent, ' ');
    }

    void writeMap(const JsonMap &map)
    {
        if (map.isEmpty()) {
            m_out.append("{}");
            return;
        }
        m_out.append('{');
        ++m_depth;
        bool first = true;
        for (const auto &[key, value] : map) {
            if (!first)
                m_out.append(',');
            first = false;
            if (m_indent)
                newline();
            appendString(m_out, key);
            m_out.append(m_indent ? ": " : ":");
            write(value);
        }
        // The depth drops before the line break so that the closing brace lines up with the line
        // that opened the map.
        --m_depth;
        if (m_indent)
            newline();
        m_out.append('}');
    }

    void writeList(const JsonList &list)
    {
        if (list.empty()) {
            m_out.append("[]");
            return;
        }
        m_out.append('[');
        ++m_depth;
        bool first = true;
        for (const JsonValue &item : list) {
            if (!first)
                m_out.append(',');
            first = false;
            if (m_indent)
                newline();
            write(item);
        }
        --m_depth;
        if (m_indent)
            newline();
        m_out.append(']');
    }

    // A nested object writes its data; plain data as its compact JSON text in a string.
    void writeNestedObject(const JsonObjectV2 &object)
    {
        const JsonValue &data = object.data();
        if (data.isMap() || data.isList()) {
            // Using the same Writer carries the current depth on, so the nested data is indented
            // in place.
            write(data);
            return;
        }
        QByteArray compact;
        // A separate compact Writer ends with this statement, before its text is read. A plain 5
        // thus becomes "5" in quotes, and a string has its own quotes escaped inside the outer
        // ones.
        Writer(compact, 0).write(data);
        appendString(m_out, QString::fromUtf8(compact));
    }

    // Asks the encoders in order. One that returns an equal value has declined, and the first
    // different answer decides; it goes back through write, so foreign values inside a returned
    // map or list are encoded as well.
    void writeEncoded(const JsonValue &v)
    {
        for (const auto &encoder : JsonObjectV2::stringEncoders()) {
            JsonValue replaced = encoder(v);
            if (replaced != v) {
                if (replaced.isOther())
                    break; // an encoder must answer with something JSON can hold
                write(replaced);
                return;
            }
        }
        throw JsonWriteError("Converting object to an encodable object failed: " +
                             v.toOther()->typeName().toStdString());
    }

    Buffer m_out;
    int m_indent = 0;
    // Number of containers open at this point; newline multiplies it by the indent.
    int m_depth = 0;
};

} // namespace

void JsonTextBuffer::appendString(QStringView text)
{
    // The qualification is needed: a plain appendString would find this member instead of the free
    // function.
    zt::appendString(*this, text);
}

void JsonTextBuffer::appendReal(double value)
{
    appendDouble(*this, value);
}

void JsonTextBuffer::appendInteger(qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    append(digits, qsizetype(end - digits));
}

void appendJsonString(QByteArray &out, QStringView text)
{
    // Room for the quotes and a text of up to three bytes a unit; escapes grow it further.
    Buffer buffer(out, text.size() * 3 + 2);
    appendString(buffer, text);
}

void writeJson(const JsonValue &value, QByteArray &out, int indent)
{
    Writer(out, indent).write(value);
}

QByteArray writeJson(const JsonValue &value, int indent)
{
    QByteArray out;
    writeJson(value, out, indent);
    return out;
}

} // namespace zt
