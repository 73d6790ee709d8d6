/*
 * Runs the upload dialog and the deleting dialogs as real widgets against the loopback server and
 * checks what they allow, show and report at each stage. Uploads start from files written to a
 * temporary folder and dropped as Qt events. The work is asynchronous, so tests wait on a dialog's
 * state and drain the microtasks before they read the messages gathered from the bus. Where a
 * stage would pass too quickly to be seen, a held server reply or an open ZTCompletion stops the
 * dialog halfway.
 */
#include "../../../widgets/tests/signed_in_widget_test.h"

#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/zt_font_availability_model.h"
#include "core/stores/folders_store.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>

namespace zt {
namespace {

constexpr qint64 kUploadVoorjaar = 402; // Porvelt's "Campagnes/Voorjaar 2027"
const QString kUploadStorage = u"corvaneStorage"_qs;

class DrawerDialogsTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        ASSERT_TRUE(m_local.isValid());
        m_fonts = std::make_unique<ZTFontRegistry>(*m_client);
        // The scope gets raw pointers and the fixture keeps the ownership. Both are registered
        // here, before a test makes its first dialog.
        m_scope->provideExternal<ZTFontRegistry>(m_fonts.get());
        m_scope->provideExternal<ZTFontAvailabilityModel>(&m_availability);
        // Three kinds of event feed one list, so comparing the whole list also shows that no
        // second message of another kind came along.
        m_alerts = m_bus.listen<AlertEvent>(
            m_host.get(), [this](const AlertEvent &e) { said.append(e.message); });
        m_oks = m_bus.listen<SimpleOkEvent>(
            m_host.get(), [this](const SimpleOkEvent &e) { said.append(e.message); });
        m_warnings = m_bus.listen<SimpleWarningEvent>(
            m_host.get(), [this](const SimpleWarningEvent &e) { said.append(e.message); });
    }
    void TearDown() override
    {
        // Lets queued work finish while the objects it may use still exist.
        drainMicrotasks();
        SignedInWidgetTest::TearDown();
        // Only after the base class has torn down, because the scope was given a raw pointer to
        // the registry.
        m_fonts.reset();
    }

    // The host owns the dialog. The pauses are cut to a millisecond so that a test doesn't wait
    // them out.
    ZTFileUploadDialog *uploadDialog(qint64 targetId)
    {
        auto *dialog = new ZTFileUploadDialog(context(),
                                              {.targetId = targetId,
                                               .dropPause = std::chrono::milliseconds(1),
                                               .browsePause = std::chrono::milliseconds(1)},
                                              m_host.get());
        dialog->show();
        return dialog;
    }
    // Writes a real file for the dialog to read. The QFile closes when the method returns, so the
    // bytes are on disk before the path is used.
    QString local(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_local.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // A drop as a file manager sends it: text/uri-list, entered and then dropped.
    static bool dropOn(QWidget &target, const QStringList &paths)
    {
        // Each path becomes an encoded file URL closed by CR LF, the form of text/uri-list; a
        // space in a name travels as %20.
        QByteArray list;
        for (const QString &path : paths)
            list += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
        QMimeData data;
        data.setData(u"text/uri-list"_qs, list);
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A Qt target says on entry whether it takes the data, so the enter event goes before the
        // drop. sendEvent handles each event before it returns, which is why the mime data may
        // live on the stack.
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &dropped);
        // Tells whether the target took the drop; callers assert it, as nothing would be uploaded
        // otherwise.
        return dropped.isAccepted();
    }
    static QStringList texts(const QList<QLabel *> &labels)
    {
        QStringList out;
        for (const QLabel *label : labels)
            out.append(label->text());
        return out;
    }

    QTemporaryDir m_local;
    std::unique_ptr<ZTFontRegistry> m_fonts;
    ZTFontAvailabilityModel m_availability;
    QStringList said;

private:
    ZTEventBusSubscription m_alerts;
    ZTEventBusSubscription m_oks;
    ZTEventBusSubscription m_warnings;
};

