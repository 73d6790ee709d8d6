#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_colors/vo/color_table.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What the colour controls compute without a widget: the tooltip and selection of a swatch, the
// matches, the table names, the popup's grid and the palette's and hue bar's images and cursor.
namespace zt::ZTColorRules {

// The toolkit's standard red, the palette's base without a colour.
inline constexpr QRgb kStandardRed = 0xFFF44336;

// A swatch is selected when a colour is given and the entry's short hex equals it.
bool isSelected(const QString &entry, const QString &hex);
// The swatch's tooltip (colors::tableLabel): "RAL: 1000", "?: 123456".
QString tooltip(const QString &hex);

// count rows of the colour space's table around the colour nearest to hex, in table order;
// "000000" alone for a colour space without a table (Custom).
QStringList matches(const QString &hex, colors::Colorspace colorspace, int count);

// The six table names, sorted ignoring case.
QStringList sortedTableNames();
// The table of a colour space, or none (Custom).
const colors::ColorTable *tableOf(colors::Colorspace colorspace);

// The popup's grid: the table's rows cut into rows of uiCellsPerRow, the rows into columns of
// ceil(rows / uiColumns).
struct PopupGrid
{
    static constexpr double kCell = 14.7;
    static constexpr double kColumnGap = 20.0 / 3.0;

    QList<QStringList> rows;
    int rowsPerColumn = 0;
    int cellsPerRow = 0;
    int columnCount() const;
    // The rows of one column.
    QList<QStringList> column(int index) const;
    // The content box: the columns side by side, rowsPerColumn cells high.
    QSizeF size() const;
    // The hex of the cell at a point of the content box, else none.
    std::optional<QString> hexAt(QPointF point) const;
    // The cell of an entry (column, row in it, index in the row) as a rectangle.
    QRectF cellRect(int column, int row, int index) const;

    static PopupGrid of(const colors::ColorTable &table);
};

// The palette: the base colour (red without a hex) under a white-to-transparent gradient from
// the left and a black-to-transparent one from the bottom.
QImage paletteImage(const QString &hex, QSize size);
// The hue bar: red, yellow, green, cyan, blue, magenta, red from left to right.
QImage rangeImage(QSize size);

// A colour of the image where it is first met.
struct DistinctPixel
{
    QRgb rgb = 0; // opaque
    int x = 0;
    int y = 0;
};
// Every distinct colour of the image in scan order (columns from the left, each from the top;
// the top row alone for a bar), each at its first pixel.
QList<DistinctPixel> distinctPixels(const QImage &image, bool topRowOnly);
// Where the cursor starts: the first of the 10 consecutive distinct colours around the one
// nearest to hex (the colour tables' search: least weighted distance, the earlier on a tie,
// the window shifted inward at the ends); none without colours.
std::optional<QPoint> cursorOf(const QList<DistinctPixel> &distinct, const QString &hex);
// The same over the image's distinct colours, without keeping them.
std::optional<QPoint> cursorOfImage(const QImage &image, const QString &hex, bool topRowOnly);

// A pointer position clamped into the box, as whole pixels (truncated).
QPoint safePosition(QPointF position, QSize size);
// The hex of the image's pixel there; none outside the image (the far edges).
std::optional<QString> pixelHex(const QImage &image, QPoint position);

} // namespace zt::ZTColorRules
