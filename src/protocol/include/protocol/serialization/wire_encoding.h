#pragma once

#include "protocol/serialization/wire_types.h"

namespace zt {

// The call layer's forms of the values that JSON has no kind for.
JsonValue wireDateTime(const ZTDateTime &value); // UTC ISO-8601 text ending in "Z"
JsonValue wireDuration(WireDuration value);      // whole milliseconds, toward zero
JsonValue wireByteData(const QByteArray &value); // "decode('<base64>', 'base64')"
JsonValue wireUuid(const QUuid &value);
JsonValue wireUri(const QUrl &value);
JsonValue wireBigInt(const WireBigInt &value);

// A parameter value ready for the writer: date-times become UTC text, in lists and maps too.
JsonValue toWireValue(const JsonValue &value);

// The body of a unary call: the parameters in their order, then "method", written compactly
// in UTF-8. Throws EncodeException for a value that cannot be written; nothing is sent then.
QByteArray encodeCallBody(const JsonMap &parameters, const QString &method);

} // namespace zt
