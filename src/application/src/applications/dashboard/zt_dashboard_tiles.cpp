/*
 * Connects the dashboard's tile widgets to the models that fetch and hold their figures. Each
 * widget owns its model as a child, connects to its signals before starting it, and disposes of it
 * first thing in its destructor. Control then runs one way: the model signals a change, and the
 * widget reads the model again and passes texts to its cards or labels. A language change takes
 * the same redraw path without asking the model to fetch. Lists of logged-in users are fetched in
 * detached coroutines that may outlive the widget that started them.
 */
#include "application/applications/dashboard/zt_dashboard_tiles.h"

#include "core/dashboard/zt_dashboard_tiles.h"
#include "core/models/zt_user_info_model.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/pickers/zt_conditional_dna_link.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr QRgb kOtherCustomerGreen = 0xFF198754;

} // namespace

// Picks out of the component context what the tile models need. The tap coroutines take the result
// by value, so they do not depend on the widget's own copy.
ZTDashboardServices dashboardServicesOf(const ZTComponentContext &context)
{
    ZTDashboardServices services;
    services.server = context.server;
    services.userInfo = context.userInfo;
    services.customers = context.stores.customers;
    services.folders = context.stores.folders;
    services.bus = context.bus;
    services.configuration = context.customerConfiguration;
    return services;
}

// ---- users of the customer

QWidget *ZTDashboardUserCount::create(const ZTComponentContext &context,
                                      const std::optional<QString> &,
                                      const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDashboardUserCount(dashboardServicesOf(context), ZTTileTiming::users(), parent);
}

