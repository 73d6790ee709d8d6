// The dashboard signed in over the loopback test server at ZT_GALLERY_HOST: rik's tiles (users,
// storage), the list of Rq's users in the chat room once sem has entered it, root's card per
// other customer, and the week e-mail of Week 08 with two shops ticked.
#include "application/applications/dashboard/zt_dashboard_status_card.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_week_mail_slideout.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/dashboard/zt_dashboard_tiles.h"
#include "core/dashboard/zt_week_mail_model.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_widgets/icons/zt_file_icons.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zt::gallery {
namespace dashboard_page {

// Makes whichever dashboard component the tag names and gives it the payload as a string, so the
// tile dashboards and the week e-mail share one page class. The widget factory may return null for
// a tag; the page then stays empty, and the ready checks below, which search it for a widget, stay
// false.
class DashboardPage final : public SignedInComponentPage
{
public:
    DashboardPage(QWidget *parent, const QString &tag, const QString &payload)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-") + tag;
        info.componentTag = tag;
        info.payload = payload;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
};

// The payload's string form, which decides the tiles a dashboard shows. The ready check of a page
// looks for one of these tiles, so the two must be kept in step.
QString tiles(const QStringList &tags)
{
    ZTDashboardAppPayload payload;
    payload.setWidgets(tags);
    return payload.toString();
}

QString week08()
{
    ZTWeekMailPayload payload;
    payload.setCampaignStatus(ZTCampaignStatus::published);
    payload.setWeekFolderId(2866);
    payload.setYearFolderId(2864);
    return payload.toString();
}

// An answer of zero users also counts: has_value() tells it from no answer yet.
bool countersAnswered(QWidget *page)
{
    auto *users = page ? page->findChild<ZTDashboardUserCount *>() : nullptr;
    return users && users->model().users().has_value();
}

bool customersAnswered(QWidget *page)
{
    auto *all = page ? page->findChild<ZTDashboardAllUserCount *>() : nullptr;
    // Without this check a model that has no cards yet would pass through the loop below untouched
    // and count as answered.
    if (!all || all->cards().isEmpty())
        return false;
    for (const ZTAllUserCountTile::Card &card : all->model().cards())
        if (!card.users)
            return false;
    return true;
}

bool shopsLoaded(QWidget *page)
{
    // Being loaded is not enough: a week that loads without a shop never makes the page ready.
    auto *mail = page ? page->findChild<ZTDashboardEmailLijstDnaItemsSlideout *>() : nullptr;
    return mail && mail->model().isLoaded() && !mail->model().shops().rows().isEmpty();
}

// Two shops ticked once the week has loaded (5101 and 5102), so the form shows with its
// proposed subject and the variables of the first.
bool twoShopsTicked(QWidget *page)
{
    // This check also acts, and needs more than one call. The first call after loading finds
    // nothing selected, ticks the rows at index 0 and 1 and returns false. Later calls find a
    // selection, leave it alone and wait until the form shows and its variables are filled.
    // shopsLoaded() is false when there is no slideout, so mail is not null past that line.
    auto *mail = page ? page->findChild<ZTDashboardEmailLijstDnaItemsSlideout *>() : nullptr;
    if (!shopsLoaded(page))
        return false;
    ZTShopOrderList &shops = mail->model().shops();
    if (shops.selection().isEmpty()) {
        // Ticks by row and not by shop id, so which shops are chosen depends on the order of the
        // list.
        shops.setSelected(0, true);
        shops.setSelected(1, true);
        return false;
    }
    return mail->model().showsForm() && !mail->model().variables().isEmpty();
}

QCoro::Task<> asRik()
{
    co_await signInAsInAskedLanguage(QStringLiteral("rik@rq.example"),
                                     QStringLiteral("demo-rik-111"));
}

constexpr qint64 kRq = 5;
constexpr qint64 kSem = 2852; // sem@rq.example's user record

// sem enters Rq's chat room as another client does before rik's dashboard is made.
QCoro::Task<> asRikWithSemInTheRoom()
{
    co_await asRik();
    co_await chatControl(JsonMap::create({{QStringLiteral("command"), QStringLiteral("enter")},
                                          {QStringLiteral("customerId"), kRq},
                                          {QStringLiteral("userId"), kSem}}));
}

// The list of names is a window of its own, so it is looked for by object name among the
// application's top-level windows and not inside the page. One that exists but is hidden does not
// count.
bool nameListShown()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == u"dashboard-name-list" && window->isVisible())
            return true;
    return false;
}

// The user tile tapped once it counts sem, and its list of names open.
bool presentNamesListed(QWidget *page)
{
    // No count yet is treated as 0, so the tile is not tapped before it has counted at least one
    // user.
    auto *users = page ? page->findChild<ZTDashboardUserCount *>() : nullptr;
    if (!users || users->model().loggedIn().value_or(0) < 1)
        return false;
    if (nameListShown())
        return true;
    // This check is asked again until the list is open, and the mark on the page keeps it to one
    // tap; otherwise every further call would send another. An unset property reads as false, and
    // as the mark lives on the page, a new page starts untapped.
    if (!page->property("tapped").toBool()) {
        page->setProperty("tapped", true);
        ZTDashboardCounterCard *card = users->card();
        // The QRectF gives the exact middle: a card of 200 by 100 yields (100, 50), where
        // QRect::center() would round to (99, 49).
        const QPointF centre = QRectF(card->rect()).center();
        // Only the release is sent, without a press before it. The left button is the one that
        // changed, and none is still held, hence NoButton as the state.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, card->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the event can live on the stack. The
        // check still answers false this time, and the next call looks for the list.
        QCoreApplication::sendEvent(card, &release);
    }
    return false;
}

