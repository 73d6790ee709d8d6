/*
 * Works out what a colour popup shows and where a click lands. PopupGrid lays a table's colours
 * out as rows of cells, with rows stacked into columns, and turns a point back into a hex text.
 * paletteImage and rangeImage draw the two gradient pictures, and pixelHex reads a colour from
 * such an image. The cursor functions go the other way, from a colour to a pixel: collectDistinct
 * lists the distinct colours of an image in scan order and windowStart picks a point near the
 * closest one. Grids are kept per table, and scratch buffers per thread, between calls.
 */
#include "widgets/color/zt_color_rules.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zt::ZTColorRules {

using colors::ColorEntry;
using colors::ColorTable;
using colors::RGB;

bool isSelected(const QString &entry, const QString &hex)
{
    // Only the entry is shortened, so hex must already be in the form shortHex gives; an empty hex
    // selects nothing.
    return !hex.isEmpty() && colors::shortHex(entry) == hex;
}

QString tooltip(const QString &hex)
{
    return colors::tableLabel(hex);
}

const ColorTable *tableOf(colors::Colorspace colorspace)
{
    return colors::colorspace2table(colors::colorspaceName(colorspace));
}

QStringList matches(const QString &hex, colors::Colorspace colorspace, int count)
{
    const ColorTable *table = tableOf(colorspace);
    // Without a table the answer is one black entry, whatever count asks for.
    if (!table)
        return {QStringLiteral("000000")};
    return colors::findNearestV3(*table, RGB::fromString(hex), count);
}

