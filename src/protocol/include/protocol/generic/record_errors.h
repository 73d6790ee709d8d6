#pragma once

#include <QString>

#include <stdexcept>

namespace zt {

// A record that cannot be read from its JSON: names the record class and the key (with its
// path for nested records, "metadata[2].key") and why. No record is made.
class RecordDecodeError : public std::runtime_error
{
public:
    RecordDecodeError(QString className, QString key, QString reason);

    const QString &className() const { return m_className; }
    const QString &key() const { return m_key; }
    const QString &reason() const { return m_reason; }

private:
    QString m_className;
    QString m_key;
    QString m_reason;
};

} // namespace zt
