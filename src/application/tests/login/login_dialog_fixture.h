#pragma once

// A sign-in dialog over a client of a fresh loopback server, with what the root scope gives
// it: the session manager and e-mail sign-in, the event bus, the configuration (customer
// edition), the maintenance and locale models, and an application object whose cookies the
// test sets and reads back. The server has no customers yet, so it offers account creation.
#include "../../../protocol/tests/client/client_fixture.h"
#include "application/login/zt_login_dialog.h"
#include "core/models/maintenance_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/services/login_form_service.h"
#include "core/services/maintenance_service.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "test_server/bootstrap_answers.h"
#include "test_server/record_fixtures.h"
#include "zt_context_at.h"
#include "zt_scope_window.h"
#include "zt_until.h"

#include <QApplication>
#include <QHash>
#include <QPair>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace zt::login_test {

using namespace std::chrono_literals;

// Cookies kept in memory; every write is recorded in order.
class CookieApplication final : public IApplication
{
public:
    QCoro::Task<QString> getCookie(QString name) override { co_return cookies.value(name); }
    QCoro::Task<> setCookie(QString name, QString text) override
    {
        writes.append({name, text});
        cookies.insert(name, text);
        co_return;
    }
    JsonMap &labels() override { return m_labels; }
    QStringList &labelNames() override { return m_labelNames; }

    QHash<QString, QString> cookies;
    QList<QPair<QString, QString>> writes;

private:
    JsonMap m_labels;
    QStringList m_labelNames;
};

class LoginDialogTest : public ClientTest
{
protected:
    static inline const QString kEmail = QStringLiteral("ann@example.com");
    static inline const QString kPassword = QStringLiteral("Tulip#Garden42");

    void SetUp() override
    {
        ClientTest::SetUp();
        // No customers yet (isEmpty answers true), generated passwords, the maintenance switch.
        m_answers.serve();
        TestUser ann;
        ann.id = 7;
        ann.email = kEmail;
        ann.password = kPassword;
        ann.userName = QStringLiteral("ann");
        m_server.addUser(ann);
        m_client = makePatientClient();
        m_sessions = std::make_unique<ZTSessionManager>(*m_client);
        m_emailAuth = std::make_unique<ZTEmailAuthController>(*m_client, *m_sessions);
        m_configuration = std::make_unique<ZTConfigurationModel>(m_bus, ZTCommandLineOptions{});
        m_maintenance = std::make_unique<ZTMaintenanceModel>(m_bus);
        m_scope.provideExternal<ZTEventBus>(&m_bus);
        m_scope.provideExternal<Client>(m_client.get());
        m_scope.provide<IMaintenanceService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<MaintenanceService>(*client);
        });
        m_scope.provide<ILoginFormService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<LoginFormService>(*client);
        });
        m_scope.provideExternal<ZTSessionManager>(m_sessions.get());
        m_scope.provideExternal<ZTEmailAuthController>(m_emailAuth.get());
        m_scope.provideExternal<IApplication>(&m_application);
        m_scope.provideExternal<ZTConfigurationModel>(m_configuration.get());
        m_scope.provideExternal<ZTMaintenanceModel>(m_maintenance.get());
        m_scope.provideExternal<ZTLocaleModel>(&m_locale);
    }

    void TearDown() override
    {
        m_window.reset();
        settle();
    }

    // Short waits, so that a test does not sit out the operations' second.
    static ZTLoginDialog::Options fast(ZTLoginDialog::Options options = {})
    {
        options.model.wait = 20ms;
        options.model.timeout = 5s;
        return options;
    }

    ZTLoginDialog &open(ZTLoginDialog::Options options = fast())
    {
        m_window = std::make_unique<testing::ScopeWindow>(m_scope);
        m_dialog = m_window->place<ZTLoginDialog>(testing::contextAt(m_window.get()), options);
        m_window->resize(520, 720);
        m_window->show();
        settle();
        return *m_dialog;
    }

    // Until the posted updates have run and the replaced controls are gone.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            drainMicrotasks();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The control of that name in the form showing.
    template <class T>
    T *control(const char *name) const
    {
        QWidget *form = m_dialog ? m_dialog->form() : nullptr;
        return form ? form->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    void setForm(EmailAuthenticationForms form)
    {
        m_dialog->ON_SwitchFormClick(form);
        settle();
    }

    RecordFixtures m_records{m_server};
    BootstrapAnswers m_answers{m_server, m_records};
    ZTEventBus m_bus;
    std::unique_ptr<ZTSessionManager> m_sessions;
    std::unique_ptr<ZTEmailAuthController> m_emailAuth;
    std::unique_ptr<ZTConfigurationModel> m_configuration;
    std::unique_ptr<ZTMaintenanceModel> m_maintenance;
    ZTLocaleModel m_locale;
    CookieApplication m_application;
    ZTProvider m_scope;
    std::unique_ptr<testing::ScopeWindow> m_window;
    QPointer<ZTLoginDialog> m_dialog;
};

} // namespace zt::login_test
