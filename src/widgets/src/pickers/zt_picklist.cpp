#include "widgets/pickers/zt_picklist.h"

#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"

#include <QBrush>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

// The rows of a list box: the records, which of them are selected and how they read.
class ZTListboxRows final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const ZTListbox::Item &item = rows[index.row()];
        if (!item)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return label ? label(*item) : ZTPicklist::defaultLabelProvider(*item);
        case Qt::ToolTipRole: {
            const QString tip = tooltip ? tooltip(*item) : QString();
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        case Qt::BackgroundRole:
            return selected.contains(item.get())
                       ? QVariant(QBrush(QColor::fromRgba(ZTListbox::kSelectedColor)))
                       : QVariant();
        case Qt::ForegroundRole:
            return selected.contains(item.get())
                       ? QVariant(QBrush(QColor::fromRgba(ZTListbox::kSelectedTextColor)))
                       : QVariant();
        case ZTListbox::kRoleId:
            return QVariant::fromValue(item->id.value_or(0));
        default:
            return {};
        }
    }

    void setRows(ZTListbox::Items items)
    {
        beginResetModel();
        rows = std::move(items);
        endResetModel();
    }

    void redrawAll()
    {
        if (!rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(rows.size()) - 1));
    }

    ZTListbox::Items rows;
    QSet<const IDatabaseObject *> selected;
    ZTPickLabelProvider label;
    ZTPickLabelProvider tooltip;
};

namespace {

bool sameItems(const ZTListbox::Items &a, const ZTListbox::Items &b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

} // namespace

ZTListbox::ZTListbox(Params params, QWidget *parent)
    : QFrame(parent)
    , m_params(std::move(params))
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_rows = new ZTListboxRows(this);
    m_rows->label = m_params.labelProvider;
    m_rows->tooltip = m_params.tooltipProvider;
    m_view = new QListView(this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setModel(m_rows);
    layout->addWidget(m_view);
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_rows->rows.size())
            click(m_rows->rows[index.row()]);
    });
    setItems(m_params.items);
}

ZTListbox::~ZTListbox() = default;

const ZTListbox::Items &ZTListbox::rows() const
{
    return m_rows->rows;
}

void ZTListbox::setItems(Items items)
{
    m_params.items = std::move(items);
    Items shown = m_params.sortFunction ? m_params.sortFunction(m_params.items) : m_params.items;
    // The same rows again keep the view as it is (its scroll position too).
    if (!sameItems(shown, m_rows->rows))
        m_rows->setRows(std::move(shown));
    QSet<const IDatabaseObject *> present;
    for (const Item &item : m_params.items)
        present.insert(item.get());
    const qsizetype before = m_selection.size();
    m_selection.removeIf([&present](const Item &item) { return !present.contains(item.get()); });
    showSelection();
    if (m_selection.size() != before && m_params.onSelection)
        m_params.onSelection(m_selection);
}

void ZTListbox::setLabelProvider(ZTPickLabelProvider provider)
{
    m_rows->label = std::move(provider);
    m_rows->redrawAll();
}

bool ZTListbox::isSelected(const IDatabaseObject &record) const
{
    return m_rows->selected.contains(&record);
}

int ZTListbox::rowOfId(qint64 id) const
{
    for (qsizetype row = 0; row < m_rows->rows.size(); ++row) {
        if (m_rows->rows[row] && m_rows->rows[row]->id == std::optional<qint64>(id))
            return int(row);
    }
    return -1;
}

void ZTListbox::sortSelection()
{
    // By position among the items given; a record not found there counts as -1.
    QHash<const IDatabaseObject *, qsizetype> position;
    for (qsizetype i = m_params.items.size() - 1; i >= 0; --i)
        position.insert(m_params.items[i].get(), i);
    std::stable_sort(m_selection.begin(), m_selection.end(),
                     [&position](const Item &a, const Item &b) {
                         return position.value(a.get(), -1) < position.value(b.get(), -1);
                     });
}

void ZTListbox::showSelection()
{
    QSet<const IDatabaseObject *> selected;
    for (const Item &item : m_selection)
        selected.insert(item.get());
    if (selected == m_rows->selected)
        return;
    m_rows->selected = std::move(selected);
    m_rows->redrawAll();
}

