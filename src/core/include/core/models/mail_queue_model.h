#pragma once

#include "core/models/zt_last_push_model.h"
#include "protocol/messages/push_messages.h"

namespace zt {

// The number of mails waiting in the server's mail queue, as it last pushed it.
class ZTMailQueueModel final : public ZTLastPushModel<CorvaneMailQueue>
{
public:
    ZT_DECLARE_LOGGER("ZTMailQueueModel")

    explicit ZTMailQueueModel(ZTEventBus &bus, QObject *parent = nullptr)
        : ZTLastPushModel(logger(), bus, parent)
    {}

    // The last record; before the first one, a new record of count 0.
    CorvaneMailQueue get() const;
};

} // namespace zt
