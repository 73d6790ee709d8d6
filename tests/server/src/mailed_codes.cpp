/*
 * Issues six-digit mail codes and redeems them, with one list of live codes that shrinks on use
 * and another of sent mails that keeps growing.
 */
#include "test_server/mailed_codes.h"

#include <QRandomGenerator>

#include <algorithm>

namespace zt {

QString SentMail::kindName() const
{
    return kind == Kind::createAccount ? QStringLiteral("createAccount")
                                       : QStringLiteral("resetPassword");
}

JsonValue SentMail::toJson() const
{
    return JsonValue(JsonMap::create({
        {QStringLiteral("recipient"), recipient},
        {QStringLiteral("kind"), kindName()},
        {QStringLiteral("code"), code},
    }));
}

QString MailedCodes::newCode() const
{
    for (;;) {
        // The bound is exclusive and short numbers are padded: 42 becomes "000042".
        const QString code = QStringLiteral("%1").arg(
            QRandomGenerator::system()->bounded(1'000'000), 6, 10, QLatin1Char('0'));
        // Draws again while a live entry has the code, so that a code without a recipient still
        // names one entry.
        if (std::none_of(m_live.cbegin(), m_live.cend(),
                         [&code](const Live &live) { return live.code == code; }))
            return code;
    }
}

const SentMail &MailedCodes::issue(SentMail::Kind kind, Pending pending)
{
    // A new request voids the recipient's earlier code of the same kind; the other kind is
    // untouched.
    m_live.removeIf([&](const Live &live) {
        return live.kind == kind &&
               live.pending.recipient.compare(pending.recipient, Qt::CaseInsensitive) == 0;
    });
    const QString code = newCode();
    m_sent.append(SentMail{pending.recipient, kind, code});
    m_live.append(Live{kind, code, std::move(pending)});
    // The reference holds until the next mail is appended.
    return m_sent.last();
}

std::optional<MailedCodes::Pending> MailedCodes::take(SentMail::Kind kind, const QString &code,
                                                      const std::optional<QString> &recipient)
{
    const auto found = std::find_if(m_live.cbegin(), m_live.cend(), [&](const Live &live) {
        return live.kind == kind && live.code == code &&
               (!recipient || live.pending.recipient.compare(*recipient, Qt::CaseInsensitive) == 0);
    });
    if (found == m_live.cend())
        return std::nullopt;
    // Copied out before the erase ends the entry, which makes a second take fail.
    Pending pending = found->pending;
    m_live.erase(found);
    return pending;
}

} // namespace zt
