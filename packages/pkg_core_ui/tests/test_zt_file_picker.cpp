/*
 * Drives the file pickers, the file opener and the web link launcher through replaceable platform
 * hooks, then checks what they asked, answered and logged. The fakes are installed into static
 * setters on ZTPlatformFiles, so they are shared by the whole process and have to be taken out
 * again after each test that uses them. With the fakes in place the coroutines end without
 * waiting, so results can be checked at once. The last test uses the real Qt dialog instead and
 * has to let the event loop turn until the dialog shows, answers and is gone.
 */
#include "pkg_core_ui/zt_file_picker.h"

#include "zt_captured_log.h"
#include "zt_until.h"

#include "finish_task.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

#include <stdexcept>

using namespace zt;

namespace {

// Answers what it is told and remembers what it was asked.
class FakeDialog final : public IZTFileDialog
{
public:
    // No value, the starting state, is the answer of a dialog the user cancelled.
    std::optional<QStringList> answer;
    bool fail = false;
    ZTFileDialogRequest asked;
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest request) override
    {
        // The request is stored before the failure is raised, so a test can read it even when the
        // dialog throws.
        asked = request;
        // Thrown inside a coroutine, the exception is held by the task and comes out where that
        // task is awaited, not where open() is called.
        if (fail)
            throw std::runtime_error("no display");
        co_return answer;
    }
};

class FakeOpener final : public IZTFileOpener
{
public:
    ZTFileOpenResult answer;
    QCoro::Task<ZTFileOpenResult> open(QString) override { co_return answer; }
};

struct FakePlatform
{
    // The two members are declared further down, yet their initialisers have run before this body
    // starts, so the hooks never receive null here.
    FakePlatform()
    {
        ZTPlatformFiles::setDialog(dialog);
        ZTPlatformFiles::setOpener(opener);
    }
    // The hooks outlive the test, so they are emptied here; otherwise a later test would still
    // talk to this test's fakes.
    ~FakePlatform()
    {
        ZTPlatformFiles::setDialog(nullptr);
        ZTPlatformFiles::setOpener(nullptr);
    }
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>();
    std::shared_ptr<FakeOpener> opener = std::make_shared<FakeOpener>();
};

} // namespace

TEST(ZTFilePicker, AsksTheDialogAndKeepsItsAnswer)
{
    FakePlatform platform;
    platform.dialog->answer = QStringList{"/a/one.pdf"};
    const auto single = finish(ZTFilePicker::pick({"pdf"}, QStringLiteral("/a")));
    EXPECT_FALSE(platform.dialog->asked.allowMultiple);
    EXPECT_EQ(platform.dialog->asked.extensions, QStringList{"pdf"});
    EXPECT_EQ(platform.dialog->asked.initialDirectory, "/a");
    EXPECT_TRUE(single.isNotEmpty());
    EXPECT_EQ(single.path(), "/a/one.pdf");

    // The paths are given out of alphabetical order on purpose: a picker that sorted them would
    // fail the comparison below.
    platform.dialog->answer = QStringList{"/b", "/a"};
    const auto several = finish(ZTFilesPicker::pick({}, QString()));
    EXPECT_TRUE(platform.dialog->asked.allowMultiple);
    EXPECT_EQ(several.paths(), (QStringList{"/b", "/a"}));

    platform.dialog->answer.reset(); // cancelled
    EXPECT_TRUE(finish(ZTFilePicker::pick({}, QString())).isEmpty());
    EXPECT_FALSE(finish(ZTFilesPicker::pick({}, QString())).isNotEmpty());
}

TEST(ZTFilePicker, LogsAndRethrowsPlatformErrors)
{
    zt::testing::CapturedLog log;
    FakePlatform platform;
    platform.dialog->fail = true;
    QString caught;
    // The closure is a temporary that is gone after this statement, and the captures are reached
    // through it. That holds because the fake throws without suspending, so the whole coroutine
    // has ended, and caught is filled, before the next line.
    [&]() -> QCoro::Task<> {
        try {
            co_await ZTFilesPicker::pick({}, QString());
        } catch (const std::runtime_error &e) {
            caught = QString::fromUtf8(e.what());
        }
    }();
    EXPECT_EQ(caught, "no display");
    // One failed pick logs its start at INFO and its error at SEVERE under the same logger name,
    // and the exception still reaches the caller.
    EXPECT_EQ(log.messages(QStringLiteral("ZTFilesPicker"), Level::SEVERE),
              QStringList{"ZTFilesPicker.pick() error: no display"});
    EXPECT_EQ(log.messages(QStringLiteral("ZTFilesPicker"), Level::INFO),
              QStringList{"ZTFilesPicker.pick()"});
}

