#include "pkg_widgets/dropdown/zt_dropdown.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/dropdown/zt_dropdown_list.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

#include <cmath>

namespace zt {

namespace {

// A row of widgets, `gap` apart, at their natural widths from the left.
QWidget *row(std::initializer_list<QWidget *> items, int gap)
{
    auto *box = new QWidget;
    auto *layout = tightRow(box, gap);
    for (QWidget *item : items)
        layout->addWidget(item);
    layout->addStretch();
    return box;
}

ZTLabel *optionLabel(const ZTDropdownOption &option)
{
    const ZTTextProvider text =
        option.label ? option.label : ZTTextProvider([] { return QString(); });
    return new ZTLabel(text, ViewType::form, {.disabled = option.disabled, .softWrap = false});
}

// Deletes its entries before it goes: the menu would hand each entry back to its action, which
// moves it out of the menu's focus chain by walking the whole chain, once per entry.
class DropdownMenu final : public QMenu
{
public:
    ~DropdownMenu() override
    {
        for (QAction *action : actions()) {
            if (auto *shown = qobject_cast<QWidgetAction *>(action))
                delete shown->defaultWidget();
        }
    }

    void setList(ZTDropdownList *list) { m_list = list; }

protected:
    bool event(QEvent *event) override
    {
        // An entry's control grew after the menu measured it (a text that came later): the
        // menu measures its entries again and takes the new size.
        if (event->type() == QEvent::LayoutRequest && !actions().isEmpty()) {
            QActionEvent changed(QEvent::ActionChanged, actions().constFirst());
            actionEvent(&changed);
        }
        return QMenu::event(event);
    }

    // The keys go to the list, whoever has the focus: the menu takes the focus itself when its
    // window shows, after the list was given it.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_list || m_forwarding || event->key() == Qt::Key_Escape) {
            QMenu::keyPressEvent(event);
            return;
        }
        m_list->setFocus();
        // What the list leaves comes back here (its parent) and is the menu's.
        m_forwarding = true;
        QCoreApplication::sendEvent(m_list, event);
        m_forwarding = false;
    }

private:
    QPointer<ZTDropdownList> m_list;
    bool m_forwarding = false;
};

} // namespace

// ---------------------------------------------------------------------------------------------

ZTDropdownCheckboxRow::ZTDropdownCheckboxRow(ZTDropdownOption option, QWidget *parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_value(m_option.value.toBool())
{
    auto *layout = tightRow(this, static_cast<int>(std::lround(kGap)));
    m_box = new ZTCheckBox({.value = m_value,
                            .onChanged = [this](bool value) { setValue(value); },
                            .color = ThemeQt::current().colorScheme.primary});
    m_label = optionLabel(m_option);
    m_label->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_box);
    layout->addWidget(m_label);
    layout->addStretch();
}

bool ZTDropdownCheckboxRow::onLabel(const QPoint &pos) const
{
    return m_label->geometry().contains(pos);
}

void ZTDropdownCheckboxRow::setValue(bool value)
{
    if (m_option.disabled)
        return;
    m_value = value;
    m_box->setValue(value);
    if (m_option.onSelect)
        m_option.onSelect(QVariant(m_value));
}

void ZTDropdownCheckboxRow::mousePressEvent(QMouseEvent *event)
{
    // Presses beside the label belong to the entry: they choose it.
    if (event->button() == Qt::LeftButton && onLabel(event->position().toPoint()))
        event->accept();
    else
        event->ignore();
}

void ZTDropdownCheckboxRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onLabel(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    setValue(!m_value);
}

// ---------------------------------------------------------------------------------------------

ZTDropdownEntry::ZTDropdownEntry(ZTDropdownOption option, ZTDropdownMode mode, QMenu *menu,
                                 QAction *action)
    : m_option(std::move(option))
    , m_menu(menu)
    , m_action(action)
{
    m_content = makeContent(mode);
    m_ink = new ZTInkArea(m_content);
    m_ink->layout()->setContentsMargins(kPadding, 0, kPadding, 0);
    const QColor highlight = ThemeQt::current().highlightColor;
    m_ink->setLook({.hover = highlight, .pressed = highlight});
    // The same way as Enter in the menu.
    m_ink->setAction([action = QPointer<QAction>(action)] {
        if (action)
            action->trigger();
    });
    if (m_option.disabled)
        m_ink->setCursor(Qt::ArrowCursor);
    tightColumn(this)->addWidget(m_ink);
    setMinimumHeight(kHeight);
    // The menu is white in every theme: on the dark theme's light icons the menu's dark text
    // colour (the texts get it from the menu's style sheet).
    if (!ThemeQt::current().isLight())
        setProperty(ZTIconPainter::kInheritedIconColor, ZTDropdown::menuTextColor());
    if (menu)
        connect(menu, &QMenu::hovered, this, &ZTDropdownEntry::updateHighlight);
}

