/*
 * Shows the items of the open shop cart as a scrolling column of order line editors. Both stores
 * lead to refresh() on a change: if the item ids are the same, only lines with a newer record get
 * new settings, otherwise the whole column is built again. A line is tied to its item by its
 * object name, and m_shown holds the record each line was last given. The lines share one
 * cell-states object through the list's scope.
 */
#include "widgets/cells/zt_shop_cart_item_list.h"

#include "core/cells/zt_record_cell_states.h"
#include "core/stores/folders_store.h"
#include "core/stores/i_open_shop_cart.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zt {

namespace {

// Each call makes a fresh settings object, both for a new line and for an existing line whose
// record was replaced.
ZTMetadataSettingsPtr cartLineSettings(const ZTComponentContext &context,
                                       const ZTShopCartItemListOptions &options,
                                       const RecordPtr<CorvaneShopCartItem> &item)
{
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->viewType = ViewType::orderLine;
    settings->mode = options.mode;
    settings->setEntity(std::shared_ptr<const IDatabaseObject>(item));
    settings->metadataDefinitionsStore = context.stores.definitions;
    // The folders store is optional; without it the settings get no source for parent folder
    // names.
    if (const FoldersStore *folders = context.stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->onTap = options.onLineClick;
    settings->onDelete = options.onLineRemove;
    settings->onAmountChanged = options.onLineRefresh;
    settings->showDeleteButton = options.removable;
    return settings;
}

} // namespace

ZTShopCartItemList::ZTShopCartItemList(const ZTComponentContext &context, Options options,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(std::move(options))
    , m_scope(new ZTProvider(this))
    , m_cart(context.stores.openShopCart)
    , m_items(context.stores.shopCartItems)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // One cell-states object for every line's thumbnail, when there is a service to ask; the
    // lines find it in the list's scope.
    if (ZTRecordCellStatesDependencies found = recordCellStatesDependenciesOf(context);
        found.canAsk()) {
        m_cells = new ZTRecordCellStates(std::move(found), {}, this);
        m_scope->provideExternal<ZTRecordCellStates>(m_cells);
    }
    if (m_cart)
        m_following.append(
            connect(m_cart, &ZTChangeNotifier::changed, this, [this] { refresh(); }));
    if (m_items)
        m_following.append(
            connect(m_items, &ZTChangeNotifier::changed, this, [this] { refresh(); }));
    // Comes last because the lines built here look for shared cell states in the scope, which must
    // be filled by then.
    refresh();
}

ZTShopCartItemList::~ZTShopCartItemList()
{
    // Cut before the widgets go, so a store that changes during the teardown cannot start a
    // refresh() on a half-destroyed list.
    for (const QMetaObject::Connection &c : std::as_const(m_following))
        disconnect(c);
    // The lines' cells leave their states before the states go.
    delete m_scroll;
    delete m_empty;
}

QList<ZTMetadataContainer *> ZTShopCartItemList::lines() const
{
    // Direct children only, so a container nested inside a line is not taken for a line itself.
    return m_column ? m_column->findChildren<ZTMetadataContainer *>(Qt::FindDirectChildrenOnly)
                    : QList<ZTMetadataContainer *>();
}

QList<qint64> ZTShopCartItemList::currentIds() const
{
    // Missing stores, no open cart and an empty cart all give the same empty list.
    if (!m_cart || !m_items)
        return {};
    const std::optional<qint64> cartId = m_cart->openCartId();
    if (!cartId)
        return {};
    // Ids without a record are skipped.
    QList<qint64> ids;
    for (const qint64 id : m_items->findIds({.parentId = *cartId})) {
        if (m_items->findById(id))
            ids.append(id);
    }
    return ids;
}

void ZTShopCartItemList::refresh()
{
    const QList<qint64> ids = currentIds();
    // m_built matters for the first call: an empty cart would equal the still empty m_ids, and
    // nothing would ever be built. The comparison respects order, so 3, 5 turning into 5, 3 builds
    // the column again.
    if (m_built && ids == m_ids) {
        // A line is an editor: the list stays, only a line of a newer record is drawn again.
        updateChangedLines();
        return;
    }
    m_ids = ids;
    build();
}

void ZTShopCartItemList::build()
{
    m_built = true;
    ++m_builds;
    // Takes the column and all its lines along, as they are its children. The pointers are cleared
    // because the branch for an empty cart leaves without a new scroll area, and the next build or
    // the destructor deletes again.
    delete m_scroll;
    m_scroll = nullptr;
    delete m_empty;
    m_empty = nullptr;
    // Without the animation option an empty cart gets an empty scroll area instead.
    if (m_ids.isEmpty() && m_options.emptyAnimation) {
        m_empty = new ZTEmptyListAnimation(
            ViewType::orderLine,
            [](const QWidget *, int) { return WidgetsText::current().shopCartIsEmpty(); }, this);
        m_layout->addWidget(m_empty);
        return;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget;
    auto *rows = tightColumn(column);
    m_scroll->setWidget(column);
    m_column = column;
    m_layout->addWidget(m_scroll);
    m_shown.clear();
    for (const qint64 id : std::as_const(m_ids)) {
        const RecordPtr<CorvaneShopCartItem> item = m_items ? m_items->findById(id) : nullptr;
        if (!item)
            continue;
        // Kept so that updateChangedLines() can tell whether the store now holds another record
        // for this id.
        m_shown.insert(id, item);
        auto *line = new ZTMetadataContainer(
            m_context, cartLineSettings(m_context, m_options, item), {}, column);
        // The name carries the id: updateChangedLines() reads it back, so the prefix must be the
        // same in both places.
        line->setObjectName(QStringLiteral("line_%1").arg(id));
        rows->addWidget(line);
    }
    // Takes up the spare height, so that a few lines stay together at the top.
    rows->addStretch();
}

void ZTShopCartItemList::updateChangedLines()
{
    if (!m_items)
        return;
    for (ZTMetadataContainer *line : lines()) {
        // Cuts off the prefix: "line_42" gives 42.
        const qint64 id = line->objectName().mid(QStringLiteral("line_").size()).toLongLong();
        const RecordPtr<CorvaneShopCartItem> stored = m_items->findById(id);
        // The records are compared by pointer, so a change is noticed when the store holds a new
        // object for the id. A line whose record is gone is left as it is.
        if (!stored || stored == m_shown.value(id))
            continue;
        m_shown.insert(id, stored);
        line->setSettings(cartLineSettings(m_context, m_options, stored));
    }
}

} // namespace zt
