#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/models/i_configuration_customer.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <optional>

class QCommandLineParser;

namespace zt {

class Client;
class ZTEventBus;

// What the command line said. An option given without a value (or with an empty one) is
// absent.
struct ZTCommandLineOptions
{
    std::optional<QString> host = {};
    std::optional<QString> customer = {};
    bool help = false;

    // Reads the options "host", "customer" and "help" of a parser that has processed the
    // command line.
    static ZTCommandLineOptions fromParser(const QCommandLineParser &parser);
};

// The command line's server address, customer edition and help request, and one fact learnt
// at sign-in: whether the layout-rendering queue of the server has workers. Created at program
// start before the client, which start-up hands over once it exists.
class ZTConfigurationModel final : public QObject,
                                   public IConfigurationCustomer,
                                   public ZTTracerMixin,
                                   public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTConfigurationModel")

    // The server address without a "host" option: a local development server. The setting
    // (QSettings, application scope) replaces it when it holds a non-empty text.
    static constexpr QStringView kDefaultHost = u"http://localhost:8080/";
    static constexpr QStringView kDefaultHostSetting = u"server/defaultHost";
    // The job queue whose consumers render layouts.
    static constexpr QStringView kGeneratorQueue = u"penrovaGenerator";

    ZTConfigurationModel(ZTEventBus &bus, ZTCommandLineOptions options, QObject *parent = nullptr);

    // The "host" option, else the default address.
    QString host() const;
    // The override when there is one, else the "customer" option, else "".
    QString customer() const override;
    // Sets the override, which wins over the command line until sign-out.
    void setCustomer(QString customer) override;
    bool help() const { return m_options.help; }
    // True when the host is plain http on another machine: session key and passwords then
    // cross the network unencrypted, which the footer warns about.
    bool hostIsUnencrypted() const { return isUnencryptedRemote(host()); }
    static bool isUnencryptedRemote(const QString &address);
    // True while nobody is signed in; after sign-in false until the server said its queue has
    // a consumer.
    bool generatorHasConsumers() const { return m_generatorHasConsumers; }

    // Once, by start-up; std::logic_error on a second call.
    void setClient(Client &client);

    // Completes when the queue check of the latest sign-in has ended (at once when none ran),
    // for readers that must not act on the interim "false".
    ZTCompletion generatorCheck() const { return m_generatorCheck; }

private:
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event);
    void EB_SignedIn(const SignedInEvent &event);
    void EB_SignedOut(const SignedOutEvent &event);

    QCoro::Task<> checkGeneratorConsumers(quint64 signIn, ZTCompletion done);

    ZTCommandLineOptions m_options;
    Client *m_client = nullptr;
    std::optional<QString> m_customerOverride;
    bool m_generatorHasConsumers = true;
    // Counts sign-ins and sign-outs, so an answer that arrives after the session it was asked
    // for has ended is dropped.
    quint64 m_session = 0;
    ZTCompletion m_generatorCheck = ZTCompletion::completed();
};

} // namespace zt
