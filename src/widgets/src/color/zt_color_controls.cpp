/*
 * Builds the controls that show and choose a colour: single swatches and wrapped rows of them, a
 * palette and a hue bar read pixel by pixel, a grid in a modal dialog, and two drop-downs. Colours
 * travel between them as hex strings, and a choice goes back to the owner through the callbacks in
 * each control's params. The larger controls are made of the smaller ones: matches hold swatches,
 * and the popup opens a dialog around the grid and awaits its answer. Work that could destroy or
 * outlive its caller is deferred to a microtask or guarded by a QPointer.
 */
#include "widgets/color/zt_color_controls.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_colors/models/rgb.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace zt {

using colors::RGB;

namespace {

constexpr double kCheckSize = 24;
// Free room to the left of a framed swatch's box. It is part of the widget's own width, so framed
// neighbours stand apart although they are placed edge to edge.
constexpr double kFramedMargin = 8;
constexpr double kFramedBorder = 2;
constexpr double kFramedRadius = 2.5;
constexpr double kPlainGap = 2;
constexpr int kFieldGap = 10;
// The check of the selected cell of a popup, inside its 14.7 square.
constexpr double kGridCheckSize = 12;

QColor colorOf(const QString &hex)
{
    return RgbExtension::toColor(RGB::fromString(hex));
}

// A hex digit's value, either case, else -1.
int hexDigitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

RGB rgbOfRow(const QString &hex)
{
    // The common case, six hex digits, read directly; anything else as before.
    if (hex.size() == 6) {
        int channels[3] = {};
        bool plain = true;
        // Stops at the first character that is not a hex digit. The -1 has then already gone into
        // channels, which does no harm because they are used only while plain holds.
        for (qsizetype i = 0; i < 6 && plain; ++i) {
            const int digit = hexDigitOf(hex.at(i).unicode());
            plain = digit >= 0;
            // Two digits make one channel, the high one first: in FF8000, i of 0 and 1 give 15 and
            // then 15 * 16 + 15 = 255, i of 2 and 3 give 128, and the last two give 0.
            channels[i / 2] = channels[i / 2] * 16 + digit;
        }
        if (plain)
            return RGB(channels[0], channels[1], channels[2]);
    }
    // A hex that fromHex rejects by throwing is tried once more with fromString; an exception from
    // that second try goes on to the caller.
    try {
        return RGB::fromHex(hex);
    } catch (const std::exception &) {
        return RGB::fromString(hex);
    }
}

QString nameIn(const colors::ColorTable *table, const QString &hex)
{
    // No table, no entry and an empty name all end in the same two dashes, so the field has a text
    // to show in each case. The hex is looked up exactly as given, without changing its case.
    if (!table)
        return QStringLiteral("--");
    const QString name = table->hex2name().value(hex);
    return name.isEmpty() ? QStringLiteral("--") : name;
}

// The drop-down arrow, the colour as a swatch, a gap of 10 and the name.
QWidget *colourField(const QString &hex, const QString &name)
{
    // Made without a parent: the caller must hand it to a layout or a drop-down, which then takes
    // it over.
    auto *field = new QWidget;
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ZTDropdownArrow);
    const QString shown = QStringLiteral("#") + hex;
    row->addWidget(new ZTLabel([shown] { return shown; }, ViewType::form));
    row->addSpacing(kFieldGap);
    auto *label = new ZTText(name, {});
    label->setObjectName(QStringLiteral("zt-color-name"));
    row->addWidget(label);
    row->addStretch(1);
    return field;
}

} // namespace

// ---- swatch

ZTColor::ZTColor(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, [this] { return tooltipText(); }))
{
    // Reads m_params through sizeHint, so the params must be in place first. The size is fixed
    // here for the swatch's life.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

// Defined where ZTTooltipPopup is a complete type, which the unique_ptr needs in order to delete
// it.
ZTColor::~ZTColor() = default;

QSize ZTColor::sizeHint() const
{
    // The framed margin widens the widget only, not its height. Fractions round up so that the box
    // is not cut off: a framed width of 40.5 gives 48.5, so 49.
    const double width = m_params.width + (m_params.framed ? kFramedMargin : 0);
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(m_params.height))};
}

