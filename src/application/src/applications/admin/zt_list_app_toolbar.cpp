/*
 * Draws the toolbar above an administration list, with controls that follow the state, and passes
 * the user's choices back to it. On a state signal render() sums up what the bar depends on as a
 * list of strings, the shape, and builds a new bar only when this differs or the caller forces it.
 * The pager, page size select, user picker and extension controls can live longer than a bar: they
 * are moved out before the old one goes and placed into the next. The other controls are made anew
 * each time.
 */
#include "application/applications/admin/zt_list_app_toolbar.h"

#include "application/applications/admin/zt_list_app_extension.h"
#include "application/applications/admin/zt_list_app_parts.h"
#include "application/dialogs/zt_list_filter_edit_sheet.h"
#include "application/l10n/application_text.h"
#include "core/admin/zt_list_app_state.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/pickers/zt_user_picker.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_bars.h"

#include <QVBoxLayout>

namespace zt {

namespace zt_list_app_toolbar {

// Room the other controls leave, so that the pager sits at the end.
QWidget *spacer()
{
    auto *room = new QWidget();
    room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return room;
}

} // namespace zt_list_app_toolbar

ZTListAppToolbar::ZTListAppToolbar(const ZTComponentContext &context, ZTListAppState &state,
                                   const ZTListAppParts &parts, QWidget *parent,
                                   ZTListAppExtension *extension)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_parts(parts)
    , m_extension(extension)
{
    // The extension is asked once, before the first render() below, since renderBar() places these
    // controls into each new bar.
    if (extension) {
        for (QWidget *control : extension->toolbarControls(this))
            m_extraControls.append(control);
    }
    tightColumn(this);
    m_pager = new ZTDataPager(this);
    m_pager->hide();
    for (const auto aspect :
         {&ZTListAppState::settingsChanged, &ZTListAppState::selectedUserChanged})
        connect(&m_state, aspect, this, [this] { render(); });
    render();
}

ZTListAppToolbar::~ZTListAppToolbar() = default;

ZTUserPicker *ZTListAppToolbar::userPicker() const
{
    // isVisibleTo() looks at the picker relative to the toolbar, so it also holds in a tab that is
    // not on screen; a picker kept but hidden for lack of a chosen user counts as none.
    return m_picker && m_picker->isVisibleTo(this) ? m_picker.data() : nullptr;
}

QStringList ZTListAppToolbar::shapeNow() const
{
    const ZTListAppState &s = m_state;
    const auto *factories = m_context.dialogs;
    // The settings name has to stay first, as render() compares that position to see whether the
    // page size select must be replaced. A value the bar is to react to belongs in this list:
    // turning the list filter on changes the sixth string from 0 to 1, and so brings a bar with
    // the coloured icon.
    QStringList shape{s.cookieSettingsName(),
                      QString::number(int(s.viewType())),
                      QString::number(s.multipleSelect()),
                      QString::number(s.hasSelectedUser()),
                      QString::number(factories && factories->fieldSelect),
                      QString::number(s.listFilterActive())};
    for (const ViewType type : s.viewTypeChoices())
        shape << QString::number(int(type));
    for (const ZTListAppOptionRow &row : s.dropdownOptions(ApplicationText::current()))
        shape << row.label + u':' + QString::number(row.value);
    return shape;
}

void ZTListAppToolbar::render(bool force)
{
    // The user id is not part of the shape: going from user 5 to user 7 updates the kept picker
    // here and, with all else equal, leaves the bar as it is.
    if (m_picker && m_state.hasSelectedUser())
        m_picker->setSelectedUserId(m_state.selectedUserId());
    QStringList shape = shapeNow();
    if (m_bar && !force && shape == m_shape)
        return;
    // The page size is kept under the settings name, which the state learns as it starts.
    const bool newName = !m_shape.isEmpty() && m_shape.first() != shape.first();
    // Only after newName is worked out, which needs the old shape.
    m_shape = std::move(shape);
    QWidget *old = m_bar;
    if (old) {
        // Out of the old bar before it goes: these stay.
        m_pager->setParent(this);
        m_pager->hide();
        if (m_pageSize)
            m_pageSize->setParent(this);
        if (m_picker)
            m_picker->setParent(this);
        for (const QPointer<QWidget> &control : std::as_const(m_extraControls)) {
            if (control)
                control->setParent(this);
        }
    }
    if (!m_pageSize || newName) {
        // A select is tied to its settings name at creation, so another name needs another select;
        // a change of view type alone keeps it. The delete is direct because the select has
        // already been moved out of the old bar.
        delete m_pageSize;
        m_pageSize = new ZTDataPagerLimitSelect(
            {.id = m_state.cookieSettingsName(),
             .tooltip = [] { return ApplicationText::current().pagerNumberOfItems(); },
             .application = m_state.services().application},
            this);
    }
    m_bar = renderBar();
    if (old)
        replaceLater(*layout(), old, m_bar);
    else
        layout()->addWidget(m_bar);
}

QWidget *ZTListAppToolbar::renderBar()
{
    using namespace zt_list_app_toolbar;
    const ZTListAppState &s = m_state;
    QPointer<ZTListAppToolbar> self(this);
    QPointer<ZTListAppState> guarded(&m_state);
    QList<QWidget *> children{m_pageSize};
    // A selector is made only for multiple selection; the parts may also return none, and the bar
    // then goes without.
    m_selector = s.multipleSelect() ? m_parts.makeSelector() : nullptr;
    if (m_selector)
        children.append(m_selector);
    if (s.profile().kind == ZTListAppKind::userSettings && s.hasSelectedUser()) {
        if (!m_picker) {
            m_picker = new ZTUserPicker(m_context,
                                        {.onUserSelect =
                                             [guarded](qint64 id) {
                                                 // An id of 0 or below is dropped, so the state hears
                                                 // only of positive user ids from the picker.
                                                 if (guarded && id > 0)
                                                     guarded->ON_UserSelect(id);
                                             },
                                         .selectedUserId = s.selectedUserId()},
                                        this);
        }
        m_picker->show();
        children.append(m_picker);
    } else if (m_picker) {
        m_picker->hide();
    }
    children.append(spacer());
    const auto *factories = m_context.dialogs;
    m_fieldSelect = nullptr;
    // No factory for the field dialog, no button: ON_FieldSelectClick() would return without doing
    // anything.
    if (factories && factories->fieldSelect) {
        m_fieldSelect = new ZTIconButton(
            {.onPressed =
                 [self] {
                     if (self)
                         detach(self->ON_FieldSelectClick(), "field selection");
                 },
             .icon = ZTLayoutIcons::fieldSelect,
             .tooltip = [] { return ApplicationText::current().fileSystemSelectFields(); }});
        children.append(m_fieldSelect);
    }
    std::optional<QColor> filterColor;
    // fromRgba() keeps the alpha of the constant; without an active filter the colour stays unset.
    if (s.listFilterActive())
        filterColor = QColor::fromRgba(kActiveFilterColor);
    m_filter = new ZTIconButton(
        {.onPressed =
             [self] {
                 if (self)
                     self->ON_FilterEditClick();
             },
         .icon = ZTControlIcons::listFilter,
         .tooltip = [] { return ApplicationText::current().fileSystemFilterList(); },
         .color = filterColor});
    children.append(m_filter);
    // A control may have been deleted meanwhile; its guarded pointer is then null and it is
    // skipped.
    for (const QPointer<QWidget> &control : std::as_const(m_extraControls)) {
        if (control) {
            children.append(control);
            control->show();
        }
    }
    m_viewTypes = new ZTViewTypeSelector({.viewType = s.viewType(),
                                          .viewTypes = s.viewTypeChoices(),
                                          .onChanged = [guarded](ViewType viewType) {
                                              if (guarded)
                                                  guarded->ON_ViewTypeChanged(viewType);
                                          }});
    children.append(m_viewTypes);
    m_options = nullptr;
    const QList<ZTListAppOptionRow> rows = s.dropdownOptions(ApplicationText::current());
    if (!rows.isEmpty()) {
        QList<ZTDropdownOption> options;
        for (const ZTListAppOptionRow &row : rows) {
            // Copied out of the row, because the row list ends with this function while the
            // handler stays with the dropdown.
            const ZTListAppOption option = row.option;
            options.append({.value = row.value,
                            .label = [label = row.label] { return label; },
                            .onSelect =
                                [guarded, option](const QVariant &) {
                                    if (guarded)
                                        guarded->ON_OptionToggled(option);
                                }});
        }
        m_options = new ZTDropdown(
            {.options = options,
             .mode = ZTDropdownMode::checkbox,
             .icon = ZTControlIcons::check,
             .tooltip = [] { return ApplicationText::current().fileSystemOptions(); }});
        children.append(m_options);
    }
    children.append(m_pager);
    auto *bar = new ZTApplicationSubToolbar({.children = children}, this);
    // It was hidden in the constructor or while leaving the old bar, so it has to be shown again
    // once the new bar has it.
    m_pager->show();
    return bar;
}

void ZTListAppToolbar::ON_FilterEditClick()
{
    ZTTracerMixin::trace(logger());
    // The sheet can outlast the state, so the rows are handed on only if the state is still there.
    QPointer<ZTListAppState> guarded(&m_state);
    detach(
        ZTListFilterEditSheet::open(this, {.settingsName = m_state.cookieSettingsName(),
                                           .onChanged =
                                               [guarded](const ZTListFilterEditSheet::Rows &rows) {
                                                   if (guarded)
                                                       guarded->ON_ListFilter(rows);
                                               },
                                           .context = m_context}),
        "the list filter sheet");
}

QCoro::Task<> ZTListAppToolbar::ON_FieldSelectClick()
{
    ZTTracerMixin::trace(logger());
    const auto *factories = m_context.dialogs;
    if (!factories || !factories->fieldSelect)
        co_return;
    ZTFieldSelectRequest request{.settingsName = m_state.cookieSettingsName(),
                                 .entityClass = m_state.profile().className,
                                 .shown = m_state.fields(),
                                 .notOffered = m_state.notOfferedFields(),
                                 .maximum = kMaximumShownFields};
    // Comes before the request is moved into the lambda below; after that the local one must not
    // be used.
    request.followBy(&m_state);
    // A copy, held by the lambda along with the request, so both last while the dialog is awaited.
    auto maker = factories->fieldSelect;
    co_await openMadeDialogForAnswer(
        this, [maker, request = std::move(request)] { return maker(request); },
        QStringLiteral("FIELD SELECT"), logger());
}

} // namespace zt
