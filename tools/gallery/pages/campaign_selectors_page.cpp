// The campaign's selection controls and week buttons as Rq's rik sees them over 2027:
// "campaign-selectors" shows the year pill, the week strip with archived weeks (a tile per
// status, Week 08 selected, Week 03 archived), the archive switch both ways and the strip while
// the model is busy; "campaign-buttons" shows the week actions, the store's Adjust order and
// the same buttons while busy.
#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_campaign_model.h"
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_locale/zt_locale_model.h"
#include "widgets/campaign/zt_campaign_selectors.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/common/zt_scope_context.h"

#include <QHBoxLayout>

#include <memory>

namespace zt::gallery {
namespace campaign_selectors_page {

using namespace Qt::StringLiterals;

using SelectorsModel = GalleryCampaignModel;

// Null until prepare() has signed in and fetched the definitions. The first model carries the
// samples in normal state with archived weeks switched on; the second is kept busy and does not
// get that switch.
SelectorsModel *g_shown = nullptr;
SelectorsModel *g_held = nullptr;

// Both registered pages use this one preparation. Each step is awaited in turn, so the definitions
// have been fetched before either model opens its campaign root.
QCoro::Task<> prepare()
{
    co_await signInAsInAskedLanguage(u"rik@rq.example"_s, u"demo-rik-111"_s);
    co_await signedInWorld().controller->scope().read<MetadataDefinitionsStore>().fetch();
    g_shown = new SelectorsModel;
    g_held = new SelectorsModel;
    co_await g_shown->model->doInitCampaignRoot();
    // Set on this model only. The difference between the two models is what lets buildSelectors()
    // show the archive switch in both positions.
    co_await g_shown->model->setShowArchivedWeekFolders(true);
    co_await g_held->model->doInitCampaignRoot();
    // Comes after the root has loaded, and nothing here lowers it again, so the held samples stay
    // in their busy look.
    g_held->busy.increment();
}

bool weeksShow(QWidget *)
{
    // Five weeks are the least that can fill the strip as its caption tells it: one published, one
    // approved, two being edited and one archived. With four the page is not ready yet. The busy
    // state of g_held is left out of the test, because it stays busy on purpose and would block
    // readiness.
    return g_shown && g_held && g_shown->model->weekFolder() && g_held->model->weekFolder() &&
           g_shown->busy.isNotBusy() && g_shown->model->weekFolders().size() >= 5;
}

// The strip gets its context from the signed-in controller's scope, the same scope from which
// prepare() fetched the definitions, and not from the page it is placed on. It can only be called
// once the signed-in world exists, which the null checks in buildSelectors() ensure.
ZTComponentContext selectorsContext()
{
    return componentContextOf(signedInWorld().controller->scope());
}

QWidget *line(QList<QWidget *> parts)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Parts created without a parent become children of the row here, so the row deletes them with
    // itself.
    for (QWidget *part : parts)
        layout->addWidget(part);
    // The stretch takes the width left over, which keeps the parts together at the left.
    layout->addStretch(1);
    return row;
}

QWidget *buildSelectors(QWidget *parent)
{
    auto *page = new GalleryLayout(parent);
    // Covers a preparation that did not get as far as creating the models; the page is then
    // finished without samples.
    if (!g_shown || !g_held) {
        page->finish();
        return page;
    }
    ZTCampaignModel *shown = g_shown->model.get();
    ZTCampaignModel *held = g_held->model.get();
    page->addSection(u"Year and archive switch"_s, 3);
    page->addSample(u"the year pill"_s, new ZTCampaignYearSelector(shown, page));
    page->addSample(u"archived weeks shown"_s,
                    new ZTCampaignShowArchivedWeekFoldersToggleSwitch(shown, page));
    // Uses the held model because archived weeks were not switched on there. That model is also
    // busy, so this sample shows the switch of a busy model.
    page->addSample(u"archived weeks hidden"_s,
                    new ZTCampaignShowArchivedWeekFoldersToggleSwitch(held, page));
    page->addSection(u"The weeks of 2027"_s, 1);
    auto *strip = new ZTCampaignWeekSelectorV2(selectorsContext(), shown, page);
    // The minimum width keeps the layout from squeezing the strip: 1050 fits within the 1100 wide
    // page. The busy strip below asks for 900, as it shares its line with the year pill.
    strip->setMinimumWidth(1050);
    page->addSample(u"published and selected, approved, editing twice, archived"_s, strip);
    page->addSection(u"While the model is busy"_s, 1);
    auto *heldStrip = new ZTCampaignWeekSelectorV2(selectorsContext(), held);
    heldStrip->setMinimumWidth(900);
    page->addSample(u"pill and strip dimmed"_s,
                    line({new ZTCampaignYearSelector(held), heldStrip}));
    page->finish();
    return page;
}

QWidget *buildButtons(QWidget *parent)
{
    auto *page = new GalleryLayout(parent);
    if (!g_shown || !g_held) {
        page->finish();
        return page;
    }
    using A = ZTCampaignAction;
    // Makes a new set on every call, because a widget can sit in only one place and the same five
    // actions are shown twice, once for each model. The buttons have no parent until line() takes
    // them in, and their callback does nothing, so a click in the gallery has no effect through
    // it.
    const auto buttons = [](ZTCampaignModel *model) {
        QList<QWidget *> made;
        for (const A action :
             {A::createPackage, A::publish, A::unpublish, A::approve, A::disapprove})
            made.append(new ZTCampaignActionButton(model, action, false, [] {}));
        return made;
    };
    const auto exports = [](ZTCampaignModel *model) {
        QList<QWidget *> made;
        for (const A action : {A::exportProductionPackage, A::exportManagerInfo, A::exportToShop})
            made.append(new ZTCampaignActionButton(model, action, false, [] {}));
        return made;
    };
    ZTCampaignModel *shown = g_shown->model.get();
    ZTCampaignModel *held = g_held->model.get();
    page->addSection(u"Week actions"_s, 1);
    page->addSample(u"create, publish, unpublish, approve, disapprove"_s, line(buttons(shown)));
    page->addSample(u"the three exports"_s, line(exports(shown)));
    page->addSection(u"The store's order"_s, 1);
    page->addSample(u"adjust order"_s, new ZTCampaignUserOrderDisapproveButton(shown, page));
    page->addSection(u"While the model is busy"_s, 1);
    // The same actions in the same order as above, bound to the held model, so the two rows differ
    // only by the state of their model.
    page->addSample(u"all disabled"_s, line(buttons(held)));
    page->addSample(u"the exports disabled"_s, line(exports(held)));
    page->finish();
    return page;
}

const PageRegistration selectors{{.name = u"campaign-selectors"_s,
                                  .title = u"The campaign's year pill, week strip and switch"_s,
                                  .build = &buildSelectors,
                                  .size = {1100, 520},
                                  .prepare = &prepare,
                                  .settleMs = 500,
                                  .ready = &weeksShow}};
// Shares preparation and readiness test with the selectors page, so this page also waits for the
// five weeks although it shows no strip.
const PageRegistration buttons{{.name = u"campaign-buttons"_s,
                                .title = u"The campaign's week and order buttons"_s,
                                .build = &buildButtons,
                                .size = {1100, 580},
                                .prepare = &prepare,
                                .settleMs = 300,
                                .ready = &weeksShow}};

} // namespace campaign_selectors_page
} // namespace zt::gallery
