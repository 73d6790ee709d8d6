#pragma once

#include "pkg_colors/vo/color_entry.h"
#include "pkg_core/logging.h"
#include "pkg_pdflib_tokens/tokens.h"
#include "pkg_penrova/conversions/penrova_document_snapshot.h"

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// The conversion of a layout document, in millimetres with the y axis down, into the PDF token
// tree the server renders, in points with the y axis up. Pure: it reads a snapshot and builds
// tokens, so it may run on any thread; it logs nothing itself (the document's font lines come
// back with the tree, for the caller to write on its own thread).
namespace zt::penrova::PdflibPrimitives {

using pdflib::TokenPtr;
using pdflib::Tokens;

// Points per millimetre.
inline constexpr double k = 2.834645669291339;
// 3 mm in points: the bleed around the trim box, and what a text flow is narrower than its area.
inline constexpr double kBleed = 8.503937007874017;

// v rounded to 6 decimals through its fixed text, read back.
double R(double v);
double mm2pt(double millimetres);
// "<left> <top> <right> <bottom>", each R(v) in the shortest text with a fraction.
QString boxText(double left, double top, double right, double bottom);

// What one conversion keeps while it runs: the colour-table rows it has looked up.
class BuildContext
{
public:
    // The colour-table name of the colour's RRGGBB ("transparent" for the transparent
    // colour), else that text itself.
    const QString &colorName(QRgb color);
    // The tables' name of "000000", empty when none holds it.
    const QString &blackName();
    // The row of the first table that holds the key form of a colour text (colors::hex2entry).
    const colors::ColorEntry &entry(const QString &shortHex);
    // The texts of the colours colorName has named, in first-named order: the tree's strokes and
    // fills, whose spot colours the document must define even where the writer leaves a default.
    const QStringList &namedColors() const { return m_named; }

private:
    QHash<QRgb, QString> m_names;
    QStringList m_named;
    QHash<QString, colors::ColorEntry> m_entries;
    std::optional<QString> m_black;
};

// The four placement tokens: to the centre, rotated, scaled, back to the inner box's corner.
// The inner box is the element's box shrunk by `stroke`, whose half the centre is also moved by.
Tokens placement(const PenrovaElementSnapshot &element, double stroke, QSizeF inner);
// The Stroke when the stroke width is above 0, else null; the cap "butt" unless asked.
TokenPtr stroke(const ElementProperties &p, BuildContext &context, bool withCap = false);
// The Fill when the first fill colour is there and not fully transparent, else null.
TokenPtr fill(const ElementProperties &p, BuildContext &context);

// The element's token, by its kind; null for the kinds that draw nothing (container, grid,
// none, the root), which leave their subtree out. An image without a reference throws
// NotImplementedException.
TokenPtr toPdflib(const PenrovaElementSnapshot &element, BuildContext &context);
// The children's tokens in order, leaving out those that give none.
Tokens children(const PenrovaElementSnapshot &element, BuildContext &context);

TokenPtr pdflibPage(const PenrovaElementSnapshot &page, BuildContext &context);
TokenPtr pdflibRectangle(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibEllipse(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibCircle(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibTriangle(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibLine(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibPlaceholder(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibGroup(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibText(const PenrovaElementSnapshot &element, BuildContext &context);
TokenPtr pdflibImage(const PenrovaElementSnapshot &element, BuildContext &context);

// The text flow's options: the option-list character, spacing, leading, alignment and the
// default formatting of the first line, joined by blanks.
QString textOptions(const ElementProperties &p);
// The content after "save" of the first option list of the first line that begins with it,
// trimmed; empty when there is none.
QString defaultTextFormatting(const ElementProperties &p, QChar optionListCharacter);
// The fit option list of an image of `imageSize` points in a content area of `content` points.
QString imageFitOptions(const ElementProperties &p, QSizeF content, QSizeF imageSize);

// A line the document conversion has for the log.
struct LogNote
{
    Level level = Level::INFO;
    QString message;
};

// The spot colours of the used colour texts: white, black and one per further colour, by name.
Tokens spotColors(const QStringList &usedColors, BuildContext &context);
Tokens spotColors(const QStringList &usedColors);
// The fonts of the used families found among the font files, substitutes for the styles that
// are missing, and Arial; each name and file once.
Tokens fonts(const QStringList &usedFonts, const QStringList &fontFiles, QList<LogNote> &log);

// A document's tree and what its conversion has for the log.
struct PdflibTree
{
    ZT_DECLARE_LOGGER("PdflibPrimitives")

    TokenPtr root;
    QList<LogNote> log;

    // Writes the notes on the logger; on the thread that owns the log (the UI thread).
    void writeLog() const;
};

// The Pdflib root of a document: the five frame tokens (fonts, spot colours, graphics state,
// layers, stylesheet) and the pages; a document without root has one default page.
PdflibTree toPdflib(const PenrovaDocumentSnapshot &document, const QStringList &fontFiles);

// The picture reference the client's hosts give for an image element: the compact JSON of
// {"imageId", "pageIndex", "pageCount"} with the element's values as they stand.
QString recordImageReference(const QString &imageId, int pageIndex, int pageCount);

} // namespace zt::penrova::PdflibPrimitives
