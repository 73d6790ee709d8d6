/*
 * Defines the fixed sets of values that the PDF tokens use, each with a table of the texts for
 * them. No enumerator has an explicit value, so each enum counts from 0, and its EnumNames table
 * lists the names in the same order, so that value and array index agree. Whoever adds, removes or
 * moves an enumerator has to make the same change in its table.
 */
#pragma once

#include "pkg_core/enum_names.h"

#include <array>

namespace zt::pdflib {

// Every kind of token the renderer knows, in declaration order; the client builds 30 of them.
// The JSON text of a value is its name; the text token's is "CDATA".
enum class TokenType {
    // Counting starts at 0 here and reaches 54 at CDATA, which gives the 55 entries of the name
    // table.
    Annotation,
    Arc,
    Blocks,
    Border,
    Circle,
    Colors,
    Document,
    Ellipse,
    Fill,
    Fonts,
    // The singular is a token that writes fields of its own, the plural a GroupToken that only
    // holds children. Layer and Layers differ in the same way, so the two forms cannot be swapped.
    Graphicsstate,
    Graphicsstates,
    Image,
    Imageblock,
    Infoblock,
    Layer,
    Layers,
    Line,
    Loadfont,
    Loadmasterpage,
    Loadtemplate,
    Makegraphicsstate,
    Makelayer,
    Makespotcolor,
    Masterpages,
    Mergepdf,
    Page,
    Path,
    Pdf,
    Pdfblock,
    Pdflib,
    Polygon,
    Polyline,
    Rectangle,
    Rotate,
    Save,
    Scale,
    Shape,
    Skew,
    Stroke,
    Strokefillcontext,
    Stylesheet,
    Svg,
    Templateblock,
    Templateimage,
    Templatepage,
    Templatepdf,
    Templates,
    Templatetext,
    Textblock,
    Textflow,
    Textframe,
    Translate,
    Triangle,
    // This is the default kind of a Cdata token, but its constructor accepts another, so a Cdata
    // does not always report this type.
    CDATA,
};

// The enums are scoped because names repeat: round is in both LineCap and LineJoin, and Image is
// in TokenType and BlockSubType as well as being a token class in this namespace.
enum class LineCap { butt, round, projecting };
enum class LineJoin { miter, round, bevel };
// none is an ordinary value, 5, and not a sign that a fit is absent.
enum class ImageFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
// The kinds of a PDF template's blocks, by the names the block mapping reads.
enum class BlockSubType { Text, Image, PDF, undefined };

} // namespace zt::pdflib

namespace zt {

// The specializations stand in zt because a template can only be specialized in a namespace that
// encloses it, and zt::pdflib lies inside zt. Keeping them in the same header as the enums means
// that code which sees an enum also has its names.
template <>
struct EnumNames<pdflib::TokenType>
{
    static constexpr const char *type = "TokenType";
    // The compiler rejects too many names but not too few: the last entry would then be a null
    // pointer, and every name after the gap would move down by one. Without "Arc", for example,
    // index 1 would hold "Blocks".
    static constexpr std::array<const char *, 55> members{"Annotation",
                                                          "Arc",
                                                          "Blocks",
                                                          "Border",
                                                          "Circle",
                                                          "Colors",
                                                          "Document",
                                                          "Ellipse",
                                                          "Fill",
                                                          "Fonts",
                                                          "Graphicsstate",
                                                          "Graphicsstates",
                                                          "Image",
                                                          "Imageblock",
                                                          "Infoblock",
                                                          "Layer",
                                                          "Layers",
                                                          "Line",
                                                          "Loadfont",
                                                          "Loadmasterpage",
                                                          "Loadtemplate",
                                                          "Makegraphicsstate",
                                                          "Makelayer",
                                                          "Makespotcolor",
                                                          "Masterpages",
                                                          "Mergepdf",
                                                          "Page",
                                                          "Path",
                                                          "Pdf",
                                                          "Pdfblock",
                                                          "Pdflib",
                                                          "Polygon",
                                                          "Polyline",
                                                          "Rectangle",
                                                          "Rotate",
                                                          "Save",
                                                          "Scale",
                                                          "Shape",
                                                          "Skew",
                                                          "Stroke",
                                                          "Strokefillcontext",
                                                          "Stylesheet",
                                                          "Svg",
                                                          "Templateblock",
                                                          "Templateimage",
                                                          "Templatepage",
                                                          "Templatepdf",
                                                          "Templates",
                                                          "Templatetext",
                                                          "Textblock",
                                                          "Textflow",
                                                          "Textframe",
                                                          "Translate",
                                                          "Triangle",
                                                          "CDATA"};
};
template <>
struct EnumNames<pdflib::LineCap>
{
    static constexpr const char *type = "LineCap";
    // "round" is at index 1 both here and in the LineJoin table, so a text has a meaning only
    // together with its enum.
    static constexpr std::array<const char *, 3> members{"butt", "round", "projecting"};
};
template <>
struct EnumNames<pdflib::LineJoin>
{
    static constexpr const char *type = "LineJoin";
    static constexpr std::array<const char *, 3> members{"miter", "round", "bevel"};
};
template <>
struct EnumNames<pdflib::ImageFit>
{
    static constexpr const char *type = "ImageFit";
    // Upper and lower case follow the enumerators exactly; fitWidth, value 3, is "fitWidth".
    static constexpr std::array<const char *, 7> members{
        "fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"};
};
template <>
struct EnumNames<pdflib::BlockSubType>
{
    static constexpr const char *type = "BlockSubType";
    // "PDF" is all capitals here, while the TokenType table has "Pdf", so the two texts differ in
    // an exact comparison. "undefined" is a real entry at index 3, not a gap in the table.
    static constexpr std::array<const char *, 4> members{"Text", "Image", "PDF", "undefined"};
};

} // namespace zt
