/*
 * Draws single record cells as widgets of their own: lock, file image, file action, subfolder and
 * sign-in block. The base class follows a ZTRecordCellStates object, either one shared by an
 * ancestor or one of its own, and paints whatever state that object holds at the moment. After
 * each paint it reports its placement there, and a cellChanged signal for this view leads to the
 * next paint. Derived cells supply the placement key, the painting and the reaction to a click;
 * those with an icon take their look from ZTRecordCellLooks.
 */
#include "widgets/cells/zt_record_cells.h"

#include "core/cells/zt_record_cell_states.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/record_cell_service.h"
#include "core/services/stock_figure_service.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/simple_caching.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/records/entity_records.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zt {

namespace {

constexpr int kIconCellSide = 24;
const QString kCellsFileClass = QStringLiteral("CorvaneFile");

// The key of kind, class name and id is what states are looked up by. Row and column stay 0
// because each widget is a view with a single cell.
ZTCellPlacement placementOf(ZTCellKind kind, const QString &className, qint64 id,
                            std::shared_ptr<const IDatabaseObject> record = {})
{
    return {.key = {kind, className, id}, .row = 0, .column = 0, .record = std::move(record)};
}

} // namespace

// Used by the single cells here and by the cart list, so both set up their cell states from the
// same services and stores.
ZTRecordCellStatesDependencies recordCellStatesDependenciesOf(const ZTComponentContext &context)
{
    return {
        .service = context.services.recordCells,
        .bus = context.bus,
        .userInfo = context.userInfo,
        .files = context.stores.files,
        .folders = context.stores.folders,
        .definitions = context.stores.definitions,
        .cache = context.stores.caching,
        .images = context.images,
        .stacks = context.services.folderStacks,
        .stockFigures = context.services.stockFigures,
    };
}

// The image box is in device pixels, as ZTFileImage::box() works it out, not in the logical pixels
// of the widget's size.
ZTCellPlacement fileImagePlacement(ZTCellKind kind, qint64 recordId, QSize imageBox)
{
    ZTCellPlacement cell = placementOf(kind, kCellsFileClass, recordId);
    cell.imageBox = imageBox;
    return cell;
}

