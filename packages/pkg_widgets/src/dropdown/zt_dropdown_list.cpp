#include "pkg_widgets/dropdown/zt_dropdown_list.h"

#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {

namespace {

// The box of a check row: the 24 icon in the width of the entries' check box.
constexpr int kRowBoxWidth = 25;
constexpr int kRowIconSize = static_cast<int>(ZTDropdown::kIconSize);

QString dropdownLabelOf(const ZTDropdownOption &option)
{
    return option.label ? option.label() : QString();
}

// The labels as display texts, so that typing a label's first letters finds its row.
class DropdownOptionsModel final : public QAbstractListModel
{
public:
    DropdownOptionsModel(const QList<ZTDropdownOption> &options, QObject *parent)
        : QAbstractListModel(parent)
        , m_options(options)
    {}
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_options.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_options.size())
            return {};
        return dropdownLabelOf(m_options[index.row()]);
    }

private:
    const QList<ZTDropdownOption> &m_options;
};

} // namespace

class ZTDropdownList::Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(ZTDropdownList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int row = index.row();
        const ZTDropdownOption &entry = m_list->m_options[row];
        painter->save();
        // One highlight, as in a menu: the pointer makes its row current, the keys move it.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, ThemeQt::current().highlightColor);
        const QRect box = m_list->boxRect(row);
        if (m_list->m_mode == ZTDropdownMode::checkbox) {
            // As the entries' box: only its label dims.
            ZTIconPainter::paint(*painter, box,
                                 m_list->isTicked(row) ? ZTControlIcons::checkboxChecked
                                                       : ZTControlIcons::checkboxUnchecked,
                                 ThemeQt::current().colorScheme.primary, kRowIconSize);
        } else if (m_list->m_mode == ZTDropdownMode::icon) {
            const QColor color =
                entry.disabled ? ZTDropdown::inertColor() : ZTDropdown::menuTextColor();
            ZTIconPainter::paint(*painter, box, entry.icon.value_or(ZTControlIcons::close), color,
                                 kRowIconSize);
        }
        if (entry.disabled)
            painter->setOpacity(ZTDisabled::kOpacity);
        painter->setPen(ZTDropdown::menuTextColor());
        // Up to the row's padding: the label's own width rounds, and eliding at it may cut.
        QRect text = m_list->labelRect(row);
        text.setRight(option.rect.right() - ZTDropdownEntry::kPadding);
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_list->widestRow(), ZTDropdownEntry::kHeight};
    }

private:
    ZTDropdownList *m_list;
};

ZTDropdownList::ZTDropdownList(QList<ZTDropdownOption> options, ZTDropdownMode mode, QMenu *menu)
    : m_options(std::move(options))
    , m_mode(mode)
    , m_menu(menu)
{
    m_ticked.reserve(m_options.size());
    for (const ZTDropdownOption &option : std::as_const(m_options))
        m_ticked.append(option.value.toBool());
    setModel(new DropdownOptionsModel(m_options, this));
    setItemDelegate(new Delegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

bool ZTDropdownList::suits(qsizetype options, ZTDropdownMode mode)
{
    return options >= ZTDropdown::kListFrom && mode != ZTDropdownMode::widget &&
           mode != ZTDropdownMode::color;
}

int ZTDropdownList::labelLeft() const
{
    switch (m_mode) {
    case ZTDropdownMode::checkbox:
        return ZTDropdownEntry::kPadding + kRowBoxWidth +
               static_cast<int>(std::lround(ZTDropdownCheckboxRow::kGap));
    case ZTDropdownMode::icon:
        return ZTDropdownEntry::kPadding + kRowIconSize + ZTDropdownEntry::kGap;
    default:
        return ZTDropdownEntry::kPadding;
    }
}

QRect ZTDropdownList::boxRect(int row) const
{
    const QRect rect = visualRect(model()->index(row, 0));
    const int width = m_mode == ZTDropdownMode::checkbox ? kRowBoxWidth : kRowIconSize;
    return {rect.left() + ZTDropdownEntry::kPadding, rect.top(), width, rect.height()};
}

QRect ZTDropdownList::labelRect(int row) const
{
    const QRect rect = visualRect(model()->index(row, 0));
    const int left = rect.left() + labelLeft();
    const int width =
        std::min(fontMetrics().horizontalAdvance(dropdownLabelOf(m_options.value(row))),
                 rect.right() - ZTDropdownEntry::kPadding - left + 1);
    return {left, rect.top(), std::max(width, 0), rect.height()};
}

int ZTDropdownList::widestRow() const
{
    // Measured once: the labels do not change while the menu is open.
    if (m_widestRow < 0) {
        const QFontMetricsF metrics(font());
        qreal widest = 0;
        for (const ZTDropdownOption &option : m_options)
            widest = std::max(widest, metrics.horizontalAdvance(dropdownLabelOf(option)));
        m_widestRow =
            labelLeft() + static_cast<int>(std::ceil(widest)) + 1 + ZTDropdownEntry::kPadding;
    }
    return m_widestRow;
}

QSize ZTDropdownList::sizeHint() const
{
    const int rows = std::min<int>(static_cast<int>(m_options.size()), kVisibleRows);
    int width = widestRow();
    if (m_options.size() > kVisibleRows)
        width += verticalScrollBar()->sizeHint().width();
    return {width, rows * ZTDropdownEntry::kHeight};
}

void ZTDropdownList::choose(int row)
{
    if (row < 0 || row >= m_options.size())
        return;
    // Copied: the choice may delete the drop-down, its menu and this list.
    const ZTDropdownOption option = m_options[row];
    if (m_menu)
        m_menu->hide();
    if (option.onSelect)
        option.onSelect(option.value);
}

void ZTDropdownList::toggle(int row)
{
    const ZTDropdownOption &option = m_options[row];
    if (option.disabled)
        return;
    m_ticked[row] = !m_ticked[row];
    update(model()->index(row, 0));
    if (option.onSelect)
        option.onSelect(QVariant(m_ticked[row]));
}

void ZTDropdownList::focusInEvent(QFocusEvent *event)
{
    // As in a menu, no row is chosen before the first arrow key: the view would make the first
    // row current on focus, and Enter would then choose it unseen.
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    if (!hadCurrent)
        selectionModel()->clearCurrentIndex();
}

void ZTDropdownList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Taken here: the menu would also act on it.
        event->accept();
        choose(currentIndex().row());
        return;
    }
    if (key == Qt::Key_Escape) {
        event->ignore(); // the menu closes
        return;
    }
    // Without a current row the view starts every move at the first row; a menu starts End and
    // Up at the last.
    if (!currentIndex().isValid() && (key == Qt::Key_End || key == Qt::Key_Up) &&
        !m_options.isEmpty()) {
        event->accept();
        setCurrentIndex(model()->index(static_cast<int>(m_options.size()) - 1, 0));
        return;
    }
    QListView::keyPressEvent(event);
}

void ZTDropdownList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    QListView::mousePressEvent(event);
}

void ZTDropdownList::mouseMoveEvent(QMouseEvent *event)
{
    // The pointer moves the keyboard's place too, as in a menu.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index != currentIndex())
        setCurrentIndex(index);
    QListView::mouseMoveEvent(event);
}

void ZTDropdownList::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    const int pressed = std::exchange(m_pressedRow, -1);
    event->accept();
    if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != pressed)
        return;
    const int row = index.row();
    if (m_mode == ZTDropdownMode::checkbox &&
        (boxRect(row).contains(pos) || labelRect(row).contains(pos))) {
        toggle(row);
        return;
    }
    choose(row);
}

} // namespace zt
