// The campaign tab as root opens it while acting for Rq, signed in over the loopback test server
// at ZT_GALLERY_HOST: Week 08 with its files, the toolbar over the list, the missing-metadata
// warnings in red and the drawer of the week's actions open; below the tab, the five faces of the
// upload and synchronisation buttons.
#include "application/applications/campaign/zt_campaign_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/records/entity_records.h"
#include "widgets/campaign/zt_campaign_thumbnail_preview.h"
#include "widgets/campaign/zt_campaign_upload_buttons.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/lists/zt_record_list_model.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace zt::gallery {
namespace campaign_screen_page {

using namespace std::chrono_literals;

constexpr qint64 kRq = 5;
constexpr qint64 kWeek08 = 2866;

// Root, then Rq chosen in the customer picker; the tab opens once Rq's top folders and
// definitions are in, as a user's click comes later: the tab looks for its root among the
// folders it finds, and its filters and warnings read the definitions and Rq's configuration.
QCoro::Task<> prepare()
{
    if (!co_await signInRootActingFor(kRq))
        co_return;
    co_await installWorkingEdition();
    const ZTProvider &scope = signedInWorld().controller->scope();
    const auto *folders = scope.maybeOf<FoldersStore>();
    const auto *definitions = scope.maybeOf<MetadataDefinitionsStore>();
    const auto *configuration = scope.maybeOf<ZTCustomerConfiguration>();
    for (int i = 0; i < 100 && folders && definitions && configuration; ++i) {
        const auto root = folders->findByName(QStringLiteral("Campagnes"));
        const auto sort = definitions->findByName(QStringLiteral("sortCampaign"));
        if (root && root->customerId == kRq && sort && sort->customerId == kRq &&
            !configuration->metaCampaignDistributionFilterField1().isEmpty())
            co_return;
        co_await QCoro::sleepFor(100ms);
    }
}

class CampaignPage final : public SignedInComponentPage
{
public:
    explicit CampaignPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-campaign");
        info.componentTag = ZTComponentTags::campaignApp;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            static_cast<QVBoxLayout *>(layout())->addWidget(m_component, 1);
        auto *faces = new QWidget(this);
        faces->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(faces);
        row->setContentsMargins(20, 10, 20, 10);
        row->setSpacing(16);
        for (const ZTCampaignAction action :
             {ZTCampaignAction::uploadList, ZTCampaignAction::uploadListVariable,
              ZTCampaignAction::uploadMedia, ZTCampaignAction::uploadListProduction,
              ZTCampaignAction::syncProductionFields})
            row->addWidget(makeCampaignUploadButton(action, false, {}, faces));
        row->addStretch(1);
        layout()->addWidget(faces);
    }
};

// The week and its files are in and listed, nothing is busy, both distribution filters and the
// warnings show; with the drawer, the drawer is open with its menu.
bool tabShows(QWidget *page, bool drawer)
{
    auto *app = page ? page->findChild<ZTCampaignApp *>() : nullptr;
    if (!app)
        return false;
    const ZTCampaignModel *model = app->state().model();
    if (!model->weekFolder() || model->weekFolder()->id != kWeek08 ||
        !app->state().busy()->isNotBusy() || !app->state().settingsLoaded() ||
        !app->findChild<QWidget *>(QStringLiteral("campaignFilter1")) ||
        !app->findChild<QWidget *>(QStringLiteral("campaignFilter2")) ||
        !app->warnings()->isVisibleTo(app))
        return false;
    // The week's files are listed as rows.
    if (!app->list() || app->list()->bodyShown() != u"records" || app->list()->pageIds().isEmpty())
        return false;
    if (drawer && !app->scaffold()->isDrawerOpen()) {
        app->scaffold()->openDrawer();
        return false;
    }
    return (!drawer || app->drawerMenu()) && noSpinnerShows(page);
}

enum class HoveredRow { none, first, last };

// The pointer moved onto the row's thumbnail; ready once its preview shows its picture.
bool previewShows(QWidget *page, HoveredRow row)
{
    if (const auto *preview = page->window()->findChild<ZTCampaignThumbnailPreview *>())
        return preview->isVisible() && !preview->picture().isNull();
    auto *app = page->findChild<ZTCampaignApp *>();
    ZTRecordListWidget *list = app ? app->list() : nullptr;
    QAbstractItemView *view = list ? list->view() : nullptr;
    if (!view || list->pageIds().isEmpty())
        return false;
    const ZTRecordListModel *model = list->model();
    const int column = model->columnOf(ZTRecordListColumnKind::thumbnail);
    if (column < 0)
        return false;
    // The first row, or the last one wholly in view.
    const auto rectOf = [&](qint64 id) {
        return view->visualRect(model->index(model->rowOf(id), column));
    };
    qint64 id = list->pageIds().first();
    if (row == HoveredRow::last) {
        for (const qint64 shown : list->pageIds())
            if (view->viewport()->rect().contains(rectOf(shown)))
                id = shown;
    }
    const QPoint at = rectOf(id).center();
    QHoverEvent move(QEvent::HoverMove, at, view->viewport()->mapToGlobal(at), at);
    QCoreApplication::sendEvent(view->viewport(), &move);
    return false;
}

GalleryPage campaignPage(const char *name, const char *title, bool drawer,
                         HoveredRow hovered = HoveredRow::none, QSize size = {1280, 820})
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [](QWidget *parent) -> QWidget * { return new CampaignPage(parent); },
            .size = size,
            .prepare = &prepare,
            .settleMs = 500,
            .ready =
                [drawer, hovered](QWidget *page) {
                    return tabShows(page, drawer) &&
                           (hovered == HoveredRow::none || previewShows(page, hovered));
                }};
}

const PageRegistration screen{
    campaignPage("campaign-screen", "The campaign tab with its drawer open", true)};
const PageRegistration toolbar{
    campaignPage("campaign-toolbar", "The campaign tab: toolbar, warnings and faces", false)};
const PageRegistration hoverTop{campaignPage("campaign-hover-preview",
                                             "The campaign tab: the first item's preview", false,
                                             HoveredRow::first, {1280, 850})};
const PageRegistration hoverBottom{campaignPage(
    "campaign-hover-preview-bottom", "The campaign tab: the last shown item's preview, moved up",
    false, HoveredRow::last, {1280, 850})};

} // namespace campaign_screen_page
} // namespace zt::gallery