TEST_F(DrawerDialogsTest, TheLogLineSaysWhatBecameOfEachFile)
{
    CorvaneStorageDescriptionResult stored;
    // The server stored the file under another name than it had locally, and the log line has to
    // show the last part of this path: "flyer (1).pdf", not "flyer.pdf".
    stored.pathFragment = u"2/Campagnes/Voorjaar 2027/flyer (1).pdf"_qs;
    struct Case
    {
        const char *what;
        UploadResponse response;
        QString text;
        std::optional<QColor> color;
    };
    const QString b = u"\u2022\u2002"_qs;
    // With a limit of 1000 the size is looked at first: 2000 is too large. Of the files that fit,
    // a success with a stored result is an upload, a success without one was skipped, and a
    // failure was rejected.
    const Case cases[] = {
        {"too large",
         {false, u"/home/ann/big.pdf"_qs, 0, 2000, std::nullopt},
         b + u"big.pdf: File too large (2.0 KB). Maximum size is 1.0 KB"_qs,
         ZTFileUploadDialog::red()},
        {"stored under the server's name",
         {true, u"/home/ann/flyer.pdf"_qs, 9, 10, stored},
         b + u"flyer (1).pdf"_qs,
         std::nullopt},
        {"skipped",
         {true, u"/home/ann/flyer.pdf"_qs, 0, 10, std::nullopt},
         b + u"flyer.pdf: File upload skipped"_qs,
         ZTFileUploadDialog::amber()},
        {"rejected",
         {false, u"C:\\ann\\x.pdf"_qs, 0, 10, std::nullopt},
         b + u"x.pdf: File upload rejected"_qs,
         ZTFileUploadDialog::red()},
    };
    QList<UploadResponse> all;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTFileUploadDialog::LogLine line =
            ZTFileUploadDialog::logLine(c.response, 1000, ApplicationText::current());
        // Only the last part of the name is shown, whichever separator it uses: "C:\ann\x.pdf"
        // gives "x.pdf" just as "/home/ann/big.pdf" gives "big.pdf".
        EXPECT_EQ(line.text, c.text);
        // No colour means an ordinary upload; only the lines that need attention carry one.
        EXPECT_EQ(line.color, c.color);
        all.append(c.response);
    }
    // Uploaded, skipped and rejected, in that order. The file that was too large counts as
    // rejected, which makes two.
    EXPECT_EQ(ZTFileUploadDialog::countsOf(all, 1000), (ZTFileUploadDialog::Counts{1, 1, 2}));
}

TEST_F(DrawerDialogsTest, WithoutATargetOnlyCloseIsOffered)
{
    ZTFileUploadDialog *dialog = uploadDialog(0);
    // Waiting for the limit first shows that the controls stay shut for want of a target and not
    // because the limit is still unknown.
    ASSERT_TRUE(waitUntil([&] { return dialog->isLimitKnown(); }));
    EXPECT_EQ(dialog->targetText()->text(), u"--"_qs);
    EXPECT_FALSE(dialog->takesFiles());
    EXPECT_FALSE(dialog->dropArea()->desktop()->isShown());
    EXPECT_TRUE(dialog->browseButton()->desktop()->isDisabled());
    EXPECT_FALSE(dialog->closeButton()->isHidden());
    EXPECT_TRUE(dialog->cancelButton()->isHidden());
    // An empty log still has one line, the placeholder, so a count of the lines is no count of
    // files.
    EXPECT_EQ(texts(dialog->logLines()), QStringList{u"--"_qs});
    EXPECT_EQ(dialog->logLabel()->text(), u"Files"_qs);
}

// Nothing is taken before the server's limit is known; a failure to learn it is shown and
// keeps the controls shut. A folder the store does not hold still takes the uploads.
TEST_F(DrawerDialogsTest, FilesAreTakenOnlyOnceTheLimitIsKnown)
{
    std::function<void()> send;
    HttpReply held{200, QByteArrayLiteral("5000")};
    // The server hands over the function that sends the reply instead of sending it. While send is
    // empty the request hasn't arrived; once it is set, the dialog is waiting for the limit.
    held.hold = [&send](std::function<void()> s) { send = std::move(s); };
    m_server.setAnswerSequence(kUploadStorage, u"maximumUploadContentLength"_qs, {held});
    ZTFileUploadDialog *dialog = uploadDialog(kUploadVoorjaar);
    ASSERT_TRUE(waitUntil([&] { return bool(send); }));
    EXPECT_FALSE(dialog->takesFiles());
    EXPECT_FALSE(dialog->dropArea()->desktop()->isShown());
    // Either way of keeping the button from the user will do.
    EXPECT_TRUE(dialog->browseButton()->isHidden() || !dialog->browseButton()->isEnabled());
    EXPECT_EQ(dialog->targetText()->text(), u"--"_qs) << "the store holds no such folder";
    send();
    ASSERT_TRUE(waitUntil([&] { return dialog->isLimitKnown(); }));
    EXPECT_TRUE(dialog->takesFiles());
    EXPECT_TRUE(dialog->dropArea()->desktop()->isShown());
    EXPECT_FALSE(dialog->browseButton()->desktop()->isDisabled());
    // The units go by thousands: 5000 bytes read as 5.0 KB, not 4.9.
    EXPECT_EQ(dialog->sizeText()->text(), u"Maximum upload size is 5.0 KB per file"_qs);

    // The second dialog asks for the limit again, so it meets this failure although the first one
    // succeeded.
    m_server.setAnswerSequence(
        kUploadStorage, u"maximumUploadContentLength"_qs,
        {answers::serverException(CorvaneException(CorvaneExceptionEnum::unknown, u"x"_qs))});
    ZTFileUploadDialog *failed = uploadDialog(kUploadVoorjaar);
    // Waits on the text and not on isLimitKnown(), since the limit isn't learned here.
    ASSERT_TRUE(waitUntil([&] {
        return failed->sizeText()->text() == u"The maximum upload size could not be read"_qs;
    }));
    EXPECT_FALSE(failed->takesFiles());
    EXPECT_FALSE(failed->dropArea()->desktop()->isShown());
}

