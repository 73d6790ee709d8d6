/*
 * Drives the DNA history export dialog against the loopback server, from the choice of dates to
 * the saved file. A click on Export makes one server call; the job's talkbacks then arrive as
 * pushes, which the router puts on the event bus the dialog was given. A talkback with a result
 * leads to a download and the answer "yes", while a failed call, a silent job or a cancel ends in
 * "no". The push stream therefore has to be open before a dialog exports.
 */
#include "application/dialogs/zt_dna_history_export_dialog.h"

#include "application/root/zt_push_router.h"

#include "export_dialog_world.h"

#include "core/edit/zt_record_edit_session.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "protocol/exceptions/corvane_exception.h"
#include "protocol/talkbacks/talkbacks.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zt {

namespace test_dna_history_export_dialog {

using namespace std::chrono_literals;

constexpr qint64 kAnna = 702;
// Milliseconds, 86,400,000 to a day, the unit of the dialog's start and end times.
constexpr qint64 kDay = 24LL * 60 * 60 * 1000;

// The export world, with the server's pushes reaching the bus as the program routes them.
class DnaHistoryExportDialogTest : public ExportDialogWorldTest
{
protected:
    void SetUp() override
    {
        // Has to come first: the router is built on the client and the bus that the base class
        // sets up.
        ExportDialogWorldTest::SetUp();
        m_router = std::make_unique<ZTPushRouter>(*m_client, m_bus);
        m_router->open();
        // The stream opens in its own time. Without this wait a job could send its talkbacks while
        // no stream is there to carry them.
        ASSERT_TRUE(waitUntil([this] { return !m_server.sockets().openStreams().isEmpty(); }));
        // The base class cleared the log before the router opened, so requests made for the stream
        // would otherwise still be in it.
        m_server.clearRequests();
    }

    // Builds the dialog on the fixture's services and shows it. The fixture must outlive the
    // result, because the services are handed over as raw pointers. A test of a silent job passes
    // a short silence, so that it need not sit out the ten seconds.
    std::unique_ptr<ZTDnaHistoryExportDialog> dialog(const QList<qint64> &ids,
                                                     std::chrono::milliseconds silence = 10s)
    {
        ZTDnaHistoryExportDialog::Services services;
        services.client = m_client.get();
        services.files = m_files.get();
        services.bus = &m_bus;
        services.customerId = kPorvelt;
        services.userId = kAnna;
        services.customerName = QStringLiteral("Porvelt");
        services.statusId = QStringLiteral("files");
        services.cancelDelay = 0ms;
        services.silence = silence;
        auto made = std::make_unique<ZTDnaHistoryExportDialog>(ids, services);
        made->show();
        return made;
    }

    // Whether the wait succeeded is not checked here: if no answer came, the optional is still
    // empty and the caller's comparison with a text fails.
    static std::optional<QString> answerOf(ZTDnaHistoryExportDialog &dialog)
    {
        waitUntil([&] { return dialog.answer().value().has_value(); });
        return dialog.answer().value();
    }

    // Writes the value into the edit session and then calls the dialog's change handler itself, as
    // this is the step after which the dates and the day count are compared.
    static void choose(ZTDnaHistoryExportDialog &dialog, const QString &field,
                       const FieldValue &value)
    {
        ASSERT_NE(dialog.container()->session(), nullptr);
        dialog.container()->session()->setValue(field, value);
        dialog.ON_ValueChanged();
    }

    // Gives -1 when the field holds something other than a qint64, a value that can't be mistaken
    // for a present-day time.
    static qint64 sessionTime(ZTDnaHistoryExportDialog &dialog, const QString &field)
    {
        const FieldValue value = dialog.container()->session()->value(field);
        const qint64 *time = std::get_if<qint64>(&value);
        return time ? *time : -1;
    }

    QList<RecordedRequest> historyCalls() const
    {
        return m_server.calls(QStringLiteral("corvaneDnaUtilities"),
                              QStringLiteral("getHistoryChanges"));
    }

