#include "core/mixins/zt_message_mixins.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

namespace zt {

void ZTStatusMessageMixin::statusMessageUpdate(ZTEventBus &bus, const QString &parentId,
                                               const QString &message,
                                               const std::optional<QString> &name)
{
    bus.fire(StatusMessageEvent{parentId, name.value_or(parentId), message});
}

void ZTStatusMessageMixin::statusMessageClear(ZTEventBus &bus, const QString &parentId,
                                              const QString &name)
{
    bus.fire(StatusMessageEvent{parentId, name, QString()});
}

bool ZTValidationErrorMessageMixin::matchesPointer(const QString &instancePath, const QString &name)
{
    const QString pointer = u'/' + name;
    return instancePath == pointer || instancePath.startsWith(QString(pointer + u'/'));
}

QString
ZTValidationErrorMessageMixin::fetchErrorMessage(const QList<CorvaneValidationError> &errors,
                                                 const QString &name)
{
    for (const CorvaneValidationError &error : errors) {
        if (!matchesPointer(error.instancePath.value_or(QString()), name))
            continue;
        const qsizetype cut = error.message.indexOf(u" missing:");
        return cut < 0 ? error.message : error.message.left(cut);
    }
    return {};
}

QString
ZTValidationErrorMessageMixin::fetchErrorMessage(const QList<CorvaneValidationError> &errors,
                                                 const CorvaneMetadataDefinition &definition)
{
    return fetchErrorMessage(errors, definition.name);
}

} // namespace zt
