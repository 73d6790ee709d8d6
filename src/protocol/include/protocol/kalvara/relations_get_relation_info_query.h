#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_core/json_value.h"

#include <QString>

namespace zt {

// What a relation-info request asks for; carried on the wire by its name.
enum class RelationsGetRelationInfoQuery {
    brief,
    letter,
    full,
    contact,
    delivery,
    financial,
    pricelist,
    products,
    partnership
};

template <>
struct EnumNames<RelationsGetRelationInfoQuery>
{
    static constexpr const char *type = "RelationsGetRelationInfoQuery";
    static constexpr std::array<const char *, 9> members = {"brief",     "letter",   "full",
                                                            "contact",   "delivery", "financial",
                                                            "pricelist", "products", "partnership"};
};

namespace RelationsGetRelationInfoQueries {
// A name that the client does not know reads as brief, the smallest answer.
RelationsGetRelationInfoQuery fromJson(const QString &name);
inline JsonValue toJson(RelationsGetRelationInfoQuery value)
{
    return JsonValue(enumName(value));
}
} // namespace RelationsGetRelationInfoQueries

} // namespace zt
