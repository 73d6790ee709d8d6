/*
 * Defines the enumerations that travel as integers, the names they are shown by, and the templates
 * that convert between the two. Reading checks the index against the size of the EnumNames list
 * before casting, while writing just casts. This works only while each enumeration counts up from
 * 0 without gaps and its names stand in the same order.
 */
#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_server_utils/errors.h"

#include <QString>

#include <array>

// The enumerations that cross the wire: written as the value's index, shown as its name.
namespace zt {

enum class CorvaneAddressEnum { original, edit };
// The underscore is needed because volatile is a C++ keyword; the shown name is "volatile" without
// it. The indexes match StorageId in the endpoint table, 0 and 1.
enum class CorvaneFileStorageEnum { persistent, volatile_ };
enum class CorvaneSimpleOrderProcessorStatusEnum { ok, failed, denied, unavailable, timeout };
// New values belong at the end: one put in the middle shifts the indexes after it, so that a
// peer's 9 would no longer mean fileNotFound. unknown is 0, the value of a zero-initialised error
// type.
enum class CorvaneExceptionEnum {
    unknown,
    duplicateName,
    duplicateEmail,
    hasNoParentId,
    updateExisting,
    notImplemented,
    localServiceNotFound,
    physicalFileNotFound,
    physicalFolderNotFound,
    fileNotFound,
    folderNotFound,
    localCloudStorageExpected,
    tooManyShopCartsForThisUser,
    dontCreateFinalizedShopcart,
    invalidName,
    metadataDefinitionNotFound,
    noValidRecordId,
    userNotFound,
    customerNotFound,
    shouldNotBeNull,
    useCamelSnakeCaseName,
};

template <>
struct EnumNames<CorvaneAddressEnum>
{
    static constexpr const char *type = "CorvaneAddressEnum";
    static constexpr std::array<const char *, 2> members{"original", "edit"};
};
template <>
struct EnumNames<CorvaneFileStorageEnum>
{
    static constexpr const char *type = "CorvaneFileStorageEnum";
    static constexpr std::array<const char *, 2> members{"persistent", "volatile"};
};
template <>
struct EnumNames<CorvaneSimpleOrderProcessorStatusEnum>
{
    static constexpr const char *type = "CorvaneSimpleOrderProcessorStatusEnum";
    static constexpr std::array<const char *, 5> members{"ok", "failed", "denied", "unavailable",
                                                         "timeout"};
};
// Keep these 21 names in step with the enumeration. A name too few still compiles and leaves a
// null pointer at the end; a new enumerator without a larger array has its index refused on
// reading.
template <>
struct EnumNames<CorvaneExceptionEnum>
{
    static constexpr const char *type = "CorvaneExceptionEnum";
    static constexpr std::array<const char *, 21> members{
        "unknown",
        "duplicateName",
        "duplicateEmail",
        "hasNoParentId",
        "updateExisting",
        "notImplemented",
        "localServiceNotFound",
        "physicalFileNotFound",
        "physicalFolderNotFound",
        "fileNotFound",
        "folderNotFound",
        "localCloudStorageExpected",
        "tooManyShopCartsForThisUser",
        "dontCreateFinalizedShopcart",
        "invalidName",
        "metadataDefinitionNotFound",
        "noValidRecordId",
        "userNotFound",
        "customerNotFound",
        "shouldNotBeNull",
        "useCamelSnakeCaseName",
    };
};

namespace wire_detail {
QString enumIndexMessage(qint64 index, const char *enumName);
} // namespace wire_detail

// The value with that index; ArgumentException, naming the index and the enumeration, for
// an index without a value.
template <class E>
E wireEnumFromJson(qint64 index)
{
    // The size is cast to qint64 so that the comparison stays signed. With two names, 0 and 1
    // pass, while -1 and 2 throw.
    if (index < 0 || index >= static_cast<qint64>(EnumNames<E>::members.size()))
        throw ArgumentException(wire_detail::enumIndexMessage(index, EnumNames<E>::type));
    return static_cast<E>(index);
}

// Does no range check: timeout gives 4, and a value cast from a bad integer would be written as it
// is.
template <class E>
qint64 wireEnumToJson(E value)
{
    return static_cast<qint64>(value);
}

// The text form: the value's name alone ("volatile").
template <class E>
QString wireEnumText(E value)
{
    return enumName(value);
}

} // namespace zt
