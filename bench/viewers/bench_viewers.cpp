// How long the UI thread is held while the largest files a viewer takes open: an 8000 by 6000
// PNG and an XML text of about 10 MB, each just under the viewers' 10 MB cap, served by the
// loopback test server (a process of its own) with the demo tenant, signed in as Porvelt's
// anna, offscreen. Each iteration builds the viewer by its registry tag inside a shown window
// and runs the event loop until the content is shown (the picture decoded and drawn, the XML
// lines in the list and drawn); a 1 ms timer on the UI thread meanwhile records the longest gap
// between two of its ticks. The iteration's time is that longest gap.
// Goal: no gap over 100 ms (the median of the repetitions).
#include "../common/bench_demo_world.h"
#include "../common/bench_summary.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/stores/files_store.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/viewers/zt_paged_image_view.h"
#include "widgets/viewers/zt_xml_viewer.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace zt {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kPictureId = 1090;
constexpr qint64 kXmlId = 1091;
constexpr qint64 kMaxBytes = 10 * 1024 * 1024;

QByteArray largePng()
{
    QImage image(8000, 6000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 8000, 6000);
    sky.setColorAt(0, QColor(0x8E, 0xC5, 0xFC));
    sky.setColorAt(1, QColor(0x1F, 0x4E, 0x79));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xE6, 0x5C, 0x00));
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPointF(200 + i * 190, 3000 + 1500 * ((i % 3) - 1)), 150, 150);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

QByteArray largeXml()
{
    QByteArray xml("<?xml version=\"1.0\"?><assortiment filiaal=\"Centrum\">");
    for (int group = 0; xml.size() < kMaxBytes - 200'000; ++group) {
        xml += "<groep naam=\"Groep " + QByteArray::number(group) + "\">";
        for (int item = 0; item < 20; ++item)
            xml += "<artikel nr=\"" + QByteArray::number(group * 100 + item) +
                   "\" prijs=\"4.95\">Artikel met een omschrijving van enige lengte</artikel>";
        xml += "<!-- einde & groep --></groep>";
    }
    return xml + "</assortiment>";
}