// m_services is copied from the argument and m_model then moves it away. Members are initialised
// in the order of their declaration, so m_services has to be declared before m_model or it would
// copy an emptied value.
ZTDashboardUserCount::ZTDashboardUserCount(ZTDashboardServices services, ZTTileTiming timing,
                                           QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_model(new ZTUserCountTile(std::move(services), timing, this))
    , m_card(new ZTDashboardCounterCard(ZTAppIcons::users, std::nullopt))
{
    // The card was made without a parent and gets this tile as its parent here.
    placeInDashboardColumn(this, m_card);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_card->setTap([this] { tap(); });
    connect(m_model, &ZTDashboardTile::figuresChanged, this, &ZTDashboardUserCount::redraw);
    connect(m_model, &ZTDashboardTile::failureChanged, this, &ZTDashboardUserCount::redraw);
    // Fills the card with what the model can say before any answer has come. The refresh follows
    // last, with the signals already connected, so its results cannot be missed.
    redraw();
    m_model->refreshNow();
}

ZTDashboardUserCount::~ZTDashboardUserCount()
{
    // As a child the model is deleted only by the base class destructor, when this class's own
    // members are gone. It is therefore disposed of here, while the tile is still whole.
    m_model->dispose();
}

// Passes everything on at every signal, whether figures or failure changed. The card's setters
// drop what is unchanged.
void ZTDashboardUserCount::redraw()
{
    const CorvaneText &texts = CorvaneText::current();
    m_card->setCaption(texts.dashboardUsersCaption(), texts.dashboardUsersCaption());
    m_card->setLines(m_model->usersLine(texts), m_model->loggedInLine(texts));
    m_card->setFailure(m_model->failure());
}

void ZTDashboardUserCount::tap()
{
    const ZTUserInfoModel *user = m_services.userInfo;
    // Without a user or a customer id there is nobody to list, and customerId() is dereferenced
    // below.
    if (!user || !user->customerId())
        return;
    QPointer<ZTDashboardUserCount> self(this);
    // The coroutine's lambda captures nothing and takes all it needs as parameters. Parameters are
    // copied into the coroutine's frame, whereas captures live in the lambda object, which is
    // destroyed at the end of this statement while the coroutine may still be waiting.
    detach(
        [](QPointer<ZTDashboardUserCount> tile, ZTDashboardServices services,
           qint64 customerId) -> QCoro::Task<> {
            const QStringList names = co_await ZTUserCountTile::presentNames(services, customerId);
            // The tile may have been closed during the wait, hence the guarded pointer. An empty
            // answer opens no list.
            if (tile)
                showNameList(tile->m_card, names);
        }(self, m_services, *user->customerId()),
        "listing the logged-in users");
}

void ZTDashboardUserCount::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

// ---- every other customer

QWidget *ZTDashboardAllUserCount::create(const ZTComponentContext &context,
                                         const std::optional<QString> &,
                                         const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDashboardAllUserCount(dashboardServicesOf(context), ZTTileTiming::users(), parent);
}

ZTDashboardAllUserCount::ZTDashboardAllUserCount(ZTDashboardServices services, ZTTileTiming timing,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_model(new ZTAllUserCountTile(std::move(services), timing, this))
{
    // rebuild() casts layout() back to this type, so no other layout may be installed on this
    // widget.
    new ZTFlowLayout(this, 0);
    connect(m_model, &ZTAllUserCountTile::cardsChanged, this, &ZTDashboardAllUserCount::rebuild);
    connect(m_model, &ZTAllUserCountTile::cardChanged, this, &ZTDashboardAllUserCount::redraw);
    // There is no first redraw as in the other tiles: cards exist only once the model has reported
    // some through cardsChanged.
    m_model->refreshNow();
}

ZTDashboardAllUserCount::~ZTDashboardAllUserCount()
{
    m_model->dispose();
}

void ZTDashboardAllUserCount::rebuild()
{
    auto *flow = static_cast<ZTFlowLayout *>(layout());
    // takeAt hands over the layout item, which has to be deleted by the caller. That does not
    // delete the card it held, so the cards go separately below.
    while (flow->count() > 0)
        delete flow->takeAt(0);
    qDeleteAll(m_cards);
    m_cards.clear();
    for (int index = 0; index < m_model->cards().size(); ++index) {
        // Copied for the tap, because after a later rebuild the same index may stand for another
        // customer.
        const qint64 customerId = m_model->cards().at(index).customerId;
        auto *card = new ZTDashboardCounterCard(ZTAppIcons::users,
                                                QColor::fromRgba(kOtherCustomerGreen), this);
        // A rebuild deletes the cards, possibly while the names are still on their way. The guard
        // then reads null and no list is opened.
        QPointer<ZTDashboardCounterCard> guard(card);
        ZTDashboardServices services = m_services;
        card->setTap([guard, services, customerId] {
            detach(
                [](QPointer<ZTDashboardCounterCard> opener, ZTDashboardServices s,
                   qint64 id) -> QCoro::Task<> {
                    const QStringList names = co_await ZTUserCountTile::presentNames(s, id);
                    if (opener)
                        showNameList(opener, names);
                }(guard, services, customerId),
                "listing a customer's logged-in users");
        });
        flow->addWidget(card);
        // Cards are appended in the model's order, so one index fits both lists. The append must
        // come before redraw, which ignores an index beyond m_cards.
        m_cards.append(card);
        redraw(index);
    }
}

void ZTDashboardAllUserCount::redraw(int index)
{
    // The model's list and the cards can differ in length until the next rebuild: with three cards
    // and two entries left in the model, index 2 is ignored.
    if (index < 0 || index >= m_cards.size() || index >= m_model->cards().size())
        return;
    const CorvaneText &texts = CorvaneText::current();
    const ZTAllUserCountTile::Card &values = m_model->cards().at(index);
    ZTDashboardCounterCard *card = m_cards.at(index);
    card->setCaption(values.name, texts.dashboardCustomerUsers(values.name));
    // A user count that is not known yet shows as two dashes before the word for users, so it
    // cannot be taken for zero.
    card->setLines(values.users ? texts.userCount(*values.users)
                                : QStringLiteral("-- ") + texts.user(2),
                   texts.dashboardLoggedIn(ZTDashboardTile::figure(values.loggedIn)));
}

void ZTDashboardAllUserCount::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        for (int index = 0; index < m_cards.size(); ++index)
            redraw(index);
}

// ---- storage

QWidget *ZTDashboardCustomerStorage::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDashboardCustomerStorage(dashboardServicesOf(context), ZTTileTiming::storage(),
                                          parent);
}

// This tile has no tap and so keeps no services of its own. They are moved straight into the
// model.
ZTDashboardCustomerStorage::ZTDashboardCustomerStorage(ZTDashboardServices services,
                                                       ZTTileTiming timing, QWidget *parent)
    : QWidget(parent)
    , m_model(new ZTStorageTile(std::move(services), timing, this))
    , m_card(new ZTDashboardCounterCard(ZTAppIcons::server, std::nullopt))
{
    placeInDashboardColumn(this, m_card);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_model, &ZTDashboardTile::figuresChanged, this, &ZTDashboardCustomerStorage::redraw);
    connect(m_model, &ZTDashboardTile::failureChanged, this, &ZTDashboardCustomerStorage::redraw);
    // The card has its caption and first lines before the refresh is started.
    redraw();
    m_model->refreshNow();
}

