/*
 * Uploads files through the drop area and the browse button and checks the order of the upload
 * callbacks and the bytes that arrive. Files are written to a temporary directory, and the
 * system's file dialog is replaced by a fake that gives a prepared answer. The callbacks append to
 * one shared list of events, which shows what happened and in which order. Uploads run on the
 * event loop, so a test waits for the "ready" event, or for a fixed time when that event may not
 * come.
 */
#include "../signed_in_widget_test.h"

#include "pkg_core_ui/zt_file_picker.h"
#include "widgets/platform/zt_file_upload_controls.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace zt {
namespace {

constexpr qint64 kVoorjaar = 402; // Porvelt's "Campagnes/Voorjaar 2027"
// Ends in a slash so that a file name can be appended to give the key of an uploaded object.
const QString kVoorjaarPath = QStringLiteral("2/Campagnes/Voorjaar 2027/");

// The picker as a test answers it, with what it was asked.
class FakeFileDialog final : public IZTFileDialog
{
public:
    // Answers without waiting for anyone. The request is taken by value, so the copy kept for the
    // test does not depend on the caller.
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest request) override
    {
        requests.append(request);
        co_return answer;
    }
    // No value stands for a cancelled dialog, which is also the state before a test sets an
    // answer; a list stands for the chosen paths.
    std::optional<QStringList> answer;
    QList<ZTFileDialogRequest> requests;
};

class FileUploadControlsTest : public SignedInWidgetTest
{
protected:
    // The fake is set through a static call and so applies beyond this object, which is why
    // TearDown has to take it out again.
    void SetUp() override
    {
        SignedInWidgetTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        ZTPlatformFiles::setDialog(m_dialog);
    }

    void TearDown() override
    {
        ZTPlatformFiles::setDialog(nullptr);
        SignedInWidgetTest::TearDown();
    }

    // Writes a file in the temporary directory and returns its full path. The QFile is closed as
    // the function ends, so the bytes are on disk before an upload reads them. EXPECT is used
    // because ASSERT cannot be used in a function that returns a value.
    QString file(const QString &name, const QByteArray &bytes = "bytes")
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Each callback adds one entry to m_events: "start", "name ...", "uploaded" or "failed", and
    // "ready". A whole run can then be compared with one list, which also catches a missing,
    // repeated or misplaced call.
    ZTUploadCallbacks recording()
    {
        return ZTUploadCallbacks{
            .onFilename = [this](const QString &name) { m_events.append(u"name "_qs + name); },
            .onUpload =
                [this](const UploadResponse &r) {
                    m_events.append(r.success ? u"uploaded"_qs : u"failed"_qs);
                },
            .onBrowseStart = [this] { m_events.append(u"start"_qs); },
            .onBrowseReady = [this] { m_events.append(u"ready"_qs); },
            .onProgress = {},
            .onFileProgress = {},
            .isCancelled = {},
        };
    }

    // A drop as a file manager sends it: text/uri-list, entered and then dropped.
    std::pair<bool, bool> drop(QWidget &target, const QByteArray &uriList)
    {
        // May live on the stack because sendEvent() delivers at once and both events are done
        // before the function returns.
        QMimeData data;
        data.setData(u"text/uri-list"_qs, uriList);
        const QPoint at(20, 20);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        // Sent even when the enter was refused, so the two results returned, enter first and drop
        // second, show that a target refuses the drop itself too.
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &dropped);
        return {enter.isAccepted(), dropped.isAccepted()};
    }

    QTemporaryDir m_files;
    // Shared with the code that opens the dialog; the test keeps its own pointer to set the answer
    // and read the requests.
    std::shared_ptr<FakeFileDialog> m_dialog = std::make_shared<FakeFileDialog>();
    QStringList m_events;
};

