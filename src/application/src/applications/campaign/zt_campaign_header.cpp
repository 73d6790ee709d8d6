/*
 * Builds the campaign tab's header row once and then adapts it to the current facts. The
 * constructor lays out the folder names, two empty slots and the search field, with a divider in
 * front of each item after the first. Each render call sets the folder text, creates or drops the
 * two selectors inside their slots, shows or hides the search field, and last of all works out the
 * dividers from what is then hidden.
 */
#include "application/applications/campaign/zt_campaign_header.h"

#include "application/applications/campaign/zt_campaign_app.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/lists/zt_list_filtering_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "protocol/records/entity_records.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/pickers/zt_conditional_dna_link.h"
#include "widgets/scaffold/zt_bars.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zt {

ZTCampaignHeader::ZTCampaignHeader(const ZTComponentContext &context,
                                   ZTListFilteringModel<CorvaneFile> &filtering, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("campaignHeader"));
    auto *row = tightRow(this);
    m_folderNames = new QLabel(this);
    m_folderNames->setObjectName(QStringLiteral("campaignFolderNames"));
    m_folderNames->setTextFormat(Qt::PlainText);
    row->addWidget(m_folderNames);
    // The branch selectors come and go in slots of their own, so the row's order stays.
    for (QWidget **slot : {&m_userSlot, &m_managerSlot}) {
        // The divider goes in directly before its slot, because render decides a divider's
        // visibility from the item that follows it in the row.
        row->addWidget(new ZTAppBarActionsDivider(this));
        *slot = new QWidget(this);
        tightRow(*slot);
        (*slot)->hide();
        row->addWidget(*slot);
    }
    row->addWidget(new ZTAppBarActionsDivider(this));
    // The search field lives for the tab's life (its text stays while it hides).
    auto *search = new ZTListFilterSimple<CorvaneFile>(
        {.caching = m_context.stores.caching},
        [filtering = &filtering](ZTListFilter<CorvaneFile> filter) {
            ZTTracerMixin::trace(ZTCampaignApp::logger(),
                                 QStringLiteral("filter on: search field"));
            filtering->setListFilterImpl1(std::move(filter));
        },
        this);
    search->watchListed(filtering);
    search->setFixedWidth(kSearchWidth);
    m_search = search;
    row->addWidget(m_search);
}

// Null while render has not placed the selector or has taken it away again, so callers must test
// the result. The same goes for managerSelector.
ZTConditionalDnaLinkSelector *ZTCampaignHeader::userSelector() const
{
    return m_userSelector;
}

ZTConditionalDnaLinkSelector *ZTCampaignHeader::managerSelector() const
{
    return m_managerSelector;
}

void ZTCampaignHeader::render(const ZTCampaignFacts &f, const ZTCampaignModel &model)
{
    QStringList names;
    // While a warning is rendered the list stays empty, which also hides the label.
    if (!ZTCampaignRules::renderingAnyWarnings(f)) {
        if (model.yearFolder())
            names << model.yearFolder()->name;
        if (model.weekFolder())
            names << model.weekFolder()->name;
    }
    // A year folder "2030" and a week folder "W05" give "2030 | W05"; a single folder shows
    // without the separator.
    m_folderNames->setText(names.join(QStringLiteral(" | ")));
    m_folderNames->setVisible(!names.isEmpty());

    const auto place = [](QPointer<ZTConditionalDnaLinkSelector> &selector, QWidget *slot,
                          bool wanted, auto make) {
        slot->setVisible(wanted);
        // The selector already matches what is wanted, so repeated renders keep the same widget
        // and its state.
        if (wanted == static_cast<bool>(selector))
            return;
        if (selector) {
            // Deletion waits for the event loop, so the widget is hidden at once. The pointer is
            // cleared by hand because a QPointer turns null only on the actual deletion, and a
            // render before that would take the old selector for a live one.
            selector->hide();
            selector->deleteLater();
            selector = nullptr;
            return;
        }
        selector = make(slot);
        slot->layout()->addWidget(selector);
    };
    place(m_userSelector, m_userSlot, f.storeUser,
          [this](QWidget *slot) { return new ZTConditionalDnaLinkSelectorUser(m_context, slot); });
    place(
        m_managerSelector, m_managerSlot, ZTCampaignRules::dnaLinkSelectorManager(f),
        [this](QWidget *slot) { return new ZTConditionalDnaLinkSelectorManager(m_context, slot); });
    m_search->setVisible(ZTCampaignRules::listFilter(f));
    // A divider stands before each shown item that follows another shown one.
    QLayout *row = layout();
    // Once set, this stays set, so hidden items in between do not matter. With no folder names,
    // the user slot shown, the manager slot hidden and the search shown, only the divider before
    // the search appears.
    bool shownBefore = false;
    for (int i = 0; i < row->count(); ++i) {
        QWidget *item = row->itemAt(i)->widget();
        if (auto *divider = dynamic_cast<ZTAppBarActionsDivider *>(item)) {
            QWidget *next = i + 1 < row->count() ? row->itemAt(i + 1)->widget() : nullptr;
            // isHidden reports an explicit hide, so the result is also right while the header
            // itself is not yet on screen; isVisible would be false for every item then.
            divider->setVisible(shownBefore && next && !next->isHidden());
        } else if (item && !item->isHidden()) {
            shownBefore = true;
        }
    }
}

} // namespace zt
