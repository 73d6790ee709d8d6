#include "core/models/zt_configuration_model.h"

#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "protocol/client/client.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <QPointer>
#include <QSettings>
#include <QUrl>

#include <stdexcept>

namespace zt {

namespace {
std::optional<QString> valueOf(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    QString value = parser.value(name);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<QString> nonEmpty(std::optional<QString> value)
{
    return value && !value->isEmpty() ? value : std::nullopt;
}
} // namespace

ZTCommandLineOptions ZTCommandLineOptions::fromParser(const QCommandLineParser &parser)
{
    return ZTCommandLineOptions{
        .host = valueOf(parser, QStringLiteral("host")),
        .customer = valueOf(parser, QStringLiteral("customer")),
        .help = parser.isSet(QStringLiteral("help")),
    };
}

ZTConfigurationModel::ZTConfigurationModel(ZTEventBus &bus, ZTCommandLineOptions options,
                                           QObject *parent)
    : QObject(parent)
    , m_options{.host = nonEmpty(std::move(options.host)),
                .customer = nonEmpty(std::move(options.customer)),
                .help = options.help}
{
    EventBusExtension::registerHandler(bus, this, &ZTConfigurationModel::EB_UserIsImpersonating);
    EventBusExtension::registerHandler(bus, this, &ZTConfigurationModel::EB_SignedIn);
    EventBusExtension::registerHandler(bus, this, &ZTConfigurationModel::EB_SignedOut);
}

QString ZTConfigurationModel::host() const
{
    if (m_options.host)
        return *m_options.host;
    const QString setting = QSettings().value(kDefaultHostSetting.toString()).toString();
    return setting.isEmpty() ? kDefaultHost.toString() : setting;
}

QString ZTConfigurationModel::customer() const
{
    if (m_customerOverride)
        return *m_customerOverride;
    return m_options.customer.value_or(QString());
}

bool ZTConfigurationModel::isUnencryptedRemote(const QString &address)
{
    const QUrl url(address);
    if (url.scheme().compare(u"http", Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
        host.endsWith(u".localhost", Qt::CaseInsensitive))
        return false;
    const QHostAddress ip(host);
    return ip.isNull() || !ip.isLoopback();
}

void ZTConfigurationModel::setCustomer(QString customer)
{
    m_customerOverride = std::move(customer);
}

void ZTConfigurationModel::setClient(Client &client)
{
    if (m_client != nullptr)
        throw std::logic_error("ZTConfigurationModel: the client is set already");
    m_client = &client;
}

void ZTConfigurationModel::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    trace(logger());
    // From now on the customer the user acts for decides, not the command-line edition.
    if (m_options.customer)
        m_customerOverride = QString();
}

void ZTConfigurationModel::EB_SignedIn(const SignedInEvent &)
{
    trace(logger());
    m_generatorHasConsumers = false;
    ++m_session;
    m_generatorCheck = ZTCompletion();
    // Runs on its own; it guards against this model going while it waits.
    detach(checkGeneratorConsumers(m_session, m_generatorCheck),
           "checking the generator consumers");
}

void ZTConfigurationModel::EB_SignedOut(const SignedOutEvent &)
{
    trace(logger());
    ++m_session;
    m_customerOverride.reset();
    m_generatorHasConsumers = true;
}

QCoro::Task<> ZTConfigurationModel::checkGeneratorConsumers(quint64 session, ZTCompletion done)
{
    QPointer<ZTConfigurationModel> self(this);
    Client *client = m_client;
    if (client == nullptr) {
        error(logger(), QStringLiteral("Signed in before the client was set"));
        done.complete();
        co_return;
    }
    const auto enabled =
        co_await doClientCall([client] { return client->corvaneRabbitMq.enabled(); },
                              QStringLiteral("Check if RabbitMQ is enabled"));
    if (!self || session != m_session || !enabled.valueOr(false)) {
        done.complete();
        co_return;
    }
    const auto consumers = co_await doClientCall(
        [client] { return client->corvaneRabbitMq.getConsumerCount(kGeneratorQueue.toString()); },
        QStringLiteral("Get consumer count for Penrova Generator queue"));
    if (self && session == m_session)
        m_generatorHasConsumers = consumers.valueOr(0) > 0;
    done.complete();
}

} // namespace zt
