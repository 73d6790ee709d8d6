#pragma once

#include "pkg_core/logging.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class CorvaneCustomer;
class IApplication;
class IEntityLockService;
class ZTEventBus;
class ZTUserInfoModel;

// The change of the customer worked for, run by one object per user-info model (its child),
// so that a switch goes on when the picker that started it is gone and a second one cannot
// start while one runs. The picker only chooses and shows; the server calls are made here. In
// order: the user's locks in the customer worked for until now are released; only then are the
// label texts cleared and the impersonation set; when the user now acts for another customer, his
// locks there are released too; then the alert. A failed first release changes nothing (the model
// keeps its customer) and reports an error; a failed second release reports an error and the switch
// stands, without the alert.
class CustomerSwitchService final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("CustomerSwitchService")

    struct Services
    {
        // The root scope's, as the model is: used while the switch (the model's child) lives.
        IEntityLockService *locks = nullptr;
        QPointer<ZTEventBus> bus;
        IApplication *application = nullptr;
    };

    // The model's one switch, made at the first call.
    static CustomerSwitchService &of(ZTUserInfoModel &model);

    bool isRunning() const { return m_running; }
    // Starts the switch to customer; false (nothing done) while one runs.
    bool start(Services services, std::shared_ptr<const CorvaneCustomer> customer);

Q_SIGNALS:
    // The switch has ended; switched is false when the model kept its customer.
    void finished(bool switched);

private:
    explicit CustomerSwitchService(ZTUserInfoModel &model);
    // A plain coroutine: its arguments, not this object, carry it across the waits.
    static QCoro::Task<void> run(QPointer<CustomerSwitchService> self, Services services,
                                 std::shared_ptr<const CorvaneCustomer> customer);
    void end(bool switched);

    ZTUserInfoModel &m_model;
    bool m_running = false;
};

} // namespace zt
