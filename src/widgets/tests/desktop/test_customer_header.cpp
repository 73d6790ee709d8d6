#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../../core/tests/models/user_info/user_info_fixture.h"

#include "core/services/file_download_service.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "protocol/serialization/wire_encoding.h"
#include "test_server/answer_sequence.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/desktop/zt_desktop_background.h"
#include "zt_scope_window.h"

#include <QImage>
#include <QLayout>
#include <QSignalSpy>

#include <algorithm>

namespace zt {
namespace {

namespace Fields = ZTCustomerFields;

// ---- which fields count, apart from any widget

struct FieldCase
{
    const char *what;
    bool defined;
    bool active;
    bool assigned;
    std::optional<FieldValue> value;
    std::optional<qint64> fileId; // what the logo field gives
    bool showsTitle;              // what the title field gives with a bool of the same case
};

CorvaneMetadataDefinition fieldDefinition(const QString &name, bool active)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.id = 307;
    definition.name = name;
    definition.active = active;
    return definition;
}

CorvaneCustomer fieldCustomer(const CorvaneMetadataDefinition &definition, const FieldCase &c)
{
    CorvaneCustomer customer = user_info_test::makeCustomer(2, QStringLiteral("Porvelt"));
    if (c.assigned)
        customer.addMetadataDefinitionId(definition);
    if (c.value)
        customer.setField(definition.name, *c.value);
    return customer;
}

TEST(CustomerFields, AFieldCountsOnlyWhenDefinedActiveAndAssigned)
{
    const FieldCase cases[] = {
        {"counts", true, true, true, FieldValue(qint64(507)), 507, true},
        {"no definition", false, true, true, FieldValue(qint64(507)), std::nullopt, true},
        {"inactive", true, false, true, FieldValue(qint64(507)), std::nullopt, true},
        {"not assigned", true, true, false, FieldValue(qint64(507)), std::nullopt, true},
        {"empty", true, true, true, std::nullopt, std::nullopt, true},
        {"no number", true, true, true, FieldValue(QStringLiteral("logo")), std::nullopt, true},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.what);
        const CorvaneMetadataDefinition definition = fieldDefinition(Fields::logo, c.active);
        const CorvaneCustomer customer = fieldCustomer(definition, c);
        EXPECT_EQ(Fields::fileIdOf(&customer, c.defined ? &definition : nullptr), c.fileId);
    }
    const CorvaneMetadataDefinition definition = fieldDefinition(Fields::logo, true);
    EXPECT_EQ(Fields::stateOf(nullptr, &definition), Fields::State::noCustomer);
}

TEST(CustomerFields, TheTitleHidesOnlyForACountingFalse)
{
    const FieldCase cases[] = {
        {"false", true, true, true, FieldValue(false), std::nullopt, false},
        {"true", true, true, true, FieldValue(true), std::nullopt, true},
        {"absent", true, true, true, std::nullopt, std::nullopt, true},
        {"false, inactive", true, false, true, FieldValue(false), std::nullopt, true},
        {"false, not assigned", true, true, false, FieldValue(false), std::nullopt, true},
        {"no definition", false, true, true, FieldValue(false), std::nullopt, true},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.what);
        const CorvaneMetadataDefinition definition =
            fieldDefinition(Fields::displayTitle, c.active);
        const CorvaneCustomer customer = fieldCustomer(definition, c);
        EXPECT_EQ(Fields::showsTitle(&customer, c.defined ? &definition : nullptr), c.showsTitle);
    }
}

// ---- the parts over the demo tenant

