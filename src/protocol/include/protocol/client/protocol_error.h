#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zt {

// The base of every error that the server client raises itself: a message, and a text form
// that callers log or show. what() gives the text form in UTF-8.
class ProtocolError : public std::exception
{
public:
    explicit ProtocolError(QString message);

    const QString &message() const { return m_message; }
    virtual QString toString() const { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    mutable QByteArray m_what;
};

} // namespace zt
