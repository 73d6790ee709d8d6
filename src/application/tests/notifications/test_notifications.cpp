/*
 * Tests the way of a notification from its text to a click on a saved file. The first tests take
 * the parts alone: splitting text into links, mapping file URLs to paths, deciding which files may
 * be opened, and the wording and colours of toasts. The later ones fire events on the bus and
 * inspect the toast and the indicator that ZTNotifications shows for them. An opener that records
 * paths replaces the platform's one, so a click can be checked without starting another program.
 * Since that opener and the default locale are global to the process, the fixtures put them in
 * place before a test and reset them afterwards.
 */
#include "../app_window_fixture.h"
#include "application/l10n/application_text.h"
#include "application/notifications/zt_file_linkifier.h"
#include "application/notifications/zt_notifications.h"
#include "application/notifications/zt_saved_file_open.h"
#include "application/routes/zt_toast_overlay.h"
#include "core/events/app_events.h"
#include "pkg_colors/extensions/contrast.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <variant>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// --- link recognition ---

ZTLinkElement text(const QString &t)
{
    return ZTLinkTextElement{t};
}

// Sets originalText to the shown text, which is what parse is expected to produce for a link it
// finds itself.
ZTLinkElement link(const QString &url, const QString &shown)
{
    return ZTFileElement{.url = url, .text = shown, .originalText = shown};
}

QString describe(const QList<ZTLinkElement> &elements)
{
    QStringList parts;
    for (const ZTLinkElement &e : elements) {
        if (const auto *f = std::get_if<ZTFileElement>(&e))
            parts.append(f->toString() + u" [" + f->originalText + u']');
        else
            parts.append(u"Text: '"_s + std::get<ZTLinkTextElement>(e).text + u'\'');
    }
    return parts.join(u" | ");
}

