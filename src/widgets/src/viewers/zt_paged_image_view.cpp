/*
 * Shows pictures side by side as pages that can be swiped, each in a view that zooms and pans. In
 * the single view, new content raises a generation number, so a background read that ends late is
 * recognised and dropped. The paged view keeps a whole-numbered target page and a fractional
 * position; animation and drag move the position, place lays the pages out from it, and
 * loadVisible loads those that come into sight. A press the single view cannot use is ignored by
 * it and so passes to the paged view.
 */
#include "widgets/viewers/zt_paged_image_view.h"

#include "pkg_widgets/animations/zt_circular_progress_indicator.h"

#include <QEasingCurve>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>

namespace zt {

namespace {

constexpr double kWheelStep = 1.25;
constexpr double kSwipeShare = 0.2; // of the width: a drag past it moves to the neighbour
constexpr int kSpinnerSize = 24;

// The curve of a page move: the common "ease" (0.25, 0.1, 0.25, 1).
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

ZTZoomableImageView::ZTZoomableImageView(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_spinner(new ZTCircularProgressIndicator({}, this))
{
    m_spinner->hide();
    setFocusPolicy(Qt::StrongFocus);
}

ZTZoomableImageView::~ZTZoomableImageView() = default;

void ZTZoomableImageView::showLoading()
{
    // Raising the number makes a background read still under way count as outdated.
    ++m_generation;
    m_reading = false;
    m_image = QImage();
    m_svg.reset();
    setState(State::loading);
}

void ZTZoomableImageView::setImage(QImage image)
{
    ++m_generation;
    m_reading = false;
    // Must be worked out before the old picture is replaced. An image of the same size keeps zoom
    // and pan; after a drawing, a failure or the loading state the scale starts afresh.
    const bool sameSize = m_state == State::shown && !m_svg && image.size() == m_image.size();
    m_svg.reset();
    m_image = std::move(image);
    if (m_image.isNull()) {
        // The parameter is taken by value, so the member is copied before setFailed overwrites it,
        // and the last failure text is shown again.
        setFailed(m_failure);
        return;
    }
    setState(State::shown);
    if (!sameSize)
        resetScale();
    update();
    Q_EMIT pictureChanged();
}

void ZTZoomableImageView::setSvg(const QByteArray &svg)
{
    ++m_generation;
    m_reading = false;
    showSvg(std::make_shared<QSvgRenderer>(svg));
}

// The former picture stays on show while the new one is read on a worker thread, since the state
// changes in showSvg at the end.
void ZTZoomableImageView::setSvgInBackground(const QByteArray &svg)
{
    const quint64 generation = ++m_generation;
    m_reading = true;
    // A watcher owned by the view: a view gone before the read ends hears nothing (a
    // continuation on the view itself would meet its context gone).
    auto *watcher = new QFutureWatcher<std::shared_ptr<QSvgRenderer>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        std::shared_ptr<QSvgRenderer> renderer = watcher->result();
        // The picture was replaced, or another read begun, in the meantime. The flag m_reading is
        // left alone because it may belong to the newer read.
        if (generation != m_generation)
            return;
        m_reading = false;
        // Qt lets a thread pull an object to itself only if the object belongs to no thread, which
        // the worker arranged before returning it.
        renderer->moveToThread(thread());
        showSvg(std::move(renderer));
    });
    watcher->setFuture(QtConcurrent::run([svg] {
        auto renderer = std::make_shared<QSvgRenderer>(svg);
        // Of no thread until the view's thread takes it: it can be dropped anywhere.
        renderer->moveToThread(nullptr);
        return renderer;
    }));
}

void ZTZoomableImageView::showSvg(std::shared_ptr<QSvgRenderer> renderer)
{
    // A drawing without a size of its own fails too, since the scale is computed from that size.
    if (!renderer->isValid() || renderer->defaultSize().isEmpty()) {
        setFailed(m_failure);
        return;
    }
    // A new drawing of the same size (the next version of one picture) keeps the zoom and pan.
    const bool sameSize =
        m_state == State::shown && m_svg && m_svg->defaultSize() == renderer->defaultSize();
    m_image = QImage();
    m_svg = std::move(renderer);
    setState(State::shown);
    if (!sameSize)
        resetScale();
    update();
    Q_EMIT pictureChanged();
}

void ZTZoomableImageView::setFailed(QString text)
{
    ++m_generation;
    m_reading = false;
    m_image = QImage();
    m_svg.reset();
    m_failure = std::move(text);
    setState(State::failed);
    update();
    Q_EMIT pictureChanged();
}

void ZTZoomableImageView::setState(State state)
{
    m_state = state;
    m_spinner->setVisible(state == State::loading);
    if (state == State::loading)
        m_spinner->move((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2);
    update();
}

QSize ZTZoomableImageView::pictureSize() const
{
    if (m_svg)
        return m_svg->defaultSize();
    return m_image.size();
}

// The scale at which the whole picture just fits. A picture of 800 by 300 in a view of 400 by 300
// gives the smaller of 0.5 and 1, so 0.5.
double ZTZoomableImageView::fitScale() const
{
    const QSize picture = pictureSize();
    if (picture.isEmpty() || width() <= 0 || height() <= 0)
        return 1.0;
    return std::min(double(width()) / picture.width(), double(height()) / picture.height());
}

void ZTZoomableImageView::resetScale()
{
    m_zoomed = false;
    m_offset = {};
    // The second limit keeps small pictures from being blown up. A fit of 3 with an initial scale
    // of 1 and a limit of 1 starts at 1.
    m_scale = std::min(fitScale() * m_settings.initialScale, m_settings.maxInitialScale);
}

bool ZTZoomableImageView::canPan() const
{
    const QSize picture = pictureSize();
    // The half pixel absorbs rounding, so that a picture scaled to fit exactly does not count as
    // larger than the view.
    return m_state == State::shown && (picture.width() * m_scale > width() + 0.5 ||
                                       picture.height() * m_scale > height() + 0.5);
}

void ZTZoomableImageView::zoomBy(double factor, QPointF at)
{
    if (m_state != State::shown)
        return;
    const double lowest = fitScale() * m_settings.minZoom;
    // A tiny picture can have a lowest scale above the largest zoom; the inner max then keeps the
    // bounds in the order std::clamp requires.
    const double next = std::clamp(m_scale * factor, lowest, std::max(lowest, m_settings.maxZoom));
    if (next == m_scale)
        return;
    // The point under the pointer stays where it is.
    const QPointF centre = QPointF(width(), height()) / 2.0;
    const QPointF fromPicture = at - centre - m_offset;
    // The offset runs from the view's centre to the picture's centre. In a view 400 wide with the
    // pointer at 300 and no offset, a step from scale 1 to 1.25 gives 100 - 125 = -25, and the
    // point is again at 200 - 25 + 125 = 300. The clamping that follows may still shift it at an
    // edge.
    m_offset = at - centre - fromPicture * (next / m_scale);
    m_scale = next;
    m_zoomed = true;
    clampOffset();
    update();
}

// The picture may move by half of what sticks out: 500 shown in a view of 400 gives 50 to either
// side. Along an axis where it fits the room is 0, which centres it.
void ZTZoomableImageView::clampOffset()
{
    const QSizeF shown = QSizeF(pictureSize()) * m_scale;
    const double roomX = std::max(0.0, (shown.width() - width()) / 2.0);
    const double roomY = std::max(0.0, (shown.height() - height()) / 2.0);
    m_offset.setX(std::clamp(m_offset.x(), -roomX, roomX));
    m_offset.setY(std::clamp(m_offset.y(), -roomY, roomY));
}

void ZTZoomableImageView::paintEvent(QPaintEvent *)
{
    // An exception must not leave an event handler, as Qt does not carry it through its event
    // loop, so a drawing error is logged here.
    try {
        QPainter painter(this);
        if (m_state == State::failed) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                             m_failure);
            return;
        }
        if (m_state != State::shown)
            return;
        const QSizeF shown = QSizeF(pictureSize()) * m_scale;
        const QRectF target(
            QPointF(width() - shown.width(), height() - shown.height()) / 2.0 + m_offset, shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (m_svg)
            m_svg->render(&painter, target);
        else
            painter.drawImage(target, m_image);
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QStringLiteral("the picture could not be drawn: ") +
                                        QString::fromUtf8(error.what()));
    }
}

void ZTZoomableImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_spinner->move((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2);
    // Until the user zooms, the picture follows the view's size. Afterwards the chosen scale is
    // kept and just the offset is brought back into range.
    if (m_state == State::shown && !m_zoomed)
        resetScale();
    else
        clampOffset();
}

void ZTZoomableImageView::wheelEvent(QWheelEvent *event)
{
    // An ignored event goes on to the parent, so a purely sideways scroll is left to others.
    if (m_state != State::shown || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    zoomBy(event->angleDelta().y() > 0 ? kWheelStep : 1.0 / kWheelStep, event->position());
    event->accept();
}

void ZTZoomableImageView::keyPressEvent(QKeyEvent *event)
{
    const QPointF centre = QPointF(width(), height()) / 2.0;
    // The equals key counts as plus because many keyboards have both signs on one key.
    if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)
        zoomBy(kWheelStep, centre);
    else if (event->key() == Qt::Key_Minus)
        zoomBy(1.0 / kWheelStep, centre);
    else
        QWidget::keyPressEvent(event);
}

void ZTZoomableImageView::mousePressEvent(QMouseEvent *event)
{
    // A picture that fits cannot be panned: the drag is the page view's.
    if (event->button() != Qt::LeftButton || !canPan()) {
        event->ignore();
        return;
    }
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void ZTZoomableImageView::mouseMoveEvent(QMouseEvent *event)
{
    // After a press this view ignored, the moves still come here first; ignoring them as well
    // hands them to the page view.
    if (!m_dragFrom) {
        event->ignore();
        return;
    }
    m_offset += event->position() - *m_dragFrom;
    // The drag is measured from the last event, not from the press, so after pushing against an
    // edge the picture follows at once when the pointer turns back.
    m_dragFrom = event->position();
    clampOffset();
    update();
}

void ZTZoomableImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragFrom) {
        event->ignore();
        return;
    }
    m_dragFrom.reset();
    unsetCursor();
}