// Two files are dropped, one with a space in its name and one with an extension that is not
// allowed. The second is passed over without an event, and a second drop during the batch is
// refused and starts nothing.
TEST_F(FileUploadControlsTest, TheDropAreaUploadsAUriListDropAndRefusesOneDuringABatch)
{
    const QString spaced = file(u"My File.pdf"_qs, "spaced");
    file(u"notes.txt"_qs);
    ZTDragDropFileUpload area(context(),
                              {.callbacks = recording(),
                               .allowedExtensions = {u"pdf"_qs},
                               .maximumContentLength = 1000,
                               .folderId = kVoorjaar,
                               .pause = std::chrono::milliseconds(1)},
                              m_host.get());
    area.show();
    ZTDragDropFileUploadDesktop &desktop = *area.desktop();
    EXPECT_EQ(desktop.height(), 56);
    // In a text/uri-list each address ends in CR LF, the last one too.
    const QByteArray list = QUrl::fromLocalFile(spaced).toEncoded() + "\r\n" +
                            QUrl::fromLocalFile(m_files.filePath(u"notes.txt"_qs)).toEncoded() +
                            "\r\n";
    // Makes sure the space really is percent-encoded, or the test would not show that the name is
    // decoded again.
    ASSERT_TRUE(list.contains("My%20File.pdf"));
    const auto [entered, dropped] = drop(desktop, list);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(desktop.isHovering());
    // The batch is already running when the drop returns, so the next drop is certain to fall
    // within it.
    ASSERT_TRUE(desktop.batch()->isRunning());
    EXPECT_EQ(drop(desktop, list), std::make_pair(false, false));
    ASSERT_TRUE(waitUntil([&] { return m_events.contains(u"ready"_qs); }));
    // One "start" for two drops, no entry for notes.txt, and the dropped file named without its
    // directory.
    EXPECT_EQ(m_events,
              (QStringList{u"start"_qs, u"name My File.pdf"_qs, u"uploaded"_qs, u"ready"_qs}));
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"My File.pdf"_qs),
              QByteArrayLiteral("spaced"));
}

// Two separate reasons to stay away: hidden with a valid folder, and not hidden but with folder id
// 0. Either one alone is enough.
TEST_F(FileUploadControlsTest, AHiddenDropAreaOrOneWithoutFolderDrawsNothingAndRefusesDrops)
{
    const QByteArray list = QUrl::fromLocalFile(file(u"a.pdf"_qs)).toEncoded() + "\r\n";
    for (const auto &[hidden, folderId] :
         {std::pair{true, kVoorjaar}, std::pair{false, qint64(0)}}) {
        ZTDragDropFileUploadDesktop desktop(context(),
                                            {.callbacks = recording(),
                                             .hidden = hidden,
                                             .maximumContentLength = 1000,
                                             .folderId = folderId},
                                            m_host.get());
        // Given the normal size by hand, so that a refused drop or an empty picture cannot be put
        // down to a widget without an area.
        desktop.resize(300, 56);
        EXPECT_FALSE(desktop.isShown());
        EXPECT_EQ(drop(desktop, list), std::make_pair(false, false));
        QImage picture(300, 56, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // Rendered without the window background, so any pixel that is not transparent would come
        // from the widget's own painting.
        desktop.render(&picture, {}, {}, QWidget::DrawChildren);
        EXPECT_EQ(picture.pixelColor(150, 28).alpha(), 0);
    }
    // Checked after both cases: a refused drop does not even report a start.
    EXPECT_TRUE(m_events.isEmpty());
}

TEST_F(FileUploadControlsTest, BrowseOpensThePickerInDownloadsAndUploadsWhatWasChosen)
{
    const QString first = file(u"one.pdf"_qs, "one");
    // An empty file, to show that a length of 0 is not taken for a missing file.
    const QString second = file(u"two.pdf"_qs, "");
    m_dialog->answer = QStringList{first, second};
    ZTBrowseFileAndUploadButton button(context(),
                                       {.callbacks = recording(),
                                        .multiple = true,
                                        .withLabel = true,
                                        .allowedExtensions = {u"pdf"_qs},
                                        .maximumContentLength = 1000,
                                        .folderId = kVoorjaar,
                                        .pause = std::chrono::milliseconds(1)},
                                       m_host.get());
    button.desktop()->browse();
    // "ready" comes once, after the last file, so both uploads are over when the wait ends.
    ASSERT_TRUE(waitUntil([&] { return m_events.contains(u"ready"_qs); }));
    ASSERT_EQ(m_dialog->requests.size(), 1);
    EXPECT_TRUE(m_dialog->requests[0].allowMultiple);
    EXPECT_EQ(m_dialog->requests[0].extensions, QStringList{u"pdf"_qs});
    EXPECT_EQ(m_dialog->requests[0].initialDirectory,
              ZTBrowseFileAndUploadButtonDesktop::initialFolder());
    // A 0-byte file is uploaded too, and each file is named by its local path.
    EXPECT_EQ(m_events, (QStringList{u"start"_qs, u"name "_qs + first, u"uploaded"_qs,
                                     u"name "_qs + second, u"uploaded"_qs, u"ready"_qs}));
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"two.pdf"_qs), QByteArray());
}