// The url of an expected link keeps the escapes of the input while its shown text is decoded:
// my%20report.pdf stays in the url and reads "my report.pdf". A final dot is split off as text of
// its own, and an empty input still yields one empty text element, not an empty list.
TEST(ZTFileLinkifier, SplitsATextIntoItsTextsAndLinks)
{
    const struct
    {
        const char *name;
        QString input;
        QList<ZTLinkElement> expected;
    } cases[] = {
        {"no link", u"nothing to see"_s, {text(u"nothing to see"_s)}},
        {"empty text stays", QString(), {text(QString())}},
        {"local file with escaped spaces",
         u"file:///home/ann/Downloads/my%20report.pdf"_s,
         {link(u"file:///home/ann/Downloads/my%20report.pdf"_s,
               u"/home/ann/Downloads/my report.pdf"_s)}},
        {"trailing dot stays text",
         u"saved as file:///d/a.csv."_s,
         {text(u"saved as "_s), link(u"file:///d/a.csv"_s, u"/d/a.csv"_s), text(u"."_s)}},
        {"several links",
         u"file:///d/one.txt and file:///d/two.txt\nfile:///d/three.txt end"_s,
         {link(u"file:///d/one.txt"_s, u"/d/one.txt"_s), text(u" and "_s),
          link(u"file:///d/two.txt"_s, u"/d/two.txt"_s), text(u"\n"_s),
          link(u"file:///d/three.txt"_s, u"/d/three.txt"_s), text(u" end"_s)}},
        {"scheme in capitals", u"FILE:///d/Q.txt"_s, {link(u"FILE:///d/Q.txt"_s, u"/d/Q.txt"_s)}},
        {"host form shows its path",
         u"file://srv/share"_s,
         {link(u"file://srv/share"_s, u"/srv/share"_s)}},
        {"short scheme", u"fil://srv/x"_s, {link(u"fil://srv/x"_s, u"/srv/x"_s)}},
        {"www link",
         u"see www.example.org/a%20b"_s,
         {text(u"see "_s), link(u"www.example.org/a%20b"_s, u"www.example.org/a b"_s)}},
        {"four slashes are no link", u"file:////etc/passwd"_s, {text(u"file:////etc/passwd"_s)}},
        {"one character after the scheme is no link", u"file:///a"_s, {text(u"file:///a"_s)}},
        {"single slash is no link", u"file:/d/a.csv"_s, {text(u"file:/d/a.csv"_s)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(ZTFileLinkifier::parse(c.input)), describe(c.expected));
    }
    // Elements that are no text pass unchanged, texts around them are split.
    const ZTLinkElement kept = link(u"file:///x/y"_s, u"shown"_s);
    // The list overload can be run over elements that were parsed before. The kept link shows
    // "shown", a text that parsing its URL would not give, so the comparison fails if it is parsed
    // again.
    EXPECT_EQ(describe(ZTFileLinkifier::parse({kept, text(u"a file:///d/b.txt"_s)})),
              describe({kept, text(u"a "_s), link(u"file:///d/b.txt"_s, u"/d/b.txt"_s)}));
}

TEST(ZTFileLinkifier, OnlyLocalFileUrlsNameAPathAndElementsCompareByTextAndUrl)
{
    const struct
    {
        QString url;
        // No value means that the URL names no local file. Decoding happens once: 100%25.csv
        // becomes 100%.csv.
        std::optional<QString> path;
    } cases[] = {
        {u"file:///d/my%20file.csv"_s, u"/d/my file.csv"_s},
        {u"file:///d/100%25.csv"_s, u"/d/100%.csv"_s},
        {u"file://srv/share/x"_s, std::nullopt}, // another machine
        {u"www.example.org/x"_s, std::nullopt},
        {u"https://example.org/x"_s, std::nullopt},
        {u"/d/plain/path"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(ZTFileLinkifier::localPath(c.url), c.path);
    }
    const ZTFileElement a{.url = u"file:///a"_s, .text = u"/a"_s, .originalText = u"/a"_s};
    // The copy differs in originalText alone and must still be equal. The hashes have to agree
    // too, because equal keys with different hashes would break lookups in QHash and QSet.
    ZTFileElement b = a;
    b.originalText = u"other"_s;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.toString(), u"LinkElement: 'file:///a' (/a)"_s);
    b.url = u"file:///b"_s;
    EXPECT_FALSE(a == b);
}

// --- opening saved files ---

// The platform's opener while it lives: records each path it is asked to open.
class RecordingOpener final : public IZTFileOpener
{
public:
    // A QCoro task runs at once up to its first suspension, and there is none here, so the path is
    // recorded before the call returns. That lets tests read the list straight after an open or a
    // click.
    QCoro::Task<ZTFileOpenResult> open(QString path) override
    {
        opened->append(std::move(path));
        co_return ZTFileOpenResult{ZTFileOpenType::opened, QStringLiteral("done")};
    }
    std::shared_ptr<QStringList> opened = std::make_shared<QStringList>();
};

// Installs a recording opener for as long as the object lives. The destructor sets the global
// opener to null and does not restore an earlier one, so two of these must not overlap: the end of
// the inner one would leave the outer one without its opener.
class InstalledOpener final
{
public:
    InstalledOpener() { ZTPlatformFiles::setOpener(m_opener); }
    ~InstalledOpener() { ZTPlatformFiles::setOpener(nullptr); }
    // A copy would clear the global opener when destroyed, while the first object still counts on
    // it.
    InstalledOpener(const InstalledOpener &) = delete;
    InstalledOpener &operator=(const InstalledOpener &) = delete;

    QStringList opened() const { return *m_opener->opened; }

private:
    std::shared_ptr<RecordingOpener> m_opener = std::make_shared<RecordingOpener>();
};

// A downloads folder with files of every kind beside a folder outside it.
class FileOpenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(u"Downloads/sub"_s));
        ASSERT_TRUE(root.mkpath(u"outside"_s));
        // The name begins with "Downloads", so a test that compares path prefixes without the
        // separator would take this folder for part of Downloads.
        ASSERT_TRUE(root.mkpath(u"Downloads-evil"_s));
        // The temporary folder may itself be reached through a symbolic link, so the expected
        // paths are built on the canonical form. canonicalFilePath returns an empty string for a
        // path that does not exist, which is why the folder is made first.
        m_downloads = QFileInfo(root.filePath(u"Downloads"_s)).canonicalFilePath();
        write(downloads(u"a b.csv"_s));
        write(downloads(u"start.desktop"_s));
        // Gets an execute bit and is refused for that. start.desktop above has ordinary
        // permissions and the same content, so its refusal has to come from its name.
        write(downloads(u"tool"_s), QFile::ReadOwner | QFile::ExeOwner);
        write(root.filePath(u"outside/secret.txt"_s));
        write(root.filePath(u"Downloads-evil/x.txt"_s));
        // QFile::link takes the target first and the name of the link second. The link lies in
        // Downloads while its target lies outside.
        ASSERT_TRUE(QFile::link(root.filePath(u"outside/secret.txt"_s), downloads(u"link.txt"_s)));
    }

    // Returns void because ASSERT_TRUE can only be used in a void function.
    static void write(const QString &path,
                      QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
        file.close();
        // Comes after writing, since a mode without WriteOwner, such as that of "tool", must not
        // get in the way of creating the content.
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    QString downloads(const QString &name) const { return m_downloads + u'/' + name; }

    ZTSavedFileOpen opener(QString folder = {}) const
    {
        // Asks for null and not for empty: leaving the argument out selects the fixture's folder,
        // while an empty string that is not null is passed on as given.
        if (folder.isNull())
            folder = m_downloads;
        // The folder is captured by value because the callback is used after this function has
        // returned.
        return ZTSavedFileOpen({.downloadsFolder = [folder] { return folder; }});
    }

    QTemporaryDir m_root;
    QString m_downloads;
};