QCoro::Task<> asRoot()
{
    co_await signInAsInAskedLanguage(QStringLiteral("root@zelmo-tarrowin.example"),
                                     QStringLiteral("demo-root-101"));
}

namespace Tags = ZTComponentTags;

// Ready as soon as the user tile has its number; the check does not look at the storage and status
// tiles.
const PageRegistration manager{
    {.name = QStringLiteral("dashboard-manager"),
     .title = QStringLiteral("The dashboard of Rq's manager rik: users and storage"),
     .build = [](QWidget *parent) -> QWidget * {
         return new DashboardPage(parent, Tags::dashboardApp,
                                  tiles({Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                                         Tags::dashboardCampaignManagerStatus}));
     },
     .size = {1024, 480},
     .prepare = &asRik,
     .settleMs = 300,
     .ready = &countersAnswered}};

const PageRegistration loggedInUsers{
    {.name = QStringLiteral("dashboard-logged-in-users"),
     .title = QStringLiteral("rik's user tile tapped: the users of Rq in the chat room"),
     .build = [](QWidget *parent) -> QWidget * {
         return new DashboardPage(
             parent, Tags::dashboardApp,
             tiles({Tags::dashboardUserCount, Tags::dashboardCustomerStorage}));
     },
     .size = {1024, 480},
     .prepare = &asRikWithSemInTheRoom,
     .settleMs = 300,
     .ready = &presentNamesListed}};

// The check needs the all-users tile: with that tag left out of the list it would find no widget
// and never turn true.
const PageRegistration root{
    {.name = QStringLiteral("dashboard-root"),
     .title = QStringLiteral("Root's dashboard acting for nobody: a card per other customer"),
     .build = [](QWidget *parent) -> QWidget * {
         return new DashboardPage(parent, Tags::dashboardApp,
                                  tiles({Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                                         Tags::dashboardAllUserCount}));
     },
     .size = {1024, 480},
     .prepare = &asRoot,
     .settleMs = 300,
     .ready = &customersAnswered}};

const PageRegistration weekMail{
    {.name = QStringLiteral("dashboard-week-mail"),
     .title = QStringLiteral("The week e-mail of Rq's Week 08 as rik"),
     .build = [](QWidget *parent) -> QWidget * {
         return new DashboardPage(parent, Tags::dashboardEmailLijstDnaItemsSlideout, week08());
     },
     .size = {900, 1000},
     .prepare = &asRik,
     .settleMs = 300,
     .ready = &shopsLoaded}};

// Same component and payload as the page above. The ticks come from the ready check and not from
// build, since the shops are there only after loading; the page is 200 pixels taller for the form.
const PageRegistration weekMailSelected{
    {.name = QStringLiteral("dashboard-week-mail-selected"),
     .title = QStringLiteral("The week e-mail of Week 08 with two shops ticked and the form"),
     .build = [](QWidget *parent) -> QWidget * {
         return new DashboardPage(parent, Tags::dashboardEmailLijstDnaItemsSlideout, week08());
     },
     .size = {900, 1200},
     .prepare = &asRik,
     .settleMs = 300,
     .ready = &twoShopsTicked}};

// The three card variants in each status under their headings, icons as for a manager.
QWidget *statusCards(QWidget *parent)
{
    using Variant = ZTDashboardStatusCard::Variant;
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    const std::pair<Variant, QString> variants[] = {
        {Variant::manager, QStringLiteral("Packages (manager)")},
        {Variant::uploader, QStringLiteral("Packages (uploader)")},
        {Variant::store, QStringLiteral("Orders (store)")}};
    // Each status carries its own icon, and every variant is shown with all three: 3 variants by 3
    // statuses gives 9 cards in 3 rows.
    const std::pair<ZTCampaignStatus, ZTIcons> statuses[] = {
        {ZTCampaignStatus::edit, ZTFileIcons::folder},
        {ZTCampaignStatus::published, ZTFileIcons::folderCheck},
        {ZTCampaignStatus::approved, ZTFileIcons::folderLock}};
    for (const auto &[variant, title] : variants) {
        column->addWidget(new ZTOrderStatusHeader(title, page));
        auto *row = new QHBoxLayout;
        row->setSpacing(20);
        for (const auto &[status, icon] : statuses) {
            // The labels are made anew for each card because a widget can have just one parent; a
            // label shared between cards would end up in the last one only.
            auto *week = new QLabel(QStringLiteral("2027 - Week 08"));
            QFont bold = week->font();
            bold.setBold(true);
            week->setFont(bold);
            row->addWidget(new ZTDashboardStatusCard(
                {.variant = variant,
                 .status = status,
                 .lines = {week, new QLabel(QStringLiteral("Orders approved: 12")),
                           new QLabel(QStringLiteral("Orders open: 3"))},
                 .onTap = {}},
                icon, page));
        }
        // Takes up the spare width, so the cards stay together at the left; the stretch after the
        // loop does the same for the height, keeping the rows at the top.
        row->addStretch(1);
        column->addLayout(row);
    }
    column->addStretch(1);
    return page;
}

// Has neither a prepare step nor a ready check, as the cards are filled with fixed texts and wait
// for no answer.
const PageRegistration cards{
    {.name = QStringLiteral("dashboard-status-cards"),
     .title = QStringLiteral("The campaign status cards: manager, uploader and store, each status"),
     .build = &statusCards,
     .size = {1480, 620}}};

} // namespace dashboard_page
} // namespace zt::gallery