// Both cases end without an upload but are reported differently. A cancel gives "start" and the
// cancel callback, without "ready"; a pick with nothing allowed in it gives "start" and "ready",
// without the cancel callback and without a file name.
TEST_F(FileUploadControlsTest, BrowseTellsACancelAndAPickOfDisallowedFilesApart)
{
    struct Case
    {
        const char *what;
        std::optional<QStringList> answer;
        QStringList events;
    };
    bool cancelled = false;
    const Case cases[] = {
        {"cancelled", std::nullopt, {u"start"_qs}},
        {"disallowed only", QStringList{file(u"notes.txt"_qs)}, {u"start"_qs, u"ready"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The events and the flag are shared by both cases and have to be emptied, or the second
        // would see what the first left.
        m_events.clear();
        cancelled = false;
        m_dialog->answer = c.answer;
        ZTBrowseFileAndUploadButtonDesktop button(context(),
                                                  {.callbacks = recording(),
                                                   .onBrowseCancel = [&] { cancelled = true; },
                                                   .allowedExtensions = {u"pdf"_qs},
                                                   .maximumContentLength = 1000,
                                                   .folderId = kVoorjaar,
                                                   .pause = std::chrono::milliseconds(1)},
                                                  m_host.get());
        button.browse();
        // A fixed time instead of a wait for "ready", which does not come after a cancel; it also
        // leaves room for an unexpected event to show up.
        runEventsFor(50);
        EXPECT_EQ(m_events, c.events);
        EXPECT_EQ(cancelled, !c.answer.has_value());
        // Without the multiple option the dialog is asked for a single file.
        EXPECT_FALSE(m_dialog->requests.last().allowMultiple);
    }
}

TEST_F(FileUploadControlsTest, BrowseIsDisabledWithoutFolderForPersistentStorage)
{
    // No folder id and no storage are given, so the defaults apply: no folder, and storage that
    // needs one.
    ZTBrowseFileAndUploadButtonDesktop persistent(context(), {.callbacks = recording()},
                                                  m_host.get());
    EXPECT_TRUE(persistent.isDisabled());
    // Called directly, past the disabled state: the dialog must stay closed and not even "start"
    // may be reported.
    persistent.browse();
    runEventsFor(20);
    EXPECT_TRUE(m_dialog->requests.isEmpty());
    EXPECT_TRUE(m_events.isEmpty());
    // Volatile storage takes the user's own record.
    ZTBrowseFileAndUploadButtonDesktop imports(
        context(), {.callbacks = recording(), .storage = CorvaneFileStorageEnum::volatile_},
        m_host.get());
    EXPECT_FALSE(imports.isDisabled());
}

} // namespace
} // namespace zt
