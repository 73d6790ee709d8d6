/*
 * Checks the model that answers the start-up options and keeps track of whether the generator
 * queue has consumers. The options go into the constructor and the client follows through
 * setClient, while sign-in, sign-out and impersonation reach the model as bus events. A sign-in
 * starts a check that asks the loopback server up to two questions, and its result may be read
 * only once generatorCheck() has completed. Sign-out brings back the values from before the
 * sign-in.
 */
#include "core/models/zt_configuration_model.h"

#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "test_server/loopback_server.h"
#include "test_server/test_clients.h"
#include "zt_captured_log.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace zt {
namespace {

// The names serve both to script replies and to count calls, so they must match what the client
// sends.
const QString kRabbit = QStringLiteral("corvaneRabbitMq");
const QString kEnabled = QStringLiteral("enabled");
const QString kConsumerCount = QStringLiteral("getConsumerCount");

// Runs the event loop until the completion is done; false after a generous limit.
bool waitFor(const ZTCompletion &completion)
{
    // Shared with the callback, which may still run after the limit has passed and this function
    // has returned. The guarded pointer is null by then, so the callback does not touch the
    // destroyed loop.
    auto done = std::make_shared<bool>(false);
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    ZTCompletion(completion).then([done, guard] {
        *done = true;
        if (guard)
            guard->quit();
    });
    // Only ends the loop. The flag stays false, which is how the caller learns of the timeout.
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    // A completion that is already done can run its callback here. Quitting a loop that has not
    // started has no effect, so the flag must be tested before exec() or the wait would last the
    // full ten seconds.
    drainMicrotasks();
    if (!*done)
        loop.exec();
    return *done;
}

class ConfigurationModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Where Qt keeps native settings in files, they go to the temporary folder from here on.
        // This has to come before the first QSettings object is made.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        // A stored host would replace the default one that the tests expect.
        QSettings().remove(ZTConfigurationModel::kDefaultHostSetting.toString());
        // The server has to listen before its address is handed to the client.
        ASSERT_TRUE(m_server.listen());
        Client::Options options;
        options.timeouts.connection = std::chrono::seconds(10);
        options.timeouts.answer = std::chrono::seconds(10);
        m_client = makeQuietClient(m_server.address(), folderKeyStore(m_folder.path()), options);
    }

    // For tests that need answers from the server. The client is passed by reference and stays
    // with the fixture, so the model must not outlive the test.
    std::unique_ptr<ZTConfigurationModel> makeModel(ZTCommandLineOptions options = {})
    {
        auto model = std::make_unique<ZTConfigurationModel>(m_bus, std::move(options));
        model->setClient(*m_client);
        return model;
    }

    // Drains the microtasks, so the model has handled the event on return. Answers from the server
    // take longer and need waitFor.
    void fire(const auto &event)
    {
        m_bus.fire(event);
        drainMicrotasks();
    }

    // Members are destroyed in reverse order: the bus, the client, the server, and last the folder
    // the client's key store was given.
    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::unique_ptr<Client> m_client;
    ZTEventBus m_bus;
};

struct OptionsRow
{
    const char *what;
    ZTCommandLineOptions options;
    // From here on the row holds what the model must answer, not what it is given.
    QString host;
    QString customer;
    bool help;
};

TEST_F(ConfigurationModelTest, AnswersTheOptionsOrTheirDefaults)
{
    const QString defaultHost = QStringLiteral("http://localhost:8080/");
    // The last row's options hold an empty string rather than nothing. The model must treat both
    // alike and answer the default host and no customer.
    const OptionsRow rows[] = {
        {"no options", {}, defaultHost, QString(), false},
        {"all three",
         {.host = QStringLiteral("https://media.example/"),
          .customer = QStringLiteral("acme"),
          .help = true},
         QStringLiteral("https://media.example/"),
         QStringLiteral("acme"),
         true},
        {"options without a value are absent",
         {.host = QString(), .customer = QString(), .help = false},
         defaultHost,
         QString(),
         false},
    };
    for (const OptionsRow &row : rows) {
        SCOPED_TRACE(row.what);
        ZTConfigurationModel model(m_bus, row.options);
        EXPECT_EQ(model.host(), row.host);
        EXPECT_EQ(model.customer(), row.customer);
        EXPECT_EQ(model.help(), row.help);
        // True before any sign-in, even without a client.
        EXPECT_TRUE(model.generatorHasConsumers());
    }
    EXPECT_EQ(ZTConfigurationModel::kDefaultHost, defaultHost);
}

