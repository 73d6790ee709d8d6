/*
 * Builds and paints the displays of a record list: a table, a grid whose start and end columns
 * stay in place, and tiles. Delegates read columns, records and cells from the list model, and
 * clicks and tooltips work out the same boxes that were painted. While painting, a delegate notes
 * the cells that depend on a cell state or image in the view's CellFrame; after the paint the view
 * hands these to the cell states, whose change signal repaints the cells concerned. The make
 * functions at the end create the widgets, and the functions after them expect a widget made
 * there.
 */
#include "zt_record_list_views.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "zt_shop_tile_widgets.h"

#include "core/cells/zt_record_cell_states.h"
#include "core/models/zt_paging_model.h"
#include "core/models/zt_selected_items_model.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/generic/i_database_object.h"
#include "widgets/cells/zt_record_cell_looks.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/lists/zt_item_icons.h"
#include "widgets/lists/zt_record_list.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVarLengthArray>

#include <cmath>

namespace zt::record_list {

namespace {

using Kind = ZTRecordListColumnKind;
constexpr int kViewsIconSide = 24;
constexpr int kTileWidth = 400;
// Label, a gap of 10 and data take 120 + 10 + 220 = 350 pixels. A tile 400 wide has 358 for its
// fields, once the card's edge and the side margins are taken off.
constexpr int kTileLabelWidth = 120;
constexpr int kTileDataWidth = 220;
constexpr int kTileFieldHeight = 28;
const QColor kViewsHeaderGrey = QColor::fromRgba(0xFFCFCFCF);
const QColor kViewsActiveCell = QColor::fromRgba(0xFFD0D0D0);
const QColor kViewsActiveBorder = QColor::fromRgba(0xFF87CEFA);

Logger &viewsLogger()
{
    return Logger::get(QStringLiteral("ZTRecordList"));
}

// Plain text shown as a tooltip: escaped and marked as rich text, so that nothing in it is read
// as markup.
void showPlainTooltip(const QPoint &at, const QString &text, QWidget *view)
{
    // Without a text, the tooltip left over from the cell before has to go, or it would seem to
    // belong to this one.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(at, QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>"),
                       view);
}

// What a view painted of the record cells during one paint.
class CellFrame
{
public:
    // The views inherit this beside their Qt base class, and the delegates reach it by a cast from
    // the option's widget. Under a widget that is no such view the cast gives null and nothing is
    // noted.
    virtual ~CellFrame() = default;
    QList<ZTCellPlacement> frame;
    // Becomes null by itself when the states are destroyed first, so a view that outlives them
    // does not call into them.
    QPointer<ZTRecordCellStates> states;
    // Kept so that connectStates can end the connection to the old states when the view moves to
    // others.
    QMetaObject::Connection changed;
};

// One record cell (lock, image, content, download, subfolders, sign-in block, item icons or
// the menu) of a record drawn in a box; the cell states' cells are added to the frame.
struct CellPaint
{
    ZTRecordListWidget &list;
    // May be null: the cell is then painted without being noted for the cell states.
    CellFrame *frame;
    int row;
    // The model's column in a table or grid. In a tile, where one row holds several cells, it is a
    // number that tells them apart.
    int column;
    double devicePixelRatio;
};

// Names a cell for the cell states by kind, class and id; painting, clicks and tooltips build the
// same key and so read the same state. The lock takes the class from the record, the others have a
// fixed one. A record without an id gets 0, and a kind without a state gets an empty key.
ZTCellKey cellKeyOf(Kind kind, const IDatabaseObject &record, bool preview = false)
{
    const qint64 id = record.id.value_or(0);
    switch (kind) {
    case Kind::lock:
        return {ZTCellKind::lock, record.className(), id};
    case Kind::thumbnail:
        return {preview ? ZTCellKind::preview : ZTCellKind::thumbnail,
                QStringLiteral("CorvaneFile"), id};
    case Kind::content:
        return {ZTCellKind::content, QStringLiteral("CorvaneFile"), id};
    case Kind::download:
        return {ZTCellKind::download, QStringLiteral("CorvaneFile"), id};
    case Kind::childFolders:
        return {ZTCellKind::childItems, QStringLiteral("CorvaneFolder"), id};
    case Kind::reset:
        return {ZTCellKind::signInBlock, QStringLiteral("CorvaneUser"), id};
    default:
        return {};
    }
}

// Any other kind ends up as the remove icon, so callers test isItemIcon first.
ZTItemIconKind itemIconOf(Kind kind)
{
    switch (kind) {
    case Kind::edit:
        return ZTItemIconKind::edit;
    case Kind::duplicate:
        return ZTItemIconKind::duplicate;
    case Kind::info:
        return ZTItemIconKind::info;
    default:
        return ZTItemIconKind::remove;
    }
}

// The thumbnail is not among these, though it also goes to the cell states: it asks them for an
// image and has its own branch in paintCellKind.
bool isStateCell(Kind kind)
{
    return kind == Kind::lock || kind == Kind::content || kind == Kind::download ||
           kind == Kind::childFolders || kind == Kind::reset;
}

bool isItemIcon(Kind kind)
{
    return kind == Kind::info || kind == Kind::edit || kind == Kind::duplicate ||
           kind == Kind::remove;
}

// An edit or duplicate icon that its filter hides.
bool hiddenByFilter(const ZTRecordListParams &params, Kind kind, const IDatabaseObject &record)
{
    if (kind != Kind::edit && kind != Kind::duplicate)
        return false;
    const ZTRecordListAction action =
        kind == Kind::edit ? ZTRecordListAction::edit : ZTRecordListAction::duplicate;
    // An action without a limit is not hidden. Only where one is set is the record put to it.
    return params.actions.limits(action) && !params.actions.offers(action, record);
}

// The look of a state cell now (null state: not asked yet).
ZTCellLook stateLook(ZTRecordListWidget &list, Kind kind, const IDatabaseObject &record)
{
    ZTRecordCellStates *states = list.cellStates();
    const ZTCellKey key = cellKeyOf(kind, record);
    // Without states, or before an answer, this is null; get_if also gives null for a value of
    // another type. The looks thus take null as not known, and there is a look to paint in each
    // case.
    const ZTRecordCellState *state = states ? states->state(key) : nullptr;
    const WidgetsText &texts = WidgetsText::current();
    switch (kind) {
    case Kind::lock:
        return ZTRecordCellLooks::lock(
            state ? std::get_if<ZTLockCellState>(&state->value) : nullptr, texts);
    case Kind::content:
    case Kind::download:
        return ZTRecordCellLooks::fileIcon(
            key.kind, state ? std::get_if<ZTFileIconCellState>(&state->value) : nullptr, texts);
    case Kind::childFolders:
        return ZTRecordCellLooks::childItems(
            state ? std::get_if<ZTChildItemsCellState>(&state->value) : nullptr, texts);
    case Kind::reset:
        return ZTRecordCellLooks::signInBlock(
            state ? std::get_if<ZTSignInBlockCellState>(&state->value) : nullptr, record.active,
            texts);
    default:
        return {};
    }
}

// A read-only list and an inactive record both ask for the disabled look. clickKind reads the
// enabled flag of this same look, so what is painted and what can be clicked agree.
ZTItemIconLook itemLook(ZTRecordListWidget &list, Kind kind, const IDatabaseObject &record)
{
    const bool disabled = list.params().readOnly || !record.active;
    return ZTItemIcons::look(itemIconOf(kind), record, disabled, ThemeQt::current());
}

// QRect's centre rounds down for an even size, hence the 1 added. In a cell 42 high from 0 the
// centre is 20, and an icon of 24 covers 9 to 32, with 9 pixels free on both sides.
QRect iconBox(const QRect &cell, int side = kViewsIconSide)
{
    return QRect(cell.center().x() - side / 2 + 1, cell.center().y() - side / 2 + 1, side, side);
}

// The owner's face of an edit or delete icon, or none.
std::optional<ZTRecordListIconFace> iconFaceOf(ZTRecordListWidget &list, Kind kind,
                                               const IDatabaseObject &record)
{
    const auto &face = list.params().display.iconFace;
    if (!face || (kind != Kind::edit && kind != Kind::remove))
        return std::nullopt;
    return face(kind == Kind::edit ? ZTRecordListAction::edit : ZTRecordListAction::remove, record);
}

// Draws the owner's coloured box with the icon on it. The box is 26 wide, one pixel more than the
// usual icon on each side, and in a cell of 42 it leaves 8 pixels free around it.
void paintIconFace(QPainter &painter, const QRect &cell, ZTIcons icon,
                   const ZTRecordListIconFace &face)
{
    constexpr int kFaceBox = 26;
    const qreal opacity = painter.opacity();
    painter.setOpacity(face.disabled ? ZTDisabled::kOpacity : 1.0);
    const QRectF box(cell.center().x() - kFaceBox / 2.0 + 1, cell.center().y() - kFaceBox / 2.0 + 1,
                     kFaceBox, kFaceBox);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(face.box, 1));
    painter.setBrush(face.box);
    // Pulled in by half a pixel, so that the pen of width 1 stays inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    ZTItemIcons::paintIcon(painter, box, icon, face.icon, kViewsIconSide);
    painter.setOpacity(opacity);
}

