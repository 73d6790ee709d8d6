#pragma once

#include "core/apps/zt_application_info.h"

#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace zt {

class ZTApplicationsStore;
class ZTScaffoldModel;

// A sub-entry of a drawer entry.
using ZTDrawerTap = std::function<void(const ZTApplicationInfo &info)>;

// A sub-entry of a drawer entry.
struct ZTDrawerSubMenuItem
{
    ZTIcons icon = ZTControlIcons::menu;
    ZTApplicationInfo info; // the application it opens; an empty tag for an action
    ZTTextProvider label;
    ZTDrawerTap onTap;

    // Nothing when not visible. A tap calls onTap with the info.
    static std::optional<ZTDrawerSubMenuItem> render(ZTIcons icon, ZTApplicationInfo info,
                                                     ZTTextProvider label, ZTDrawerTap onTap,
                                                     bool visible);
};

// An entry of the drawer menu: an application to open (its unique tag names it) or an action
// of an application (no tag, never highlighted); with sub-entries it opens a second panel.
struct ZTDrawerMenuItem
{
    ZTIcons icon = ZTControlIcons::menu;
    ZTApplicationInfo info;
    ZTTextProvider label;
    ZTDrawerTap onTap;
    QList<ZTDrawerSubMenuItem> subMenuItems;
    std::function<QWidget *()> labelControl = {}; // replaces the label when given

    bool hasArrow() const { return !subMenuItems.isEmpty(); }

    // Nothing when not visible. A tap calls onTap with the info.
    static std::optional<ZTDrawerMenuItem> render(ZTIcons icon, ZTApplicationInfo info,
                                                  ZTTextProvider label, ZTDrawerTap onTap,
                                                  bool visible,
                                                  QList<ZTDrawerSubMenuItem> subMenuItems = {},
                                                  std::function<QWidget *()> labelControl = {});
};

// The colours an entry takes from the theme's drawer look (ZTDrawerLook).
struct ZTDrawerItemColors
{
    QColor foreground, arrow, selectedForeground, selectedBackground, subItemBackground;
    static ZTDrawerItemColors current();
};

// The column a drawer menu stands in: the panel's colour down its whole height in the width of the
// menu's own half, nothing beside it, so that the page stays in sight (under the scrim) where no
// sub-panel is open.
class ZTDrawerColumn final : public QWidget
{
public:
    ZTDrawerColumn(int panelWidth, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_panelWidth;
};

// One row of the menu: an icon box, the label and an arrow box over a bottom line; tapping it
// runs the tap, hovering shows the highlight colour. A selected row lies on the selected
// background.
class ZTDrawerChoiceRow final : public QWidget
{
public:
    struct Settings
    {
        std::function<void()> onTap;
        QWidget *icon = nullptr;
        QWidget *label = nullptr;
        QWidget *arrow = nullptr;
        std::optional<QColor> background = std::nullopt;
        QColor highlightColor;
        QColor borderColor;
        int width = 0;
        int height = 56;
        bool iconsOnly = false;
    };
    explicit ZTDrawerChoiceRow(Settings settings, QWidget *parent = nullptr);

    QWidget *iconBox() const { return m_iconBox; }
    QWidget *label() const { return m_settings.label; }
    QWidget *arrowBox() const { return m_arrowBox; }
    std::optional<QColor> background() const { return m_settings.background; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    Settings m_settings;
    QWidget *m_iconBox = nullptr;
    QWidget *m_arrowBox = nullptr;
    bool m_hovered = false;
    bool m_hoverPainted = false;
};

// The small triangle that points left at the entry whose sub-panel is open.
class ZTDrawerArrow final : public QWidget
{
public:
    explicit ZTDrawerArrow(QColor color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

struct ZTDrawerMenuSettings
{
    QWidget *header = nullptr;
    QList<ZTDrawerMenuItem> items = {};
    std::optional<QColor> backgroundColor = std::nullopt;
    std::optional<QColor> arrowColor = std::nullopt;
    std::optional<QColor> borderColor = std::nullopt;
    QColor highlightColor = QColor::fromRgba(0xFFCFD8DC);
    int itemHeight = 56;
    QSize size = {500, 768};
    int subPanelMs = 200; // the sub-panel's move
    // Whose active tab's entry is highlighted (the context's); none: no entry is.
    ZTApplicationsStore *applications = nullptr;
};

// The two-level side menu: the entries in the left half, an entry's sub-entries in a panel in
// the right half, level with the entry (moved up where it would overflow the bottom), an arrow
// pointing at it. The entry of the active tab's application (of the applications store it is
// given) is highlighted. In the icons-only form of a fixed drawer only icons show, labels as
// tooltips.
class ZTDrawerMenu final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTDrawerMenu(ZTDrawerMenuSettings settings, QWidget *parent = nullptr);

    // The top of each entry from the top of the menu: header height + i × item height.
    const QList<double> &positions() const { return m_positions; }
    int openIndex() const { return m_openIndex; }
    bool iconsOnly() const;

    // Opens entry i's sub-panel, or closes it when it is the open one.
    void openSubDrawer(int index);
    void closeSubDrawer();
    void getPositions();
    // Draws the rows again.
    void refresh();

    QWidget *mainPanel() const { return m_main; }
    QScrollArea *list() const { return m_list; }
    QWidget *borderLine() const { return m_border; }
    const QList<ZTDrawerChoiceRow *> &rows() const { return m_rows; }
    QWidget *subPanel() const { return m_subPanel; }
    const QList<ZTDrawerChoiceRow *> &subRows() const { return m_subRows; }
    ZTDrawerArrow *arrow() const { return m_arrow; }
    // Where the open sub-panel goes (its animation ends there).
    QRect subPanelTarget() const { return m_subPanelTarget; }

    QSize sizeHint() const override { return m_settings.size; }

protected:
    bool event(QEvent *event) override;

private:
    void attachModel();
    void build();
    void buildRows();
    void buildSubPanel();
    void onItemTap(int index);
    void onSubMenuItemTap(int index, int subIndex);
    QColor borderColor() const;
    QColor panelColor() const;
    bool isSelected(const QString &uniqueTag) const;

    ZTDrawerMenuSettings m_settings;
    QList<ZTDrawerMenuItem> m_items;
    QPointer<ZTScaffoldModel> m_model;
    QPointer<ZTApplicationsStore> m_store;
    QMetaObject::Connection m_modelConnection;
    QMetaObject::Connection m_storeConnection;
    QList<double> m_positions;
    int m_openIndex = -1;
    int m_previousIndex = 0;
    QWidget *m_main = nullptr;
    QScrollArea *m_list = nullptr;
    QWidget *m_listBody = nullptr;
    QWidget *m_border = nullptr;
    QList<ZTDrawerChoiceRow *> m_rows;
    QWidget *m_subPanel = nullptr;
    QList<ZTDrawerChoiceRow *> m_subRows;
    ZTDrawerArrow *m_arrow = nullptr;
    QRect m_subPanelTarget;
};

} // namespace zt
