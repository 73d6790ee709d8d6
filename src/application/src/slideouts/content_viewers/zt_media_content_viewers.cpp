// The members that show more than text: image, video, font and spreadsheet.
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"

#include "application/l10n/application_text.h"
#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace zt {

namespace {

// The largest decoded picture: 256 MB holds an 8000 by 8000 picture of four bytes a pixel, and
// a small file of a huge size (the body is capped, its pixels are not) is still refused.
constexpr int kImageAllocationLimitMb = 256;

// Bytes to a picture ready to draw, off the UI thread.
QImage decodeImage(const QByteArray &bytes)
{
    // The buffer is not opened here because QImageReader opens a closed device for reading by
    // itself. It must outlive the reader, so it is declared first.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Off by default in QImageReader. It applies the rotation or mirroring stored in the picture's
    // metadata, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // A null picture is passed on as it is. It is the only sign of failure, and update() turns it
    // into the view's failure text.
    if (image.isNull())
        return image;
    // These are the formats Qt's raster painter draws fastest. Converting here keeps that cost on
    // the worker thread instead of adding it to a paint on the UI thread.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// ---- image

QWidget *ZTFileContentViewerImageSlideout::create(const ZTComponentContext &context,
                                                  const std::optional<QString> &key,
                                                  const std::optional<JsonMap> &parameters,
                                                  QWidget *parent)
{
    // The new slideout belongs to the parent when there is one, as with any Qt widget; with a null
    // parent the caller has to delete it.
    return new ZTFileContentViewerImageSlideout(context, key, parameters, parent);
}

// The view is created in the initializer list and handed over with setBody() at the end. No file
// is read here; that starts in update().
ZTFileContentViewerImageSlideout::ZTFileContentViewerImageSlideout(
    const ZTComponentContext &context, std::optional<QString> key,
    std::optional<JsonMap> parameters, QWidget *parent)
    : ZTFileContentViewerSlideout(context, {.kind = QStringLiteral("image"), .logger = &logger()},
                                  std::move(key), std::move(parameters), parent)
    , m_view(new ZTZoomableImageView)
{
    // Set once, on the UI thread, before any decoding starts.
    static const bool limited = [] {
        // The limit holds for the whole process, not for one reader, so it is only ever raised
        // here. A limit of 128 becomes 256, and one of 512 set elsewhere stays 512.
        QImageReader::setAllocationLimit(
            std::max(QImageReader::allocationLimit(), kImageAllocationLimitMb));
        // The value has no meaning of its own. It gives the static something to hold, so that the
        // lambda runs for the first image viewer and not again for later ones.
        return true;
    }();
    Q_UNUSED(limited);
    setBody(m_view);
}

ZTFileContentViewerImageSlideout::~ZTFileContentViewerImageSlideout()
{
    // Stops the animation while the view and the other members still exist, so no frame arrives
    // during their destruction.
    releaseMovie();
}

// The kind comes from the file name in the payload, not from the bytes. update() treats "gif" and
// "svg" apart and sends every other value to the still picture decoder.
QString ZTFileContentViewerImageSlideout::imageKind() const
{
    return ZTContentViewerRules::imageKindOfName(getPayload().name);
}

// Can be called with no movie present, as on the first playOnce(). The movie goes before its
// buffer, because QMovie reads from that device without owning it and would be left with a
// dangling pointer in the other order.
void ZTFileContentViewerImageSlideout::releaseMovie()
{
    if (m_movie)
        m_movie->stop();
    m_movie.reset();
    m_movieBytes.reset();
}

// Gets a link, downloads it and then takes one of three ways by kind: animation, vector picture or
// still picture. The file is taken by value, so the coroutine keeps its own copy across the waits.
// After each wait the ticket is tested before any member is touched, since the run may have become
// void meanwhile.
QCoro::Task<> ZTFileContentViewerImageSlideout::update(CorvaneFile file, Ticket ticket)
{
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    IContentViewerService *viewers = viewerService();
    if (!viewers)
        co_return;
    // Read once before the first wait, so the whole run decides by the same kind even if the
    // payload changes while it is suspended.
    const QString kind = imageKind();
    const CallResult<std::optional<QString>> link = co_await viewers->link(userCustomerId(), file);
    if (!ticket)
        co_return;
    // A call without an answer is stored as an empty address. The test below then covers both that
    // case and an answer that is itself empty.
    m_url = link.isAnswered() ? *link : QString();
    if (m_url.isEmpty()) {
        // Nothing has been downloaded at this point, so a default download is passed in place of a
        // real result.
        showFailure({});
        co_return;
    }
    // The view is put into its loading state before the body appears, so what shows during the
    // download is the loading state and not the picture of an earlier run.
    m_view->showLoading();
    showBody();
    const ZTViewerDownload download = co_await viewers->download(m_url);
    if (!ticket)
        co_return;
    // The body is already on show here, so the view gets its failure text as well; otherwise it
    // would stay in the loading state set above.
    if (!download.isLoaded()) {
        m_view->setFailed(ApplicationText::current().viewerCouldNotLoad());
        showFailure(download);
        co_return;
    }
    // A GIF shows at its own size, smaller only where the body is; the others fit the body.
    m_view->setMaxInitialScale(kind == u"gif" ? 1.0 : 1e9);
    // No wait follows on this way, so the ticket needs no further test. playOnce() reports
    // unreadable bytes to the view itself.
    if (kind == u"gif") {
        playOnce(download.bytes);
        co_return;
    }
    // The bytes pass through withoutOuterImages() before the view sees them. Whether the drawing
    // could be read is learned from the view's state afterwards, so that test has to come after
    // setSvg().
    if (kind == u"svg") {
        m_view->setSvg(ZTContentViewerRules::withoutOuterImages(download.bytes));
        if (m_view->state() != ZTZoomableImageView::State::shown)
            m_view->setFailed(ApplicationText::current().viewerCouldNotLoad());
        co_return;
    }
    // Runs on a pool thread with its own handle on the shared bytes, so the UI stays responsive.
    // The coroutine resumes on the thread it left, where the view may be touched, but time has
    // passed and the ticket is tested again.
    QImage image = co_await QtConcurrent::run(decodeImage, download.bytes);
    if (!ticket)
        co_return;
    if (image.isNull())
        m_view->setFailed(ApplicationText::current().viewerCouldNotLoad());
    else
        m_view->setImage(std::move(image));
}

// Plays the animation by handing each frame to the zoomable view as a still picture. QMovie does
// only the decoding and the timing, and no label is tied to it.
void ZTFileContentViewerImageSlideout::playOnce(QByteArray bytes)
{
    releaseMovie(); // one animation alive at a time
    m_framesShown = 0;
    // QMovie reads frames from the device while it plays, so the buffer is a member and not a
    // local; it has to live as long as the movie.
    m_movieBytes = std::make_unique<QBuffer>();
    m_movieBytes->setData(std::move(bytes));
    m_movieBytes->open(QIODevice::ReadOnly);
    m_movie = std::make_unique<QMovie>(m_movieBytes.get());
    // Bytes that no image plugin can read end here. Both members are emptied again, so the class
    // holds either a working movie with its buffer or neither.
    if (!m_movie->isValid()) {
        releaseMovie();
        m_view->setFailed(ApplicationText::current().viewerCouldNotLoad());
        return;
    }
    // The raw pointer is captured to tell movies apart. A frame from a movie that has since been
    // replaced fails the comparison in the handler and is dropped before the pointer is used.
    QMovie *movie = m_movie.get();
    connect(movie, &QMovie::frameChanged, this, [this, movie](int frame) {
        if (movie != m_movie.get())
            return;
        ++m_framesShown;
        m_view->setImage(movie->currentImage());
        // Once through: the last frame stays.
        const int count = movie->frameCount();
        // Frames count from 0, so of 12 frames the one numbered 11 pauses the movie, even if the
        // file asks to loop. A count of 0 means the number is unknown; like a count of 1, it stops
        // at the first frame.
        if (count <= 1 || frame >= count - 1)
            movie->setPaused(true);
    });
    // Started last, because the first frame can be announced from within start() and would be
    // missed without the connection above.
    movie->start();
}

// ---- video

QWidget *ZTFileContentViewerVideoSlideout::create(const ZTComponentContext &context,
                                                  const std::optional<QString> &key,
                                                  const std::optional<JsonMap> &parameters,
                                                  QWidget *parent)
{
    return new ZTFileContentViewerVideoSlideout(context, key, parameters, parent);
}

// The body holds two alternatives in one column: the waiting indicator and m_ready with the
// message and the button. Only their visibility changes later, in update(). No player is built;
// the video is opened outside the program.
ZTFileContentViewerVideoSlideout::ZTFileContentViewerVideoSlideout(
    const ZTComponentContext &context, std::optional<QString> key,
    std::optional<JsonMap> parameters, QWidget *parent)
    : ZTFileContentViewerSlideout(context,
                                  {.kind = QStringLiteral("video"),
                                   .logger = &logger(),
                                   .scroll = true,
                                   .padding = true,
                                   .expandButton = false},
                                  std::move(key), std::move(parameters), parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 20, 0, 20);
    m_waiting = new ZTCircularProgressIndicator({}, body);
    column->addWidget(m_waiting, 0, Qt::AlignCenter);
    m_ready = new QWidget(body);
    auto *ready = new QVBoxLayout(m_ready);
    ready->setContentsMargins(0, 0, 0, 0);
    m_message = new QLabel(m_ready);
    // QLabel guesses between plain and rich text by default. Fixing the format shows the message
    // literally, even if it contains something that looks like a tag.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_open =
        new ZTIconButton({.onPressed = [this] { onOpenExternal(); },
                          .icon = ZTFileIcons::openExternal,
                          .label = [] { return ApplicationText::current().viewerOpenExternal(); }},
                         m_ready);
    ready->addWidget(m_message);
    ready->addWidget(m_open, 0, Qt::AlignLeft);
    column->addWidget(m_ready);
    column->addStretch(1);
    // Hidden until a link is known, because the button would otherwise call onOpenExternal() with
    // an empty address.
    m_ready->hide();
    setBody(body);
}

QString ZTFileContentViewerVideoSlideout::message() const
{
    // The running platform, as the kernel names it ("linux", "darwin", "winnt").
    return ApplicationText::current().viewerVideoNotAvailable(QSysInfo::kernelType());
}

// There is no separate flag: the state follows from the address that update() stores.
bool ZTFileContentViewerVideoSlideout::isWaiting() const
{
    return m_url.isEmpty();
}

// Asks only for the link and downloads nothing. The address is kept in m_url, from where
// onOpenExternal() takes it when the button is pressed.
QCoro::Task<> ZTFileContentViewerVideoSlideout::update(CorvaneFile file, Ticket ticket)
{
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    IContentViewerService *viewers = viewerService();
    if (!viewers)
        co_return;
    const CallResult<std::optional<QString>> link = co_await viewers->link(userCustomerId(), file);
    if (!ticket)
        co_return;
    m_url = link.isAnswered() ? *link : QString();
    ZTTracerMixin::trace(log(), QStringLiteral("_initPlayer"));
    if (m_url.isEmpty()) {
        showFailure({});
        co_return;
    }
    // The text is set while m_ready is still hidden, and the indicator goes before m_ready comes,
    // so the two are not laid out together.
    m_message->setText(message());
    m_waiting->hide();
    m_ready->show();
    showBody();
}

void ZTFileContentViewerVideoSlideout::onOpenExternal()
{
    ZTTracerMixin::trace(log());
    // The click handler cannot wait, so the coroutine is detached. It receives the address by
    // value, and a later update() that changes m_url does not affect a launch already under way.
    detach(openExternal(m_url), "opening a video outside");
}

QCoro::Task<> ZTFileContentViewerVideoSlideout::openExternal(QString url)
{
    // Only a web address leaves the program; the slideout stays open either way.
    const QPointer<ZTEventBus> bus = this->bus();
    // After this wait the slideout may be gone, so the code below uses only the url parameter and
    // the bus pointer taken beforehand, and no member.
    if (co_await ZTUrlLauncher::launch(url))
        co_return;
    // The QPointer is null if the bus was destroyed during the launch; the error is then dropped.
    if (bus)
        bus->fire(SimpleErrorEvent{ApplicationText::current().viewerCouldNotLaunch(url), {}});
}

// ---- font

QWidget *ZTFileContentViewerFontSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &key,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTFileContentViewerFontSlideout(context, key, parameters, parent);
}

