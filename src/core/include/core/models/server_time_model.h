#pragma once

#include "core/models/zt_last_push_model.h"
#include "protocol/messages/push_messages.h"

namespace zt {

// The server's clock as it last pushed it.
class ZTServerTimeModel final : public ZTLastPushModel<CorvaneServerTime>
{
public:
    ZT_DECLARE_LOGGER("ZTServerTimeModel")

    explicit ZTServerTimeModel(ZTEventBus &bus, QObject *parent = nullptr)
        : ZTLastPushModel(logger(), bus, parent)
    {}

    // The last record; before the first one, a new record of the local time now.
    CorvaneServerTime get() const;
};

} // namespace zt
