/*
 * Turns the command line, the stored window cookies and the compiler's date into the values the
 * program starts with, and brings up the window. parseCommandLine works on plain strings and hands
 * help texts and refusals back in its result instead of printing or exiting. ZTProgram::start then
 * goes through the rest in order: readWindowGeometry, the feature lines into mainLogger, appRoutes
 * for the window's pages, showWindow, and afterFirstPaint for the work that can wait.
 * addressForLog shortens addresses for both the refusal of a host and argumentsForLog.
 */
#include "application/startup/zt_startup.h"

#include "application/routes/app_route.h"
#include "application/routes/my_home_page.h"
#include "application/routes/my_login_page.h"
#include "pkg_core/string_extension.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace zt::startup {

Logger &mainLogger()
{
    // Looked up once, on the first call; later calls reuse the same reference.
    static Logger &instance = Logger::get(QStringLiteral("Main"));
    return instance;
}

void nameProgram()
{
    // Qt builds the default QSettings location and the application folders of QStandardPaths from
    // these two names, so changing either makes the program look in other places.
    QCoreApplication::setOrganizationName(QStringLiteral("zelmo"));
    QCoreApplication::setApplicationName(QStringLiteral("zmm"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Zelmo Media Manager"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.zelmo.MediaManager"));
}

void logFontsNotLoaded(const QStringList &files)
{
    for (const QString &file : files)
        mainLogger().log(Level::WARNING, QStringLiteral("Cannot load the font ") + file);
}

namespace {

struct StartupOptions
{
    // Has no short form, because -h belongs to the host option.
    QCommandLineOption help{QStringLiteral("help"), QStringLiteral("Display help")};
    QCommandLineOption host{{QStringLiteral("h"), QStringLiteral("host")},
                            QStringLiteral("url for web-service calls"),
                            QStringLiteral("url")};
    QCommandLineOption customer{{QStringLiteral("c"), QStringLiteral("customer")},
                                QStringLiteral("customer name for gui"),
                                QStringLiteral("name")};
};

QString programName(const QStringList &arguments)
{
    // Only the last part of the path counts: "/opt/bin/app" gives "app". An empty list, or a first
    // argument that ends in a slash, falls back to the fixed name.
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    return name.isEmpty() ? QStringLiteral("zmm") : name;
}

// Builds the result for a line that cannot be used: exit code 1 and two lines of error text, such
// as "zmm: the host is empty" followed by the hint about --help.
CommandLine refused(const QString &program, const QString &reason)
{
    CommandLine result;
    result.exitCode = 1;
    result.err = program + QStringLiteral(": ") + reason + u'\n' + QStringLiteral("Try '") +
                 program + QStringLiteral(" --help' for the usage.\n");
    return result;
}

// An absolute http(s) address with a host, ending in "/"; none for anything else.
std::optional<QString> normalisedHost(const QString &text)
{
    // Strict mode reports malformed text as invalid, where QUrl's tolerant mode would try to mend
    // it.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A query or fragment is refused because the slash added below would land inside it and not at
    // the end of the path.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty() ||
        url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return text.endsWith(u'/') ? text : text + u'/';
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const QString program = programName(arguments);
    const StartupOptions options;
    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(options.help);
    parser.addOption(options.host);
    parser.addOption(options.customer);
    // The toolkit's options, which it reads itself when it starts: the line is parsed before
    // that, so that help and refusals need no display.
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "style",
                             "stylesheet", "session", "display", "qmljsdebugger"}) {
        // The value name makes the parser take the next word along with the option. Without it,
        // "offscreen" in "-platform offscreen" would be left as a positional argument and refused
        // below.
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        // No value name here: these are plain switches, and the word after one of them stays an
        // argument of its own.
        QCommandLineOption qtFlag(QString::fromLatin1(name), QString());
        qtFlag.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtFlag);
    }
    // With the program name missing the parser would take the first argument for it.
    QStringList line = arguments;
    if (line.isEmpty())
        line << program;
    // parse only reports failure, whereas process would show the message and end the program
    // itself.
    const bool parsed = parser.parse(line);

    // Tested before the parse result, so --help still gets its answer when another option on the
    // line is unknown.
    if (parser.isSet(options.help)) {
        CommandLine result;
        result.options.help = true;
        result.exitCode = 0;
        // The first line of the parser's help text is its own usage line; section drops it, and
        // the line built here with the program name takes its place.
        result.out = QStringLiteral("Usage: ") + program + QStringLiteral(" [options]\n") +
                     parser.helpText().section(u'\n', 1);
        return result;
    }
    if (!parsed)
        return refused(program, parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refused(program, QStringLiteral("unexpected argument '") +
                                    parser.positionalArguments().first() + u'\'');

    CommandLine result;
    result.options = ZTCommandLineOptions::fromParser(parser);
    if (result.options.host) {
        // From here on the host ends in a slash, or the line has been refused; the options never
        // leave with the host as it was typed unless it already had that form.
        const std::optional<QString> host = normalisedHost(*result.options.host);
        if (!host)
            return refused(program, QStringLiteral("the host must be an http:// or https:// "
                                                   "address, not '") +
                                        addressForLog(*result.options.host) + u'\'');
        result.options.host = host;
    } else if (parser.isSet(options.host)) {
        return refused(program, QStringLiteral("the host is empty"));
    }
    return result;
}