// ---- paged view

ZTPagedImageView::ZTPagedImageView(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_animation(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_animation->setEasingCurve(easeCurve());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toDouble();
        place();
        loadVisible();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Lands on the exact page number, whatever fraction the last step left.
        m_position = m_current;
        place();
        loadVisible();
        Q_EMIT animationFinished();
    });
}

ZTPagedImageView::~ZTPagedImageView()
{
    m_animation->stop();
}

// The lists of pages, views and loaded flags run in parallel by index and are replaced together.
// The first page is clamped into the list, and pageChanged is not emitted.
void ZTPagedImageView::setPages(QList<ZTImagePage> pages, int firstPage)
{
    m_animation->stop();
    qDeleteAll(m_views);
    m_views.clear();
    m_pages = std::move(pages);
    m_loaded = QList<bool>(m_pages.size(), false);
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        auto *view = new ZTZoomableImageView(m_settings.page, this);
        view->setAccessibleName(m_pages[i].tag);
        view->show();
        m_views.append(view);
    }
    m_current = m_pages.isEmpty() ? 0 : std::clamp(firstPage, 0, int(m_pages.size()) - 1);
    m_position = m_current;
    place();
    loadVisible();
}

ZTZoomableImageView *ZTPagedImageView::pageView(int index) const
{
    return m_views.value(index);
}

bool ZTPagedImageView::isLoaded(int index) const
{
    return m_loaded.value(index, false);
}

bool ZTPagedImageView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ZTPagedImageView::setCurrentPage(int index)
{
    moveTo(index, false, false);
}

