#include "widgets/drawer/zt_drawer_menu.h"

#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include "core/apps/zt_applications_store.h"

#include "pkg_colors/extensions/color_extension.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace zt {

namespace {

constexpr int kArrowWidth = 10;
constexpr int kSubRowsLeft = 10;

// A box of fixed width holding one control centred.
QWidget *centredBox(QWidget *child, int width, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedWidth(width);
    auto *layout = tightRow(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

class ZTFilledBox final : public QWidget
{
public:
    ZTFilledBox(QColor color, QWidget *parent)
        : QWidget(parent)
        , m_color(color)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// An entry's icon in its colour; with its label as tooltip in the icons-only form.
QWidget *itemIcon(ZTIcons icon, const QColor &color, const ZTTextProvider &label, bool iconsOnly)
{
    QWidget *widget = new ZTIcon(icon, color, 24);
    return iconsOnly ? new ZTTooltip(label, widget) : widget;
}

// An entry's label; bold when its entry is selected.
QWidget *itemLabel(const ZTTextProvider &label, const QColor &color, bool selected)
{
    return new ZTLabel(
        label, ViewType::form,
        {.style = ZTTextStyle{.color = color,
                              .fontSize = std::nullopt,
                              .fontWeight = selected ? std::optional(700) : std::nullopt}});
}

} // namespace

std::optional<ZTDrawerSubMenuItem> ZTDrawerSubMenuItem::render(ZTIcons icon, ZTApplicationInfo info,
                                                               ZTTextProvider label,
                                                               ZTDrawerTap onTap, bool visible)
{
    if (!visible)
        return std::nullopt;
    return ZTDrawerSubMenuItem{icon, std::move(info), std::move(label), std::move(onTap)};
}

std::optional<ZTDrawerMenuItem> ZTDrawerMenuItem::render(ZTIcons icon, ZTApplicationInfo info,
                                                         ZTTextProvider label, ZTDrawerTap onTap,
                                                         bool visible,
                                                         QList<ZTDrawerSubMenuItem> subMenuItems,
                                                         std::function<QWidget *()> labelControl)
{
    if (!visible)
        return std::nullopt;
    return ZTDrawerMenuItem{icon,
                            std::move(info),
                            std::move(label),
                            std::move(onTap),
                            std::move(subMenuItems),
                            std::move(labelControl)};
}

ZTDrawerItemColors ZTDrawerItemColors::current()
{
    const ZTDrawerLook look = ZTDrawerLook::of(ThemeQt::current());
    ZTDrawerItemColors colors;
    colors.foreground = look.foreground;
    colors.arrow = look.foreground;
    colors.selectedForeground = look.selectedForeground;
    colors.selectedBackground = look.selectedBackground;
    colors.subItemBackground = look.subItemBackground;
    return colors;
}

ZTDrawerColumn::ZTDrawerColumn(int panelWidth, QWidget *parent)
    : QWidget(parent)
    , m_panelWidth(panelWidth)
{}

void ZTDrawerColumn::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(QRect(0, 0, m_panelWidth, height()),
                            ZTDrawerLook::of(ThemeQt::current()).panel);
}

ZTDrawerChoiceRow::ZTDrawerChoiceRow(Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
{
    setFixedSize(m_settings.width, m_settings.height);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 1); // the bottom line
    row->setSpacing(0);
    if (m_settings.iconsOnly) {
        if (m_settings.icon) {
            m_iconBox = centredBox(m_settings.icon, m_settings.width, this);
            row->addWidget(m_iconBox);
        }
        if (m_settings.label)
            row->addWidget(m_settings.label, 1);
        return;
    }
    if (m_settings.icon) {
        m_iconBox = centredBox(m_settings.icon, m_settings.width / 4, this);
        row->addWidget(m_iconBox);
    }
    if (m_settings.label)
        row->addWidget(m_settings.label, 1);
    else
        row->addStretch(1);
    if (m_settings.arrow) {
        m_arrowBox = centredBox(m_settings.arrow, m_settings.width / 5, this);
        row->addWidget(m_arrowBox);
    }
}

void ZTDrawerChoiceRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_settings.background)
        painter.fillRect(rect(), *m_settings.background);
    // A row made or moved under the pointer may hear an enter and no leave: the pointer is
    // asked where it is now.
    m_hoverPainted = m_hovered && rect().contains(mapFromGlobal(QCursor::pos()));
    if (m_hoverPainted)
        painter.fillRect(rect(), m_settings.highlightColor);
    painter.fillRect(QRect(0, height() - 1, width(), 1), m_settings.borderColor);
}