// Builds a framed box with the sample above the line of information. Both labels stay empty until
// showInfo() fills them; the stretch below the box keeps it at the top of the body.
ZTFileContentViewerFontSlideout::ZTFileContentViewerFontSlideout(const ZTComponentContext &context,
                                                                 std::optional<QString> key,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTFileContentViewerSlideout(
          context,
          {.kind = QStringLiteral("font"), .logger = &logger(), .scroll = true, .padding = true},
          std::move(key), std::move(parameters), parent)
{
    auto *box = new QFrame;
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    m_sample = new QLabel(box);
    m_sample->setTextFormat(Qt::PlainText);
    m_sample->setWordWrap(true);
    m_information = new QLabel(box);
    m_information->setTextFormat(Qt::PlainText);
    m_information->setWordWrap(true);
    column->addWidget(m_sample);
    column->addWidget(m_information);
    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 20, 0, 0);
    outer->addWidget(box);
    outer->addStretch(1);
    setBody(body);
}

// Gives a font only if both the registry and Qt's font database know the family. QFont accepts an
// unknown name and silently draws with a substitute, which would pass off another font as the
// file's own.
std::optional<QFont> ZTFileContentViewerFontSlideout::sampleFont(const CorvaneFontInfoResult &info,
                                                                 const ZTFontRegistry *registry)
{
    if (!registry || !registry->families().contains(info.familyParsed) ||
        !QFontDatabase::families().contains(info.familyParsed))
        return std::nullopt;
    QFont font(info.familyParsed);
    font.setPixelSize(kSampleSize);
    font.setItalic(info.styleParsed == u"italic");
    // Only the exact words "italic" and "bold" count. A weight text such as "600" gives
    // QFont::Normal.
    font.setWeight(info.weightParsed == u"bold" ? QFont::Bold : QFont::Normal);
    return font;
}

