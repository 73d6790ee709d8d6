/*
 * Shows a user's DNA link as a plain viewer, or as a drop-down of branches when the link model
 * reports several. A container owns the model, follows its changes and remakes its one child
 * through two builder callbacks. The selectors supply those builders, load the branch ids in the
 * background and refresh the container when the ids or the user info change. A choice goes to the
 * model's controller, and the manager variant can also clear it.
 */
#include "widgets/pickers/zt_conditional_dna_link.h"

#include "core/models/i_campaign_order_folder.h"
#include "core/models/i_campaign_week.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_links.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

// ---- the containers

ZTConditionalDnaLinkContainer::ZTConditionalDnaLinkContainer(const ZTComponentContext &context,
                                                             Builder child,
                                                             Builder multipleLinksChild,
                                                             const MakeModel &make, QWidget *parent)
    : QWidget(parent)
    , m_child(std::move(child))
    , m_multiple(std::move(multipleLinksChild))
    , m_scope(new ZTProvider(this))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The factory gives null when the context lacks a service it needs. The container then stays
    // on the single-link builder.
    m_model = make(*m_scope, context);
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { follow(); });
    // Runs a builder inside this constructor, so a builder must not rely on its owner already
    // holding a pointer to the container.
    follow();
}

ZTConditionalDnaLinkContainer::~ZTConditionalDnaLinkContainer() = default;

void ZTConditionalDnaLinkContainer::follow()
{
    const bool multiple = m_model && m_model->hasMultipleDnaLinks();
    const int revision = m_model ? m_model->revision() : 0;
    // A model notice that changes neither the kind of view nor the revision keeps the present
    // child, and with it an open drop-down. The test for a shown child lets the first build
    // through.
    if (m_shown && multiple == m_showsMultiple && revision == m_revision)
        return;
    m_showsMultiple = multiple;
    m_revision = revision;
    refresh();
}

void ZTConditionalDnaLinkContainer::refresh()
{
    // A child may be made again from one of its own signals: the old one goes later.
    if (m_shown) {
        m_shown->hide();
        m_shown->deleteLater();
    }
    // A missing builder and a builder that returns null both end in an empty placeholder, so the
    // layout holds a current child after each refresh.
    const Builder &builder = m_showsMultiple ? m_multiple : m_child;
    QWidget *made = builder ? builder() : nullptr;
    if (!made)
        made = new ZTNothing;
    m_layout->addWidget(made);
    m_shown = made;
}

ZTConditionalDnaLinkUser::ZTConditionalDnaLinkUser(const ZTComponentContext &context, Builder child,
                                                   Builder multipleLinksChild, QWidget *parent)
    : ZTConditionalDnaLinkContainer(
          context, std::move(child), std::move(multipleLinksChild),
          [](ZTProvider &scope, const ZTComponentContext &c) -> ZTConditionalDnaLinkModel * {
              IUserRecordAccess *users = c.services.userRecords;
              ZTEventBus *bus = c.bus;
              ZTUserInfoModel *userInfo = c.userInfo;
              FilesStore *files = c.stores.files;
              // The files store is left out of this test: it is handed on as a pointer and may be
              // null, while the other three are dereferenced for the model.
              if (!users || !bus || !userInfo)
                  return nullptr;
              return scope.provide<ZTConditionalDnaLinkUserModel>([=](const ZTProvider &) {
                  return std::make_shared<ZTConditionalDnaLinkUserModel>(*users, *bus, *userInfo,
                                                                         files);
              });
          },
          parent)
{}

ZTConditionalDnaLinkUserModel *ZTConditionalDnaLinkUser::userModel() const
{
    // The cast holds because the factory in the constructor provides this model type or none; a
    // null model stays null.
    return static_cast<ZTConditionalDnaLinkUserModel *>(model());
}

ZTConditionalDnaLinkManager::ZTConditionalDnaLinkManager(const ZTComponentContext &context,
                                                         Builder child, Builder multipleLinksChild,
                                                         QWidget *parent)
    : ZTConditionalDnaLinkContainer(
          context, std::move(child), std::move(multipleLinksChild),
          [](ZTProvider &scope, const ZTComponentContext &c) -> ZTConditionalDnaLinkModel * {
              ZTEventBus *bus = c.bus;
              ZTUserInfoModel *userInfo = c.userInfo;
              FilesStore *files = c.stores.files;
              // Needs no user record access, unlike the user variant; the files store may again be
              // null.
              if (!bus || !userInfo)
                  return nullptr;
              return scope.provide<ZTConditionalDnaLinkManagerModel>([=](const ZTProvider &) {
                  return std::make_shared<ZTConditionalDnaLinkManagerModel>(*bus, *userInfo, files);
              });
          },
          parent)
{}

