#include "application/notifications/zt_file_linkifier.h"

#include <QHash>
#include <QUrl>

namespace zt {

QString ZTFileElement::toString() const
{
    return QStringLiteral("LinkElement: '%1' (%2)").arg(url, text);
}

size_t qHash(const ZTFileElement &element, size_t seed)
{
    return ::qHash(element.toString(), seed);
}

const QRegularExpression &ZTFileLinkifier::pattern()
{
    // "file:///" first: a local path's own slash follows the scheme and would be refused as the
    // link's first character.
    static const QRegularExpression re(
        QStringLiteral(R"(^(.*?)((?:file:///|file?://|www\.)[^\s/$.?#].[^\s]*))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

std::optional<QString> ZTFileLinkifier::localPath(const QString &url)
{
    const QUrl parsed(url);
    // A host would name another machine's share, never a file saved here.
    if (!parsed.isValid() || !parsed.isLocalFile() || !parsed.host().isEmpty())
        return std::nullopt;
    const QString path = parsed.toLocalFile();
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

namespace {

// What a link shows: the local path of a file URL, else the link with its scheme cut to "/"
// and its escaped spaces shown as spaces.
QString linkifierShownText(const QString &link)
{
    if (const std::optional<QString> path = ZTFileLinkifier::localPath(link))
        return *path;
    static const QRegularExpression scheme(QStringLiteral("file?://"));
    QString shown = link;
    const QRegularExpressionMatch found = scheme.match(shown);
    if (found.hasMatch())
        shown.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("/"));
    return shown.replace(QStringLiteral("%20"), QStringLiteral(" "));
}

void linkifierSplit(const QString &text, QList<ZTLinkElement> &out)
{
    QString rest = text;
    bool first = true;
    while (true) {
        const QRegularExpressionMatch match = ZTFileLinkifier::pattern().match(rest);
        if (!match.hasMatch()) {
            if (first || !rest.isEmpty())
                out.append(ZTLinkTextElement{rest});
            return;
        }
        first = false;
        const QString before = match.captured(1);
        QString link = match.captured(2);
        if (!before.isEmpty())
            out.append(ZTLinkTextElement{before});
        if (!link.isEmpty()) {
            const bool trailingDot = link.endsWith(QLatin1Char('.'));
            if (trailingDot)
                link.chop(1);
            const QString shown = linkifierShownText(link);
            out.append(ZTFileElement{.url = link, .text = shown, .originalText = shown});
            if (trailingDot)
                out.append(ZTLinkTextElement{QStringLiteral(".")});
        }
        // The match starts the text, so what follows it is the rest.
        rest = rest.mid(match.capturedLength(0));
        if (rest.isEmpty())
            return;
    }
}

} // namespace

QList<ZTLinkElement> ZTFileLinkifier::parse(const QList<ZTLinkElement> &elements)
{
    QList<ZTLinkElement> out;
    for (const ZTLinkElement &element : elements) {
        if (const auto *text = std::get_if<ZTLinkTextElement>(&element))
            linkifierSplit(text->text, out);
        else
            out.append(element);
    }
    return out;
}

QList<ZTLinkElement> ZTFileLinkifier::parse(const QString &text)
{
    return parse(QList<ZTLinkElement>{ZTLinkTextElement{text}});
}

} // namespace zt
