/*
 * Composes the message of a decode error and keeps its parts.
 */
#include "protocol/generic/record_errors.h"

namespace zt {

// The base is initialized first, so the message is built before the members move the strings away.
RecordDecodeError::RecordDecodeError(QString className, QString key, QString reason)
    : std::runtime_error(
          QString(className + QStringLiteral(": \"") + key + QStringLiteral("\" ") + reason)
              .toStdString())
    , m_className(std::move(className))
    , m_key(std::move(key))
    , m_reason(std::move(reason))
{}

} // namespace zt
