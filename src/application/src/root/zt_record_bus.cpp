/*
 * Recovers the concrete type of a record held in std::any and fires it on the event bus. The
 * record's runtime type selects a function from a table built once from the wire class list, and
 * that function does the cast.
 */
#include "zt_record_bus.h"

#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/chat/chat_records.h"
#include "protocol/dashboard/dashboard_records.h"
#include "protocol/enums/wire_enums.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/messages/push_messages.h"
#include "protocol/metrics/metrics.h"
#include "protocol/payloads/payloads.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "protocol/serialization/record_registry.h"
#include "protocol/talkbacks/talkbacks.h"
#include "protocol/vo/value_objects.h"

#include <QHash>

#include <functional>
#include <typeindex>

namespace zt {

namespace {

using WireFire = void (*)(ZTEventBus &, const std::any &);

template <class T>
void fireAs(ZTEventBus &bus, const std::any &record)
{
    // The pointer form of any_cast gives null for another type; the dereference relies on the
    // table pairing each type with its own fireAs.
    bus.fire(*std::any_cast<T>(&record));
}

// One entry per class of the wire table, keyed by the decoded value's type.
const QHash<std::type_index, WireFire> &wireFires()
{
    static const QHash<std::type_index, WireFire> table = [] {
        QHash<std::type_index, WireFire> out;
#define ZT_WIRE_FIRE(Name) out.insert(std::type_index(typeid(Name)), &fireAs<Name>);
        ZT_WIRE_CLASSES(ZT_WIRE_FIRE, ZT_WIRE_FIRE, ZT_WIRE_FIRE, ZT_WIRE_FIRE)
#undef ZT_WIRE_FIRE
        return out;
    }();
    return table;
}

} // namespace

bool fireWireRecord(ZTEventBus &bus, const std::any &record)
{
    // An empty std::any reports the type void, which has no entry, so it also ends in false.
    const WireFire fire = wireFires().value(std::type_index(record.type()), nullptr);
    if (!fire)
        return false;
    fire(bus, record);
    return true;
}

} // namespace zt
