#pragma once

#include "pkg_core/logging.h"
#include "pkg_server_utils/entity_class.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>
#include <QSet>

namespace zt {

class CorvaneEntityDeleted;
class ZTEventBus;

// The selected record ids of one entity class, in the order they were selected. A record
// deleted on the server leaves the selection. Only the calls that say so notify.
class ZTSelectedItemsModelCore : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSelectedItemsModel")

    // Without a bus no deletion is heard.
    ZTSelectedItemsModelCore(EntityClass entityClass, bool multiple, ZTEventBus *bus,
                             const QList<qint64> &selection = {}, QObject *parent = nullptr);
    ~ZTSelectedItemsModelCore() override;

    EntityClass entityClass() const { return m_entityClass; }
    bool multiple() const { return m_multiple; }
    // Notifies; the owner empties the selection afterwards.
    void setMultiple(bool multiple);

    const QList<qint64> &selectedIds() const { return m_order; }
    bool isSelected(qint64 id) const { return m_selected.contains(id); }
    // Single mode empties the selection first. Notifies when the id was not selected; true.
    bool doSelect(qint64 id);
    // Multiple mode removes the id (notifying when it was selected); single mode empties the
    // selection and notifies in any case. False.
    bool doUnselect(qint64 id);
    void doSelectNone();
    // The selection becomes exactly the ids; nothing happens when it already is, in order.
    void doSelectAll(const QList<qint64> &ids);
    // Toggles each id; always notifies.
    void doSelectInverted(const QList<qint64> &ids);
    // Empties the selection without telling anyone.
    void doUnselectAll();
    // The selection becomes the ids in that mode without telling anyone (a list shown anew).
    void reset(const QList<qint64> &ids, bool multiple);

    // Stops hearing deletions, then ends the notifier.
    void dispose() override;

private:
    void EB_EntityDeleted(const CorvaneEntityDeleted &notice);
    void add(qint64 id);
    void clear();

    EntityClass m_entityClass;
    bool m_multiple;
    bool m_listening = false;
    QList<qint64> m_order;
    QSet<qint64> m_selected;
};

// The selection model of one record type, so that the controls below a list find it by type.
template <class R>
class ZTSelectedItemsModel final : public ZTSelectedItemsModelCore
{
public:
    explicit ZTSelectedItemsModel(bool multiple, ZTEventBus *bus,
                                  const QList<qint64> &selection = {}, QObject *parent = nullptr)
        : ZTSelectedItemsModelCore(R::kClass, multiple, bus, selection, parent)
    {}
};

} // namespace zt