QWidget *ZTDropdownEntry::makeContent(ZTDropdownMode mode)
{
    QWidget *content = nullptr;
    // Drawn parts pass the pointer on to the entry, so that a click anywhere on it (a dimmed
    // part too) chooses it.
    bool passPointer = true;
    switch (mode) {
    case ZTDropdownMode::label:
        content = optionLabel(m_option);
        break;
    case ZTDropdownMode::checkbox:
        content = new ZTDropdownCheckboxRow(m_option);
        passPointer = false;
        break;
    case ZTDropdownMode::icon: {
        const std::optional<QColor> color =
            m_option.disabled ? std::optional<QColor>(ZTDropdown::inertColor()) : std::nullopt;
        content = row({new ZTIcon(m_option.icon.value_or(ZTControlIcons::close), color,
                                  ZTDropdown::kIconSize),
                       optionLabel(m_option)},
                      kGap);
        break;
    }
    case ZTDropdownMode::color: {
        const QString hex = QStringLiteral("#") + m_option.value.toString();
        content =
            row({new ZTLabel([hex] { return hex; }, ViewType::form), optionLabel(m_option)}, kGap);
        break;
    }
    case ZTDropdownMode::widget: {
        QWidget *control = m_option.content ? m_option.content() : nullptr;
        content = new ZTDisabled(control ? control : new ZTNothing, m_option.disabled);
        // An enabled control takes its own clicks; a dimmed one ignores the pointer.
        passPointer = m_option.disabled;
        break;
    }
    }
    if (passPointer)
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
    return content;
}

bool ZTDropdownEntry::isHighlighted() const
{
    return m_ink->isHovered() || (m_menu && m_menu->activeAction() == m_action);
}

void ZTDropdownEntry::updateHighlight()
{
    ZTInkArea::Look look = m_ink->look();
    const bool selected = m_menu && m_menu->activeAction() == m_action;
    look.fill = selected ? std::optional<QColor>(look.hover) : std::nullopt;
    m_ink->setLook(look);
}

// ---------------------------------------------------------------------------------------------

ZTDropdown::ZTDropdown(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    tightColumn(this);
    build();
}

ZTDropdown::~ZTDropdown()
{
    // The menu has no parent (a choice may delete this dropdown while the menu delivers it).
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
}

void ZTDropdown::setOptions(Options options)
{
    m_options = std::move(options);
    build();
}

bool ZTDropdown::isActive() const
{
    return !m_options.disabled && !m_options.options.isEmpty();
}

ZTIcon *ZTDropdown::iconFace() const
{
    return m_options.child ? nullptr : static_cast<ZTIcon *>(m_face);
}

QMenu *ZTDropdown::menu() const
{
    return m_menu && m_menu->isVisible() ? m_menu.data() : nullptr;
}

ZTDropdownList *ZTDropdown::list() const
{
    QMenu *open = menu();
    return open ? open->findChild<ZTDropdownList *>() : nullptr;
}

void ZTDropdown::build()
{
    QWidget *old = m_disabled;
    const bool active = isActive();
    if (m_options.child) {
        m_face = m_options.child;
    } else {
        auto *icon = new ZTIcon(
            m_options.icon, active ? std::nullopt : std::optional<QColor>(inertColor()), kIconSize);
        icon->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_face = icon;
    }
    m_ink = new ZTInkArea(m_face);
    QColor hover = ThemeQt::iconColor(ThemeQt::current());
    hover.setAlphaF(0.08F);
    QColor pressed = hover;
    pressed.setAlphaF(0.12F);
    ZTInkArea::Look look{.shape = m_options.child ? ZTInkArea::Shape::rectangle
                                                  : ZTInkArea::Shape::circle,
                         .hover = hover,
                         .pressed = pressed};
    m_ink->setLook(look);
    if (!m_options.child)
        m_ink->layout()->setContentsMargins(kIconPadding, kIconPadding, kIconPadding, kIconPadding);
    if (active)
        m_ink->setAction([this] { openMenu(); });
    QWidget *button = m_ink;
    m_tooltip = nullptr;
    if (m_options.tooltip) {
        m_tooltip = new ZTTooltip(m_options.tooltip, m_ink);
        button = m_tooltip;
    }
    m_disabled = new ZTDisabled(button, m_options.disabled);
    layout()->addWidget(m_disabled);
    setFocusPolicy(active ? Qt::StrongFocus : Qt::NoFocus);
    if (old) {
        // Possibly inside a click of the old tree.
        old->hide();
        old->deleteLater();
    }
}

