#pragma once

#include "application/root/server_connection_controller.h"
#include "core/apps/zt_application_info.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {
class ZTProvider;
}

namespace zt::gallery {

// The program's long-lived objects for a page's life: the root controller over a client of the
// loopback test server that ZT_GALLERY_HOST names, with the sign-in start's pauses short.
struct SignedInWorld
{
    SignedInWorld();

    QTemporaryDir keys;
    ZTEventBus bus;
    std::unique_ptr<Client> client;
    ZTSessionManager sessions;
    ZTConfigurationModel configuration;
    std::unique_ptr<ServerConnectionController> controller;
};

SignedInWorld &signedInWorld();

// The program's window over the signed-in world, with the program's routes, embedded as a widget.
QWidget *signedInWindow();

// Signs in and waits (at most 10 s) for the end of the sign-in start, which the home route
// waits for too.
QCoro::Task<> signInAs(QString email, QString password);
// The same, then the page's language again: the program takes the user's stored language once
// signed in (the language is the process's), a page shows the one its command line asked for.
QCoro::Task<> signInAsInAskedLanguage(QString email, QString password);
// One "/_control/<command>" of the test server, as another client.
QCoro::Task<> serverControl(QString command, JsonMapPtr body);
// One "/_control/chat" command of the test server (enter, leave, say), as another client.
QCoro::Task<> chatControl(JsonMapPtr body);
// Signs root in and acts for that customer, as its customer picker does; false when the
// customer cannot be read.
QCoro::Task<bool> signInRootActingFor(qint64 customerId);
// Installs the working customer's edition (its configuration, hooks and dialog colours) as the
// home screen's model does, and waits for its imports; the model lives to the end of the
// process, as the signed-in world it listens to does.
QCoro::Task<> installWorkingEdition();

// A page of the signed-in world: a widget reading the root controller's scope, laid out as one
// column, which answers the caption requests of the component it shows as the tabbed container
// does.
class SignedInComponentPage : public QWidget
{
public:
    explicit SignedInComponentPage(QWidget *parent);

    // The component the registry builds for the launch, as the slideout of an application
    // scaffold that shows the body text, in a page that answers its caption requests; the
    // component is null when the registry builds none. built: the tag built, when another
    // component stands in for the one the launch names.
    static SignedInComponentPage *withSlideout(QWidget *parent, const ZTApplicationInfo &info,
                                               const QString &body, const QString &built = {});
    QWidget *component() const { return m_component; }

protected:
    QPointer<QWidget> m_component;

private:
    ZTEventBusSubscription m_captions;
};

// A scope for a page that shows metadata fields: what the metadata container and its editors
// read, taken from the root controller's scope; the rest (the locale, the theme) the page reads
// from the gallery's window as every page does.
ZTProvider *metadataScopeFor(QWidget *page);

} // namespace zt::gallery
