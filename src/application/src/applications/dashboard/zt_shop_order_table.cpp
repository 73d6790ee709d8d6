/*
 * Shows one page of a shop order list as a table and paints its cells from a store of ready-made
 * drawings. The model keeps the page's row numbers; when the list reports a change of paging or
 * filter, it compares the new page with the old one and sends narrow row signals where it can. The
 * delegate reads each cell through the model, draws each distinct look once and sends ticks back
 * through setData, which hands them to the list. The list's selection signal then refreshes page
 * and header. The model only refers to the list, so the list must outlive it.
 */
#include "application/applications/dashboard/zt_shop_order_table.h"

#include "core/dashboard/zt_shop_order_list.h"
#include "l10n/corvane_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace zt {

namespace {

constexpr QRgb kTickTint = 0x1A2196F3; // the primary colour at 10 %
constexpr int kCellMargin = 4;
// A few pages of cells (some 20 pages of five); beyond it the drawings start again.
constexpr qsizetype kMostCells = 1000;

// Asked for at each use and not stored, so a cell or header read after a language switch gets the
// text of that moment.
const CorvaneText &tableTexts()
{
    return CorvaneText::current();
}

} // namespace

// ---- the table

ZTShopOrderTableModel::ZTShopOrderTableModel(ZTShopOrderList &list, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
    connect(&list.paging(), &ZTChangeNotifier::changed, this, &ZTShopOrderTableModel::reload);
    connect(&list, &ZTShopOrderList::filteredChanged, this, &ZTShopOrderTableModel::reload);
    connect(&list, &ZTShopOrderList::statusFilterChanged, this, &ZTShopOrderTableModel::reload);
    // A tick moves no rows, so the page is signalled as changed without a reload. An empty page is
    // left out because its last row would be -1.
    connect(&list, &ZTShopOrderList::selectionChanged, this, [this] {
        if (!m_page.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(m_page.size()) - 1, columnCount() - 1));
        // Kept in step here so that the next reload compares with the tick the header was last
        // told about.
        m_headerTick = headerTick();
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
    });
    reload();
}

// Brings m_page to the list's current page with the smallest signals. From {3, 4, 5, 6, 7} to {3,
// 9, 10, 6}, row 4 is removed, rows 1 and 2 are signalled as one changed run, and rows 0 and 3
// stay untouched.
void ZTShopOrderTableModel::reload()
{
    const QList<int> page = m_list.pageRows();
    const int columns = columnCount();
    // Another column count changes the shape of every row, so the row-by-row comparison is skipped
    // for a full reset.
    if (columns != m_columns) {
        beginResetModel();
        m_page = page;
        m_columns = columns;
        endResetModel();
        m_headerTick = headerTick();
        return;
    }
    if (page.size() < m_page.size()) {
        // rowCount() reads m_page, so the list may shrink only between the begin and end calls;
        // otherwise attached views see a count that does not match the signal.
        beginRemoveRows({}, int(page.size()), int(m_page.size()) - 1);
        m_page.resize(page.size());
        endRemoveRows();
    }
    const int common = int(m_page.size());
    int run = -1; // the first row of the run of changed rows
    // Goes one step past the last common row. There nothing counts as changed, which closes a run
    // that reaches the end of the page.
    for (int row = 0; row <= common; ++row) {
        const bool changed = row < common && m_page.at(row) != page.at(row);
        if (changed) {
            m_page[row] = page.at(row);
            if (run < 0)
                run = row;
        } else if (run >= 0) {
            Q_EMIT dataChanged(index(run, 0), index(row - 1, columns - 1));
            run = -1;
        }
    }
    if (page.size() > m_page.size()) {
        beginInsertRows({}, int(m_page.size()), int(page.size()) - 1);
        // The common rows already equal the new page, so assigning all of it only adds the tail
        // that was announced.
        m_page = page;
        endInsertRows();
    }
    const std::optional<bool> tick = headerTick();
    // Another filter can alter the header tick while the selection stays the same, so it is
    // checked on reload too.
    if (tick != m_headerTick) {
        m_headerTick = tick;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
    }
}