// Signed in as Porvelt's anna, with the customers and the definitions stores filled from the
// demo tenant (logo 507, background 503, title shown) and the user-info model set; all three
// and the client in the root scope.
class CustomerHeaderTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPorvelt = 2;
    static constexpr qint64 kLogo = 507;

    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_session.signedIn = true;
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        ASSERT_TRUE(runTask(m_customers->fetchById(kPorvelt)) != nullptr);
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(102));
        ASSERT_TRUE(user);
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        // Made after the model's events were delivered: a store that heard the new customer
        // would load the definitions a second time, and notify while a test runs.
        m_definitions =
            std::make_unique<MetadataDefinitionsStore>(*m_client, m_bus, *m_model, kPorvelt);
        runTask(m_definitions->fetch());
        m_scope.provide<IFileDownloadService>([client = m_client.get()](const ZTProvider &) {
            return std::make_shared<FileDownloadService>(*client);
        });
        m_scope.provideExternal<CustomersStore>(m_customers.get());
        m_scope.provideExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_scope.provideExternal<ZTUserInfoModel>(m_model.get());
        m_key = runTask(m_client->authorizationFor(m_server.address())).value_or(QByteArray());
        ASSERT_FALSE(m_key.isEmpty());
        m_server.clearRequests();
        // The fills' debounced notifications come before any part listens, so that each
        // resolution a test sees is one it caused.
        ASSERT_TRUE(waitUntil([this] {
            return !m_customers->hasPendingNotification() &&
                   !m_definitions->hasPendingNotification() && !m_model->hasPendingNotification();
        }));
    }

    void TearDown() override
    {
        m_host.reset();
        drainMicrotasks();
        m_definitions.reset();
        m_model.reset();
        m_customers.reset();
        drainMicrotasks();
    }

    template <class Part>
    Part &place()
    {
        m_host = std::make_unique<testing::ScopeWindow>(m_scope);
        auto *part = new Part(componentContextOf(m_scope), m_host.get());
        m_host->resize(800, 600);
        m_host->show();
        return *part;
    }

    // Waits for the next load of the part to end; gives whether it was shown.
    static std::optional<bool> nextLoad(ZTCustomerImagePart &part)
    {
        QSignalSpy spy(&part, &ZTCustomerImagePart::loadFinished);
        if (!waitUntil([&] { return !spy.isEmpty(); }))
            return std::nullopt;
        return spy.first().first().toBool();
    }

    qsizetype filePersisterCalls() const
    {
        return std::count_if(m_server.requests().cbegin(), m_server.requests().cend(),
                             [](const RecordedRequest &request) {
                                 return request.endpoint == u"corvaneFilePersister";
                             });
    }

    // The customer record as another session changed it: the field set to that value.
    void setCustomerField(const QString &name, const FieldValue &value)
    {
        CorvaneCustomer changed = *m_customers->findById(kPorvelt);
        changed.setField(name, value);
        storeCustomer(changed);
    }

    // The record written on the server and read again into the store, which then notifies.
    void storeCustomer(const CorvaneCustomer &changed)
    {
        m_served->records.write(QStringLiteral("CorvaneCustomer"),
                                toWireValue(changed.toJson()).toMap());
        runTask(m_customers->fetchById(kPorvelt, {.ifNotPresent = false, .silent = false}));
    }

    // A file record of Porvelt's; gives its id.
    qint64 addFile(const QString &name)
    {
        CorvaneFile file = CorvaneFile::empty();
        file.customerId = kPorvelt;
        file.parentId = 405;
        file.name = name;
        return m_served->records.write(QStringLiteral("CorvaneFile"),
                                       toWireValue(file.toJson()).toMap());
    }

    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    ZTProvider m_scope;
    QByteArray m_key;
    std::unique_ptr<QWidget> m_host;
};

TEST_F(CustomerHeaderTest, TheLogoCarriesTheSessionKeyOnlyToTheServersOwnOrigin)
{
    struct Case
    {
        const char *what;
        bool onStorageHost;
    };
    auto &logo = place<ZTSelectableCustomerLogo>();
    for (const Case &c : {Case{"own origin", false}, Case{"storage host", true}}) {
        SCOPED_TRACE(c.what);
        m_served->fileLinks.setContent(
            kLogo, FileLinks::draw(*m_served->records.record(QStringLiteral("CorvaneFile"), kLogo)),
            c.onStorageHost);
        m_server.clearRequests();
        if (c.onStorageHost) // a change of the record resolves again
            setCustomerField(Fields::logo, FieldValue(kLogo));
        ASSERT_EQ(nextLoad(logo), true);
        const QList<FileLinkDownload> gets = m_served->fileLinks.downloads();
        ASSERT_EQ(gets.size(), 1);
        EXPECT_EQ(gets.first().fileId, kLogo);
        EXPECT_EQ(gets.first().port,
                  c.onStorageHost ? m_server.storageAddress().port() : m_server.port());
        EXPECT_EQ(gets.first().authorization, c.onStorageHost ? QByteArray() : m_key);
        // The drawn logo is 252 by 84: 42 high it is 126 wide, and 20 of space follow.
        EXPECT_EQ(logo.picture()->kind(), ZTCustomerPicture::Kind::raster);
        EXPECT_EQ(logo.picture()->size(), QSize(126 + 20, 42));
    }
}