// A bold italic Lato of 24 pixels reads "Lato - 24 - italic - w700". The font must have been sized
// in pixels, as sampleFont() does; pixelSize() is -1 for a font sized in points.
QString ZTFileContentViewerFontSlideout::informationText(const QFont &font)
{
    return QStringList{font.family(), QString::number(font.pixelSize()),
                       font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
                       QStringLiteral("w%1").arg(int(font.weight()))}
        .join(QStringLiteral(" - "));
}

// Asks the service about the font instead of downloading the file. The file is moved into the call
// because nothing after it needs it.
QCoro::Task<> ZTFileContentViewerFontSlideout::update(CorvaneFile file, Ticket ticket)
{
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    IContentViewerService *viewers = viewerService();
    if (!viewers)
        co_return;
    const CallResult<std::optional<CorvaneFontInfoResult>> answer =
        co_await viewers->fontInfo(std::move(file));
    if (!ticket)
        co_return;
    // Stored before the test because showInfo() reads the member. An empty value ends in the
    // failure and does not reach showInfo().
    m_info = answer.toOptional();
    if (!m_info) {
        showFailure({});
        co_return;
    }
    log().log(Level::INFO, QStringLiteral("font family ") + m_info->family);
    showInfo();
}

// Needs m_info to be set, since it is dereferenced without a test; update() makes sure of that
// before the call.
void ZTFileContentViewerFontSlideout::showInfo()
{
    const std::optional<QFont> font = sampleFont(*m_info, context().fonts);
    m_sample->setText(m_info->familyParsed);
    if (font) {
        m_sample->setFont(*font);
        m_information->setText(informationText(*font));
    } else {
        // Sets the slideout's own font at the sample size explicitly. Without it, the label would
        // keep the font of a file shown earlier.
        QFont fallback = this->font();
        fallback.setPixelSize(kSampleSize);
        m_sample->setFont(fallback);
        m_information->setText(ApplicationText::current().viewerFontNotLoaded());
    }
    showBody();
}

