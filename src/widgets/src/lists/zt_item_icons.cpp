/*
 * Decides how the action icons of a record look and draws them, either through the static
 * functions or as a small clickable widget. The look (icon, tooltip, colour, enabled) is worked
 * out from the kind, the record and the theme, and is asked for anew at each paint, tooltip and
 * click, so these agree with each other. Drawing goes through pixmaps kept in Qt's pixmap cache,
 * which are found by a table of keys.
 */
#include "widgets/lists/zt_item_icons.h"

#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/generic/i_database_object.h"
#include "widgets/l10n/widgets_text.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace zt {

namespace {

const QColor kItemIconGrey = QColor::fromRgba(0xFFDCDCDC);
const QColor kItemIconRed = QColor::fromRgba(0xFFDC3545);

} // namespace

// Finds the row of the kind and fills the look from it; a kind without a row gets the default
// look.
ZTItemIconLook ZTItemIcons::look(ZTItemIconKind kind, const IDatabaseObject &record, bool disabled,
                                 const ThemeData &theme, std::optional<QColor> color)
{
    struct Row
    {
        ZTItemIconKind kind;
        ZTIcons icon;
        // A pointer to the text's getter and not the text itself, because the static table is
        // built once while the language may change.
        WidgetsText::Member tooltip;
        bool takesColor;
        bool canBeDisabled;
    };
    static const Row rows[] = {
        {ZTItemIconKind::remove, ZTFileIcons::trash, &WidgetsText::recordListDelete, true, false},
        {ZTItemIconKind::edit, ZTControlIcons::edit, &WidgetsText::recordListEdit, true, true},
        {ZTItemIconKind::duplicate, ZTFileIcons::duplicate, &WidgetsText::recordListDuplicate,
         false, true},
        {ZTItemIconKind::info, ZTAppIcons::metadata, &WidgetsText::recordListInformation, false,
         false},
    };
    ZTItemIconLook out;
    for (const Row &row : rows) {
        if (row.kind != kind)
            continue;
        out.icon = row.icon;
        out.tooltip = (WidgetsText::current().*row.tooltip)();
        // Only kinds marked in the table react to the disabled flag: a disabled edit icon is
        // switched off, a remove icon stays enabled.
        out.enabled = !(row.canBeDisabled && disabled);
        // An inactive record's icons are grey whatever the kind. Otherwise information takes the
        // theme's icon colour, remove and edit take the caller's colour if there is one, and
        // duplicate stays red.
        if (!record.active)
            out.color = kItemIconGrey;
        else if (kind == ZTItemIconKind::info)
            out.color = ThemeQt::iconColor(theme);
        else
            out.color = row.takesColor ? color.value_or(kItemIconRed) : kItemIconRed;
    }
    return out;
}

void ZTItemIcons::paint(QPainter &painter, const QRectF &box, const ZTItemIconLook &look,
                        double iconSize)
{
    // Saved and restored so that the reduced opacity does not carry over to what the caller paints
    // next.
    painter.save();
    painter.setOpacity(look.enabled ? 1.0 : ZTDisabled::kOpacity);
    paintIcon(painter, box, look.icon, look.color, iconSize);
    painter.restore();
}

namespace {

// What an icon's pixmap is made from.
struct IconPixmapKey
{
    int icon = 0;
    QRgb color = 0;
    double size = 0;
    qreal dpr = 1;
    bool operator==(const IconPixmapKey &) const = default;
    friend size_t qHash(const IconPixmapKey &key, size_t seed = 0)
    {
        // Hashes the same fields that the equality compares, so equal keys always meet in the
        // table. A field added to the struct has to be added here as well.
        return qHashMulti(seed, key.icon, key.color, key.size, key.dpr);
    }
};

} // namespace

// Draws from a pixmap made once for each icon, colour, size and device ratio. It must run in the
// GUI thread, as QPixmapCache and the static key table are shared without a lock.
void ZTItemIcons::paintIcon(QPainter &painter, const QRectF &box, ZTIcons icon, const QColor &color,
                            double size)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Room around the icon: a glyph may reach past its box.
    const int side = int(std::ceil(size)) * 2;
    // The pixmap cache's own keys, found by a plain hash: a text key was formatted (numbers and
    // all) at every icon drawn. The cache still owns the pixmaps and may drop them; a key it
    // dropped finds nothing and the pixmap is made again.
    static QHash<IconPixmapKey, QPixmapCache::Key> keys;
    const IconPixmapKey wanted{int(icon), color.rgba(), size, dpr};
    QPixmap pixmap;
    auto known = keys.find(wanted);
    if (known == keys.end() || !QPixmapCache::find(*known, &pixmap)) {
        // Allocated in device pixels: a size of 24 gives a side of 48, which at a ratio of 2 is a
        // pixmap of 96 pixels that still draws as 48.
        pixmap = QPixmap(QSize(side, side) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends this painter before the pixmap is handed to the cache.
            QPainter drawing(&pixmap);
            ZTIconPainter::paint(drawing, QRectF(0, 0, side, side), icon, color, size);
        }
        // Few icons, colours and sizes exist at once; a program that made many starts over.
        if (known == keys.end() && keys.size() >= 1024) {
            // Clearing invalidates the iterators, so known is set to the new end and the branch
            // below inserts afresh.
            keys.clear();
            known = keys.end();
        }
        const QPixmapCache::Key key = QPixmapCache::insert(pixmap);
        if (known == keys.end())
            keys.insert(wanted, key);
        else
            *known = key;
    }
    const QPointF centre = box.center();
    // The pixmap is larger than the icon and is centred on the box. Whole coordinates keep it from
    // being blurred between pixels: a centre of 12.5 and a side of 48 give -11.5, rounded to -12.
    painter.drawPixmap(
        QPointF(std::round(centre.x() - side / 2.0), std::round(centre.y() - side / 2.0)), pixmap);
}

ZTItemIcon::ZTItemIcon(ZTItemIconKind kind, std::shared_ptr<const IDatabaseObject> record,
                       std::function<void()> onTap, bool disabled, std::optional<QColor> color,
                       QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_record(std::move(record))
    , m_onTap(std::move(onTap))
    , m_disabled(disabled)
    , m_color(color)
    , m_tooltip(std::make_unique<ZTTooltipPopup>(this, [this] { return look().tooltip; }))
{
    setFixedSize(24, 24);
    setCursor(look().enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

ZTItemIcon::~ZTItemIcon() = default;

// Without a record the default look is returned, which the constructor's cursor and the tooltip
// also rely on.
ZTItemIconLook ZTItemIcon::look() const
{
    if (!m_record)
        return {};
    return ZTItemIcons::look(m_kind, *m_record, m_disabled, ThemeQt::current(), m_color);
}

void ZTItemIcon::paintEvent(QPaintEvent *)
{
    if (!m_record)
        return;
    QPainter painter(this);
    ZTItemIcons::paint(painter, QRectF(rect()), look());
}

bool ZTItemIcon::event(QEvent *event)
{
    if (m_tooltip->handle(event))
        return true;
    return QWidget::event(event);
}

void ZTItemIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on a left release inside the icon, and only while the look is enabled. Other releases
    // go on to the base class.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        look().enabled && m_onTap) {
        m_onTap(); // may delete this icon
        // Returns at once, because the base handler would use an object that the callback may have
        // deleted.
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace zt
