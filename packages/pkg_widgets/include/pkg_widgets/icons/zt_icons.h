#pragma once

#include <QString>

#include <optional>

namespace zt {

// Every icon of the user interface by name. Its text form is "ZTIcons." and the name;
// export_ is the name "export" (a C++ keyword).
enum class ZTIcons {
    abc, add, anchorCenterBottom, anchorCenterCenter, anchorCenterTop, anchorHCenter,
    anchorHLeft, anchorHRight, anchorLeftBottom, anchorLeftCenter, anchorLeftTop, anchorRightBottom,
    anchorRightCenter, anchorRightTop, anchorVBottom, anchorVCenter, anchorVTop, application,
    applications, arrangeAllDown, arrangeAllUp, arrangeBottom, arrangeDownward, arrangeTop,
    arrangeUpward, arrowLeft, arrowRight, aspectRatio, bleed, blocked,
    book, bookmark, bugReport, campaign, chart, chat,
    chatMessage, check, checkboxChecked, checkboxUnchecked, chevronsLeft, chevronsRight,
    children, circle, clear, clock, close, cloudUpload,
    collapseAll, compose, confirm, contract, copy, create,
    cropmarksOff, cropmarksOn, customer, darkMode, dashboard, dataArray,
    dataObject, decrement, devices, diskFull, distribution, distributionBlack,
    distributionBlackColumns, distributionBlackRows, distributionColumns, distributionRows, dna, down,
    dropDown, duplicate, edit, error, expand, expandAll,
    export_, eyeOff, eyeOn, facingHeadToFoot, facingHeadToHead, facingSideBySide,
    facingWideHeadToFoot, facingWideHeadToHead, facingWideSideBySide, fastForward, fastRewind, fieldSelect,
    file, fileContent, fileDownload, filePdf, fileSystem, fileUpload,
    firstPage, flowdirectionHorizontal, flowdirectionVertical, flowstartBottomLeft, flowstartBottomRight, flowstartTopLeft,
    flowstartTopRight, folder, folderCheck, folderDownload, folderLock, folderPen,
    formatAlignCenter, formatAlignJustify, formatAlignLeft, formatAlignRight, formatBold, formatColorBackground,
    formatColorForeground, formatItalic, formatOverline, formatStrikethrough, formatUnderline, fullscreen,
    gear, help, history, image, imagebank, import,
    importExport, impositionBottom, impositionCenter, impositionCenterBottom, impositionCenterCenter, impositionCenterTop,
    impositionLeft, impositionLeftBottom, impositionLeftCenter, impositionLeftTop, impositionRight, impositionRightBottom,
    impositionRightCenter, impositionRightTop, impositionTop, increment, info, interspaceHorizontal,
    interspaceVertical, key, lastPage, layers, lightMode, lineEast,
    lineNorth, lineNorthEast, lineSouthEast, list, listFilter, listFilterActive,
    locationLeftRight, locationLightNone, locationTopBottom, lockClose, lockOpen, login,
    logout, mail, menu, metadata, minus, more,
    moveCopy, moveOneRight, next, noDiap, notOk, offsetLeft,
    offsetTop, ok, onetwothree, openExternal, orientateEast, orientateNorth,
    orientateSouth, orientateWest, overwrite, pageboxes, pageboxesNo, paste,
    play, plus, positionLandscape, positionPortrait, previous, queue,
    radioButtonChecked, redo, reformat, refresh, remove, rename,
    restart, restore, rotateRight, save, search, send,
    server, settings, shapeBlank, shapeCircle, shapeContainer, shapeEllipse,
    shapeGrid, shapeGroup, shapeImage, shapeLine, shapeNone, shapePage,
    shapePlaceholder, shapeRectangle, shapeText, shapeTriangle, shoppingBasket, shoppingCart,
    shoppingCartAdd, skip, straighten, subscript, superscript, toggle,
    tool, touchUp, transform, trash, typeDoubleSided, typeSingleSided,
    undo, ungroup, up, updateScripts, user, userGroup,
    userSettings, users, validate, valueAdd, valueAddDiap, valueSubtract,
    valueSubtractDiap, verticalAlignBottom, verticalAlignCenter, verticalAlignTop, viewList, viewTable,
    viewTile, viewUnhandled, warning, warningDiap, yesDiap, zoomIn,
    zoomOut, zoomToggle
};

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

inline constexpr int kCount = 260;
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