// The image comes by value because its pixel ratio is changed here; the caller's image keeps its
// own.
void paintFileImage(QPainter &painter, const QRect &box, QImage image, qreal devicePixelRatio,
                    double iconSize)
{
    // While there is no picture, a grey image icon fills the same box.
    if (image.isNull()) {
        ZTIconPainter::paint(painter, QRectF(box), ZTFileIcons::image,
                             ZTRecordCellLooks::colorOf(ZTCellTint::grey, ThemeQt::current()),
                             iconSize);
        return;
    }
    image.setDevicePixelRatio(devicePixelRatio);
    // With the ratio set, the size is in logical pixels: 96 image pixels at a ratio of 2 take up
    // 48.
    const QSizeF shown = image.deviceIndependentSize();
    // Centred on whole device pixels: a picture half a pixel off would be resampled at every
    // paint, blurred and many times slower than a plain copy.
    const auto centred = [devicePixelRatio](int start, int room, qreal size) {
        // With 25 of room and a size of 20, half the rest is 2.5. At a ratio of 1 that is floored
        // to 2; at a ratio of 2 it is 5 device pixels, already whole, and stays 2.5. A picture
        // larger than the room gets a negative offset and overhangs on both sides.
        return start + std::floor((room - size) / 2 * devicePixelRatio) / devicePixelRatio;
    };
    const QRectF target(QPointF(centred(box.x(), box.width(), shown.width()),
                                centred(box.y(), box.height(), shown.height())),
                        shown);
    // Drawn pixel for pixel, it needs no smoothing, which would turn the plain copy into a
    // resampling; a painter that scales still smooths it.
    if (painter.transform().type() > QTransform::TxTranslate)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

// Answers null when nothing above offers shared states; place() then falls back to the cell's own.
ZTRecordCellStates *sharedRecordCellStatesAbove(const QObject *context)
{
    return maybeOf<ZTRecordCellStates>(context);
}

// ---- the single cell

ZTRecordCell::ZTRecordCell(const ZTComponentContext &context, ZTCellPlacement placement, QSize size,
                           QWidget *parent)
    : QWidget(parent)
    , m_dependencies(recordCellStatesDependenciesOf(context))
    , m_placement(std::move(placement))
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, [this] { return tooltip(); }))
{
    // Makes Qt repaint the widget when the mouse enters or leaves, which the hover disc in
    // paintLook() depends on.
    setAttribute(Qt::WA_Hover);
    // A width of 0 or less means a free width: the height is fixed and the layout stretches the
    // cell sideways.
    if (size.width() > 0) {
        setFixedSize(size);
    } else {
        setFixedHeight(size.height());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    whenPlaced(this, [this] { place(); }, {.onShow = true, .parentedOnly = true});
    // Without a parent there are no ancestors to search for shared states, so the first placing
    // waits.
    if (parent)
        place();
}

ZTRecordCell::~ZTRecordCell()
{
    // Leaves the states and cuts the connection while the cell is still whole. Its own states, if
    // it has any, are destroyed only after this body, and nothing they emit then may reach the
    // lambda.
    if (m_states)
        m_states->forget(this);
    disconnect(m_changed);
}

ZTRecordCellStates *ZTRecordCell::states() const
{
    return m_states;
}

// May be null, so callers check before they read the variant. They use get_if, which also gives
// null when the variant holds the state of another kind.
const ZTRecordCellState *ZTRecordCell::cellState() const
{
    return m_states ? m_states->state(m_placement.key) : nullptr;
}

QString ZTRecordCell::tooltip() const
{
    return tooltipText();
}

void ZTRecordCell::place()
{
    if (ZTRecordCellStates *shared = sharedRecordCellStatesAbove(this)) {
        // Switch first, then drop the own states: follow() still calls forget() on the old object,
        // which may be the very one that reset() destroys.
        follow(shared);
        m_own.reset();
        return;
    }
    // Made at most once while no shared states turn up; placing the cell again finds the same
    // object and follow() returns at once.
    if (!m_own)
        m_own = std::make_unique<ZTRecordCellStates>(m_dependencies);
    follow(m_own.get());
}

void ZTRecordCell::follow(ZTRecordCellStates *states)
{
    if (states == m_states)
        return;
    // The old states must forget this view before the pointer moves on, or they would keep a view
    // that no longer listens to them.
    if (m_states)
        m_states->forget(this);
    disconnect(m_changed);
    m_states = states;
    // The signal serves all views of a shared object, so each cell picks out its own. Row and
    // column are ignored, as there is just one cell.
    if (states)
        m_changed = connect(states, &ZTRecordCellStates::cellChanged, this,
                            [this](const QObject *view, int, int) {
                                if (view == this)
                                    update();
                            });
    update();
}

// Only asks for a repaint; the end of that paint reports the new placement to the states.
void ZTRecordCell::setPlacement(ZTCellPlacement placement)
{
    m_placement = std::move(placement);
    update();
}

void ZTRecordCell::paintEvent(QPaintEvent *)
{
    // Returning here also skips painted(), so a cell that is not shown never reports itself to the
    // states.
    if (!isShown())
        return;
    QPainter painter(this);
    paintCell(painter);
    // Ended by hand, so that the calls below do not run with a painter still active on this
    // widget.
    painter.end();
    // Whether the cell is clickable can change with its state. A changed state brings a repaint,
    // so the cursor is brought up to date here too.
    setCursor(isClickable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // After the paint, never from it: the states ask once the view is quiet.
    if (m_states)
        m_states->painted(this, {m_placement});
}

void ZTRecordCell::paintLook(QPainter &painter, const ZTCellLook &look, double iconSize)
{
    if (!look.icon)
        return;
    const ThemeData &theme = ThemeQt::current();
    // Only a look that reacts gets the hover disc: the text colour at 8 percent, drawn beneath the
    // icon.
    if (look.enabled && underMouse()) {
        QColor hover = palette().color(QPalette::Text);
        hover.setAlphaF(0.08f);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawEllipse(QRectF(rect()));
    }
    // Set after the disc is drawn, so the dimming applies to the icon alone.
    painter.setOpacity(look.dimmed ? ZTDisabled::kOpacity : 1.0);
    ZTIconPainter::paint(painter, QRectF(rect()), *look.icon,
                         ZTRecordCellLooks::colorOf(look.tint, theme), iconSize);
}

bool ZTRecordCell::event(QEvent *event)
{
    // The tooltip popup sees each event first, and one it has handled goes no further.
    if (m_tooltip->handle(event))
        return true;
    if (event->type() == QEvent::PaletteChange)
        update();
    return QWidget::event(event);
}

void ZTRecordCell::mousePressEvent(QMouseEvent *event)
{
    // Remembers whether the press could begin a click; the release decides whether it becomes one.
    m_pressed = event->button() == Qt::LeftButton && isClickable();
    QWidget::mousePressEvent(event);
}

void ZTRecordCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release inside the cell. It must be clickable at both
    // moments, since its state may have changed while the button was down.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint()) && isClickable();
    // Cleared before clicked(), because no member may be touched once that call has possibly
    // deleted the cell.
    m_pressed = false;
    if (click)
        clicked(); // may delete this cell
    else
        QWidget::mouseReleaseEvent(event);
}

void ZTRecordCell::hideEvent(QHideEvent *event)
{
    // A hidden cell is no longer a view of the states. When it is shown again, its next paint
    // reports it anew.
    if (m_states)
        m_states->forget(this);
    QWidget::hideEvent(event);
}

// ---- lock

ZTResourceLockIcon::ZTResourceLockIcon(const ZTComponentContext &context,
                                       std::shared_ptr<const IDatabaseObject> record,
                                       QWidget *parent)
    : ZTRecordCell(context,
                   placementOf(ZTCellKind::lock, record ? record->className() : QString(),
                               record ? record->id.value_or(0) : 0, record),
                   {kIconCellSide, kIconCellSide}, parent)
{}

void ZTResourceLockIcon::setRecord(std::shared_ptr<const IDatabaseObject> record)
{
    // Without a record the key has an empty class name and id 0; a record that has no id yet also
    // gets 0.
    setPlacement(placementOf(ZTCellKind::lock, record ? record->className() : QString(),
                             record ? record->id.value_or(0) : 0, record));
}

// Worked out anew at each call from the current state and texts, so a repaint is enough to show a
// change in either.
ZTCellLook ZTResourceLockIcon::look() const
{
    const ZTRecordCellState *state = cellState();
    return ZTRecordCellLooks::lock(state ? std::get_if<ZTLockCellState>(&state->value) : nullptr,
                                   WidgetsText::current());
}

void ZTResourceLockIcon::paintCell(QPainter &painter)
{
    paintLook(painter, look(), kIconCellSide);
}

// ---- images

ZTFileImage::ZTFileImage(const ZTComponentContext &context, ZTCellKind kind, qint64 recordId,
                         double size, bool freeWidth, std::function<void()> onTap, QWidget *parent)
    : ZTRecordCell(context, placementOf(kind, kCellsFileClass, recordId),
                   {freeWidth ? -1 : int(std::lround(size)), int(std::lround(size))}, parent)
    , m_size(size)
    , m_freeWidth(freeWidth)
    , m_onTap(std::move(onTap))
{
    // The placement is set a second time because box() reads m_size and m_freeWidth, which do not
    // exist yet while the base class is being constructed.
    setPlacement(fileImagePlacement(kind, recordId, box()));
}

QSize ZTFileImage::box() const
{
    const int side = int(std::lround(m_size * devicePixelRatioF()));
    return {m_freeWidth ? 0 : side, side};
}

void ZTFileImage::resizeEvent(QResizeEvent *event)
{
    // A screen of another pixel ratio wants the picture at another size.
    if (placement().imageBox != box()) {
        // Only the box changes; kind and id are kept. The repaint that follows reports the new box
        // to the states.
        ZTCellPlacement cell = placement();
        cell.imageBox = box();
        setPlacement(cell);
    }
    ZTRecordCell::resizeEvent(event);
}

QImage ZTFileImage::picture() const
{
    // Looks the picture up by the box in the placement, the one painted() reported, instead of
    // working out a new one.
    return states() ? states()->image(key(), placement().imageBox) : QImage();
}

bool ZTFileImage::isClickable() const
{
    // The placeholder icon does not react: a tap needs both a handler and a picture that is there.
    return m_onTap && !picture().isNull();
}

void ZTFileImage::clicked()
{
    if (m_onTap)
        m_onTap();
}

void ZTFileImage::paintCell(QPainter &painter)
{
    paintFileImage(painter, rect(), picture(), devicePixelRatioF(), m_size);
}

ZTFileThumbnail::ZTFileThumbnail(const ZTComponentContext &context, qint64 recordId, double size,
                                 std::function<void()> onTap, QWidget *parent)
    : ZTFileImage(context, ZTCellKind::thumbnail, recordId, size, false, std::move(onTap), parent)
{}

// Passes an empty tap handler, so a preview is never clickable.
ZTFilePreview::ZTFilePreview(const ZTComponentContext &context, qint64 recordId, double size,
                             bool freeWidth, QWidget *parent)
    : ZTFileImage(context, ZTCellKind::preview, recordId, size, freeWidth, {}, parent)
{}

// ---- content and download

ZTFileActionIcon::ZTFileActionIcon(const ZTComponentContext &context, ZTCellKind kind,
                                   qint64 recordId, std::function<void(qint64)> onClick,
                                   QWidget *parent)
    : ZTRecordCell(context, placementOf(kind, kCellsFileClass, recordId),
                   {kIconCellSide, kIconCellSide}, parent)
    , m_onClick(std::move(onClick))
{}

ZTCellLook ZTFileActionIcon::look() const
{
    const ZTRecordCellState *state = cellState();
    // The kind in the key makes the choice between the content and the download look, so one class
    // serves both.
    return ZTRecordCellLooks::fileIcon(
        key().kind, state ? std::get_if<ZTFileIconCellState>(&state->value) : nullptr,
        WidgetsText::current());
}

void ZTFileActionIcon::paintCell(QPainter &painter)
{
    paintLook(painter, look(), kIconCellSide);
}

void ZTFileActionIcon::clicked()
{
    const ZTRecordCellState *state = cellState();
    const auto *icon = state ? std::get_if<ZTFileIconCellState>(&state->value) : nullptr;
    // The state may name another record than the one the cell was made for. With key id 12 and
    // resolvedId 15 the handler gets 15; without a resolved id it gets 12.
    if (m_onClick)
        m_onClick(icon && icon->resolvedId ? *icon->resolvedId : key().id);
}

ZTFileContentIcon::ZTFileContentIcon(const ZTComponentContext &context, qint64 recordId,
                                     std::function<void(qint64)> onClick, QWidget *parent)
    : ZTFileActionIcon(context, ZTCellKind::content, recordId, std::move(onClick), parent)
{}

ZTFileDownloadIcon::ZTFileDownloadIcon(const ZTComponentContext &context, qint64 recordId,
                                       std::function<void(qint64)> onClick, QWidget *parent)
    : ZTFileActionIcon(context, ZTCellKind::download, recordId, std::move(onClick), parent)
{}

// ---- subfolders

ZTFolderChildItemsIndicator::ZTFolderChildItemsIndicator(const ZTComponentContext &context,
                                                         qint64 folderId,
                                                         std::function<void()> onClick,
                                                         QWidget *parent)
    : ZTRecordCell(context,
                   placementOf(ZTCellKind::childItems, QStringLiteral("CorvaneFolder"), folderId),
                   {kIconCellSide, kIconCellSide}, parent)
    , m_onClick(std::move(onClick))
{}

ZTCellLook ZTFolderChildItemsIndicator::look() const
{
    const ZTRecordCellState *state = cellState();
    return ZTRecordCellLooks::childItems(state ? std::get_if<ZTChildItemsCellState>(&state->value)
                                               : nullptr,
                                         WidgetsText::current());
}

void ZTFolderChildItemsIndicator::paintCell(QPainter &painter)
{
    paintLook(painter, look(), kIconCellSide);
}

void ZTFolderChildItemsIndicator::clicked()
{
    // The handler takes no id, so the caller has to bind the folder it belongs to.
    if (m_onClick)
        m_onClick();
}

// ---- sign-in block

ZTResetUserLoginAttemptsIcon::ZTResetUserLoginAttemptsIcon(const ZTComponentContext &context,
                                                           std::shared_ptr<const CorvaneUser> user,
                                                           std::function<void()> onClick,
                                                           QWidget *parent)
    : ZTRecordCell(context,
                   placementOf(ZTCellKind::signInBlock, QStringLiteral("CorvaneUser"),
                               user ? user->id.value_or(0) : 0, user),
                   {kIconCellSide, kIconCellSide}, parent)
    , m_userActive(user && user->active)
    , m_onClick(std::move(onClick))
{}

// Administrators alone see this cell. Without states or a user model it stays hidden, and through
// paintEvent() it then reports nothing either.
bool ZTResetUserLoginAttemptsIcon::isShown() const
{
    const ZTUserInfoModel *model = states() ? states()->dependencies().userInfo.data() : nullptr;
    return model && model->isAdministrator();
}

ZTCellLook ZTResetUserLoginAttemptsIcon::look() const
{
    const ZTRecordCellState *state = cellState();
    // The blocked state comes from the cell states, while m_userActive was read from the user
    // once, in the constructor; it affects only the tint.
    return ZTRecordCellLooks::signInBlock(state ? std::get_if<ZTSignInBlockCellState>(&state->value)
                                                : nullptr,
                                          m_userActive, WidgetsText::current());
}

void ZTResetUserLoginAttemptsIcon::paintCell(QPainter &painter)
{
    paintLook(painter, look(), kIconCellSide);
}

void ZTResetUserLoginAttemptsIcon::clicked()
{
    if (m_onClick)
        m_onClick();
}

} // namespace zt