QColor ZTColor::fill() const
{
    return colorOf(m_params.hex);
}

QColor ZTColor::checkColor() const
{
    return RgbExtension::toColor(RGB::fromString(m_params.hex).mostContrastingBlackOrWhite());
}

QString ZTColor::tooltipText() const
{
    return ZTColorRules::tooltip(m_params.hex);
}

// A framed fill keeps 4 away from the box's edge on each side, 2 for the border and 2 for a gap: a
// box of 40 by 30 starting at x 8 is filled from (12, 4) at 32 by 22. A plain fill leaves 2 free
// to the right and below, which parts it from its neighbours.
QRectF ZTColor::fillRect() const
{
    if (m_params.framed) {
        const QRectF box(kFramedMargin, 0, m_params.width, m_params.height);
        return box.adjusted(2 * kFramedBorder, 2 * kFramedBorder, -2 * kFramedBorder,
                            -2 * kFramedBorder);
    }
    return {0, 0, m_params.width - kPlainGap, m_params.height - kPlainGap};
}

// For a framed swatch 40 wide the check starts at 16 and ends at 40, the middle of the box that
// runs from 8 to 48. A plain one of 40 centres it from 8 to 32.
QPointF ZTColor::checkAt() const
{
    const double top = (m_params.height - kCheckSize) / 2;
    return {m_params.framed ? m_params.width - kCheckSize : (m_params.width - kCheckSize) / 2, top};
}

void ZTColor::paintEvent(QPaintEvent *)
{
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_params.framed) {
            const ThemeData &theme = ThemeQt::current();
            const QColor border =
                m_params.selected
                    ? theme.tabBarTheme.indicatorColor.value_or(theme.colorScheme.primary)
                    : theme.colorScheme.onSurface;
            // A pen draws half its width on either side of the path, so the path is moved in by 1
            // to keep the whole 2-wide border inside the box.
            const QRectF box = QRectF(kFramedMargin, 0, m_params.width, m_params.height)
                                   .adjusted(kFramedBorder / 2, kFramedBorder / 2,
                                             -kFramedBorder / 2, -kFramedBorder / 2);
            painter.setPen(QPen(border, kFramedBorder));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, kFramedRadius, kFramedRadius);
        }
        painter.fillRect(fillRect(), fill());
        if (m_params.selected) {
            const QRectF check(checkAt(), QSizeF(kCheckSize, kCheckSize));
            ZTIconPainter::paint(painter, check, ZTControlIcons::check, checkColor(), kCheckSize);
        }
    } catch (...) {
        // Paint never throws.
    }
}

void ZTColor::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that got the press even when the pointer has left it, so
    // the rect test lets the user drop a tap by moving away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_params.onTap) {
        auto tap = m_params.onTap; // may delete the swatch
        tap();
    }
}

bool ZTColor::event(QEvent *event)
{
    // The tooltip sees each event first. One it reports as handled ends here and does not reach
    // the paint and mouse handlers.
    if (m_tooltip->handle(event))
        return true;
    return QWidget::event(event);
}

// ---- swatches

ZTColorSwatches::ZTColorSwatches(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    // One child swatch per entry, in the order given, duplicates included. Whether a swatch is
    // selected is settled here, from the hex in the params.
    for (const QString &entry : std::as_const(m_params.colors)) {
        auto *swatch =
            new ZTColor({.hex = entry,
                         .width = kSwatchWidth,
                         .height = kSwatchHeight,
                         .framed = m_params.framed,
                         .selected = m_params.hex && ZTColorRules::isSelected(entry, *m_params.hex),
                         .onTap =
                             [this, entry] {
                                 if (m_params.onChanged)
                                     m_params.onChanged(entry);
                             }},
                        this);
        swatch->setObjectName(entry);
        m_swatches.append(swatch);
    }
    // Tells a layout to ask heightForWidth, since the height depends on how many swatches fit in a
    // row.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    place();
}

