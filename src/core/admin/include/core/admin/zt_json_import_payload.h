#pragma once

#include "core/apps/zt_slideout_parameters.h"

namespace zt {

// What the JSON import is opened with: {"context": the id of the target folder}. A missing,
// null or non-integer "context" reads 0: no folder (the users', customers' and definitions'
// exports, opened from Management).
class ZTJsonImportAppPayload final : public ZTSlideoutParameters
{
public:
    ZTJsonImportAppPayload() = default;

    // A text that is no JSON object reads as an empty payload.
    static ZTJsonImportAppPayload fromJsonString(const QString &text);

    qint64 context() const { return integerOrZero(u"context"); }
    void setContext(qint64 folderId);
};

} // namespace zt
