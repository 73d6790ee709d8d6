// The PDF member: the server's preview pictures of the pages, a pager for more than one.
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"

#include "application/l10n/application_text.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_paging_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace zt {

namespace {

// At most three numbered page buttons; the page size is set once the pages are known.
constexpr int kPdfPagerButtons = 3;
constexpr double kPdfInitialScale = 0.8;
constexpr QRgb kPdfPageBackground = 0xFFFAFAFA; // light grey behind the pages

// A page's preview bytes to a picture ready to draw, off the UI thread.
QImage decodePdfPage(const QByteArray &bytes)
{
    // As with any closed device, QImageReader opens the buffer itself, so no open() call is
    // needed.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    // A null picture is returned unconverted and tells loadPdfPage() that the bytes could not be
    // read.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The service is the root scope's, used only as the download starts, while the viewer lives.
QCoro::Task<> loadPdfPage(IContentViewerService *viewers, QPointer<ZTZoomableImageView> view,
                          QString link)
{
    // This is a free function that holds no pointer to the slideout. The view can be destroyed
    // during either wait, so its QPointer is tested after each of them.
    if (!viewers || !view)
        co_return;
    const ZTViewerDownload download = co_await viewers->download(link);
    if (!view)
        co_return;
    if (!download.isLoaded()) {
        view->setFailed(ApplicationText::current().viewerCouldNotLoad());
        co_return;
    }
    // The decoding runs on a pool thread, and the result is handed to the view back on the thread
    // that awaited it.
    QImage image = co_await QtConcurrent::run(decodePdfPage, download.bytes);
    if (!view)
        co_return;
    if (image.isNull())
        view->setFailed(ApplicationText::current().viewerCouldNotLoad());
    else
        view->setImage(std::move(image));
}

} // namespace

QWidget *ZTFileContentViewerPdfSlideout::create(const ZTComponentContext &context,
                                                const std::optional<QString> &key,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return new ZTFileContentViewerPdfSlideout(context, key, parameters, parent);
}

// Builds a stack of two widgets, the waiting text and the pages, plus a pager below the body. The
// paging model is a child of this object and is shared with the pager, which changes it;
// ON_DataPaging() carries the change over to the pages.
ZTFileContentViewerPdfSlideout::ZTFileContentViewerPdfSlideout(const ZTComponentContext &context,
                                                               std::optional<QString> key,
                                                               std::optional<JsonMap> parameters,
                                                               QWidget *parent)
    : ZTFileContentViewerSlideout(context,
                                  {.kind = QStringLiteral("pdf"),
                                   .logger = &logger(),
                                   .scroll = false,
                                   .padding = false,
                                   .expandButton = true,
                                   .templateOwnFileFirst = true},
                                  std::move(key), std::move(parameters), parent)
    , m_pagingModel(new ZTPagingModel(kPdfPagerButtons, 0, this))
{
    auto *body = new QWidget;
    m_body = new QStackedLayout(body);

    m_waiting = new QWidget;
    auto *column = new QVBoxLayout(m_waiting);
    column->addStretch(1);
    column->addWidget(new ZTCircularProgressIndicator({}, m_waiting), 0, Qt::AlignCenter);
    column->addSpacing(20);
    auto *label = new QLabel(ApplicationText::current().viewerPleaseWait(), m_waiting);
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label, 0, Qt::AlignCenter);
    column->addStretch(1);
    // The first widget added to a QStackedLayout becomes the current one, so the waiting text
    // shows until update() switches to the pages.
    m_body->addWidget(m_waiting);

    m_pages = new ZTPagedImageView({.page = {.initialScale = kPdfInitialScale}});
    // Without this the palette's window colour set below would not be painted.
    m_pages->setAutoFillBackground(true);
    QPalette palette = m_pages->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kPdfPageBackground));
    m_pages->setPalette(palette);
    m_body->addWidget(m_pages);
    connect(m_pages, &ZTPagedImageView::pageChanged, this, [this](int index) {
        ZTTracerMixin::trace(log(), QStringLiteral("_ON_PageChanged %1").arg(index));
    });

    m_pager = new ZTDataPager(nullptr, m_pagingModel);
    // Stays hidden until update() finds more than one page.
    m_pager->hide();
    connect(m_pagingModel, &ZTChangeNotifier::changed, this,
            &ZTFileContentViewerPdfSlideout::ON_DataPaging);
    setBody(body, m_pager);
}

ZTFileContentViewerPdfSlideout::~ZTFileContentViewerPdfSlideout()
{
    // The model is a child object and is deleted in the QObject base destructor, after this
    // class's part is gone. Cutting the connection first keeps a late change from calling
    // ON_DataPaging() on a half destroyed object.
    disconnect(m_pagingModel, nullptr, this, nullptr);
}

