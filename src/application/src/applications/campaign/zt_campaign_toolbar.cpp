/*
 * Draws the campaign screen's toolbar and draws it anew when the model, the filters, the user, the
 * stores or the view settings change. render turns what decides the bar's look into a list of
 * strings and leaves the bar alone while that list is unchanged. A new bar gets new widgets,
 * except for the page size, the pager and the help, which move over from the old one. The chosen
 * filters and view type are held by ZTCampaignScreenState, not by the widgets, so a rebuild keeps
 * them.
 */
#include "application/applications/campaign/zt_campaign_toolbar.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_paging_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/pickers/zt_conditional_dna_link.h"
#include "widgets/pickers/zt_help_dropdown.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace zt {

namespace {

// Takes up the free width, which sets the page size and package kind apart from the controls after
// it.
QWidget *campaignToolbarSpacer()
{
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

} // namespace

ZTCampaignToolbar::ZTCampaignToolbar(const ZTComponentContext &context,
                                     ZTCampaignScreenState &state,
                                     std::shared_ptr<const ZTCampaignDialogHooks> hooks,
                                     QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(state)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("campaignToolbar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Every button of the bar is drawn as an icon button, whatever style the user chose.
    m_buttonStyle = context.buttonStyle ? context.buttonStyle->copyWith(ZTButtonStyle::icon)
                                        : std::make_shared<ZTButtonStyleModel>(
                                              ZTButtonStyleModelInit{.style = ZTButtonStyle::icon});
    (new ZTProvider(this))->provideExternal(m_buttonStyle.get());
    m_pageSize = new ZTDataPagerLimitSelect(
        {.id = m_state.settingsName(),
         .tooltip = [] { return ApplicationText::current().pagerNumberOfItems(); },
         .application = context.application},
        this);
    m_pager = new ZTDataPager(this);
    m_help = new ZTHelpDropdown(context, {}, this);
    // A child widget outside a layout would show in the toolbar's top left corner; the three stay
    // hidden until render puts them in a bar.
    m_pageSize->hide();
    m_pager->hide();
    m_help->hide();

    // A source that is null or no ZTChangeNotifier makes the cast fail and is simply not followed.
    // With this as the context, Qt drops the connections when the toolbar goes.
    const auto follow = [this](QObject *source) {
        if (auto *notifier = qobject_cast<ZTChangeNotifier *>(source))
            connect(notifier, &ZTChangeNotifier::changed, this, [this] { render(); });
    };
    follow(m_state.model());
    follow(m_state.busy());
    follow(context.userInfo);
    follow(context.stores.definitions);
    // The "Help" folder may come after the tab.
    follow(context.stores.folders);
    for (int i = 0; i < 2; ++i) {
        follow(m_state.filterModel(i));
        follow(m_state.filterValue(i));
    }
    connect(&m_state, &ZTCampaignScreenState::viewSettingsChanged, this, [this] { render(); });
    render(true);
}

ZTCampaignToolbar::~ZTCampaignToolbar() = default;

// Forced, because the order buttons of the current bar hold the former paging model and have to be
// made again.
void ZTCampaignToolbar::setPaging(ZTPagingModel *paging)
{
    m_paging = paging;
    render(true);
}

// The maker is called for each new bar that wants the dropdown and has to return a new widget or
// null. The shape records only whether a dropdown is wanted, so another maker needs the forced
// render.
void ZTCampaignToolbar::setOrderedItemsMaker(std::function<QWidget *()> maker)
{
    m_orderedItems = std::move(maker);
    render(true);
}

// Qt deletes children with their parent, so the lasting parts have to leave the old bar before it
// goes.
void ZTCampaignToolbar::keepLastingParts()
{
    for (QWidget *part : {static_cast<QWidget *>(m_pageSize), static_cast<QWidget *>(m_pager),
                          static_cast<QWidget *>(m_help)}) {
        part->setParent(this);
        part->hide();
    }
}

// Compares before it builds, as a followed signal need not change anything in the bar; force skips
// the comparison. Without a model nothing is drawn and an earlier bar stays.
void ZTCampaignToolbar::render(bool force)
{
    const ZTCampaignModel *model = m_state.model();
    if (!model)
        return;
    // A slot that throws would leave the bar half made; it is logged and the old bar stays.
    try {
        const ZTCampaignFacts facts = ZTCampaignFacts::of(*model, SharedText::current());
        const bool busy = facts.busy;
        const QString kind = campaignPackageKind(facts);
        const bool orderButtonsShown = ZTCampaignRules::orderListWidgetsForUser(facts) &&
                                       !ZTCampaignRules::copyToOtherOrderButton(facts);
        const bool fieldSelect = ZTCampaignRules::itemInfoIconForManager(facts) &&
                                 m_context.dialogs && m_context.dialogs->fieldSelect;
        const bool orderedItems = m_orderedItems && ZTCampaignRules::orderedItemsDropdown(facts);
        const QString root = model->campaignRoot() ? model->campaignRoot()->name : QString();
        // Set on each call, before the comparison: the root folder's name is not in the shape, and
        // the help would otherwise miss a change of it.
        m_help->setParams({.disabled = busy, .rootFolder = root});

        // An input that the widgets take over when made belongs here, since one left out would not
        // lead to a redraw. When busy turns true the second entry goes from "0" to "1", and the
        // bar is made again with its controls disabled. The language counts because the filter
        // labels and tooltips are fixed at creation.
        QStringList shape{QString::number(int(m_state.viewType())),
                          QString::number(busy),
                          kind,
                          QString::number(orderButtonsShown),
                          QString::number(orderedItems),
                          QString::number(fieldSelect),
                          QString::number(facts.helpFolderPresent),
                          QString::number(quintptr(m_paging.data())),
                          QLocale().name()};
        // Filter numbers count from 1 in the rules and from 0 in the state: i = 0 is filter 1. The
        // keys are joined into one entry, so the list has 9 + 2 * 3 = 15 entries whatever the
        // keys.
        for (int i = 0; i < 2; ++i) {
            shape << QString::number(ZTCampaignRules::distributionFilterWidget(facts, i + 1))
                  << m_state.filterValue(i)->value() << m_state.filterModel(i)->keys().join(u'\n');
        }
        if (!force && shape == m_shape)
            return;
        // Noted before the widgets are made: should making them throw, the same state is not tried
        // again on every signal, only a changed one or a forced render.
        m_shape = shape;

        QPointer<ZTCampaignToolbar> self(this);
        QPointer<ZTCampaignScreenState> state(&m_state);
        QList<QWidget *> children{m_pageSize};
        if (!kind.isEmpty()) {
            auto *label = new QLabel(kind);
            label->setObjectName(QStringLiteral("campaignPackageKind"));
            children.append(label);
        }
        children.append(campaignToolbarSpacer());
        if (orderButtonsShown)
            children.append(orderButtons(busy));
        if (QWidget *dropdown = orderedItems ? m_orderedItems() : nullptr)
            children.append(dropdown);
        for (int i = 0; i < 2; ++i) {
            if (ZTCampaignRules::distributionFilterWidget(facts, i + 1))
                children.append(filterControl(i + 1, busy));
        }
        if (fieldSelect) {
            auto *fields = new ZTIconButton(
                {.onPressed =
                     [self] {
                         if (self)
                             detach(self->ON_FieldSelectClick(), "campaign field selection");
                     },
                 .icon = ZTLayoutIcons::fieldSelect,
                 .tooltip = [] { return ApplicationText::current().fileSystemSelectFields(); },
                 .disabled = busy});
            fields->setObjectName(QStringLiteral("campaignFieldSelect"));
            children.append(fields);
        }
        children.append(new ZTViewTypeSelector({.viewType = m_state.viewType(),
                                                .viewTypes = {ViewType::table, ViewType::tile},
                                                .onChanged = [state](ViewType viewType) {
                                                    if (state)
                                                        state->ON_ViewTypeChanged(viewType);
                                                }}));
        if (facts.helpFolderPresent)
            children.append(m_help);
        children.append(m_pager);

        QWidget *old = m_bar;
        // The lasting parts are already in children, so they must be taken out of the old bar
        // before the new one gets them.
        if (old)
            keepLastingParts();
        auto *bar = new ZTApplicationSubToolbar({.dividers = true, .children = children}, this);
        // In Qt an explicit hide outlasts the parent's show, so the parts need their own show. The
        // help stays a hidden child of the toolbar while there is no help folder.
        m_pageSize->show();
        m_pager->show();
        m_help->setVisible(facts.helpFolderPresent);
        // The old bar is handed to replaceLater instead of being deleted here: a choice made in
        // one of its own widgets can lead back to render while that widget is still handling the
        // click.
        if (old)
            replaceLater(*layout(), old, bar);
        else
            layout()->addWidget(bar);
        m_bar = bar;
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE,
                     QStringLiteral("drawing the campaign toolbar: %1").arg(error.what()));
    }
}

// The buttons get the busy state as a plain value, which holds because a change of busy makes a
// new bar. The model and the paging model are QPointers, as the callback that makes the copy
// button may run after either is gone.
QWidget *ZTCampaignToolbar::orderButtons(bool busy)
{
    QPointer<ZTCampaignModel> model = m_state.model();
    QPointer<ZTPagingModel> paging = m_paging;
    auto hooks = m_hooks;
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("campaignOrderButtons"));
    auto *row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    // The copy button only for a store user linked to more than one store.
    auto *copy = new ZTConditionalDnaLinkUser(
        m_context, [] { return nullptr; },
        [model, paging, hooks, busy]() -> QWidget * {
            return new ZTCampaignCopyToOtherOrderButton(
                {.model = model, .paging = paging, .disabled = busy}, hooks);
        },
        group);
    row->addWidget(copy);
    row->addWidget(new ZTCampaignDoNotOrderButton(
        {.model = model, .paging = paging, .disabled = busy}, group));
    return group;
}

