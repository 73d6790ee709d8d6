// The program's own composition (root controller, window, the real session-key store with the
// desktop's secret store asked first) over the loopback server with the demo tenant, driven
// through its widgets as a user drives it: typing into the sign-in dialog, Enter, the signed-in
// home with the customer's header, Logout. No secret service runs here, so the key store takes
// the path where the secret store fails and the key goes to the user's own file.
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/buttons/zt_logout_button.h"
#include "application/login/zt_login_dialog.h"
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"
#include "application/startup/zt_program.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/session/zt_session_manager.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/session_key_store.h"
#include "test_server/served_fixtures.h"
#include "widgets/desktop/zt_customer_header.h"
#include "widgets/footer/zt_footer_indicators.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"
#include "zt_captured_log.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace std::chrono_literals;

// Patient bounds: the sanitizer build on a loaded two-core machine is slow.
constexpr int kLimitMs = 60'000;

const QString kEmail = QStringLiteral("anna@porvelt.example");
const QString kPassword = QStringLiteral("demo-anna-102");

// The real store, whose secret-store write first waits: a desktop keyring that answers late.
class LateSecretStore final : public SessionKeyStore
{
public:
    explicit LateSecretStore(std::chrono::milliseconds delay)
        : m_delay(delay)
    {}
    int writesBegun = 0;
    int writesDone = 0;

protected:
    QCoro::Task<SecretResult> writeSecret(const QString &value) override
    {
        ++writesBegun;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(m_delay);
        co_await timer;
        const SecretResult result = co_await SessionKeyStore::writeSecret(value);
        ++writesDone;
        co_return result;
    }

private:
    std::chrono::milliseconds m_delay;
};

class ProgramSignIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
    }

    void TearDown() override
    {
        m_program.reset();
        // Whatever the program left running (the key store's writes) ends inside the test.
        runEventsFor(50);
    }

    // The program as zmm starts it, on the loopback server; the sign-in start's pauses short.
    void startProgram(std::shared_ptr<SessionKeyStore> keys = {})
    {
        ZTProgramOptions options;
        options.commandLine.host = m_server.address().toString();
        options.keyStore = std::move(keys);
        options.controller.delays = {.bootstrap = 10ms, .signedIn = 10ms, .developmentData = 10ms};
        m_program = std::make_unique<ZTProgram>(std::move(options));
        detach(m_program->start(), "program start");
    }

    MyApp *window() const { return m_program ? m_program->window() : nullptr; }

    // The one of that type that shows: the pages a route left may linger until deleted.
    template <class W>
    W *shown() const
    {
        if (!window())
            return nullptr;
        for (W *widget : window()->findChildren<W *>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    ZTLoginDialog *loginDialog() const { return shown<ZTLoginDialog>(); }

    // The text field inside the dialog's input of that name.
    QLineEdit *field(const char *name) const
    {
        ZTLoginDialog *dialog = loginDialog();
        if (!dialog)
            return nullptr;
        for (QWidget *input : dialog->findChildren<QWidget *>(QString::fromLatin1(name))) {
            if (input->isVisible())
                return input->findChild<QLineEdit *>();
        }
        return nullptr;
    }

    // What the customer's header shows as the title, once the signed-in home is up.
    QString shownTitle() const
    {
        const ZTSelectableCustomerTitle *title = shown<ZTSelectableCustomerTitle>();
        return title && title->heading()->isVisible() ? title->heading()->shownText() : QString();
    }

    // Types the account into the dialog and presses Enter in the password field.
    void typeSignIn(const QString &email, const QString &password)
    {
        ASSERT_TRUE(waitUntil([&] { return field("email") && field("password"); }, kLimitMs));
        QLineEdit *emailField = field("email");
        emailField->clear();
        QTest::keyClicks(emailField, email);
        QLineEdit *passwordField = field("password");
        QTest::keyClicks(passwordField, password);
        QTest::keyClick(passwordField, Qt::Key_Return);
    }

    void signInAndSeeHome()
    {
        typeSignIn(kEmail, kPassword);
        ASSERT_TRUE(waitUntil([&] { return shownTitle() == u"Porvelt"; }, kLimitMs))
            << "shown title: " << shownTitle().toStdString();
        EXPECT_EQ(loginDialog(), nullptr);
        EXPECT_TRUE(m_program->sessionManager().hasSignedInAccount());
    }

    void pressLogout()
    {
        ZTLogoutButton *logout = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                logout = shown<ZTLogoutButton>();
                return logout && logout->isEnabled();
            },
            kLimitMs));
        QTest::mouseClick(logout->ink(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
        EXPECT_FALSE(m_program->sessionManager().hasSignedInAccount());
    }

    // The file the key goes to without a secret store, under the test's own folder.
    QString keyFile() const { return SessionKeyStore().fallbackFilePath(); }

    QTemporaryDir m_home;
    // A fresh user, and no desktop session bus: the secret store is absent, as on CI.
    zt::testing::ScopedEnv m_xdgConfig{"XDG_CONFIG_HOME", (m_home.path() + u"/config").toUtf8()};
    zt::testing::ScopedEnv m_xdgData{"XDG_DATA_HOME", (m_home.path() + u"/data").toUtf8()};
    zt::testing::ScopedEnv m_bus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<ZTProgram> m_program;
};