TEST_F(ConfigurationModelTest, TheSettingReplacesTheDefaultHostButNotTheOption)
{
    // The order is option, then setting, then built-in default. A new model is made after each
    // change of the setting.
    QSettings().setValue(ZTConfigurationModel::kDefaultHostSetting.toString(),
                         QStringLiteral("http://build-server:9090/"));
    EXPECT_EQ(ZTConfigurationModel(m_bus, {}).host(), QStringLiteral("http://build-server:9090/"));
    EXPECT_EQ(ZTConfigurationModel(m_bus, {.host = QStringLiteral("http://other/")}).host(),
              QStringLiteral("http://other/"));
    // An empty setting counts as none, so the built-in host is back.
    QSettings().setValue(ZTConfigurationModel::kDefaultHostSetting.toString(), QString());
    EXPECT_EQ(ZTConfigurationModel(m_bus, {}).host(), QStringLiteral("http://localhost:8080/"));
}

TEST_F(ConfigurationModelTest, ReadsTheParsedCommandLine)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(QCommandLineOption(QStringLiteral("host"), QString(), QStringLiteral("url")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("customer"), QString(), QStringLiteral("name")));
    // The first argument is the program's name. Here parse() is used because process() would end
    // the program on an error or on --help. The trailing "--customer=" passes the option with an
    // empty value, which must read as absent.
    ASSERT_TRUE(
        parser.parse({QStringLiteral("zelmo"), QStringLiteral("--host"),
                      QStringLiteral("http://10.0.0.5:8080/"), QStringLiteral("--customer=")}));
    ZTCommandLineOptions options = ZTCommandLineOptions::fromParser(parser);
    EXPECT_EQ(options.host, QStringLiteral("http://10.0.0.5:8080/"));
    EXPECT_EQ(options.customer, std::nullopt) << "passed without a value";
    EXPECT_FALSE(options.help);

    // A second parse replaces the results of the first, so the host is absent again.
    ASSERT_TRUE(parser.parse({QStringLiteral("zelmo"), QStringLiteral("--help"),
                              QStringLiteral("--customer"), QStringLiteral("acme")}));
    options = ZTCommandLineOptions::fromParser(parser);
    EXPECT_EQ(options.host, std::nullopt);
    EXPECT_EQ(options.customer, QStringLiteral("acme"));
    EXPECT_TRUE(options.help);
}

TEST_F(ConfigurationModelTest, TheClientIsSetOnce)
{
    ZTConfigurationModel model(m_bus, {});
    model.setClient(*m_client);
    // Even the same client is refused a second time.
    EXPECT_THROW(model.setClient(*m_client), std::logic_error);
}

