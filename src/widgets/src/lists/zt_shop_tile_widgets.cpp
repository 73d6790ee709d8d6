/*
 * Keeps live order widgets lying over the tiles in view, one for each order field a visible record
 * has. Scrolling and model changes don't place anything directly: they start a zero-delay timer,
 * and its timeout runs one pass that does all the work. The pass finds the visible tiles, moves
 * the widgets that still fit, sets the others aside as spares, and then fills the gaps from those
 * spares before it makes new widgets. Placed widgets and spares sit in two containers, and turning
 * the feature off empties both.
 */
#include "zt_shop_tile_widgets.h"

#include "core/metadata/metadata_parameters.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/generic/i_database_object.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSet>

namespace zt {

// The view is the QObject parent, so this object goes with it. The model and list are held by
// reference and must outlive every pass.
ZTShopTileWidgets::ZTShopTileWidgets(QAbstractItemView &view, ZTRecordListModel &model,
                                     ZTRecordListWidget &list, FieldsOf fieldsOf)
    : QObject(&view)
    , m_view(view)
    , m_model(model)
    , m_list(list)
    , m_fieldsOf(std::move(fieldsOf))
{
    m_timer.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so a reset followed by twenty
    // row signals costs one pass.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { place(); });
    const auto later = [this] { schedule(); };
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, later);
    connect(&model, &QAbstractItemModel::modelReset, this, later);
    connect(&model, &QAbstractItemModel::layoutChanged, this, later);
    connect(&model, &QAbstractItemModel::rowsInserted, this, later);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(&model, &QAbstractItemModel::dataChanged, this, later);
}

bool ZTShopTileWidgets::isOrderType(const QString &inputType)
{
    return inputType == u"ShopItemOrderButton" || inputType == u"ShopUserItemOrderButton" ||
           inputType == u"ShopTrunkOrderButton";
}

void ZTShopTileWidgets::setActive(bool active)
{
    // Set before schedule(), which starts nothing while inactive. A timer still pending after
    // switching off does no harm: place() checks the flag again.
    m_active = active;
    if (!active)
        clear();
    else
        schedule();
}

void ZTShopTileWidgets::schedule()
{
    if (m_active && !m_timer.isActive())
        m_timer.start();
}

void ZTShopTileWidgets::clear()
{
    // The QPointers are null for widgets already destroyed elsewhere, and deleting null does
    // nothing.
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets))
        delete widget.data();
    m_widgets.clear();
    for (const QList<QPointer<QWidget>> &spares : std::as_const(m_spares)) {
        for (const QPointer<QWidget> &widget : spares)
            delete widget.data();
    }
    m_spares.clear();
}

