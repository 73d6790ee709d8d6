// The store's order buttons as Rq's sem sees them over his order of "2027/Week 08": the
// order-all / do-not-order button over three sets of the list's filtered items, the copy button
// and the approve button, then all three while the model is busy.
#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_paging_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_campaign_model.h"
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_locale/zt_locale_model.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"

#include <QHBoxLayout>

#include <memory>

namespace zt::gallery {
namespace campaign_order_buttons_page {

using namespace Qt::StringLiterals;

// sem's order items: ordered, not ordered, a fixed amount.
constexpr qint64 kOrdered = 2893;
constexpr qint64 kNotOrdered = 2894;
constexpr qint64 kFixed = 2895;

using PageModel = GalleryCampaignModel;

// Both pointers stay null until prepare() has finished signing in, so ordersShow() and build()
// test them before use. Two separate models are needed because the busy count belongs to the
// model: raising it on one leaves the other free for the samples that show the buttons in their
// normal state.
PageModel *g_idle = nullptr;
PageModel *g_busy = nullptr;

// Order matters here: the asked language is read, the sign-in runs, the language is put back, and
// only then are the models created and their campaign roots loaded. The models therefore start in
// the signed-in world and in the page's language.
QCoro::Task<> prepare()
{
    // The program takes sem's stored language once signed in; the page shows the one asked for.
    const ZTLocaleModel *asked = scope().maybeOf<ZTLocaleModel>();
    // Taken before the sign-in, because afterwards the stored language of the user may have
    // replaced it. Without a locale model in the scope the page falls back to English.
    const QString language = asked ? asked->locale() : ZTLocaleModel::kEnglish;
    co_await signInAs(u"sem@rq.example"_s, u"demo-sem-113"_s);
    if (ZTLocaleModel *locales = signedInWorld().controller->scope().maybeOf<ZTLocaleModel>())
        locales->setLocale(language);
    g_idle = new PageModel;
    g_busy = new PageModel;
    co_await g_idle->model->doInitCampaignRoot();
    co_await g_busy->model->doInitCampaignRoot();
    // Raised after the load has been awaited and not lowered again in this file, so this model
    // still counts as busy when the last section is built.
    g_busy->busy.increment();
}

bool ordersShow(QWidget *)
{
    // Both models need their order folder, but only g_idle is asked whether it is free. The same
    // test on g_busy would keep the page from becoming ready, since prepare() leaves its count
    // raised.
    return g_idle && g_busy && g_idle->model->userOrderFolder() &&
           g_busy->model->userOrderFolder() && g_idle->busy.isNotBusy();
}

// The list's paging over those items.
ZTPagingModel *pagingOf(QWidget *owner, const QList<qint64> &ids)
{
    auto *paging = new ZTPagingModel(0, 0, owner);
    // The three lists have equal length: for {2894, 2895} the middle one is {1, 1}, and for no ids
    // all three are empty. The parentheses matter, as braces would make a list holding the size
    // and 1 instead of that many ones.
    paging->setData(ids, QList<qint64>(ids.size(), 1), ids);
    return paging;
}

QWidget *row(QList<QWidget *> buttons)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The buttons may arrive without a parent; adding them to the layout makes them children of
    // the new widget, which then owns them.
    for (QWidget *button : buttons)
        layout->addWidget(button);
    layout->addStretch(1);
    return line;
}

QWidget *build(QWidget *parent)
{
    auto *page = new GalleryLayout(parent);
    // Without the models there is nothing to bind the buttons to, so the page is finished empty
    // instead of dereferencing null.
    if (!g_idle || !g_busy) {
        page->finish();
        return page;
    }
    const auto hooks = std::make_shared<const ZTCampaignDialogHooks>();
    ZTCampaignModel *idle = g_idle->model.get();
    page->addSection(u"Order all / do not order"_s, 3);
    page->addSample(
        u"only a fixed amount"_s,
        new ZTCampaignDoNotOrderButton({.model = idle, .paging = pagingOf(page, {kFixed})}, page));
    page->addSample(u"none ordered"_s,
                    new ZTCampaignDoNotOrderButton(
                        {.model = idle, .paging = pagingOf(page, {kNotOrdered, kFixed})}, page));
    page->addSample(u"one ordered"_s,
                    new ZTCampaignDoNotOrderButton(
                        {.model = idle, .paging = pagingOf(page, {kOrdered, kNotOrdered})}, page));
    page->addSection(u"Copy and approve"_s, 3);
    page->addSample(u"nothing filtered"_s,
                    new ZTCampaignCopyToOtherOrderButton(
                        {.model = idle, .paging = pagingOf(page, {})}, hooks, page));
    page->addSample(
        u"two items"_s,
        new ZTCampaignCopyToOtherOrderButton(
            {.model = idle, .paging = pagingOf(page, {kOrdered, kFixed})}, hooks, page));
    page->addSample(u"the store's order"_s, new ZTCampaignUserOrderApproveButton(idle, page));
    ZTCampaignModel *busy = g_busy->model.get();
    page->addSection(u"While the model is busy"_s, 1);
    // One paging model serves both list buttons of the row. It is given the page as owner, since
    // the row does not exist yet at this point.
    ZTPagingModel *items = pagingOf(page, {kOrdered, kNotOrdered});
    page->addSample(
        u"all disabled"_s,
        row({new ZTCampaignDoNotOrderButton({.model = busy, .paging = items}),
             new ZTCampaignCopyToOtherOrderButton({.model = busy, .paging = items}, hooks),
             new ZTCampaignUserOrderApproveButton(busy)}));
    page->finish();
    return page;
}

const PageRegistration registration{{.name = u"campaign-order-buttons"_s,
                                     .title = u"The store's order buttons of a campaign week"_s,
                                     .build = &build,
                                     .size = {860, 380},
                                     .prepare = &prepare,
                                     .settleMs = 300,
                                     .ready = &ordersShow}};

} // namespace campaign_order_buttons_page
} // namespace zt::gallery
