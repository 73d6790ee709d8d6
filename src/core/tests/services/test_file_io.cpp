/*
 * Drives FileIo against real temporary folders and a loopback server, then checks three things:
 * the files on disk, the requests the server recorded, and the toasts and status lines published
 * on the bus. The fixture builds a FileIo around a function that answers the downloads folder,
 * runs its tasks to completion with runTask, and collects the events in lists the tests read
 * afterwards. Microtasks are drained before those lists are read, because events may still be
 * queued when a task ends. Table-driven tests reuse the fixture's lists and server between cases,
 * so they clear whatever the next case counts.
 */
#include "core/events/app_events.h"
#include "core/services/file_io.h"
#include "l10n/corvane_text.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_paths.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/results/results.h"
#include "test_server/loopback_server.h"
#include "zt_run_task.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>

namespace zt {
namespace {

// A file that cannot be opened reads as "<missing>" rather than as empty bytes, so a comparison
// can tell an absent file from an empty one.
QByteArray fileIoRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The content is the fixed word "taken", which lets a test prove later that the file was not
// overwritten. A failed ASSERT here leaves only this helper; the calling test carries on with the
// failure recorded.
void fileIoTouch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("taken");
}

// A downloads folder inside a temporary folder, with "outside" beside it, a bus whose toasts
// and status lines are kept, and a loopback server for the downloads.
class FileIoTest : public ::testing::Test
{
protected:
    // The folders and the server must be there before a test body runs; a failed ASSERT here makes
    // gtest skip the body. The listeners are attached last, and they append to the public lists in
    // the order the events arrive.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("Downloads")));
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("outside")));
        ASSERT_TRUE(m_server.listen());
        m_toasts = m_bus.listen<PopupNotificationEvent>(
            &m_bus, [this](const PopupNotificationEvent &e) { toasts.append(e); });
        m_lines = m_bus.listen<StatusMessageEvent>(
            &m_bus, [this](const StatusMessageEvent &e) { lines.append(e); });
    }

    // This path is not canonical, while FileIo answers canonical ones. Tests therefore compare
    // against QDir(downloads()).canonicalPath(), which still matches when the temporary folder is
    // reached through a link.
    QString downloads() const { return m_root.path() + QStringLiteral("/Downloads"); }
    QString outside() const { return m_root.path() + QStringLiteral("/outside"); }
    // Hidden files are left out and the names come sorted, so the result can be compared with a
    // fixed list. A test that must also see dot files lists the folder itself.
    QStringList downloaded() const { return QDir(downloads()).entryList(QDir::Files); }

    // The default of ten seconds keeps the silence limit out of the way of ordinary downloads; the
    // stall test passes a short one. The folder function captures this, so the FileIo must not
    // outlive the fixture.
    std::unique_ptr<FileIo> files(std::chrono::milliseconds silence = std::chrono::seconds(10))
    {
        return files([this] { return downloads(); }, silence);
    }

    // Takes a function instead of a path so that a test can decide how the folder is found, for
    // example through ZTPaths or as an empty string. What the returned FileIo publishes goes to
    // m_bus and so ends up in toasts and lines.
    std::unique_ptr<FileIo> files(std::function<QString()> folder,
                                  std::chrono::milliseconds silence = std::chrono::seconds(10))
    {
        FileIo::Options options;
        options.downloadsFolder = std::move(folder);
        options.downloadSilence = silence;
        return std::make_unique<FileIo>(m_bus, options);
    }

    // A description as the server answers it, pointing at the address.
    static CorvaneStorageDescriptionResult describe(const QString &name, const QString &url,
                                                    qint64 fileSize)
    {
        // The address travels inside a JSON text, {"url": ...}, held in uploadDescriptionData, so
        // each download also exercises the parsing of that text. Tests that need a broken
        // description overwrite this field afterwards.
        CorvaneStorageDescriptionResult description;
        description.name = name;
        description.fileSize = fileSize;
        auto data = JsonMap::create();
        data->set(QStringLiteral("url"), JsonValue(url));
        description.uploadDescriptionData = QString::fromUtf8(writeJson(JsonValue(data)));
        return description;
    }

    // Runs the download; the error text when it threw FileSaveError.
    std::optional<QString> download(FileIo &io, const CorvaneStorageDescriptionResult &d,
                                    QString &path, std::optional<QString> name = std::nullopt)
    {
        // An empty optional means success, and only then is path assigned. Just FileSaveError is
        // turned into a result; another exception type leaves this helper and fails the test.
        std::optional<QString> error;
        try {
            // "app-1" is the id the progress lines carry back as their parentId, which the
            // progress test checks.
            path = runTask(io.writeUploadToDownloadFolder(QStringLiteral("app-1"), d, name));
        } catch (const FileSaveError &e) {
            error = QString::fromUtf8(e.what());
        }
        // Runs on both outcomes, so that toasts and the clearing of the progress line have been
        // delivered before the caller counts them.
        drainMicrotasks();
        return error;
    }

    // Declared before the bus and its subscriptions, and so destroyed after them: the listeners
    // write into these lists through this.
    QList<PopupNotificationEvent> toasts;
    QList<StatusMessageEvent> lines;
    LoopbackServer m_server;