TEST_F(CustomerHeaderTest, AnSvgLinkInCapitalsIsDrawnAsAnSvgPicture)
{
    auto &logo = place<ZTSelectableCustomerLogo>();
    ASSERT_EQ(nextLoad(logo), true);
    setCustomerField(Fields::logo, FieldValue(addFile(QStringLiteral("LOGO.SVG"))));
    ASSERT_EQ(nextLoad(logo), true);
    ASSERT_TRUE(logo.link()->endsWith(u".SVG"));
    EXPECT_EQ(logo.picture()->kind(), ZTCustomerPicture::Kind::svg);
    EXPECT_EQ(logo.picture()->size(), QSize(126, 42));
    // The drawn picture's dark blue fills its 126 by 42 box; its orange disc sits at the left.
    const QImage shot = logo.picture()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(60, 35), QColor(0x1F, 0x4E, 0x79));
    EXPECT_EQ(shot.pixelColor(22, 21), QColor(0xE6, 0x5C, 0x00));
}

TEST_F(CustomerHeaderTest, AFailedLoadHidesTheImageUntilTheNextResolution)
{
    struct Case
    {
        const char *what;
        HttpReply reply;
    };
    QByteArray oversize =
        FileLinks::draw(*m_served->records.record(QStringLiteral("CorvaneFile"), kLogo));
    oversize.append(QByteArray(kMaxCustomerImageBytes, '\0'));
    const Case cases[] = {
        {"no image", HttpReply{200, QByteArrayLiteral("not a picture"), "image/png"}},
        {"larger than the limit", HttpReply{200, oversize, "image/png"}},
        {"not found", HttpReply{404, {}, {}}},
    };
    auto &logo = place<ZTSelectableCustomerLogo>();
    ASSERT_EQ(nextLoad(logo), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_served->fileLinks.setContent(kLogo, c.reply);
        setCustomerField(Fields::logo, FieldValue(kLogo));
        ASSERT_EQ(nextLoad(logo), false);
        EXPECT_FALSE(logo.visibleFlag());
        EXPECT_EQ(logo.picture()->kind(), ZTCustomerPicture::Kind::none);
        EXPECT_TRUE(logo.picture()->isHidden());
    }
    // The next change of the record brings it back.
    m_served->fileLinks.setContent(
        kLogo, FileLinks::draw(*m_served->records.record(QStringLiteral("CorvaneFile"), kLogo)));
    setCustomerField(Fields::logo, FieldValue(kLogo));
    ASSERT_EQ(nextLoad(logo), true);
    EXPECT_TRUE(logo.picture()->isVisibleTo(&logo));
}

// A failed record or link call leaves the logo as it is shown; only an answer changes it.
TEST_F(CustomerHeaderTest, AFailedCallLeavesTheLogoShown)
{
    auto &logo = place<ZTSelectableCustomerLogo>();
    ASSERT_EQ(nextLoad(logo), true);
    const std::optional<QString> link = logo.link();
    for (const char *endpoint : {"corvaneFilePersister", "corvaneStorage"}) {
        SCOPED_TRACE(endpoint);
        const QString method = QLatin1String(endpoint) == u"corvaneStorage"
                                   ? QStringLiteral("getFileLink")
                                   : QStringLiteral("findById");
        m_server.setAnswerSequence(QLatin1String(endpoint), method, {answers::status(500)});
        const qsizetype before = m_server.requests().size();
        setCustomerField(Fields::logo, FieldValue(kLogo));
        ASSERT_TRUE(waitUntil([&] {
            for (qsizetype i = before; i < m_server.requests().size(); ++i) {
                const RecordedRequest &request = m_server.requests().at(i);
                if (request.endpoint == QLatin1String(endpoint) && request.method == method)
                    return true;
            }
            return false;
        }));
        drainMicrotasks();
        EXPECT_EQ(logo.link(), link);
        EXPECT_TRUE(logo.visibleFlag());
        EXPECT_TRUE(logo.picture()->isVisibleTo(&logo));
    }
}

