// The log viewer: a job's progress lines of every severity, with and without their time, a
// bold line and one long enough to wrap within its column.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/log/zt_log_viewer.h"

namespace log_viewer_page {

using namespace zt;

// The store is built and filled on the first call, and later calls return the same object. Both
// viewers of the page therefore show the same six lines.
ZTLogViewerStore &logStore()
{
    // The store outlives the page's viewers, as a screen's store outlives its viewer.
    static auto *store = [] {
        auto *s = new ZTLogViewerStore;
        struct Line
        {
            const char *message;
            ErrorSeverity severity;
            bool bold;
        };
        // The lines cover the severities info, ok, warning and error. One message carries tags, so
        // the picture shows what the viewer does with markup in a text.
        const Line lines[] = {
            {"import started: 3 sheets", ErrorSeverity::info, true},
            {"sheet 1: 120 rows read", ErrorSeverity::ok, false},
            {"sheet 2: column \"EAN\" is empty in 4 rows", ErrorSeverity::warning, false},
            {"sheet 3: row 17: <b>price</b> is not a number", ErrorSeverity::error, false},
            {"sheet 3: rows 18 to 240 read, every one of them with its price, its stock, its "
             "supplier and its description, which the import keeps as the sheet has them",
             ErrorSeverity::ok, false},
            {"import ended with 1 error", ErrorSeverity::error, true},
        };
        // The counter gives each line its own second, padded to two digits: the first line's time
        // ends in 01.007 and the sixth line's in 06.007.
        int second = 1;
        for (const Line &line : lines) {
            s->actions().add.call(ZTLogInfo(
                QString::fromUtf8(line.message),
                {.severity = line.severity,
                 .bold = line.bold,
                 .time =
                     QStringLiteral("2026-05-15 03:11:%1.007").arg(second++, 2, 10, QChar(u'0'))}));
        }
        // Work that the add calls left in the microtask queue runs here, so the store is complete
        // before a viewer reads it.
        drainMicrotasks();
        return s;
    }();
    return *store;
}

// The widget comes back as it went in, so it can be created, sized and passed to addSample() in
// one expression.
QWidget *sized(QWidget *w, int width, int height)
{
    w->setFixedSize(width, height);
    return w;
}

QWidget *buildLogViewer(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(QStringLiteral("Log viewer"), 1);
    // The limit of 100 is far above the six lines, so this sample and the next differ only in the
    // time column.
    page->addSample(QStringLiteral("with time, limit 100"),
                    sized(new ZTLogViewer(logStore(), {.limit = 100, .showTime = true}), 900, 230));
    page->addSample(QStringLiteral("without time, no limit"),
                    sized(new ZTLogViewer(logStore()), 900, 230));
    page->finish();
    return page;
}

const gallery::PageRegistration logViewerRegistration{{.name = QStringLiteral("log-viewer"),
                                                       .title = QStringLiteral("Log viewer"),
                                                       .build = &buildLogViewer,
                                                       .size = {1024, 600}}};

} // namespace log_viewer_page