QString addressForLog(const QString &address)
{
    QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty())
        return address.contains(u'@') ? QStringLiteral("<address>") : address;
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString argumentsForLog(const QStringList &arguments)
{
    QStringList shown;
    shown.reserve(arguments.size());
    for (const QString &argument : arguments) {
        // "--host=http://u:p@x/" as well as a separate value.
        const qsizetype equals = argument.startsWith(u'-') ? argument.indexOf(u'=') : -1;
        if (equals > 0)
            shown << argument.left(equals + 1) + addressForLog(argument.mid(equals + 1));
        else
            shown << (argument.contains(u"://") ? addressForLog(argument) : argument);
    }
    return u'[' + shown.join(QStringLiteral(", ")) + u']';
}

WindowGeometry WindowGeometry::fromTexts(const QString &width, const QString &height,
                                         const QString &dx, const QString &dy)
{
    // A size must make a visible window and a position must be a number the window system
    // takes; anything else counts as not stored.
    const auto size = [](const QString &text, int fallback) {
        // The range is tested on the double, before the cast, because converting a value that does
        // not fit an int is undefined. 800.9 gives 800, while 0.5 and 200000 give the fallback.
        const double value = StringExtension::toDouble(text, fallback);
        return std::isfinite(value) && value >= 1 && value <= 100'000 ? static_cast<int>(value)
                                                                      : fallback;
    };
    const auto position = [](const QString &text) {
        // Negative positions are kept, since a screen can lie to the left of or above the main
        // one. Values beyond 100000 either way give 0.
        const double value = StringExtension::toDouble(text, 0);
        return std::isfinite(value) && std::abs(value) <= 100'000 ? static_cast<int>(value) : 0;
    };
    return WindowGeometry{.width = size(width, kDefaultWidth),
                          .height = size(height, kDefaultHeight),
                          .x = position(dx),
                          .y = position(dy)};
}

// The texts are used by index, so kWindowGeometryCookies must keep the order width, height, dx,
// dy. The application object has to outlive the task, which holds only a reference across its
// waits.
QCoro::Task<WindowGeometry> readWindowGeometry(IApplication &application)
{
    QStringList texts;
    for (QStringView name : kWindowGeometryCookies)
        texts << co_await application.getCookie(name.toString());
    co_return WindowGeometry::fromTexts(texts[0], texts[1], texts[2], texts[3]);
}

void showWindow(QWidget &window, const WindowGeometry &geometry)
{
    window.show();
    window.activateWindow();
    // move places the frame's corner and resize sets the size without the frame, which matches the
    // pos() and size() that MyApp stores.
    window.move(geometry.x, geometry.y);
    window.resize(geometry.width, geometry.height);
}

namespace {

// Watches every object's events until the first paint: the window's own widget may be painted
// over by its children and never get one.
class FirstPaintWatch final : public QObject
{
public:
    FirstPaintWatch(QObject &context, std::function<void()> then)
        : QObject(&context)
        , m_then(std::move(then))
    {
        // A filter on the application object sees the events of all objects in the main thread, so
        // the QApplication must exist by now.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            qApp->removeEventFilter(this);
            // The posted call runs once the paint and its flush are over.
            QTimer::singleShot(0, parent(), std::exchange(m_then, {}));
            // Deletion waits for the event loop, because this object is still inside its own
            // filter call.
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Emptied when the call is posted, which also keeps a second paint from posting it again.
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(QObject &context, std::function<void()> then)
{
    // The context owns the watch. If the context is destroyed first, the watch goes with it, and a
    // call already posted is dropped.
    new FirstPaintWatch(context, std::move(then));
}

ZTNavigator::RouteTable appRoutes(const ZTComponentContext &context,
                                  const ZTConfigurationModel &configuration)
{
    // The login builder keeps this pointer, so the configuration must outlive the route table. The
    // customer is read when a login page is built, not when the table is made.
    const ZTConfigurationModel *model = &configuration;
    return {
        {routeName(AppRoute::home),
         [context](QWidget *parent) { return new MyHomePage(context, parent); }},
        {routeName(AppRoute::login),
         [context, model](QWidget *parent) {
             return new MyLoginPage(context, model->customer().isEmpty(), parent);
         }},
    };
}

QStringList featureFlagLines()
{
    return {
        QStringLiteral("."),
        QStringLiteral("FilesStore.featureFilesStoreUseStreamingFetch: false"),
        QStringLiteral("ServerConnectionController.featureUseStreamingEndpointNotifications: true"),
        QStringLiteral("ZTCampaignApp.featureCampaignUseDrawerMenu:  true"),
        QStringLiteral("ZTCampaignApp.featureUseRowColorCallback: true"),
        QStringLiteral("ZTCampaignApp.featureUseGridControlForTable: false"),
        QStringLiteral("ZTFileSystemApp.featureShowUsersColumnInShopDnaList: true"),
        QStringLiteral("ZTMetadataTabSection.featureOptimizeSectionColor: true"),
        QStringLiteral("ZTMetadataTabs.featureUseFilteredItemsCache: true"),
        QStringLiteral("."),
    };
}

JsonValue jsonBlobStringEncoder(const JsonValue &value)
{
    // The cast gives null for anything but a blob, and such values are returned unchanged.
    if (const auto *blob = dynamic_cast<const JsonBlobValue *>(value.toOther().get()))
        return blob->blob().toString();
    return value;
}

// Takes the year from the second word of a stamp: "Build 2024-05-01 - 10:20:30" gives "2024". A
// stamp with fewer than two words gives an empty string.
QString buildYear(const QString &buildStamp)
{
    const QStringList words = buildStamp.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {};
    return words[1].split(u'-').first();
}

// buildYear relies on this layout, with the date as the second word and the year first in it.
QString buildStamp()
{
    // __DATE__ is "Mmm dd yyyy" with the day padded by a blank.
    const QDate date =
        QDate::fromString(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return QStringLiteral("Build ") + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" - ") + QString::fromLatin1(__TIME__);
}

} // namespace zt::startup
