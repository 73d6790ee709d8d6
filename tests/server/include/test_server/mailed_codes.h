#pragma once

#include "pkg_core/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// One message that the authentication module would have mailed: a verification code.
struct SentMail
{
    // The call that takes the code: "createAccount" confirms an account request,
    // "resetPassword" sets a new password.
    enum class Kind { createAccount, resetPassword };

    QString recipient;
    Kind kind = Kind::createAccount;
    QString code;

    // "createAccount" or "resetPassword".
    QString kindName() const;
    // {"recipient", "kind", "code"}.
    JsonValue toJson() const;
};

// The live verification codes of the authentication module, and every code it mailed. A code
// is six random digits, unique among the live ones; it lives until it is used, or until a
// newer code of the same kind goes to the same address.
class MailedCodes final
{
public:
    // What a live code stands for: the requested account (with its user name and password) or
    // the account whose password it resets.
    struct Pending
    {
        QString recipient; // as given
        QString userName;
        QString password;
        qint64 accountId = 0;
    };

    // Makes and mails a code of that kind to the pending's recipient.
    const SentMail &issue(SentMail::Kind kind, Pending pending);
    // Uses the live code up, when it is of that kind and, if an address is given, was mailed
    // to that address (compared without case); none otherwise, and the code stays as it was.
    std::optional<Pending> take(SentMail::Kind kind, const QString &code,
                                const std::optional<QString> &recipient = std::nullopt);

    // Every mail, in the order sent.
    const QList<SentMail> &sent() const { return m_sent; }

private:
    struct Live
    {
        SentMail::Kind kind;
        QString code;
        Pending pending;
    };
    QString newCode() const;

    QList<Live> m_live;
    QList<SentMail> m_sent;
};

} // namespace zt
