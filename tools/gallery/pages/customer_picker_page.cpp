// The customer picker of the app bar with its drop-down open, for the demo root user: the
// customers are those of the loopback test server at ZT_GALLERY_HOST (scripts/screenshots.sh
// starts one with the demo tenant), read through the real customers store.
#include "core/composition/zt_provide_core.h"
#include "core/events/app_events.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/customers_store.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_fakes.h"
#include "gallery/gallery_page.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "protocol/client/client.h"
#include "widgets/pickers/zt_customer_picker.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace zt::gallery {
namespace customer_picker_page {

// Settings kept for the page's run only.
class PickerPageSettings final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString) override { co_return QString(); }
    QCoro::Task<> setCookie(QString, QString) override { co_return; }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

struct PickerWorld
{
    PickerWorld()
        : client(loopbackClient(keys.path()))
        , customers(*client, bus)
        , users(*client, session, bus, configuration, nullptr, customers)
    {
        ZTProvider *scope = &gallery::scope();
        scope->provideExternal<ZTEventBus>(&bus);
        scope->provideExternal<Client>(client.get());
        provideServices(*scope, *client);
        scope->provideExternal<IApplication>(&settings);
        scope->provideExternal<CustomersStore>(&customers);
        scope->provideExternal<ZTUserInfoModel>(&users);
    }

    // The demo root user (701 of ZelmoTarrowin, an account of the test server's fixtures,
    // tests/server/fixtures/demo/ACCOUNTS.txt) and the demo customers.
    QCoro::Task<> signIn()
    {
        co_await client->modules.auth.signInWithEmail(QStringLiteral("root@zelmo-tarrowin.example"),
                                                      QStringLiteral("demo-root-101"));
        // The store loads every customer at the sign-in.
        bus.fire(SignedInEvent{});
        for (int waited = 0; customers.isEmpty() && waited < 5000; waited += 50)
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        CorvaneUser user = CorvaneUser::empty();
        user.id = 701;
        user.customerId = 1;
        user.name = QStringLiteral("Ruben Root");
        user.userInfo = 101;
        user.active = true;
        co_await users.set(std::make_shared<const CorvaneUser>(std::move(user)));
    }

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    SignedInSession session;
    PageConfiguration configuration;
    PickerPageSettings settings;
    CustomersStore customers;
    ZTUserInfoModel users;
};

PickerWorld &world()
{
    static auto *instance = new PickerWorld;
    return *instance;
}

QCoro::Task<> signedIn()
{
    co_await world().signIn();
}

QWidget *build(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    auto *picker = new ZTCustomerPicker(gallery::contextAt(page), page);
    row->addWidget(picker, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addStretch();
    if (ZTAnimations::screenshotMode()) {
        // The picture shows the menu: opened once the page is laid out.
        QTimer::singleShot(0, picker, [picker] {
            if (ZTDropdown *dropdown = picker->dropdown())
                dropdown->openMenu();
        });
    }
    return page;
}

const PageRegistration registration{{.name = QStringLiteral("customer-picker-open"),
                                     .title = QStringLiteral("Customer picker, open"),
                                     .build = &build,
                                     .size = {480, 360},
                                     .prepare = &signedIn}};

} // namespace customer_picker_page
} // namespace zt::gallery
