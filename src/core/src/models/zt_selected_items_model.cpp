/*
 * Holds the selected ids of one entity class and tells listeners about changes, except in
 * doUnselectAll() and reset(), which are silent. m_selected answers whether an id is selected and
 * m_order keeps the order of selection, so the two have to change together. With a bus given, a
 * delete notice for a selected record also takes its id out, until dispose() ends the listening.
 */
#include "core/models/zt_selected_items_model.h"

#include "pkg_core/list_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "protocol/messages/push_messages.h"

namespace zt {

ZTSelectedItemsModelCore::ZTSelectedItemsModelCore(EntityClass entityClass, bool multiple,
                                                   ZTEventBus *bus, const QList<qint64> &selection,
                                                   QObject *parent)
    : ZTChangeNotifier(parent)
    , m_entityClass(entityClass)
    , m_multiple(multiple)
{
    for (const qint64 id : selection)
        add(id);
    if (bus) {
        EventBusExtension::registerHandler(*bus, this, &ZTSelectedItemsModelCore::EB_EntityDeleted);
        m_listening = true;
    }
}

ZTSelectedItemsModelCore::~ZTSelectedItemsModelCore()
{
    dispose();
}

void ZTSelectedItemsModelCore::setMultiple(bool multiple)
{
    m_multiple = multiple;
    notifyListeners();
}

bool ZTSelectedItemsModelCore::doSelect(qint64 id)
{
    if (!isSelected(id)) {
        if (!m_multiple)
            clear();
        add(id);
        notifyListeners();
    }
    // The return value is the state of the id afterwards: true here, false from doUnselect().
    return true;
}

bool ZTSelectedItemsModelCore::doUnselect(qint64 id)
{
    if (m_multiple) {
        if (isSelected(id)) {
            m_selected.remove(id);
            m_order.removeOne(id);
            notifyListeners();
        }
    } else {
        clear();
        notifyListeners();
    }
    return false;
}

void ZTSelectedItemsModelCore::doSelectNone()
{
    if (m_order.isEmpty())
        return;
    clear();
    notifyListeners();
}

void ZTSelectedItemsModelCore::doSelectAll(const QList<qint64> &ids)
{
    if (ListExtension::equalElements(m_order, ids))
        return;
    clear();
    for (const qint64 id : ids)
        add(id);
    notifyListeners();
}

void ZTSelectedItemsModelCore::doSelectInverted(const QList<qint64> &ids)
{
    // Selected ids outside the list stay selected. An id listed twice is flipped twice: it ends as
    // it began, but moves to the end of the order if it was selected.
    for (const qint64 id : ids) {
        if (isSelected(id)) {
            m_selected.remove(id);
            m_order.removeOne(id);
        } else {
            add(id);
        }
    }
    notifyListeners();
}

void ZTSelectedItemsModelCore::doUnselectAll()
{
    clear();
}

void ZTSelectedItemsModelCore::reset(const QList<qint64> &ids, bool multiple)
{
    m_multiple = multiple;
    clear();
    for (const qint64 id : ids)
        add(id);
}

void ZTSelectedItemsModelCore::dispose()
{
    // dispose() can run before the destructor calls it again; the flag takes the handler off once,
    // and not at all when no bus was given.
    if (m_listening) {
        m_listening = false;
        EventBusExtension::unregisterHandler(this, &ZTSelectedItemsModelCore::EB_EntityDeleted);
    }
    ZTChangeNotifier::dispose();
}

void ZTSelectedItemsModelCore::EB_EntityDeleted(const CorvaneEntityDeleted &notice)
{
    ZTTracerMixin::trace(logger(), QString::fromUtf8(notice.toJsonText()));
    // The class is compared too, since records of different classes may share an id.
    if (notice.className != entityClassName(m_entityClass) || !isSelected(notice.id))
        return;
    m_selected.remove(notice.id);
    m_order.removeOne(notice.id);
    notifyListeners();
}

void ZTSelectedItemsModelCore::add(qint64 id)
{
    // Keeps each id once in m_order, so that one removeOne() is enough to take it out.
    if (m_selected.contains(id))
        return;
    m_selected.insert(id);
    m_order.append(id);
}

void ZTSelectedItemsModelCore::clear()
{
    m_selected.clear();
    m_order.clear();
}

} // namespace zt