// Paints one record cell by its kind. The painter's opacity and smooth-scaling hint are put back
// by hand before returning, because a tile paints several cells with one painter state and a
// dimmed cell would otherwise dim the next one. An imageSide of 0 means the list's own thumbnail
// size.
void paintCellKind(QPainter &painter, const QRect &box, Kind kind,
                   const std::shared_ptr<const IDatabaseObject> &record, const CellPaint &at,
                   double imageSide = 0, bool preview = false)
{
    const ThemeData &theme = ThemeQt::current();
    ZTRecordListWidget &list = at.list;
    if (isStateCell(kind)) {
        const ZTCellLook look = stateLook(list, kind, *record);
        // Noted before the icon is tested: a cell that has no icon yet must still reach the cell
        // states, or nobody would ask for its state.
        if (at.frame)
            at.frame->frame.append({.key = cellKeyOf(kind, *record),
                                    .row = at.row,
                                    .column = at.column,
                                    .record = record});
        if (!look.icon)
            return;
        // Only the opacity changes: set back by hand, as a saved state costs each cell a copy of
        // the painter's whole state.
        const qreal opacity = painter.opacity();
        painter.setOpacity(look.dimmed ? ZTDisabled::kOpacity : 1.0);
        ZTItemIcons::paintIcon(painter, QRectF(iconBox(box)), *look.icon,
                               ZTRecordCellLooks::colorOf(look.tint, theme), kViewsIconSide);
        painter.setOpacity(opacity);
        return;
    }
    if (kind == Kind::thumbnail) {
        const double side = imageSide > 0 ? imageSide : list.params().thumbnailSize;
        // Images are asked for in device pixels: a side of 100 at a pixel ratio of 1.5 asks for
        // 150.
        const int pixels = int(std::lround(side * at.devicePixelRatio));
        // A preview fixes just the height and passes 0 as the width. It is drawn below at the
        // width it comes back with.
        const QSize imageBox(preview ? 0 : pixels, pixels);
        const ZTCellKey key = cellKeyOf(kind, *record, preview);
        if (at.frame)
            at.frame->frame.append({.key = key,
                                    .row = at.row,
                                    .column = at.column,
                                    .record = record,
                                    .imageBox = imageBox});
        // The key and the box are the ones noted in the frame above. They have to stay equal, as
        // what is asked for after the paint is what the next paint looks up here.
        QImage image = list.cellStates() ? list.cellStates()->image(key, imageBox) : QImage();
        const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        const qreal opacity = painter.opacity();
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        // An inactive record's picture is dimmed, and one the owner dims.
        const auto &dimmedBy = list.params().display.thumbnailDimmed;
        const bool dimmed = !record->active || (dimmedBy && dimmedBy(*record));
        painter.setOpacity(dimmed ? ZTDisabled::kOpacity : 1.0);
        // No image yet, or none at all: an icon of at most 42 pixels stands in the middle of the
        // square.
        if (image.isNull()) {
            ZTItemIcons::paintIcon(painter, square, ZTFileIcons::image,
                                   ZTRecordCellLooks::colorOf(ZTCellTint::grey, theme),
                                   std::min(side, 42.0));
        } else {
            // Without this, an image of 150 pixels at a ratio of 1.5 would be drawn 150 units wide
            // and not 100. It is set on the local copy.
            image.setDevicePixelRatio(at.devicePixelRatio);
            const QSizeF shown = image.deviceIndependentSize();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(box.center().x() - shown.width() / 2,
                                             box.center().y() - shown.height() / 2),
                                     shown),
                              image);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.setOpacity(opacity);
        return;
    }
    if (isItemIcon(kind)) {
        if (hiddenByFilter(list.params(), kind, *record))
            return;
        const ZTItemIconLook look = itemLook(list, kind, *record);
        // The owner's face brings its own colours and disabled state, but the icon itself still
        // comes from the list's look.
        if (const std::optional<ZTRecordListIconFace> face = iconFaceOf(list, kind, *record)) {
            paintIconFace(painter, box, look.icon, *face);
            return;
        }
        ZTItemIcons::paint(painter, QRectF(iconBox(box)), look);
        return;
    }
    if (kind == Kind::actions) {
        ZTItemIcons::paintIcon(painter, QRectF(iconBox(box)), ZTControlIcons::more,
                               ThemeQt::iconColor(theme), kViewsIconSide);
    }
}

// A thumbnail has no tooltip, nor has an icon that its filter hides, so that the pointer does not
// give away a cell drawn empty.
QString tooltipOfKind(ZTRecordListWidget &list, Kind kind, const IDatabaseObject &record)
{
    if (isStateCell(kind))
        return stateLook(list, kind, record).tooltip;
    if (isItemIcon(kind) && !hiddenByFilter(list.params(), kind, record))
        return itemLook(list, kind, record).tooltip;
    if (kind == Kind::actions)
        return WidgetsText::current().recordListActions();
    return {};
}

// Runs what a click on a record cell does; false when the cell is inert.
bool clickKind(ZTRecordListWidget &list, Kind kind, const IDatabaseObject &record,
               const QPoint &globalPosition)
{
    // Stays 0 for a record without an id, and the action is then run with 0.
    const qint64 id = record.id.value_or(0);
    using Action = ZTRecordListAction;
    switch (kind) {
    // Opens the content without asking for a state: the picture can be clicked while its
    // placeholder is still shown.
    case Kind::thumbnail:
        list.runAction(Action::content, id);
        return true;
    case Kind::content:
    case Kind::download:
    case Kind::childFolders:
    case Kind::reset: {
        // The look decides, as it did for the painting: an icon drawn as disabled does nothing
        // when clicked.
        if (!stateLook(list, kind, record).enabled)
            return false;
        const Action action = kind == Kind::content    ? Action::content
                              : kind == Kind::download ? Action::download
                              : kind == Kind::reset    ? Action::resetLoginAttempts
                                                       : Action::childFolders;
        list.runAction(action, id);
        return true;
    }
    case Kind::info:
    case Kind::edit:
    case Kind::duplicate:
    case Kind::remove: {
        // Both the filter and the look must allow the click. A hidden icon leaves an empty cell
        // that can still be hit, so the filter has to be asked here again.
        if (hiddenByFilter(list.params(), kind, record) || !itemLook(list, kind, record).enabled)
            return false;
        // The owner's face can only take away: a face that is not disabled does not enable an icon
        // whose look is disabled, as that was turned down above.
        if (const std::optional<ZTRecordListIconFace> face = iconFaceOf(list, kind, record);
            face && face->disabled)
            return false;
        const Action action = kind == Kind::info        ? Action::info
                              : kind == Kind::edit      ? Action::edit
                              : kind == Kind::duplicate ? Action::duplicate
                                                        : Action::remove;
        list.runAction(action, id);
        return true;
    }
    case Kind::actions:
        list.popupMenu(id, globalPosition);
        return true;
    // The lock and the field kinds end here: they are not clicked through this function.
    default:
        return false;
    }
}

// The one-pixel line along a cell's bottom: the rectangle a pen of width 1 strokes there, filled,
// which gives the same pixels at every pixel ratio without the raster engine's stroker (a
// tenth of the cost, and every cell draws one).
void paintBottomLine(QPainter &painter, const QRect &box, const QColor &color)
{
    painter.fillRect(QRectF(box.left() - 0.5, box.bottom() - 0.5, box.width(), 1.0), color);
}

// Draws the style's own check box, 18 pixels wide, as an indicator only; no widget is made for it.
// Without a widget the application's style and the option's default palette are used.
void paintCheck(QPainter &painter, const QRect &box, bool checked, const QWidget *widget)
{
    QStyleOptionButton option;
    if (widget)
        option.palette = widget->palette();
    option.rect = iconBox(box, 18);
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
}

