/*
 * Runs the file and folder download buttons from press to saved file against a scripted server. A
 * press asks the server for a temporary copy, the answer describes where that copy can be fetched,
 * and FileIo saves it into a temporary folder. The outcome comes back as events on the shared bus,
 * where the fixture counts errors and collects toasts for the tests to compare with the files on
 * disk. ON_Download returns a coroutine task: some tests run it to its end, others hold it while
 * they answer a question or delete the button.
 */
#include "../signed_in_widget_test.h"

#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"
#include "widgets/buttons/zt_download_buttons.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/l10n/widgets_text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "zt_scope_window.h"

namespace zt {
namespace {

const QString kDownloadTempFiles = QStringLiteral("corvaneTempFile");

// The app scope with a FileIo writing into a temporary Downloads folder; the server's
// temporary copies are scripted per test and point at the storage host.
class DownloadButtonsTest : public SignedInWidgetTest
{
protected:
    static constexpr qint64 kCustomer = kPorvelt;
    static constexpr qint64 kUserRecord = 702; // anna's user record

    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        ASSERT_TRUE(m_downloads.isValid());
        m_folder = m_downloads.path();
        FileIo::Options options;
        // The folder is read through the lambda, not copied, so a test can point m_folder
        // elsewhere after FileIo has been built.
        options.downloadsFolder = [this] { return m_folder; };
        m_files = std::make_unique<FileIo>(m_bus, options);
        // The scope is handed a bare pointer; m_files stays the owner, so the object has to live
        // for as long as a button may look it up through the scope.
        m_scope->provideExternal<FileIo>(m_files.get());
        m_scope->provideExternal<IUuidFactory>(&ZTUuidFactory::instance());
        // Simple and fatal errors raise the same counter, so a test that expects zero rules out
        // both kinds.
        m_simple =
            m_bus.listen<SimpleErrorEvent>(&m_bus, [this](const SimpleErrorEvent &) { ++errors; });
        m_fatal =
            m_bus.listen<FatalErrorEvent>(&m_bus, [this](const FatalErrorEvent &) { ++errors; });
        m_toasts = m_bus.listen<PopupNotificationEvent>(
            &m_bus, [this](const PopupNotificationEvent &e) { toasts.append(e); });
    }

    void TearDown() override
    {
        // The order matters: deferred work runs while FileIo still exists, then FileIo goes, and
        // the base fixture, whose bus FileIo was built on, is torn down last.
        drainMicrotasks();
        m_files.reset();
        SignedInWidgetTest::TearDown();
    }

    // The method answers a copy named `name` served with `reply`, or the reply itself.
    void answerCopy(const QString &method, const QString &name, HttpReply served)
    {
        // The server hands out the address first, because the description has to contain it. The
        // address travels as a small JSON text inside a string field, and the whole description is
        // then encoded as the result of the scripted method.
        const QUrl url = m_server.offerDownload(name, std::move(served));
        CorvaneStorageDescriptionResult description;
        description.name = name;
        description.customerId = kCustomer;
        // The size is the same for every copy, whatever its body: "flyer bytes" is 11 bytes long
        // and is still expected to be saved.
        description.fileSize = 10;
        description.uploadDescriptionData =
            QStringLiteral("{\"url\": \"") + url.toString() + QStringLiteral("\"}");
        m_server.setResult(kDownloadTempFiles, method,
                           toWireValue(JsonValue(description.toJson())));
    }

    // With the default end the body is complete; cutOff scripts a transfer that breaks off before
    // its end while the status is still 200.
    static HttpReply bytes(const QByteArray &body,
                           HttpReply::BodyEnd end = HttpReply::BodyEnd::length)
    {
        HttpReply reply{200, body, QByteArrayLiteral("application/octet-stream")};
        reply.bodyEnd = end;
        return reply;
    }

    // Lists the temporary folder itself and not m_folder, so the result means the same when a test
    // has redirected the saving. Subfolders are left out.
    QStringList saved() const { return QDir(m_downloads.path()).entryList(QDir::Files); }

    QTemporaryDir m_downloads;
    QString m_folder; // where FileIo saves
    std::unique_ptr<FileIo> m_files;
    int errors = 0; // the error handler's reports, each an error dialog
    QList<PopupNotificationEvent> toasts;

private:
    ZTEventBusSubscription m_simple;
    ZTEventBusSubscription m_fatal;
    ZTEventBusSubscription m_toasts;
};

TEST_F(DownloadButtonsTest, FileDownloadSavesTheServersCopyThenCallsBack)
{
    answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("flyer.pdf"),
               bytes("flyer bytes"));
    int downloaded = 0;
    testing::ScopeWindow window(*m_scope);
    ZTFileDownloadButton button(
        componentContextOf(window.scope()),
        {.withLabel = true, .onDownloaded = [&] { ++downloaded; }, .fileId = 812}, &window);
    EXPECT_EQ(button.labelText(), WidgetsText::current().downloadLabel());
    // Runs the press to its end; the drain after it lets deferred work, such as a late toast,
    // happen before anything is counted.
    runTask(button.ON_Download());
    drainMicrotasks();

