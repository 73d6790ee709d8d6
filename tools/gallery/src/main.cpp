// zt-gallery: shows one page of controls in a window, or writes it to a PNG.
//   zt-gallery --list
//   zt-gallery --page buttons --theme Vuvida --mode dark --locale en --size 1024x768
//              [--screenshot FILE] [--timeout SECONDS]
#include "application/dialogs/zt_dialog_makers.h"
#include "core/theme/zt_dark_mode_model.h"
#include "core/theme/zt_theme_model.h"
#include "core/theme/zt_themes.h"
#include "gallery/gallery_client.h"
#include "gallery/gallery_page.h"
#include "pkg_core/zt_detach.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/program_look.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/form/zt_form_field_model.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace zt;

namespace {

QSize parseSize(const QString &text, QSize fallback)
{
    const auto parts = text.split(u'x');
    if (parts.size() != 2)
        return fallback;
    bool okWidth = false;
    bool okHeight = false;
    const QSize size(parts[0].toInt(&okWidth), parts[1].toInt(&okHeight));
    return okWidth && okHeight && !size.isEmpty() ? size : fallback;
}

// The page's preparation, then the page.
QCoro::Task<> prepareThen(const gallery::GalleryPage *page, std::function<void()> start)
{
    co_await page->prepare();
    if (!gallery::pageFailed())
        start();
}

int fail(const QString &message)
{
    QTextStream(stderr) << "zt-gallery: " << message << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // One device pixel per point, so screenshots have the page's size on every screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zt-gallery"));
    // The program's own style and fonts, so that a page looks as the program does.
    for (const QString &file : ProgramLook::install())
        QTextStream(stderr) << "zt-gallery: cannot load " << file << Qt::endl;
    // Pages name the monospace family directly, not only through the kit's monospace widget.
    ZTMonospaceFont::family();

    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("list"), QStringLiteral("List the pages.")},
        {QStringLiteral("page"), QStringLiteral("The page to show."), QStringLiteral("name")},
        {QStringLiteral("theme"), QStringLiteral("A customer theme."), QStringLiteral("theme"),
         QStringLiteral("Default")},
        {QStringLiteral("mode"), QStringLiteral("light or dark."), QStringLiteral("mode"),
         QStringLiteral("light")},
        {QStringLiteral("locale"), QStringLiteral("en or nl."), QStringLiteral("locale"),
         QStringLiteral("en")},
        {QStringLiteral("size"), QStringLiteral("WIDTHxHEIGHT."), QStringLiteral("size")},
        {QStringLiteral("screenshot"), QStringLiteral("Write the page to this PNG and quit."),
         QStringLiteral("file")},
        {QStringLiteral("timeout"),
         QStringLiteral("With --screenshot: fail when the picture is not taken within this many "
                        "seconds (a server that does not answer, content that never arrives)."),
         QStringLiteral("seconds"), QStringLiteral("120")},
    });
    parser.process(app);

    if (parser.isSet(QStringLiteral("list"))) {
        QTextStream out(stdout);
        for (const auto &page : gallery::pages())
            out << page.name << '\t' << page.title << Qt::endl;
        return 0;
    }

    const auto *page = gallery::findPage(parser.value(QStringLiteral("page")));
    if (!page && !gallery::pages().empty() && !parser.isSet(QStringLiteral("page")))
        page = &gallery::pages().front();
    if (!page)
        return fail(QStringLiteral("no page named \"%1\" (see --list)")
                        .arg(parser.value(QStringLiteral("page"))));

    gallery::setCurrentPage(page->name);
    bool timeoutOk = false;
    const int timeoutSeconds = parser.value(QStringLiteral("timeout")).toInt(&timeoutOk);
    if (!timeoutOk || timeoutSeconds < 1)
        return fail(QStringLiteral("--timeout takes a number of seconds"));
    const QString mode = parser.value(QStringLiteral("mode"));
    if (mode != u"light" && mode != u"dark")
        return fail(QStringLiteral("--mode is light or dark"));
    const QString locale = parser.value(QStringLiteral("locale"));
    if (locale != u"en" && locale != u"nl")
        return fail(QStringLiteral("--locale is en or nl"));
    // The models the theme and language controls follow; the window reads them (its scope links
    // this one), and every page in it.
    ZTProvider scope;
    gallery::setScope(&scope);
    auto *themes = scope.provide<ZTThemeModel>([&](const ZTProvider &) {
        return std::make_shared<ZTThemeModel>(
            ZTThemes::forCustomer(parser.value(QStringLiteral("theme"))));
    });
    auto *darkMode = scope.provide<ZTDarkModeModel>(
        [](const ZTProvider &) { return std::make_shared<ZTDarkModeModel>(); });
    auto *locales = scope.provide<ZTLocaleModel>(
        [](const ZTProvider &) { return std::make_shared<ZTLocaleModel>(); });
    // The form rows' default widths, as the root controller provides them.
    scope.provide<ZTFormFieldModel>(
        [](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(); });
    // The program's dialogs for the buttons that open one, over the context of this scope
    // (read below, once it is filled); a signed-in page finds the signed-in scope's own first.
    ZTComponentContext context;
    scope.provide<ZTDialogFactories>([&context](const ZTProvider &) {
        return std::make_shared<ZTDialogFactories>(makeDialogFactories(context));
    });
    context = componentContextOf(scope);
    locales->setLocale(locale == u"en" ? ZTLocaleModel::kEnglish : ZTLocaleModel::kDutch);
    darkMode->setMode(mode == u"dark" ? ZTThemeMode::dark : ZTThemeMode::light);
    const auto applyTheme = [themes, darkMode] {
        ThemeQt::apply(darkMode->isDark() ? themes->dark() : themes->light());
    };
    applyTheme();
    QObject::connect(darkMode, &ZTChangeNotifier::changed, &app, applyTheme);
    QObject::connect(themes, &ZTChangeNotifier::changed, &app, applyTheme);
    const bool screenshot = parser.isSet(QStringLiteral("screenshot"));
    // A picture that is not taken in time fails the page, so that a script never waits for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &app, [timeoutSeconds] {
        const QString host = qEnvironmentVariable("ZT_GALLERY_HOST");
        gallery::failPage(
            QStringLiteral("no picture within %1 s: its server (%2) did not answer, or its "
                           "content never arrived")
                .arg(timeoutSeconds)
                .arg(host.isEmpty() ? QStringLiteral("none given") : host));
    });
    if (screenshot)
        watchdog.start(std::chrono::seconds(timeoutSeconds));
    // Animations hold still, so a page's picture is the same every time.
    ZTAnimations::setScreenshotMode(screenshot);

    // Made once the locale is set, which a widget reads when it is made.
    QScrollArea window;
    new ZTProvider(&window, &scope);
    window.setWindowTitle(page->title);
    window.setWidgetResizable(true);
    window.setFrameShape(QFrame::NoFrame);
    int result = 0;
    QTimer waitForQuiet;
    const auto start = [&] {
        window.setWidget(page->build(window.viewport()));
        window.resize(parseSize(parser.value(QStringLiteral("size")), page->size));
        if (!screenshot) {
            window.show();
            return;
        }
        // Laid out and painted once shown; the grab waits for the first pass of the event loop.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QTimer::singleShot(page->settleMs, &app, [&] { waitForQuiet.start(); });
    };
    // The picture is taken once the page has been quiet for two polls in a row: no call in
    // flight and what the page itself waits for there.
    int quietPolls = 0;
    waitForQuiet.setInterval(100);
    QObject::connect(&waitForQuiet, &QTimer::timeout, &app, [&] {
        const bool quiet =
            gallery::loopbackClientsIdle() && (!page->ready || page->ready(window.widget()));
        quietPolls = quiet ? quietPolls + 1 : 0;
        if (quietPolls < 2)
            return;
        waitForQuiet.stop();
        if (gallery::pageFailed())
            return;
        const QString file = parser.value(QStringLiteral("screenshot"));
        QPixmap picture = window.grab();
        picture.setDevicePixelRatio(1);
        // Dialogs lie inside the window and are in the grab; menus a page opened are windows
        // of their own: drawn over the page where they show.
        // A window opened from another one (a menu over a menu) is drawn after it.
        QList<QWidget *> popups;
        for (QWidget *popup : QApplication::topLevelWidgets())
            if (popup != &window && popup->isVisible() && popup->windowType() == Qt::Popup)
                popups.append(popup);
        const auto depth = [](const QWidget *w) {
            int d = 0;
            for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                ++d;
            return d;
        };
        std::stable_sort(popups.begin(), popups.end(),
                         [&](const QWidget *a, const QWidget *b) { return depth(a) < depth(b); });
        QPainter painter(&picture);
        for (QWidget *popup : popups)
            painter.drawPixmap(window.mapFromGlobal(popup->pos()), popup->grab());
        painter.end();
        if (!picture.save(file, "PNG"))
            result = fail(QStringLiteral("cannot write %1").arg(file));
        QApplication::quit();
    });
    if (page->prepare)
        detach(prepareThen(page, start), "page preparation");
    else
        start();
    const int code = QApplication::exec();
    return code != 0 ? code : result;
}
