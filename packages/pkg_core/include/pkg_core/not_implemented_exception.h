#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zt {

// Raised where code meets a type, function or case that it does not handle.
class NotImplementedException final : public std::exception
{
public:
    explicit NotImplementedException(QString message = {})
        : m_message(std::move(message))
        , m_text(toString().toUtf8())
    {}

    const QString &message() const { return m_message; }
    QString toString() const
    {
        return QStringLiteral("NotImplementedException: message=") + m_message;
    }
    const char *what() const noexcept override { return m_text.constData(); }

private:
    QString m_message;
    QByteArray m_text;
};

} // namespace zt
