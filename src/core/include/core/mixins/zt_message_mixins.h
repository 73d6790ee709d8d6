#pragma once

#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

class CorvaneValidationError;
class ZTEventBus;

// Status lines of an application for the footer's status panel. Each call fires one
// StatusMessageEvent at once; nothing is remembered or debounced here, so callers that report
// fast progress debounce themselves.
namespace ZTStatusMessageMixin {
// Sets the line `name` (the parent id when no name is given) of `parentId` to `message`.
void statusMessageUpdate(ZTEventBus &bus, const QString &parentId, const QString &message,
                         const std::optional<QString> &name = std::nullopt);
// Removes the line `name` of `parentId` (an empty message removes it).
void statusMessageClear(ZTEventBus &bus, const QString &parentId, const QString &name);
} // namespace ZTStatusMessageMixin

// The message of one metadata field in a server validation report.
namespace ZTValidationErrorMessageMixin {
// Whether an error at `instancePath` belongs to the field `name`: the path is "/<name>" or lies
// below it ("/<name>/..."); a longer name that only starts alike is another field.
bool matchesPointer(const QString &instancePath, const QString &name);
// The message of the first error of the field, cut before the first " missing:"; "" when none
// matches.
QString fetchErrorMessage(const QList<CorvaneValidationError> &errors, const QString &name);
QString fetchErrorMessage(const QList<CorvaneValidationError> &errors,
                          const CorvaneMetadataDefinition &definition);
} // namespace ZTValidationErrorMessageMixin

} // namespace zt
