#pragma once

#include "pkg_core/enum_names.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace zt {

// The alignment of a whole rich text. start and end are left and right: the text runs left to
// right.
enum class ZTTextAlign { left, right, center, justify, start, end };

template <>
struct EnumNames<ZTTextAlign>
{
    static constexpr const char *type = "TextAlign";
    static constexpr std::array members{"left", "right", "center", "justify", "start", "end"};
};

// "TextAlign.left".
inline QString toString(ZTTextAlign align)
{
    return enumToString(align);
}

// The selected range of a text in UTF-16 code units: the base is where it began, the extent
// where it ends (either may be the larger). Invalid (collapsed at -1) while nothing is selected.
struct ZTTextSelection
{
    qsizetype baseOffset = -1;
    qsizetype extentOffset = -1;

    static ZTTextSelection collapsed(qsizetype offset) { return {offset, offset}; }
    qsizetype start() const { return std::min(baseOffset, extentOffset); }
    qsizetype end() const { return std::max(baseOffset, extentOffset); }
    bool isValid() const { return start() >= 0; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    bool operator==(const ZTTextSelection &) const = default;
};

// The range an input method is composing, [-1, -1) when none.
struct ZTTextRange
{
    qsizetype start = -1;
    qsizetype end = -1;
    bool operator==(const ZTTextRange &) const = default;
};

// What a text field shows and edits: the text, its selection and the composing range.
struct ZTTextEditingValue
{
    QString text;
    ZTTextSelection selection = {};
    ZTTextRange composing = {};
    bool operator==(const ZTTextEditingValue &) const = default;
};

// Where one edit changed a text: at `position` of the old text `removed` code units gave way
// to `inserted` new ones (the text field's contentsChange).
struct ZTTextEdit
{
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    bool operator==(const ZTTextEdit &) const = default;
};

// The line box of every line of a text: size x height high, its ascent and descent the strut
// font's, each grown by half of what the line box leaves (forced: nothing in a line changes
// its height).
struct ZTRichTextStrut
{
    double fontSize = 14;
    double height = 1.2;
    std::optional<QString> fontFamily = std::nullopt; // none: the default family
    bool forceHeight = true;
    bool operator==(const ZTRichTextStrut &) const = default;
};

// The text's default style: the size and line height of its text and strut, and the family a
// markup without its root is read in.
struct ZTRichTextDefaultStyle
{
    double fontSize = 14;
    double height = 1.2;
    std::optional<QString> fontFamily = std::nullopt; // none: the default family

    // The forced strut made from this style.
    ZTRichTextStrut strut() const { return {fontSize, height, fontFamily, true}; }
    bool operator==(const ZTRichTextDefaultStyle &) const = default;
};

} // namespace zt
