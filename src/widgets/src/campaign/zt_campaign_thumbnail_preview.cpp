/*
 * Shows an enlarged picture of a hovered campaign record as a framed overlay on the window. The
 * owner's hover builds a preview, which tells others on the bus to hide, then listens itself,
 * starts its timer and places itself on the next turn of the event loop. Timer, bus and owner all
 * report through handle, where campaignPreviewCloses decides whether the event closes it. The
 * picture comes from cell states, which the owner's previews can share and which are told of the
 * cell after each paint.
 */
#include "widgets/campaign/zt_campaign_thumbnail_preview.h"

#include "core/apps/zt_application_events.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview_painter.h"
#include "widgets/cells/zt_record_cells.h"
#include "widgets/lists/zt_record_list.h"

#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// Room left of the box for the frame's arrow and around it for half the stroke.
constexpr int kPreviewArrowRoom = 22;
constexpr int kPreviewStrokeRoom = 2;

} // namespace

ZTCampaignThumbnailPreview::ZTCampaignThumbnailPreview(const ZTComponentContext &context,
                                                       qint64 recordId, QRect thumbnail, QRect list,
                                                       QWidget *window,
                                                       ZTCampaignThumbnailPreviewOptions options,
                                                       ZTRecordCellStates *cells)
    : QWidget(window)
    , m_recordId(recordId)
    , m_thumbnail(thumbnail)
    , m_list(list)
    , m_options(options)
    , m_timer(this)
{
    setObjectName(u"campaignThumbnailPreview"_s);
    // Mouse events go through to the widgets beneath, so the overlay does not take the pointer
    // from the list.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // The picture is the entry of the states given, else of states of its own.
    const int pixels = int(std::lround(m_options.side * devicePixelRatioF()));
    // The picture is asked for in device pixels: a side of 200 at a ratio of 1.5 gives 300 by 300.
    m_cell = fileImagePlacement(ZTCellKind::preview, recordId, QSize(pixels, pixels));
    if (!cells) {
        m_own = std::make_unique<ZTRecordCellStates>(recordCellStatesDependenciesOf(context));
        cells = m_own.get();
    }
    m_states = cells;
    // Shared states report changes for other views too, so only a change for this view repaints.
    connect(cells, &ZTRecordCellStates::cellChanged, this, [this](const QObject *view, int, int) {
        if (view == this)
            update();
    });

    m_timer.setSingleShot(true);
    m_timer.setInterval(m_options.closeAfter);
    connect(&m_timer, &QTimer::timeout, this, [this] { handle(ZTCampaignPreviewEvent::timer); });
    if (ZTEventBus *bus = context.bus) {
        // Told before it listens itself: with no other preview open nothing is delivered.
        bus->fire(ZTHideCampaignThumbnailPreviewsEvent{.sender = this});
        // Both subscriptions are kept as members because close() has to cancel them.
        m_hides = bus->listen<ZTHideCampaignThumbnailPreviewsEvent>(
            this, [this](const ZTHideCampaignThumbnailPreviewsEvent &event) {
                handle(!event.sender          ? ZTCampaignPreviewEvent::hideWithoutSender
                       : event.sender == this ? ZTCampaignPreviewEvent::hideFromItself
                                              : ZTCampaignPreviewEvent::hideFromAnother);
            });
        m_deactivations = bus->listen<ZTApplicationDeactivateEvent>(
            this, [this](const ZTApplicationDeactivateEvent &) {
                handle(ZTCampaignPreviewEvent::deactivation);
            });
    }
    // Runs from construction, so the wait for the placement counts towards closeAfter.
    m_timer.start();
    // Placed once the window has laid itself out; a preview closed or gone by then places
    // nothing.
    QTimer::singleShot(0, this, [self = QPointer<ZTCampaignThumbnailPreview>(this)] {
        if (self && !self->m_closed)
            self->place();
    });
}

ZTCampaignThumbnailPreview::~ZTCampaignThumbnailPreview()
{
    // Still open here means the preview is being deleted without close(), for instance along with
    // its window. The signal then goes out from here, so a listener hears of the end either way
    // and not twice.
    if (!m_closed) {
        m_closed = true;
        Q_EMIT closed();
    }
}

// The box in the parent's coordinates, without the room for arrow and stroke: a widget at (100,
// 50) has its box at (122, 52).
QRect ZTCampaignThumbnailPreview::boxGeometry() const
{
    const QPoint topLeft = pos() + QPoint(kPreviewArrowRoom, kPreviewStrokeRoom);
    const int side = int(std::lround(m_options.side));
    return {topLeft, QSize(side, side)};
}

QImage ZTCampaignThumbnailPreview::picture() const
{
    return m_states ? m_states->image(m_cell.key, m_cell.imageBox) : QImage();
}

