#include "zt_campaign_toolbar.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/models/zt_busy_model.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/record_selection/zt_view_type_selector.h"
#include "widgets/scaffold/zt_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

ZTCampaignToolbar::ZTCampaignToolbar(ZTCampaignScreenState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("campaignToolbar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const auto follow = [this](QObject *source) {
        if (auto *notifier = qobject_cast<ZTChangeNotifier *>(source))
            connect(notifier, &ZTChangeNotifier::changed, this, [this] { render(); });
    };
    follow(m_state.model());
    follow(m_state.busy());
    for (int i = 0; i < 2; ++i) {
        follow(m_state.filterModel(i));
        follow(m_state.filterValue(i));
    }
    connect(&m_state, &ZTCampaignScreenState::viewSettingsChanged, this, [this] { render(); });
    render(true);
}

void ZTCampaignToolbar::render(bool force)
{
    const ZTCampaignModel *model = m_state.model();
    if (!model)
        return;
    const ZTCampaignFacts facts = ZTCampaignFacts::of(*model, SharedText::current());
    const bool busy = facts.busy;
    QStringList shape{QString::number(int(m_state.viewType())), QString::number(busy)};
    for (int i = 0; i < 2; ++i) {
        shape << QString::number(ZTCampaignRules::distributionFilterWidget(facts, i + 1))
              << m_state.filterValue(i)->value() << m_state.filterModel(i)->keys().join(u'\n');
    }
    if (!force && shape == m_shape)
        return;
    m_shape = shape;

    QList<QWidget *> children;
    for (int i = 0; i < 2; ++i) {
        if (ZTCampaignRules::distributionFilterWidget(facts, i + 1))
            children.append(filterControl(i + 1, busy));
    }
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    children.prepend(spacer);
    QPointer<ZTCampaignScreenState> state(&m_state);
    children.append(new ZTViewTypeSelector({.viewType = m_state.viewType(),
                                            .viewTypes = {ViewType::table, ViewType::tile},
                                            .onChanged = [state](ViewType viewType) {
                                                if (state)
                                                    state->ON_ViewTypeChanged(viewType);
                                            }}));
    auto *bar = new ZTApplicationSubToolbar({.dividers = true, .children = children}, this);
    if (m_bar)
        m_bar->deleteLater();
    layout()->addWidget(bar);
    m_bar = bar;
}

QWidget *ZTCampaignToolbar::filterControl(int filter, bool busy)
{
    const SharedText &texts = SharedText::current();
    const QString current = m_state.filterValue(filter - 1)->value();
    QPointer<ZTCampaignScreenState> state(&m_state);
    QList<ZTDropdownOption> options;
    for (const ZTCampaignFilterOption &option :
         campaignFilterOptions(m_state.filterModel(filter - 1)->keys(), current, texts)) {
        options.append({.value = option.value,
                        .label = [label = option.label] { return label; },
                        .onSelect =
                            [state, filter, value = option.value](const QVariant &) {
                                if (state)
                                    state->ON_DistributionFilter(filter, value);
                            }});
    }
    const ZTCampaignFilterFace face = campaignFilterFace(current, texts);
    auto *child = new QWidget;
    auto *row = new QHBoxLayout(child);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *label = new QLabel(face.label, child);
    label->setTextFormat(Qt::PlainText); // the server's values
    row->addWidget(label);
    row->addWidget(
        new ZTIcon(face.active ? ZTControlIcons::listFilterActive : ZTControlIcons::listFilter,
                   std::nullopt, 24, child));
    auto *dropdown = new ZTDropdown(
        {.options = options, .mode = ZTDropdownMode::label, .child = child, .disabled = busy});
    dropdown->setObjectName(QStringLiteral("campaignFilter%1").arg(filter));
    return dropdown;
}

} // namespace zt
