#include "zt_shop_tile_widgets.h"

#include "core/metadata/metadata_parameters.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/generic/i_database_object.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSet>

namespace zt {

ZTShopTileWidgets::ZTShopTileWidgets(QAbstractItemView &view, ZTRecordListModel &model,
                                     ZTRecordListWidget &list, FieldsOf fieldsOf)
    : QObject(&view)
    , m_view(view)
    , m_model(model)
    , m_list(list)
    , m_fieldsOf(std::move(fieldsOf))
{
    m_timer.setSingleShot(true);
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
    for (const QPointer<QWidget> &widget : std::as_const(m_widgets))
        delete widget.data();
    m_widgets.clear();
}

void ZTShopTileWidgets::place()
{
    const MetadataDefinitionsStore *definitions = m_list.context().stores.definitions;
    if (!m_active || !definitions || !m_view.isVisible()) {
        clear();
        return;
    }
    const QRect shown = m_view.viewport()->rect();
    const auto tileAt = [this](int row) { return m_view.visualRect(m_model.index(row, 0)); };
    // The tiles flow in rows from the first record on, so their bottoms never rise: the first
    // one reaching into view is found by halving, and the walk ends at the first one below it
    // (a page holds thousands, a view a few).
    const int rows = m_model.rowCount();
    int first = 0;
    for (int last = rows; first < last;) {
        const int middle = first + (last - first) / 2;
        if (tileAt(middle).bottom() < shown.top())
            first = middle + 1;
        else
            last = middle;
    }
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
            if (known == byName.end())
                known = byName.insert(field.name, definitions->findDefinitionByName(field.name));
            const RecordPtr<CorvaneMetadataDefinition> &definition = *known;
            // Only the fields the record has: the shop draws no other.
            if (!definition || !isOrderType(definition->inputType) ||
                !record->hasMetadataDefinitionId(*definition))
                continue;
            const QString key = QStringLiteral("%1:%2:%3")
                                    .arg(record->id.value_or(0))
                                    .arg(record->version)
                                    .arg(field.name);
            QPointer<QWidget> &widget = m_widgets[key];
            if (!widget) {
                const ZTMetadataTypeRegistration *made = nullptr;
                for (const ZTMetadataTypeRegistration &r :
                     ZTMetadataTypeRegistrations::instance().rows()) {
                    if (r.inputType == definition->inputType && r.viewer)
                        made = &r;
                }
                if (!made)
                    continue;
                JsonMap parameters;
                parameters.set(QStringLiteral("viewtype"),
                               MetadataViewerParameters::viewTypeValue(ViewType::shop));
                parameters.set(QStringLiteral("entity"),
                               MetadataViewerParameters::entityValue(record));
                parameters.set(QStringLiteral("metadataDefinitionId"),
                               MetadataViewerParameters::definitionValue(*definition));
                parameters.set(QStringLiteral("disabled"),
                               m_list.params().readOnly || !record->active);
                widget = made->viewer(m_list.context(), key, parameters, m_view.viewport());
                if (!widget)
                    continue;
                widget->setObjectName(key);
                widget->setAutoFillBackground(true);
                widget->show();
            }
            widget->setGeometry(field.box);
            kept.insert(key);
        }
    }
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (kept.contains(it.key()) && it.value()) {
            ++it;
            continue;
        }
        delete it.value().data();
        it = m_widgets.erase(it);
    }
}

} // namespace zt
