#pragma once

#include "pkg_core/i_uuid_factory.h"

#include <QString>

namespace zt::testing {

// UUIDs a test can name: "new-1", "new-2", ... in the order asked; count says how many.
class CountingUuids final : public IUuidFactory
{
public:
    QString newUuid() override { return QStringLiteral("new-%1").arg(++count); }
    int count = 0;
};

} // namespace zt::testing