ZTConditionalDnaLinkManagerModel *ZTConditionalDnaLinkManager::managerModel() const
{
    return static_cast<ZTConditionalDnaLinkManagerModel *>(model());
}

// ---- the selectors

ZTConditionalDnaLinkSelector::ZTConditionalDnaLinkSelector(const ZTComponentContext &context,
                                                           bool manager, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_manager(manager)
    , m_userInfo(context.userInfo)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Without user info there is nothing to show, so no container is built and no ids are loaded.
    // Methods that use the container therefore test it.
    if (!m_userInfo)
        return;
    // Refreshes past the container's revision test, because the viewers hold a copy of the user
    // made when they were built and would go on showing old values.
    connect(m_userInfo, &ZTChangeNotifier::changed, this, [this] {
        if (m_container)
            m_container->refresh();
    });
    // The container is built first so that the ids have something to refresh when they arrive.
    build();
    detach(loadIds(), "branch ids");
}

ZTConditionalDnaLinkSelector::~ZTConditionalDnaLinkSelector() = default;

QCoro::Task<> ZTConditionalDnaLinkSelector::loadIds()
{
    // The selector may be deleted while the ids load, and the members below may be touched only
    // after this pointer is tested.
    const QPointer<ZTConditionalDnaLinkSelector> self(this);
    FilesStore *files = m_context.stores.files;
    if (!files || !m_userInfo)
        co_return;
    const ZTDnaLinkSources sources =
        dnaLinkSourcesOf(*files, m_context.stores.folders, m_context.campaignWeek);
    const QList<qint64> ids = m_manager
                                  ? co_await m_userInfo->getManagerDnaLinksRecordIdsSorted(sources)
                                  : co_await m_userInfo->getUserDnaLinksRecordIdsSorted(sources);
    if (!self)
        co_return;
    // Having the ids, even an empty list, is what lets choices() build its drop-down; the refresh
    // replaces the placeholder shown until then.
    m_ids = ids;
    if (m_container)
        m_container->refresh();
}

void ZTConditionalDnaLinkSelector::build()
{
    // The two builders differ in what they offer: the link as the user has it now, or the whole
    // list of branches.
    const auto child = [this] { return activeViewer(std::nullopt); };
    const auto multiple = [this] { return choices(); };
    if (m_manager)
        m_container = new ZTConditionalDnaLinkManager(m_context, child, multiple, this);
    else
        m_container = new ZTConditionalDnaLinkUser(m_context, child, multiple, this);
    m_layout->addWidget(m_container);
}

// Builds a metadata viewer for the link field. With an id it shows that branch as if the user had
// it; without one it shows the user's present value. Null when there is no user or no link
// definition, which the container turns into a placeholder.
QWidget *ZTConditionalDnaLinkSelector::activeViewer(std::optional<qint64> id) const
{
    if (!m_userInfo || !m_userInfo->user())
        return nullptr;
    const RecordPtr<CorvaneMetadataDefinition> link =
        m_userInfo->getUserDnaLinkMetadataDefinition();
    if (!link)
        return nullptr;
    // The id is written into a copy, so previewing a branch leaves the real user record unchanged.
    auto copy = std::make_shared<CorvaneUser>(*m_userInfo->user());
    if (id)
        copy->setField(link->name, *id);
    JsonMap map;
    map.set(u"entity"_s,
            MetadataViewerParameters::entityValue(std::shared_ptr<const IDatabaseObject>(copy)));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(*link));
    // The id makes the viewer's key differ between branches: 42 gives "dnaLink_42", and no id
    // gives "dnaLink_0".
    return ZTMetadataViewerDnaLink::create(m_context, u"dnaLink_%1"_s.arg(id.value_or(0)), map,
                                           nullptr);
}