ZTDashboardCustomerStorage::~ZTDashboardCustomerStorage()
{
    // Ends the model's work before the card and this tile are taken apart.
    m_model->dispose();
}

void ZTDashboardCustomerStorage::redraw()
{
    const CorvaneText &texts = CorvaneText::current();
    m_card->setCaption(texts.dashboardStorageCaption(), texts.dashboardStorageCaption());
    m_card->setLines(m_model->capacityLine(texts), m_model->usedLine(texts));
    m_card->setFailure(m_model->failure());
}

void ZTDashboardCustomerStorage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

// ---- the campaign header

QWidget *ZTDashboardCampaignHeader::create(const ZTComponentContext &context,
                                           const std::optional<QString> &,
                                           const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDashboardCampaignHeader(context, dashboardServicesOf(context),
                                         ZTTileTiming::header(), parent);
}

// The whole context is kept because the selectors made later in redraw() need it, not just the
// services.
ZTDashboardCampaignHeader::ZTDashboardCampaignHeader(const ZTComponentContext &context,
                                                     ZTDashboardServices services,
                                                     ZTTileTiming timing, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_model(new ZTCampaignHeaderModel(std::move(services), timing, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 25, 0, 25);
    m_row = new QHBoxLayout;
    m_row->setSpacing(8);
    m_greeting = dashboardTileLabel(this, 24, Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = m_greeting->font();
    bold.setWeight(QFont::Bold);
    m_greeting->setFont(bold);
    m_greeting->setObjectName(QStringLiteral("dashboard-greeting"));
    m_row->addWidget(m_greeting);
    // Keeps the greeting to the left. redraw() inserts at index 1, between the greeting and this
    // stretch.
    m_row->addStretch(1);
    column->addLayout(m_row);
    connect(m_model, &ZTDashboardTile::figuresChanged, this, &ZTDashboardCampaignHeader::redraw);
    // The header also follows the user model directly, so a change there redraws the greeting and
    // the name without waiting for the header's own model.
    if (ZTUserInfoModel *user = context.userInfo)
        connect(user, &ZTChangeNotifier::changed, this, &ZTDashboardCampaignHeader::redraw);
    redraw();
    m_model->start();
}

ZTDashboardCampaignHeader::~ZTDashboardCampaignHeader()
{
    m_model->dispose();
}

QString ZTDashboardCampaignHeader::greetingText() const
{
    return m_greeting->text();
}

// Sets the greeting each time, but replaces the widget beside it only when the kind of widget
// changes. A selector in use therefore survives new figures, user changes and a language change.
void ZTDashboardCampaignHeader::redraw()
{
    using Beside = ZTCampaignHeaderModel::Beside;
    const CorvaneText &texts = CorvaneText::current();
    const Beside beside = m_model->beside();
    if (beside == Beside::hidden) {
        m_greeting->setText(texts.dashboardNoCampaignHeader());
    } else {
        m_greeting->setText(m_model->greeting(texts) + QLatin1Char(' '));
    }
    // Same kind as before: a name label gets its new text in place, and a selector is left
    // untouched.
    if (int(beside) == m_shownBeside) {
        if (beside == Beside::userName)
            if (auto *name = qobject_cast<QLabel *>(m_beside.data()))
                name->setText(m_model->userName());
        return;
    }
    // What stands beside the greeting is made again only when the role's choice changes.
    delete m_beside.data();
    m_shownBeside = int(beside);
    QWidget *made = nullptr;
    switch (beside) {
    case Beside::userName: {
        auto *name = dashboardTileLabel(this, 24, Qt::AlignLeft | Qt::AlignVCenter);
        // Takes over the greeting's bold font, so that greeting and name read as one line.
        name->setFont(m_greeting->font());
        name->setText(m_model->userName());
        made = name;
        break;
    }
    case Beside::managerSelector:
        made = new ZTConditionalDnaLinkSelectorManager(m_context, this);
        break;
    case Beside::userSelector:
        made = new ZTConditionalDnaLinkSelectorUser(m_context, this);
        break;
    // Nothing stands beside the greeting in these two cases. made stays null, which also clears
    // m_beside of the widget just deleted.
    case Beside::hidden:
    case Beside::greetingOnly:
        break;
    }
    m_beside = made;
    if (made)
        m_row->insertWidget(1, made);
}

void ZTDashboardCampaignHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The model is not started again, as only the wording has changed.
    if (event->type() == QEvent::LanguageChange)
        redraw();
}

} // namespace zt
