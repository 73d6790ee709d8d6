/*
 * Checks how an exception ends up as text for the user and as an event on the bus. getMessage
 * gives the text of an exception kind, in a language passed in or in that of the default locale.
 * ZTErrorHandlingMixin::doReportErrorResult takes an exception, or a failed call that wraps one,
 * and queues a report; drainMicrotasks runs it and the bus delivers a simple or a fatal event. The
 * fixture's listeners append these to one record, so a test has to subscribe and drain before it
 * reads that record.
 */
#include "core/errors/corvane_exception_messages.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/exceptions/corvane_exception.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

namespace zt {
namespace {

using Language = CorvaneText::Language;

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }
    // A copy would put m_before back a second time, at some other moment.
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    // A default-constructed QLocale takes over the current default. As a member it is built before
    // the constructor body calls setDefault, so it holds the earlier locale and not the new one.
    QLocale m_before;
};

TEST(CorvaneExceptionMessages, EveryKindHasItsOwnTextInBothLanguages)
{
    QSet<QString> english;
    QSet<QString> dutch;
    const auto &kinds = EnumNames<CorvaneExceptionEnum>::members;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        // The index doubles as the enum value, which holds as long as the enumerators count up
        // from 0 in the order of members.
        const auto kind = static_cast<CorvaneExceptionEnum>(i);
        english.insert(getMessage(kind, Language::en));
        dutch.insert(getMessage(kind, Language::nl));
        EXPECT_NE(getMessage(kind, Language::en), getMessage(kind, Language::nl));
    }
    // A set keeps equal texts once, so with 21 kinds two equal texts would leave 20 here. A new
    // kind needs its own texts and a higher number in both checks.
    EXPECT_EQ(english.size(), 21);
    EXPECT_EQ(dutch.size(), 21);
    // QString() compares equal to an empty string, so this also catches a kind whose text is
    // empty.
    EXPECT_FALSE(english.contains(QString()));
    EXPECT_FALSE(dutch.contains(QString()));

    struct Row
    {
        CorvaneExceptionEnum kind;
        const char *en;
        const char *nl;
    };
    // The comparison is exact, down to the closing space in the Dutch text of noValidRecordId. The
    // bytes c3 af are the UTF-8 form of one letter, which is why both columns go through fromUtf8.
    const Row rows[] = {
        {CorvaneExceptionEnum::unknown, "Unknown error", "Onbekende foutmelding"},
        {CorvaneExceptionEnum::duplicateName, "A record with the same name already exists",
         "Een record met dezelfde naam bestaat al"},
        {CorvaneExceptionEnum::notImplemented, "Not implemented exception",
         "Functionaliteit nog niet ge\xc3\xafmplementeerd"},
        {CorvaneExceptionEnum::tooManyShopCartsForThisUser,
         "This user already has the maximum number of shopping carts",
         "Deze gebruiker heeft al het maximale aantal winkelwagens"},
        {CorvaneExceptionEnum::noValidRecordId, "Not a valid record id", "Geen valide record id "},
        {CorvaneExceptionEnum::useCamelSnakeCaseName, "Use 'camelCase' or 'snake_case' for names",
         "Gebruik 'camelCase' of 'snake_case' voor namen"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(getMessage(row.kind, Language::en), QString::fromUtf8(row.en));
        EXPECT_EQ(getMessage(row.kind, Language::nl), QString::fromUtf8(row.nl));
    }
}

TEST(CorvaneExceptionMessages, FollowTheClientsLanguage)
{
    {
        // Each guard has its own block, so the Dutch locale is undone before the English guard
        // notes the default that it will put back.
        const DefaultLocale dutch(QStringLiteral("nl_NL"));
        EXPECT_EQ(getMessage(CorvaneExceptionEnum::fileNotFound), u"Bestand bestaat niet");
    }
    {
        const DefaultLocale english(QStringLiteral("en_GB"));
        EXPECT_EQ(getMessage(CorvaneExceptionEnum::fileNotFound), u"File does not exist");
    }
}