QWidget *ZTConditionalDnaLinkSelector::choices()
{
    // Nothing until the branches have arrived.
    if (!m_ids || !m_userInfo || !m_userInfo->user())
        return nullptr;
    // Read once per build and captured by the entries. A change of the user info remakes the
    // drop-down, which brings the value up to date.
    const qint64 active = m_userInfo->getUserDnaLinkRecordId();
    QList<ZTDropdownOption> options;
    for (const qint64 id : *m_ids) {
        // The label is empty because the entry is drawn by its content, a viewer for that branch.
        options.append({.value = id,
                        .label = [] { return QString(); },
                        .onSelect =
                            [self = QPointer<ZTConditionalDnaLinkSelector>(this), id,
                             active](const QVariant &) {
                                // The active branch is offered disabled: choosing it does
                                // nothing.
                                if (self && id != active)
                                    detach(self->ON_DnaLinkSelected(id), "branch choice");
                            },
                        .content = [this, id] { return activeViewer(id); },
                        .disabled = id == active});
    }
    m_dropdown = new ZTDropdown(
        {.options = std::move(options),
         .mode = ZTDropdownMode::widget,
         .icon = ZTControlIcons::check,
         .tooltip = currentText(&WidgetsText::dnaLinkSelect),
         .child = new ZTDropdownSelectedItem(
             {.label = [] { return QString(); }, .content = activeViewer(std::nullopt)})});
    // The user variant ends with the drop-down alone; the manager's gets a clear button beside it.
    if (!m_manager)
        return m_dropdown;
    auto *row = new QWidget;
    auto *line = tightRow(row, 10);
    line->addWidget(m_dropdown);
    m_clear = new ZTIconButton(
        {.onPressed =
             [self = QPointer<ZTConditionalDnaLinkSelector>(this)] {
                 // Clearing exists on the manager class alone, while this code sits in the base.
                 // The cast also yields null once the selector is gone, so a late click does
                 // nothing.
                 if (auto *manager =
                         dynamic_cast<ZTConditionalDnaLinkSelectorManager *>(self.data()))
                     detach(manager->ON_ClearSelection(), "branch clear");
             },
         .icon = ZTControlIcons::close});
    line->addWidget(m_clear);
    line->addStretch(1);
    return row;
}

ZTConditionalDnaLinkSelectorUser::ZTConditionalDnaLinkSelectorUser(
    const ZTComponentContext &context, QWidget *parent)
    : ZTConditionalDnaLinkSelector(context, false, parent)
{}

QCoro::Task<> ZTConditionalDnaLinkSelectorUser::ON_DnaLinkSelected(qint64 id)
{
    // The base builds a user container when the manager flag is false, and this constructor passes
    // false, which makes the static cast hold.
    auto *container = static_cast<ZTConditionalDnaLinkUser *>(this->container());
    if (ZTConditionalDnaLinkUserModel *model = container ? container->userModel() : nullptr)
        co_await model->controller().setActiveDnaLink(id);
}

ZTConditionalDnaLinkSelectorManager::ZTConditionalDnaLinkSelectorManager(
    const ZTComponentContext &context, QWidget *parent)
    : ZTConditionalDnaLinkSelector(context, true, parent)
{}

QCoro::Task<> ZTConditionalDnaLinkSelectorManager::ON_DnaLinkSelected(qint64 id)
{
    // Setting the link can take long enough for the selector to go away, so the context is read
    // again only after this pointer is tested.
    const QPointer<ZTConditionalDnaLinkSelectorManager> self(this);
    auto *container = static_cast<ZTConditionalDnaLinkManager *>(this->container());
    ZTConditionalDnaLinkManagerModel *model = container ? container->managerModel() : nullptr;
    if (!model)
        co_return;
    co_await model->controller().setActiveDnaLink(id);
    if (!self)
        co_return;
    // An order folder picked under the former branch is dropped once the new link is set.
    if (ICampaignOrderFolder *campaign = context().campaignOrderFolder)
        co_await campaign->setUserOrderFolder(std::nullopt);
}

QCoro::Task<> ZTConditionalDnaLinkSelectorManager::ON_ClearSelection()
{
    // Takes the same path as a choice, with 0 for no branch, so the campaign's order folder is
    // reset here too.
    co_await ON_DnaLinkSelected(0);
}

} // namespace zt
