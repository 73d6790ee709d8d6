#include "application/applications/dashboard/zt_shop_order_table.h"

#include "core/dashboard/zt_shop_order_list.h"
#include "l10n/corvane_text.h"

#include <QColor>

namespace zt {

namespace {

constexpr QRgb kTickTint = 0x1A2196F3; // the primary colour at 10 %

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
    connect(&list, &ZTShopOrderList::selectionChanged, this, [this] {
        if (!m_page.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(int(m_page.size()) - 1, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
    });
    reload();
}

void ZTShopOrderTableModel::reload()
{
    beginResetModel();
    m_page = m_list.pageRows();
    endResetModel();
}

void ZTShopOrderTableModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!m_page.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_page.size()) - 1, columnCount() - 1));
}

int ZTShopOrderTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_page.size());
}

int ZTShopOrderTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : (m_list.showsStatusColumn() ? 5 : 4);
}

QVariant ZTShopOrderTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_page.size())
        return {};
    const int place = m_page.at(index.row());
    const ZTShopOrderList::Row &row = m_list.rows().at(place);
    const bool selected = m_list.isSelected(place);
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

Qt::ItemFlags ZTShopOrderTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (index.column() == 0 && m_enabled)
        flags |= Qt::ItemIsUserCheckable;
    return m_enabled ? flags : Qt::NoItemFlags;
}

bool ZTShopOrderTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_enabled || role != Qt::CheckStateRole || index.column() != 0 ||
        index.row() >= m_page.size())
        return false;
    m_list.setSelected(m_page.at(index.row()), value.toInt() == Qt::Checked);
    return true;
}

} // namespace zt