// What the bus delivered, in order.
struct Heard
{
    QList<SimpleErrorEvent> simple;
    QList<FatalErrorEvent> fatal;
    int count() const { return int(simple.size() + fatal.size()); }
};

class ErrorReportTest : public ::testing::Test
{
protected:
    // Runs what a test left queued while the bus and m_heard still exist, so no report spills over
    // into the next test.
    void TearDown() override { drainMicrotasks(); }

    // Subscribes right away: the report itself is made later.
    void listen(ZTEventBus &bus)
    {
        m_subscriptions.push_back(bus.listen<SimpleErrorEvent>(
            nullptr, [this](const SimpleErrorEvent &e) { m_heard.simple.append(e); }));
        m_subscriptions.push_back(bus.listen<FatalErrorEvent>(
            nullptr, [this](const FatalErrorEvent &e) { m_heard.fatal.append(e); }));
    }

    // Members are destroyed in reverse order: the subscriptions, whose callbacks write into
    // m_heard, go first, then the record, then the bus.
    ZTEventBus m_bus;
    Heard m_heard;
    std::vector<ZTEventBusSubscription> m_subscriptions;
};

TEST_F(ErrorReportTest, ServerErrorsBecomeSimpleErrorsInTheClientsLanguage)
{
    struct Row
    {
        const char *locale;
        CorvaneException error;
        QString message;
        std::optional<QString> detail;
    };
    // The last row shows the fallback: a German locale gets the Dutch text, so Dutch and not
    // English serves a language without texts. An exception made without a detail must give
    // nullopt, not an empty string.
    const Row rows[] = {
        {"nl_NL", CorvaneException(CorvaneExceptionEnum::duplicateName, QStringLiteral("Logo")),
         QStringLiteral("Een record met dezelfde naam bestaat al"), QStringLiteral("Logo")},
        {"en_US", CorvaneException(CorvaneExceptionEnum::duplicateName, QStringLiteral("Logo")),
         QStringLiteral("A record with the same name already exists"), QStringLiteral("Logo")},
        {"en_US", CorvaneException(CorvaneExceptionEnum::userNotFound),
         QStringLiteral("User does not exist"), std::nullopt},
        {"de_DE", CorvaneException(CorvaneExceptionEnum::userNotFound),
         QStringLiteral("Gebruiker bestaat niet"), std::nullopt},
    };
    listen(m_bus);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.locale);
        // Stays in force until the end of the round, so the report is both made and delivered
        // under this locale.
        const DefaultLocale locale(QString::fromLatin1(row.locale));
        m_heard = {};
        ZTErrorHandlingMixin::doReportErrorResult(m_bus, std::make_exception_ptr(row.error));
        drainMicrotasks();
        // Stops the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(m_heard.simple.size(), 1);
        EXPECT_TRUE(m_heard.fatal.isEmpty());
        EXPECT_EQ(m_heard.simple.front().message, row.message);
        EXPECT_EQ(m_heard.simple.front().detail, row.detail);
    }
}

// A time-out is said in so many words, whether it comes as the error or as a wrapped call's
// failure; it is never shown as a fatal error nor dropped.
TEST_F(ErrorReportTest, TimeOutsAreToldInBothLanguages)
{
    CallFailure failure;
    failure.error = std::make_exception_ptr(CallTimeoutException(std::chrono::milliseconds(300)));
    failure.isTimeout = true;
    // The trace is filled in to show that it does not leak: the event for a time-out carries no
    // detail.
    failure.trace = QStringLiteral("#0  FilesStore.fetch (files_store.cpp:1)");
    listen(m_bus);
    for (const auto &[locale, text] :
         {std::pair{"en_US", "The server did not answer in time."},
          std::pair{"nl_NL", "De server heeft niet op tijd geantwoord."}}) {
        SCOPED_TRACE(locale);
        const DefaultLocale current(QString::fromLatin1(locale));
        m_heard = {};
        ZTErrorHandlingMixin::doReportErrorResult(m_bus, failure.error);
        // Same exception, now through the overload for a failed call. Both must give the same
        // simple event, hence two per language.
        ZTErrorHandlingMixin::doReportErrorResult(m_bus, failure);
        drainMicrotasks();
        ASSERT_EQ(m_heard.simple.size(), 2);
        EXPECT_TRUE(m_heard.fatal.isEmpty());
        for (const SimpleErrorEvent &e : m_heard.simple) {
            EXPECT_EQ(e.message, QString::fromUtf8(text));
            EXPECT_EQ(e.detail, std::nullopt);
        }
    }
}