    // As a member of the derived class it is destroyed before the client and the bus of the base
    // class, to which it was given references.
    std::unique_ptr<ZTPushRouter> m_router;
};

TEST_F(DnaHistoryExportDialogTest, ADateChangeSwapsTheDaysAndCountsThem)
{
    const auto made = dialog({});
    EXPECT_TRUE(made->dayCountText()->text().isEmpty());
    const qint64 start = made->start();
    // The new end lies 86,401,000 ms before the start, so the range is upside down and the dialog
    // has to swap the two. The dates are then a day and a second apart, which counts as "2 Days".
    choose(*made, QStringLiteral("end"), start - kDay - 1000);
    EXPECT_EQ(made->start(), start - kDay - 1000);
    EXPECT_EQ(made->end(), start);
    // The swap must reach the edit session too, or the date fields would go on showing the old
    // order.
    EXPECT_EQ(sessionTime(*made, QStringLiteral("start")), start - kDay - 1000);
    EXPECT_EQ(sessionTime(*made, QStringLiteral("end")), start);
    EXPECT_EQ(made->dayCountText()->text(), QStringLiteral("2 Days"));
    // A cleared date counts as now.
    choose(*made, QStringLiteral("start"), qint64(0));
    // The test can't know the exact "now" the dialog used, but it can't be earlier than the start
    // read above. Both dates are now moments apart, and the count is still 1, not 0.
    EXPECT_GE(sessionTime(*made, QStringLiteral("start")), start);
    EXPECT_EQ(made->dayCountText()->text(), QStringLiteral("1 Day"));
    EXPECT_FALSE(made->exportButton()->isDisabledButton());
}

// The server's talkbacks to the job's address until the one with the file; the file saved
// under the server's name, and "yes".
TEST_F(DnaHistoryExportDialogTest, ExportFollowsTheJobThenSavesItsFile)
{
    struct Case
    {
        QList<qint64> ids;
        QString selection;
        QString extension;
    };
    // No ids means no selection: the text is empty and hidden, and the call carries an empty list.
    // With 1040 and 1041 the text is "2 Selected, " and both ids are sent.
    const QList<Case> cases{{{}, QString(), QStringLiteral("tsv")},
                            {{1040, 1041}, QStringLiteral("2 Selected, "), QStringLiteral("html")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selection.toStdString());
        m_server.clearRequests();
        const auto made = dialog(c.ids);
        // Asks whether the text would show once the dialog does, so the check doesn't depend on
        // the window really being on screen.
        EXPECT_EQ(made->selectionText()->isVisibleTo(made.get()), !c.ids.isEmpty());
        EXPECT_EQ(made->selectionText()->text(), c.selection);
        choose(*made, QStringLiteral("fileExtension"), c.extension);
        // Both cases save into the same folder, so the files already there are noted and taken off
        // the listing later.
        const QStringList before = downloaded();
        made->ON_ExportClick();
        // Read straight after the click, before the test waits for anything: Export is shut
        // against a second click, Cancel stays open and the progress area appears.
        EXPECT_TRUE(made->exportButton()->isDisabledButton());
        EXPECT_FALSE(made->cancelButton()->isDisabledButton());
        EXPECT_TRUE(made->progressArea()->isVisibleTo(made.get()));
        EXPECT_EQ(answerOf(*made), QStringLiteral("yes"));
        // The last talkback's progress, never the foreign job's.
        EXPECT_EQ(made->progressMessage()->text(), QStringLiteral("Done"));
        EXPECT_DOUBLE_EQ(made->progressBar()->fraction(), 1.0);

        const QList<RecordedRequest> calls = historyCalls();
        // The log was cleared at the top of the loop, so exactly one call belongs to this case.
        ASSERT_EQ(calls.size(), 1);
        const RecordedRequest &call = calls.first();
        EXPECT_EQ(call.argument(u"customerId").toInt(), kPorvelt);
        EXPECT_EQ(call.argument(u"userId").toInt(), kAnna);
        QList<qint64> ids;
        for (const JsonValue &id : *call.argument(u"ids").listIf())
            ids << id.toInt();
        EXPECT_EQ(ids, c.ids);
        QStringList fields;
        for (const JsonValue &field : *call.argument(u"fields").listIf())
            fields << field.toString();
        EXPECT_EQ(fields, (QStringList{QStringLiteral("name"), QStringLiteral("filiaalnaam")}));
        EXPECT_EQ(call.argument(u"fileExtension").toString(), c.extension);
        // The fixture made en_GB the default locale, yet the call carries en_US: the process
        // default is not passed on as it stands.
        EXPECT_EQ(call.argument(u"locale").toString(), QStringLiteral("en_US"));
        const QString name = call.argument(u"fileName").toString();
        // Only the two ends are checked: the customer name from the services with "_DNA_", and the
        // chosen extension, as in "Porvelt_DNA_" and ".tsv".
        EXPECT_TRUE(name.startsWith(u"Porvelt_DNA_")) << name.toStdString();
        EXPECT_TRUE(name.endsWith(u'.' + c.extension)) << name.toStdString();
        EXPECT_FALSE(call.argument(u"talkbackAddress").toString().isEmpty());

        QStringList added = downloaded();
        for (const QString &old : before)
            added.removeAll(old);
        // One new file and no more, under the very name that the call asked for.
        EXPECT_EQ(added, QStringList{name});
    }
    EXPECT_TRUE(m_errorTexts.isEmpty()) << m_errorTexts.join(u'|').toStdString();
}

// A call that fails, or a job whose talkbacks stop before the file: reported, no file, "no".
TEST_F(DnaHistoryExportDialogTest, AFailedCallOrASilentJobIsReportedAndAnswersNo)
{
    struct Case
    {
        const char *what;
        bool failing;
        // Left empty where only the number of errors is checked and not their wording.
        QString reported;
    };
    const QList<Case> cases{
        {"failing call", true, QString()},
        {"silent job", false, QStringLiteral("The history export ended without a file")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases run in one fixture, so the first one's error would spoil the second one's
        // count.
        m_errorTexts.clear();
        m_served->exports.historyWithoutResult = !c.failing;
        if (c.failing)
            m_server.setAnswerSequence(
                QStringLiteral("corvaneDnaUtilities"), QStringLiteral("getHistoryChanges"),
                {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown,
                                                           QStringLiteral("history broke")))});
        // Half a second of silence is enough for the dialog to give the job up.
        const auto made = dialog({1040}, 500ms);
        made->ON_ExportClick();
        EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
        EXPECT_TRUE(downloaded().isEmpty());
        // Exactly one, so the same failure may not be reported twice on its way through the
        // dialog.
        EXPECT_EQ(m_errorTexts.size(), 1) << m_errorTexts.join(u'|').toStdString();
        if (!c.reported.isEmpty())
            EXPECT_EQ(m_errorTexts, QStringList{c.reported});
    }
}

