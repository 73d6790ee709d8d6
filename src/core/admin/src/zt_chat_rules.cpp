#include "core/admin/zt_chat_rules.h"

namespace zt {

bool ZTChatRules::mentions(const QString &message, const std::optional<QString> &userName)
{
    if (!userName || userName->isEmpty())
        return false;
    return message.contains(QLatin1Char('@') + *userName);
}

QString ZTChatRules::withMention(const QString &text, const QString &userName)
{
    if (userName.isEmpty())
        return text;
    const QString mention = QLatin1Char('@') + userName;
    QString kept = text;
    for (qsizetype at = kept.indexOf(mention); at >= 0; at = kept.indexOf(mention, at)) {
        const qsizetype after = at + mention.size();
        if (after == kept.size() || kept.at(after).isSpace())
            kept.remove(at, mention.size());
        else
            at = after;
    }
    kept.replace(QStringLiteral("  "), QStringLiteral(" "));
    kept = kept.trimmed();
    QString result = kept + QLatin1Char(' ') + mention + QLatin1Char(' ');
    qsizetype lead = 0;
    while (lead < result.size() && result.at(lead) == QLatin1Char(' '))
        ++lead;
    return result.mid(lead);
}

std::optional<QString> ZTChatRules::toSay(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString ZTChatRules::restored(const QString &unsent, const QString &typedSince)
{
    if (typedSince.trimmed().isEmpty())
        return unsent;
    return unsent + QLatin1Char(' ') + typedSince;
}

bool ZTChatRules::atEdge(int value, int minimum, int maximum)
{
    return value <= minimum || value >= maximum;
}

bool ZTChatRules::isOwnActivation(const std::optional<JsonMap> &parameters,
                                  const QString &componentId)
{
    if (!parameters)
        return false;
    const JsonValue own = parameters->value(u"componentId");
    return own.isString() && !componentId.isEmpty() && own.toString() == componentId;
}

} // namespace zt