void ZTDrawerChoiceRow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void ZTDrawerChoiceRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_settings.onTap)
        m_settings.onTap();
}

bool ZTDrawerChoiceRow::event(QEvent *event)
{
    // After such a stale enter, the pointer's coming brings no second one: its moves repaint
    // the row whenever what it shows differs.
    if (event->type() == QEvent::HoverMove) {
        const bool inside =
            rect().contains(static_cast<QHoverEvent *>(event)->position().toPoint());
        m_hovered = m_hovered || inside;
        if (inside != m_hoverPainted)
            update();
    }
    return QWidget::event(event);
}

void ZTDrawerChoiceRow::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ZTDrawerChoiceRow::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

ZTDrawerArrow::ZTDrawerArrow(QColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZTDrawerArrow::paintEvent(QPaintEvent *)
{
    const double w = width();
    const double h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.moveTo(0, h / 2);
    fill.lineTo(w, 0);
    fill.lineTo(w, h);
    fill.closeSubpath();
    painter.fillPath(fill, m_color);
    QPainterPath sides;
    sides.moveTo(w, 0);
    sides.lineTo(0, h / 2);
    sides.lineTo(w, h);
    painter.strokePath(sides, QPen(m_color, 1));
}

ZTDrawerMenu::ZTDrawerMenu(ZTDrawerMenuSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(std::move(settings))
    , m_items(m_settings.items)
    , m_positions(4, 0.0)
{
    setFixedWidth(m_settings.size.width());
    build();
    attachModel();
    whenPlaced(this, [this] { attachModel(); });
}

bool ZTDrawerMenu::iconsOnly() const
{
    return m_model && m_model->iconsOnly();
}

QColor ZTDrawerMenu::borderColor() const
{
    const auto *ext = ThemeQt::current().extension<ZTDrawerMenuThemeExtension>();
    if (ext && ext->borderColor)
        return *ext->borderColor;
    return m_settings.borderColor.value_or(ZTDrawerLook::of(ThemeQt::current()).border);
}

QColor ZTDrawerMenu::panelColor() const
{
    const auto *ext = ThemeQt::current().extension<ZTDrawerMenuThemeExtension>();
    const QColor panel = ZTDrawerLook::of(ThemeQt::current()).panel;
    if (ext && ext->backgroundColor)
        return panel;
    return m_settings.backgroundColor.value_or(panel);
}

bool ZTDrawerMenu::isSelected(const QString &uniqueTag) const
{
    if (uniqueTag.isEmpty() || !m_store)
        return false;
    const int active = m_store->activeIndex();
    if (active < 0 || active >= m_store->tabs().size())
        return false;
    return m_store->tabs().at(active)->info.uniqueTag() == uniqueTag;
}

bool ZTDrawerMenu::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // After the first frame the header has its laid-out box.
        QTimer::singleShot(0, this, [this] { getPositions(); });
        break;
    case QEvent::LanguageChange:
        refresh();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ZTDrawerMenu::attachModel()
{
    ZTScaffoldModel *model = ZTScaffoldModel::above(this);
    ZTApplicationsStore *store = m_settings.applications;
    if (model == m_model && store == m_store)
        return;
    disconnect(m_storeConnection);
    m_store = store;
    if (m_store)
        m_storeConnection = connect(m_store, &ZTChangeNotifier::changed, this, [this] {
            // The store notifies inside the changing call: redraw after it.
            QTimer::singleShot(0, this, [this] { refresh(); });
        });
    disconnect(m_modelConnection);
    m_model = model;
    if (m_model) {
        m_modelConnection = connect(m_model, &ZTChangeNotifier::changed, this, [this] {
            refresh();
            QTimer::singleShot(0, this, [this] { getPositions(); });
        });
    }
    refresh();
}

void ZTDrawerMenu::build()
{
    const int w = m_settings.size.width();
    const int h = m_settings.size.height();
    setFixedHeight(h);
    m_main = new ZTFilledBox(panelColor(), this);
    m_main->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_main->setGeometry(0, 0, w / 2, h);
    int headerHeight = 0;
    if (m_settings.header) {
        m_settings.header->setParent(m_main);
        headerHeight = m_settings.header->sizeHint().height();
        // The panel's title colour; a header with a colour of its own (a style sheet) keeps it.
        QPalette palette = m_settings.header->palette();
        palette.setColor(QPalette::WindowText, ZTDrawerLook::of(ThemeQt::current()).title);
        m_settings.header->setPalette(palette);
        m_settings.header->setGeometry(0, 0, w / 2, headerHeight);
    }
    m_list = new QScrollArea(m_main);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setGeometry(0, headerHeight, w / 2, qMax(0, h - headerHeight));
    m_list->viewport()->setAutoFillBackground(false);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_openIndex = -1;
        getPositions();
    });
    m_border = new ZTFilledBox(m_settings.borderColor.value_or(QColor(Qt::gray)), this);
    m_border->setGeometry(w / 2 - 1, 0, 1, h);
    m_subPanel = new QWidget(this);
    m_subPanel->hide();
}

