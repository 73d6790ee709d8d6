/*
 * Lays blocks out in columns read from top to bottom and then left to right, as in a newspaper.
 * The width decides how many columns fit, newsPaperColumns shares the block indexes among them by
 * weight, and place turns that into positions. Measuring and setting geometry go through the same
 * place call, and the measured height is cached for one width until invalidate. The layout owns
 * its items.
 */
#include "widgets/layout/zt_news_paper_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt {

namespace {

// The room at the sides that a width does not give to columns.
constexpr double kSideRoom = 40;

} // namespace

// Takes off the side room and counts how often a column with its gap fits. If both together are
// 320, a width of 1000 gives 960 / 320 = 3. The result is at least one.
int newsPaperColumnCount(double width, double columnWidth)
{
    // Written so that a NaN also gives one column.
    if (!(columnWidth > 0) || !(width >= kSideRoom))
        return 1;
    const double count =
        std::trunc((width - kSideRoom) / (columnWidth + ZTNewsPaperLayout::kColumnGap));
    // Infinity divided by infinity is NaN, which fails this comparison and so also ends at one
    // column.
    if (!(count >= 1))
        return 1;
    // Converting a double beyond the range of int is undefined, so a huge count stops at the
    // largest int.
    constexpr int most = std::numeric_limits<int>::max();
    return count >= static_cast<double>(most) ? most : static_cast<int>(count);
}

// Cuts the blocks into runs of equal number, then evens out the weights by moving the last block
// of a column to the head of the next. Blocks thus keep their reading order. The indexes returned
// refer to the given weights.
QList<QList<int>> newsPaperColumns(const QList<int> &weights, double width, double columnWidth)
{
    const qsizetype blocks = weights.size();
    if (blocks == 0)
        return {};
    const qsizetype wanted = std::min<qsizetype>(newsPaperColumnCount(width, columnWidth), blocks);
    // Rounded up, so there may be fewer columns than wanted: 4 blocks for 3 columns give runs of 2
    // and only two columns.
    const qsizetype chunk = (blocks + wanted - 1) / wanted;
    const auto weightOf = [&weights](int index) { return qint64(std::max(0, weights[index])); };

    QList<QList<int>> columns;
    QList<qint64> sums;
    for (qsizetype start = 0; start < blocks; start += chunk) {
        QList<int> column;
        qint64 sum = 0;
        for (qsizetype i = start; i < std::min(blocks, start + chunk); ++i) {
            column.append(static_cast<int>(i));
            sum += weightOf(static_cast<int>(i));
        }
        columns.append(column);
        sums.append(sum);
    }

    // Each move leaves the pair better balanced, so the passes end; the bound only guards
    // against a rule change that would make them go round.
    const qint64 mostMoves = qint64(blocks) * columns.size();
    qint64 moves = 0;
    bool moved = true;
    // Goes from right to left and starts over after a move, since the changed sums may allow
    // another one further right. Weights 6, 2, 1, 1 in two columns start as 8 and 2; moving the 2
    // gives 6 and 4, and then nothing more moves.
    while (moved && moves < mostMoves) {
        moved = false;
        for (qsizetype i = columns.size() - 1; i >= 1; --i) {
            if (sums[i] >= sums[i - 1])
                continue;
            const qint64 foot = weightOf(columns[i - 1].last());
            // The strict test also keeps a column from running empty: for a single block the right
            // side is zero, and the left side is never below that.
            if (foot + sums[i] < sums[i - 1] - foot) {
                columns[i].prepend(columns[i - 1].takeLast());
                sums[i] += foot;
                sums[i - 1] -= foot;
                ++moves;
                moved = true;
                break;
            }
        }
    }
    return columns;
}

ZTNewsPaperLayout::ZTNewsPaperLayout(double columnWidth, std::function<int(QWidget *)> weightOf,
                                     QWidget *parent, ZTNewsPaperLayoutMode mode)
    : QLayout(parent)
    , m_columnWidth(columnWidth)
    , m_weightOf(std::move(weightOf))
    , m_mode(mode)
{
    setContentsMargins(0, 0, 0, 0);
}