TEST_F(ErrorReportTest, OtherErrorsBecomeFatalWithATrace)
{
    listen(m_bus);
    ZTErrorHandlingMixin::doReportErrorResult(
        m_bus, std::make_exception_ptr(ServerClientUnauthorized()),
        QStringLiteral("#0  ShopCartStore.create (shop_cart_store.cpp:12)"));
    ZTErrorHandlingMixin::doReportErrorResult(
        m_bus, std::make_exception_ptr(std::runtime_error("disk full")));
    // An int has no what() to read, so the message falls back to "Unknown error".
    ZTErrorHandlingMixin::doReportErrorResult(m_bus, std::make_exception_ptr(42));
    drainMicrotasks();
    EXPECT_TRUE(m_heard.simple.isEmpty());
    // The events come in the order of the reports, which the indexes below rely on.
    ASSERT_EQ(m_heard.fatal.size(), 3);
    EXPECT_EQ(m_heard.fatal[0].message, u"ServerClientException: Unauthorized, statusCode = 401");
    EXPECT_EQ(m_heard.fatal[0].stackTrace, u"#0  ShopCartStore.create (shop_cart_store.cpp:12)");
    EXPECT_EQ(m_heard.fatal[1].message, u"disk full");
    // Without a trace, the place of the report stands in.
    EXPECT_TRUE(m_heard.fatal[1].stackTrace.startsWith(u"#0  "))
        << m_heard.fatal[1].stackTrace.toStdString();
    // The file named is this test, so the place noted is that of the caller and not one inside the
    // mixin.
    EXPECT_TRUE(m_heard.fatal[1].stackTrace.contains(u"test_error_report.cpp:"));
    EXPECT_EQ(m_heard.fatal[2].message, u"Unknown error");
}

// The report returns before anything is fired: a listener that comes right after the call
// still hears it; no error reports nothing; a bus gone in between is no crash.
TEST_F(ErrorReportTest, ReportRunsAfterTheCall)
{
    ZTErrorHandlingMixin::doReportErrorResult(
        m_bus, std::make_exception_ptr(CorvaneException(CorvaneExceptionEnum::invalidName)));
    // A null exception pointer, and below it a CallFailure without an error: of the three reports
    // only the first may reach the bus.
    ZTErrorHandlingMixin::doReportErrorResult(m_bus, nullptr);
    ZTErrorHandlingMixin::doReportErrorResult(m_bus, CallFailure{});
    listen(m_bus);
    // Still zero although the listener is there: the report waits for the drain.
    EXPECT_EQ(m_heard.count(), 0);
    drainMicrotasks();
    EXPECT_EQ(m_heard.count(), 1);
    EXPECT_EQ(m_heard.simple.size(), 1);

    auto gone = std::make_unique<ZTEventBus>();
    ZTErrorHandlingMixin::doReportErrorResult(
        *gone, std::make_exception_ptr(std::runtime_error("too late")));
    // The report is queued by now, so the task meets a destroyed bus when it runs. The count
    // afterwards is that of m_bus and stays at 1.
    gone.reset();
    drainMicrotasks();
    EXPECT_EQ(m_heard.count(), 1);
}

} // namespace
} // namespace zt
