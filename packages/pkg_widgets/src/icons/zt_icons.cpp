/*
 * Answers lookups about an icon from one constant table, in which the icon's enum value is the
 * index of its row. Names, line-art drawings and font glyphs are read from that row, so the row
 * order and the enum numbering have to agree. An icon is drawn from the material font, from a
 * private font family addressed by computed code points, or from SVG markup, depending on which
 * columns its row fills. Two results are computed once on first use and then kept: the code points
 * of the imposition glyphs and the family name of the material font. The lookups that return an
 * optional give an empty one when the icon has nothing of the requested kind.
 */
#include "pkg_widgets/icons/zt_icons.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// The package's resources live in a static library; this makes sure they are registered.
static void initPkgWidgetsResources()
{
    // The macro declares an external function and calls it, so it has to be expanded at global
    // scope; inside the zt namespace the declaration would name a different function and linking
    // would fail. That is why this helper stands before the namespace opens. Its argument has to
    // match the resource collection's name. Without the call the linker may drop the resource
    // object from a static library, because nothing else refers to it, and the font path would not
    // resolve.
    Q_INIT_RESOURCE(pkg_widgets_fonts);
}

namespace zt::ZTIconTable {

namespace {

// One row per value, at the value's number (the group tables, zt_*_icons.inc, give each name its
// number; a new icon is appended): its name, its glyph of the material font (by
// ligature name), and its line-art drawing (a named row, or an imposition glyph when it has
// neither a name nor a font glyph).
struct Row
{
    // Identifier of the icon, compared byte for byte by fromName() and also the sort key for the
    // imposition code points. Renaming an imposition row can therefore move code points as well as
    // break lookups by text.
    const char *name;
    // Null when the material font has no glyph for the icon. Several rows may share a ligature:
    // add, increment and plus all use "add". A ligature may also differ from the row name: the row
    // called remove uses "remove_circle", while the ligature "remove" belongs to decrement and
    // minus. A ligature therefore can't be mapped back to one icon.
    const char *material;
    // Name of the drawing, which need not be the icon's name: the application row carries the
    // drawing "settings", although a separate row is called settings. A null here together with a
    // body is what marks an imposition glyph, provided material is null too.
    const char *svgName;
    // Only the inner SVG elements; framed() adds the surrounding element. Shapes inherit no fill
    // and a black stroke, so a solid part sets its own fill. The Diap drawings turn the stroke off
    // and use the even-odd rule, so that the inner outline becomes a hole in the filled shape: in
    // valueAddDiap a plus is cut out of a square running from 3 to 21.
    const char *svgBody;
};

// Position is meaning here: abc is value 0, add is 1 and anchorCenterBottom is 2. Inserting or
// sorting rows would shift the icons after the change to other values, which is why gridOn,
// gridOff and deleteOutline stand at the end, out of alphabetical order. Long bodies are split
// into adjacent literals that the compiler joins, so a space at the end of a piece separates two
// attributes, while a comma between pieces would start a new column. Being constexpr, the table is
// ready before any dynamic initialisation runs.
constexpr Row kRows[] = {
    {"abc", "abc", nullptr, nullptr},
    {"add", "add", "square-plus",
     "<rect x=\"3\" y=\"3\" width=\"18\" height=\"18\" rx=\"2\"/><path d=\"M8 12h8\"/><path "
     "d=\"M12 8v8\"/>"},
    {"anchorCenterBottom", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"12\" cy=\"20\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorCenterCenter", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"12\" cy=\"12\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorCenterTop", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"12\" cy=\"4\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorHCenter", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M12 2v20\"/>"},
    {"anchorHLeft", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M4 2v20\"/>"},
    {"anchorHRight", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M20 2v20\"/>"},
    {"anchorLeftBottom", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"4\" cy=\"20\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorLeftCenter", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"4\" cy=\"12\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorLeftTop", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"4\" cy=\"4\" r=\"2\" "
     "fill=\"#000000\"/>"},
    {"anchorRightBottom", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"20\" cy=\"20\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorRightCenter", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"20\" cy=\"12\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorRightTop", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><circle cx=\"20\" cy=\"4\" "
     "r=\"2\" fill=\"#000000\"/>"},
    {"anchorVBottom", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M2 20h20\"/>"},
    {"anchorVCenter", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M2 12h20\"/>"},
    {"anchorVTop", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M2 4h20\"/>"},
    {"application", nullptr, "settings",
     "<circle cx=\"12\" cy=\"12\" r=\"3\"/><circle cx=\"12\" cy=\"12\" r=\"7\"/><path d=\"M12 "
     "2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1 7 17M17 7l2.1-2.1\"/>"},
    {"applications", "apps", nullptr, nullptr},
    {"arrangeAllDown", "keyboard_double_arrow_down", nullptr, nullptr},
    {"arrangeAllUp", "keyboard_double_arrow_up", nullptr, nullptr},
    {"arrangeBottom", "vertical_align_bottom", nullptr, nullptr},
    {"arrangeDownward", "arrow_downward", nullptr, nullptr},
    {"arrangeTop", "vertical_align_top", nullptr, nullptr},
    {"arrangeUpward", "arrow_upward", nullptr, nullptr},
    {"arrowLeft", "arrow_back", nullptr, nullptr},
    {"arrowRight", "arrow_forward", nullptr, nullptr},
    {"aspectRatio", "aspect_ratio", nullptr, nullptr},
    {"bleed", nullptr, nullptr,
     "<rect x=\"6\" y=\"6\" width=\"12\" height=\"12\"/><rect x=\"2\" y=\"2\" width=\"20\" "
     "height=\"20\" stroke-dasharray=\"2 2\"/>"},
    {"blocked", "block", nullptr, nullptr},
    {"book", nullptr, "book",
     "<path d=\"M5 4h12a2 2 0 0 1 2 2v14H7a2 2 0 0 1-2-2z\"/><path d=\"M5 18a2 2 0 0 1 2-2h12\"/>"},
    {"bookmark", nullptr, "bookmark", "<path d=\"M6 3h12v18l-6-4-6 4z\"/>"},
    {"bugReport", "bug_report", nullptr, nullptr},
    {"campaign", "campaign", nullptr, nullptr},
    {"chart", "bar_chart", nullptr, nullptr},
    {"chat", "chat", nullptr, nullptr},
    {"chatMessage", "chat_bubble", nullptr, nullptr},
    {"check", "check", nullptr, nullptr},
    {"checkboxChecked", "check_box", nullptr, nullptr},
    {"checkboxUnchecked", "check_box_outline_blank", nullptr, nullptr},
    {"chevronsLeft", "keyboard_double_arrow_left", nullptr, nullptr},
    {"chevronsRight", "keyboard_double_arrow_right", nullptr, nullptr},
    {"children", "account_tree", nullptr, nullptr},
    {"circle", "circle", nullptr, nullptr},
    {"clear", "clear", nullptr, nullptr},
    {"clock", "schedule", nullptr, nullptr},
    {"close", "close", nullptr, nullptr},
    {"cloudUpload", "cloud_upload", nullptr, nullptr},
    {"collapseAll", "unfold_less", nullptr, nullptr},
    {"compose", nullptr, "puzzle", "<path d=\"M4 8h4a2 2 0 1 1 4 0h4v4a2 2 0 1 1 0 4v4H4z\"/>"},
    {"confirm", "done_all", nullptr, nullptr},
    {"contract", "close_fullscreen", nullptr, nullptr},
    {"copy", "content_copy", nullptr, nullptr},
    {"create", "add_circle", nullptr, nullptr},
    {"cropmarksOff", nullptr, nullptr,
     "<path d=\"M2 6h3M6 2v3M22 6h-3M18 2v3M2 18h3M6 22v-3M22 18h-3M18 22v-3\"/><rect x=\"7\" "
     "y=\"7\" width=\"10\" height=\"10\"/><path d=\"M3 21 21 3\"/>"},
    {"cropmarksOn", nullptr, nullptr,
     "<path d=\"M2 6h3M6 2v3M22 6h-3M18 2v3M2 18h3M6 22v-3M22 18h-3M18 22v-3\"/><rect x=\"7\" "
     "y=\"7\" width=\"10\" height=\"10\"/>"},
    {"customer", "store", nullptr, nullptr},
    {"darkMode", "dark_mode", nullptr, nullptr},
    {"dashboard", "dashboard", nullptr, nullptr},
    {"dataArray", "data_array", nullptr, nullptr},
    {"dataObject", "data_object", nullptr, nullptr},
    {"decrement", "remove", nullptr, nullptr},
    {"devices", "devices", nullptr, nullptr},
    {"diskFull", "storage", nullptr, nullptr},
    {"distribution", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"7\" height=\"7\"/><rect x=\"14\" y=\"3\" width=\"7\" "
     "height=\"7\"/><rect x=\"3\" y=\"14\" width=\"7\" height=\"7\"/><rect x=\"14\" y=\"14\" "
     "width=\"7\" height=\"7\"/>"},
    {"distributionBlack", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"7\" height=\"7\" fill=\"#000000\"/><rect x=\"14\" y=\"3\" "
     "width=\"7\" height=\"7\" fill=\"#000000\"/><rect x=\"3\" y=\"14\" width=\"7\" height=\"7\" "
     "fill=\"#000000\"/><rect x=\"14\" y=\"14\" width=\"7\" height=\"7\" fill=\"#000000\"/>"},
    {"distributionBlackColumns", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"4\" height=\"18\" fill=\"#000000\"/><rect x=\"10\" y=\"3\" "
     "width=\"4\" height=\"18\" fill=\"#000000\"/><rect x=\"17\" y=\"3\" width=\"4\" height=\"18\" "
     "fill=\"#000000\"/>"},
    {"distributionBlackRows", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"18\" height=\"4\" fill=\"#000000\"/><rect x=\"3\" y=\"10\" "
     "width=\"18\" height=\"4\" fill=\"#000000\"/><rect x=\"3\" y=\"17\" width=\"18\" height=\"4\" "
     "fill=\"#000000\"/>"},
    {"distributionColumns", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"4\" height=\"18\"/><rect x=\"10\" y=\"3\" width=\"4\" "
     "height=\"18\"/><rect x=\"17\" y=\"3\" width=\"4\" height=\"18\"/>"},
    {"distributionRows", nullptr, nullptr,
     "<rect x=\"3\" y=\"3\" width=\"18\" height=\"4\"/><rect x=\"3\" y=\"10\" width=\"18\" "
     "height=\"4\"/><rect x=\"3\" y=\"17\" width=\"18\" height=\"4\"/>"},
    {"dna", "biotech", nullptr, nullptr},
    {"down", "keyboard_arrow_down", nullptr, nullptr},
    {"dropDown", "arrow_drop_down", nullptr, nullptr},
    {"duplicate", "control_point_duplicate", nullptr, nullptr},
    {"edit", "edit", nullptr, nullptr},
    {"error", "error", nullptr, nullptr},
    {"expand", "open_in_full", nullptr, nullptr},
    {"expandAll", "unfold_more", nullptr, nullptr},
    {"export", "output", nullptr, nullptr},
    {"eyeOff", "visibility_off", nullptr, nullptr},
    {"eyeOn", "visibility", nullptr, nullptr},
    {"facingHeadToFoot", nullptr, nullptr,
     "<rect x=\"6\" y=\"2\" width=\"12\" height=\"9\"/><rect x=\"6\" y=\"13\" width=\"12\" "
     "height=\"9\"/><path d=\"M8 4h8M8 15h8\"/>"},
    {"facingHeadToHead", nullptr, nullptr,
     "<rect x=\"6\" y=\"2\" width=\"12\" height=\"9\"/><rect x=\"6\" y=\"13\" width=\"12\" "
     "height=\"9\"/><path d=\"M8 9h8M8 15h8\"/>"},
    {"facingSideBySide", nullptr, nullptr,
     "<rect x=\"3\" y=\"5\" width=\"8\" height=\"14\"/><rect x=\"13\" y=\"5\" width=\"8\" "
     "height=\"14\"/><path d=\"M5 8h4M15 8h4\"/>"},
    {"facingWideHeadToFoot", nullptr, nullptr,
     "<rect x=\"3\" y=\"2\" width=\"18\" height=\"9\"/><rect x=\"3\" y=\"13\" width=\"18\" "
     "height=\"9\"/><path d=\"M5 4h14M5 15h14\"/>"},
    {"facingWideHeadToHead", nullptr, nullptr,
     "<rect x=\"3\" y=\"2\" width=\"18\" height=\"9\"/><rect x=\"3\" y=\"13\" width=\"18\" "
     "height=\"9\"/><path d=\"M5 9h14M5 15h14\"/>"},
    {"facingWideSideBySide", nullptr, nullptr,
     "<rect x=\"1\" y=\"5\" width=\"10\" height=\"14\"/><rect x=\"13\" y=\"5\" width=\"10\" "
     "height=\"14\"/><path d=\"M3 8h6M15 8h6\"/>"},
    {"fastForward", "fast_forward", nullptr, nullptr},
    {"fastRewind", "fast_rewind", nullptr, nullptr},
    {"fieldSelect", "checklist", nullptr, nullptr},
    {"file", "insert_drive_file", nullptr, nullptr},
    {"fileContent", "article", nullptr, nullptr},
    {"fileDownload", "file_download", nullptr, nullptr},
    {"filePdf", "picture_as_pdf", nullptr, nullptr},
    {"fileSystem", "folder_open", nullptr, nullptr},
    {"fileUpload", "file_upload", nullptr, nullptr},
    {"firstPage", "first_page", nullptr, nullptr},
    {"flowdirectionHorizontal", nullptr, nullptr, "<path d=\"M3 12h18M17 8l4 4-4 4\"/>"},
    {"flowdirectionVertical", nullptr, nullptr, "<path d=\"M12 3v18M8 17l4 4 4-4\"/>"},
    {"flowstartBottomLeft", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M8 16h8M8 "
     "16V8\"/><circle cx=\"8\" cy=\"16\" r=\"2\" fill=\"#000000\"/>"},
    {"flowstartBottomRight", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M16 16H8M16 "
     "16V8\"/><circle cx=\"16\" cy=\"16\" r=\"2\" fill=\"#000000\"/>"},
    {"flowstartTopLeft", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M8 8h8M8 8v8\"/><circle "
     "cx=\"8\" cy=\"8\" r=\"2\" fill=\"#000000\"/>"},
    {"flowstartTopRight", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M16 8H8M16 "
     "8v8\"/><circle cx=\"16\" cy=\"8\" r=\"2\" fill=\"#000000\"/>"},
    {"folder", "folder", nullptr, nullptr},
    {"folderCheck", "rule_folder", nullptr, nullptr},
    {"folderDownload", "drive_folder_upload", nullptr, nullptr},
    {"folderLock", "folder_special", nullptr, nullptr},
    {"folderPen", "drive_file_rename_outline", nullptr, nullptr},
    {"formatAlignCenter", "format_align_center", nullptr, nullptr},
    {"formatAlignJustify", "format_align_justify", nullptr, nullptr},
    {"formatAlignLeft", "format_align_left", nullptr, nullptr},
    {"formatAlignRight", "format_align_right", nullptr, nullptr},
    {"formatBold", "format_bold", nullptr, nullptr},
    {"formatColorBackground", "format_color_fill", nullptr, nullptr},
    {"formatColorForeground", "format_color_text", nullptr, nullptr},
    {"formatItalic", "format_italic", nullptr, nullptr},
    {"formatOverline", "format_overline", nullptr, nullptr},
    {"formatStrikethrough", "format_strikethrough", nullptr, nullptr},
    {"formatUnderline", "format_underlined", nullptr, nullptr},
    {"fullscreen", "fullscreen", nullptr, nullptr},
    {"gear", "settings", nullptr, nullptr},
    {"help", "help", nullptr, nullptr},
    {"history", "history", nullptr, nullptr},
    {"image", "image", nullptr, nullptr},
    {"imagebank", "photo_library", nullptr, nullptr},
    {"import", "input", nullptr, nullptr},
    {"importExport", "import_export", nullptr, nullptr},
    {"impositionBottom", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"14\" width=\"16\" "
     "height=\"6\" fill=\"#000000\"/>"},
    {"impositionCenter", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"9\" width=\"16\" "
     "height=\"6\" fill=\"#000000\"/>"},
    {"impositionCenterBottom", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"8\" y=\"12\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionCenterCenter", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"8\" y=\"8\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionCenterTop", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"8\" y=\"4\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionLeft", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"4\" width=\"6\" "
     "height=\"16\" fill=\"#000000\"/>"},
    {"impositionLeftBottom", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"12\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionLeftCenter", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"8\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionLeftTop", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"4\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionRight", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"14\" y=\"4\" width=\"6\" "
     "height=\"16\" fill=\"#000000\"/>"},
    {"impositionRightBottom", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"12\" y=\"12\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionRightCenter", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"12\" y=\"8\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionRightTop", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"12\" y=\"4\" width=\"8\" "
     "height=\"8\" fill=\"#000000\"/>"},
    {"impositionTop", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"4\" y=\"4\" width=\"16\" "
     "height=\"6\" fill=\"#000000\"/>"},
    {"increment", "add", nullptr, nullptr},
    {"info", "info", nullptr, nullptr},
    {"interspaceHorizontal", nullptr, nullptr,
     "<rect x=\"2\" y=\"5\" width=\"6\" height=\"14\"/><rect x=\"16\" y=\"5\" width=\"6\" "
     "height=\"14\"/><path d=\"M10 12h4M11 10l-1 2 1 2M13 10l1 2-1 2\"/>"},
    {"interspaceVertical", nullptr, nullptr,
     "<rect x=\"5\" y=\"2\" width=\"14\" height=\"6\"/><rect x=\"5\" y=\"16\" width=\"14\" "
     "height=\"6\"/><path d=\"M12 10v4M10 11l2-1 2 1M10 13l2 1 2-1\"/>"},
    {"key", "key", nullptr, nullptr},
    {"lastPage", "last_page", nullptr, nullptr},
    {"layers", "layers", nullptr, nullptr},
    {"lightMode", "light_mode", nullptr, nullptr},
    {"lineEast", nullptr, nullptr, "<path d=\"M3 12h18\"/>"},
    {"lineNorth", nullptr, nullptr, "<path d=\"M12 21V3\"/>"},
    {"lineNorthEast", nullptr, nullptr, "<path d=\"M4 20 20 4\"/>"},
    {"lineSouthEast", nullptr, nullptr, "<path d=\"M4 4l16 16\"/>"},
    {"list", "list", nullptr, nullptr},
    {"listFilter", "filter_list", nullptr, nullptr},
    {"listFilterActive", "filter_alt", nullptr, nullptr},
    {"locationLeftRight", nullptr, nullptr, "<path d=\"M4 12h16M4 7v10M20 7v10\"/>"},
    {"locationLightNone", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M4 4l16 16\"/>"},
    {"locationTopBottom", nullptr, nullptr, "<path d=\"M12 4v16M7 4h10M7 20h10\"/>"},
    {"lockClose", "lock", nullptr, nullptr},
    {"lockOpen", "lock_open", nullptr, nullptr},
    {"login", "login", nullptr, nullptr},
    {"logout", "logout", nullptr, nullptr},
    {"mail", "mail", nullptr, nullptr},
    {"menu", "menu", nullptr, nullptr},
    {"metadata", "label", nullptr, nullptr},
    {"minus", "remove", nullptr, nullptr},
    {"more", "more_vert", nullptr, nullptr},
    {"moveCopy", "drive_file_move", nullptr, nullptr},
    {"moveOneRight", "chevron_right", nullptr, nullptr},
    {"next", "navigate_next", nullptr, nullptr},
    {"noDiap", nullptr, nullptr,
     "<path fill=\"#000000\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M3 3h18v18H3z M7 8.5 8.5 7 "
     "12 10.5 15.5 7 17 8.5 13.5 12 17 15.5 15.5 17 12 13.5 8.5 17 7 15.5 10.5 12z\"/>"},
    {"notOk", "cancel", nullptr, nullptr},
    {"offsetLeft", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M16 12H8M11 9l-3 3 3 "
     "3\"/>"},
    {"offsetTop", nullptr, nullptr,
     "<rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"1\"/><path d=\"M12 16V8M9 11l3-3 3 "
     "3\"/>"},
    {"ok", "check_circle", nullptr, nullptr},
    {"onetwothree", "123", nullptr, nullptr},
    {"openExternal", "open_in_new", nullptr, nullptr},
    {"orientateEast", nullptr, nullptr,
     "<rect x=\"3\" y=\"5\" width=\"18\" height=\"14\"/><path d=\"M7 12h10M14 9l3 3-3 3\"/>"},
    {"orientateNorth", nullptr, nullptr,
     "<rect x=\"5\" y=\"3\" width=\"14\" height=\"18\"/><path d=\"M12 17V7M9 10l3-3 3 3\"/>"},
    {"orientateSouth", nullptr, nullptr,
     "<rect x=\"5\" y=\"3\" width=\"14\" height=\"18\"/><path d=\"M12 7v10M9 14l3 3 3-3\"/>"},
    {"orientateWest", nullptr, nullptr,
     "<rect x=\"3\" y=\"5\" width=\"18\" height=\"14\"/><path d=\"M17 12H7M10 9l-3 3 3 3\"/>"},
    {"overwrite", "file_copy", nullptr, nullptr},
    {"pageboxes", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"5\" y=\"5\" width=\"14\" "
     "height=\"14\"/><rect x=\"8\" y=\"8\" width=\"8\" height=\"8\"/>"},
    {"pageboxesNo", nullptr, nullptr,
     "<rect x=\"2\" y=\"2\" width=\"20\" height=\"20\"/><rect x=\"5\" y=\"5\" width=\"14\" "
     "height=\"14\"/><rect x=\"8\" y=\"8\" width=\"8\" height=\"8\"/><path d=\"M3 21 21 3\"/>"},
    {"paste", "content_paste", nullptr, nullptr},
    {"play", "play_arrow", nullptr, nullptr},
    {"plus", "add", nullptr, nullptr},
    {"positionLandscape", nullptr, nullptr,
     "<rect x=\"2\" y=\"6\" width=\"20\" height=\"12\" rx=\"1\"/>"},
    {"positionPortrait", nullptr, nullptr,
     "<rect x=\"6\" y=\"2\" width=\"12\" height=\"20\" rx=\"1\"/>"},
    {"previous", "navigate_before", nullptr, nullptr},
    {"queue", "queue", nullptr, nullptr},
    {"radioButtonChecked", "radio_button_checked", nullptr, nullptr},
    {"redo", "redo", nullptr, nullptr},
    {"reformat", "auto_fix_high", nullptr, nullptr},
    {"refresh", "refresh", nullptr, nullptr},
    {"remove", "remove_circle", nullptr, nullptr},
    {"rename", "drive_file_rename_outline", nullptr, nullptr},
    {"restart", "restart_alt", nullptr, nullptr},
    {"restore", "restore", nullptr, nullptr},
    {"rotateRight", "rotate_right", nullptr, nullptr},
    {"save", "save", nullptr, nullptr},
    {"search", "search", nullptr, nullptr},
    {"send", "send", nullptr, nullptr},
    {"server", "dns", nullptr, nullptr},
    {"settings", "settings", nullptr, nullptr},
    {"shapeBlank", "crop_square", nullptr, nullptr},
    {"shapeCircle", "circle", nullptr, nullptr},
    {"shapeContainer", "check_box_outline_blank", nullptr, nullptr},
    {"shapeEllipse", "panorama_fish_eye", nullptr, nullptr},
    {"shapeGrid", "grid_on", nullptr, nullptr},
    {"shapeGroup", "workspaces", nullptr, nullptr},
    {"shapeImage", "image", nullptr, nullptr},
    {"shapeLine", "horizontal_rule", nullptr, nullptr},
    {"shapeNone", "block", nullptr, nullptr},
    {"shapePage", "description", nullptr, nullptr},
    {"shapePlaceholder", "select_all", nullptr, nullptr},
    {"shapeRectangle", "rectangle", nullptr, nullptr},
    {"shapeText", "text_fields", nullptr, nullptr},
    {"shapeTriangle", "change_history", nullptr, nullptr},
    {"shoppingBasket", "shopping_basket", nullptr, nullptr},
    {"shoppingCart", "shopping_cart", nullptr, nullptr},
    {"shoppingCartAdd", "add_shopping_cart", nullptr, nullptr},
    {"skip", "skip_next", nullptr, nullptr},
    {"straighten", "straighten", nullptr, nullptr},
    {"subscript", "subscript", nullptr, nullptr},
    {"superscript", "superscript", nullptr, nullptr},
    {"toggle", "toggle_on", nullptr, nullptr},
    {"tool", "build", nullptr, nullptr},
    {"touchUp", "auto_fix_normal", nullptr, nullptr},
    {"transform", "transform", nullptr, nullptr},
    {"trash", "delete", nullptr, nullptr},
    {"typeDoubleSided", nullptr, nullptr,
     "<rect x=\"4\" y=\"5\" width=\"12\" height=\"16\"/><path d=\"M8 5V3h12v16h-4\"/>"},
    {"typeSingleSided", nullptr, nullptr, "<rect x=\"6\" y=\"3\" width=\"12\" height=\"18\"/>"},
    {"undo", "undo", nullptr, nullptr},
    {"ungroup", "layers_clear", nullptr, nullptr},
    {"up", "keyboard_arrow_up", nullptr, nullptr},
    {"updateScripts", "update", nullptr, nullptr},
    {"user", "person", nullptr, nullptr},
    {"userGroup", "group", nullptr, nullptr},
    {"userSettings", "manage_accounts", nullptr, nullptr},
    {"users", "people", nullptr, nullptr},
    {"validate", "fact_check", nullptr, nullptr},
    {"valueAdd", "add_box", nullptr, nullptr},
    {"valueAddDiap", nullptr, nullptr,
     "<path fill=\"#000000\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M3 3h18v18H3z M11 "
     "6h2v5h5v2h-5v5h-2v-5H6v-2h5z\"/>"},
    {"valueSubtract", "indeterminate_check_box", nullptr, nullptr},
    {"valueSubtractDiap", nullptr, nullptr,
     "<path fill=\"#000000\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M3 3h18v18H3z M6 "
     "11h12v2H6z\"/>"},
    {"verticalAlignBottom", "vertical_align_bottom", nullptr, nullptr},
    {"verticalAlignCenter", "vertical_align_center", nullptr, nullptr},
    {"verticalAlignTop", "vertical_align_top", nullptr, nullptr},
    {"viewList", "view_list", nullptr, nullptr},
    {"viewTable", "table_view", nullptr, nullptr},
    {"viewTile", "grid_view", nullptr, nullptr},
    {"viewUnhandled", "help_outline", nullptr, nullptr},
    {"warning", "warning", nullptr, nullptr},
    {"warningDiap", nullptr, nullptr,
     "<path fill=\"#000000\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M12 2 22 21H2z M11 "
     "8h2v6h-2zM11 16h2v2h-2z\"/>"},
    {"yesDiap", nullptr, nullptr,
     "<path fill=\"#000000\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M3 3h18v18H3z M6.5 12.5l2-2 "
     "2.5 2.5 5.5-5.5 2 2-7.5 7.5z\"/>"},
    {"zoomIn", "zoom_in", nullptr, nullptr},
    {"zoomOut", "zoom_out", nullptr, nullptr},
    {"zoomToggle", "zoom_out_map", nullptr, nullptr},
    {"gridOn", "grid_on", nullptr, nullptr},
    {"gridOff", "grid_off", nullptr, nullptr},
    {"deleteOutline", "delete_outline", nullptr, nullptr},
};
// Taken from the table itself, so an appended row is counted without further edits. It is an int
// to suit the signed loops below, while the range checks compare against std::size as an unsigned
// value.
constexpr int kRowCount = static_cast<int>(std::size(kRows));

// Does no range check of its own. Each caller first compares the value with the table size, and a
// new caller has to do the same, since an index past the end is undefined behaviour.
const Row &row(ZTIcons icon)
{
    return kRows[static_cast<size_t>(icon)];
}

// Decides in one place which rows count as imposition glyphs. The code point map, impositionSvg()
// and iconData() all rely on it, so they agree on the set. Giving such a row a ligature or a
// drawing name takes it out of the set and moves the code points of the glyphs sorted after it
// down by one.
bool isImposition(const Row &r)
{
    // All three conditions matter. The add row has a body but also a ligature and a drawing name,
    // and bookmark has a body and a drawing name, so neither qualifies; bleed has a body alone and
    // does.
    return !r.material && !r.svgName && r.svgBody;
}

// Wraps a row's inner elements into a complete SVG document that can be rendered by itself. Both
// callers reach it with a row that has a body: impositionSvg() tests for one through
// isImposition(), and svg() relies on each row with a drawing name also having a body.
QString framed(const char *body)
{
    // The attributes on the outer element are the defaults the bodies are drawn against. The view
    // box runs from 0 to 24 and the stroke is 2 wide, so a line reaches 1 unit to either side of
    // its path. In facingWideSideBySide the left edge at x=1 covers 0 to 2 and the right edge at
    // 13+10=23 covers 22 to 24, which just fits; a path nearer the border would be clipped.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
               "viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"#000000\" "
               "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">") +
           QLatin1String(body) + QStringLiteral("</svg>");
}

// The imposition glyphs are numbered from the first code point in the order of their names.
const QHash<int, char32_t> &impositionCodePoints()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Initialising a local static is thread-safe in C++, and afterwards the map is only
    // read.
    static const QHash<int, char32_t> points = [] {
        // Holds row indexes instead of names, because the index is also the icon's enum value and
        // becomes the key of the map.
        std::vector<int> rows;
        for (int i = 0; i < kRowCount; ++i) {
            if (isImposition(kRows[i]))
                rows.push_back(i);
        }
        // Numbering follows the names and not the table positions, so appending a row doesn't by
        // itself put its glyph last. A new imposition icon whose name sorts before existing ones
        // raises each later code point by one, and the font addressed by these numbers has to
        // follow the same order. strcmp compares bytes, which keeps the result independent of the
        // locale; names have to be unique, as equal ones would have no defined order.
        std::sort(rows.begin(), rows.end(),
                  [](int a, int b) { return std::strcmp(kRows[a].name, kRows[b].name) < 0; });
        QHash<int, char32_t> out;
        // The code point is the first one plus the rank in the sorted list. For example,
        // anchorCenterBottom is row 2 and sorts first, so key 2 gets offset 0. The fifteen anchor
        // glyphs take offsets 0 to 14, and bleed, which is row 28, follows with offset 15.
        for (size_t k = 0; k < rows.size(); ++k)
            out.insert(rows[k], kFirstImpositionCodePoint + static_cast<char32_t>(k));
        return out;
    }();
    return points;
}

} // namespace