    const QList<RecordedRequest> calls =
        m_server.calls(kDownloadTempFiles, QStringLiteral("createFromFileId"));
    ASSERT_EQ(calls.size(), 1);
    // The button was given no more than the file id; the customer and the user record have to come
    // from the signed-in scope.
    EXPECT_EQ(calls[0].argument(u"customerId").toInt(), kCustomer);
    EXPECT_EQ(calls[0].argument(u"userId").toInt(), kUserRecord);
    EXPECT_EQ(calls[0].argument(u"fileId").toInt(), 812);
    EXPECT_EQ(saved(), QStringList{QStringLiteral("flyer.pdf")});
    EXPECT_EQ(downloaded, 1);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0].message, WidgetsText::current().fileSaved());
    // The copy lives on the storage host: its GET carries no session key.
    for (const RecordedRequest &request : m_server.requests()) {
        if (request.http.verb == "GET") {
            EXPECT_FALSE(request.http.hasHeader("authorization"));
        }
    }
}

// One way for a download to fail. The set-up is a function because the failures sit at different
// places: in the server's answer, in the storage host's reply or in the local folder.
struct DownloadFailureCase
{
    const char *what;
    std::function<void()> script;
    QString toast; // the one report
};

// Each failure is told once, as an error toast, and never as an error dialog; the press ends
// without a callback and with the button usable again.
TEST_F(DownloadButtonsTest, AFailedDownloadIsToastedOnceAndNeverCallsBack)
{
    const WidgetsText &texts = WidgetsText::current();
    const QString notMade = m_downloads.path() + QStringLiteral("/not-a-folder");
    // The cases follow the path of a download. In the first two no copy was described, so the
    // message is a general one; from the third on a name is known and the message has to contain
    // it.
    const QList<DownloadFailureCase> cases{
        {"no copy",
         [this] {
             m_server.setResult(kDownloadTempFiles, QStringLiteral("createFromFileId"),
                                JsonValue());
         },
         texts.nothingToDownload()},
        {"the copy refused",
         [this] {
             m_server.setReply(kDownloadTempFiles, QStringLiteral("createFromFileId"),
                               HttpReply{500, QByteArrayLiteral("boom"), {}});
         },
         texts.couldNotDownload()},
        {"the storage host fails",
         [this] {
             answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("lost.pdf"),
                        HttpReply{500, QByteArrayLiteral("boom"), {}});
         },
         texts.couldNotSaveFileAs(QStringLiteral("lost.pdf"))},
        {"cut off",
         [this] {
             answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("cut.pdf"),
                        bytes("partial", HttpReply::BodyEnd::cutOff));
         },
         texts.couldNotSaveFileAs(QStringLiteral("cut.pdf"))},
        {"name leaving nothing",
         [this] {
             // Nothing of "../" can serve as a file name, so no file is written, and the message
             // repeats the name just as the server gave it.
             answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("../"), bytes("x"));
         },
         texts.couldNotSaveFileAs(QStringLiteral("../"))},
        {"the downloads folder cannot be made",
         [&] {
             // A plain file takes the path where the folder should be made, so creating the folder
             // fails. The file stays on disk after the QFile object is gone, which keeps the path
             // blocked during the press.
             QFile blocker(notMade);
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
             m_folder = notMade;
             answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("kept.pdf"), bytes("x"));
         },
         texts.couldNotSaveDownloadsFolderNotMade(QStringLiteral("kept.pdf"), notMade)},
    };
    for (const DownloadFailureCase &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so scripts, counters and the folder are put back before the
        // next script runs; without this a toast or a redirected folder would carry over.
        m_server.clearScripts();
        errors = 0;
        toasts.clear();
        m_folder = m_downloads.path();
        c.script();
        // Taken after the script, because the last case itself puts a file into the listed folder;
        // an earlier listing would make "not-a-folder" look like a saved download.
        const QStringList before = saved();
        int downloaded = 0;
        testing::ScopeWindow window(*m_scope);
        ZTFileDownloadButton button(componentContextOf(window.scope()),
                                    {.onDownloaded = [&] { ++downloaded; }, .fileId = 3}, &window);
        runTask(button.ON_Download());
        // A second report would come in a deferred task.
        drainMicrotasks();
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts[0].message, c.toast);
        EXPECT_EQ(toasts[0].severity, NotificationSeverity::error);
        EXPECT_FALSE(toasts[0].clientFileLink);
        EXPECT_EQ(errors, 0) << "no error dialog";
        EXPECT_EQ(downloaded, 0);
        EXPECT_FALSE(button.isDisabledButton());
        EXPECT_EQ(saved(), before) << "nothing saved";
    }
}