private:
    // The order matters at destruction, which runs backwards: the subscriptions end first, then
    // the bus they belong to, then the temporary folder is removed.
    QTemporaryDir m_root;
    ZTEventBus m_bus;
    ZTEventBusSubscription m_toasts;
    ZTEventBusSubscription m_lines;
};

// One requested name and the name it must end up with, given what already lies in the folder.
struct SafePathCase
{
    const char *what;
    QString name;
    QStringList taken;         // files already in the folder
    std::optional<QString> as; // the file name it is saved as; none: refused
};

TEST_F(FileIoTest, SafeDownloadPathKeepsNamesInTheFolderAndNeverOverwrites)
{
    // Covers three rules: a name is cut down to its last part and cleaned, a taken name gets a
    // counter before its last extension, and a name with nothing usable left or with a control
    // character is refused. With "report.pdf" and "report (1).pdf" both there, the counter goes on
    // to "report (2).pdf". For "x.tar.gz" only ".gz" counts as the extension, giving "x.tar
    // (1).gz", while ".env" has none and becomes ".env (1)".
    const QList<SafePathCase> cases{
        {"plain", QStringLiteral("report.pdf"), {}, QStringLiteral("report.pdf")},
        {"parent steps dropped",
         QStringLiteral("../../report.pdf"),
         {},
         QStringLiteral("report.pdf")},
        {"only the last part", QStringLiteral("/etc/cron.d/job"), {}, QStringLiteral("job")},
        {"backslash separates", QStringLiteral("..\\..\\win.ini"), {}, QStringLiteral("win.ini")},
        {"cleaned", QStringLiteral("my report; v2.pdf"), {}, QStringLiteral("my_report_v2.pdf")},
        {"taken once",
         QStringLiteral("report.pdf"),
         {QStringLiteral("report.pdf")},
         QStringLiteral("report (1).pdf")},
        {"taken twice",
         QStringLiteral("report.pdf"),
         {QStringLiteral("report.pdf"), QStringLiteral("report (1).pdf")},
         QStringLiteral("report (2).pdf")},
        {"a part file takes the name",
         QStringLiteral("a.zip"),
         {QStringLiteral("a.zip.part")},
         QStringLiteral("a (1).zip")},
        {"last extension",
         QStringLiteral("x.tar.gz"),
         {QStringLiteral("x.tar.gz")},
         QStringLiteral("x.tar (1).gz")},
        {"no extension",
         QStringLiteral("README"),
         {QStringLiteral("README")},
         QStringLiteral("README (1)")},
        {"leading dot is no extension",
         QStringLiteral(".env"),
         {QStringLiteral(".env")},
         QStringLiteral(".env (1)")},
        {"empty", QString(), {}, std::nullopt},
        {"dot", QStringLiteral("."), {}, std::nullopt},
        {"dot dot", QStringLiteral(".."), {}, std::nullopt},
        {"ends in dot dot", QStringLiteral("a/.."), {}, std::nullopt},
        {"ends in a separator", QStringLiteral("folder/"), {}, std::nullopt},
        {"line feed", QStringLiteral("a\nb.txt"), {}, std::nullopt},
        {"nul", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), {}, std::nullopt},
        {"escape", QStringLiteral("\x1b[31m.txt"), {}, std::nullopt},
        {"delete", QStringLiteral("a\x7f.txt"), {}, std::nullopt},
    };
    for (const SafePathCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, since a file left from an earlier case would change the
        // counter expected here.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        for (const QString &name : c.taken)
            fileIoTouch(folder.filePath(name));
        const std::optional<QString> path = FileIo::safeDownloadPath(folder.path(), c.name);
        if (!c.as) {
            // Prints the path that was wrongly accepted, which the bare has_value() check would
            // not show.
            EXPECT_FALSE(path.has_value()) << path.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, QDir(folder.path()).canonicalPath() + QLatin1Char('/') + *c.as);
    }
}