// Cancel stays enabled while the job runs; what the job says after it is no longer followed.
TEST_F(DnaHistoryExportDialogTest, CancelWhileTheJobRunsAnswersNoAndFetchesNothing)
{
    // Holds the job back long enough for the cancel to fall between its first progress and its
    // result.
    m_served->exports.historyLead = 200ms;
    bool resultPushed = false;
    // Listens on the bus the router feeds, beside the dialog. It proves that the result did arrive
    // after the cancel; without it the unchanged progress text could simply mean that nothing had
    // come yet.
    const ZTEventBusSubscription pushes = m_bus.listen<CorvaneDnaGetHistoryChangesTalkback>(
        nullptr, [&resultPushed](const CorvaneDnaGetHistoryChangesTalkback &talkback) {
            // Once true it stays true, even if a later talkback carries no result.
            resultPushed = resultPushed || talkback.result.has_value();
        });
    const auto made = dialog({1040});
    made->ON_ExportClick();
    // Cancelling only after this text appears makes sure that the dialog was already following the
    // job.
    ASSERT_TRUE(waitUntil(
        [&] { return made->progressMessage()->text() == QStringLiteral("Collecting changes"); }));
    ASSERT_FALSE(made->cancelButton()->isDisabledButton());
    made->ON_CancelClick();
    EXPECT_TRUE(made->cancelButton()->isDisabledButton());
    EXPECT_EQ(answerOf(*made), QStringLiteral("no"));
    ASSERT_TRUE(waitUntil([&] { return resultPushed; }));
    // Had the dialog still followed the job, the result would have moved the text on from here.
    EXPECT_EQ(made->progressMessage()->text(), QStringLiteral("Collecting changes"));
    EXPECT_TRUE(downloaded().isEmpty());
    EXPECT_TRUE(m_errorTexts.isEmpty()) << m_errorTexts.join(u'|').toStdString();
}

} // namespace test_dna_history_export_dialog

} // namespace zt