TEST_F(ConfigurationModelTest, ASignInWithoutClientIsLoggedAndAsksNothing)
{
    zt::testing::CapturedLog log(QStringLiteral("ZTConfigurationModel"));
    ZTConfigurationModel model(m_bus, {});
    fire(SignedInEvent{});
    // The check completes although nothing was asked, so waiting for it does not run into the
    // limit.
    ASSERT_TRUE(waitFor(model.generatorCheck()));
    // The sign-in alone has turned the value to false, and without a client nothing can make it
    // true again.
    EXPECT_FALSE(model.generatorHasConsumers());
    EXPECT_EQ(log.messages(QStringLiteral("ZTConfigurationModel"), Level::SEVERE).size(), 1);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

struct QueueRow
{
    const char *what;
    std::optional<HttpReply> enabled;   // none: not scripted, never asked
    std::optional<HttpReply> consumers; // none: must not be asked
    bool hasConsumers;
};

HttpReply answer(const char *json)
{
    return HttpReply{200, QByteArray(json)};
}

TEST_F(ConfigurationModelTest, SignInAsksWhetherTheGeneratorQueueHasConsumers)
{
    // Without a consumers reply the check must stop after its first question: on false, on a
    // failure, and on null, which is no boolean. Only "true" followed by a count above zero gives
    // true.
    const QueueRow rows[] = {
        {"queue disabled", answer("false"), std::nullopt, false},
        {"enabled, no consumers", answer("true"), answer("0"), false},
        {"enabled, two consumers", answer("true"), answer("2"), true},
        {"the enabled check fails", HttpReply{500, {}}, std::nullopt, false},
        {"the count fails", answer("true"), HttpReply{503, {}}, false},
        {"the enabled check answers no boolean", answer("null"), std::nullopt, false},
    };
    for (const QueueRow &row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one server, so scripts and calls left by the previous row would spoil the
        // counts.
        m_server.clearScripts();
        m_server.clearRequests();
        m_server.setReply(kRabbit, kEnabled, *row.enabled);
        if (row.consumers)
            m_server.setReply(kRabbit, kConsumerCount, *row.consumers);
        auto model = makeModel();

        fire(SignedInEvent{});
        // Only microtasks have run so far, and the server's answer needs the event loop that
        // waitFor runs.
        EXPECT_FALSE(model->generatorHasConsumers()) << "false while the check runs";
        ASSERT_TRUE(waitFor(model->generatorCheck()));
        EXPECT_EQ(model->generatorHasConsumers(), row.hasConsumers);
        EXPECT_EQ(m_server.calls(kRabbit, kEnabled).size(), 1);
        const auto counts = m_server.calls(kRabbit, kConsumerCount);
        // An ASSERT, because first() below needs a list that is not empty.
        ASSERT_EQ(counts.size(), row.consumers ? 1 : 0);
        if (row.consumers) {
            EXPECT_EQ(counts.first().argument(u"queueName").toString(),
                      QStringLiteral("penrovaGenerator"));
        }

        fire(SignedOutEvent{});
        EXPECT_TRUE(model->generatorHasConsumers()) << "true again after sign-out";
    }
}

TEST_F(ConfigurationModelTest, AnAnswerAfterSignOutChangesNothing)
{
    m_server.setReply(kRabbit, kEnabled, answer("true"));
    m_server.setReply(kRabbit, kConsumerCount, answer("0"));
    auto model = makeModel();
    // Both events are fired before the microtasks are drained, so the sign-out comes before the
    // server can answer. The helper fire() would drain in between.
    m_bus.fire(SignedInEvent{});
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    ASSERT_TRUE(waitFor(model->generatorCheck()));
    // The check did go out, so the test does not pass merely because nothing was asked.
    EXPECT_EQ(m_server.calls(kRabbit, kEnabled).size(), 1);
    // A count of 0 would have made this false. It stays true because the late answer is dropped.
    EXPECT_TRUE(model->generatorHasConsumers());
}

struct CustomerRow
{
    const char *what;
    std::optional<QString> option;
    // Set with setCustomer after construction, and takes precedence over the option.
    std::optional<QString> setBeforeImpersonation;
    QString beforeImpersonation;
    QString whileImpersonating;
};

TEST_F(ConfigurationModelTest, TheCustomerOverrideLastsUntilSignOut)
{
    const QString acme = QStringLiteral("acme");
    const QString beta = QStringLiteral("beta");
    // In the second row acme is the option and beta is set: the model answers beta, then nothing
    // while impersonating, then acme after sign-out. In the third row there is no option, so beta
    // survives the impersonation and is lost only at sign-out.
    const CustomerRow rows[] = {
        {"the command line's customer gives way", acme, std::nullopt, acme, QString()},
        {"a set customer gives way too", acme, beta, beta, QString()},
        {"without the option impersonation keeps a set customer", std::nullopt, beta, beta, beta},
        {"nothing at all", std::nullopt, std::nullopt, QString(), QString()},
    };
    for (const CustomerRow &row : rows) {
        SCOPED_TRACE(row.what);
        ZTConfigurationModel model(m_bus, {.customer = row.option});
        if (row.setBeforeImpersonation)
            model.setCustomer(*row.setBeforeImpersonation);
        EXPECT_EQ(model.customer(), row.beforeImpersonation);
        fire(UserIsImpersonatingEvent{});
        EXPECT_EQ(model.customer(), row.whileImpersonating);
        // A repeated event must not bring back the option or drop a customer that was kept.
        fire(UserIsImpersonatingEvent{});
        EXPECT_EQ(model.customer(), row.whileImpersonating) << "a second time";
        fire(SignedOutEvent{});
        // Sign-out ends the impersonation and forgets a set customer, which leaves the option or
        // an empty text.
        EXPECT_EQ(model.customer(), row.option.value_or(QString())) << "after sign-out";
    }
}

TEST_F(ConfigurationModelTest, SetCustomerReplacesTheCommandLineCustomer)
{
    ZTConfigurationModel model(m_bus, {.customer = QStringLiteral("acme")});
    model.setCustomer(QStringLiteral("other"));
    EXPECT_EQ(model.customer(), QStringLiteral("other"));
    fire(UserIsImpersonatingEvent{});
    // Impersonation empties the customer but does not lock it, so one set afterwards counts.
    model.setCustomer(QStringLiteral("acting-for"));
    EXPECT_EQ(model.customer(), QStringLiteral("acting-for"));
}

} // namespace
} // namespace zt