void ZTListbox::click(const Item &item)
{
    if (!item)
        return;
    const auto found = std::find(m_selection.begin(), m_selection.end(), item);
    if (m_params.multiSelect) {
        if (found != m_selection.end())
            m_selection.erase(found);
        else
            m_selection.append(item);
    } else {
        const bool wasSelected = found != m_selection.end();
        m_selection.clear();
        if (!wasSelected)
            m_selection.append(item);
    }
    sortSelection();
    showSelection();
    if (m_params.onSelection)
        m_params.onSelection(m_selection);
    if (m_params.onItemClick)
        m_params.onItemClick(item);
}

void ZTListbox::clearSelected()
{
    m_selection.clear();
    showSelection();
    if (m_params.onSelection)
        m_params.onSelection(m_selection);
}

void ZTListbox::setSelection(const Items &selection)
{
    m_selection = selection;
    sortSelection();
    showSelection();
}

void ZTListbox::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_rows->redrawAll();
}

// ---- pick list

ZTPicklist::ZTPicklist(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    m_model.setMaximum(m_params.maximum);
    m_model.setFilter(m_params.filter);
    m_model.setLists(m_params.available, m_params.chosen);
    m_nameModeShown = static_cast<bool>(m_params.leftLabelProvider);
    if (m_params.height)
        setFixedHeight(*m_params.height);

    auto *row = tightRow(this);
    m_left = new ZTListbox(
        {.multiSelect = true,
         .items = m_model.shownAvailable(),
         .sortFunction = m_params.leftSortFunction,
         .labelProvider = labelsOf(m_params.leftLabelProvider),
         .onSelection =
             [this](const Items &selection) { m_model.setAvailableSelection(selection); }},
        this);
    m_right = new ZTListbox(
        {.multiSelect = true,
         .items = m_model.shownChosen(),
         .labelProvider = labelsOf(m_params.rightLabelProvider),
         .onSelection = [this](const Items &selection) { m_model.setChosenSelection(selection); }},
        this);
    row->addWidget(m_left, 1);
    row->addWidget(makeTransferColumn());
    row->addWidget(m_right, 1);
    if (m_params.orderable)
        row->addWidget(makeOrderingColumn());

    connect(&m_model, &ZTPickListModel::changed, this, &ZTPicklist::sync);
    connect(&m_model, &ZTPickListModel::transferred, this, [this] {
        if (m_params.onChanged)
            m_params.onChanged();
    });
    connect(&m_model, &ZTPickListModel::reordered, this, [this] {
        if (m_params.onOrdered)
            m_params.onOrdered();
    });
    sync();
}

ZTPicklist::~ZTPicklist() = default;

QString ZTPicklist::defaultLabelProvider(const IDatabaseObject &record)
{
    return record.name;
}

ZTPickLabelProvider ZTPicklist::labelsOf(const ZTPickLabelProvider &own) const
{
    if (m_model.nameMode() || !own)
        return &ZTPicklist::defaultLabelProvider;
    return own;
}

