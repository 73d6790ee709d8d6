/*
 * Builds the drawer menu and the floating edit button of a list tab and turns a chosen entry into
 * one of the tab's flows. The state's gates decide which entries show, and render() compares them
 * with the last ones, marking the menu as pending when they differ. showPending() does the
 * building, at once for a visible drawer and otherwise when it is next shown or asked for. start()
 * must follow the constructor once the tab's state, flows and extension exist, as it connects
 * their signals and renders for the first time.
 */
#include "application/applications/admin/zt_list_app_drawer_panel.h"

#include "application/applications/admin/zt_list_app.h"
#include "application/applications/admin/zt_list_app_extension.h"
#include "application/l10n/application_text.h"
#include "core/admin/zt_list_app_flows.h"
#include "core/admin/zt_list_app_state.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace zt_list_app_drawer {

// A row sets either label or counted: showPending() falls back to counted when label is null, so a
// row with neither would have no text.
struct EntryRow
{
    ZTListAppEntry entry;
    ZTIcons icon;
    QString (ApplicationText::*label)() const;
    QString (*counted)() = nullptr; // a label of a counted text
};

QString metadataLabel()
{
    return ApplicationText::current().metadata(1);
}

// The connectors' entries are the plural record words.
QString usersLabel()
{
    return ApplicationText::current().user(2);
}

QString userGroupsLabel()
{
    return ApplicationText::current().userGroup(2);
}

// The drawer's entries in menu order; the gates decide which show.
const QList<EntryRow> &entryRows()
{
    static const QList<EntryRow> rows{
        {ZTListAppEntry::edit, ZTControlIcons::edit, &ApplicationText::drawerEdit},
        {ZTListAppEntry::add, ZTControlIcons::add, &ApplicationText::add},
        {ZTListAppEntry::duplicate, ZTFileIcons::copy, &ApplicationText::drawerDuplicate},
        {ZTListAppEntry::metadata, ZTAppIcons::metadata, nullptr, &metadataLabel},
        {ZTListAppEntry::users, ZTAppIcons::users, nullptr, &usersLabel},
        {ZTListAppEntry::userGroups, ZTAppIcons::userGroup, nullptr, &userGroupsLabel},
        {ZTListAppEntry::remove, ZTFileIcons::trash, &ApplicationText::drawerDelete},
        {ZTListAppEntry::jsonExport, ZTFileIcons::export_, &ApplicationText::buttonExport},
    };
    return rows;
}

// A new entry needs a case here, a row in entryRows() and a case in run(). Without the case here
// it falls through to false and stays hidden.
bool gateOf(const ZTListAppState &state, ZTListAppEntry entry)
{
    switch (entry) {
    case ZTListAppEntry::edit:
        return state.shouldRenderEdit();
    case ZTListAppEntry::add:
        return state.shouldRenderAdd();
    case ZTListAppEntry::duplicate:
        return state.shouldRenderDuplicate();
    case ZTListAppEntry::metadata:
        return state.shouldRenderMetadata();
    case ZTListAppEntry::users:
        return state.shouldRenderUsers();
    case ZTListAppEntry::userGroups:
        return state.shouldRenderUserGroups();
    case ZTListAppEntry::remove:
        return state.shouldRenderDelete();
    case ZTListAppEntry::jsonExport:
        return state.shouldRenderExport();
    }
    return false;
}