void ZTDrawerMenu::refresh()
{
    buildRows();
    buildSubPanel();
}

void ZTDrawerMenu::buildRows()
{
    const int w = m_settings.size.width() / 2;
    const int itemHeight = m_settings.itemHeight;
    const bool icons = iconsOnly();
    const ZTDrawerItemColors colors = ZTDrawerItemColors::current();
    const QColor border = borderColor();
    m_rows.clear();
    if (m_listBody)
        m_listBody->deleteLater();
    m_listBody = new QWidget;
    m_listBody->setFixedSize(w, int(m_items.size()) * itemHeight);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const ZTDrawerMenuItem &item = m_items[i];
        const bool selected = isSelected(item.info.uniqueTag());
        const QColor foreground = selected ? colors.selectedForeground : colors.foreground;
        QWidget *icon = new ZTIcon(item.icon, foreground, 24);
        if (icons)
            icon = new ZTTooltip(item.label, icon);
        QWidget *label = nullptr;
        if (!icons) {
            label =
                item.labelControl
                    ? item.labelControl()
                    : new ZTLabel(item.label, ViewType::form,
                                  {.style = ZTTextStyle{.color = foreground,
                                                        .fontSize = std::nullopt,
                                                        .fontWeight = selected ? std::optional(700)
                                                                               : std::nullopt}});
        }
        QWidget *arrow = item.hasArrow() && !icons
                             ? new ZTIcon(ZTControlIcons::arrowRight, colors.foreground, 24)
                             : nullptr;
        const int index = int(i);
        auto *row = new ZTDrawerChoiceRow(
            {.onTap = [this, index] { onItemTap(index); },
             .icon = icon,
             .label = label,
             .arrow = arrow,
             .background = selected ? std::optional(colors.selectedBackground) : std::nullopt,
             .highlightColor = m_settings.highlightColor,
             .borderColor = border,
             .width = w,
             .height = itemHeight,
             .iconsOnly = icons},
            m_listBody);
        row->move(0, index * itemHeight);
        m_rows << row;
    }
    const int scroll = m_list->verticalScrollBar()->value();
    m_list->setWidget(m_listBody);
    // The scroll area fills its widget with the window colour: the panel shows through instead.
    m_listBody->setAutoFillBackground(false);
    m_list->verticalScrollBar()->setValue(scroll);
}