// The link asked for first is answered last: the later request wins, and nothing is loaded
// from the stale link; after the part is gone, a late answer changes nothing.
TEST_F(CustomerHeaderTest, AStaleLinkAndAnAnswerAfterDisposalAreDropped)
{
    QList<std::function<void()>> held;
    HttpReply late{
        200, writeJson(JsonValue(
                 m_server.address().resolved(QUrl(QStringLiteral("files/stale.png"))).toString()))};
    late.hold = [&held](std::function<void()> send) { held.append(std::move(send)); };
    m_server.setAnswerSequence(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                               {late});
    auto &logo = place<ZTSelectableCustomerLogo>();
    ASSERT_TRUE(waitUntil([&] { return !held.isEmpty(); }));
    setCustomerField(Fields::logo, FieldValue(addFile(QStringLiteral("logo.svg"))));
    ASSERT_EQ(nextLoad(logo), true);
    held.takeFirst()();
    // One more round trip, so that the late answer has surely arrived.
    runTask(m_client->corvaneStorage.getFileLink(m_server.address().toString(), kPorvelt, 1, 0));
    drainMicrotasks();
    EXPECT_TRUE(logo.link()->endsWith(u"logo.svg"));
    // A late store notification may load the same picture once more.
    EXPECT_TRUE(waitUntil([&] { return logo.picture()->kind() == ZTCustomerPicture::Kind::svg; }));
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_FALSE(request.http.path.endsWith(u"stale.png"));

    m_server.setAnswerSequence(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                               {late});
    setCustomerField(Fields::logo, FieldValue(kLogo));
    ASSERT_TRUE(waitUntil([&] { return !held.isEmpty(); }));
    m_host.reset();
    held.takeFirst()();
    runTask(m_client->corvaneStorage.getFileLink(m_server.address().toString(), kPorvelt, 1, 0));
    drainMicrotasks();
    for (const RecordedRequest &request : m_server.requests())
        EXPECT_FALSE(request.http.path.endsWith(u"stale.png"));
}

// Every record of the logo's failures, and of the calls around them, leaves out the session
// key and the link's query.
TEST_F(CustomerHeaderTest, NoLogLineHoldsTheKeyOrTheLinksQuery)
{
    static QStringList qtLines;
    qtLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { qtLines.append(text); });
    QStringList lines;
    const std::optional<Level> rootLevel = Logger::root().level();
    Logger::root().setLevel(Level::ALL);
    const int listener =
        Logger::addListener([&lines](const LogRecord &record) { lines.append(record.message); });

    const QUrl broken = m_server.offerDownload(
        QStringLiteral("logo.png"), HttpReply{200, QByteArrayLiteral("broken"), {}}, false);
    const QString link = broken.toString() + QStringLiteral("?token=s3cr3t-token");
    m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"), QStringLiteral("findById"),
                               {answers::status(500)});
    // Every link answered leads to the broken image: a late notification of a store may
    // resolve once more.
    const HttpReply brokenLink{200, writeJson(JsonValue(link))};
    m_server.setAnswerSequence(QStringLiteral("corvaneStorage"), QStringLiteral("getFileLink"),
                               {brokenLink, brokenLink, brokenLink, brokenLink});
    auto &logo = place<ZTSelectableCustomerLogo>();
    // The failed record call stops the resolution; the next change resolves again.
    ASSERT_TRUE(waitUntil([&] { return filePersisterCalls() >= 1; }));
    drainMicrotasks();
    setCustomerField(Fields::logo, FieldValue(kLogo));
    const bool shown = !waitUntil([&] { return logo.link() && !logo.visibleFlag(); });

    Logger::removeListener(listener);
    Logger::root().setLevel(rootLevel);
    qInstallMessageHandler(previous);
    ASSERT_EQ(shown, false);
    ASSERT_TRUE(std::any_of(m_server.requests().cbegin(), m_server.requests().cend(),
                            [&](const RecordedRequest &request) {
                                return request.http.path.startsWith(broken.path()) &&
                                       request.http.header("authorization") == m_key;
                            }));
    QStringList secrets = m_server.liveKeys();
    secrets.append(QString::fromLatin1(m_key));
    secrets.append(QStringLiteral("s3cr3t"));
    ASSERT_FALSE(lines.isEmpty());
    for (const QString &line : lines + qtLines) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
}