TEST_F(FileIoTest, SafeDownloadPathRefusesAFolderThatIsNotUsable)
{
    // A file inside Downloads, used below as if it were the folder itself.
    const QString file = downloads() + QStringLiteral("/plain-file");
    fileIoTouch(file);
    // An empty path, two relative ones, a missing folder and a plain file. The relative ones
    // matter because they would otherwise depend on the working directory: "." does exist, yet it
    // must be refused too.
    for (const QString &folder :
         QStringList{QString(), QStringLiteral("Downloads"), QStringLiteral("."),
                     downloads() + QStringLiteral("/missing"), file}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_FALSE(FileIo::safeDownloadPath(folder, QStringLiteral("a.txt")).has_value());
    }
}

// Links in Downloads that point outside, one to a file and one to nothing yet: a save under
// their names goes to a new file beside them, and nothing outside changes.
TEST_F(FileIoTest, ASaveNeverWritesThroughALinkLeavingDownloads)
{
    fileIoTouch(outside() + QStringLiteral("/report.txt"));
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/report.txt"),
                            downloads() + QStringLiteral("/report.txt")));
    // The dangling link is the harder case. QFile::exists follows links and answers false for it,
    // so a plain existence check would call the name free, and opening it for writing would create
    // outside/new.txt.
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/new.txt"),
                            downloads() + QStringLiteral("/new.txt")));
    const auto io = files();
    const QString first = runTask(
        io->writeStringToDownloadFolder(QStringLiteral("one"), QStringLiteral("report.txt")));
    const QString second = runTask(
        io->writeBinaryToDownloadFolder(QByteArrayLiteral("two"), QStringLiteral("new.txt")));
    const QString folder = QDir(downloads()).canonicalPath();
    // Both link names count as taken, so each save moves on to the first counter, and the links
    // themselves stay as they are.
    EXPECT_EQ(first, folder + QStringLiteral("/report (1).txt"));
    EXPECT_EQ(second, folder + QStringLiteral("/new (1).txt"));
    EXPECT_EQ(fileIoRead(first), "one");
    EXPECT_EQ(fileIoRead(second), "two");
    // The word fileIoTouch wrote is still there, so the first save did not go through its link.
    EXPECT_EQ(fileIoRead(outside() + QStringLiteral("/report.txt")), "taken");
    EXPECT_FALSE(QFile::exists(outside() + QStringLiteral("/new.txt")));
}