// Sign in, out and in again; then a restart of the program finds the session stored.
TEST_F(ProgramSignIn, SignsInOutAndInAgainAndARestartKeepsTheSession)
{
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    signInAndSeeHome();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(keyFile()); }, kLimitMs));

    pressLogout();
    ASSERT_TRUE(waitUntil([&] { return !QFile::exists(keyFile()); }, kLimitMs));

    signInAndSeeHome();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(keyFile()); }, kLimitMs));

    // Closed and started again, the program restores the stored session: no dialog.
    m_program.reset();
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return shownTitle() == u"Porvelt"; }, kLimitMs));
    EXPECT_EQ(loginDialog(), nullptr);
}

// A sign-in of the demo tenant as a user types it logs no failure, and the footer's clock
// follows the server's, which pushes its time every period.
TEST_F(ProgramSignIn, ADemoSignInLogsNoFailureAndTheFooterClockMoves)
{
    const QDateTime first(QDate(2026, 5, 15), QTime(3, 11, 41), Qt::UTC);
    m_served->clock.now = [first, told = 0]() mutable { return first.addSecs(60 * told++); };
    // Longer than the footer's 500 ms debounce, which pushes closer together keep postponing.
    m_served->clock.start(600ms);
    const zt::testing::CapturedLog log;
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    signInAndSeeHome();

    // The footer may be built again as the session settles: the clock is looked up each time.
    const auto shownTime = [this] {
        const ZTServerTime *clock = shown<ZTServerTime>();
        return clock ? clock->text() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return !shownTime().isEmpty(); }, kLimitMs));
    const QString shownFirst = shownTime();
    ASSERT_TRUE(
        waitUntil([&] { return !shownTime().isEmpty() && shownTime() != shownFirst; }, kLimitMs));
    const QString shownSecond = shownTime();
    ASSERT_TRUE(
        waitUntil([&] { return !shownTime().isEmpty() && shownTime() != shownSecond; }, kLimitMs))
        << "the clock keeps moving";

    QStringList failures;
    for (const LogRecord &record : log.records)
        if (record.level >= Level::SEVERE)
            failures << record.loggerName + u": " + record.message;
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

// A secret store that answers after the dialog's own wait is over: the sign-in does not wait
// for it, and the key lands once the store has answered.
TEST_F(ProgramSignIn, ASlowSecretStoreDelaysOnlyTheStoredCopy)
{
    const ZTLoginDialogModel::Options dialog;
    auto keys = std::make_shared<LateSecretStore>(dialog.wait * 3);
    startProgram(keys);
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    signInAndSeeHome();
    ASSERT_TRUE(waitUntil([&] { return keys->writesDone == 1; }, kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(keyFile()); }, kLimitMs));

    pressLogout();
    ASSERT_TRUE(waitUntil([&] { return !QFile::exists(keyFile()); }, kLimitMs));
    EXPECT_EQ(keys->writesBegun, 1);
}

// The window closes while the key is being written: the program goes, the write finishes on
// the store that the write itself keeps, and the key is there for the next start.
TEST_F(ProgramSignIn, TheProgramMayGoWhileTheKeyIsBeingWritten)
{
    auto keys = std::make_shared<LateSecretStore>(500ms);
    startProgram(keys);
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    typeSignIn(kEmail, kPassword);
    ASSERT_TRUE(waitUntil([&] { return keys->writesBegun == 1; }, kLimitMs));
    const std::weak_ptr<LateSecretStore> store = keys;
    keys.reset();
    m_program.reset();

    ASSERT_TRUE(waitUntil([&] { return store.expired(); }, kLimitMs));
    EXPECT_TRUE(QFile::exists(keyFile()));
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return shownTitle() == u"Porvelt"; }, kLimitMs));
}

} // namespace

namespace program_shop_order {

// The demo shop's "Flyer A5.pdf" (minimum 2, maximum 20) and anna's open cart.
constexpr qint64 kOrderedFlyer = 1471;
constexpr qint64 kAnnasOpenCart = 830;

// The amount of the flyer's line in anna's cart as the server holds it, and how many such
// lines there are.
std::pair<qint64, int> flyerLines(const RecordFixtures &records)
{
    qint64 amount = 0;
    int lines = 0;
    for (const JsonMapPtr &line : records.recordsOf(QStringLiteral("CorvaneShopCartItem"))) {
        if (line->value(u"parentId").toInt() == kAnnasOpenCart &&
            line->value(u"belongsToId").toInt() == kOrderedFlyer) {
            amount += line->value(u"amount").toInt();
            ++lines;
        }
    }
    return {amount, lines};
}

} // namespace program_shop_order