TEST_F(DownloadButtonsTest, AFileDownloadGoesOnAfterItsButtonIsGone)
{
    answerCopy(QStringLiteral("createFromFileId"), QStringLiteral("kept.pdf"), bytes("kept"));
    int downloaded = 0;
    testing::ScopeWindow window(*m_scope);
    auto *button =
        new ZTFileDownloadButton(componentContextOf(window.scope()),
                                 {.onDownloaded = [&] { ++downloaded; }, .fileId = 4}, &window);
    // The press has begun but no events have run since, so the button is deleted in the middle of
    // its download. The file must still arrive, while the callback given to the button must not be
    // called.
    QCoro::Task<> pressed = button->ON_Download();
    delete button;
    EXPECT_TRUE(waitUntil([&] { return saved() == QStringList{QStringLiteral("kept.pdf")}; }));
    // Events run on for a moment after the file has appeared, so that a late callback or error
    // would be counted before the checks.
    runEventsFor(20);
    EXPECT_EQ(downloaded, 0);
    EXPECT_EQ(errors, 0);
}

TEST_F(DownloadButtonsTest, AFolderArchiveAsksForTheToolOnlyWhenToldAndGetsAFreshTalkback)
{
    testing::ScopeWindow window(*m_scope);
    window.resize(900, 700);
    window.show();
    // Off: no question. On: the answer "no" still asks for the archive, without the tool;
    // "yes" with it.
    struct Press
    {
        bool ask;
        // Null in the row without a question; it is read inside the dialog branch, which that row
        // does not enter.
        const QString *answer;
        bool withTool;
    };
    const QList<Press> presses{{false, nullptr, false},
                               {true, &ZTYesNoDialog::kNo, false},
                               {true, &ZTYesNoDialog::kYes, true}};
    QStringList talkbacks;
    for (const Press &press : presses) {
        SCOPED_TRACE(press.ask);
        answerCopy(QStringLiteral("createFromFolderId"), QStringLiteral("archive.zip"),
                   bytes("zip"));
        auto *button = new ZTFolderDownloadButton(
            componentContextOf(window.scope()), {.askForTool = press.ask, .folderId = 31}, &window);
        // Recorded calls add up over the presses, so the wait below looks for one more than
        // before, and last() is then the call of this press.
        const qsizetype before =
            m_server.calls(kDownloadTempFiles, QStringLiteral("createFromFolderId")).size();
        QCoro::Task<> pressed = button->ON_Download();
        // No events run between the press and this search, so the question has to be open by the
        // time ON_Download first hands back control. The comparison also fails if a dialog appears
        // when none was asked for.
        auto *dialog = window.findChild<ZTYesNoDialog *>();
        ASSERT_EQ(dialog != nullptr, press.ask);
        if (dialog) {
            EXPECT_EQ(dialog->questionLabel()->shownText(),
                      ZTYesNoDialog::completeQuestion(WidgetsText::current().downloadWithTool()));
            if (*press.answer == ZTYesNoDialog::kYes)
                dialog->ON_YesClick();
            else
                dialog->ON_NoClick();
        }
        ASSERT_TRUE(waitUntil([&] {
            return m_server.calls(kDownloadTempFiles, QStringLiteral("createFromFolderId")).size() >
                   before;
        }));
        const RecordedRequest call =
            m_server.calls(kDownloadTempFiles, QStringLiteral("createFromFolderId")).last();
        EXPECT_EQ(call.argument(u"customerId").toInt(), kCustomer);
        EXPECT_EQ(call.argument(u"userId").toInt(), kUserRecord);
        EXPECT_EQ(call.argument(u"folderId").toInt(), 31);
        EXPECT_TRUE(call.argument(u"withRecursion").toBool());
        EXPECT_EQ(call.argument(u"withTruvello").toBool(), press.withTool);
        EXPECT_FALSE(call.argument(u"withTruvelloChecksums").toBool());
        talkbacks.append(call.argument(u"talkbackAddress").toString());
        // The old dialog has to be gone before the next round, or findChild could return it in
        // place of the new one.
        EXPECT_TRUE(waitUntil([&] { return window.findChild<ZTYesNoDialog *>() == nullptr; }));
        delete button;
    }
    // A random UUID in lower case without braces: the third group starts with the version digit 4,
    // the fourth with 8, 9, a or b for the variant.
    static const QRegularExpression v4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const QString &talkback : talkbacks)
        EXPECT_TRUE(v4.match(talkback).hasMatch()) << talkback.toStdString();
    // A set drops repeats, so equal sizes mean that no two presses shared a talkback address.
    EXPECT_EQ(QSet<QString>(talkbacks.cbegin(), talkbacks.cend()).size(), talkbacks.size());
    // All three archives are served under the name archive.zip, so three files on disk show that a
    // later one did not replace an earlier one. The wait is needed because the buttons were
    // deleted without waiting for their files.
    EXPECT_TRUE(waitUntil([&] { return saved().size() == 3; }));
    EXPECT_EQ(errors, 0);
}

} // namespace
} // namespace zt