// Valid icon values run from 0 to count() - 1, so a caller can visit every icon by casting the
// integers in that range.
int count()
{
    return kRowCount;
}

// Returns the bare identifier, such as "abc" for value 0, which fromName() turns back into the
// same icon. A value outside the table gives a null string and no error.
QString name(ZTIcons icon)
{
    // The conversion to unsigned lets one comparison cover both ends: a negative value would turn
    // into a very large one and fail the test below.
    const auto i = static_cast<size_t>(icon);
    // The two branches have different types, and the conditional converts the Latin-1 view to a
    // QString, so the caller gets a string of its own. Names in the table have to stay within
    // Latin-1, here and in fromName(), for the text to survive.
    return i < std::size(kRows) ? QLatin1String(kRows[i].name) : QString();
}

// Adds the enum's name as a prefix, giving "ZTIcons.abc" for value 0. For a value outside the
// table name() is empty and the result is the prefix alone. The output is not accepted by
// fromName(), which expects the name without a prefix.
QString toString(ZTIcons icon)
{
    return QStringLiteral("ZTIcons.") + name(icon);
}

// Inverse of name(). The match is exact and case-sensitive, so "Add" finds nothing while "add"
// gives value 1, and an empty text matches no row. Each call scans the table from the start, which
// is a cost to bear in mind before calling it in a tight loop.
std::optional<ZTIcons> fromName(const QString &text)
{
    for (int i = 0; i < kRowCount; ++i) {
        // The loop index can be cast straight to the enum only because rows stand at their enum
        // values. If two rows shared a name, the earlier one would win and the later one could not
        // be reached by text.
        if (text == QLatin1String(kRows[i].name))
            return static_cast<ZTIcons>(i);
    }
    return std::nullopt;
}

