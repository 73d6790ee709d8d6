#pragma once

#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/generic/i_database_object.h"

#include <memory>

namespace zt {

// One record shared by an editor and its controls. The model always holds its own copy, so
// an edit through it never reaches the caller's record (or a store's). An empty dummy record
// until one is set.
class ZTDatabaseObjectModel final : public ZTChangeNotifier
{
public:
    explicit ZTDatabaseObjectModel(QObject *parent = nullptr);

    // A model holding a copy of the record; no notification.
    static std::shared_ptr<ZTDatabaseObjectModel> fromDatabaseObject(const IDatabaseObject &record);

    const IDatabaseObject &record() const { return *m_record; }
    // Stores a clone of the record and notifies.
    void setRecord(const IDatabaseObject &record);

private:
    std::unique_ptr<IDatabaseObject> m_record;
};

} // namespace zt
