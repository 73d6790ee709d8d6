#include "application/dialogs/zt_spreadsheet_export_dialog.h"

#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "test_server/served_fixtures.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zt {

namespace test_spreadsheet_export_dialog {

using namespace std::chrono_literals;
using Kind = ZTSpreadsheetExportOptions::Kind;

constexpr qint64 kPorvelt = 2;

// Anna of the demo tenant signed in over a loopback server, a downloads folder of the test's
// own and the dialog over the spring folder's three files (or three users).
class SpreadsheetExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_keys.isValid() && m_downloads.isValid());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
        SessionKeyStore::Options keys;
        keys.useSecretStore = false;
        keys.fileFolder = m_keys.path();
        Client::Options options;
        // A stalled call ends with this.
        options.timeouts.connection = 2s;
        options.timeouts.answer = 2s;
        options.timeouts.firstMessage = 2s;
        m_client = std::make_unique<Client>(
            m_server.address(), std::make_shared<SessionKeyStore>(keys),
            [](const std::exception &, const QString &) {}, options);
        m_sessions = std::make_unique<ZTSessionManager>(*m_client);
        ASSERT_TRUE(runTask(m_sessions->signInWithEmail(QStringLiteral("anna@porvelt.example"),
                                                        QStringLiteral("demo-anna-102")))
                        .success);
        m_files = std::make_unique<FileIo>(
            m_bus, FileIo::Options{.downloadsFolder = [this] { return m_downloads.path(); }});
        m_errors = m_bus.listen<SimpleErrorEvent>(
            nullptr, [this](const SimpleErrorEvent &event) { m_errorTexts << event.message; });
        m_server.clearRequests();
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    }

    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    std::unique_ptr<ZTSpreadsheetExportDialog> dialog(Kind kind)
    {
        ZTSpreadsheetExportOptions::Inputs inputs;
        inputs.kind = kind;
        inputs.filteredIds = {501};
        inputs.allIds = {501, 502, 503};
        inputs.listFields = {QStringLiteral("name")};
        ZTSpreadsheetExportDialog::Services services;
        services.client = m_client.get();
        services.files = m_files.get();
        services.bus = &m_bus;
        services.customerId = kPorvelt;
        services.customerName = QStringLiteral("Porvelt");
        services.folderName = QStringLiteral("Voorjaar");
        services.statusId = QStringLiteral("files");
        services.cancelDelay = 0ms;
        auto made = std::make_unique<ZTSpreadsheetExportDialog>(inputs, services);
        made->show();
        return made;
    }

    // Sets the form's field as a user would and lets the dialog hear it.
    static void choose(ZTSpreadsheetExportDialog &dialog, const QString &field,
                       const FieldValue &value)
    {
        ASSERT_NE(dialog.container()->session(), nullptr);
        dialog.container()->session()->setValue(field, value);
        dialog.ON_ValueChanged();
    }

    static std::optional<QString> answerOf(ZTSpreadsheetExportDialog &dialog)
    {
        waitUntil([&] { return dialog.answer().value().has_value(); });
        return dialog.answer().value();
    }

    QStringList downloaded() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

    const QLocale m_savedLocale;
    QTemporaryDir m_keys;
    QTemporaryDir m_downloads;
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<ZTSessionManager> m_sessions;
    ZTEventBus m_bus;
    std::unique_ptr<FileIo> m_files;
    ZTEventBusSubscription m_errors;
    QStringList m_errorTexts;
};

