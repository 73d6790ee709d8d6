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

class CorvaneMetadataDefinition;
class JsonMap;
class ZTRecordListModel;
class ZTRecordListWidget;

// The order fields of the shop tiles in view, as live viewers over their painted field rows
// (the rest of a tile stays painted). A record's version gets one once it comes into view and
// loses it once it leaves, so a page of a hundred tiles has widgets only for the few shown. A
// viewer let go is kept hidden for its field and handed on to the next record that comes into
// view with that field: a keystroke in the search or a scroll changes most tiles in view, and
// making their widget trees anew each time took longer than the rest of the update.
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
    // Where the spare viewers of a field wait.
    static QString spareKey(const CorvaneMetadataDefinition &definition);
    // A spare viewer of the field shown for the record the parameters give; none when the
    // field has none that can.
    QWidget *takeSpare(const QString &spare, const QString &key, const JsonMap &parameters);

    QAbstractItemView &m_view;
    ZTRecordListModel &m_model;
    ZTRecordListWidget &m_list;
    FieldsOf m_fieldsOf;
    bool m_active = false;
    QTimer m_timer;
    QHash<QString, QPointer<QWidget>> m_widgets;       // by record, version and field
    QHash<QString, QList<QPointer<QWidget>>> m_spares; // by field and input type
};

} // namespace zt