// Shown again and moved to another parent, the part still follows each source once: a burst
// of five notifications of the store is five resolutions, not ten (a late debounced
// notification of another source may add one or two).
TEST_F(CustomerHeaderTest, EachSourceIsFollowedOnce)
{
    auto &logo = place<ZTSelectableCustomerLogo>();
    ASSERT_EQ(nextLoad(logo), true);
    QWidget other;
    for (int i = 0; i < 3; ++i) {
        logo.hide();
        logo.show();
    }
    logo.setParent(&other);
    logo.setParent(m_host.get());
    logo.show();
    drainMicrotasks();
    m_server.clearRequests();
    for (int i = 0; i < 5; ++i)
        Q_EMIT m_customers->notifier().changed();
    ASSERT_EQ(nextLoad(logo), true);
    const auto findByIdCalls = [this] {
        return m_server.calls(QStringLiteral("corvaneFilePersister"), QStringLiteral("findById"))
            .size();
    };
    ASSERT_TRUE(waitUntil([&] { return findByIdCalls() >= 5; }));
    runTask(m_client->corvaneStorage.getFileLink(m_server.address().toString(), kPorvelt, 1, 0));
    EXPECT_LE(findByIdCalls(), 7);
}

TEST_F(CustomerHeaderTest, TheBackgroundStandsAtItsNaturalSizeOnAShadowedBox)
{
    auto &background = place<ZTSelectableDesktopBackground>();
    ASSERT_EQ(nextLoad(background), true);
    EXPECT_EQ(background.picture()->size(), QSize(640, 400));
    EXPECT_EQ(background.box()->decoration(), ZTBorderDecoration::shadow());
    EXPECT_TRUE(background.box()->isVisibleTo(&background));
    // Without the definition in the customer's list nothing is shown.
    CorvaneCustomer changed = *m_customers->findById(kPorvelt);
    changed.removeMetadataDefinitionId(*m_definitions->findByName(Fields::background));
    storeCustomer(changed);
    ASSERT_TRUE(waitUntil([&] { return !background.link(); }));
    EXPECT_TRUE(background.box()->isHidden());
}

TEST_F(CustomerHeaderTest, TheTitleFollowsTheFieldAndTheCustomerWorkedFor)
{
    auto &title = place<ZTSelectableCustomerTitle>();
    drainMicrotasks();
    EXPECT_EQ(title.heading()->shownText(), u"Porvelt");
    EXPECT_TRUE(title.heading()->isVisibleTo(&title));
    setCustomerField(Fields::displayTitle, FieldValue(false));
    ASSERT_TRUE(waitUntil([&] { return !title.showTitle(); }));
    EXPECT_TRUE(title.heading()->isHidden());
    setCustomerField(Fields::displayTitle, FieldValue(true));
    ASSERT_TRUE(waitUntil([&] { return title.showTitle(); }));

    EXPECT_EQ(Fields::titleText(nullptr), u"--");
    m_model->setImpersonateFor(std::make_shared<const CorvaneCustomer>(
        user_info_test::makeCustomer(3, QStringLiteral("Wendrik"))));
    ASSERT_TRUE(waitUntil([&] { return title.heading()->shownText() == u"Wendrik"; }));
}

// ---- the fixed background

TEST(DesktopBackground, FourRowsOfFourBlocksTheLastOne42High)
{
    ZTDesktopBackground background;
    background.resize(400, 300);
    background.show();
    background.layout()->activate();
    const QImage shot = background.grab().toImage();
    const QList<ZTDesktopBackgroundInfo> rows = ZTDesktopBackground::rows();
    ASSERT_EQ(rows.size(), 4);
    // Rows 1 to 3 share the 258 left above the last row's 42.
    const int middles[] = {43, 129, 215, 279};
    for (int row = 0; row < 4; ++row) {
        for (int block = 0; block < 4; ++block) {
            SCOPED_TRACE(row * 10 + block);
            EXPECT_EQ(shot.pixelColor(block * 100 + 50, middles[row]), rows[row].colors[block]);
        }
    }
    EXPECT_EQ(shot.pixelColor(0, 257), rows[2].colors[0]);
    EXPECT_EQ(shot.pixelColor(399, 258), rows[3].colors[3]);
}

} // namespace
} // namespace zt