// Gives the named drawings only. An imposition glyph such as bleed yields nothing here, although
// its row has a body; impositionSvg() serves it instead. No icon gets a result from both, since
// one requires a drawing name and the other requires that there is none.
std::optional<ZTLucideIconsSvg> svg(ZTIcons icon)
{
    // Has to come before row(), which indexes without checking.
    if (static_cast<size_t>(icon) >= std::size(kRows))
        return std::nullopt;
    const Row &r = row(icon);
    // This is the usual outcome for icons that exist in the material font alone, so callers should
    // treat an empty result as normal and turn to iconData().
    if (!r.svgName)
        return std::nullopt;
    // The result carries the drawing's name and not the icon's: asking for application returns
    // markup labelled "settings".
    return ZTLucideIconsSvg{QLatin1String(r.svgName), framed(r.svgBody)};
}

// Counterpart of svg() for the glyphs without a drawing name. It returns the same framed markup,
// labelled with the icon's own name because the row has no other.
std::optional<ZTLucideIconsSvg> impositionSvg(ZTIcons icon)
{
    // The order of the two tests matters: the short circuit keeps row() from being called with an
    // index outside the table.
    if (static_cast<size_t>(icon) >= std::size(kRows) || !isImposition(row(icon)))
        return std::nullopt;
    return ZTLucideIconsSvg{name(icon), framed(row(icon).svgBody)};
}