// Three states: true is ticked, false is unticked and empty is partly ticked, as headerData() maps
// them.
std::optional<bool> ZTShopOrderTableModel::headerTick() const
{
    return m_list.filteredSelection();
}

void ZTShopOrderTableModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Flags have no change signal of their own; dataChanged makes the view paint the page again
    // and read them.
    if (!m_page.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_page.size()) - 1, columnCount() - 1));
}

int ZTShopOrderTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_page.size());
}

// The status column, when shown, is the last one, index 4. The default branches of data() and
// headerData() rely on that.
int ZTShopOrderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (m_list.showsStatusColumn() ? 5 : 4);
}

QVariant ZTShopOrderTableModel::data(const QModelIndex &index, int role) const
{
    // An index kept from a longer page may point past the end after the page shrank; it gets an
    // empty value.
    if (!index.isValid() || index.row() >= m_page.size())
        return {};
    const int place = m_page.at(index.row());
    const ZTShopOrderList::Row &row = m_list.rows().at(place);
    const bool selected = m_list.isSelected(place);
    // Tested before the columns are told apart, so the tint covers the whole row, tick cell
    // included.
    if (role == Qt::BackgroundRole && selected)
        return QColor::fromRgba(kTickTint);
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(selected ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 1:
        return row.filiaalNummer;
    case 2:
        return row.filiaalNaam;
    case 3:
        return row.email;
    default:
        return ZTShopOrderList::translation(ZTShopOrderList::statusOf(row), tableTexts());
    }
}

// The tick column answers with a check state and also with a box character, since the stock header
// view draws text but no check state.
QVariant ZTShopOrderTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (section == 0 && role == Qt::CheckStateRole) {
        const std::optional<bool> all = m_list.filteredSelection();
        return all ? (*all ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked;
    }
    if (role != Qt::DisplayRole)
        return {};
    const CorvaneText &texts = tableTexts();
    switch (section) {
    case 0: {
        const std::optional<bool> all = m_list.filteredSelection();
        return all ? (*all ? QStringLiteral("\u2611") : QStringLiteral("\u2610"))
                   : QStringLiteral("\u25A3");
    }
    case 1:
        return texts.weekMailShopNumber();
    case 2:
        return texts.weekMailShopName();
    case 3:
        return texts.weekMailEmail();
    default:
        return texts.weekMailStatus();
    }
}

// While disabled, cells lose all flags: the delegate then paints them in disabled colours and
// refuses clicks and keys.
Qt::ItemFlags ZTShopOrderTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (index.column() == 0 && m_enabled)
        flags |= Qt::ItemIsUserCheckable;
    return m_enabled ? flags : Qt::NoItemFlags;
}

// Translates the table row into its place in the list. Only Checked ticks; a partial state
// unticks. No dataChanged is sent here, as the handler of the list's selectionChanged does that.
bool ZTShopOrderTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_enabled || role != Qt::CheckStateRole || index.column() != 0 ||
        index.row() >= m_page.size())
        return false;
    m_list.setSelected(m_page.at(index.row()), value.toInt() == Qt::Checked);
    return true;
}

// ---- the cells

void ZTShopOrderDelegate::install(QAbstractItemView &view)
{
    // A view does not own its delegate; the view as parent is what frees it.
    view.setItemDelegate(new ZTShopOrderDelegate(&view));
    if (auto *table = qobject_cast<QTableView *>(&view))
        table->setShowGrid(false); // each cell draws its own lines
}

// Gathers in a Cell what decides the look. Whatever drawn() uses must be in that key or reset the
// store there, or an old drawing would appear for a new state.
void ZTShopOrderDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    Cell cell;
    cell.size = option.rect.size();
    cell.enabled = index.flags().testFlag(Qt::ItemIsEnabled);
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        cell.tint = background.value<QColor>().rgba();
    // Shifted by one so that 0 can mean "no tick here": Unchecked (0) becomes 1 and Checked (2)
    // becomes 3. drawn() takes the one off again.
    if (index.column() == 0)
        cell.tick = index.data(Qt::CheckStateRole).toInt() + 1;
    else
        cell.text = index.data(Qt::DisplayRole).toString();
    painter->drawPixmap(option.rect.topLeft(), drawn(cell, option));
}