// Takes the first swatch's size for all of them, which holds because the constructor gives each
// the same. Rows round up: with a step of 48 and a width of 100, 2 fit in a row, so 5 swatches
// need (5 + 1) / 2 = 3 rows, and framed ones add two spacings of 10. Both std::max calls prevent a
// division by zero.
int ZTColorSwatches::heightForWidth(int width) const
{
    if (m_swatches.isEmpty())
        return 0;
    const int step = m_swatches.first()->width();
    const int perRow = std::max(1, width / std::max(1, step));
    const auto rows = (m_swatches.size() + perRow - 1) / perRow;
    const int spacing = m_params.framed ? 10 : 0;
    return static_cast<int>(rows * m_swatches.first()->height() + (rows - 1) * spacing);
}

QSize ZTColorSwatches::sizeHint() const
{
    const int width = static_cast<int>(m_params.width);
    return {width, heightForWidth(width)};
}

void ZTColorSwatches::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTColorSwatches::place()
{
    // Wraps at the width from the params, as sizeHint does, and not at the width the widget
    // happens to have. The spacing must match the one in heightForWidth, or the last row would not
    // fit the height reported there.
    const int width = static_cast<int>(m_params.width);
    const int spacing = m_params.framed ? 10 : 0;
    int x = 0;
    int y = 0;
    for (ZTColor *swatch : std::as_const(m_swatches)) {
        // The test for x > 0 keeps a swatch wider than the whole row on the current line instead
        // of leaving an empty row above it. With swatches 48 wide and a width of 100, the third
        // would end at 144 and so starts the next row.
        if (x > 0 && x + swatch->width() > width) {
            x = 0;
            y += swatch->height() + spacing;
        }
        swatch->move(x, y);
        x += swatch->width();
    }
}

// ---- matches

ZTColorMatches::ZTColorMatches(Params params, QWidget *parent)
    : QWidget(parent)
{
    // The matches are worked out once, from the hex given here. The swatches get no selected hex,
    // so none of them carries a check.
    m_swatches = new ZTColorSwatches(
        {.colors = ZTColorRules::matches(params.hex, params.colorspace, params.count),
         .width = params.width,
         .onChanged = std::move(params.onChanged)},
        this);
    auto *column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_swatches);
}

// ---- palette and hue bar