// The header: the caption centred in the on-secondary colour on the secondary colour over a
// black line, as high as the menu places its first entry below it.
class CaptionHeader final : public QLabel
{
public:
    explicit CaptionHeader(const QString &caption)
        : QLabel(caption)
    {
        const ThemeData &theme = ThemeQt::current();
        setObjectName(QStringLiteral("listAppDrawerHeader"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFixedHeight(ZTListAppDrawerPanel::kDrawerHeaderHeight);
        // A style sheet, not the palette: the drawer menu gives its header the panel's title
        // colour, which on a light secondary colour (Porvelt's) left the caption unreadable.
        setStyleSheet(
            QStringLiteral("QLabel#listAppDrawerHeader { color: %1; background: %2; }")
                .arg(theme.colorScheme.onSecondary.name(), theme.colorScheme.secondary.name()));
        QFont font = this->font();
        font.setPixelSize(16);
        setFont(font);
    }

    QSize sizeHint() const override
    {
        return {QLabel::sizeHint().width(), ZTListAppDrawerPanel::kDrawerHeaderHeight};
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        // Drawn after the label, whose background would otherwise cover it. In a header 50 pixels
        // high the line is row 49.
        painter.fillRect(QRect(0, height() - 1, width(), 1), Qt::black);
    }
};

} // namespace zt_list_app_drawer

ZTListAppDrawerPanel::ZTListAppDrawerPanel(ZTListApp &screen)
    : QObject(&screen)
    , m_screen(screen)
{
    m_panel = new ZTDrawerColumn(kDrawerWidth / 2, &screen);
    m_panel->setObjectName(QStringLiteral("listAppDrawer"));
    tightColumn(m_panel);

    m_fabs = new QWidget(&screen);
    auto *row = new QHBoxLayout(m_fabs);
    row->setContentsMargins(0, 0, 0, 0);
    // The button's handler is guarded because the button belongs to the screen's widgets, and the
    // tab deletes this object before its frame.
    QPointer<ZTListAppDrawerPanel> self(this);
    m_editFab = new ZTEditFab({.onPressed =
                                   [self] {
                                       if (self)
                                           self->run(ZTListAppEntry::edit);
                                   }},
                              m_fabs);
    row->addWidget(m_editFab);
    m_fabs->hide();
}

void ZTListAppDrawerPanel::start()
{
    ZTListAppState *state = &m_screen.state();
    for (const auto aspect : {&ZTListAppState::selectionChanged, &ZTListAppState::settingsChanged,
                              &ZTListAppState::selectedUserChanged})
        connect(state, aspect, this, [this] { render(); });
    connect(&m_screen.flows(), &ZTListAppFlows::busyChanged, this, [this] { render(); });
    if (ZTListAppExtension *extension = m_screen.extension())
        connect(extension, &ZTListAppExtension::drawerChanged, this, [this] { render(); });
    // Catches up on a menu that became pending while the drawer was closed.
    whenPlaced(m_panel, [this] { showPending(); }, {.onShow = true});
    render();
}

QList<ZTListAppEntry> ZTListAppDrawerPanel::entries() const
{
    QList<ZTListAppEntry> shown;
    for (const zt_list_app_drawer::EntryRow &row : zt_list_app_drawer::entryRows()) {
        if (zt_list_app_drawer::gateOf(m_screen.state(), row.entry))
            shown.append(row.entry);
    }
    return shown;
}

void ZTListAppDrawerPanel::run(ZTListAppEntry entry)
{
    ZTTracerMixin::trace(logger(), QString::number(int(entry)));
    // Closed before the flow begins, so a dialog the flow asks for does not open over the drawer.
    // The flows are left to run detached; run() returns without knowing how they end.
    m_screen.closeDrawer();
    ZTListAppFlows &flows = m_screen.flows();
    switch (entry) {
    case ZTListAppEntry::edit:
        detach(flows.edit(), "editing the selection");
        break;
    case ZTListAppEntry::add:
        detach(flows.add(), "adding a record");
        break;
    case ZTListAppEntry::duplicate:
        detach(flows.duplicate(), "duplicating a record");
        break;
    case ZTListAppEntry::metadata:
        detach(flows.metadata(), "connecting metadata");
        break;
    case ZTListAppEntry::users:
        detach(flows.users(), "connecting users");
        break;
    case ZTListAppEntry::userGroups:
        detach(flows.userGroups(), "connecting user groups");
        break;
    case ZTListAppEntry::remove:
        detach(flows.deleteSelected(), "deleting the selection");
        break;
    case ZTListAppEntry::jsonExport:
        detach(flows.jsonExport(), "the JSON export");
        break;
    }
}

void ZTListAppDrawerPanel::retranslate()
{
    // Forced, since the entries and so the shape can be the same in another language, while the
    // header's caption was fixed when the menu was made.
    render(true);
}

void ZTListAppDrawerPanel::render(bool force)
{
    using namespace zt_list_app_drawer;
    // Comes before the comparison because the button shows a count: going from 1 to 3 selected
    // records may leave the entries alike but must still change the button.
    renderFab();
    const QList<ZTListAppEntry> shown = entries();
    QStringList shape;
    for (const ZTListAppEntry entry : shown)
        shape << QString::number(int(entry));
    // With edit and remove shown, the shape so far is their two enum numbers in menu order. An
    // extension whose items change must change its drawerShape() too, or the old menu stays.
    if (const ZTListAppExtension *extension = m_screen.extension())
        shape << extension->drawerShape();
    if (!force && m_shape == shape)
        return;
    m_shape = std::move(shape);
    // A closed drawer makes its menu when it next shows: making one costs milliseconds of the
    // tab's opening, and the selection changes the entries while the drawer is closed.
    m_pending = true;
    if (m_panel->isVisible())
        showPending();
}

ZTDrawerMenu *ZTListAppDrawerPanel::menu()
{
    // Builds a pending menu even with the drawer closed, so the caller does not get an outdated
    // one.
    showPending();
    return m_menu;
}

void ZTListAppDrawerPanel::showPending()
{
    using namespace zt_list_app_drawer;
    // Clearing the flag first makes a second call, from menu() or from the panel being shown, do
    // nothing.
    if (!std::exchange(m_pending, false))
        return;
    // Asked anew, not taken from the shape, as the gates may have moved since render().
    const QList<ZTListAppEntry> shown = entries();
    QPointer<ZTListAppDrawerPanel> self(this);
    QList<ZTDrawerMenuItem> items;
    for (const EntryRow &row : entryRows()) {
        if (!shown.contains(row.entry))
            continue;
        const ZTListAppEntry entry = row.entry;
        const auto label = row.label;
        // The text is fetched whenever the provider is called, not here. Entries such as edit read
        // a member of the current texts; metadata, users and user groups go through their counted
        // function.
        ZTTextProvider text =
            label ? ZTTextProvider([label] { return (ApplicationText::current().*label)(); })
                  : ZTTextProvider(row.counted);
        if (std::optional<ZTDrawerMenuItem> item = ZTDrawerMenuItem::render(
                row.icon, {}, std::move(text),
                [self, entry](const ZTApplicationInfo &) {
                    if (self)
                        self->run(entry);
                },
                true))
            items << *item;
    }
    // An extension's list replaces the standard items altogether: an empty optional keeps them, an
    // empty list leaves the menu bare.
    if (ZTListAppExtension *extension = m_screen.extension()) {
        if (std::optional<QList<ZTDrawerMenuItem>> own = extension->drawerItems())
            items = std::move(*own);
    }
    QWidget *window = m_screen.window();
    // A window without a height yet, such as 0, gives 768; one of 900 gives 900.
    const int height = window && window->height() > 0 ? window->height() : 768;
    auto *menu = new ZTDrawerMenu({.header = new CaptionHeader(m_screen.caption(&m_screen)()),
                                   .items = items,
                                   .size = {kDrawerWidth, height},
                                   .applications = m_screen.context().applications},
                                  m_panel);
    // The cast relies on the constructor having given the panel its column through tightColumn().
    auto *column = static_cast<QVBoxLayout *>(m_panel->layout());
    if (m_menu)
        replaceLater(*column, m_menu, menu);
    else
        column->addWidget(menu);
    m_menu = menu;
}

void ZTListAppDrawerPanel::setSlideoutOpen(bool open)
{
    m_slideoutOpen = open;
    renderFab();
}

void ZTListAppDrawerPanel::renderFab()
{
    const ZTListAppState &s = m_screen.state();
    // The count and mode go in before isShown() is asked below, so its answer fits the present
    // selection.
    m_editFab->setCount(int(s.selectedRecordIds().size()));
    m_editFab->setMultipleSelect(s.multipleSelect());
    // An open slideout overrides the button's own answer, and the row around the button is hidden
    // with it.
    const bool shown = !m_slideoutOpen && m_editFab->isShown();
    m_editFab->setVisible(shown);
    m_fabs->setVisible(shown);
}

} // namespace zt
