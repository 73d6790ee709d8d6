#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zt {

// An icon of the user interface, by its row of the icon table. The named values are constants
// of the group headers (zt_control_icons.h, zt_app_icons.h, zt_file_icons.h,
// zt_layout_icons.h), so that a header that passes an icon along and a new icon of one group
// recompile no source of the others. Its text form is "ZTIcons." and the name; export_ is the
// name "export" (a C++ keyword).
enum class ZTIcons : std::uint16_t {};

// A line-art icon: its name and its SVG text (24 by 24, no fill, stroke "#000000" of width 2,
// round caps and joins).
struct ZTLucideIconsSvg
{
    QString name;
    QString svg;
    bool operator==(const ZTLucideIconsSvg &) const = default;
};

// A glyph of an icon font: by code point (the imposition glyphs) or by ligature name (the
// packaged material font, which comes without a code-point list).
struct ZTIconData
{
    char32_t codePoint = 0; // 0: reached by glyphName
    QString fontFamily;
    QString glyphName;
    bool matchTextDirection = false;
    bool operator==(const ZTIconData &) const = default;
};

namespace ZTIconTable {

// The number of icons: every value below it has a row.
int count();
inline const QString kImpositionFamily = QStringLiteral("ZTImpositionIcons");
inline constexpr char32_t kFirstImpositionCodePoint = 0xF101;

QString name(ZTIcons icon);
QString toString(ZTIcons icon);
std::optional<ZTIcons> fromName(const QString &name);

// The line-art row of the value, when it has one (it then wins over icon data).
std::optional<ZTLucideIconsSvg> svg(ZTIcons icon);
// The font glyph of the value, when it has one.
std::optional<ZTIconData> iconData(ZTIcons icon);
// The project's own drawing of an imposition glyph (the glyphs have no font on this system).
std::optional<ZTLucideIconsSvg> impositionSvg(ZTIcons icon);

// The family of the packaged material icon font, loaded from the resources on first use;
// empty when it could not be loaded.
QString materialFontFamily();

} // namespace ZTIconTable

} // namespace zt