TEST_F(DrawerDialogsTest, ADropUploadsEachFileLogsItAndEndsWithTheCounts)
{
    // Set before the dialog is made, because the dialog asks for the limit on its own.
    m_served->uploads.maximumUploadContentLength = 100;
    ZTFileUploadDialog *dialog = uploadDialog(kUploadVoorjaar);
    ASSERT_TRUE(waitUntil([&] { return dialog->takesFiles(); }));
    // Sizes of 5, 0 and 200 bytes against a limit of 100: an ordinary file, an empty one that must
    // still be uploaded, and one that is refused.
    const QStringList files{local(u"drop-a.pdf"_qs, "first"), local(u"drop-leeg.txt"_qs, ""),
                            local(u"drop-groot.pdf"_qs, QByteArray(200, 'x'))};
    ASSERT_TRUE(dropOn(*dialog->dropArea()->desktop(), files));
    // No event loop has run since the drop, so these checks see the state that the drop itself
    // set: the batch is running, its options are locked, and Cancel has taken the place of Close.
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_FALSE(dialog->skipExistingBox()->isEnabled());
    EXPECT_TRUE(dialog->closeButton()->isHidden());
    EXPECT_FALSE(dialog->cancelButton()->isHidden());
    ASSERT_TRUE(waitUntil([&] { return !dialog->isProcessing(); }));
    EXPECT_EQ(texts(dialog->logLines()),
              (QStringList{u"\u2022\u2002drop-a.pdf"_qs, u"\u2022\u2002drop-leeg.txt"_qs,
                           u"\u2022\u2002drop-groot.pdf: File too large (200 B). Maximum size "
                           u"is 100 B"_qs}));
    // The refused file counts as dealt with too, or the progress would stop at 2.
    EXPECT_EQ(dialog->progressText()->text(), u"3 / 3"_qs);
    EXPECT_EQ(m_served->uploads.object(u"2/Campagnes/Voorjaar 2027/drop-a.pdf"_qs),
              QByteArrayLiteral("first"));
    // The closing message comes through queued work, so it is read only after that has run.
    drainMicrotasks();
    EXPECT_EQ(said, QStringList{u"Ready: 2 uploaded, 0 skipped, 1 rejected"_qs});
    EXPECT_FALSE(dialog->closeButton()->isHidden());
}

TEST_F(DrawerDialogsTest, TheStepAfterEachFileRunsInOrderAndTheBatchEndsAfterTheLast)
{
    QStringList steps;
    // The step captures this by value, yet completing the test's own copy releases it: the copies
    // share one state.
    ZTCompletion first;
    auto *dialog = new ZTFileUploadDialog(
        context(),
        {.targetId = kUploadVoorjaar,
         .uploadStep = [&steps, first](UploadResponse response) -> QCoro::Task<> {
             steps.append(u"start "_qs + QFileInfo(response.name).fileName());
             // Only the first step waits. At its start the list holds one entry; when the second
             // begins it holds three.
             if (steps.size() == 1)
                 co_await first;
             steps.append(u"end "_qs + QFileInfo(response.name).fileName());
         },
         .dropPause = std::chrono::milliseconds(1),
         .browsePause = std::chrono::milliseconds(1)},
        m_host.get());
    dialog->show();
    ASSERT_TRUE(waitUntil([&] { return dialog->takesFiles(); }));
    ASSERT_TRUE(dropOn(*dialog->dropArea()->desktop(),
                       {local(u"step-1.pdf"_qs, "1"), local(u"step-2.pdf"_qs, "2")}));
    // Two entries mean that both uploads are done, so from here on only the held step can keep the
    // batch open.
    ASSERT_TRUE(waitUntil([&] { return dialog->fileInfo().size() == 2; }));
    drainMicrotasks();
    // Both files are up, the first step still runs: the batch has not ended.
    EXPECT_EQ(steps, QStringList{u"start step-1.pdf"_qs});
    EXPECT_TRUE(dialog->isProcessing());
    EXPECT_TRUE(dialog->closeButton()->isHidden());
    EXPECT_TRUE(said.isEmpty());
    first.complete();
    ASSERT_TRUE(waitUntil([&] { return !dialog->isProcessing(); }));
    // The second step begins only after the first has ended, although its file was up long before.
    EXPECT_EQ(steps, (QStringList{u"start step-1.pdf"_qs, u"end step-1.pdf"_qs,
                                  u"start step-2.pdf"_qs, u"end step-2.pdf"_qs}));
    drainMicrotasks();
    EXPECT_EQ(said, QStringList{u"Ready: 2 uploaded, 0 skipped, 0 rejected"_qs});
    EXPECT_FALSE(dialog->closeButton()->isHidden());
}