// Makes the control for filter 1 or 2. The state counts from 0, so filter 2 reads filterValue(1)
// and takes its tooltip from the second field. Nothing is updated in place: a change of value,
// keys or language brings a new control through render.
QWidget *ZTCampaignToolbar::filterControl(int filter, bool busy)
{
    const SharedText &texts = SharedText::current();
    const QString current = m_state.filterValue(filter - 1)->value();
    const QStringList keys = m_state.filterModel(filter - 1)->keys();
    QPointer<ZTCampaignScreenState> state(&m_state);
    QList<ZTDropdownOption> options;
    for (const ZTCampaignFilterOption &option : campaignFilterOptions(keys, current, texts)) {
        // The option belongs to the loop, so its label and value are copied into the callbacks,
        // which run later.
        options.append({.value = option.value,
                        .label = [label = option.label] { return label; },
                        .onSelect =
                            [state, filter, value = option.value](const QVariant &) {
                                if (state)
                                    state->ON_DistributionFilter(filter, value);
                            }});
    }
    // The tooltip is the label of the field's definition, in the current language.
    QString tooltip;
    const ZTCustomerConfiguration *configuration = m_context.customerConfiguration;
    if (const MetadataDefinitionsStore *definitions = m_context.stores.definitions;
        configuration && definitions) {
        const QString field = filter == 1 ? configuration->metaCampaignDistributionFilterField1()
                                          : configuration->metaCampaignDistributionFilterField2();
        if (const auto definition = definitions->findByName(field))
            tooltip = translationFromJsonString(definition->label, QLocale().name());
    }
    const ZTCampaignFilterFace face = campaignFilterFace(current, texts);
    auto *child = new QWidget;
    auto *row = new QHBoxLayout(child);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *label = new QLabel(face.label, child);
    // By default QLabel guesses the format, and a value that looks like HTML would be shown as
    // formatted text.
    label->setTextFormat(Qt::PlainText); // the server's values
    row->addWidget(label);
    row->addWidget(
        new ZTIcon(face.active ? ZTControlIcons::listFilterActive : ZTControlIcons::listFilter,
                   std::nullopt, 24, child));
    // Without keys the control is off, even while a value is still set.
    auto *dropdown = new ZTDropdown({.options = options,
                                     .mode = ZTDropdownMode::label,
                                     .tooltip = [tooltip] { return tooltip; },
                                     .child = child,
                                     .disabled = busy || keys.isEmpty()});
    dropdown->setObjectName(QStringLiteral("campaignFilter%1").arg(filter));
    return dropdown;
}