void ZTFileContentViewerPdfSlideout::ON_DataPaging()
{
    ZTTracerMixin::trace(log(), QStringLiteral("_ON_DataPaging"));
    const int page = m_pagingModel->currentPage();
    // update() fills the paging model before it sets m_pageCount, so a change announced in between
    // is measured against the old count; with a count of 0 no page passes. The last test avoids
    // animating to the page already on show.
    if (page >= 0 && page < m_pageCount && page != m_pages->currentPage())
        m_pages->animateToPage(page);
}

// Asks for the number of previews, has them generated if there are none, collects a link for each
// page and only then shows the pages. The pictures themselves are loaded later, through the
// callback given with each page.
QCoro::Task<> ZTFileContentViewerPdfSlideout::update(CorvaneFile file, Ticket ticket)
{
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    const QPointer<ZTFileContentViewerPdfSlideout> self(this);
    IContentViewerService *viewers = viewerService();
    const QPointer<ZTEventBus> bus = this->bus();
    if (!viewers)
        co_return;
    // Captures the local bus pointer by reference, which holds because the lambda lives in the
    // same coroutine frame and is not handed on.
    const auto report = [&bus](const CallFailure &failure) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, failure);
    };

    const CallResult<qint64> count = co_await viewers->previewCount(file);
    if (!ticket)
        co_return;
    if (count.isFailed()) {
        report(*count.failure());
        co_return;
    }
    const qint64 pages = count.valueOr(0);
    // The flag is set before the wait, so the call below cannot ask again. If the second pass
    // still finds 0 pages, it skips this block and goes on with an empty list.
    if (pages <= 0 && !m_previewsRequested) {
        // Once in the viewer's life, whatever the server says afterwards.
        m_previewsRequested = true;
        const CallResult<void> generated = co_await viewers->generatePreviews(file);
        if (!ticket)
            co_return;
        if (generated.isFailed()) {
            report(*generated.failure());
            co_return;
        }
        // Starts over to read the new count, with the same ticket. The file can be moved because
        // this pass ends right after.
        co_await update(std::move(file), ticket);
        co_return;
    }

    // One after another, never in parallel.
    QStringList links;
    for (qint64 index = 0; index < pages; ++index) {
        const CallResult<std::optional<QString>> link = co_await viewers->previewLink(file, index);
        if (!ticket)
            co_return;
        // One failed call gives up the whole set, and the links gathered so far are dropped with
        // the local list.
        if (link.isFailed()) {
            report(*link.failure());
            co_return;
        }
        // A page without a link still adds an empty string, so that position n in the list stays
        // page n. loadPage() shows the failure for it.
        links << link.toOptional().value_or(QString());
    }

    m_previewLinks = links;
    QList<qint64> ids;
    for (qint64 index = 0; index < pages; ++index)
        ids << index;
    // With one row to a page, the pager's page number equals the index of the picture. Five
    // previews give the ids 0 to 4 and so five pager pages.
    m_pagingModel->setTake(1);
    m_pagingModel->setData(ids, ids, ids);
    const QString name = getPayload().name;
    QList<ZTImagePage> shown;
    for (qsizetype index = 0; index < links.size(); ++index) {
        const QString link = links.at(index);
        // The number shown counts from 1: the second of five pages of report.pdf is tagged
        // "report.pdf [2/5]".
        shown.append({.tag = QStringLiteral("%1 [%2/%3]").arg(name).arg(index + 1).arg(pages),
                      .load = [self, link, ticket](ZTZoomableImageView *view) {
                          // The callback can run long after this coroutine has ended, so it holds
                          // a guarded pointer to the slideout and its own copies of the link and
                          // the ticket.
                          if (self)
                              self->loadPage(view, link, ticket);
                      }});
    }
    // The model may still stand on a page the new document lacks: page 4 with 3 pages becomes 2.
    // With 0 pages the upper bound is held at 0, because std::clamp needs a low bound not above
    // the high one.
    const int first = std::clamp(m_pagingModel->currentPage(), 0, std::max<int>(0, pages - 1));
    m_pages->setPages(std::move(shown), first);
    m_loading = false;
    m_pageCount = int(pages);
    m_pager->setVisible(m_pageCount > 1);
    m_body->setCurrentWidget(m_pages);
    showBody();
}

// Runs when a page's view asks for its picture. A callback left from an outdated load carries the
// old ticket and does nothing.
void ZTFileContentViewerPdfSlideout::loadPage(ZTZoomableImageView *view, QString link,
                                              Ticket ticket)
{
    if (!view || !ticket)
        return;
    // A page the server gave no link for shows the view's failure.
    if (link.isEmpty()) {
        view->setFailed(ApplicationText::current().viewerCouldNotLoad());
        return;
    }
    // Set before the download starts, so the view shows that it is busy. The detached coroutine
    // holds the view only as a QPointer, and the view may therefore go away at any time.
    view->showLoading();
    detach(loadPdfPage(viewerService(), view, std::move(link)), "PDF page load");
}

} // namespace zt
