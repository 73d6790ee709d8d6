#pragma once

#include <QString>

#include <stdexcept>

namespace zt {

// A value of the wrong kind: a column given a text where it holds an integer, a blob read as
// a boolean, a decoded JSON value of the wrong shape.
class TypeException : public std::runtime_error
{
public:
    explicit TypeException(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

// A text that does not have the form its reader needs (not an integer, not JSON, not a
// date-time).
class FormatException : public std::runtime_error
{
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

// An enumeration index or a name without a value.
class ArgumentException : public std::invalid_argument
{
public:
    explicit ArgumentException(const QString &message)
        : std::invalid_argument(message.toStdString())
    {}
};

// A conversion the helpers do not know; the message names what was asked.
class NotImplementedException : public std::logic_error
{
public:
    explicit NotImplementedException(const QString &message = QString())
        : std::logic_error(message.toStdString())
    {}
};

} // namespace zt