TEST_F(DrawerDialogsTest, CancelOnTheLastFileEndsWithUploadCancelledAndCloseReloadsFonts)
{
    int fontLoads = 0;
    // Declared after the counter it writes to, so the subscription ends first when the test
    // returns.
    const ZTEventBusSubscription loads = m_bus.listen<FontsToLoadEvent>(
        m_host.get(), [&](const FontsToLoadEvent &) { ++fontLoads; });
    ZTFileUploadDialog *dialog = uploadDialog(kUploadVoorjaar);
    ASSERT_TRUE(waitUntil([&] { return dialog->takesFiles(); }));
    const QStringList files{local(u"cancel-1.pdf"_qs, "1"), local(u"cancel-2.pdf"_qs, "2")};
    ASSERT_TRUE(dropOn(*dialog->dropArea()->desktop(), files));
    // Current is 2 while only one file is finished: the second upload is under way, which is the
    // moment the cancel is meant to hit.
    ASSERT_TRUE(waitUntil([&] { return dialog->current() == 2; }));
    ASSERT_EQ(dialog->fileInfo().size(), 1) << "the last file is under way";
    dialog->ON_CancelClick();
    EXPECT_FALSE(dialog->cancelButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !dialog->isProcessing(); }));
    drainMicrotasks();
    // The cancel decides the closing message even though no file was left to skip; the counts are
    // not reported.
    EXPECT_EQ(said, QStringList{u"Upload cancelled"_qs});
    EXPECT_EQ(dialog->fileInfo().size(), 2) << "the file under way finished";

    std::optional<bool> closed;
    dialog->answer().onAnswer([&](const bool &value) { closed = value; });
    dialog->ON_CloseClick();
    ASSERT_TRUE(waitUntil([&] { return closed.has_value(); }));
    EXPECT_TRUE(*closed);
    // Deleted before the wait, so the fonts have to be reloaded without the dialog staying alive.
    delete dialog;
    ASSERT_TRUE(waitUntil([&] { return fontLoads > 0; }));
}

TEST_F(DrawerDialogsTest, TheDeletingDialogCountsTheStartedDeletionsAndClosesWithNo)
{
    // The kind's plural, whatever the number.
    const ZTDeletingFilesDialog shops(context(),
                                      {.ids = {1410}, .shops = true, .startWhenShown = false});
    // These three are built only to read their titles; with startWhenShown off they have no
    // deletion to start. An empty id list still gives a title.
    const ZTDeletingFilesDialog files(context(), {.ids = {1410}, .startWhenShown = false});
    const ZTDeletingUsersDialog users(context(), {.ids = {}, .startWhenShown = false});
    EXPECT_EQ(shops.titleText(), u"Delete shops"_qs);
    EXPECT_EQ(files.titleText(), u"Delete files"_qs);
    EXPECT_EQ(users.titleText(), u"Delete users"_qs);

    std::function<void()> send;
    HttpReply held = answers::nullResult();
    // Holds back the answer to the first deletion, so that the cancel falls while it is under way.
    held.hold = [&send](std::function<void()> s) { send = std::move(s); };
    m_server.setAnswerSequence(u"corvaneFilePersister"_qs, u"deleteById"_qs, {held});
    auto *dialog = new ZTDeletingFilesDialog(
        context(), {.ids = {1410, 1411}, .pause = std::chrono::milliseconds(1)}, m_host.get());
    std::optional<QString> answer;
    dialog->answer().onAnswer([&](const QString &value) { answer = value; });
    dialog->show();
    ASSERT_TRUE(waitUntil([&] { return bool(send); }));
    // The file counts as soon as its deletion is sent, so 1410 shows as "1 / 2" before the server
    // has answered.
    EXPECT_EQ(dialog->progressText()->text(), u"1 / 2"_qs) << "counted when it starts";
    dialog->ON_CancelClick();
    // A deletion already sent can't be called back. The dialog goes on processing until the reply
    // comes, and answers only then.
    EXPECT_TRUE(dialog->isProcessing());
    send();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, u"no"_qs);
    // One call only: 1411 was never asked for, because the cancel is heeded before the next file.
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_qs, u"deleteById"_qs).size(), 1);
    drainMicrotasks();
    // The deletion that was running at the cancel did succeed, so it is counted: one of the two.
    EXPECT_EQ(said, QStringList{u"1 of 2 deleted"_qs});
}

} // namespace
} // namespace zt
