#pragma once

#include "pkg_server_utils/field_value.h"

#include <QString>

#include <optional>

namespace zt {

// Turns typed values into the text form and type name in which a metadata key/value record
// stores them, and back. The texts and names are a stored data format shared with the server
// and every other client.
class TypeHelper
{
public:
    virtual ~TypeHelper() = default;

    // The typed value of a stored text by its type name; the text unchanged when there is no
    // type name. Throws FormatException, TypeException, JsonParseError or
    // NotImplementedException where the text or the name cannot be read.
    FieldValue unstringify(const std::optional<QString> &type,
                           const std::optional<QString> &text) const;
    // The text form; none for none.
    std::optional<QString> stringify(const FieldValue &value) const;
    // The type name; none for none; NotImplementedException for a value it cannot name.
    std::optional<QString> safeType(const FieldValue &value) const;
    // A plain JSON form of the value.
    JsonValue jsonify(const FieldValue &value) const;
    // Every value of the map replaced by its plain JSON form, in place; returns the map.
    JsonMapPtr safeTypes(JsonMapPtr map) const;

protected:
    TypeHelper() = default;
};

// The client's one type helper, made on first use and shared by every field access.
class ClientTypeHelper final : public TypeHelper
{
public:
    static const ClientTypeHelper &instance();

private:
    ClientTypeHelper() = default;
};

} // namespace zt