void ZTDrawerMenu::buildSubPanel()
{
    m_subRows.clear();
    m_arrow = nullptr;
    const QObjectList previous = m_subPanel->children();
    qDeleteAll(previous);
    if (m_openIndex < 0 || m_openIndex >= m_items.size() || !m_items[m_openIndex].hasArrow()) {
        m_subPanel->hide();
        return;
    }
    const ZTDrawerMenuItem &item = m_items[m_openIndex];
    const int w = m_settings.size.width() / 2;
    const int h = m_settings.size.height();
    const int itemHeight = m_settings.itemHeight;
    const int panelHeight = itemHeight * int(item.subMenuItems.size());
    const double top = m_openIndex < m_positions.size() ? m_positions[m_openIndex] : 0;
    const bool overflows = panelHeight > h - top;
    const int shift = overflows ? panelHeight - itemHeight : 0;
    const bool icons = iconsOnly();
    const ZTDrawerItemColors colors = ZTDrawerItemColors::current();
    const QColor border = m_settings.borderColor.value_or(QColor(Qt::gray));

    const int rowsWidth = w - kSubRowsLeft;
    for (qsizetype i = 0; i < item.subMenuItems.size(); ++i) {
        const ZTDrawerSubMenuItem &sub = item.subMenuItems[i];
        const bool selected = isSelected(sub.info.uniqueTag());
        const QColor foreground = selected ? colors.selectedForeground : colors.foreground;
        auto *content = new QWidget;
        auto *layout = tightRow(content);
        layout->addSpacing(icons ? 15 : 20);
        layout->addWidget(itemIcon(sub.icon, foreground, sub.label, icons));
        if (!icons) {
            layout->addSpacing(20);
            layout->addWidget(itemLabel(sub.label, foreground, selected), 1);
        }
        layout->addStretch(icons ? 1 : 0);
        const int subIndex = int(i);
        const int index = m_openIndex;
        auto *row = new ZTDrawerChoiceRow(
            {.onTap = [this, index, subIndex] { onSubMenuItemTap(index, subIndex); },
             .label = content,
             .background = selected ? colors.selectedBackground : colors.subItemBackground,
             .highlightColor = m_settings.highlightColor,
             .borderColor = borderColor(),
             .width = rowsWidth,
             .height = itemHeight},
            m_subPanel);
        row->move(kSubRowsLeft, subIndex * itemHeight);
        m_subRows << row;
    }
    // The frame of lines around the sub-rows.
    const QRect rows(kSubRowsLeft, 0, rowsWidth, panelHeight);
    (new ZTFilledBox(border, m_subPanel))->setGeometry(rows.left(), 0, rows.width(), 1);
    (new ZTFilledBox(border, m_subPanel))
        ->setGeometry(rows.left(), panelHeight - 1, rows.width(), 1);
    (new ZTFilledBox(border, m_subPanel))->setGeometry(rows.left(), 0, 1, panelHeight);
    (new ZTFilledBox(border, m_subPanel))->setGeometry(rows.right(), 0, 1, panelHeight);
    const QColor arrowColor = [&] {
        const auto *ext = ThemeQt::current().extension<ZTDrawerMenuThemeExtension>();
        if (ext && ext->backgroundColor)
            return *ext->backgroundColor;
        return m_settings.arrowColor.value_or(ZTDrawerLook::of(ThemeQt::current()).panel);
    }();
    m_arrow = new ZTDrawerArrow(arrowColor, m_subPanel);
    m_arrow->setGeometry(0, shift, kArrowWidth, itemHeight);

    m_subPanelTarget = QRect(w, qRound(top) - shift, w, panelHeight);
    const bool wasShown = m_subPanel->isVisible() && m_previousIndex >= 0;
    m_subPanel->resize(m_subPanelTarget.size());
    m_subPanel->show();
    m_subPanel->raise();
    for (QObject *child : m_subPanel->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child))
            widget->show();
    }
    if (wasShown && m_settings.subPanelMs > 0 && m_subPanel->pos() != m_subPanelTarget.topLeft()) {
        auto *move = new QPropertyAnimation(m_subPanel, "pos", m_subPanel);
        move->setDuration(m_settings.subPanelMs);
        move->setEndValue(m_subPanelTarget.topLeft());
        move->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        m_subPanel->move(m_subPanelTarget.topLeft());
    }
}

void ZTDrawerMenu::getPositions()
{
    if (!m_settings.header || !m_settings.header->isVisible())
        return;
    const double headerHeight = m_settings.header->height();
    m_positions.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_positions << headerHeight + double(i) * m_settings.itemHeight;
    buildSubPanel();
    update();
}

void ZTDrawerMenu::openSubDrawer(int index)
{
    m_previousIndex = m_openIndex;
    m_openIndex = index == m_openIndex ? -1 : index;
    buildSubPanel();
}

void ZTDrawerMenu::closeSubDrawer()
{
    if (m_openIndex >= 0)
        openSubDrawer(m_openIndex);
}

void ZTDrawerMenu::onItemTap(int index)
{
    const ZTDrawerMenuItem item = m_items.value(index);
    if (item.hasArrow()) {
        openSubDrawer(index);
        return;
    }
    QPointer<ZTDrawerMenu> self(this);
    if (item.onTap)
        item.onTap(item.info);
    if (self)
        openSubDrawer(m_openIndex); // closes an open sub-panel
}

void ZTDrawerMenu::onSubMenuItemTap(int index, int subIndex)
{
    const ZTDrawerSubMenuItem sub = m_items.value(index).subMenuItems.value(subIndex);
    QPointer<ZTDrawerMenu> self(this);
    if (sub.onTap)
        sub.onTap(sub.info);
    if (self)
        closeSubDrawer();
}

} // namespace zt