// Describes the icon as a font glyph, in one of two ways: by ligature text in the material font or
// by code point in the imposition family. The first request for a material icon also loads that
// font through materialFontFamily(), so it needs a running GUI application.
std::optional<ZTIconData> iconData(ZTIcons icon)
{
    if (static_cast<size_t>(icon) >= std::size(kRows))
        return std::nullopt;
    const Row &r = row(icon);
    // The glyph is selected by the ligature text, so the code point stays 0. The font wins even
    // when the row also has a drawing: add gives the ligature "add" here, while svg() returns its
    // "square-plus" drawing.
    if (r.material)
        return ZTIconData{0, materialFontFamily(), QLatin1String(r.material), false};
    // The lookup can't miss, because the map was filled using the same isImposition() test; for a
    // missing key value() would quietly return 0. The icon's name goes where the material branch
    // puts the ligature, but here the code point identifies the glyph.
    if (isImposition(r))
        return ZTIconData{impositionCodePoints().value(static_cast<int>(icon)), kImpositionFamily,
                          name(icon), false};
    // Reached by rows that have a named drawing but no ligature, such as application, book,
    // bookmark and compose. Callers can draw those with svg().
    return std::nullopt;
}

// Loads the bundled font on the first call and returns the family name the font itself reports, so
// callers don't depend on a hard-coded name. Qt needs its GUI application object to exist before
// the font database is used, so don't call this, or iconData() for a material icon, from a static
// initialiser.
QString materialFontFamily()
{
    // The lambda runs once, so the font is registered with the application a single time however
    // many icons are requested. A failure is kept as well: if the first attempt yields no family,
    // later calls return the same empty string without trying again.
    static const QString family = [] {
        // Has to run before the font is added, since the path below points into the resources that
        // this call registers.
        initPkgWidgetsResources();
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/pkg_widgets/fonts/MaterialIcons-Regular.ttf"));
        // When loading fails the id is -1, for which Qt returns an empty list. The emptiness test
        // below therefore covers a failed load too, and keeps first() from being called on an
        // empty list.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

} // namespace zt::ZTIconTable
