#pragma once

#include "protocol/client/protocol_error.h"

namespace zt {

// A JSON value of the wrong kind for the requested type (null where the type is not nullable,
// a real where an integer is needed, an array where an object is needed).
class DecodeTypeError final : public ProtocolError
{
public:
    DecodeTypeError(const QString &expected, const QString &typeName, const QString &found);
};

// No manager knows the requested type: "No deserialization found for type <type>".
class TypeNotFoundError final : public ProtocolError
{
public:
    explicit TypeNotFoundError(const QString &typeName);
};

// A wrapped value whose class name no manager knows:
// "No deserialization found for type named <name>".
class UnknownClassNameError final : public ProtocolError
{
public:
    explicit UnknownClassNameError(const QString &className);
};

// Text that is not UTF-8 or not JSON, an empty answer where a value is needed, or a plain
// value whose text does not parse (a date, a UUID, base64 bytes).
class MalformedDataError final : public ProtocolError
{
public:
    using ProtocolError::ProtocolError;
};

// Wrapping a value that has no wire class name:
// "Could not find class name for <type> in serialization."
class ClassNameNotFoundError final : public ProtocolError
{
public:
    explicit ClassNameNotFoundError(const QString &typeName);
};

// The entity builder was asked for a type that it does not build.
class EntityTypeNotImplemented final : public ProtocolError
{
public:
    EntityTypeNotImplemented();
};

} // namespace zt
