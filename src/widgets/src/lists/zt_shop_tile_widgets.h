#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace zt {

class ZTRecordListModel;
class ZTRecordListWidget;

// The order fields of the shop tiles in view, as live viewers over their painted field rows
// (the rest of a tile stays painted). Made for a record's version once it comes into view and
// dropped once it leaves, so a page of a hundred tiles has widgets only for the few shown.
class ZTShopTileWidgets final : public QObject
{
public:
    // A field row of a tile, in the viewport.
    struct Field
    {
        QString name;
        QRect box;
    };
    using FieldsOf = std::function<QList<Field>(int row, const QRect &tile)>;

    ZTShopTileWidgets(QAbstractItemView &view, ZTRecordListModel &model, ZTRecordListWidget &list,
                      FieldsOf fieldsOf);

    // Off: no widgets (another view type).
    void setActive(bool active);
    // Placed again once the view is quiet.
    void schedule();
    int widgetCount() const { return int(m_widgets.size()); }

    // The input types whose viewers order.
    static bool isOrderType(const QString &inputType);

private:
    void place();
    void clear();

    QAbstractItemView &m_view;
    ZTRecordListModel &m_model;
    ZTRecordListWidget &m_list;
    FieldsOf m_fieldsOf;
    bool m_active = false;
    QTimer m_timer;
    QHash<QString, QPointer<QWidget>> m_widgets; // by record, version and field
};

} // namespace zt