// The demo tenant with the two large files in Porvelt's "Documenten".
QString fixturesWithLargeFiles(const QTemporaryDir &folder)
{
    const QDir demo(QStringLiteral(ZT_DEMO_FIXTURES));
    const QDir target(folder.path());
    for (const QString &sub :
         {QStringLiteral("records"), QStringLiteral("spreadsheets"), QStringLiteral("content")}) {
        target.mkpath(sub);
        for (const QString &name : QDir(demo.filePath(sub)).entryList(QDir::Files))
            QFile::copy(demo.filePath(sub + u'/' + name), target.filePath(sub + u'/' + name));
    }
    for (const QString &name :
         demo.entryList({QStringLiteral("*.json"), QStringLiteral("*.txt")}, QDir::Files))
        QFile::copy(demo.filePath(name), target.filePath(name));
    const auto write = [&target](const QString &name, const QByteArray &bytes) {
        QFile file(target.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    write(QStringLiteral("content/%1.png").arg(kPictureId), largePng());
    write(QStringLiteral("content/%1.xml").arg(kXmlId), largeXml());
    const auto record = [](qint64 id, const char *name) -> QByteArray {
        return QByteArray("{\"id\": ") + QByteArray::number(id) +
               ", \"customerId\": 2, \"name\": \"" + name +
               "\", \"active\": true, \"version\": 1, \"createdAt\": "
               "\"2026-01-02T03:04:05.000Z\", \"parentId\": 1001, \"metadataDefinitionIds\": [], "
               "\"metadata\": [], \"userGroupIds\": []}";
    };
    write(QStringLiteral("records/bench_viewers.json"), "{\"CorvaneFile\": [" +
                                                            record(kPictureId, "groot.png") + ", " +
                                                            record(kXmlId, "groot.xml") + "]}");
    return folder.path();
}

bench::SignedInWorld *world()
{
    static QTemporaryDir fixtures;
    static bench::DemoServer server(fixturesWithLargeFiles(fixtures));
    static bench::SignedInWorld *instance = bench::annaSignedIn(server.address());
    return instance;
}

// Opens the viewer of the file and runs the event loop until shown() says so; the longest gap
// between two ticks of a 1 ms timer meanwhile, in seconds.
double longestGapUntilShown(const QString &tag, qint64 fileId,
                            const std::function<bool(QWidget *)> &shown,
                            const std::function<bool(QWidget *)> &succeeded, double &total,
                            bool &ok)
{
    auto window = std::make_unique<QWidget>();
    auto *scope = new ZTProvider(window.get(), &world()->controller->scope());
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->resize(1280, 768);
    window->show();

    ZTApplicationInfo info;
    info.componentId = QStringLiteral("bench-viewer");
    info.componentTag = tag;
    info.payload = QString::number(fileId);
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(1);
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    clock.start();
    sinceTick.start();
    ticks.start();
    QWidget *viewer = ZTWidgetFactory().create(tag, componentContextOf(*scope), info.componentId,
                                               info.toMap(), window.get());
    column->addWidget(viewer);
    while (!shown(viewer) && clock.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // The first frame with the content drawn belongs to "shown".
    window->repaint();
    QCoreApplication::processEvents();
    longest = std::max(longest, sinceTick.nsecsElapsed());
    ticks.stop();
    total = double(clock.nsecsElapsed()) / 1e9;
    ok = succeeded(viewer);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return double(longest) / 1e9;
}

void measure(benchmark::State &state, const QString &tag, qint64 fileId,
             const std::function<bool(QWidget *)> &shown,
             const std::function<bool(QWidget *)> &succeeded)
{
    double total = 0;
    bool ok = false;
    for (auto _ : state) {
        const double gap = longestGapUntilShown(tag, fileId, shown, succeeded, total, ok);
        state.SetIterationTime(gap);
        state.counters["until_shown_ms"] = total * 1e3;
        if (!ok) {
            state.SkipWithError("the content was not shown");
            break;
        }
    }
}

void BM_LongestGapLargePicture(benchmark::State &state)
{
    measure(
        state, ZTComponentTags::fileContentViewerImageSlideout, kPictureId,
        [](QWidget *w) {
            auto *viewer = qobject_cast<ZTFileContentViewerImageSlideout *>(w);
            return viewer && (viewer->view()->state() == ZTZoomableImageView::State::shown ||
                              viewer->view()->state() == ZTZoomableImageView::State::failed);
        },
        [](QWidget *w) {
            return qobject_cast<ZTFileContentViewerImageSlideout *>(w)->view()->pictureSize() ==
                   QSize(8000, 6000);
        });
}

void BM_LongestGapLargeXml(benchmark::State &state)
{
    measure(
        state, ZTComponentTags::fileContentViewerXmlSlideout, kXmlId,
        [](QWidget *w) {
            auto *viewer = qobject_cast<ZTFileContentViewerXmlSlideout *>(w);
            return viewer && (viewer->view()->lines().size() > 1000 || !viewer->notice().isEmpty());
        },
        [](QWidget *w) {
            return qobject_cast<ZTFileContentViewerXmlSlideout *>(w)->notice().isEmpty();
        });
}

BENCHMARK(BM_LongestGapLargePicture)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestGapLargeXml)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zt

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zt::ThemeQt::apply(zt::ThemeData::standardLight());
    zt::world(); // the server and the sign-in before anything is timed
    zt::bench::printCores();
    const zt::bench::Summary summary = zt::bench::runBenchmarks(argc, argv);
    for (const char *name : {"BM_LongestGapLargePicture", "BM_LongestGapLargeXml"}) {
        if (const double *seconds = summary.seconds(name))
            std::printf("figure: %-52s %6.1f ms  (goal at most 100 ms)\n",
                        (std::string("longest UI-thread gap, ") + (name + 13)).c_str(),
                        *seconds * 1e3);
    }
    return 0;
}