void ZTCampaignThumbnailPreview::place()
{
    QWidget *window = parentWidget();
    if (!window)
        return;
    const double side = m_options.side;
    // QRect::bottom() is the last row inside the rectangle, hence the one added: a list from 100
    // with a height of 400 has bottom 499, and its lower edge is 500.
    m_placement =
        campaignPreviewPlacement(QPointF(m_thumbnail.topLeft()), campaignPreviewOffset(side),
                                 QSizeF(side, side), m_list.top(), m_list.bottom() + 1);
    // The placement is in global coordinates, while setGeometry on a child takes those of the
    // parent.
    const QPoint box = window->mapFromGlobal(m_placement.topLeft().toPoint());
    const int s = int(std::lround(side));
    // A side of 200 gives a widget of 224 by 204: arrow room on the left, stroke room on the three
    // other sides.
    setGeometry(box.x() - kPreviewArrowRoom, box.y() - kPreviewStrokeRoom,
                s + kPreviewArrowRoom + kPreviewStrokeRoom, s + 2 * kPreviewStrokeRoom);
    raise();
    show();
}

void ZTCampaignThumbnailPreview::handle(ZTCampaignPreviewEvent event)
{
    // The flag is tested first, since an event may still arrive between close() and the deferred
    // deletion.
    if (!m_closed && campaignPreviewCloses(event))
        close();
}

// The flag is set before anything else, so neither a slot of closed() nor the destructor can start
// a second closing. Deletion is deferred because the call may come from this object's own timer or
// bus callback.
void ZTCampaignThumbnailPreview::close()
{
    m_closed = true;
    m_timer.stop();
    m_hides.cancel();
    m_deactivations.cancel();
    hide();
    Q_EMIT closed();
    deleteLater();
}

void ZTCampaignThumbnailPreview::paintEvent(QPaintEvent *)
{
    // The box is white under a picture that does not fill it or cannot load; the frame goes
    // over the picture's edges.
    const QRect box = boxGeometry().translated(-pos());
    QPainter painter(this);
    painter.fillRect(box, Qt::white);
    paintFileImage(painter, box, picture(), devicePixelRatioF(), m_options.side);
    // The frame is drawn with the box's corner as origin; its arrow lies at negative x, in the
    // room kept on the left.
    painter.translate(box.topLeft());
    ZTCampaignThumbnailPreviewPainter(ThemeQt::current().primaryColor, m_options.strokeWidth,
                                      m_placement.pointerOffset())
        .paint(painter, QSizeF(box.size()));
    painter.end();
    // After the paint, never from it: the states ask once the view is quiet.
    if (m_states)
        m_states->painted(this, {m_cell});
}

void ZTCampaignThumbnailPreview::hideEvent(QHideEvent *event)
{
    // close() hides before it schedules the deletion, so a shown preview is dropped from the
    // states while it still exists.
    if (m_states)
        m_states->forget(this);
    QWidget::hideEvent(event);
}

ZTCampaignThumbnailPreviews::ZTCampaignThumbnailPreviews(const ZTComponentContext &context,
                                                         QObject *parent,
                                                         ZTCampaignThumbnailPreviewOptions options)
    : QObject(parent)
    , m_context(context)
    , m_options(options)
{
    // States to share are made only when the dependencies can ask; a preview that is handed none
    // makes its own.
    if (ZTRecordCellStatesDependencies found = recordCellStatesDependenciesOf(context);
        found.canAsk())
        m_cells = new ZTRecordCellStates(std::move(found), {}, this);
}

// A list of another type still anchors previews, but no page change is reported for it.
void ZTCampaignThumbnailPreviews::setList(QWidget *list)
{
    m_list = list;
    if (auto *records = qobject_cast<ZTRecordListWidget *>(list))
        connect(records, &ZTRecordListWidget::pageListed, this,
                [this](const QList<qint64> &, const QList<qint64> &, const QList<qint64> &page) {
                    pageListed(page);
                });
}

ZTCampaignThumbnailPreviews::~ZTCampaignThumbnailPreviews()
{
    // A child of the window, not of the owner.
    delete m_current.data();
}

// No thumbnail means the pointer has left the record. The id is compared because the exit may come
// late: after entering 8, leaving 7 must not close the preview of 8.
void ZTCampaignThumbnailPreviews::hover(qint64 id, std::optional<QRect> thumbnail)
{
    if (!thumbnail) {
        if (m_current && m_current->recordId() == id)
            m_current->handle(ZTCampaignPreviewEvent::pointerExit);
        return;
    }
    QWidget *window = m_list ? m_list->window() : nullptr;
    // A list that is itself the window has no parent to lay the overlay on.
    if (!window || window == m_list)
        return;
    // The new one closes any other through the bus.
    m_current = new ZTCampaignThumbnailPreview(m_context, id, *thumbnail,
                                               QRect(m_list->mapToGlobal(QPoint()), m_list->size()),
                                               window, m_options, m_cells);
}

void ZTCampaignThumbnailPreviews::pageListed(const QList<qint64> &page)
{
    // A preview whose record is still on the new page stays open.
    if (m_current && !page.contains(m_current->recordId()))
        m_current->handle(ZTCampaignPreviewEvent::itemLeftPage);
}

} // namespace zt