// Signed in through the program's own composition, anna opens the shop in the Files
// application's shop view and orders "Flyer A5" twice from its tile: the server holds one line
// of the summed amount, and each order is told as the server took it.
TEST_F(ProgramSignIn, AnOrderFromTheShopViewTwiceGivesOneLineOfTheSum)
{
    using namespace program_shop_order;
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    signInAndSeeHome();
    QStringList told;
    QObject context;
    const ZTEventBusSubscription alerts = m_program->bus().listen<AlertEvent>(
        &context, [&](const AlertEvent &e) { told << e.message; });
    const auto [before, linesBefore] = flyerLines(m_served->records);
    ASSERT_LE(linesBefore, 1);

    // As a drawer entry launches it, with the shop's order fields among the list's fields.
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("files-shop");
    info.componentTag = ZTComponentTags::fileSystemApp;
    info.payload = QStringLiteral(R"({"path":"Shop","viewtype":"shop","fields":[)"
                                  R"("shop_bestellen_flyer","shop_bestellen"]})");
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    ZTMetadataShopOrderViewer *flyer = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            flyer = nullptr;
            for (QWidget *child : window()->findChildren<QWidget *>()) {
                auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(child);
                if (viewer && viewer->isVisible() && viewer->amountInput() && viewer->entity() &&
                    viewer->entity()->id == kOrderedFlyer)
                    flyer = viewer;
            }
            return flyer != nullptr;
        },
        kLimitMs));

    for (const QString &amount : {QStringLiteral("3"), QStringLiteral("4")}) {
        const qsizetype toldBefore = told.size();
        flyer->amountInput()->setText(amount);
        flyer->orderClick();
        ASSERT_TRUE(
            waitUntil([&] { return told.size() > toldBefore && !flyer->isBusy(); }, kLimitMs));
    }
    EXPECT_EQ(flyerLines(m_served->records), (std::pair<qint64, int>{before + 7, 1}));
    EXPECT_EQ(told.last(), QStringLiteral("Flyer A5 bijgewerkt")); // anna reads Dutch
}

// Signed in through the program's own composition, anna selects five files of "Voorjaar 2027
// oplagen" in the Files application and presses Edit: the batch editor opens over them, stores
// one print run for all, closes, and the files store follows the server's pushes.
TEST_F(ProgramSignIn, EditOfFiveFilesOpensTheBatchEditorWhoseSaveTheListsFollow)
{
    const QList<qint64> five{2220, 2221, 2222, 2223, 2224};
    ZTBatchRecordEditorSlideout::waits().delay = 0ms;
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return loginDialog() != nullptr; }, kLimitMs));
    signInAndSeeHome();
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("files-batch");
    info.componentTag = ZTComponentTags::fileSystemApp;
    info.payload = QStringLiteral("{}");
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
    ZTFileSystemApp *app = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (app = shown<ZTFileSystemApp>()) != nullptr; }, kLimitMs));
    detach(app->state().doUpdateFolders(2200, 1235), "open the folder");
    ASSERT_TRUE(waitUntil(
        [&] {
            const FilesStore *files = app->state().services().files;
            return app->state().filesFolderId() == 2200 && files && files->findById(2224);
        },
        kLimitMs));
    app->state().doUpdateFocus(FileSystemFocusMode::files);
    app->state().ON_FileSelectionChanged(five);
    detach(app->ON_EditClick(), "edit");

    ZTBatchRecordEditorSlideout *editor = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTBatchRecordEditorSlideout>();
            return editor && editor->isLoaded() && editor->isSettingsLoaded();
        },
        kLimitMs));
    EXPECT_EQ(editor->records().size(), 5);
    QPointer<ZTBatchRecordEditorSlideout> guarded(editor);
    editor->chooseField(QStringLiteral("oplage"));
    editor->setMode(ZTBatchRecordEditorMode::uniform);
    editor->setUniformValue(qint64(250));
    editor->onValidateClick();
    ASSERT_TRUE(waitUntil([&] { return guarded && guarded->isValidated(); }, kLimitMs));
    editor->onSaveClick();
    ASSERT_TRUE(waitUntil([&] { return !guarded; }, kLimitMs)) << "a clean save closes it";
    const FilesStore *files = app->state().services().files;
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::all_of(five.begin(), five.end(), [files](qint64 id) {
                const auto file = files->findById(id);
                return file && file->getField(QStringLiteral("oplage")) == FieldValue(qint64(250));
            });
        },
        kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return m_served->locks.unlocked().size() == 5; }, kLimitMs));
}

} // namespace zt
