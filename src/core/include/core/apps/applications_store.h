#pragma once

#include "core/apps/zt_applications_store.h"
#include "core/events/app_events.h"

namespace zt {

// The client's applications store: forgets every open application on sign-out and whenever
// the root user starts or stops acting for another customer, so no tab of the previous user
// or customer survives. Provided under ZTApplicationsStore.
class ApplicationsStore final : public ZTApplicationsStoreImpl
{
public:
    ZT_DECLARE_LOGGER("ApplicationsStore")

    explicit ApplicationsStore(ZTEventBus &bus, QObject *parent = nullptr);

    void dispose() override;

private:
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &);
    void EB_SignedOut(const SignedOutEvent &);
    void doClear();
};

} // namespace zt
