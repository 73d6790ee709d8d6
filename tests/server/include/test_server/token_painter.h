#pragma once

#include "pkg_core/json_value.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QPainter;

namespace zt {

// A tree the painter cannot draw: a root other than "Pdflib", a token of a kind it does not
// know, a picture that names no file. The server answers it with its typed error.
class TokenPaintError final : public std::runtime_error
{
public:
    explicit TokenPaintError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Draws the pages of a layout's token tree as the server's renderer would, in points with y up
// (a page with "topdown=true" in its options has y down): Save, Translate, Rotate, Scale;
// Layer (a layer made with "initialprintstate=false" is not drawn); each Strokefillcontext
// fills, then strokes its shapes (Rectangle with radius, Ellipse, Arc, Triangle, Line), a
// shape with "clip" clips what follows it in its parent; Graphicsstate "Overprint" multiplies.
// Colours: a Makespotcolor's name (CMYK to RGB naively), six hex digits, "cmyk(c,m,y,k)"; tint
// lightens towards white, alpha is opacity. Textflow: the inline option lists of its lines
// (save, restore, fontname, fontsize, leading, fillcolor, fakebold, italicangle, underline,
// overline, strikeout, textrise, matchbox) and character references, the flow's alignment,
// its last baseline on the flow's bottom. Image and Pdf draw the picture that the reference
// JSON in their "filename" names, fitted into their box ("fitmethod" auto, entire, slice).
class TokenPainter final
{
public:
    // The picture a reference ({"imageId", "pageIndex", "pageCount"}) names, cut to the trim
    // box when asked; a null image for a reference that names no file.
    using PictureSource = std::function<QImage(const JsonMap &reference, bool trimbox)>;
    // The bytes of a font file by its name ("Roboto-Bold.ttf"), or none.
    using FontSource = std::function<std::optional<QByteArray>(const QString &fileName)>;

    struct Sources
    {
        PictureSource picture = {};
        FontSource font = {}; // the customer's files; the installed fonts are looked at after
    };

    // Reads the tree's resources and pages; throws TokenPaintError for a tree it cannot draw.
    TokenPainter(const JsonMap &root, Sources sources);
    ~TokenPainter();
    TokenPainter(const TokenPainter &) = delete;
    TokenPainter &operator=(const TokenPainter &) = delete;

    // Each page's size in points.
    QList<QSizeF> pageSizes() const;
    // Draws one page on a painter whose units are points, y down from the page's top left.
    // Throws TokenPaintError for a token or picture it cannot draw.
    void paintPage(QPainter &painter, int page) const;
    // Every page into a PDF (resolution 72, each page its own size).
    QByteArray toPdf() const;
    // One page as a picture at that many pixels per point, on white.
    QImage toImage(int page, double pixelsPerPoint) const;

    // The fonts the tree names that no file was found for, drawn in DejaVu Sans instead.
    QStringList missingFonts() const;
    // The lines of text the last drawing of a page drew, in drawing order: each text's
    // characters without its option lists, character references read.
    QStringList drawnTexts(int page) const;
    // The lines every page of a tree draws, its pictures drawn blank; throws TokenPaintError
    // as drawing does.
    static QStringList drawnTextsOf(const JsonMap &root);

    // The directories searched for a font file after the customer's own (the installed
    // fonts-roboto-unhinted and fonts-dejavu-core).
    static QStringList installedFontFolders();

private:
    struct Resources;
    std::unique_ptr<Resources> m_resources;
};

} // namespace zt