void ZTPagedImageView::animateToPage(int index)
{
    moveTo(index, true, false);
}

// The common way for calls, keys and swipes. An index outside the list is clamped, so a step past
// the last page ends on the last page.
void ZTPagedImageView::moveTo(int index, bool animated, bool byUser)
{
    if (m_pages.isEmpty())
        return;
    index = std::clamp(index, 0, int(m_pages.size()) - 1);
    const bool changed = index != m_current;
    m_current = index;
    // Stopping does not emit finished, so an interrupted move leaves the position where it was
    // drawn, and the next one starts from there without a jump.
    m_animation->stop();
    if (animated && m_settings.animationMs > 0 && m_position != index) {
        m_animation->setDuration(m_settings.animationMs);
        m_animation->setStartValue(m_position);
        m_animation->setEndValue(double(index));
        m_animation->start();
    } else {
        m_position = index;
        place();
        loadVisible();
    }
    // The signal reports moves by the user and goes out as the move begins; animationFinished
    // marks the end of an animation.
    if (changed && byUser)
        Q_EMIT pageChanged(index);
}

void ZTPagedImageView::place()
{
    const int w = width();
    // At position 1.25 and a width of 400, page 1 lies at -100 and page 2 at 300.
    for (qsizetype i = 0; i < m_views.size(); ++i)
        m_views[i]->setGeometry(int(std::lround((double(i) - m_position) * w)), 0, w, height());
}

void ZTPagedImageView::loadVisible()
{
    // A hidden view loads nothing; showEvent and resizeEvent call this again once there is
    // something to see.
    if (!isVisible() || width() <= 0)
        return;
    // A fractional position shows two pages: 1.25 covers pages 1 and 2, while 1.0 covers page 1
    // alone.
    const int first = int(std::floor(m_position));
    const int last = int(std::ceil(m_position));
    for (int i = std::max(first, 0); i <= last && i < m_pages.size(); ++i) {
        if (m_loaded[i])
            continue;
        // Set before the loader runs, so a page whose loader throws is not tried again at every
        // move.
        m_loaded[i] = true;
        if (m_pages[i].load) {
            try {
                m_pages[i].load(m_views[i]);
            } catch (const std::exception &error) {
                logger().log(Level::SEVERE, QStringLiteral("page %1 could not be loaded: %2")
                                                .arg(i + 1)
                                                .arg(QString::fromUtf8(error.what())));
            }
        }
    }
}

void ZTPagedImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    loadVisible();
}

void ZTPagedImageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    place();
    loadVisible();
}

void ZTPagedImageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        moveTo(m_current - 1, true, true);
    else if (event->key() == Qt::Key_Right)
        moveTo(m_current + 1, true, true);
    else
        QWidget::keyPressEvent(event);
}

void ZTPagedImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pages.isEmpty()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press halts a running move under the pointer. A release without a drag then goes through
    // moveTo and finishes the way to the same target.
    m_animation->stop();
    m_dragFrom = event->position().x();
    m_dragStartPosition = m_position;
}

void ZTPagedImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || width() <= 0)
        return;
    const double moved = (event->position().x() - *m_dragFrom) / width();
    // Dragging to the left makes the distance negative and so raises the position. The clamp stops
    // the row at the first and last page.
    m_position = std::clamp(m_dragStartPosition - moved, 0.0, double(m_pages.size() - 1));
    place();
    loadVisible();
}

void ZTPagedImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragFrom || width() <= 0)
        return;
    const double moved = (event->position().x() - *m_dragFrom) / width();
    m_dragFrom.reset();
    int target = m_current;
    // In a view 400 wide, 90 pixels to the left give -0.225 and move on to the next page; 60
    // pixels give -0.15 and the page slides back.
    if (moved <= -kSwipeShare)
        target = m_current + 1;
    else if (moved >= kSwipeShare)
        target = m_current - 1;
    moveTo(target, true, true); // the same page: back to where it rests
}

} // namespace zt
