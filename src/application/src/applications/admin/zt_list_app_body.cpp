/*
 * Holds the record list of a list tab together with its toolbar and keeps both in step with the
 * state. makeList() builds a holder with a filter scope, a toolbar and a list; applyListParams()
 * then carries later setting changes into the existing list. Selections travel the other way, from
 * the list into the state. Once a list exists, only a change of user makes a new one; other
 * changes update it in place.
 */
#include "application/applications/admin/zt_list_app_body.h"

#include "application/applications/admin/zt_list_app_extension.h"
#include "application/applications/admin/zt_list_app_parts.h"
#include "application/applications/admin/zt_list_app_toolbar.h"
#include "core/admin/zt_list_app_state.h"
#include "core/stores/user_settings_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "widgets/lists/zt_record_list.h"

#include <QVBoxLayout>

namespace zt {

namespace zt_list_app_body {

// Order counts: 1, 2 against 2, 1 is a difference. Used to stop an echo, where the list reports
// back a selection the state already has.
bool sameIds(const QList<qint64> &a, const QList<qint64> &b)
{
    return a.size() == b.size() && (a.isEmpty() || a == b);
}

} // namespace zt_list_app_body

ZTListAppBody::ZTListAppBody(const ZTComponentContext &context, ZTListAppState &state,
                             const ZTListAppParts &parts, Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_parts(parts)
    , m_params(std::move(params))
{
    tightColumn(this);
    makeList();
    // makeList() runs first, as the records may have become available with this change; a list it
    // has just made already has the current parameters, so applyListParams() finds nothing to do.
    for (const auto aspect : {&ZTListAppState::settingsChanged, &ZTListAppState::fieldsChanged})
        connect(&m_state, aspect, this, [this] {
            makeList();
            applyListParams();
        });
    connect(&m_state, &ZTListAppState::selectedUserChanged, this, &ZTListAppBody::makeList);
}

ZTListAppBody::~ZTListAppBody() = default;

ZTRecordListWidget *ZTListAppBody::list() const
{
    return m_list;
}

ZTListAppToolbar *ZTListAppBody::toolbar() const
{
    return m_toolbar;
}

ZTRecordListParams ZTListAppBody::listParams() const
{
    const ZTListAppState &s = m_state;
    const ZTListAppProfile &profile = s.profile();
    using Action = ZTRecordListAction;
    ZTRecordListParams params{
        .componentId = m_params.componentId,
        .viewType = s.viewType(),
        .ready = s.settingsLoaded(),
        .toolbar = m_toolbar.data(),
        .pageSize = kPageSize,
        .pageLinks = kPageLinks,
        .showInactive = s.showInactive(),
        .multipleSelect = s.multipleSelect(),
        .fixedFields = profile.fixedFields,
        .fields = s.fields(),
        .transformFields = profile.listTransformFields,
        .fakeMetadataDefinitions = s.extraColumnDefinitions(),
        .thumbnailSize = 42,
        .sortable = true,
        .sortAscending = true,
        .showLock = true,
        .showInfo = true,
        .actions = {{Action::info,
                     {.run =
                          [onInfo = m_params.onInfo](const ZTRecordListActionArgs &args) {
                              if (onInfo)
                                  onInfo(args.id);
                          }}}},
        .display = {.countLabel = [countText = profile.countText](const QWidget *, int n) {
            return countText ? (CorvaneText::current().*countText)(n) : QString::number(n);
        }}};
    // The extension has the last word over the parameters, both for a new list and for the
    // comparison in applyListParams().
    if (m_params.extension)
        m_params.extension->adjustListParams(params);
    return params;
}

void ZTListAppBody::makeList()
{
    const bool perUser = m_state.profile().kind == ZTListAppKind::userSettings;
    IRecordProviderBase *records = m_state.records();
    // Empty for all kinds but the user settings, so the user never forces a new list there. With
    // user settings, going from user 5 to user 7 makes a new one. A holder built while there were
    // no records is built again once there are some.
    const std::optional<qint64> user =
        perUser ? std::optional<qint64>(m_state.selectedUserId()) : std::nullopt;
    // One list for the tab's life; the user settings' is keyed by the user.
    if (m_holder && (m_list || !records) && m_listedUser == user)
        return;
    ZTTracerMixin::trace(logger(), QStringLiteral("a list for %1").arg(user.value_or(0)));
    auto *holder = new QWidget(this);
    auto *scope = new ZTProvider(holder);
    m_parts.provideFiltering(m_state.filtering(), *scope);
    if (UserSettingsStore *own = m_state.ownUserSettings())
        scope->provideExternal(own);
    QVBoxLayout *column = tightColumn(holder);
    // The toolbar must be set before listParams() runs below, which passes it on to the list.
    m_toolbar = new ZTListAppToolbar(m_context, m_state, m_parts, holder, m_params.extension);
    m_listedUser = user;
    m_list = m_parts.makeList(m_context, listParams(), records, holder);
    if (m_list) {
        QPointer<ZTListAppState> state(&m_state);
        connect(m_list, &ZTRecordListWidget::selectionReported, this,
                [state](const QList<qint64> &ids) {
                    if (state && !zt_list_app_body::sameIds(ids, state->selectedRecordIds()))
                        state->ON_SelectionChanged(ids);
                });
        column->addWidget(m_list, 1);
        if (m_params.extension)
            m_params.extension->listMade(*m_list);
    } else {
        // Without a list there is nothing else to place the toolbar, so it goes into the column
        // itself, with the stretch keeping it at the top.
        column->addWidget(m_toolbar);
        column->addStretch(1);
    }
    // The provider, toolbar and list were all made under the holder, so replacing it retires all
    // three together.
    QWidget *old = std::exchange(m_holder, holder);
    if (old)
        replaceLater(*layout(), old, holder);
    else
        layout()->addWidget(holder);
}

void ZTListAppBody::applyListParams()
{
    if (!m_list)
        return;
    const ZTRecordListParams &shown = m_list->params();
    ZTRecordListParams now = listParams();
    // Set anew only when what it lists or shows changed.
    if (shown.viewType == now.viewType && shown.ready == now.ready &&
        shown.showInactive == now.showInactive && shown.multipleSelect == now.multipleSelect &&
        shown.fields == now.fields)
        return;
    // Starts from the shown parameters so that the rest, such as the toolbar and the callbacks,
    // stays. A parameter that is to follow the state later must be added both to the comparison
    // above and to the copies here.
    ZTRecordListParams params = shown;
    params.viewType = now.viewType;
    params.ready = now.ready;
    params.showInactive = now.showInactive;
    params.multipleSelect = now.multipleSelect;
    params.fields = now.fields;
    m_list->setParams(std::move(params));
}

void ZTListAppBody::retranslate()
{
    // Forced, because the tooltips are not part of the shape the toolbar compares.
    if (m_toolbar)
        m_toolbar->render(true);
}

} // namespace zt