ZTNewsPaperLayout::~ZTNewsPaperLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ZTNewsPaperLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *ZTNewsPaperLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *ZTNewsPaperLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

void ZTNewsPaperLayout::invalidate()
{
    // No real width is negative, so the next heightForWidth measures again. A weight that changes
    // without an invalidate leaves the cached height as it was.
    m_cachedWidth = -1;
    QLayout::invalidate();
}

int ZTNewsPaperLayout::heightForWidth(int width) const
{
    if (width != m_cachedWidth) {
        m_cachedHeight = place(QRect(0, 0, width, 0), false, nullptr);
        m_cachedWidth = width;
    }
    return m_cachedHeight;
}

QSize ZTNewsPaperLayout::minimumSize() const
{
    // One column, as tall as its tallest block: the height of more blocks depends on the width.
    int tallest = 0;
    for (QLayoutItem *item : m_items)
        tallest = std::max(tallest, blockSize(item).height());
    const QMargins margins = contentsMargins();
    return {std::max(0, qRound(m_columnWidth)) + margins.left() + margins.right(),
            tallest + margins.top() + margins.bottom()};
}

QSize ZTNewsPaperLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = std::max(0, qRound(m_columnWidth)) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void ZTNewsPaperLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Keeps the arrangement actually applied; the measuring calls pass null and leave m_columns
    // alone.
    place(rect, true, &m_columns);
}

// A hidden item, an item without a widget and a missing weight function count as 0, and so does a
// negative weight.
int ZTNewsPaperLayout::weightAt(int index) const
{
    QLayoutItem *item = m_items.at(index);
    QWidget *widget = item->widget();
    if (!widget || item->isEmpty() || !m_weightOf)
        return 0;
    try {
        return std::max(0, m_weightOf(widget));
    } catch (...) {
        // A layout pass runs inside Qt's event handling, where nothing may be thrown.
        logger().log(Level::WARNING, QStringLiteral("the weight of a block could not be read"));
        return 0;
    }
}

// Hidden items stay in the list with weight 0, so that the resulting indexes match m_items.
QList<QList<int>> ZTNewsPaperLayout::columnsFor(int width) const
{
    QList<int> weights;
    weights.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i)
        weights.append(weightAt(i));
    return newsPaperColumns(weights, width, m_columnWidth);
}

// The width is the column's, reduced only by the item's maximum. The height follows from that
// width and is then kept within the item's limits, where the minimum wins over a smaller maximum.
QSize ZTNewsPaperLayout::blockSize(QLayoutItem *item) const
{
    if (item->isEmpty())
        return {0, 0};
    const QSize least = item->minimumSize();
    const QSize most = item->maximumSize();
    const int width = std::clamp(qRound(m_columnWidth), 0, std::max(0, most.width()));
    int height =
        item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    height =
        std::clamp(height, std::max(0, least.height()), std::max(least.height(), most.height()));
    return {width, height};
}

// Stacks each column's blocks without space between them and returns the height of the tallest
// column plus margins. The rectangle's height plays no part.
int ZTNewsPaperLayout::place(const QRect &rect, bool apply, QList<QList<int>> *columns) const
{
    const QList<QList<int>> laid = columnsFor(rect.width());
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int step = std::max(0, qRound(m_columnWidth)) + kColumnGap;
    int x = inner.x();
    int tallest = 0;
    for (const QList<int> &column : laid) {
        int y = inner.y();
        for (int index : column) {
            QLayoutItem *item = m_items.at(index);
            if (item->isEmpty())
                continue;
            const QSize size = blockSize(item);
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), size));
            y += size.height();
        }
        tallest = std::max(tallest, y - inner.y());
        x += step;
    }
    if (columns)
        *columns = laid;
    const QMargins margins = contentsMargins();
    return tallest + margins.top() + margins.bottom();
}

} // namespace zt