TEST_F(FileIoTest, SavingWithNotificationToastsTheOutcomeWithTheFileLink)
{
    const auto io = files();
    // The euro sign takes three bytes in UTF-8, so the comparison with toUtf8() below would catch
    // a save in a one-byte encoding.
    const QString text = QStringLiteral("naam;prijs\nkoffie;€ 2,50\n");
    const QString saved = runTask(
        io->writeStringToDownloadFolderWithNotification(text, QStringLiteral("prices.csv")));
    // The length is given because the array starts with a zero byte and would otherwise be read as
    // empty. The byte 0xff is not valid UTF-8, so a detour through text would change it.
    const QString bytes = runTask(io->writeBinaryToDownloadFolderWithNotification(
        QByteArray("\x00\xff", 2), QStringLiteral("slip.bin")));
    // The tab makes the name unusable. This variant reports that through an empty path and a
    // toast, whereas writeUploadToDownloadFolder throws FileSaveError.
    const QString refused = runTask(
        io->writeStringToDownloadFolderWithNotification(text, QStringLiteral("bad\tname.csv")));
    drainMicrotasks();

    EXPECT_EQ(fileIoRead(saved), text.toUtf8());
    EXPECT_EQ(fileIoRead(bytes), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(refused.isEmpty());
    const CorvaneText &texts = CorvaneText::current();
    // One toast per save, in the order of the saves: text, bytes, refused.
    ASSERT_EQ(toasts.size(), 3);
    EXPECT_EQ(toasts[0].message, texts.fileSaved());
    EXPECT_EQ(toasts[0].link, QUrl::fromLocalFile(saved).toString());
    EXPECT_EQ(toasts[0].severity, NotificationSeverity::info);
    EXPECT_TRUE(toasts[0].clientFileLink);
    EXPECT_EQ(toasts[1].link, QUrl::fromLocalFile(bytes).toString());
    // The message quotes the name as it was asked for, tab included, not a cleaned form of it.
    EXPECT_EQ(toasts[2].message, texts.couldNotSaveFileAs(QStringLiteral("bad\tname.csv")));
    EXPECT_EQ(toasts[2].severity, NotificationSeverity::error);
    EXPECT_TRUE(toasts[2].link.isEmpty());
    EXPECT_FALSE(toasts[2].clientFileLink);
}

TEST_F(FileIoTest, WithoutAUsableDownloadsFolderNothingIsWrittenAnywhere)
{
    // A FileIo with a bus of its own and a relative folder, which would resolve against the
    // working directory if it were accepted.
    FileIo::Options options;
    options.downloadsFolder = [] { return QStringLiteral("Downloads"); };
    ZTEventBus bus;
    FileIo io(bus, options);
    const QString cwdBefore = QDir::currentPath();
    // QDir() is the working directory, the place where a file saved under a relative folder or a
    // bare name would turn up. Its listing is compared after the save.
    const QStringList before = QDir().entryList(QDir::Files);
    EXPECT_TRUE(runTask(io.writeStringToDownloadFolder(QStringLiteral("x"),
                                                       QStringLiteral("stray-file-io.txt")))
                    .isEmpty());
    EXPECT_EQ(QDir().entryList(QDir::Files), before);
    EXPECT_EQ(QDir::currentPath(), cwdBefore);
}

// Every entry below the folder, with the contents of its files.
QMap<QString, QByteArray> fileIoTree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    // Hidden and System bring in dot files and dangling links, so nothing left behind goes
    // unnoticed. Links to folders are not followed, which keeps the walk inside the tree.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Whatever is not a regular file gets the marker "<folder>", a dangling link included,
        // since isFile() looks at the link's target.
        tree.insert(path, it.fileInfo().isFile() ? fileIoRead(path) : QByteArray("<folder>"));
    }
    return tree;
}

// One state of the user's home and desktop settings, with the folder that must be used and whether
// it can be made.
struct DownloadsFolderCase
{
    const char *what;
    // Without a value no user-dirs.dirs is written at all, which is the case of a desktop that
    // names no folder.
    std::optional<QByteArray> userDirs; // the desktop's XDG_DOWNLOAD_DIR line's value
    // Runs before the tree is recorded, so what it makes belongs to the starting state and not to
    // what the saves did.
    std::function<void(QDir &home)> prepare;
    QString folder;                // the downloads folder, inside home
    bool saves = true;             // else the folder cannot be made
    bool bindsPermissions = false; // needs permissions that bind this process
};