ZTColorPicker::ZTColorPicker(Params params, int height, bool bar, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_size(static_cast<int>(m_params.width), height)
    , m_bar(bar)
{
    setFixedSize(m_size);
    setCursor(Qt::CrossCursor);
    // Made once for this control, after it was made.
    scheduleMicrotask([guard = QPointer(this)] {
        // The control may be gone by the time the microtask runs, and the pointer is null then.
        // The delay also gives the creator time to connect to ready() before it is emitted.
        if (guard)
            guard->makeImage();
    });
}

QSize ZTColorPicker::sizeHint() const
{
    return m_size;
}

// The bar's image depends on the size alone, the palette's also on the current hex. paintEvent
// relies on this difference when it decides whether the made image can still be shown.
QImage ZTColorPicker::render() const
{
    return m_bar ? ZTColorRules::rangeImage(m_size)
                 : ZTColorRules::paletteImage(m_params.hex, m_size);
}

void ZTColorPicker::makeImage()
{
    m_image = render();
    // Remembers which hex the image was made for, so that paintEvent can tell when the base colour
    // has moved on. A setHex that came before this microtask is already in m_params.
    m_madeHex = m_params.hex;
    // Puts the cursor where the image holds the colour. When it is not found the cursor stays as
    // it was, and with none set paintEvent draws no lines. The bar has a vertical line only, so
    // its y is left at 0.
    if (const auto at = ZTColorRules::cursorOfImage(m_image, m_params.hex, m_bar)) {
        m_cursor = QPoint(at->x(), m_bar ? 0 : at->y());
        update();
    }
    Q_EMIT ready();
}

void ZTColorPicker::setHex(const QString &hex)
{
    // Leaving early on the same hex saves a repaint. A new hex changes neither the cursor nor the
    // made image, so moveTo goes on reading the pixels of the latter.
    if (m_params.hex == hex)
        return;
    m_params.hex = hex;
    update();
}

std::optional<QString> ZTColorPicker::moveTo(QPointF position)
{
    // Both the cursor and the pixel read use this adjusted point, since a drag may go on outside
    // the control.
    const QPoint safe = ZTColorRules::safePosition(position, m_size);
    m_cursor = safe;
    update();
    // Before the image is made the cursor already follows the pointer, but there is no colour to
    // report, and the callers then skip their callbacks.
    if (!isReady())
        return std::nullopt;
    return ZTColorRules::pixelHex(m_image, safe);
}

void ZTColorPicker::pointerDown(QPointF position)
{
    pointerMove(position);
}

// A press and each move of a drag end here and report through onChanging; the release reports
// through onChanged instead. A plain click therefore gives one onChanging and then one onChanged.
void ZTColorPicker::pointerMove(QPointF position)
{
    if (const auto hex = moveTo(position); hex && m_params.onChanging)
        m_params.onChanging(*hex);
}

void ZTColorPicker::pointerUp(QPointF position)
{
    if (const auto hex = moveTo(position); hex && m_params.onChanged)
        m_params.onChanged(*hex);
}

void ZTColorPicker::paintEvent(QPaintEvent *)
{
    try {
        QPainter painter(this);
        // The base colour follows hex; the image that is read stays as made.
        // The image that is read stays as made; a new base colour is painted anew.
        const bool asMade = isReady() && (m_bar || m_params.hex == m_madeHex);
        // When the made image does not fit, render runs on each repaint and its result is not
        // kept: before the image is ready, and for a palette whose hex differs from m_madeHex.
        painter.drawImage(0, 0, asMade ? m_image : render());
        if (!m_cursor)
            return;
        // Difference with white inverts what lies below, so a channel of 30 becomes 225 and the
        // lines show on dark and on light colours alike.
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(QPen(Qt::white, 1));
        // Half a pixel puts the 1-wide line on the middle of the column that was read: x of 10 is
        // drawn at 10.5.
        const double x = m_cursor->x() + 0.5;
        painter.drawLine(QPointF(x, 0), QPointF(x, m_size.height()));
        if (!m_bar) {
            const double y = m_cursor->y() + 0.5;
            painter.drawLine(QPointF(0, y), QPointF(m_size.width(), y));
        }
    } catch (...) {
        // Paint never throws.
    }
}

void ZTColorPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pointerDown(event->position());
}

void ZTColorPicker::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no button of its own, so the held buttons are tested here, where press and
    // release test button().
    if (event->buttons() & Qt::LeftButton)
        pointerMove(event->position());
}

void ZTColorPicker::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pointerUp(event->position());
}

ZTColorPalette::ZTColorPalette(Params params, QWidget *parent)
    : ZTColorPicker(std::move(params), kHeight, false, parent)
{}

ZTColorRange::ZTColorRange(Params params, QWidget *parent)
    : ZTColorPicker(std::move(params), kHeight, true, parent)
{}

// ---- the popup's grid

ZTColorGrid::ZTColorGrid(const colors::ColorTable &table, QString hex, ZTColorChanged onTap,
                         QWidget *parent)
    : QWidget(parent)
    , m_grid(ZTColorRules::PopupGrid::of(table))
    , m_hex(std::move(hex))
    , m_onTap(std::move(onTap))
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, [this] { return tooltipText(); }))
{
    // Without tracking, Qt sends moves only while a button is held, and the hovered cell would not
    // be known for the tooltip.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    const Cells made = cellsOf(table, m_grid);
    m_cells = made.cells;
    // Indexes are added in ascending order, which paintEvent depends on. The hex must be in the
    // form that shortHex gives to match, and a colour that occurs twice in the table is selected
    // twice.
    for (qsizetype i = 0; i < made.shortHexes.size(); ++i) {
        // As ZTColorRules::isSelected, over the short hexes made once.
        if (!m_hex.isEmpty() && made.shortHexes.at(i) == m_hex)
            m_selected.append(i);
    }
}