// Each path goes through check, which gives the verdict, and open, which must return the same
// verdict and act on it. Paths are judged after they are resolved: "sub/../a b.csv" is handed on
// in its canonical form, while link.txt counts as outside. A bare "a b.csv" is refused although
// Downloads holds a file of that name, so relative paths are not looked up there.
TEST_F(FileOpenTest, OpensOnlyPlainFilesInsideDownloads)
{
    using R = ZTFileOpenRefusal;
    const QString root = m_root.path();
    const struct
    {
        QString path;
        R refusal;
        QString opened; // the canonical path handed on
    } cases[] = {
        {downloads(u"a b.csv"_s), R::none, downloads(u"a b.csv"_s)},
        {downloads(u"sub/../a b.csv"_s), R::none, downloads(u"a b.csv"_s)},
        {downloads(u"../outside/secret.txt"_s), R::outsideDownloads, {}},
        {root + u"/outside/secret.txt"_s, R::outsideDownloads, {}},
        {root + u"/Downloads-evil/x.txt"_s, R::outsideDownloads, {}},
        {downloads(u"link.txt"_s), R::outsideDownloads, {}}, // resolves to outside
        {downloads(u"missing.txt"_s), R::missing, {}},
        {downloads(u"sub"_s), R::notAFile, {}},
        {downloads(u"tool"_s), R::executable, {}},
        {downloads(u"start.desktop"_s), R::executable, {}},
        {u"a b.csv"_s, R::outsideDownloads, {}},
        {QString(), R::outsideDownloads, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new recorder for each row, so paths opened by earlier rows cannot show up in the
        // comparison.
        InstalledOpener platform;
        const ZTSavedFileOpen open = opener();
        EXPECT_EQ(open.check(c.path).refusal, c.refusal);
        EXPECT_EQ(open.open(c.path), c.refusal);
        // Covers both calls above: an accepted path must appear exactly once, so check may not
        // open anything itself, and a refused path must leave the list empty.
        EXPECT_EQ(platform.opened(), c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    }
    for (const QString &folder : QStringList{u""_s, root + u"/no-such-folder"_s}) {
        InstalledOpener platform;
        // The file exists and would pass with the right folder. Without a usable folder the answer
        // is noDownloads, not a verdict on the file.
        EXPECT_EQ(opener(folder).open(downloads(u"a b.csv"_s)), R::noDownloads);
        EXPECT_TRUE(platform.opened().isEmpty());
    }
}

// Home, or a folder above it, named as Downloads would open any of the user's files.
TEST_F(FileOpenTest, HomeIsNeverTakenForTheDownloadsFolder)
{
    const QString home = m_root.path() + u"/home"_s;
    ASSERT_TRUE(QDir(m_root.path()).mkpath(u"home/Downloads"_s));
    write(home + u"/notes.txt"_s);
    write(home + u"/Downloads/notes.txt"_s);
    // Points HOME into the temporary folder, so the result does not depend on the account that
    // runs the test.
    const testing::ScopedEnv env("HOME", home.toUtf8());
    // Home is given plainly and with a trailing slash, which must make no difference, followed by
    // its parent and the file system root, which both contain it.
    for (const QString &folder : QStringList{home, home + u"/"_s, m_root.path(), u"/"_s}) {
        SCOPED_TRACE(folder.toStdString());
        InstalledOpener platform;
        EXPECT_EQ(opener(folder).open(home + u"/notes.txt"_s), ZTFileOpenRefusal::noDownloads);
        // Even a file in the real Downloads folder is refused here, because the configured folder
        // is rejected before the place of the file matters.
        EXPECT_EQ(opener(folder).open(home + u"/Downloads/notes.txt"_s),
                  ZTFileOpenRefusal::noDownloads);
        EXPECT_TRUE(platform.opened().isEmpty());
    }
    InstalledOpener platform;
    // The counterpart to the loop: the same file opens once the folder is home/Downloads, so the
    // refusals above were due to the folder and a folder below home is accepted.
    EXPECT_EQ(opener(home + u"/Downloads"_s).open(home + u"/Downloads/notes.txt"_s),
              ZTFileOpenRefusal::none);
}

// --- toast texts ---

TEST(ZTNotificationsTexts, CleansTitlesAndShowsLinksAsPaths)
{
    const struct
    {
        QString title;
        QString link;
        QString expected;
    } cases[] = {
        {u"File saved"_s, QString(), u"File saved,\n\n"_s},
        {u"Saved:"_s, u"detail"_s, u"Saved:\n\ndetail"_s},
        {u"Done.."_s, u"x"_s, u"Done.,\n\nx"_s},
        {u"Note:."_s, u"x"_s, u"Note:\n\nx"_s},
        {u"File saved"_s, u"file:///d/a%20b.csv"_s, u"File saved,\n\n/d/a b.csv"_s},
        {u"Old link"_s, u"file://d/a.csv"_s, u"Old link,\n\n/d/a.csv"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(ZTNotifications::plainNotificationText(c.title, c.link), c.expected);
    }
}

// For a real severity the indicator has the colour of the toast. For none it takes the onSurface
// colour passed in, while the toast colour is a translucent black. Error and fatal share an icon
// and differ in colour alone.
TEST(ZTNotificationsTexts, SeverityLooks)
{
    using S = NotificationSeverity;
    // Matches no severity colour, so the row for none can pass only if the argument is really
    // used.
    const QColor onSurface(0x12, 0x34, 0x56);
    const struct
    {
        S severity;
        QRgb toast;
        ZTIcons icon;
        QColor indicator;
    } cases[] = {
        {S::info, 0xFF2196F3, ZTAppIcons::info, QColor::fromRgba(0xFF2196F3)},
        {S::warning, 0xFFFFC107, ZTControlIcons::warning, QColor::fromRgba(0xFFFFC107)},
        {S::error, 0xFFDC3545, ZTControlIcons::error, QColor::fromRgba(0xFFDC3545)},
        {S::fatal, 0xFFFF0000, ZTControlIcons::error, QColor::fromRgba(0xFFFF0000)},
        {S::ok, 0xFF198754, ZTControlIcons::ok, QColor::fromRgba(0xFF198754)},
        {S::none, 0xDE000000, ZTAppIcons::info, onSurface},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(toString(c.severity).toStdString());
        EXPECT_EQ(ZTNotifications::toastColor(c.severity).rgba(), c.toast);
        EXPECT_EQ(ZTNotifications::indicatorIcon(c.severity), c.icon);
        EXPECT_EQ(ZTNotifications::indicatorColor(c.severity, onSurface), c.indicator);
    }
}

// --- toasts in the window ---

// The program's window over the root scope, the notifications inside its navigator (so below
// the toast overlay), a downloads folder of its own and an opener that only records.
class NotificationsTest : public app_test::AppWindowTest
{
protected:
    // The order matters: the base fixture comes first, the old default locale is saved before it
    // is replaced, and English is set before the window opens because tests compare English texts
    // such as "Copied". The notifications come last, as they need the navigator of the opened app
    // as parent.
    void SetUp() override
    {
        AppWindowTest::SetUp();
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English));
        ASSERT_TRUE(m_files.isValid());
        ASSERT_TRUE(QDir(m_files.path()).mkpath(u"Downloads"_s));
        m_downloads = QFileInfo(m_files.path() + u"/Downloads"_s).canonicalFilePath();
        MyApp &app = openApp();
        const QString folder = m_downloads;
        // Toasts stay for a minute, so none expires in the middle of a check. The animation takes
        // no time, so geometry can be read right after an event, and the demonstration moves on
        // every millisecond.
        m_notifications =
            new ZTNotifications(context(),
                                {.toastDuration = std::chrono::milliseconds(m_toastMs),
                                 .animation = std::chrono::milliseconds(0),
                                 .demoInterval = std::chrono::milliseconds(1),
                                 .fileOpen = {.downloadsFolder = [folder] { return folder; }}},
                                app.navigator());
        // Qt leaves a child hidden if it is added to a parent that is already visible, so it has
        // to be shown explicitly.
        m_notifications->show();
    }

    void TearDown() override
    {
        // Goes before the window is torn down, since the base fixture provides what it was built
        // on. The QPointer is null if the navigator has already destroyed it, and deleting null
        // does nothing.
        delete m_notifications.data();
        QLocale::setDefault(m_locale);
        AppWindowTest::TearDown();
    }

    // The toasts in the window that are not on their way out.
    QList<ZTToast *> toasts() const
    {
        QList<ZTToast *> live;
        // Searches the whole overlay recursively and not just its layer, because toasts that take
        // the mouse have another parent.
        for (ZTToast *t : m_app->toastOverlay()->findChildren<ZTToast *>()) {
            if (!t->leaving())
                live.append(t);
        }
        return live;
    }

    // Keeps the concrete event type, as listeners subscribe by type. Draining the microtasks lets
    // work queued by listeners finish, so a caller can look at the toast on the next line.
    template <class E>
    void fire(E event)
    {
        m_bus.fire(std::move(event));
        drainMicrotasks();
    }

    QString saved(const QString &name) const
    {
        const QString path = m_downloads + u'/' + name;
        QFile file(path);
        // EXPECT is used because ASSERT would not compile in a function that returns a value. The
        // file stays empty; the tests need its path and not its content.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // SetUp reads this once when it builds the notifications, so a change made in a test body has
    // no effect on them.
    int m_toastMs = 60'000; // a test that wants toasts to go sets it shorter
    QLocale m_locale;
    QTemporaryDir m_files;
    QString m_downloads;
    // As a member it is installed before SetUp runs and removed after TearDown, so it covers the
    // whole life of the window.
    InstalledOpener m_platform;
    QPointer<ZTNotifications> m_notifications;
};

namespace {
// Every text of a toast, dimmed lines and links included, reads on the toast's colour.
void expectReadable(const ZTToast &toast)
{
    // A toast colour may be translucent, as the one for none is, so it is laid over white first to
    // get the colour that is really seen. An opaque colour comes out unchanged.
    const QColor box = ColorExtension::composedOver(ZTNotifications::toastColor(toast.severity()),
                                                    QColor(Qt::white));
    for (const QLabel *label : toast.findChildren<QLabel *>()) {
        const QColor ink = label->palette().color(QPalette::WindowText);
        EXPECT_GE(ColorExtension::contrastRatio(ink, box), ColorExtension::kTextContrast)
            << label->text().toStdString() << ' ' << ink.name(QColor::HexArgb).toStdString();
    }
    // A text narrower than the window keeps its lines: none breaks.
    for (const QLabel *label : toast.texts()) {
        // Without the word wrap flag the text breaks at its own newlines only, so this is the
        // width of its longest line. A label narrower than that would have to wrap it.
        const QRect unbroken =
            label->fontMetrics().boundingRect(QRect(0, 0, 4000, 4000), 0, label->text());
        EXPECT_GE(label->width(), unbroken.width()) << label->text().toStdString();
    }
}
} // namespace

// Runs the events one after another without clearing between them, so every step also checks that
// the new toast replaces the last one. A popup's text is built from title and link, while an alert
// shows its message unchanged. An alert with a second value, here "12", gives a copy toast; the
// one without gives a plain toast.
TEST_F(NotificationsTest, OneToastAtATimeWithItsSeverity)
{
    using S = NotificationSeverity;
    using K = ZTToast::Kind;
    const struct
    {
        std::variant<PopupNotificationEvent, AlertEvent> event;
        K kind;
        QString text;
        ZTIcons icon;
        QRgb colour;
    } steps[] = {
        {PopupNotificationEvent{u"Archive started"_s, {}, S::warning, false}, K::plain,
         u"Archive started,\n\n"_s, ZTControlIcons::warning, 0xFFFFC107},
        {AlertEvent{u"Upload cancelled"_s, {}, S::fatal}, K::plain, u"Upload cancelled"_s,
         ZTControlIcons::error, 0xFFFF0000},
        {PopupNotificationEvent{u"Order failed:"_s, u"server"_s, S::error, false}, K::plain,
         u"Order failed:\n\nserver"_s, ZTControlIcons::error, 0xFFDC3545},
        {AlertEvent{u"Order 12 placed"_s, u"12"_s, S::ok}, K::copy, u"Order 12 placed"_s,
         ZTControlIcons::ok, 0xFF198754},
        {PopupNotificationEvent{u"Note"_s, u"x"_s, S::info, false}, K::plain, u"Note,\n\nx"_s,
         ZTAppIcons::info, 0xFF2196F3},
    };
    for (const auto &step : steps) {
        // visit unpacks the variant, so fire is called with the event's own type and not with the
        // variant.
        std::visit([this](const auto &e) { fire(e); }, step.event);
        SCOPED_TRACE(step.text.toStdString());
        const QList<ZTToast *> shown = toasts();
        // Has to be an ASSERT, as the lines below index the first element.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], m_notifications->currentToast());
        EXPECT_EQ(shown[0]->kind(), step.kind);
        EXPECT_EQ(shown[0]->text(), step.text);
        EXPECT_EQ(ZTNotifications::toastColor(shown[0]->severity()).rgba(), step.colour);
        expectReadable(*shown[0]);
        // The list holds a permanent none at the front and the severity of the current toast
        // behind it. A replaced toast must have taken its entry with it, or the size would grow
        // with each step.
        ASSERT_EQ(m_notifications->shownSeverities().size(), 2);
        EXPECT_EQ(m_notifications->shownSeverities().first(), S::none);
        EXPECT_EQ(m_notifications->indicator()->icon(), step.icon);
        EXPECT_EQ(m_notifications->indicator()->effectiveColor().rgba(), step.colour);
        EXPECT_EQ(shown[0]->isVisible(), true);
        // Only toasts that take the mouse leave the overlay's mouse-transparent layer.
        EXPECT_EQ(shown[0]->parentWidget() == m_app->toastOverlay()->layer(),
                  step.kind == K::plain);
        EXPECT_EQ(shown[0]->restingGeometry().top(), ZTToast::kTopOffset);
        EXPECT_EQ(shown[0]->geometry(), shown[0]->restingGeometry());
    }
}

// Builds a small overlay by hand instead of using the window fixture, because this test needs a
// toast that expires soon. The bus and the scope are declared outside the inner block, so they
// outlive the overlay and the widgets that use them.
TEST(NotificationsTimeout, TheLastToastGoesAndTheIndicatorReturnsToNone)
{
    ZTEventBus bus;
    ZTProvider scope;
    scope.provideExternal<ZTEventBus>(&bus);
    {
        auto *child = new QWidget;
        ZTToastOverlay overlay(child);
        new ZTProvider(&overlay, &scope);
        overlay.resize(800, 600);
        ZTComponentContext context;
        context.bus = &bus;
        auto *notifications = new ZTNotifications(context,
                                                  {.toastDuration = std::chrono::milliseconds(20),
                                                   .animation = std::chrono::milliseconds(5),
                                                   .demoInterval = std::chrono::milliseconds(2000),
                                                   .fileOpen = {}},
                                                  child);
        overlay.show();
        bus.fire(PopupNotificationEvent{u"Bye"_s, {}, NotificationSeverity::error, false});
        // Nothing drains the microtasks here, so the toast may appear a little after the event was
        // fired.
        ASSERT_TRUE(waitUntil([&] { return notifications->currentToast() != nullptr; }));
        QPointer<ZTToast> toast = notifications->currentToast();
        ASSERT_TRUE(waitUntil([&] {
            // An object passed to deleteLater goes away when its DeferredDelete event is
            // delivered. Sending these events explicitly keeps the wait from depending on a
            // running event loop; the QPointer then turns null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return toast.isNull();
        }));
        // With the toast gone its severity has left the list, and the indicator falls back to the
        // remaining none with its info icon and the theme's onSurface colour.
        EXPECT_EQ(notifications->shownSeverities(), QList{NotificationSeverity::none});
        EXPECT_EQ(notifications->indicator()->icon(), ZTAppIcons::info);
        EXPECT_EQ(notifications->indicator()->effectiveColor(),
                  ThemeQt::current().colorScheme.onSurface);
        EXPECT_TRUE(overlay.findChildren<ZTToast *>().isEmpty());
    }
}

// A clickable link needs both the client flag on the event and a URL that names a local file. With
// either one missing the target is shown as plain text. In a file link toast the path is a label
// of its own, so the toast's text ends after the blank line.
TEST_F(NotificationsTest, OnlyTheClientsOwnFileLinkIsClickable)
{
    const QString path = saved(u"my report.csv"_s);
    const QString url = QUrl::fromLocalFile(path).toString();
    const struct
    {
        const char *name;
        PopupNotificationEvent event;
        ZTToast::Kind kind;
        QString text;
        QStringList links;
    } cases[] = {
        {"saved by the client",
         {u"File saved"_s, url, NotificationSeverity::info, true},
         ZTToast::Kind::fileLink,
         u"File saved,\n\n"_s,
         {path}},
        {"same link from elsewhere",
         {u"File saved"_s, url, NotificationSeverity::info, false},
         ZTToast::Kind::plain,
         u"File saved,\n\n"_s + path,
         {}},
        {"chat mention naming a file",
         {u"ann: look at"_s, u"file:///etc/passwd"_s, NotificationSeverity::info, false},
         ZTToast::Kind::plain,
         u"ann: look at,\n\n/etc/passwd"_s,
         {}},
        {"client link that is no file URL",
         {u"File saved"_s, u"www.example.org/x"_s, NotificationSeverity::info, true},
         ZTToast::Kind::plain,
         u"File saved,\n\nwww.example.org/x"_s,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fire(c.event);
        ZTToast *toast = m_notifications->currentToast();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->kind(), c.kind);
        EXPECT_EQ(toast->text(), c.text);
        QStringList links;
        for (const QLabel *label : toast->links()) {
            links.append(label->text());
            // Plain text keeps a file name that contains markup from being rendered as rich text.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        EXPECT_EQ(links, c.links);
        expectReadable(*toast);
        if (c.kind == ZTToast::Kind::fileLink) {
            EXPECT_NE(toast->parentWidget(), m_app->toastOverlay()->layer());
            // Allows one pixel for integer rounding. In an overlay 600 high, a toast 100 high at
            // top 250 has its bottom at 349, so QRect gives a centre of 299 against 300.
            EXPECT_LE(
                std::abs(toast->geometry().center().y() - m_app->toastOverlay()->height() / 2), 1);
        }
    }
}

TEST_F(NotificationsTest, AClickOpensExactlyTheSavedPathAndARefusalToastsAnError)
{
    // Two spaces in a row reveal any step that collapses white space between the URL, the label
    // and the opener.
    const QString path = saved(u"two  spaces.pdf"_s);
    fire(PopupNotificationEvent{u"File saved"_s, QUrl::fromLocalFile(path).toString(),
                                NotificationSeverity::info, true});
    ASSERT_EQ(m_notifications->currentToast()->links().size(), 1);
    QTest::mouseClick(m_notifications->currentToast()->links()[0], Qt::LeftButton);
    EXPECT_EQ(m_platform.opened(), QStringList{path});

    // A file this client made, moved out of the downloads folder meanwhile.
    const QString outside = m_files.path() + u"/elsewhere.pdf"_s;
    // The copy lies beside the Downloads folder. Its toast still gets a link, because the flag and
    // the URL are in order; the place of the file is judged on the click.
    QFile(path).copy(outside);
    fire(PopupNotificationEvent{u"File saved"_s, QUrl::fromLocalFile(outside).toString(),
                                NotificationSeverity::info, true});
    ASSERT_EQ(m_notifications->currentToast()->links().size(), 1);
    QTest::mouseClick(m_notifications->currentToast()->links()[0], Qt::LeftButton);
    // The error toast is waited for, since the refusal need not be reported within the click
    // itself.
    ASSERT_TRUE(waitUntil([this] {
        return m_notifications->currentToast()->severity() == NotificationSeverity::error;
    }));
    // Still the one path from the first click, so the refused file did not reach the opener.
    EXPECT_EQ(m_platform.opened(), QStringList{path});
    EXPECT_EQ(m_notifications->currentToast()->kind(), ZTToast::Kind::plain);
    // The refusal goes through the same text building as other popups: the message serves as title
    // and gets the comma and the blank line, followed by the path.
    EXPECT_EQ(m_notifications->currentToast()->text(),
              ApplicationText::current().notificationFileNotOpened() + u",\n\n"_s +
                  QFileInfo(outside).absoluteFilePath());
    EXPECT_EQ(toasts().size(), 1);
}

TEST_F(NotificationsTest, ACopyToastCopiesTheMessageAndTurnsIntoCopied)
{
    // Empties the clipboard, so text left from before cannot satisfy the check below.
    QGuiApplication::clipboard()->clear();
    fire(AlertEvent{u"Order 12 placed"_s, u"12"_s, NotificationSeverity::info});
    ZTToast *toast = m_notifications->currentToast();
    ASSERT_NE(toast->copyButton(), nullptr);
    QTest::mouseClick(toast->copyButton()->ink(), Qt::LeftButton);
    // The message is copied, not the second value "12", which here just makes the toast a copy
    // toast.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Order 12 placed"_s);
    // Asks for the current toast each time and no longer uses the pointer from above, because the
    // copy toast is replaced and may be destroyed.
    ASSERT_TRUE(
        waitUntil([this] { return m_notifications->currentToast()->text() == u"Copied"_s; }));
    EXPECT_EQ(m_notifications->currentToast()->kind(), ZTToast::Kind::plain);
    EXPECT_EQ(m_notifications->currentToast()->severity(), NotificationSeverity::ok);
    EXPECT_EQ(toasts().size(), 1);
}

TEST_F(NotificationsTest, IndicatorWaitsForTheUserAndALongPressPlaysTheDemonstration)
{
    // isVisibleTo asks about visibility relative to the notifications widget, so the answer does
    // not depend on whether the window itself is on screen.
    EXPECT_FALSE(m_notifications->indicatorTooltip()->isVisibleTo(m_notifications));
    // Toasts come while nobody is signed in too.
    fire(AlertEvent{u"early"_s, {}, NotificationSeverity::info});
    EXPECT_EQ(m_notifications->currentToast()->text(), u"early"_s);

    signIn(kPorvelt);
    EXPECT_TRUE(m_notifications->indicatorTooltip()->isVisibleTo(m_notifications));
    EXPECT_EQ(m_notifications->indicatorTooltip()->child(), m_notifications->indicator());

    // Both listeners must exist before the press, or the first events of the demonstration would
    // be missed.
    user_info_test::Heard<AlertEvent> alerts(m_bus);
    user_info_test::Heard<PopupNotificationEvent> notes(m_bus);
    // The button stays down while the test waits, which makes this a long press; the release
    // follows after the demonstration has run.
    QTest::mousePress(m_notifications->indicator(), Qt::LeftButton);
    // The second alert ends the demonstration: all four popups must have been heard by then, and
    // demoRunning is false right after.
    ASSERT_TRUE(waitUntil([&] { return alerts.events.size() == 2; }));
    QTest::mouseRelease(m_notifications->indicator(), Qt::LeftButton);
    EXPECT_FALSE(m_notifications->demoRunning());
    QStringList heard;
    // Alerts are listed first and popups second, so the order is checked within each kind but not
    // between the two.
    for (const AlertEvent &e : alerts.events)
        heard.append(e.message + u' ' + toString(e.severity));
    // The suffix " file" would reveal a popup marked as a client file. None of the expected
    // entries has it.
    for (const PopupNotificationEvent &e : notes.events)
        heard.append(e.message + u' ' + e.link + u' ' + toString(e.severity) +
                     (e.clientFileLink ? u" file"_s : QString()));
    EXPECT_EQ(heard, (QStringList{u"TEST: alert! NotificationSeverity.ok"_s,
                                  u"TEST: ok! NotificationSeverity.ok"_s,
                                  u"TEST: warning detail NotificationSeverity.warning"_s,
                                  u"TEST: info detail NotificationSeverity.info"_s,
                                  u"TEST: error detail NotificationSeverity.error"_s,
                                  u"TEST: fatal detail NotificationSeverity.fatal"_s}));
    ASSERT_TRUE(waitUntil([this] {
        // The null test comes first because there may be no current toast while one replaces
        // another.
        return m_notifications->currentToast() &&
               m_notifications->currentToast()->text() == u"TEST: ok!"_s;
    }));
    EXPECT_EQ(toasts().size(), 1);
}

} // namespace
} // namespace zt
