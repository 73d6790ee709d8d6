#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_server_utils/errors.h"

#include <QString>

#include <array>

// The small vocabularies several screens share. Each is read and written by its value names;
// none is ever stored by index.
namespace zt {

// The mode of the copy/move slideout, read from its payload's "mode".
enum class CopyMoveMode { copy, move, unknown };
// Which pane of the file-system application has the focus.
enum class FileSystemFocusMode { folders, files };
// Whether a customer plans campaigns by week or by period.
enum class CampaignMode { week, period };
// The "op" of a JSON-patch change entry in a record history. The history's legend relies on
// replace being the last one.
enum class JsonOperands { add, remove, replace };
// The route names the route switcher accepts.
enum class AppRoute { login, home };

template <>
struct EnumNames<CopyMoveMode>
{
    static constexpr const char *type = "CopyMoveMode";
    static constexpr std::array<const char *, 3> members{"copy", "move", "unknown"};
};
template <>
struct EnumNames<FileSystemFocusMode>
{
    static constexpr const char *type = "FileSystemFocusMode";
    static constexpr std::array<const char *, 2> members{"folders", "files"};
};
template <>
struct EnumNames<CampaignMode>
{
    static constexpr const char *type = "CampaignMode";
    static constexpr std::array<const char *, 2> members{"week", "period"};
};
template <>
struct EnumNames<JsonOperands>
{
    static constexpr const char *type = "JsonOperands";
    static constexpr std::array<const char *, 3> members{"add", "remove", "replace"};
};
template <>
struct EnumNames<AppRoute>
{
    static constexpr const char *type = "AppRoute";
    static constexpr std::array<const char *, 2> members{"login", "home"};
};

namespace enums_detail {
// Value "<name>" cannot be converted to "<type>": the same form as an index without a value.
QString missingNameMessage(const QString &name, const char *type);
} // namespace enums_detail

// The member of that exact name; ArgumentException for a name the enumeration does not have.
template <typename E>
E enumByName(const QString &name)
{
    if (const std::optional<E> value = enumFromName<E>(name))
        return *value;
    throw ArgumentException(enums_detail::missingNameMessage(name, EnumNames<E>::type));
}

} // namespace zt
