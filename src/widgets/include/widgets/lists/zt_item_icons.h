#pragma once

#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

namespace zt {

class IDatabaseObject;
class ZTTooltipPopup;
struct ThemeData;

// The four action icons of a record: delete, edit, duplicate and information.
enum class ZTItemIconKind { remove, edit, duplicate, info };

// What one item icon draws: its icon, plain-text tooltip, colour and whether a click acts.
struct ZTItemIconLook
{
    ZTIcons icon = ZTFileIcons::trash;
    QString tooltip;
    QColor color;
    bool enabled = true;
};

namespace ZTItemIcons {
// Grey (0xFFDCDCDC) for an inactive record; else the colour given (delete and edit, red by
// default), red (duplicate) or the theme's icon colour (information). Edit and duplicate are
// inert while `disabled`; delete and information never are.
ZTItemIconLook look(ZTItemIconKind kind, const IDatabaseObject &record, bool disabled,
                    const ThemeData &theme, std::optional<QColor> color = std::nullopt);
// Draws the look centred in the box, dimmed when inert.
void paint(QPainter &painter, const QRectF &box, const ZTItemIconLook &look, double iconSize = 20);
// Draws the icon centred in the box as ZTIconPainter does, from a pixmap made once per icon,
// colour, size and pixel ratio: an icon of the icon font is text shaped at every draw, which
// costs a list's rows more than the rest of their painting.
void paintIcon(QPainter &painter, const QRectF &box, ZTIcons icon, const QColor &color,
               double size);
} // namespace ZTItemIcons

// An item icon as a control of 24 by 24 for a single record.
class ZTItemIcon : public QWidget
{
    Q_OBJECT
public:
    ZTItemIcon(ZTItemIconKind kind, std::shared_ptr<const IDatabaseObject> record,
               std::function<void()> onTap, bool disabled = false,
               std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr);
    ~ZTItemIcon() override;
    ZTItemIconLook look() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZTItemIconKind m_kind;
    std::shared_ptr<const IDatabaseObject> m_record;
    std::function<void()> m_onTap;
    bool m_disabled;
    std::optional<QColor> m_color;
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
};

class ZTItemDeleteIcon final : public ZTItemIcon
{
    Q_OBJECT
public:
    ZTItemDeleteIcon(std::shared_ptr<const IDatabaseObject> record, std::function<void()> onTap,
                     std::optional<QColor> color = std::nullopt, QWidget *parent = nullptr)
        : ZTItemIcon(ZTItemIconKind::remove, std::move(record), std::move(onTap), false, color,
                     parent)
    {}
};

class ZTItemEditIcon final : public ZTItemIcon
{
    Q_OBJECT
public:
    ZTItemEditIcon(std::shared_ptr<const IDatabaseObject> record, std::function<void()> onTap,
                   bool disabled = false, std::optional<QColor> color = std::nullopt,
                   QWidget *parent = nullptr)
        : ZTItemIcon(ZTItemIconKind::edit, std::move(record), std::move(onTap), disabled, color,
                     parent)
    {}
};

class ZTItemDuplicateIcon final : public ZTItemIcon
{
    Q_OBJECT
public:
    ZTItemDuplicateIcon(std::shared_ptr<const IDatabaseObject> record, std::function<void()> onTap,
                        bool disabled = false, QWidget *parent = nullptr)
        : ZTItemIcon(ZTItemIconKind::duplicate, std::move(record), std::move(onTap), disabled,
                     std::nullopt, parent)
    {}
};

class ZTItemInfoIcon final : public ZTItemIcon
{
    Q_OBJECT
public:
    ZTItemInfoIcon(std::shared_ptr<const IDatabaseObject> record, std::function<void()> onTap,
                   QWidget *parent = nullptr)
        : ZTItemIcon(ZTItemIconKind::info, std::move(record), std::move(onTap), false, std::nullopt,
                     parent)
    {}
};

} // namespace zt
