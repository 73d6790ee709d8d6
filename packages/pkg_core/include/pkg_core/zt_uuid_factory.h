#pragma once

#include "pkg_core/i_uuid_factory.h"

namespace zt {

class ZTUuidFactory final : public IUuidFactory
{
public:
    // The process-wide instance, made at first use; code outside the provider tree takes it
    // directly.
    static ZTUuidFactory &instance();

    QString newUuid() override;
};

} // namespace zt