TEST_F(SpreadsheetExportDialogTest, ExportSendsTheChosenIdsAndSavesTheServersFile)
{
    struct Case
    {
        Kind kind;
        bool filtered;
        QString extension;
        QString endpoint;
        QString idsKey;
        QList<qint64> sent;
        QString counts;
    };
    const QList<Case> cases{
        {Kind::files,
         false,
         QStringLiteral("tsv"),
         QStringLiteral("corvaneFilePersister"),
         QStringLiteral("fileIds"),
         {501, 502, 503},
         QStringLiteral("3 Rows, 0 Fields")},
        {Kind::files,
         true,
         QStringLiteral("html"),
         QStringLiteral("corvaneFilePersister"),
         QStringLiteral("fileIds"),
         {501},
         QStringLiteral("1 Row, 0 Fields")},
        {Kind::users,
         true,
         QStringLiteral("xlsx"),
         QStringLiteral("corvaneUserPersister"),
         QStringLiteral("userIds"),
         {501},
         QStringLiteral("1 Row, 0 Fields")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension.toStdString());
        m_server.clearRequests();
        const auto made = dialog(c.kind);
        choose(*made, QStringLiteral("filtered"), c.filtered);
        choose(*made, QStringLiteral("fileExtension"), c.extension);
        EXPECT_EQ(made->countsText(), c.counts);
        const QString name = made->fileName();
        EXPECT_TRUE(name.startsWith(c.kind == Kind::files ? u"Porvelt_files_Voorjaar_"
                                                          : u"Porvelt_users_"));
        EXPECT_TRUE(name.endsWith(u'.' + c.extension));
        const QStringList before = downloaded();
        made->ON_ExportClick();
        EXPECT_TRUE(made->exportButton()->isDisabledButton());
        EXPECT_TRUE(made->cancelButton()->isDisabledButton());
        EXPECT_EQ(answerOf(*made), QStringLiteral("yes"));

        const QList<RecordedRequest> calls = m_server.calls(c.endpoint, QStringLiteral("export"));
        ASSERT_EQ(calls.size(), 1);
        QList<qint64> ids;
        for (const JsonValue &id : *calls.first().argument(c.idsKey).listIf())
            ids << id.toInt();
        EXPECT_EQ(ids, c.sent);
        EXPECT_EQ(calls.first().argument(u"fileExtension").toString(), c.extension);
        EXPECT_EQ(calls.first().argument(u"customerId").toInt(), kPorvelt);
        EXPECT_TRUE(calls.first().argument(u"withSelectedFields").listIf()->empty());
        EXPECT_EQ(calls.first().argument(u"headers").listIf()->size(), 3u);

        QStringList added = downloaded();
        for (const QString &old : before)
            added.removeAll(old);
        ASSERT_EQ(added.size(), 1);
        // The name is made again at Export: the same but for the milliseconds.
        EXPECT_EQ(added.first().left(name.size() - 8), name.left(name.size() - 8));
        EXPECT_TRUE(added.first().endsWith(u'.' + c.extension));
        if (c.extension == u"tsv") {
            QFile file(QDir(m_downloads.path()).filePath(added.first()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(text.contains(u"501\tfolder-voorjaar.pdf\n")) << text.toStdString();
            EXPECT_TRUE(text.contains(u"503\thero-tulpen.jpg\n")) << text.toStdString();
        }
    }
    EXPECT_TRUE(m_errorTexts.isEmpty());
}

// A failed call, an empty answer or one that never comes: reported where it is not a time-out,
// no file, and "no" (the export did not happen).
TEST_F(SpreadsheetExportDialogTest, AFailureIsReportedAndAnswersNo)
{
    struct Case
    {
        const char *what;
        HttpReply reply;
        bool reportedAsText;
    };
    const QList<Case> cases{
        {"fail",
         answers::serverException(
             CorvaneException(CorvaneExceptionEnum::unknown, QStringLiteral("export broke"))),
         false},
        {"null", answers::nullResult(), true},
        {"stall", answers::stall(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_errorTexts.clear();
        m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"), QStringLiteral("export"),
                                   {c.reply});
        const auto made = dialog(Kind::files);
        made->ON_ExportClick();
        EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
        EXPECT_TRUE(downloaded().isEmpty());
        if (c.reportedAsText)
            EXPECT_EQ(m_errorTexts, QStringList{QStringLiteral("Nothing to download")});
    }
}

TEST_F(SpreadsheetExportDialogTest, CancelAnswersNoAndSendsNothing)
{
    const auto made = dialog(Kind::users);
    made->cancel();
    EXPECT_TRUE(made->exportButton()->isDisabledButton());
    EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
    // A busy dialog takes no second answer: Export starts nothing.
    made->ON_ExportClick();
    EXPECT_TRUE(
        m_server.calls(QStringLiteral("corvaneUserPersister"), QStringLiteral("export")).isEmpty());
}

} // namespace test_spreadsheet_export_dialog

} // namespace zt
