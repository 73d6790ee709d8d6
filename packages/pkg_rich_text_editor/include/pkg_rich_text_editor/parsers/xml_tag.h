#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <array>

namespace zt {

// The elements of the rich-text markup: the root, the flags, and the valued elements whose one
// attribute is "value".
enum class XmlTag { span, b, i, u, o, s, sup, sub, ff, fs, h, fg, bg };

// The allowed element-attribute pairs, the element's name joined to the attribute's.
enum class XmlAttribute { bgvalue, ffvalue, fgvalue, fsvalue, hvalue };

template <>
struct EnumNames<XmlTag>
{
    static constexpr const char *type = "XmlTag";
    static constexpr std::array members{"span", "b",  "i",  "u", "o",  "s", "sup",
                                        "sub",  "ff", "fs", "h", "fg", "bg"};
};

template <>
struct EnumNames<XmlAttribute>
{
    static constexpr const char *type = "XmlAttribute";
    static constexpr std::array members{"bgvalue", "ffvalue", "fgvalue", "fsvalue", "hvalue"};
};

// "XmlTag.b", "XmlAttribute.fsvalue".
inline QString toString(XmlTag tag)
{
    return enumToString(tag);
}
inline QString toString(XmlAttribute attribute)
{
    return enumToString(attribute);
}

} // namespace zt