QStringList sortedTableNames()
{
    QStringList names;
    for (const ColorTable *table : colors::aCOLORS())
        names << table->name();
    // Names that differ only in case compare as equal, and std::sort leaves the order of equal
    // names open.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

int PopupGrid::columnCount() const
{
    // Guards the division below, which rounds up: 7 rows at 3 per column give (7 + 2) / 3 = 3
    // columns.
    if (rowsPerColumn <= 0)
        return 0;
    return static_cast<int>((rows.size() + rowsPerColumn - 1) / rowsPerColumn);
}

QList<QStringList> PopupGrid::column(int index) const
{
    // mid() stops at the end of the list, so the last column may hold fewer rows than the others.
    return rows.mid(qsizetype(index) * rowsPerColumn, rowsPerColumn);
}

QSizeF PopupGrid::size() const
{
    const int columns = columnCount();
    // Gaps lie between columns and not after the last: 3 columns have 2 gaps. The height is that
    // of a full column, even if the last one is short.
    const double width = columns * cellsPerRow * kCell + std::max(0, columns - 1) * kColumnGap;
    return {width, rowsPerColumn * kCell};
}

QRectF PopupGrid::cellRect(int column, int row, int index) const
{
    // hexAt() undoes this arithmetic, so a change to the column pitch has to be made in both.
    // Nothing here checks that the cell exists.
    const double left = column * (cellsPerRow * kCell + kColumnGap) + index * kCell;
    return {left, row * kCell, kCell, kCell};
}

std::optional<QString> PopupGrid::hexAt(QPointF point) const
{
    // Negative points are turned away first because the casts below cut towards zero: -0.5 would
    // otherwise count as cell 0.
    if (point.x() < 0 || point.y() < 0 || cellsPerRow <= 0)
        return std::nullopt;
    const double columnWidth = cellsPerRow * kCell + kColumnGap;
    const int column = static_cast<int>(point.x() / columnWidth);
    const double inColumn = point.x() - column * columnWidth;
    if (inColumn >= cellsPerRow * kCell)
        return std::nullopt; // between two columns
    const int index = static_cast<int>(inColumn / kCell);
    const int row = static_cast<int>(point.y() / kCell);
    if (column >= columnCount() || row >= rowsPerColumn)
        return std::nullopt;
    // Rows are stored column after column: with 5 rows per column, row 2 of column 1 is entry 1 *
    // 5 + 2 = 7.
    const qsizetype at = qsizetype(column) * rowsPerColumn + row;
    // Both ends can be ragged: the last column may lack rows and a table's last row may lack
    // cells.
    if (at >= rows.size() || index >= rows.at(at).size())
        return std::nullopt;
    return rows.at(at).at(index);
}

namespace {

PopupGrid gridOfRows(const ColorTable &table)
{
    PopupGrid grid;
    // At least 1, so that a filled row can reach this size in the loop and hexAt() accepts the
    // grid.
    grid.cellsPerRow = std::max(1, table.uiCellsPerRow());
    QStringList row;
    for (const ColorEntry &entry : table.colors()) {
        row << entry.hex;
        if (row.size() == grid.cellsPerRow) {
            grid.rows << row;
            row.clear();
        }
    }
    // Keeps the colours left over when the table does not divide evenly: 23 colours at 10 per row
    // end in a row of 3.
    if (!row.isEmpty())
        grid.rows << row;
    const int columns = std::max(1, table.uiColumns());
    // Rounded up so that the rows fit the wanted columns: 11 rows in 2 columns make 6 per column.
    // An empty table gives 0, which columnCount() answers with 0.
    grid.rowsPerColumn = static_cast<int>(std::ceil(double(grid.rows.size()) / columns));
    return grid;
}

// A table's grid as last made, with the rows it was made from: held, so that rows replaced
// under the same table cannot share their address with the ones kept.
struct KeptGrid
{
    bool made = false;
    QList<ColorEntry> rows;
    int cellsPerRow = 0;
    int columns = 0;
    PopupGrid grid;
};

} // namespace

PopupGrid PopupGrid::of(const ColorTable &table)
{
    // The tables stay as built and the popups open over the same few many times: each grid is
    // made once (its lists are shared with every copy).
    static QHash<const ColorTable *, KeptGrid> kept;
    // A table not met before gets a default entry here, whose made flag is false and so forces the
    // build below.
    KeptGrid &entry = kept[&table];
    // Compares the address and length of the row storage, not the colours, so a hit costs the same
    // for a table of any size.
    if (!entry.made || entry.rows.constData() != table.colors().constData() ||
        entry.rows.size() != table.colors().size() || entry.cellsPerRow != table.uiCellsPerRow() ||
        entry.columns != table.uiColumns()) {
        entry = {true, table.colors(), table.uiCellsPerRow(), table.uiColumns(), gridOfRows(table)};
    }
    return entry.grid;
}

QImage paletteImage(const QString &hex, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF box(QPointF(0, 0), size);
    const QColor base = hex.isEmpty() ? QColor::fromRgba(kStandardRed) : [&] {
        const RGB rgb = RGB::fromString(hex);
        return QColor(rgb.red(), rgb.green(), rgb.blue());
    }();
    // The order of the three fills matters: the base colour, then white fading out to the right,
    // then black fading out upwards. The pure colour is left towards the top right, and the bottom
    // edge goes to black.
    painter.fillRect(box, base);
    QLinearGradient white(box.topLeft(), box.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor::fromRgba(0x00000000));
    painter.fillRect(box, white);
    QLinearGradient black(box.bottomLeft(), box.topLeft());
    black.setColorAt(0, Qt::black);
    black.setColorAt(1, QColor::fromRgba(0x00000000));
    painter.fillRect(box, black);
    return image;
}

QImage rangeImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF box(QPointF(0, 0), size);
    QLinearGradient hue(box.topLeft(), box.topRight());
    // The first and last stops are both red, so the hue circle closes at the two ends of the
    // strip.
    const std::pair<double, QRgb> stops[] = {
        {0, 0xFFFF0000},    {0.17, 0xFFFFFF00}, {0.33, 0xFF00FF00}, {0.5, 0xFF00FFFF},
        {0.67, 0xFF0000FF}, {0.83, 0xFFFF00FF}, {1.0, 0xFFFF0000}};
    for (const auto &[at, colour] : stops)
        hue.setColorAt(at, QColor::fromRgba(colour));
    painter.fillRect(box, hue);
    return image;
}