// Single lines of text laid out once per text, width and font: painting a row again draws the
// cached glyphs of its elided text instead of eliding and laying it out anew. Bounded: a list
// scrolled through many rows starts over.
class SingleLines
{
public:
    // Finds the font's entry, then the line for this width and text, lays the line out if it is
    // new, and draws it at a place worked out by hand. The painter's font and pen must be set
    // before the call: the font is part of the lookup and the pen gives the colour.
    void draw(QPainter &painter, const QRect &box, const QString &text, Qt::Alignment alignment)
    {
        const QFont &font = painter.font();
        Font *kept = nullptr;
        for (Font &held : m_fonts) {
            if (held.font == font)
                kept = &held;
        }
        if (!kept) {
            // Cleared once there are more than eight fonts. Everything laid out for the old ones
            // goes with them, and it is made again when next drawn.
            if (m_fonts.size() > 8)
                m_fonts.clear();
            m_fonts.append({font, painter.fontMetrics().height(), {}});
            // Taken after the append, which may move the entries of the list.
            kept = &m_fonts.last();
        }
        Lines *lines = &kept->lines;
        // The width belongs to the key because it decides where the text is cut: the same text in
        // columns of 100 and 200 may be shown as two different lines.
        const LineKey key{box.width(), text};
        auto line = lines->find(key);
        if (line == lines->end()) {
            if (lines->size() > 4096)
                lines->clear();
            // One line: breaks are spaces, as a single-line drawText reads them.
            QString single = text;
            single.replace(u'\n', u' ');
            single.replace(QChar::LineSeparator, u' ');
            const auto laidOut = [&font](const QString &shown) {
                QStaticText laid(shown);
                laid.setTextFormat(Qt::PlainText);
                laid.prepare(QTransform(), font);
                return laid;
            };
            // Most texts fit: laid out once, they are what eliding would give back. A text that
            // ends in spaces is measured with them when elided, so it is elided as before.
            QStaticText laid = laidOut(single);
            if (laid.size().width() > box.width() || (!single.isEmpty() && single.back().isSpace()))
                laid =
                    laidOut(painter.fontMetrics().elidedText(single, Qt::ElideRight, box.width()));
            line = lines->insert(key, laid);
        }
        // A static text is drawn from a point, so the alignment is worked out here. A text 40 wide
        // in a box of 100 that starts at 10 begins at 10 when left-aligned, at 70 when
        // right-aligned and at 40 when centred.
        const double width = line->size().width();
        double x = box.left();
        if (alignment & Qt::AlignRight)
            x = box.left() + box.width() - width;
        else if (alignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        // Centred by the height of the font, not of this text, so that all lines of a row stand
        // equally high. In a box of 42, a font 16 high starts 13 below the top.
        const double y = box.top() + (box.height() - kept->height) / 2.0;
        painter.drawStaticText(QPointF(x, y), *line);
    }

private:
    // The width and the text: no key text is made for each line drawn.
    using LineKey = std::pair<int, QString>;
    using Lines = QHash<LineKey, QStaticText>;
    // A font's lines and its height, measured once.
    struct Font
    {
        QFont font;
        int height = 0;
        Lines lines;
    };
    QList<Font> m_fonts;
};

// The first of three faces that is present wins: the owner's paint function, the checked value,
// the text. A cell with a checked value thus shows no text, and false draws nothing at all.
void paintFace(QPainter &painter, const QRect &box, const ZTMetadataCell &cell,
               Qt::Alignment alignment, const QPalette &palette, SingleLines &lines)
{
    if (cell.paint) {
        cell.paint(painter, box);
        return;
    }
    if (cell.checked) {
        if (*cell.checked)
            ZTItemIcons::paintIcon(painter, QRectF(iconBox(box, 20)), ZTControlIcons::check,
                                   cell.greyed ? palette.color(QPalette::Disabled, QPalette::Text)
                                               : palette.color(QPalette::Text),
                                   20);
        return;
    }
    QColor color = cell.color ? *cell.color : palette.color(QPalette::Text);
    // Greyed comes last and so overrides a colour that the cell sets itself.
    if (cell.greyed)
        color = palette.color(QPalette::Disabled, QPalette::Text);
    painter.setPen(color);
    lines.draw(painter, box, cell.text, alignment);
}

// ---- the table and the grid: one delegate per view, the cells by their column.

class RowDelegate final : public QStyledItemDelegate
{
public:
    // One class serves both views. With grid set, the owner's row colours are left out, the
    // focused cell can be marked, and a tap on a row obeys the selectable parameter.
    RowDelegate(ZTRecordListWidget &list, ZTRecordListModel &model, bool grid, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_list(list)
        , m_model(model)
        , m_grid(grid)
    {}

    // An exception must not leave through Qt's painting code. Saving and restoring stand outside
    // the try, so that the painter's stack is balanced after a failed cell too, and the cells
    // after it are painted as usual.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        try {
            paintCell(*painter, option, index);
        } catch (const std::exception &error) {
            failed(*painter, option.rect, index, QString::fromUtf8(error.what()));
        } catch (...) {
            failed(*painter, option.rect, index, QStringLiteral("unknown"));
        }
        painter->restore();
    }

    // The same for each cell and without a look at the record: the row height is fixed by the
    // view, and the column widths are set by the code further down.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {40, 42};
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Acts on the release. The press and the double click are reported as handled without
        // doing anything, and other events are left to the view.
        if (event->type() != QEvent::MouseButtonRelease)
            return event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const ZTRecordListColumn *column = m_model.columnAt(index.column());
        const auto record = m_model.recordAt(index.row());
        // The row's record has left the store: the click is used up, as there is nothing it could
        // act on.
        if (!column || !record)
            return true;
        const qint64 id = record->id.value_or(0);
        const bool selected = m_model.isSelectedAt(index.row());
        if (column->kind == Kind::check) {
            // Passes the state the record should get, not a toggle, so the call does not depend on
            // what the selection holds by then.
            m_list.selectionUpdate(id, !selected);
            return true;
        }
        if (column->isAction()) {
            if (column->kind == Kind::lock)
                return true;
            // The whole cell counts as the thumbnail, but for other kinds just the 24-pixel icon
            // does. A click beside the icon is used up below and does not select the row.
            const QRect target =
                column->kind == Kind::thumbnail ? option.rect : iconBox(option.rect);
            if (target.contains(mouse->position().toPoint()))
                clickKind(m_list, column->kind, *record, mouse->globalPosition().toPoint());
            return true;
        }
        if (const ZTMetadataCell *cell = m_model.cellAt(index.row(), index.column())) {
            // Zones inside the cell come first, then the cell's own onTap, then the row. A
            // disabled zone still uses the click up, so that missing an action does not select the
            // record.
            if (const std::optional<ZTMetadataCell::Zone> zone =
                    cell->zoneAt(option.rect, mouse->position().toPoint())) {
                if (!zone->disabled && zone->action)
                    zone->action(); // may rebuild the list
                return true;
            }
            // The cell lies in the model's table, which a tap may clear; nothing reads it after
            // the call.
            if (cell->onTap) {
                cell->onTap();
                return true;
            }
        }
        // A tap on a row: the grid selects only when the list is selectable.
        const bool next = m_grid && !m_list.params().selectable ? false : !selected;
        // In a grid that is not selectable the new state is false, so a tap there takes a selected
        // record out but selects none.
        m_list.selectionUpdate(id, next);
        return true;
    }

    // The text stays empty for a missing record or cell, and an empty text hides the tooltip that
    // is showing. A field cell is asked for its answered form, so that the tooltip fits the face
    // that paintCell shows.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &,
                   const QModelIndex &index) override
    {
        const ZTRecordListColumn *column = m_model.columnAt(index.column());
        const auto record = m_model.recordAt(index.row());
        QString text;
        if (column && record) {
            if (column->isAction())
                text = tooltipOfKind(m_list, column->kind, *record);
            else if (const ZTMetadataCell *cell = m_model.cellAt(index.row(), index.column()))
                text = cell->answered(m_list.cellStates()).tooltip;
        }
        showPlainTooltip(event->globalPos(), text, view);
        return true;
    }

