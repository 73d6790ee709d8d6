#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <memory>

namespace zt {

// Hands one record id down to a screen's controls. It never notifies by itself.
class ZTRecordIdModel final : public ZTChangeNotifier
{
public:
    explicit ZTRecordIdModel(qint64 id = 0, QObject *parent = nullptr)
        : ZTChangeNotifier(parent)
        , m_id(id)
    {}

    static std::shared_ptr<ZTRecordIdModel> fromRecordId(qint64 id)
    {
        return std::make_shared<ZTRecordIdModel>(id);
    }

    qint64 id() const { return m_id; }

private:
    qint64 m_id = 0;
};

} // namespace zt