// The folder as the program finds it (a home and desktop settings of the test's own), made
// when missing: a file lands only there; when the folder cannot be made nothing is fetched or
// written and the one toast says why.
TEST_F(FileIoTest, SavesIntoTheUsersDownloadsFolderMadeWhenMissingElseFailsClearly)
{
    // The first four cases save, the others must fail. "$HOME" as the downloads folder counts as
    // switched off, so files go to home/Downloads and not loose into home. "$HOME/gone/Downloads"
    // fails because just the last folder is made, not a missing parent.
    const QList<DownloadsFolderCase> cases{
        {"there", std::nullopt, [](QDir &home) { home.mkdir(QStringLiteral("Downloads")); },
         QStringLiteral("Downloads")},
        {"missing, made", std::nullopt, [](QDir &) {}, QStringLiteral("Downloads")},
        {"the desktop's, made", QByteArray("$HOME/Telechargements"), [](QDir &) {},
         QStringLiteral("Telechargements")},
        {"switched off to home: Downloads made", QByteArray("$HOME"), [](QDir &) {},
         QStringLiteral("Downloads")},
        {"a file in its place", std::nullopt,
         [](QDir &home) { fileIoTouch(home.filePath(QStringLiteral("Downloads"))); },
         QStringLiteral("Downloads"), false},
        {"a dangling link in its place", std::nullopt,
         [](QDir &home) {
             // The target "elsewhere" does not exist, so the folder looks missing, yet its name is
             // occupied and it cannot be made.
             QFile::link(home.filePath(QStringLiteral("elsewhere")),
                         home.filePath(QStringLiteral("Downloads")));
         },
         QStringLiteral("Downloads"), false},
        {"its parent missing", QByteArray("$HOME/gone/Downloads"), [](QDir &) {},
         QStringLiteral("gone/Downloads"), false},
        {"its parent a file", QByteArray("$HOME/plain/Downloads"),
         [](QDir &home) { fileIoTouch(home.filePath(QStringLiteral("plain"))); },
         QStringLiteral("plain/Downloads"), false},
        {"its parent read-only", QByteArray("$HOME/locked/Downloads"),
         [](QDir &home) {
             // Readable and enterable but not writable: the parent is found, but making a folder
             // in it fails.
             home.mkdir(QStringLiteral("locked"));
             QFile::setPermissions(home.filePath(QStringLiteral("locked")),
                                   QFile::ReadOwner | QFile::ExeOwner);
         },
         QStringLiteral("locked/Downloads"), false, true},
    };
    const QByteArray body("report bytes");
    const CorvaneText &texts = CorvaneText::current();
    for (const DownloadsFolderCase &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bindsPermissions && ::geteuid() == 0)
            continue; // permissions do not bind root
        // Both are shared by all the cases, and the counts below are meant for this case alone.
        toasts.clear();
        m_server.clearRequests();
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("home/.fonts"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        QDir home(root.filePath(QStringLiteral("home")));
        if (c.userDirs) {
            QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            // $HOME is written literally, for example XDG_DOWNLOAD_DIR="$HOME/Telechargements",
            // and is expanded by whoever reads the file, with the HOME set below.
            dirs.write("XDG_DOWNLOAD_DIR=\"" + *c.userDirs + "\"\n");
        }
        c.prepare(home);
        // Both are named objects and so live to the end of the iteration. The folder is looked up
        // during the saves, which must still see this home and this config folder.
        const testing::ScopedEnv homeEnv("HOME", home.path().toUtf8());
        const testing::ScopedEnv config("XDG_CONFIG_HOME",
                                        root.filePath(QStringLiteral("config")).toUtf8());
        // Taken after all preparation, so any difference from it later is the work of the two
        // saves.
        const QMap<QString, QByteArray> before = fileIoTree(root.path());
        const QString folder = home.filePath(c.folder);
        // The folder is found as the program finds it, afresh for this home.
        const auto io = files([] { return ZTPaths().downloads(); });

        const QUrl url = m_server.offerDownload(QStringLiteral("report"), body);
        QString path;
        const std::optional<QString> error =
            download(*io, describe(QStringLiteral("report.pdf"), url.toString(), 0), path);
        // The second save takes the other route, a text with notification, and must meet the same
        // folder with the same outcome. Its toast therefore comes second.
        const QString note = runTask(io->writeStringToDownloadFolderWithNotification(
            QStringLiteral("note"), QStringLiteral("note.txt")));
        drainMicrotasks();

        ASSERT_EQ(toasts.size(), 2) << "one toast per save";
        if (c.saves) {
            ASSERT_FALSE(error.has_value()) << error->toStdString();
            // Asked for only when the save worked: canonicalPath() is empty for a folder that does
            // not exist.
            const QString inFolder = QDir(folder).canonicalPath() + QLatin1Char('/');
            EXPECT_EQ(path, inFolder + QStringLiteral("report.pdf"));
            EXPECT_EQ(fileIoRead(path), body);
            EXPECT_EQ(note, inFolder + QStringLiteral("note.txt"));
            EXPECT_EQ(toasts[0].message, texts.fileSaved());
            EXPECT_EQ(toasts[1].message, texts.fileSaved());
            // The starting tree plus the folder and two files, and nothing else. Where the folder
            // was there already, insert just replaces its entry with the same marker. The keys use
            // the uncanonical folder, as fileIoTree builds its paths from root.path().
            QMap<QString, QByteArray> expected = before;
            expected.insert(folder, "<folder>");
            expected.insert(folder + QStringLiteral("/report.pdf"), body);
            expected.insert(folder + QStringLiteral("/note.txt"), "note");
            EXPECT_EQ(fileIoTree(root.path()), expected) << "nothing loose in home";
        } else {
            EXPECT_TRUE(error.has_value());
            EXPECT_TRUE(note.isEmpty());
            // The folder is settled before the network is used, so a download that has nowhere to
            // go costs no request.
            EXPECT_TRUE(m_server.requests().isEmpty()) << "nothing fetched";
            EXPECT_EQ(fileIoTree(root.path()), before) << "nothing written anywhere";
            // The toast names both the file and the folder that could not be made, so the user can
            // tell which setting to look at.
            EXPECT_EQ(toasts[0].message, texts.couldNotSaveDownloadsFolderNotMade(
                                             QStringLiteral("report.pdf"), folder));
            EXPECT_EQ(toasts[1].message,
                      texts.couldNotSaveDownloadsFolderNotMade(QStringLiteral("note.txt"), folder));
            for (const PopupNotificationEvent &toast : toasts)
                EXPECT_EQ(toast.severity, NotificationSeverity::error);
        }
        // Gives the folder its write permission back before root is cleaned up, since removing
        // anything inside it would need that. In the cases without "locked" the call fails and its
        // result is ignored.
        QFile::setPermissions(home.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// ZTPaths answers no folder without a home: nothing is fetched, and the toast says why.
TEST_F(FileIoTest, WithoutADownloadsFolderTheToastSaysSo)
{
    const auto io = files([] { return QString(); });
    const QUrl url = m_server.offerDownload(QStringLiteral("x"), QByteArray("x"));
    QString path;
    EXPECT_TRUE(download(*io, describe(QStringLiteral("x.pdf"), url.toString(), 0), path));
    ASSERT_EQ(toasts.size(), 1);
    // A different text from the one for a folder that could not be made, as there is no folder
    // path to name here.
    EXPECT_EQ(toasts[0].message,
              CorvaneText::current().couldNotSaveWithoutDownloadsFolder(QStringLiteral("x.pdf")));
    EXPECT_EQ(toasts[0].severity, NotificationSeverity::error);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// One server reply and requested name, with the file that must result.
struct DownloadCase
{
    const char *what;
    HttpReply reply;
    QString name;              // the description's name
    std::optional<QString> as; // saved as; none: the download fails
    qint64 fileSize = 0;       // the description's size
};

// Downloads from the storage host (another origin): the file appears under its name only when
// the whole body came, a failure leaves no file, and no request carries an Authorization
// header.
TEST_F(FileIoTest, DownloadsSaveOnlyWholeBodiesUnderCheckedNames)
{
    const QByteArray body = QByteArray("0123456789abcdef").repeated(4096); // 64 KiB
    // The replies share the same body and differ in how it ends and in the status, so a difference
    // in outcome comes from those two or from the name.
    const auto reply = [&](HttpReply::BodyEnd end, int status = 200) {
        HttpReply r{status, body, QByteArrayLiteral("application/octet-stream")};
        r.bodyEnd = end;
        return r;
    };
    // In "no length" the closing of the connection ends the body, and that is accepted. "cut off"
    // must fail instead of leaving a shortened file, and 404 fails although its body arrives
    // whole. "parent steps" has a description size of 0 with a 64 KiB body: a size of 0 does not
    // make the download fail.
    const QList<DownloadCase> cases{
        {"complete", reply(HttpReply::BodyEnd::length), QStringLiteral("sheet.pdf"),
         QStringLiteral("sheet.pdf"), body.size()},
        {"no length", reply(HttpReply::BodyEnd::close), QStringLiteral("list.csv"),
         QStringLiteral("list.csv"), body.size()},
        {"cut off", reply(HttpReply::BodyEnd::cutOff), QStringLiteral("cut.zip"), std::nullopt,
         body.size()},
        {"not found", reply(HttpReply::BodyEnd::length, 404), QStringLiteral("gone.pdf"),
         std::nullopt, body.size()},
        {"parent steps", reply(HttpReply::BodyEnd::length), QStringLiteral("../../evil.sh"),
         QStringLiteral("evil.sh"), 0},
        {"control character", reply(HttpReply::BodyEnd::length), QStringLiteral("a\rb.pdf"),
         std::nullopt, body.size()},
    };
    // One FileIo and one Downloads folder serve all the cases, so the files pile up for the final
    // listing. The names differ, so no counter is added.
    const auto io = files();
    for (const DownloadCase &c : cases) {
        SCOPED_TRACE(c.what);
        toasts.clear();
        lines.clear();
        m_server.clearRequests();
        const QUrl url = m_server.offerDownload(QStringLiteral("file"), c.reply);
        QString path;
        const std::optional<QString> error =
            download(*io, describe(c.name, url.toString(), c.fileSize), path);
        const CorvaneText &texts = CorvaneText::current();
        ASSERT_EQ(toasts.size(), 1);
        if (c.as) {
            ASSERT_FALSE(error.has_value()) << error->toStdString();
            EXPECT_EQ(path, QDir(downloads()).canonicalPath() + QLatin1Char('/') + *c.as);
            EXPECT_EQ(fileIoRead(path), body);
            EXPECT_EQ(toasts[0].message, texts.fileSaved());
            EXPECT_EQ(toasts[0].link, QUrl::fromLocalFile(path).toString());
            EXPECT_TRUE(toasts[0].clientFileLink);
        } else {
            EXPECT_TRUE(error.has_value());
            // The name as the description gave it, with its control character where it has one.
            EXPECT_EQ(toasts[0].message, texts.couldNotSaveFileAs(c.name));
            EXPECT_EQ(toasts[0].severity, NotificationSeverity::error);
        }
        // Checked after every case, because a leftover part file would also make its name count as
        // taken for later saves.
        EXPECT_TRUE(QDir(downloads()).entryList({QStringLiteral("*.part")}, QDir::Files).isEmpty());
        for (const RecordedRequest &request : m_server.requests())
            EXPECT_FALSE(request.http.hasHeader("authorization"))
                << request.http.path.toStdString();
        // Whatever the outcome, a progress line shown is cleared at the end.
        if (!lines.isEmpty()) {
            EXPECT_TRUE(lines.last().message.isEmpty());
        }
    }
    // The three saved files and nothing from the failed cases. evil.sh lies in Downloads itself,
    // not two folders up.
    EXPECT_EQ(downloaded(), (QStringList{QStringLiteral("evil.sh"), QStringLiteral("list.csv"),
                                         QStringLiteral("sheet.pdf")}));
}

TEST_F(FileIoTest, DownloadProgressIsReportedOnChangeAgainstTheKnownSize)
{
    const QByteArray body(300'000, 'z');
    const auto io = files();
    // With a length the total can come from the reply; with close it has to come from the
    // description. The first file stays in Downloads, so the second pass is saved under a counted
    // name, which is why no path is compared here.
    for (const HttpReply::BodyEnd end : {HttpReply::BodyEnd::length, HttpReply::BodyEnd::close}) {
        SCOPED_TRACE(static_cast<int>(end));
        lines.clear();
        HttpReply reply{200, body, QByteArrayLiteral("application/octet-stream")};
        reply.bodyEnd = end;
        const QUrl url = m_server.offerDownload(QStringLiteral("big"), reply);
        QString path;
        // Without a length the description's size is the whole.
        ASSERT_FALSE(
            download(*io, describe(QStringLiteral("big.bin"), url.toString(), body.size()), path));
        // At least one progress line and the empty line that clears it.
        ASSERT_GE(lines.size(), 2);
        QString previous;
        // Stops before the last line, which is the clearing one. Each message must differ from the
        // one before, so a step that changes nothing visible publishes no line.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_EQ(lines[i].parentId, QStringLiteral("app-1"));
            EXPECT_EQ(lines[i].name, QStringLiteral("download-progress"));
            EXPECT_TRUE(lines[i].message.startsWith(QStringLiteral("Download: ")));
            EXPECT_NE(lines[i].message, previous);
            previous = lines[i].message;
        }
        // The line before the clearing one must have reached the full size, so the progress does
        // not stop short of 100%.
        EXPECT_EQ(lines[lines.size() - 2].message, QStringLiteral("Download: ") +
                                                       IntExtension::formatBytes(body.size()) +
                                                       QStringLiteral(", 100%"));
        EXPECT_EQ(lines.last().name, QStringLiteral("download-progress"));
        EXPECT_TRUE(lines.last().message.isEmpty());
    }
}

TEST_F(FileIoTest, ADownloadIsRefusedBeforeAnyRequestUnlessItsAddressIsHttp)
{
    const auto io = files();
    const QString target = outside() + QStringLiteral("/secret.txt");
    fileIoTouch(target);
    // Not JSON, no url, a url that is a number, two other schemes, and a path without scheme or
    // host. Each has to end in FileSaveError.
    for (const QString &data : QStringList{
             QStringLiteral("not json"), QStringLiteral("{}"), QStringLiteral("{\"url\": 5}"),
             QStringLiteral("{\"url\": \"file://") + target + QStringLiteral("\"}"),
             QStringLiteral("{\"url\": \"ftp://127.0.0.1/x\"}"),
             QStringLiteral("{\"url\": \"/files/download/x\"}")}) {
        SCOPED_TRACE(data.toStdString());
        CorvaneStorageDescriptionResult description = describe(QStringLiteral("s.txt"), {}, 0);
        description.uploadDescriptionData = data;
        QString path;
        EXPECT_TRUE(download(*io, description, path).has_value());
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(downloaded().isEmpty());
    // One toast for each of the six descriptions, as the list is not cleared between them.
    EXPECT_EQ(toasts.size(), 6);
}

TEST_F(FileIoTest, AStalledDownloadTimesOutAndLeavesNoFile)
{
    HttpReply stalled;
    stalled.stall = true;
    const QUrl url = m_server.offerDownload(QStringLiteral("s"), stalled);
    // 200 ms without data instead of ten seconds, so that the timeout comes quickly.
    const auto io = files(std::chrono::milliseconds(200));
    QString path;
    const std::optional<QString> error =
        download(*io, describe(QStringLiteral("stalled.pdf"), url.toString(), 10), path);
    ASSERT_TRUE(error.has_value());
    // Hidden files are listed as well, so a part file would be found even under a dot name.
    EXPECT_TRUE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0].severity, NotificationSeverity::error);
}

} // namespace
} // namespace zt