void ZTShopTileWidgets::place()
{
    const MetadataDefinitionsStore *definitions = m_list.context().stores.definitions;
    if (!m_active || !definitions || !m_view.isVisible()) {
        clear();
        return;
    }
    // Tile rectangles, field boxes and this one are all in viewport coordinates, so a tile
    // scrolled off the top has a negative bottom.
    const QRect shown = m_view.viewport()->rect();
    const auto tileAt = [this](int row) { return m_view.visualRect(m_model.index(row, 0)); };
    // The tiles flow in rows from the first record on, so their bottoms never rise: the first
    // one reaching into view is found by halving, and the walk ends at the first one below it
    // (a page holds thousands, a view a few).
    const int rows = m_model.rowCount();
    // With 8 rows of which row 5 is the first in reach, the middles are 4, 6 and 5, and the range
    // closes on 5. If no tile reaches the view, first ends equal to rows and the walk below does
    // nothing.
    int first = 0;
    for (int last = rows; first < last;) {
        const int middle = first + (last - first) / 2;
        if (tileAt(middle).bottom() < shown.top())
            first = middle + 1;
        else
            last = middle;
    }
    // An order field of a tile in view that has no viewer yet.
    struct Missing
    {
        QString key;
        std::shared_ptr<const IDatabaseObject> record;
        RecordPtr<CorvaneMetadataDefinition> definition;
        QRect box;
    };
    // Creation waits until the walk is over, because the viewers this pass frees are known only
    // then. The shared pointers keep record and definition alive meanwhile.
    QList<Missing> missing;
    // The same few fields on every tile: each definition is looked up once.
    QHash<QString, RecordPtr<CorvaneMetadataDefinition>> byName;
    QSet<QString> kept;
    for (int row = first; row < rows; ++row) {
        const QRect tile = tileAt(row);
        if (tile.top() > shown.bottom())
            break;
        if (!tile.intersects(shown))
            continue;
        const std::shared_ptr<const IDatabaseObject> record = m_model.recordAt(row);
        if (!record)
            continue;
        for (const Field &field : m_fieldsOf(row, tile)) {
            auto known = byName.find(field.name);
            // A name without a definition is stored as null too, so it is not looked up again for
            // the next tile.
            if (known == byName.end())
                known = byName.insert(field.name, definitions->findDefinitionByName(field.name));
            const RecordPtr<CorvaneMetadataDefinition> &definition = *known;
            // Only the fields the record has: the shop draws no other.
            if (!definition || !isOrderType(definition->inputType) ||
                !record->hasMetadataDefinitionId(*definition))
                continue;
            // Record 42 at version 3 with field "order" gives "42:3:order". A new version makes a
            // new key, so the old viewer no longer matches and is rebound or replaced. The name
            // goes in last, so a percent sign in it can't be taken for a placeholder.
            const QString key = QStringLiteral("%1:%2:%3")
                                    .arg(record->id.value_or(0))
                                    .arg(record->version)
                                    .arg(field.name);
            kept.insert(key);
            if (const QPointer<QWidget> widget = m_widgets.value(key))
                widget->setGeometry(field.box);
            else
                missing.append({key, record, definition, field.box});
        }
    }
    // The viewers of tiles gone from view become spares of their field; a viewer that cannot
    // show another record (an order of it runs) goes.
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        // A kept key whose widget was destroyed is dropped here; the walk has already listed it as
        // missing.
        if (kept.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(it.value().data());
        // Spares stay visible for now, so one taken again in this pass is moved without being
        // hidden in between.
        if (viewer && !viewer->isBusy())
            m_spares[spareKey(viewer->parameters().heldDefinition())].append(viewer);
        else
            delete it.value().data();
        it = m_widgets.erase(it);
    }
    for (const Missing &field : std::as_const(missing)) {
        // The same parameters go to a rebound spare or to a new viewer, so both show the field
        // alike.
        JsonMap parameters;
        parameters.set(QStringLiteral("viewtype"),
                       MetadataViewerParameters::viewTypeValue(ViewType::shop));
        parameters.set(QStringLiteral("entity"),
                       MetadataViewerParameters::entityValue(field.record));
        parameters.set(QStringLiteral("metadataDefinitionId"),
                       MetadataViewerParameters::definitionValue(*field.definition));
        parameters.set(QStringLiteral("disabled"),
                       m_list.params().readOnly || !field.record->active);
        QPointer<QWidget> widget = takeSpare(spareKey(*field.definition), field.key, parameters);
        if (!widget) {
            const ZTMetadataTypeRegistration *made = nullptr;
            for (const ZTMetadataTypeRegistration &r :
                 ZTMetadataTypeRegistrations::instance().rows()) {
                // The loop runs to the end, so the last registration with this input type and a
                // viewer wins.
                if (r.inputType == field.definition->inputType && r.viewer)
                    made = &r;
            }
            // Nothing is stored for the field, so the next pass tries it again.
            if (!made)
                continue;
            widget = made->viewer(m_list.context(), field.key, parameters, m_view.viewport());
            if (!widget)
                continue;
            // A child widget is otherwise transparent where it paints nothing, and the tile
            // painted beneath would show through.
            widget->setAutoFillBackground(true);
        }
        widget->setObjectName(field.key);
        widget->setGeometry(field.box);
        // Needed for both kinds: a child added to a visible parent starts hidden, and a spare from
        // an earlier pass was hidden.
        widget->show();
        m_widgets.insert(field.key, widget);
    }
    // The spares no tile in view took wait hidden.
    for (auto it = m_spares.begin(); it != m_spares.end();) {
        QList<QPointer<QWidget>> &spares = it.value();
        spares.removeIf([](const QPointer<QWidget> &widget) { return !widget; });
        for (const QPointer<QWidget> &widget : std::as_const(spares))
            widget->hide();
        it = spares.isEmpty() ? m_spares.erase(it) : std::next(it);
    }
}

// Both parts must match, so a viewer is only offered the same field of another record.
QString ZTShopTileWidgets::spareKey(const CorvaneMetadataDefinition &definition)
{
    // The viewer's class follows the input type.
    return definition.inputType + u'/' + definition.name;
}

// Takes spares from the end of the list until one accepts the new record, and returns null when
// none does. The viewer returned is no longer in the spares, so the caller must store it.
QWidget *ZTShopTileWidgets::takeSpare(const QString &spare, const QString &key,
                                      const JsonMap &parameters)
{
    auto spares = m_spares.find(spare);
    while (spares != m_spares.end() && !spares->isEmpty()) {
        const QPointer<QWidget> widget = spares->takeLast();
        auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(widget.data());
        if (!viewer)
            continue;
        // Built afresh for each spare, since rebind() is handed the previous one by move.
        MetadataViewerParameters given = MetadataViewerParameters::fromMap(parameters);
        given.setContext(m_list.context());
        if (viewer->rebind(key, std::move(given)))
            return viewer;
        // A viewer that refuses is already off the list, so nothing else here would delete it.
        delete viewer;
    }
    return nullptr;
}

} // namespace zt