// ---- spreadsheet

QWidget *ZTFileContentViewerSpreadsheetSlideout::create(const ZTComponentContext &context,
                                                        const std::optional<QString> &key,
                                                        const std::optional<JsonMap> &parameters,
                                                        QWidget *parent)
{
    return new ZTFileContentViewerSpreadsheetSlideout(context, key, parameters, parent);
}

// The grid is not built in the initializer list but by rebuild(), which needs m_host to have its
// layout already, as it adds the grid to it.
ZTFileContentViewerSpreadsheetSlideout::ZTFileContentViewerSpreadsheetSlideout(
    const ZTComponentContext &context, std::optional<QString> key,
    std::optional<JsonMap> parameters, QWidget *parent)
    : ZTFileContentViewerSlideout(
          context, {.kind = QStringLiteral("spreadsheet"), .logger = &logger(), .padding = true},
          std::move(key), std::move(parameters), parent)
    , m_host(new QWidget)
{
    auto *layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    setBody(m_host);
    rebuild();
}

// A change of the scaffold may or may not concern the width. rebuild() compares and does nothing
// when the grid still fits.
void ZTFileContentViewerSpreadsheetSlideout::onScaffoldChanged()
{
    rebuild();
}

void ZTFileContentViewerSpreadsheetSlideout::rebuild()
{
    if (!m_host)
        return; // the frame follows the model before the body exists
    const ZTScaffoldModel *model = scaffoldModel();
    // The pair decides whether a grid can be kept. Going from {false, 42} to {true, 42} or to
    // {false, 43} makes a new one; a second {false, 42} does not. Without a model the width counts
    // as not full.
    const std::pair<bool, qint64> identity{model && model->fullWidthSlideout(), m_fileId};
    if (m_grid && identity == m_identity)
        return; // the same width mode and file keep the grid and its rows
    m_identity = identity;
    if (m_grid) {
        // The old grid may be in the middle of handling an event, so it is deleted only when
        // control is back in the event loop. Hiding it first keeps the two grids from showing side
        // by side until then.
        m_grid->hide();
        m_grid->deleteLater();
    }
    // An id of 0 or below stands for no file, and the grid is then made without one. m_host is the
    // parent and so the owner.
    m_grid = new ZTSpreadsheetDataGrid(
        context(), m_fileId > 0 ? std::optional<qint64>(m_fileId) : std::nullopt, kSampleRows,
        m_host);
    m_host->layout()->addWidget(m_grid);
    ++m_gridsMade;
}

// The ticket has no name because nothing is awaited: the body runs through in one go and cannot
// become outdated halfway.
QCoro::Task<> ZTFileContentViewerSpreadsheetSlideout::update(CorvaneFile file, Ticket)
{
    ZTTracerMixin::trace(log(), QStringLiteral("_update"));
    // A file without an id becomes 0, which rebuild() turns into a grid without a file. The id has
    // to be stored first, as rebuild() compares it with the previous one.
    m_fileId = file.id.value_or(0);
    rebuild();
    showBody();
    co_return;
}

} // namespace zt
