#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <optional>
#include <variant>

namespace zt {

// A piece of a link line that is only shown.
struct ZTLinkTextElement
{
    QString text;

    bool operator==(const ZTLinkTextElement &) const = default;
};

// A link found in a text: url as found, text as shown (equal to originalText).
struct ZTFileElement
{
    QString url;
    QString text;
    QString originalText;

    // "LinkElement: '<url>' (<text>)"
    QString toString() const;
    // Two links are the same when they show the same text for the same url.
    bool operator==(const ZTFileElement &other) const
    {
        return text == other.text && url == other.url;
    }
};

size_t qHash(const ZTFileElement &element, size_t seed = 0);

using ZTLinkElement = std::variant<ZTLinkTextElement, ZTFileElement>;

// Finds file links in texts. A link ends at the first white space; after its scheme ("file://",
// "fil://", "file:///" or "www.") it needs a first character that is not white space, "/", "$",
// ".", "?" or "#" (the slash that starts a local path after "file://" excepted), followed by at
// least one more character. A trailing "." stays text after the link.
class ZTFileLinkifier final
{
public:
    // The elements with each text element split into its texts and links; other elements and
    // texts without a link stay as they are.
    static QList<ZTLinkElement> parse(const QList<ZTLinkElement> &elements);
    // Convenience: the elements of one text.
    static QList<ZTLinkElement> parse(const QString &text);

    // The local file a link names, for a file URL only ("www." and other schemes give none).
    static std::optional<QString> localPath(const QString &url);

    static const QRegularExpression &pattern();
};

} // namespace zt