bool ZTShopOrderDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const Qt::ItemFlags flags = index.flags();
    if (index.column() != 0 || !flags.testFlag(Qt::ItemIsUserCheckable) ||
        !flags.testFlag(Qt::ItemIsEnabled))
        return false;
    const auto toggle = [&] {
        const auto state = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
        return model->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                              Qt::CheckStateRole);
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        // The whole cell is the tick's: a press or double click only keeps the view's own
        // handling away.
        return event->type() == QEvent::MouseButtonRelease ? toggle() : true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return (key == Qt::Key_Space || key == Qt::Key_Select) && toggle();
    }
    default:
        return false;
    }
}

// The returned reference points into the store and holds only until the next insert or clear, so
// paint() uses it at once.
const QPixmap &ZTShopOrderDelegate::drawn(const Cell &cell,
                                          const QStyleOptionViewItem &option) const
{
    // Drawn again when the look changes (a theme or mode switch, another font).
    if (option.palette.cacheKey() != m_palette || option.font != m_font) {
        m_cells.clear();
        m_palette = option.palette.cacheKey();
        m_font = option.font;
    }
    const auto found = m_cells.constFind(cell);
    if (found != m_cells.cend())
        return *found;
    // Checked before the insert, so the store holds at most 1000 drawings. All are dropped
    // together and come back as cells are painted.
    if (m_cells.size() >= kMostCells)
        m_cells.clear();

    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The pixmap is sized in device pixels but drawn in logical ones: a cell of 100 x 32 at ratio
    // 1.5 becomes 150 x 48 pixels, still painted as 100 x 32.
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    QPixmap pixmap(cell.size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    const QPalette::ColorGroup group = cell.enabled ? QPalette::Active : QPalette::Disabled;
    pixmap.fill(option.palette.color(group, QPalette::Base));
    QPainter painter(&pixmap);
    const QRect area(QPoint(0, 0), cell.size);
    if (cell.tint)
        painter.fillRect(area, QColor::fromRgba(cell.tint));
    // The lines the table would draw: right and bottom, in its grid colour.
    const QColor grid =
        QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
    painter.fillRect(QRect(area.right(), 0, 1, area.height()), grid);
    painter.fillRect(QRect(0, area.bottom(), area.width(), 1), grid);
    // Leaves room for the lines as well as the margins: a cell 100 wide and 32 high has an inner
    // area from x 4 to 94, 31 high.
    const QRect inner = area.adjusted(kCellMargin, 0, -kCellMargin - 1, -1);
    if (cell.tick) {
        QStyleOptionViewItem box(option);
        const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
        const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
        box.rect = QRect(inner.left(), inner.top() + (inner.height() - height) / 2, width, height);
        // Set afresh instead of taken from the view: hover or focus is not part of the key and
        // would otherwise stick in the stored drawing.
        box.state = cell.enabled ? QStyle::State_Enabled : QStyle::State_None;
        const auto state = Qt::CheckState(cell.tick - 1);
        box.state |= state == Qt::Checked            ? QStyle::State_On
                     : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                     : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, &painter, widget);
    } else if (!cell.text.isEmpty()) {
        painter.setFont(option.font);
        painter.setPen(option.palette.color(group, QPalette::Text));
        // drawText takes no markup: shop names and addresses stay plain text.
        painter.drawText(
            inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(option.font).elidedText(cell.text, Qt::ElideRight, inner.width()));
    }
    // Painting ends before the pixmap is copied into the store, so the copy shares the finished
    // drawing.
    painter.end();
    return *m_cells.insert(cell, pixmap);
}

// Must agree with the equality of Cell: cells that compare equal have to give the same hash, so a
// field left out of the comparison may not be added here.
size_t qHash(const ZTShopOrderDelegate::Cell &cell, size_t seed)
{
    return qHashMulti(seed, cell.text, cell.size.width(), cell.size.height(), cell.tick,
                      cell.enabled, cell.tint);
}

} // namespace zt
