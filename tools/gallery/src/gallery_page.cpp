/*
 * Keeps the state one gallery run shares, namely the page list, the failure flag and main's scope,
 * and supplies the widgets and helpers that pages are built from. Pages enter the list through
 * PageRegistration objects during static initialisation; main then looks one up, names it as the
 * current page, sets the scope and builds it. A failure found on the way goes through failPage,
 * which ends the program with its own exit code.
 */
#include "gallery/gallery_page.h"
#include "gallery/gallery_layout.h"

#include "gallery/gallery_backdrop.h"
#include "pkg_core/log_ring_buffer.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/dialog/zt_modal_window.h"
#include "widgets/footer/zt_about.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace zt::gallery {

namespace {

std::vector<GalleryPage> &registry()
{
    // A local static is made on first use, so a registration in another source file can run before
    // this file's own globals are initialised.
    static std::vector<GalleryPage> all;
    return all;
}

ZTProvider *&galleryScope()
{
    static ZTProvider *scope = nullptr;
    return scope;
}

struct PageRun
{
    QString name;
    bool failed = false;
};

PageRun &pageRun()
{
    static PageRun run;
    return run;
}

} // namespace

void setCurrentPage(const QString &name)
{
    pageRun().name = name;
}

void failPage(const QString &why)
{
    PageRun &run = pageRun();
    // Only the first failure is printed and sets the exit; later ones are often its consequences.
    // The flag is not cleared again in this run.
    if (run.failed)
        return;
    run.failed = true;
    std::fprintf(stderr, "zt-gallery: page \"%s\" failed: %s\n", qPrintable(run.name),
                 qPrintable(why));
    // Queued: a failure found before the event loop runs would otherwise be lost.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(3); }, Qt::QueuedConnection);
}

bool pageFailed()
{
    return pageRun().failed;
}

ZTProvider &scope()
{
    // setScope has to come first; the assert checks this in debug builds only.
    Q_ASSERT_X(galleryScope(), "gallery::scope", "read before main made the window");
    return *galleryScope();
}

void setScope(ZTProvider *scope)
{
    galleryScope() = scope;
}

const std::vector<GalleryPage> &pages()
{
    return registry();
}

// The match is exact and case-sensitive, and null means no such page. The pointer goes into the
// registry's vector, so it holds only while no further page is registered.
const GalleryPage *findPage(const QString &name)
{
    for (const auto &page : registry())
        if (page.name == name)
            return &page;
    return nullptr;
}

PageRegistration::PageRegistration(GalleryPage page)
{
    auto &all = registry();
    // Inserting at the lower bound keeps the list sorted by name whatever order the source files
    // initialise in: "b", "a", "c" end up as a, b, c. main relies on this when it lists the pages
    // or takes the first one as its default.
    const auto at =
        std::lower_bound(all.begin(), all.end(), page.name,
                         [](const GalleryPage &p, const QString &n) { return p.name < n; });
    all.insert(at, std::move(page));
}

GalleryLayout::GalleryLayout(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(24, 24, 24, 24);
    m_column->setSpacing(12);
}

void GalleryLayout::addSection(const QString &title, int columns)
{
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    QFont font = heading->font();
    // A font sized in points reports a pixel size of -1, so each unit is scaled in its own branch.
    // The pixel sum is in integers: 15 px gives 195 / 10 = 19 px.
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * 13 / 10);
    else
        font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    heading->setFont(font);
    m_column->addWidget(heading);
    // From here on samples go into this new grid; the earlier one stays in the column above it.
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(24);
    m_grid->setVerticalSpacing(8);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_column->addLayout(m_grid);
    // addSample divides by this number, so zero or less becomes 1.
    m_columns = std::max(1, columns);
    m_count = 0;
}

void GalleryLayout::addSample(const QString &caption, QWidget *sample)
{
    // A sample added before any section gets one with an empty heading.
    if (!m_grid)
        addSection(QString());
    auto *cell = new QVBoxLayout;
    cell->setSpacing(4);
    auto *label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setEnabled(false); // the caption is quieter than the sample
    cell->addWidget(label);
    cell->addWidget(sample, 0, Qt::AlignLeft | Qt::AlignTop);
    // Cells fill row by row: with 3 columns, the fifth sample (count 4) lands in row 1, column 1.
    m_grid->addLayout(cell, m_count / m_columns, m_count % m_columns, Qt::AlignLeft | Qt::AlignTop);
    ++m_count;
}

// The stretch takes the spare height and keeps the sections at the top. Call this last, since a
// section added later would land below the stretch.
void GalleryLayout::finish()
{
    m_column->addStretch(1);
}

} // namespace zt::gallery

#include "gallery/gallery_backdrop.h"
#include "pkg_widgets/dialog/zt_modal_window.h"

#include <QPainter>

namespace zt::gallery {

namespace {

class Backdrop final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The window colour goes down first, so that a translucent barrier blends with it.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // fromRgba keeps the alpha, which the plain QColor constructor would ignore.
        painter.fillRect(rect(), QColor::fromRgba(ZTModalWindow::kBarrierColor));
    }
};

} // namespace

QWidget *onBarrier(QWidget *parent, QWidget *dialog)
{
    auto *backdrop = new Backdrop(parent);
    auto *column = new QVBoxLayout(backdrop);
    column->addWidget(dialog, 0, Qt::AlignCenter);
    return backdrop;
}

void keepProgramLog()
{
    // A second call changes nothing, so several pages may ask for the log. The buffer is a child
    // of the application, which therefore has to exist by now.
    if (LogRingBuffer::program())
        return;
    auto *buffer = new LogRingBuffer(LogRingBuffer::kDefaultCapacity, qApp);
    buffer->attach();
    LogRingBuffer::setProgram(buffer);
}

void openProgramLog(QWidget *window)
{
    // The search waits for the event loop, when the page has been built. Both timers have the
    // window as their context, so they lapse if it is destroyed first.
    QTimer::singleShot(0, window, [window] {
        auto *about = window->findChild<ZTAbout *>();
        if (!about) {
            std::fprintf(stderr, "no footer logo on the page\n");
            return;
        }
        about->ON_Tap();
        // The card is looked up only after a pause that lets it open. If the topmost modal is
        // missing or holds something else, nothing happens.
        QTimer::singleShot(300, window, [window] {
            ZTModalWindow *modal = ZTModalWindow::topmostIn(window->window());
            if (auto *card = modal ? qobject_cast<ZTAboutDialog *>(modal->content()) : nullptr)
                card->ON_ProgramLog();
        });
    });
}

// A spinner inside a hidden parent counts as not showing, and a page without spinners passes at
// once.
bool noSpinnerShows(QWidget *page)
{
    const auto spinners = page->findChildren<ZTCircularProgressIndicator *>();
    return std::none_of(
        spinners.begin(), spinners.end(),
        [](const ZTCircularProgressIndicator *spinner) { return spinner->isVisible(); });
}

} // namespace zt::gallery
