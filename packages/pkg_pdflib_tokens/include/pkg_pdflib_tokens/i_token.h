#pragma once

#include "pkg_core/json_string_writer.h"
#include "pkg_core/json_value.h"
#include "pkg_pdflib_tokens/pdflib_enums.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace zt::pdflib {

class IToken;
using TokenPtr = std::unique_ptr<IToken>;
using Tokens = std::vector<TokenPtr>;

// What a token writes between its "type" and its "children", key by key in its fixed order.
// Keys are ASCII literals. A real is written in its shortest form with a fraction ("595.0"),
// an integer without one.
class TokenFields
{
public:
    virtual ~TokenFields() = default;
    virtual void text(const char *key, const QString &value) = 0;
    virtual void real(const char *key, double value) = 0;
    virtual void integer(const char *key, qint64 value) = 0;
    virtual void flag(const char *key, bool value) = 0;
};

// One drawing operation of the tree the server renders: its kind, its own values and its
// children in order. Built once with all its values, written, dropped; never changed. Kinds
// that draw nothing below them take no children, so their "children" is always [].
class IToken
{
public:
    explicit IToken(Tokens children = {})
        : m_children(std::move(children))
    {}
    virtual ~IToken();
    IToken(const IToken &) = delete;
    IToken &operator=(const IToken &) = delete;

    virtual TokenType type() const = 0;
    const Tokens &children() const { return m_children; }

    // The JSON object: "type" first, the kind's own keys in their order, "children" last.
    JsonMapPtr toJson() const;
    // The same object as compact JSON text, written straight from the tokens (what writeJson
    // of toJson() gives, without building the maps).
    QByteArray toCompactJson() const;
    void appendCompactJson(QByteArray &out) const;
    void appendCompactJson(JsonTextBuffer &out) const;

    // The children's JSON objects, in order.
    static JsonListPtr childrenToJson(const Tokens &children);

protected:
    virtual void writeFields(TokenFields &fields) const = 0;

private:
    Tokens m_children;
};

// The tokens that place a picture (Image, Pdf); the client gives them no children.
class ITokenWithBorder : public IToken
{
public:
    using IToken::IToken;
};

// A list of tokens from any number of token pointers, in order (an initializer list cannot
// move its elements).
template <class... T>
Tokens tokens(T &&...items)
{
    Tokens list;
    list.reserve(sizeof...(items));
    (list.push_back(std::forward<T>(items)), ...);
    return list;
}

} // namespace zt::pdflib