QWidget *ZTPicklist::makeTransferColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    layout->setSpacing(kSpacing);
    layout->addStretch();
    if (m_nameModeShown) {
        m_nameMode = new ZTIconButton({.onPressed = [this] { m_model.toggleNameMode(); },
                                       .icon = ZTAppIcons::metadata,
                                       .tooltip = currentText(&WidgetsText::picklistNameMode)},
                                      column);
        layout->addWidget(m_nameMode, 0, Qt::AlignHCenter);
    }
    m_add = new ZTIconButton({.onPressed = [this] { m_model.add(); },
                              .icon = ZTControlIcons::moveOneRight,
                              .tooltip = currentText(&WidgetsText::picklistAdd)},
                             column);
    m_addAll = new ZTRotated({.onPressed = [this] { m_model.addAll(); },
                              .icon = ZTLayoutIcons::arrangeAllUp,
                              .tooltip = currentText(&WidgetsText::picklistAddAll)},
                             90, column);
    m_remove = new ZTFlippedHorizontal({.onPressed = [this] { m_model.remove(); },
                                        .icon = ZTControlIcons::moveOneRight,
                                        .tooltip = currentText(&WidgetsText::picklistRemove)},
                                       column);
    m_removeAll = new ZTRotated({.onPressed = [this] { m_model.removeAll(); },
                                 .icon = ZTLayoutIcons::arrangeAllDown,
                                 .tooltip = currentText(&WidgetsText::picklistRemoveAll)},
                                90, column);
    for (QWidget *button : {static_cast<QWidget *>(m_add), static_cast<QWidget *>(m_addAll),
                            static_cast<QWidget *>(m_remove), static_cast<QWidget *>(m_removeAll)})
        layout->addWidget(button, 0, Qt::AlignHCenter);
    if (m_model.showsCounter()) {
        m_counter = new QLabel(column);
        m_counter->setTextFormat(Qt::PlainText);
        m_counter->setAlignment(Qt::AlignCenter);
        layout->addWidget(m_counter, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
    return column;
}

QWidget *ZTPicklist::makeOrderingColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kSpacing, kSpacing, 0, kSpacing);
    layout->setSpacing(kSpacing);
    layout->addStretch();
    m_toTop = new ZTIconButton({.onPressed = [this] { m_model.moveToTop(); },
                                .icon = ZTLayoutIcons::arrangeAllUp,
                                .tooltip = currentText(&WidgetsText::picklistMoveToTop)},
                               column);
    m_up = new ZTRotated({.onPressed = [this] { m_model.moveUp(); },
                          .icon = ZTControlIcons::moveOneRight,
                          .tooltip = currentText(&WidgetsText::picklistMoveUp)},
                         270, column);
    m_down = new ZTRotated({.onPressed = [this] { m_model.moveDown(); },
                            .icon = ZTControlIcons::moveOneRight,
                            .tooltip = currentText(&WidgetsText::picklistMoveDown)},
                           90, column);
    m_toEnd = new ZTIconButton({.onPressed = [this] { m_model.moveToEnd(); },
                                .icon = ZTLayoutIcons::arrangeAllDown,
                                .tooltip = currentText(&WidgetsText::picklistMoveToEnd)},
                               column);
    for (QWidget *button : {static_cast<QWidget *>(m_toTop), static_cast<QWidget *>(m_up),
                            static_cast<QWidget *>(m_down), static_cast<QWidget *>(m_toEnd)})
        layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
    return column;
}

void ZTPicklist::setLists(Items available, Items chosen)
{
    m_model.setLists(std::move(available), std::move(chosen));
}

void ZTPicklist::setFilter(ZTPickListModel::Filter filter)
{
    m_model.setFilter(std::move(filter));
}

void ZTPicklist::sync()
{
    // The list boxes report pruned selections back to the model, which notifies again.
    if (m_syncing)
        return;
    m_syncing = true;
    m_left->setLabelProvider(labelsOf(m_params.leftLabelProvider));
    m_right->setLabelProvider(labelsOf(m_params.rightLabelProvider));
    m_left->setItems(m_model.shownAvailable());
    m_left->setSelection(m_model.availableSelection());
    m_right->setItems(m_model.shownChosen());
    m_right->setSelection(m_model.chosenSelection());
    m_add->setDisabledButton(!m_model.canAdd());
    m_addAll->setDisabledButton(!m_model.canAddAll());
    m_remove->setDisabledButton(!m_model.canRemove());
    m_removeAll->setDisabledButton(!m_model.canRemoveAll());
    if (m_counter) {
        m_counter->setText(m_model.counterText());
        // Within the limit the look's own text colour, so that it reads in the dark look too.
        QPalette palette;
        if (m_model.isOverLimit())
            palette.setColor(QPalette::WindowText, QColor::fromRgba(kOverLimitColor));
        m_counter->setPalette(palette);
    }
    if (m_params.orderable) {
        const bool up = m_model.canMoveUp();
        const bool down = m_model.canMoveDown();
        m_toTop->setDisabledButton(!up);
        m_up->setDisabledButton(!up);
        m_down->setDisabledButton(!down);
        m_toEnd->setDisabledButton(!down);
    }
    m_syncing = false;
}

} // namespace zt