ZTColorGrid::Cells ZTColorGrid::cellsOf(const colors::ColorTable &table,
                                        const ZTColorRules::PopupGrid &grid)
{
    // A table's cells once: the tables stay as built, and a popup is opened over the same few
    // many times. Kept with the rows they were made from, so that rows replaced under the same
    // table cannot share their address with the ones kept.
    struct Kept
    {
        QList<QStringList> rows;
        int rowsPerColumn = 0;
        Cells cells;
    };
    // Shared by all grids and kept until the program ends. It has no lock: it is used from a
    // widget's constructor, which belongs to the GUI thread.
    static QHash<const colors::ColorTable *, Kept> kept;
    Kept &entry = kept[&table];
    // Compares the address and size of the row data, not the strings, so a hit costs next to
    // nothing. A table seen for the first time has an empty entry, which fails this test and is
    // filled below.
    if (entry.rows.constData() == grid.rows.constData() && entry.rows.size() == grid.rows.size() &&
        entry.rowsPerColumn == grid.rowsPerColumn && !entry.cells.cells.isEmpty())
        return entry.cells;
    // Replaces the whole entry, cells included; otherwise the loops would append the new cells
    // after the old ones.
    entry = {grid.rows, grid.rowsPerColumn, {}};
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QList<QStringList> rows = grid.column(c);
        for (int r = 0; r < rows.size(); ++r) {
            // Each round appends one cell and one short hex, so the same index means the same
            // colour in both lists. The constructor turns these indexes into m_selected; skipping
            // an entry in one list would move every later check.
            for (int i = 0; i < rows.at(r).size(); ++i) {
                const QString &hex = rows.at(r).at(i);
                // A table row holds six hex digits: read as such, not searched by name.
                const RGB rgb = rgbOfRow(hex);
                entry.cells.cells.append(
                    {grid.cellRect(c, r, i), RgbExtension::toColor(rgb),
                     RgbExtension::toColor(rgb.mostContrastingBlackOrWhite())});
                entry.cells.shortHexes.append(colors::shortHex(hex));
            }
        }
    }
    return entry.cells;
}

ZTColorGrid::~ZTColorGrid() = default;

QSize ZTColorGrid::sizeHint() const
{
    const QSizeF size = m_grid.size();
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QString ZTColorGrid::tooltipText() const
{
    return m_hovered.isEmpty() ? QString() : ZTColorRules::tooltip(m_hovered);
}

void ZTColorGrid::tapAt(QPointF point)
{
    // A point that belongs to no cell gives no hex, and the tap is dropped.
    if (const auto hex = m_grid.hexAt(point); hex && m_onTap) {
        auto tap = m_onTap; // may end the dialog
        tap(*hex);
    }
}

void ZTColorGrid::paintEvent(QPaintEvent *event)
{
    try {
        QPainter painter(this);
        const QRectF exposed = event->rect();
        // The selected cells in order: each check over its own fill, under the next one's.
        auto selected = m_selected.cbegin();
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const Cell &cell = m_cells.at(i);
            // Walks both lists in one pass, since m_selected is ascending: with 3 and 7 selected,
            // the iterator moves on to 7 at i of 3. It has to advance before the exposure test
            // below, or a selected cell outside the repainted area would hold it back and later
            // checks would be missed.
            const bool checked = selected != m_selected.cend() && *selected == i;
            if (checked)
                ++selected;
            if (!cell.box.intersects(exposed))
                continue;
            // A plain swatch: its fill, and 2 free to the right and below.
            painter.fillRect(cell.box.adjusted(0, 0, -kPlainGap, -kPlainGap), cell.fill);
            if (checked)
                ZTIconPainter::paint(painter, cell.box, ZTControlIcons::check, cell.check,
                                     kGridCheckSize);
        }
    } catch (...) {
        // Paint never throws.
    }
}

void ZTColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    // An empty string stands for no cell, and tooltipText then returns an empty text.
    const QString hovered = m_grid.hexAt(event->position()).value_or(QString());
    if (hovered == m_hovered)
        return;
    // Set before the tooltip is restarted, because tooltipText reads it.
    m_hovered = hovered;
    // A new cell shows its own tooltip after the rest.
    m_tooltip->hidePopup();
    // The cells are not widgets, so moving between them brings no Enter event from Qt. This one is
    // made by hand and goes straight to the tooltip, not through event().
    QEvent enter(QEvent::Enter);
    m_tooltip->handle(&enter);
}

void ZTColorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapAt(event->position());
}

bool ZTColorGrid::event(QEvent *event)
{
    if (m_tooltip->handle(event))
        return true;
    return QWidget::event(event);
}

// ---- popup

namespace {

// The modal dialog around the grid. A tapped cell, the cancel button and Escape all end it through
// m_answer.closeAfter with the same delay; the first answers with the hex, the other two with
// nullopt.
class ZTColorPopupDialog final : public ZTDialog
{
public:
    ZTColorPopupDialog(const colors::ColorTable &table, const QString &hex,
                       std::chrono::milliseconds delay)
        : ZTDialog({.width = widthFor(table),
                    .header = new ZTDialogHeader(fixedText(table.name())),
                    .animate = true})
        , m_answer(this)
        , m_delay(delay)
    {
        setObjectName(QStringLiteral("zt-color-popup-dialog"));
        m_grid = new ZTColorGrid(
            table, hex, [this](const QString &chosen) { m_answer.closeAfter(chosen, m_delay); });
        auto *cancel =
            new ZTIconButton({.onPressed = [this] { m_answer.closeAfter(std::nullopt, m_delay); },
                              .icon = ZTControlIcons::close,
                              .label = fixedText(PkgWidgetsText::of(this).cancel())});
        cancel->setObjectName(QStringLiteral("zt-color-popup-cancel"));
        setParts(header(), new ZTDialogBody({.children = {m_grid}, .flex = 0}),
                 // At the footer's end by its own stretch: no widget to hold the room.
                 new ZTDialogFooter({.children = {cancel}}));
    }
    // The grid and the body's padding of 20 on either side.
    static int widthFor(const colors::ColorTable &table)
    {
        // Needed before the dialog exists, for the params of its base class, hence static. A grid
        // of 350.2 gives 351 + 40 = 391 and is raised to 400; one of 500.4 gives 541.
        const double grid = ZTColorRules::PopupGrid::of(table).size().width();
        return std::max(400, static_cast<int>(std::ceil(grid)) + 40);
    }
    ZTModalAnswer<std::optional<QString>> &answer() { return m_answer; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Returns without passing the key on, so that ZTDialog does not act on Escape as well.
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            m_answer.closeAfter(std::nullopt, m_delay);
            return;
        }
        ZTDialog::keyPressEvent(event);
    }

private:
    ZTModalAnswer<std::optional<QString>> m_answer;
    std::chrono::milliseconds m_delay;
    ZTColorGrid *m_grid = nullptr;
};

} // namespace