// Opens the field selection as a coroutine, so the screen goes on while the dialog is open. The
// dialog factory is tested again, as the button was made earlier.
QCoro::Task<> ZTCampaignToolbar::ON_FieldSelectClick()
{
    ZTTracerMixin::trace(logger());
    if (!m_context.dialogs || !m_context.dialogs->fieldSelect)
        co_return;
    // Two groups of fields are not offered: those excluded for the current view type and the order
    // fields. An order field without a definition is skipped.
    QStringList viewTypeExcluded;
    QList<RecordPtr<CorvaneMetadataDefinition>> orderDefinitions;
    if (const MetadataDefinitionsStore *definitions = m_context.stores.definitions) {
        viewTypeExcluded = definitions->findExcludedViewerFieldsForViewType(
            registryMetadataComponents(), m_state.viewType());
        if (const ZTCustomerConfiguration *configuration = m_context.customerConfiguration) {
            for (const QString &name : {configuration->metaCampaignItemOrderAmount(),
                                        configuration->metaCampaignItemOrder()}) {
                if (auto definition = definitions->findByName(name))
                    orderDefinitions.append(definition);
            }
        }
    }
    ZTFieldSelectRequest request{.settingsName = m_state.settingsName(),
                                 .entityClass = QStringLiteral("CorvaneFile"),
                                 .shown = m_state.fields(),
                                 .notOffered =
                                     campaignExcludedFieldNames(viewTypeExcluded, orderDefinitions),
                                 .maximum = kMaximumShownFields};
    request.followBy(&m_state);
    // The fields are copied when the request is made, so cancel brings back that selection
    // whatever was set in the meantime.
    request.onCancel = [state = QPointer<ZTCampaignScreenState>(&m_state),
                        started = m_state.fields()] {
        if (state)
            state->setFields(started);
    };
    auto maker = m_context.dialogs->fieldSelect;
    const ZTMadeDialogResult result = co_await openMadeDialogForAnswer(
        this, [maker, request = std::move(request)] { return maker(request); },
        QStringLiteral("FIELD SELECT"), logger());
    ZTTracerMixin::trace(logger(), QStringLiteral("field selection closed: %1")
                                       .arg(result.answer.value_or(QStringLiteral("none"))));
}

} // namespace zt
