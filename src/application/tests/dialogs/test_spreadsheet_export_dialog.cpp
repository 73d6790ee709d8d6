/*
 * Drives the spreadsheet export dialog against the test server and checks the request it sends,
 * the file that lands in the download folder and the answer it gives. A test makes its dialog
 * through the fixture, sets fields in the form's session where it needs to, exports or cancels,
 * and then waits for the answer. Server, download folder and collected error texts belong to the
 * fixture and outlast a single dialog, so a test looping over cases has to tell its own requests
 * and files from earlier ones.
 */
#include "application/dialogs/zt_spreadsheet_export_dialog.h"

#include "export_dialog_world.h"

#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace zt {

namespace test_spreadsheet_export_dialog {

using namespace std::chrono_literals;
using Kind = ZTSpreadsheetExportOptions::Kind;

// The dialog over the spring folder's three files (or three users).
class SpreadsheetExportDialogTest : public ExportDialogWorldTest
{
protected:
    // The caller owns the dialog, and a looping test makes a new one for each case. The filtered
    // list holds one id of the three, so the ids in the request show which list was used.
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
        // Cancelling need not hold up a test, so its delay is zero; the answer is still waited for
        // through answerOf.
        services.cancelDelay = 0ms;
        auto made = std::make_unique<ZTSpreadsheetExportDialog>(inputs, services);
        made->show();
        return made;
    }

    // Sets the form's field as a user would and lets the dialog hear it.
    static void choose(ZTSpreadsheetExportDialog &dialog, const QString &field,
                       const FieldValue &value)
    {
        // A failed ASSERT leaves only this helper, which must return void for it. The test itself
        // would go on with the field unchanged.
        ASSERT_NE(dialog.container()->session(), nullptr);
        dialog.container()->session()->setValue(field, value);
        dialog.ON_ValueChanged();
    }

    // The result of the wait is not looked at: after a time-out the value is still empty, which
    // equals neither "yes" nor "no", so the caller's comparison fails.
    static std::optional<QString> answerOf(ZTSpreadsheetExportDialog &dialog)
    {
        waitUntil([&] { return dialog.answer().value().has_value(); });
        return dialog.answer().value();
    }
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
    // The filtered switch decides between the two id lists: off sends 501, 502 and 503 and counts
    // "3 Rows", on sends 501 alone and counts "1 Row" in the singular. The kind decides the
    // endpoint and the name of the ids argument.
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
        // Requests of the previous case are dropped, so that exactly one export call can be
        // expected below.
        m_server.clearRequests();
        const auto made = dialog(c.kind);
        choose(*made, QStringLiteral("filtered"), c.filtered);
        choose(*made, QStringLiteral("fileExtension"), c.extension);
        EXPECT_EQ(made->countsText(), c.counts);
        const QString name = made->fileName();
        EXPECT_TRUE(name.startsWith(c.kind == Kind::files ? u"Porvelt_files_Voorjaar_"
                                                          : u"Porvelt_users_"));
        EXPECT_TRUE(name.endsWith(u'.' + c.extension));
        // Files of earlier cases stay in the folder. Taking this list away from the later one
        // leaves the file of this case.
        const QStringList before = downloaded();
        made->ON_ExportClick();
        // Both buttons are checked before any waiting, while the export is still under way.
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
        // The comparison below cuts eight characters from the end. With "tsv" those are the four
        // of ".tsv" and four before it, with "html" or "xlsx" the five of the extension and three
        // before it, so three digits of milliseconds are gone in either case.
        ASSERT_EQ(added.size(), 1);
        // The name is made again at Export: the same but for the milliseconds.
        EXPECT_EQ(added.first().left(name.size() - 8), name.left(name.size() - 8));
        EXPECT_TRUE(added.first().endsWith(u'.' + c.extension));
        // Only the tsv file is plain text with tabs, so its rows can be searched for directly; the
        // other two formats are checked by name alone.
        if (c.extension == u"tsv") {
            QFile file(QDir(m_downloads.path()).filePath(added.first()));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(text.contains(u"501\tfolder-voorjaar.pdf\n")) << text.toStdString();
            EXPECT_TRUE(text.contains(u"503\thero-tulpen.jpg\n")) << text.toStdString();
        }
    }
    // Checked once after the loop, since none of the cases clears the error texts.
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
    // A false reportedAsText means that the error texts are not compared for that case, not that
    // none are expected.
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
        // Set before the dialog is made, so the single export call of this case meets this reply.
        m_server.setAnswerSequence(QStringLiteral("corvaneFilePersister"), QStringLiteral("export"),
                                   {c.reply});
        const auto made = dialog(Kind::files);
        made->ON_ExportClick();
        // For the stalled reply the answer comes only after the call has timed out, so the wait
        // inside answerOf has to outlast that time-out.
        EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
        // The folder must stay empty through all three cases, as nothing is removed between them.
        EXPECT_TRUE(downloaded().isEmpty());
        if (c.reportedAsText)
            EXPECT_EQ(m_errorTexts, QStringList{QStringLiteral("Nothing to download")});
    }
}

TEST_F(SpreadsheetExportDialogTest, CancelAnswersNoAndSendsNothing)
{
    const auto made = dialog(Kind::users);
    made->cancel();
    // The button is off as soon as cancel returns, before the answer has been waited for.
    EXPECT_TRUE(made->exportButton()->isDisabledButton());
    EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
    // A busy dialog takes no second answer: Export starts nothing.
    made->ON_ExportClick();
    EXPECT_TRUE(
        m_server.calls(QStringLiteral("corvaneUserPersister"), QStringLiteral("export")).isEmpty());
}

} // namespace test_spreadsheet_export_dialog

} // namespace zt
