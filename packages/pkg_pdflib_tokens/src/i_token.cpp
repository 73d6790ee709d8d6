#include "pkg_pdflib_tokens/i_token.h"

#include "pkg_core/json_string_writer.h"

#include <cstring>

namespace zt::pdflib {

namespace {

const QString kTypeKey = QStringLiteral("type");
const QString kChildrenKey = QStringLiteral("children");

// The fields into a map, after its "type".
class MapFields final : public TokenFields
{
public:
    explicit MapFields(JsonMap &map)
        : m_map(map)
    {}
    void text(const char *key, const QString &value) override
    {
        m_map.emplace(QLatin1String(key), value);
    }
    void real(const char *key, double value) override { m_map.emplace(QLatin1String(key), value); }
    void integer(const char *key, qint64 value) override
    {
        m_map.emplace(QLatin1String(key), value);
    }
    void flag(const char *key, bool value) override { m_map.emplace(QLatin1String(key), value); }

private:
    JsonMap &m_map;
};

// The fields as compact JSON text, each after a comma (the "type" comes first).
class TextFields final : public TokenFields
{
public:
    explicit TextFields(JsonTextBuffer &out)
        : m_out(out)
    {}
    void text(const char *key, const QString &value) override
    {
        appendKey(key);
        m_out.appendString(value);
    }
    void real(const char *key, double value) override
    {
        appendKey(key);
        m_out.appendReal(value);
    }
    void integer(const char *key, qint64 value) override
    {
        appendKey(key);
        m_out.appendInteger(value);
    }
    void flag(const char *key, bool value) override
    {
        appendKey(key);
        if (value)
            m_out.append("true");
        else
            m_out.append("false");
    }

private:
    // Keys are ASCII without characters JSON escapes.
    void appendKey(const char *key)
    {
        m_out.append(",\"");
        m_out.append(key, qsizetype(std::strlen(key)));
        m_out.append("\":");
    }

    JsonTextBuffer &m_out;
};

} // namespace

IToken::~IToken() = default;

JsonMapPtr IToken::toJson() const
{
    const JsonMapPtr map = makeJsonMap();
    map->emplace(kTypeKey, enumName(type()));
    MapFields fields(*map);
    writeFields(fields);
    map->emplace(kChildrenKey, childrenToJson(m_children));
    return map;
}

JsonListPtr IToken::childrenToJson(const Tokens &children)
{
    const JsonListPtr list = makeJsonList();
    list->reserve(children.size());
    for (const TokenPtr &child : children)
        list->emplace_back(child->toJson());
    return list;
}

QByteArray IToken::toCompactJson() const
{
    QByteArray out;
    appendCompactJson(out);
    return out;
}

void IToken::appendCompactJson(QByteArray &out) const
{
    JsonTextBuffer buffer(out, 64 * 1024);
    appendCompactJson(buffer);
}

void IToken::appendCompactJson(JsonTextBuffer &out) const
{
    out.append("{\"type\":\"");
    const char *name = EnumNames<TokenType>::members[size_t(type())];
    out.append(name, qsizetype(std::strlen(name)));
    out.append('"');
    TextFields fields(out);
    writeFields(fields);
    out.append(",\"children\":[");
    bool first = true;
    for (const TokenPtr &child : m_children) {
        if (!std::exchange(first, false))
            out.append(',');
        child->appendCompactJson(out);
    }
    out.append("]}");
}

} // namespace zt::pdflib