private:
    // Paints in layers: background, highlight, focus mark, bottom line, and then the cell's
    // content by the kind of its column. The content comes last, as the fills below would cover
    // it.
    void paintCell(QPainter &painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const
    {
        const ThemeData &theme = ThemeQt::current();
        const int row = index.row();
        const QRect r = option.rect;
        const bool selected = m_model.isSelectedAt(row);
        const auto record = m_model.recordAt(row);
        QColor background = theme.canvasColor;
        // The owner's row colour is for table rows that are not selected; a selected row lies on
        // the plain canvas, so that the highlight has the same colour in each row.
        if (!selected && !m_grid && record && m_list.params().display.rowColor) {
            if (const std::optional<QColor> own = m_list.params().display.rowColor(*record))
                background = *own;
        }
        painter.fillRect(r, background);
        // The highlight is translucent: over the canvas, so that a row drawn again looks the same.
        if (selected)
            painter.fillRect(r, theme.highlightColor);
        if (m_grid && m_list.params().selectable && (option.state & QStyle::State_HasFocus)) {
            // This colour is opaque and covers the highlight: the focused cell looks the same
            // whether its record is selected or not.
            painter.fillRect(r, kViewsActiveCell);
            painter.setPen(QPen(kViewsActiveBorder, 1));
            // A one-pixel pen draws one pixel beyond the rectangle on the right and at the bottom;
            // without the 1 taken off, the border would run into the next cells.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        // Comes after the fills, which would hide it, and before the test for a record, so that an
        // empty row keeps its line.
        paintBottomLine(painter, r, theme.dividerColor.value_or(kViewsHeaderGrey));
        if (!record)
            return; // gone from the store: an empty row
        const ZTRecordListColumn *column = m_model.columnAt(index.column());
        if (!column)
            return;
        if (column->kind == Kind::check) {
            paintCheck(painter, r, selected, option.widget);
            return;
        }
        if (column->isAction()) {
            // The option holds the view as const, but noting a cell changes the view's frame.
            auto *frame = dynamic_cast<CellFrame *>(const_cast<QWidget *>(option.widget));
            const double ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
            // At least 2 pixels stay free above and below: in a row of 42 the picture is at most
            // 38 high. hoverAt repeats this sum, and the two must be changed together.
            const double side = std::min(m_list.params().thumbnailSize, double(r.height() - 4));
            paintCellKind(painter, r, column->kind, record,
                          {m_list, frame, row, index.column(), ratio}, side);
            return;
        }
        const ZTMetadataCell *cell = m_model.cellAt(row, index.column());
        if (!cell)
            return;
        const Qt::Alignment horizontal = column->alignment & Qt::AlignHorizontal_Mask;
        if (cell->state) {
            // A face that waits for a cell state: asked once painted, its answer shown.
            const ZTMetadataCell shown = cell->answered(m_list.cellStates());
            auto *frame = dynamic_cast<CellFrame *>(const_cast<QWidget *>(option.widget));
            // Noted like an icon cell, so that the states are asked for the key this face waits
            // for.
            if (frame)
                frame->frame.append(
                    {.key = *cell->state, .row = row, .column = index.column(), .record = record});
            paintFace(painter, r.adjusted(10, 0, -10, 0), shown, horizontal, option.palette,
                      m_lines);
            return;
        }
        paintFace(painter, r.adjusted(10, 0, -10, 0), *cell, horizontal, option.palette, m_lines);
    }

    // A cell that fails once usually fails at each paint, so it is logged one time for each column
    // name and then just shown as two dashes.
    void failed(QPainter &painter, const QRect &r, const QModelIndex &index,
                const QString &why) const
    {
        const ZTRecordListColumn *column = m_model.columnAt(index.column());
        const QString name = column ? column->name : QString();
        if (!m_failed.contains(name)) {
            m_failed.insert(name);
            viewsLogger().log(Level::WARNING,
                              QStringLiteral("a cell of %1 failed to paint: %2").arg(name, why));
        }
        painter.setPen(ZTMetadataPlaceholder::color());
        painter.drawText(r.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("--"));
    }

    ZTRecordListWidget &m_list;
    ZTRecordListModel &m_model;
    bool m_grid;
    // Filled while painting, which is const here, like the set of failed columns below.
    mutable SingleLines m_lines;
    mutable QSet<QString> m_failed;
};

// The titles: the header colour, a bottom border, left-aligned titles (bold in the grid), the
// sort mark, and the all-rows check box of the check column.
class RecordHeader final : public QHeaderView
{
public:
    RecordHeader(ZTRecordListWidget &list, ZTRecordListModel &model, bool grid, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_list(list)
        , m_model(model)
        , m_grid(grid)
    {
        setSectionsClickable(list.params().showHeader);
        setHighlightSections(false);
        // Without titles the header has height 0, but it still holds the widths of the columns.
        setFixedHeight(list.params().showHeader ? 42 : 0);
        connect(this, &QHeaderView::sectionClicked, this,
                [this](int section) { clicked(section); });
    }

protected:
    // Draws the whole section itself and does not call the base class, so the sort mark has to be
    // drawn here as well.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const ZTRecordListColumn *column = m_model.columnAt(logicalIndex);
        painter->save();
        painter->fillRect(rect, m_list.params().headerColor.value_or(kViewsHeaderGrey));
        paintBottomLine(*painter, rect, QColor(0, 0, 0, 60));
        if (column && column->kind == Kind::check) {
            const ZTPagingModel *paging = m_list.paging();
            const ZTSelectedItemsModelCore *selection = m_list.selection();
            // Goes by numbers: 30 filtered ids and 30 selected ones tick the box. A list with
            // nothing in it is not ticked, though 0 is not less than 0.
            const bool all = paging && selection && !paging->filteredIds().isEmpty() &&
                             selection->selectedIds().size() >= paging->filteredIds().size();
            paintCheck(*painter, rect, all, this);
        } else if (column) {
            QFont font = painter->font();
            font.setBold(m_grid);
            painter->setFont(font);
            painter->setPen(QColor(0x21, 0x21, 0x21));
            QRect text = rect.adjusted(10, 0, -10, 0);
            if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
                const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
                painter->drawText(text, Qt::AlignVCenter | Qt::AlignRight,
                                  up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
                // The mark takes 16 pixels at the right end, and the title is cut to what is left,
                // so that the two do not overlap.
                text.adjust(0, 0, -16, 0);
            }
            const Qt::Alignment horizontal =
                m_grid ? (column->alignment & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
            painter->drawText(
                text, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                painter->fontMetrics().elidedText(column->title, Qt::ElideRight, text.width()));
        }
        painter->restore();
    }

private:
    // Handles the check column and the sortable ones; a click on another title does nothing.
    void clicked(int section)
    {
        const ZTRecordListColumn *column = m_model.columnAt(section);
        if (!column || !m_list.params().showHeader)
            return;
        if (column->kind == Kind::check) {
            ZTPagingModel *paging = m_list.paging();
            ZTSelectedItemsModelCore *selection = m_list.selection();
            if (!paging || !selection || !m_list.params().selectable)
                return;
            // The same comparison of numbers as in paintSection, so that a click on a ticked box
            // clears it. Selecting all takes the filtered ids of the whole list, not just those of
            // the page.
            if (selection->selectedIds().size() >= paging->filteredIds().size())
                selection->doSelectNone();
            else
                selection->doSelectAll(paging->filteredIds());
            viewport()->update();
            return;
        }
        if (!column->sortable)
            return;
        // The first click on a column sorts it ascending, the second descending, the third
        // ascending again. Another column starts with ascending.
        const bool ascending = !(isSortIndicatorShown() && sortIndicatorSection() == section &&
                                 sortIndicatorOrder() == Qt::AscendingOrder);
        setSortIndicatorShown(true);
        setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Called here because the view's own sorting is not switched on. The model passes it on as
        // a request, so the mark changes before the rows do.
        m_model.sort(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }

    ZTRecordListWidget &m_list;
    ZTRecordListModel &m_model;
    bool m_grid;
};

// Moves a view from one set of cell states to another; null just lets go of the old one. The old
// connection is cut and the old states forget the view before the new ones are stored, since
// afterwards nothing would lead back to them. The same states again change nothing, so the call
// may be repeated.
void connectStates(CellFrame &frame, QAbstractItemView &view, ZTRecordCellStates *states,
                   bool wholeRow)
{
    if (frame.states == states)
        return;
    QObject::disconnect(frame.changed);
    if (frame.states)
        frame.states->forget(&view);
    frame.states = states;
    if (!states)
        return;
    QPointer<QAbstractItemView> guarded(&view);
    frame.changed =
        QObject::connect(states, &ZTRecordCellStates::cellChanged, &view,
                         [guarded, wholeRow](const QObject *painted, int row, int column) {
                             // The signal reaches each connected view, for instance all three
                             // parts of a grid, so each one picks out what it painted itself.
                             if (!guarded || painted != guarded.data() || !guarded->model())
                                 return;
                             // Tiles note their cells under numbers that are not columns of the
                             // model. Column 0 stands for the whole tile there, and the tile is
                             // repainted in one piece.
                             const QModelIndex at =
                                 guarded->model()->index(row, wholeRow ? 0 : column);
                             guarded->viewport()->update(guarded->visualRect(at));
                         });
    // New states know nothing of what is on screen yet: they learn it from the next paint.
    view.viewport()->update();
}

// A view that tells the cell states what it painted after each paint, forgets its cells when
// hidden or gone, and runs the owner's onTap for a click beside the records.
template <class Base>
class FramedView : public Base, public CellFrame
{
public:
    // With tapsBackground set, a click beside the records runs the owner's tap action. The table
    // and the tiles set it, the parts of a grid do not.
    FramedView(ZTRecordListWidget &list, bool tapsBackground, QWidget *parent)
        : Base(parent)
        , m_list(list)
        , m_tapsBackground(tapsBackground)
    {}
    ~FramedView() override
    {
        // The states know the view by its address, so they must drop it before it goes. The
        // pointer is null if they went first.
        if (states)
            states->forget(this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The old cells are taken out before the paint, so that the delegates start with an empty
        // frame and the two lists can be compared afterwards.
        const QList<ZTCellPlacement> before = std::exchange(frame, {});
        Base::paintEvent(event);
        // A paint of part of the view (one changed cell, a hovered row) leaves the cells outside
        // it on screen: they stay in the frame, or their answers would show nobody.
        if (this->model() && event->rect() != this->viewport()->rect()) {
            const QRect shown = this->viewport()->rect();
            for (const ZTCellPlacement &old : before) {
                const QRect box = this->visualRect(this->model()->index(old.row, old.column));
                const auto same = [&old](const ZTCellPlacement &cell) {
                    return cell.key == old.key && cell.row == old.row && cell.column == old.column;
                };
                // An old cell is kept if it is on screen, lies outside the painted region and was
                // not noted again. When just row 3 of a table is repainted, its cells come from
                // the delegate and those of the other rows from the old frame.
                if (box.intersects(shown) && !event->region().intersects(box) &&
                    std::none_of(frame.cbegin(), frame.cend(), same))
                    frame.append(old);
            }
        }
        // After the paint, never from it: the states ask once the view is quiet.
        if (states)
            states->painted(this, frame);
    }
    // The tap is run with id 0, which stands for no record, and the event then goes no further.
    // Without a tap action, or over an item, the view handles the release as usual.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_tapsBackground && event->button() == Qt::LeftButton &&
            !this->indexAt(event->position().toPoint()).isValid() &&
            m_list.params().actions.has(ZTRecordListAction::tap)) {
            m_list.runAction(ZTRecordListAction::tap, 0);
            return;
        }
        Base::mouseReleaseEvent(event);
    }
    // Cells nobody can see need no answers. The frame is not lost for good: the paint after the
    // next show hands it over again.
    void hideEvent(QHideEvent *event) override
    {
        if (states)
            states->forget(this);
        Base::hideEvent(event);
    }

    ZTRecordListWidget &m_list;

private:
    bool m_tapsBackground;
};

class RecordTableView final : public FramedView<QTableView>
{
public:
    RecordTableView(ZTRecordListWidget &list, ZTRecordListModel &model, bool grid, QWidget *parent)
        : FramedView<QTableView>(list, !grid, parent)
        , m_records(model)
        , m_grid(grid)
    {
        setObjectName(grid ? QStringLiteral("recordGrid") : QStringLiteral("recordTable"));
        // Installed before anything below asks for horizontalHeader(), so that the repaint on a
        // changed selection reaches this header and not Qt's default one.
        setHorizontalHeader(new RecordHeader(list, model, grid, this));
        setModel(&model);
        setItemDelegate(new RowDelegate(list, model, grid, this));
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(recordRowHeight());
        // What is selected is kept in the list's own selection model and painted by the delegate;
        // Qt's selection would be a second one beside it.
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setShowGrid(false);
        setWordWrap(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // Only a selectable grid takes the focus, the one case in which paintCell marks the
        // focused cell.
        setFocusPolicy(grid && list.params().selectable ? Qt::StrongFocus : Qt::NoFocus);
        // Makes Qt send hover events to the viewport while no button is pressed; viewportEvent
        // follows the pointer by them.
        viewport()->setAttribute(Qt::WA_Hover);
        // The all-rows box follows the selection.
        if (ZTSelectedItemsModelCore *selection = list.selection())
            connect(selection, &ZTChangeNotifier::changed, horizontalHeader()->viewport(),
                    [header = horizontalHeader()] { header->viewport()->update(); });
    }
    // A grid row is as high as asked, but at least 42. In a table the height comes from the
    // thumbnail and rowHeight can only lower it: a thumbnail of 80 gives 88, a rowHeight of 60
    // makes that 60, and one of 30 makes it 42. Without thumbnails the result is 42, whatever
    // rowHeight says.
    int recordRowHeight() const
    {
        const ZTRecordListParams &p = m_list.params();
        if (m_grid)
            return int(std::max(42.0, p.rowHeight.value_or(42)));
        double height = std::max(42.0, p.showThumbnail ? p.thumbnailSize + 8 : 42.0);
        if (p.rowHeight)
            height = std::min(height, std::max(42.0, *p.rowHeight));
        return int(std::lround(height));
    }

protected:
    // Only watches: each event still goes on to the base class, which needs the hover events
    // itself.
    bool viewportEvent(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            hoverAt(static_cast<QHoverEvent *>(event)->position().toPoint());
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            hoverAt(std::nullopt);
            break;
        default:
            break;
        }
        return FramedView<QTableView>::viewportEvent(event);
    }

private:
    // Tells the owner when the pointer goes onto a thumbnail's picture (as painted) and off it;
    // moving within one tells nothing.
    void hoverAt(std::optional<QPoint> at)
    {
        // A copy: the owner may hand the list new parameters from the call.
        const auto hover = m_list.params().display.thumbnailHover;
        if (!hover)
            return;
        // 0 stands for no picture under the pointer, so the space beside a picture and the other
        // columns all count as off.
        qint64 id = 0;
        QRect square;
        if (at) {
            const QModelIndex index = indexAt(*at);
            const ZTRecordListColumn *column =
                index.isValid() ? m_records.columnAt(index.column()) : nullptr;
            const auto record = column && column->kind == Kind::thumbnail
                                    ? m_records.recordAt(index.row())
                                    : nullptr;
            if (record) {
                const QRect r = visualRect(index);
                // The same side as in paintCell. A thumbnail size of 100 in a row of 42 gives a
                // square of 38, and just that square counts, not the cell around it.
                const double side = std::min(m_list.params().thumbnailSize, double(r.height() - 4));
                const QRect box =
                    QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side)
                        .toAlignedRect();
                if (box.contains(*at)) {
                    id = record->id.value_or(0);
                    // The owner gets the square in screen coordinates, so it can place something
                    // beside it without knowing this view.
                    square = QRect(viewport()->mapToGlobal(box.topLeft()), box.size());
                }
            }
        }
        if (id == m_hovered)
            return;
        // Stored before the owner is called, so that a call that leads back here finds the new
        // state and does not report the same change twice. Going from record 5 to record 7 reports
        // first 5 as left, then 7 with its square.
        const qint64 left = std::exchange(m_hovered, id);
        // The owner's first call may destroy this view. The second call is then left out, and no
        // member is touched after the first one.
        const QPointer<RecordTableView> self(this);
        if (left)
            hover(left, std::nullopt);
        if (self && id)
            hover(id, square);
    }

    ZTRecordListModel &m_records;
    bool m_grid;
    qint64 m_hovered = 0;
};

// The natural width of a table column: its title, for a combo box its option labels, and for
// text fields the values of the first rows of the page.
int naturalWidth(ZTRecordListWidget &list, const ZTRecordListModel &model, int column,
                 const QFontMetrics &metrics)
{
    const ZTRecordListColumn *spec = model.columnAt(column);
    if (!spec)
        return 0;
    const ZTRecordListParams &p = list.params();
    switch (spec->kind) {
    case Kind::check:
        return 44;
    case Kind::thumbnail:
        return int(p.thumbnailSize) + 20;
    case Kind::field:
    case Kind::systemField:
        break;
    default:
        // All other icon columns: the icon and 10 pixels on both sides, 44 in all.
        return kViewsIconSide + 20;
    }
    // The 40 cover what the header takes from a title: 10 pixels on both sides and 16 for the sort
    // mark.
    int width = metrics.horizontalAdvance(spec->title) + 40;
    const QString input = spec->definition ? spec->definition->inputType : QString();
    if (spec->definition) {
        for (const QString &label : ZTRecordListColumns::optionLabels(*spec->definition))
            width = std::max(width, metrics.horizontalAdvance(label) + 20);
    }
    if (input == u"TextInput" || input == u"DnaLinks" || spec->fieldName == u"name") {
        // At most measureRows rows are read, so that a long page does not make the measuring slow.
        // A longer value further down is cut with dots. The 20 added are the cell's padding.
        const int rows = std::min(model.rowCount(), p.measureRows);
        for (int row = 0; row < rows; ++row) {
            if (const auto record = model.recordAt(row))
                width = std::max(
                    width, metrics.horizontalAdvance(record->getString(spec->fieldName)) + 20);
        }
    }
    // An owner that draws the cell itself says how wide it must be at least.
    if (const auto given = p.columnWidths.constFind(spec->fieldName);
        given != p.columnWidths.cend())
        width = std::max(width, int(given->minimum));
    // A single long text must not take the whole table: one that measures 900 pixels still gives
    // 480, and the delegate cuts the rest.
    return std::min(width, 480);
}

// Sets the table's column widths: the natural ones; when they fit the box the first field column
// takes the rest, else the table scrolls sideways (never with one column).
class TableWidths final : public QObject
{
public:
    // A child of the view, so it is destroyed together with it and the references stay good for
    // its whole life.
    TableWidths(ZTRecordListWidget &list, RecordTableView &view)
        : QObject(&view)
        , m_list(list)
        , m_view(view)
    {
        view.installEventFilter(this);
    }
    // Measures the columns again and then spreads them. It is needed when the columns or the page
    // change; a new size of the view needs just fit(), which uses the stored widths.
    void apply()
    {
        // Holds because the constructor of RecordTableView sets a model of this type.
        auto *model = static_cast<ZTRecordListModel *>(m_view.model());
        const QFontMetrics metrics(m_view.font());
        int total = 0;
        int first = -1;
        m_widths.clear();
        for (int column = 0; column < model->columnCount(); ++column) {
            const int width = naturalWidth(m_list, *model, column, metrics);
            m_widths.append(width);
            total += width;
            // The first column that is not an action takes the free space. If there is none,
            // m_first stays -1 and no column is stretched.
            if (first < 0 && !model->columnAt(column)->isAction())
                first = column;
        }
        m_first = first;
        m_total = total;
        fit();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit();
        // The event is only listened to and goes on to the view.
        return false;
    }

private:
    // Widths of 44, 200 and 156 make 400. In a viewport of 600 the second column is stretched to
    // 400; in one of 300 all keep their widths and a scroll bar appears. A lone field column is
    // stretched in both cases, so it needs no scroll bar.
    void fit()
    {
        QHeaderView *header = m_view.horizontalHeader();
        const int available = m_view.viewport()->width();
        const bool single = m_widths.size() < 2;
        for (int column = 0; column < m_widths.size(); ++column) {
            const bool stretch = column == m_first && (single || m_total <= available);
            header->setSectionResizeMode(column,
                                         stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
            // Only for fixed columns: the header itself sets the width of a stretched one.
            if (!stretch)
                header->resizeSection(column, m_widths[column]);
        }
        m_view.setHorizontalScrollBarPolicy(single ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
    }

    ZTRecordListWidget &m_list;
    RecordTableView &m_view;
    QList<int> m_widths;
    int m_first = -1;
    int m_total = 0;
};

// ---- tiles

struct TileGeometry
{
    // The parts of one tile, in the coordinates of the view. A part that this kind of tile does
    // not have stays a null rectangle, and the painting tests for that.
    QRect card;
    QRect header;
    QRect image;
    QRect check;
    QRect title;
    QList<std::pair<Kind, QRect>> actions;
    QRect fields;
};

class TileDelegate final : public QStyledItemDelegate
{
public:
    TileDelegate(ZTRecordListWidget &list, ZTRecordListModel &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_list(list)
        , m_model(model)
    {
        refresh();
    }

    // The kind and the fields are kept from here on, so this must run after each change of the
    // parameters or fields, before sizes are asked for again.
    void refresh()
    {
        m_cards.clear(); // they hold the field labels
        const ZTRecordListParams &p = m_list.params();
        m_kind = ZTRecordListColumns::tileKindOf(p, m_list.provider().managedClass());
        m_fields.clear();
        // A copy of the parameters with the icon columns switched off, since tiles place their
        // icons in the header. What is still an action column is left out in the loop.
        ZTRecordListParams plain = p;
        plain.showLock = plain.showThumbnail = plain.showContent = plain.showDownload = false;
        plain.showInfo = plain.showEdit = plain.showDuplicate = plain.showDelete = false;
        for (const ZTRecordListColumn &column : ZTRecordListColumns::gridColumns(
                 plain, m_list.fieldsToRender(), m_list.columnContext())) {
            if (!column.isAction())
                m_fields.append({column.fieldName, column.title});
        }
    }

    // Must agree with the pictures placed by geometry(): 200 for a shop tile and 100 for a file
    // tile. The line of 32 in other tiles holds the title and the 24-pixel icons.
    int headerHeight() const
    {
        switch (m_kind) {
        case ZTRecordListColumns::TileKind::shop:
            return 200;
        case ZTRecordListColumns::TileKind::file:
            return 100;
        default:
            return 32;
        }
    }

    ZTRecordListColumns::TileKind kind() const { return m_kind; }
    // The field rows of a tile, in the view.
    QList<ZTShopTileWidgets::Field> fieldRows(const QRect &tile,
                                              const IDatabaseObject &record) const
    {
        const TileGeometry g = geometry(tile, record);
        QList<ZTShopTileWidgets::Field> rows;
        int y = g.fields.top();
        for (const auto &[field, title] : m_fields) {
            // A little taller than the painted row: the amount input has a border.
            rows.append(
                {field, QRect(g.fields.left(), y - 4, g.fields.width(), kTileFieldHeight + 8)});
            // Steps by the painted height, so the taller boxes overlap: the first reaches from 4
            // above the field area to 32 below its top, the second starts at 24.
            y += kTileFieldHeight;
        }
        return rows;
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The sum follows geometry(): 10 above the header and 10 below it, then the fields and 15
        // at the end. A plain tile with 5 fields is 10 + 32 + 10 + 140 + 15 = 207 high. It does
        // not depend on the record, which the view's uniform item sizes rely on.
        return {kTileWidth,
                10 + headerHeight() + 10 + int(m_fields.size()) * kTileFieldHeight + 15};
    }

    // The one place where a tile is laid out. Painting, clicks, tooltips and the field rows each
    // call it anew with the same rectangle, so a change here moves what is seen and what can be
    // hit together. The record is needed because the icons offered may differ from one to the
    // next.
    TileGeometry geometry(const QRect &rect, const IDatabaseObject &record) const
    {
        TileGeometry g;
        g.card = rect.adjusted(1, 1, -1, -1);
        g.header =
            QRect(g.card.left() + 20, g.card.top() + 10, g.card.width() - 40, headerHeight());
        g.fields = QRect(g.card.left() + 20, g.header.bottom() + 10, g.card.width() - 40,
                         int(m_fields.size()) * kTileFieldHeight);
        const ZTRecordListParams &p = m_list.params();
        QList<Kind> kinds =
            ZTRecordListColumns::tileActions(p, m_kind, record, m_list.isAdministrator());
        // In a plain tile the icons stand in the middle of the header line, (32 - 24) / 2 = 4
        // below its top; beside a picture they start at the top.
        const int y = g.header.top() + (m_kind == ZTRecordListColumns::TileKind::generic
                                            ? (g.header.height() - kViewsIconSide) / 2
                                            : 0);
        // left and right close in on each other as parts are placed, and the title gets what
        // remains between them.
        int left = g.header.left();
        if (m_kind == ZTRecordListColumns::TileKind::shop) {
            g.image = QRect(g.header.center().x() - 100, g.header.top(), 200, 200);
        } else if (m_kind == ZTRecordListColumns::TileKind::file) {
            // The picture itself stands for this action, so it must not appear among the icons a
            // second time.
            kinds.removeAll(Kind::thumbnail);
            g.image = QRect(left, g.header.top(), 100, 100);
        } else if (kinds.contains(Kind::lock)) {
            kinds.removeAll(Kind::lock);
            g.actions.append({Kind::lock, QRect(left, y, kViewsIconSide, kViewsIconSide)});
            left += kViewsIconSide + 10;
        }
        // The icons from the end, 10 apart.
        int right = g.header.right() + 1;
        // Goes through the kinds backwards and puts each in front, so the list ends up in reading
        // order. If the header ends at 379, the last icon starts at 355 and the one before it at
        // 321.
        for (auto it = kinds.crbegin(); it != kinds.crend(); ++it) {
            right -= kViewsIconSide;
            g.actions.prepend({*it, QRect(right, y, kViewsIconSide, kViewsIconSide)});
            right -= 10;
        }
        // The check box comes after the lock at the start of a plain tile, and left of the icons
        // in a file tile. A shop tile has none.
        if (p.multipleSelect && m_kind != ZTRecordListColumns::TileKind::shop) {
            if (m_kind == ZTRecordListColumns::TileKind::generic) {
                g.check = QRect(left, y, kViewsIconSide, kViewsIconSide);
                left += kViewsIconSide + 10;
            } else {
                right -= kViewsIconSide;
                g.check = QRect(right, y, kViewsIconSide, kViewsIconSide);
            }
        }
        // The title gets the room between the parts placed so far, but at most 190 pixels.
        if (m_kind == ZTRecordListColumns::TileKind::generic)
            g.title = QRect(left, g.header.top(), std::min(190, right - left), g.header.height());
        return g;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        try {
            paintTile(*painter, option, index);
        } catch (...) {
            // One notice for the life of the delegate, since a tile that fails would fill the log
            // at each paint. The restore below still runs after a failure.
            if (!m_failedOnce) {
                m_failedOnce = true;
                viewsLogger().log(Level::WARNING, QStringLiteral("a tile failed to paint"));
            }
        }
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto record = m_model.recordAt(index.row());
        // Other buttons and a tile without a record are used up here and have no effect.
        if (mouse->button() != Qt::LeftButton || !record)
            return true;
        const QPoint at = mouse->position().toPoint();
        const TileGeometry g = geometry(option.rect, *record);
        for (const auto &[kind, box] : g.actions) {
            if (box.contains(at)) {
                // The lock only informs, but it uses up the click, which would otherwise toggle
                // the record.
                if (kind != Kind::lock)
                    clickKind(m_list, kind, *record, mouse->globalPosition().toPoint());
                return true;
            }
        }
        // The picture of a file tile opens the content as a thumbnail does in the table. A shop
        // tile's picture is not tested, so a click on it toggles the record like the rest of the
        // card.
        if (m_kind == ZTRecordListColumns::TileKind::file && g.image.contains(at)) {
            clickKind(m_list, Kind::thumbnail, *record, mouse->globalPosition().toPoint());
            return true;
        }
        // The check box and the card toggle the record alike.
        const qint64 id = record->id.value_or(0);
        m_list.selectionUpdate(id, !m_model.isSelectedAt(index.row()));
        return true;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const auto record = m_model.recordAt(index.row());
        QString text;
        if (record) {
            const TileGeometry g = geometry(option.rect, *record);
            for (const auto &[kind, box] : g.actions) {
                if (box.contains(event->pos()))
                    text = tooltipOfKind(m_list, kind, *record);
            }
            if (text.isEmpty() && g.fields.contains(event->pos())) {
                // The field is found by its height in the tile: a point 60 pixels below the top of
                // the fields is at 60 / 28 = 2, the third field. The check against m_fields keeps
                // the index in range.
                const int at = (event->pos().y() - g.fields.top()) / kTileFieldHeight;
                const QHash<QString, ZTMetadataCell> *cells = m_model.cellsAt(index.row());
                if (cells && at >= 0 && at < m_fields.size()) {
                    const auto found = cells->constFind(m_fields[at].first);
                    if (found != cells->constEnd())
                        text = found->tooltip;
                }
            }
        }
        showPlainTooltip(event->globalPos(), text, view);
        return true;
    }

private:
    // Draws the ready card with its labels first, then the picture, icons, check box, title and
    // field values on it. A record that has gone leaves the place empty.
    void paintTile(QPainter &painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const
    {
        const auto record = m_model.recordAt(index.row());
        if (!record)
            return;
        const ThemeData &theme = ThemeQt::current();
        const ZTRecordListParams &p = m_list.params();
        const bool selected = m_model.isSelectedAt(index.row());
        const TileGeometry g = geometry(option.rect, *record);
        // The card's layers, bottom first; the last one is drawn with the border.
        QList<QColor> fills;
        QColor surface = theme.cardColor;
        if (p.display.rowColor) {
            if (const std::optional<QColor> tint = p.display.rowColor(*record)) {
                // The owner's tint is laid over the card at a quarter of its strength, so that
                // texts stay readable on a strong colour.
                QColor blend = *tint;
                blend.setAlphaF(0.25f);
                fills.append(surface);
                surface = blend;
            }
        }
        if (selected) {
            // The highlight is translucent: over the card, so that a tile drawn again looks the
            // same.
            fills.append(surface);
            surface = theme.highlightColor;
        }
        fills.append(surface);
        // The border in both themes: the text colour, faint.
        QColor border = option.palette.color(QPalette::Text);
        border.setAlphaF(0.2f);
        const QPen pen(selected ? theme.primaryColor : border, selected ? 2 : 1);
        const double ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
        // The pixmap has a margin around the card, so it starts that much further up and left; the
        // card itself then lands on g.card.
        const QPoint cardAt = g.card.topLeft() - QPoint(kCardMargin, kCardMargin);
        // The field labels are the same on every tile: they are drawn with the card.
        const Labels labels{.font = g.title.isNull() ? painter.font() : option.font,
                            .color = option.palette.color(QPalette::PlaceholderText),
                            .at = g.fields.topLeft() - cardAt};
        drawCard(painter, cardAt, cardOf(g.card.size(), ratio, fills, pen, labels));

        auto *frame = dynamic_cast<CellFrame *>(const_cast<QWidget *>(option.widget));
        const CellPaint at{m_list, frame, index.row(), 0, ratio};
        // All cells of a tile share one row, so the number noted as their column tells them apart:
        // the number of the kind for icons and the file picture, and 100 for the shop picture.
        if (m_kind == ZTRecordListColumns::TileKind::shop) {
            paintCellKind(painter, g.image, Kind::thumbnail, record,
                          {m_list, frame, index.row(), 100, ratio}, 200, true);
        } else if (m_kind == ZTRecordListColumns::TileKind::file) {
            paintCellKind(painter, g.image, Kind::thumbnail, record,
                          {m_list, frame, index.row(), int(Kind::thumbnail), ratio}, 100);
        }
        for (const auto &[kind, box] : g.actions) {
            CellPaint cell = at;
            cell.column = int(kind);
            paintCellKind(painter, box, kind, record, cell);
        }
        if (!g.check.isNull())
            paintCheck(painter, g.check, selected, option.widget);
        if (!g.title.isNull()) {
            QFont font = painter.font();
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(option.palette.color(p.readOnly || !record->active ? QPalette::Disabled
                                                                              : QPalette::Normal,
                                                QPalette::Text));
            m_lines.draw(painter, g.title, record->name, Qt::AlignLeft);
            // Back from the bold title to the list's font for the values below; the labels on a
            // card with a title were drawn in this font too.
            painter.setFont(option.font);
        }
        const QHash<QString, ZTMetadataCell> *cells = m_model.cellsAt(index.row());
        int y = g.fields.top();
        for (const auto &[field, title] : m_fields) {
            // The value starts after the label, which is already on the card, and a gap of 10. A
            // field without a cell shows just its label.
            const QRect data(g.fields.left() + kTileLabelWidth + 10, y, kTileDataWidth,
                             kTileFieldHeight);
            if (cells) {
                const auto found = cells->constFind(field);
                if (found != cells->constEnd())
                    paintFace(painter, data, *found, Qt::AlignLeft, option.palette, m_lines);
            }
            y += kTileFieldHeight;
        }
    }

    // Room around a card's pixmap for the border, which is drawn on the card's edge.
    static constexpr int kCardMargin = 2;

    // A card's look: size, pixel ratio, border and layers.
    struct CardKey
    {
        // Everything that changes the pixels of a card has to be in here, or a card with another
        // look would be taken from the cache. The texts of the labels are not: they are the same
        // for all tiles and change only in refresh(), which empties the cache.
        QSize size;
        double dpr = 1;
        QRgb pen = 0;
        double penWidth = 0;
        // At most three layers are made, for the card, the tint and the highlight, so the four
        // places inside the key spare an allocation for each tile drawn.
        QVarLengthArray<QRgb, 4> fills;
        QFont labelFont;
        QRgb labelColor = 0;
        QPoint labelsAt;
        bool operator==(const CardKey &other) const
        {
            return size == other.size && dpr == other.dpr && pen == other.pen &&
                   penWidth == other.penWidth && fills == other.fills &&
                   labelFont == other.labelFont && labelColor == other.labelColor &&
                   labelsAt == other.labelsAt;
        }
        // Covers the same members as the comparison above. A member added to one belongs in the
        // other too.
        friend size_t qHash(const CardKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.size.width(), key.size.height(), key.dpr, key.pen,
                              key.penWidth, qHashRange(key.fills.cbegin(), key.fills.cend(), seed),
                              key.labelFont, key.labelColor, key.labelsAt.x(), key.labelsAt.y());
        }
    };

    // The field labels of a card: their font, colour and the first one's place on the card's
    // pixmap.
    struct Labels
    {
        QFont font;
        QColor color;
        QPoint at;
    };

    // A card's rounded layers and border, drawn once per look and size: an antialiased rounded
    // rectangle is costly for the raster engine (its spans go to worker threads), and every tile
    // of a frame has one or more.
    const QPixmap &cardOf(const QSize &size, double dpr, const QList<QColor> &fills,
                          const QPen &pen, const Labels &labels) const
    {
        // The result leads into m_cards and is good until the next card is inserted or the cache
        // is cleared. paintTile draws it at once and does not keep it.
        CardKey key{size, dpr,         pen.color().rgba(),  pen.widthF(),
                    {},   labels.font, labels.color.rgba(), labels.at};
        for (const QColor &fill : fills)
            key.fills.append(fill.rgba());
        auto found = m_cards.constFind(key);
        if (found != m_cards.constEnd())
            return *found;
        // Few looks exist at once (plain, selected, a few tints); a list that made many starts
        // over.
        if (m_cards.size() > 64)
            m_cards.clear();
        // The border needs the margin on both sides: a card of 398 by 207 gets 402 by 211, which
        // at a pixel ratio of 2 makes a pixmap of 804 by 422 device pixels.
        const QSize room = size + QSize(2 * kCardMargin, 2 * kCardMargin);
        QPixmap card(room * dpr);
        card.setDevicePixelRatio(dpr);
        card.fill(Qt::transparent);
        {
            // In a block of its own, so that this painter has ended before the pixmap is copied
            // into the cache.
            QPainter painter(&card);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box(kCardMargin, kCardMargin, size.width(), size.height());
            for (qsizetype i = 0; i < fills.size(); ++i) {
                painter.setBrush(fills[i]);
                // Only the top layer is drawn with the border; on each layer a faint border would
                // add up and become darker.
                painter.setPen(i + 1 == fills.size() ? pen : QPen(Qt::NoPen));
                painter.drawRoundedRect(box, 8, 8);
            }
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setFont(labels.font);
            painter.setPen(labels.color);
            QRect label(labels.at, QSize(kTileLabelWidth, kTileFieldHeight));
            for (const auto &field : m_fields) {
                // Uses the same store of lines as the values, so a label is laid out once and not
                // for each card with a new look.
                m_lines.draw(painter, label, field.second, Qt::AlignLeft);
                label.translate(0, kTileFieldHeight);
            }
        }
        return *m_cards.insert(key, card);
    }

    // Draws the card in bands of fewer pixels than the raster engine splits among its worker
    // threads: waking them costs more than blending a band of one card here.
    static void drawCard(QPainter &painter, const QPoint &at, const QPixmap &card)
    {
        constexpr qsizetype kBandPixels = 16'000;
        const int width = card.width();
        // A card 402 pixels wide gives bands of 16000 / 402 = 39 rows, so one 211 high is drawn as
        // five bands of 39 and one of 16. A very wide card still gets bands of one row, and a
        // width of 0 does not divide by zero.
        const int rows = int(std::max<qsizetype>(1, kBandPixels / std::max(1, width)));
        const double ratio = card.devicePixelRatio();
        for (int top = 0; top < card.height(); top += rows) {
            const int height = std::min(rows, card.height() - top);
            const QRectF source(0, top, width, height);
            // The source counts device pixels and the target the painter's units, hence the
            // division: at a ratio of 2 a band of 19 rows is 9.5 units high, and the next one
            // starts right below it.
            const QRectF target(at.x(), at.y() + top / ratio, width / ratio, height / ratio);
            painter.drawPixmap(target, card, source);
        }
    }

    ZTRecordListWidget &m_list;
    ZTRecordListModel &m_model;
    mutable QHash<CardKey, QPixmap> m_cards;
    mutable SingleLines m_lines;
    ZTRecordListColumns::TileKind m_kind = ZTRecordListColumns::TileKind::generic;
    // The name and title of each field, in the order of the rows. Its size also sets the height of
    // the tiles.
    QList<std::pair<QString, QString>> m_fields;
    mutable bool m_failedOnce = false;
};

class RecordTileView final : public FramedView<QListView>
{
public:
    RecordTileView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent)
        : FramedView<QListView>(list, true, parent)
    {
        setObjectName(QStringLiteral("recordTiles"));
        setModel(&model);
        m_delegate = new TileDelegate(list, model, this);
        setItemDelegate(m_delegate);
        setViewMode(QListView::IconMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setMovement(QListView::Static);
        // Holds because the size hint looks at no index. The view may then ask for one tile and
        // use the answer for all.
        setUniformItemSizes(true);
        setSpacing(10);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setFocusPolicy(Qt::NoFocus);
        // Made last, when the delegate that the callback uses is in place. The callback gives the
        // field boxes of a row for a given tile rectangle, and none when the row's record has
        // gone.
        m_orders =
            new ZTShopTileWidgets(*this, model, list, [this, &model](int row, const QRect &tile) {
                const std::shared_ptr<const IDatabaseObject> record = model.recordAt(row);
                return record ? m_delegate->fieldRows(tile, *record)
                              : QList<ZTShopTileWidgets::Field>{};
            });
        m_orders->setActive(m_delegate->kind() == ZTRecordListColumns::TileKind::shop);
    }
    // Other fields: other tile heights.
    void refreshTiles()
    {
        // The delegate comes first: the new layout asks it for sizes, and the line at the end for
        // the kind of tile, and both come from what refresh() reads.
        m_delegate->refresh();
        scheduleDelayedItemsLayout();
        m_orders->setActive(m_delegate->kind() == ZTRecordListColumns::TileKind::shop);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first here and in the two functions below, so that the widgets in
        // the tiles are scheduled after the view has taken over its new size.
        FramedView<QListView>::resizeEvent(event);
        if (m_orders) // not yet while the view is being set up
            m_orders->schedule();
    }
    void showEvent(QShowEvent *event) override
    {
        FramedView<QListView>::showEvent(event);
        if (m_orders) // not yet while the view is being set up
            m_orders->schedule();
    }
    void updateGeometries() override
    {
        FramedView<QListView>::updateGeometries();
        if (m_orders) // not yet while the view is being set up
            m_orders->schedule();
    }

private:
    TileDelegate *m_delegate = nullptr;
    ZTShopTileWidgets *m_orders = nullptr;
};

// ---- the grid: a scrolling middle between frozen start and end parts.

class GridView final : public QWidget
{
public:
    // Three tables over one model stand side by side, and each hides the columns that belong to
    // the other two. The frozen columns thus stay in place when the middle is scrolled sideways,
    // and a row has the same number in all parts.
    GridView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent)
        : QWidget(parent)
        , m_model(model)
    {
        setObjectName(QStringLiteral("recordGridParts"));
        auto *row = tightRow(this);
        for (RecordTableView *&part : m_parts) {
            part = new RecordTableView(list, model, true, this);
            row->addWidget(part);
        }
        m_parts[0]->setObjectName(QStringLiteral("recordGridStart"));
        m_parts[2]->setObjectName(QStringLiteral("recordGridEnd"));
        row->setStretch(1, 1);
        for (int i : {0, 2}) {
            // The frozen parts follow the middle one and show no bars of their own, which would
            // also take away from their fixed width.
            m_parts[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_parts[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        QScrollBar *middle = m_parts[1]->verticalScrollBar();
        for (int i : {0, 2}) {
            QScrollBar *side = m_parts[i]->verticalScrollBar();
            // Connected both ways, so that the wheel works over each part. This does not go round
            // in circles, because a scroll bar set to the value it already has sends no signal.
            connect(middle, &QScrollBar::valueChanged, side, &QScrollBar::setValue);
            connect(side, &QScrollBar::valueChanged, middle, &QScrollBar::setValue);
        }
        // A reset forgets which columns each part hides.
        connect(&model, &QAbstractItemModel::modelReset, this, [this] { apply(); });
        apply();
    }

    RecordTableView *part(int i) const { return m_parts[size_t(i)]; }

    // Gives each column to one part and sets the widths. With a check column at the start, fields
    // of 200 and 150 and an end column of 60, the start part is 44 wide, the end part 60, and the
    // middle takes the rest.
    void apply()
    {
        int widths[3] = {0, 0, 0};
        for (int column = 0; column < m_model.columnCount(); ++column) {
            const ZTRecordListColumn *spec = m_model.columnAt(column);
            // A column marked for both ends goes to the start.
            const int part = spec->frozenStart ? 0 : spec->frozenEnd ? 2 : 1;
            const int width = spec->kind == Kind::check ? 44 : int(std::lround(spec->width));
            for (int i = 0; i < 3; ++i) {
                // Set for all three parts each time, as a column may have belonged to another part
                // before.
                m_parts[size_t(i)]->setColumnHidden(column, i != part);
                if (i == part)
                    m_parts[size_t(i)]->horizontalHeader()->resizeSection(column, width);
            }
            widths[part] += width;
        }
        // The last column of the middle fills what the given widths leave free.
        m_parts[1]->horizontalHeader()->setStretchLastSection(true);
        for (int i : {0, 2}) {
            m_parts[size_t(i)]->setFixedWidth(widths[i]);
            // A part without columns would be an empty strip, so it is hidden; it comes back when
            // a later call finds columns for it.
            m_parts[size_t(i)]->setVisible(widths[i] > 0);
        }
    }

private:
    ZTRecordListModel &m_model;
    std::array<RecordTableView *, 3> m_parts{};
};

} // namespace

QWidget *makeTableView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent)
{
    auto *view = new RecordTableView(list, model, false, parent);
    auto *widths = new TableWidths(list, *view);
    widths->setObjectName(QStringLiteral("widths"));
    widths->apply();
    // New columns and a new page both reset the model, and both can change the natural widths. The
    // widths object is the context of the connection, which therefore ends with the view.
    QObject::connect(&model, &QAbstractItemModel::modelReset, widths,
                     [widths] { widths->apply(); });
    return view;
}

QWidget *makeGridView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent)
{
    return new GridView(list, model, parent);
}

QWidget *makeTileView(ZTRecordListWidget &list, ZTRecordListModel &model, QWidget *parent)
{
    return new RecordTileView(list, model, parent);
}

// The grid is a plain widget around its three tables, so it is tested first and its scrolling
// middle stands for it. Null, or a widget that is no item view, gives null.
QAbstractItemView *mainViewOf(QWidget *shown)
{
    if (auto *grid = dynamic_cast<GridView *>(shown))
        return grid->part(1);
    return qobject_cast<QAbstractItemView *>(shown);
}

// All three parts of a grid are connected, because each paints and notes its own cells. Tiles ask
// for the whole row to be repainted. Passing null lets go of the states followed so far.
void followCellStates(QWidget *shown, ZTRecordCellStates *states)
{
    if (auto *grid = dynamic_cast<GridView *>(shown)) {
        for (int i = 0; i < 3; ++i)
            connectStates(*grid->part(i), *grid->part(i), states, false);
        return;
    }
    if (auto *table = dynamic_cast<RecordTableView *>(shown))
        connectStates(*table, *table, states, false);
    else if (auto *tiles = dynamic_cast<RecordTileView *>(shown))
        connectStates(*tiles, *tiles, states, true);
}

// Only the grid and the tiles keep something made from the columns that has to be refreshed here.
// A table's widths are measured again when the model is reset.
void columnsChanged(QWidget *shown)
{
    if (auto *grid = dynamic_cast<GridView *>(shown))
        grid->apply();
    else if (auto *tiles = dynamic_cast<RecordTileView *>(shown))
        tiles->refreshTiles();
}

} // namespace zt::record_list