QMenu *ZTDropdown::openMenu()
{
    if (!isActive())
        return nullptr;
    if (menu())
        return m_menu;
    auto *menu = new DropdownMenu;
    m_menu = menu;
    // The menu is a window of its own: a scope naming the dropdown's as upstream lets the
    // entries' controls read what the dropdown's tree provides.
    new ZTProvider(menu, ZTProvider::scopeOf(this));
    // White with dark text in both themes, framed so that it stands out on a white page.
    menu->setStyleSheet(QStringLiteral("QMenu { background-color: %1; border: 1px solid %3; }\n"
                                       "QMenu, QMenu QWidget { color: %2; }\n"
                                       "QMenu QListView { background-color: %1; border: none; }\n"
                                       // A long list's scroll bar, light on the white menu.
                                       "QMenu QScrollBar:vertical { background: %1; width: 10px; "
                                       "border: none; margin: 0; }\n"
                                       "QMenu QScrollBar::handle:vertical { background: %4; "
                                       "min-height: 24px; border-radius: 3px; margin: 2px; }\n"
                                       "QMenu QScrollBar::add-line, QMenu QScrollBar::sub-line "
                                       "{ height: 0; }\n"
                                       "QMenu QScrollBar::add-page, QMenu QScrollBar::sub-page "
                                       "{ background: none; }")
                            .arg(ThemeQt::css(menuColor()), ThemeQt::css(menuTextColor()),
                                 ThemeQt::css(menuBorderColor()),
                                 ThemeQt::css(QColor::fromRgba(0x61000000))));
    if (m_options.menuWidth)
        menu->setFixedWidth(*m_options.menuWidth);
    else
        menu->setMinimumWidth(minimumWidth() / 2);
    ZTDropdownList *list = nullptr;
    if (ZTDropdownList::suits(m_options.options.size(), m_options.mode)) {
        list = new ZTDropdownList(m_options.options, m_options.mode, menu);
        menu->setList(list);
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(list);
        menu->addAction(action);
    } else {
        for (const ZTDropdownOption &option : std::as_const(m_options.options)) {
            auto *action = new QWidgetAction(menu);
            action->setDefaultWidget(new ZTDropdownEntry(option, m_options.mode, menu, action));
            connect(action, &QAction::triggered, menu, [menu, option] {
                menu->hide();
                if (option.onSelect)
                    option.onSelect(option.value);
            });
            menu->addAction(action);
        }
    }
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(mapToGlobal(QPoint(0, height())));
    if (list)
        list->setFocus(); // the arrows, Enter and typed letters go to the list
    return menu;
}

void ZTDropdown::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (isActive() && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        openMenu();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

ZTDropdownSelectedItem::ZTDropdownSelectedItem(Options options, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = tightRow(this);
    layout->addWidget(new ZTDropdownArrow);
    const bool fixedWidth = options.maxWidth && *options.maxWidth > 0;
    if (options.content) {
        m_content = options.content;
        layout->addWidget(m_content);
    } else {
        const ZTTextProvider text =
            options.label ? options.label : ZTTextProvider([] { return QString(); });
        m_label =
            new ZTLabel(text, ViewType::form,
                        {.style = options.style,
                         .fadeOverflow = fixedWidth ? std::optional<bool>(true) : std::nullopt,
                         .softWrap = false,
                         .width = fixedWidth ? options.maxWidth : std::nullopt});
        layout->addWidget(m_label);
    }
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

ZTDropdownArrow::ZTDropdownArrow(QWidget *parent)
    : ZTIcon(ZTControlIcons::dropDown, std::nullopt, 24, parent)
{}

} // namespace zt