ZTColorPopup::ZTColorPopup(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_hex(m_params.hex)
    , m_table(ZTColorRules::tableOf(m_params.colorspace))
{
    // A colorspace without a table falls back to the named colours. open() dereferences m_table,
    // so it must not stay null.
    if (!m_table)
        m_table = ZTColorRules::tableOf(colors::Colorspace::Named);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QString ZTColorPopup::shownName() const
{
    return nameIn(m_table, m_hex);
}

void ZTColorPopup::rebuild()
{
    // Deleting the old face also takes it out of the layout, so the new one is again its single
    // item.
    delete m_face;
    m_face = colourField(m_hex, shownName());
    // Lets clicks on the arrow, the swatch and the name fall through to the popup, whose
    // mouseReleaseEvent opens the dialog.
    m_face->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout()->addWidget(m_face);
}

// Changes what is shown without calling onChanged; open() makes that call itself after a choice.
void ZTColorPopup::setHex(const QString &hex)
{
    m_hex = hex;
    rebuild();
}

void ZTColorPopup::setColorspace(colors::Colorspace colorspace)
{
    // A colorspace without a table is ignored, and the names go on coming from the table in use.
    if (const colors::ColorTable *table = ZTColorRules::tableOf(colorspace)) {
        m_table = table;
        rebuild();
    }
}

QCoro::Task<std::optional<QString>> ZTColorPopup::open()
{
    // The popup can be destroyed while the dialog is open. After the co_await no member may be
    // touched until this pointer has been checked.
    QPointer<ZTColorPopup> self(this);
    auto *dialog = new ZTColorPopupDialog(*m_table, m_hex, m_params.closeDelay);
    // Makes mouseReleaseEvent ignore further clicks until the dialog has ended. open() itself does
    // not test it, so other callers must see to that.
    m_open = true;
    const auto answer = co_await ModalHost::open(this, dialog, dialog->answer());
    if (!self)
        co_return std::nullopt;
    m_open = false;
    // The answer is an optional inside an optional: the outer one is empty when no answer came,
    // the inner one when the user cancelled. Both become nullopt, and the popup keeps its colour.
    const std::optional<QString> chosen = answer.value_or(std::nullopt);
    if (chosen) {
        // Comes before the callback, so a handler that asks for shownName() gets the name of the
        // new colour.
        setHex(*chosen);
        if (m_params.onChanged)
            m_params.onChanged(*chosen);
    }
    co_return chosen;
}

void ZTColorPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // Nobody awaits the task started here; its result is dropped, and the choice reaches the owner
    // through onChanged.
    if (event->button() == Qt::LeftButton && !m_open)
        detach(open(), "colour popup");
}

// ---- colour drop-down

ZTColorComboBox::ZTColorComboBox(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_hex(m_params.hex)
    , m_table(ZTColorRules::tableOf(m_params.colorspace))
{
    // rebuild() reads m_table without a test, so the fallback has to be set before the call below.
    if (!m_table)
        m_table = ZTColorRules::tableOf(colors::Colorspace::Named);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_dropdown = new ZTDropdown({.mode = ZTDropdownMode::color});
    row->addWidget(m_dropdown);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rebuild();
}

void ZTColorComboBox::rebuild()
{
    QList<ZTDropdownOption> options;
    // Each option captures its own copy of the hex, since the list and its entries are gone from
    // this scope when it is chosen.
    for (const colors::ColorEntry &entry : m_table->colors()) {
        const QString hex = entry.hex;
        options.append({.value = hex,
                        .label = fixedText(hex),
                        .onSelect = [this, hex](const QVariant &) { choose(hex); }});
    }
    m_dropdown->setOptions({.options = std::move(options),
                            .mode = ZTDropdownMode::color,
                            .child = colourField(m_hex, nameIn(m_table, m_hex))});
}

void ZTColorComboBox::choose(const QString &hex)
{
    // Set at once, while the rebuild waits. Two choices before it runs lead to two rebuilds that
    // both show the later colour.
    m_hex = hex;
    // The choice runs inside an option of the list that is replaced: after it.
    scheduleMicrotask([guard = QPointer(this)] {
        if (guard)
            guard->rebuild();
    });
    if (m_params.onChanged)
        m_params.onChanged(hex);
}

// ---- table names

ZTColorTableNameComboBox::ZTColorTableNameComboBox(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    QList<ZTDropdownOption> options;
    for (const QString &name : ZTColorRules::sortedTableNames()) {
        options.append({.value = name,
                        .label = fixedText(name),
                        .onSelect = [this, name](const QVariant &) { choose(name); }});
    }
    // The name shown at first comes from the colorspace in the params; choose() goes the other
    // way, from a name back to a colorspace.
    const QString current = colors::colorspaceName(m_params.colorspace);
    m_dropdown =
        new ZTDropdown({.options = std::move(options),
                        .mode = ZTDropdownMode::label,
                        .child = new ZTDropdownSelectedItem({.label = fixedText(current)})});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_dropdown);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QStringList ZTColorTableNameComboBox::optionNames() const
{
    QStringList names;
    // Reads the options the drop-down holds, in its order, rather than asking for the sorted names
    // again.
    for (const ZTDropdownOption &option : m_dropdown->options().options)
        names << option.value.toString();
    return names;
}

void ZTColorTableNameComboBox::choose(const QString &name)
{
    // A name that stands for no colorspace is dropped without a call to the owner.
    if (const auto colorspace = colors::colorspaceFromName(name); colorspace && m_params.onChanged)
        m_params.onChanged(*colorspace);
}

} // namespace zt