TEST(ZTFileOpen, ReportsTheOutcomeAsAResult)
{
    zt::testing::CapturedLog log;
    FakePlatform platform;
    platform.opener->answer = {ZTFileOpenType::noApplication, QStringLiteral("none")};
    const auto result = finish(ZTFileOpen::open(QStringLiteral("/x.indd")));
    EXPECT_EQ(result.type, "noApplication");
    EXPECT_EQ(result.message, "none");
    // The logger is named ZTFileOpen while the message says ZTOpenFile.open; the test holds both
    // spellings, so changing either one breaks it.
    EXPECT_EQ(log.messages(QStringLiteral("ZTFileOpen"), Level::INFO),
              QStringList{"ZTOpenFile.open(/x.indd)"});
}

TEST(ZTFileOpen, QtOpenerTellsAMissingFile)
{
    // No FakePlatform is made here, so the built-in opener answers and the path must not exist on
    // the machine.
    const auto result = finish(ZTFileOpen::open(QStringLiteral("/no/such/file.pdf")));
    EXPECT_EQ(result.type, ZTFileOpenType::fileNotFound);
}

#include "zt_fake_url_launcher.h"

// Only an absolute http or https address with a host leaves the program; anything a document
// could name besides (a local path, a relative name, "file:", another scheme) is refused
// before the system is asked.
TEST(ZTUrlLauncher, OpensOnlyWebAddresses)
{
    zt::testing::InstalledUrlLauncher platform;
    struct Case
    {
        const char *text;
        bool opened;
    };
    for (const Case &c :
         {Case{"https://porvelt.example/acties", true}, Case{"HTTPS://PORVELT.EXAMPLE/x", true},
          Case{"http://10.1.2.3:8080/", true}, Case{"httpx://porvelt.example", false},
          Case{"file:///etc/hosts", false}, Case{"/etc/hosts", false}, Case{"huisregels.md", false},
          Case{"#kop", false}, Case{"mailto:a@b.example", false}, Case{"http://", false},
          Case{"", false}, Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so the size below counts the launches of this case alone.
        platform.launcher->launched.clear();
        EXPECT_EQ(finish(ZTUrlLauncher::launch(QString::fromLatin1(c.text))), c.opened);
        EXPECT_EQ(platform.launcher->launched.size(), c.opened ? 1 : 0);
    }
    // The system may still decline a web address.
    platform.launcher->can = false;
    platform.launcher->launched.clear();
    EXPECT_FALSE(finish(ZTUrlLauncher::launch(QStringLiteral("https://porvelt.example"))));
    EXPECT_TRUE(platform.launcher->launched.isEmpty());
}

// The platform's own dialog: a file chosen and accepted comes back, and the dialog goes (a
// dialog deleted on close could be gone before the pick resumed, and the pick never ended).
TEST(ZTFilesPicker, ThePlatformDialogAnswersTheChosenFile)
{
    // Null selects the platform's own dialog, whatever hook was set before.
    ZTPlatformFiles::setDialog(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("users.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[]");
    file.close();

    std::optional<QStringList> picked;
    // This coroutine does suspend, so it captures nothing: its arguments are kept in the
    // coroutine's own frame and outlive the temporary closure. The variable behind out must live
    // until the pick ends.
    [](std::optional<QStringList> *out, QString folder) -> QCoro::Task<> {
        const ZTFilesPickerResult result = co_await ZTFilesPicker::pick({"json"}, folder);
        *out = result.paths();
    }(&picked, dir.path());
    // Turns null by itself when the dialog is deleted, which the second wait below relies on.
    QPointer<QFileDialog> dialog;
    ASSERT_TRUE(zt::waitUntil([&dialog] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *shown = qobject_cast<QFileDialog *>(widget); shown && shown->isVisible())
                dialog = shown;
        }
        return !dialog.isNull();
    }));
    dialog->selectFile(file.fileName());
    // QFileDialog declares accept() protected, while QDialog's is public; the call through the
    // base is virtual and still runs the file dialog's version.
    static_cast<QDialog *>(dialog.data())->accept(); // as Open does
    // Both conditions are awaited, as the answer and the deletion of the dialog need not come in
    // the same turn of the event loop.
    ASSERT_TRUE(zt::waitUntil([&picked, &dialog] { return picked && dialog.isNull(); }));
    EXPECT_EQ(*picked, QStringList{file.fileName()});
}