namespace {

// Collects into `out`, which keeps its room between calls: a palette's pixels are thousands,
// and fresh memory for them and for the set costs more than drawing the image.
void collectDistinct(const QImage &image, bool topRowOnly, std::vector<DistinctPixel> &out)
{
    const int width = image.width();
    const int height = topRowOnly ? std::min(1, image.height()) : image.height();
    // The set gets at least 64 slots and at least one and a half times the pixel count, so a free
    // slot remains and the probing below ends. For 100 by 100 pixels, 15000 are wanted and 2^14 =
    // 16384 are made.
    int bits = 6;
    while ((qsizetype(1) << bits) < qsizetype(width) * height * 3 / 2)
        ++bits;
    const auto mask = (size_t(1) << bits) - 1;
    // An open-addressed set of the opaque colours seen (an opaque colour is never 0).
    thread_local std::vector<QRgb> seen;
    seen.assign(mask + 1, 0);
    out.clear();
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The line pointers below point into argb, so it has to outlive them.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<const QRgb *> lines(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        lines[static_cast<size_t>(y)] = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    // The product's high bits mix every channel; its low bits would only see blue.
    const auto slotOf = [bits, mask](QRgb rgb) {
        return (std::uint32_t(rgb * 2654435761u) >> (32 - bits)) & mask;
    };
    // Goes down each column before moving right. The first pixel of a colour is the one kept, and
    // this order decides which entries are neighbours in windowStart().
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const QRgb rgb = lines[static_cast<size_t>(y)][x] | 0xFF000000u;
            // The set outgrows the first cache: ask for a later pixel's slot ahead of time.
            constexpr int kAhead = 8;
            if (y + kAhead < height)
                __builtin_prefetch(
                    &seen[slotOf(lines[static_cast<size_t>(y + kAhead)][x] | 0xFF000000u)]);
            size_t slot = slotOf(rgb);
            bool known = false;
            while (seen[slot] != 0) {
                if (seen[slot] == rgb) {
                    known = true;
                    break;
                }
                // On a collision the next slot is tried, and the mask wraps from the last slot to
                // the first.
                slot = (slot + 1) & mask;
            }
            if (known)
                continue;
            seen[slot] = rgb;
            out.push_back({rgb, x, y});
        }
    }
}

template <class Pixels>
std::optional<QPoint> windowStart(const Pixels &distinct, const QString &hex)
{
    constexpr qsizetype kCount = 10;
    const auto size = static_cast<qsizetype>(distinct.size());
    if (size == 0)
        return std::nullopt;
    const RGB target = RGB::fromString(hex);
    const auto distance = [&target](QRgb rgb) {
        const int dr = qRed(rgb) - target.red();
        const int dg = qGreen(rgb) - target.green();
        const int db = qBlue(rgb) - target.blue();
        // A weighted squared distance, enough for comparing: a difference of 10 counts 50 in red,
        // 20 in green and 10 in blue.
        return ((0 + dr * dr * 0.5) + dg * dg * 0.2) + db * db * 0.1;
    };
    qsizetype best = 0;
    double bestDistance = distance(distinct[0].rgb);
    for (qsizetype i = 1; i < size; ++i) {
        const double d = distance(distinct[size_t(i)].rgb);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // The point returned is that of the first entry in a window of up to ten around the best
    // match, not of the match itself. With 100 entries, best 7 gives end 12 and start 2; best 2
    // gives start 0; best 99 gives end 100 and start 90.
    const qsizetype end = std::min(best + kCount / 2, size);
    const auto start = static_cast<size_t>(std::max<qsizetype>(0, end - kCount));
    return QPoint(distinct[start].x, distinct[start].y);
}

} // namespace

QList<DistinctPixel> distinctPixels(const QImage &image, bool topRowOnly)
{
    std::vector<DistinctPixel> out;
    collectDistinct(image, topRowOnly, out);
    return QList<DistinctPixel>(out.begin(), out.end());
}

std::optional<QPoint> cursorOf(const QList<DistinctPixel> &distinct, const QString &hex)
{
    return windowStart(distinct, hex);
}

std::optional<QPoint> cursorOfImage(const QImage &image, const QString &hex, bool topRowOnly)
{
    // Gives the same point as cursorOf() on distinctPixels(), without building a QList for it.
    thread_local std::vector<DistinctPixel> scratch;
    collectDistinct(image, topRowOnly, scratch);
    return windowStart(scratch, hex);
}

QPoint safePosition(QPointF position, QSize size)
{
    // The size must not be negative, since std::clamp needs its lower bound to be no greater than
    // its upper one. The casts below drop fractions: 12.9 becomes 12.
    const double x = std::clamp(position.x(), 0.0, double(size.width()));
    const double y = std::clamp(position.y(), 0.0, double(size.height()));
    return {static_cast<int>(x), static_cast<int>(y)};
}

std::optional<QString> pixelHex(const QImage &image, QPoint position)
{
    if (!image.valid(position))
        return std::nullopt;
    const QRgb pixel = image.pixel(position);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)).toHex();
}

} // namespace zt::ZTColorRules
