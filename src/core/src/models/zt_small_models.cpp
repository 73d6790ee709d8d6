/*
 * Small independent models for font names sorted into available and missing, a nested busy
 * counter, status values and a single record; each changes its own fields first and then calls
 * notifyListeners().
 */
#include "core/models/zt_busy_model.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_status_message_model.h"

namespace zt {

void ZTFontAvailabilityModel::clear()
{
    if (m_available.isEmpty() && m_missing.isEmpty())
        return;
    m_available.clear();
    m_missing.clear();
    notifyListeners();
}

void ZTFontAvailabilityModel::move(const QString &name, QStringList &into, QStringList &outOf)
{
    const bool added = !into.contains(name);
    if (added)
        into.append(name);
    // Both steps run before the test, so a name leaves the other list even when this one already
    // had it.
    const bool removed = outOf.removeAll(name) > 0;
    if (added || removed)
        notifyListeners();
}

void ZTBusyModel::increment()
{
    // Only the step from 0 to 1 is told here, so two nested increments notify once.
    if (m_count++ == 0)
        notifyListeners();
}

void ZTBusyModel::decrement()
{
    // The count stops at 0; below it, the next increment would miss its step from 0 and stay
    // silent.
    if (m_count > 0)
        --m_count;
    if (m_count == 0)
        notifyListeners();
}

void ZTStatusMessageModel::setIfDifferent(double &stored, double value)
{
    // A NaN compares unequal to everything, itself included, so it always counts as new.
    if (value == stored)
        return;
    stored = value;
    notifyListeners();
}

ZTDatabaseObjectModel::ZTDatabaseObjectModel(QObject *parent)
    : ZTChangeNotifier(parent)
    , m_record(IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord))
{}

std::shared_ptr<ZTDatabaseObjectModel>
ZTDatabaseObjectModel::fromDatabaseObject(const IDatabaseObject &record)
{
    auto model = std::make_shared<ZTDatabaseObjectModel>();
    model->m_record = record.cloneObject();
    return model;
}

void ZTDatabaseObjectModel::setRecord(const IDatabaseObject &record)
{
    m_record = record.cloneObject();
    notifyListeners();
}

} // namespace zt
