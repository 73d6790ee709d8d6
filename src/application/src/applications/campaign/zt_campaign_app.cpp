#include "application/applications/campaign/zt_campaign_app.h"

#include "zt_campaign_toolbar.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace zt_campaign_app {

// The drawer's header: the caption centred in the on-secondary colour on the secondary colour
// over a black line.
class CampaignDrawerHeader final : public QLabel
{
public:
    explicit CampaignDrawerHeader(const QString &caption)
        : QLabel(caption)
    {
        const ThemeData &theme = ThemeQt::current();
        setObjectName(QStringLiteral("campaignDrawerHeader"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFixedHeight(ZTCampaignApp::kDrawerHeaderHeight);
        setStyleSheet(
            QStringLiteral("QLabel#campaignDrawerHeader { color: %1; background: %2; }")
                .arg(theme.colorScheme.onSecondary.name(), theme.colorScheme.secondary.name()));
        QFont font = this->font();
        font.setPixelSize(16);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 1, width(), 1), Qt::black);
    }
};

ZTCampaignServices servicesOf(const ZTComponentContext &context)
{
    ZTCampaignServices s;
    s.client = context.client();
    s.bus = context.bus;
    s.userInfo = context.userInfo;
    s.locale = context.locale;
    s.configuration = context.customerConfiguration;
    s.files = context.stores.files;
    s.folders = context.stores.folders;
    s.definitions = context.stores.definitions;
    s.uuids = context.uuids;
    return s;
}

} // namespace zt_campaign_app

using namespace zt_campaign_app;

QWidget *ZTCampaignApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTCampaignApp(context, key, parameters, parent);
}

ZTCampaignApp::ZTCampaignApp(const ZTComponentContext &context, std::optional<QString> key,
                             std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    ZTTracerMixin::trace(logger());
    const ZTApplicationInfo &info = applicationInfo();
    m_state = new ZTCampaignScreenState(servicesOf(this->context()), this->context().application,
                                        {.componentId = info.componentId,
                                         .uniqueTag = info.uniqueTag(),
                                         .pushValue = info.pushValue},
                                        {}, this);
    detach(m_state->start(), "starting the campaign screen");

    tightColumn(this);
    m_folderNames = new QLabel(this);
    m_folderNames->setObjectName(QStringLiteral("campaignFolderNames"));
    m_folderNames->setTextFormat(Qt::PlainText);

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    m_buttons = new QWidget(body);
    m_buttons->setObjectName(QStringLiteral("campaignButtons"));
    new ZTFlowLayout(m_buttons, 8);
    column->addWidget(m_buttons);
    m_warnings = new QLabel(body);
    m_warnings->setObjectName(QStringLiteral("campaignWarnings"));
    // Names and warnings are the server's words: never read as markup.
    m_warnings->setTextFormat(Qt::PlainText);
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #DC3545;"));
    column->addWidget(m_warnings);
    column->addWidget(new ZTCampaignToolbar(*m_state, body));
    // The item list's place; the list is configured by the part that brings it.
    m_listSlot = new QWidget(body);
    m_listSlot->setObjectName(QStringLiteral("campaignListSlot"));
    new QVBoxLayout(m_listSlot);
    column->addWidget(m_listSlot, 1);
    m_storeRow = new QWidget(body);
    auto *storeRow = new QHBoxLayout(m_storeRow);
    storeRow->setContentsMargins(0, 0, 0, 0);
    storeRow->addStretch(1);
    m_approveOrder = new ZTCampaignUserOrderApproveButton(m_state->model(), m_storeRow);
    storeRow->addWidget(m_approveOrder);
    column->addWidget(m_storeRow);

    const ZTUserInfoModel *user = this->context().userInfo;
    m_acting = user && !user->isNotImpersonating();
    if (m_acting) {
        m_drawer = new ZTDrawerColumn(kDrawerWidth / 2, this);
        m_drawer->setObjectName(QStringLiteral("campaignDrawer"));
        tightColumn(m_drawer);
    }
    placeFrame({.actions = {m_folderNames},
                .body = body,
                .drawer = m_drawer,
                .menuIconEnabled = m_acting,
                .showsChildren = true});
    if (m_drawer)
        whenPlaced(m_drawer, [this] { showPendingMenu(); }, {.onShow = true});

    // One model and one user for the tab's life: its parts follow their notifications in place.
    ZTCampaignModel *model = m_state->model();
    connect(model, &ZTChangeNotifier::changed, this, [this] { render(); });
    connect(m_state->busy(), &ZTChangeNotifier::changed, this, [this] { render(); });
    if (ZTUserInfoModel *userInfo = this->context().userInfo)
        connect(userInfo, &ZTChangeNotifier::changed, this, [this] { render(); });
    render(true);
}

ZTCampaignApp::~ZTCampaignApp()
{
    ZTTracerMixin::trace(logger());
    deleteFrame();
    m_state->dispose();
}

std::function<QString()> ZTCampaignApp::caption(QWidget *) const
{
    QPointer<ZTUserInfoModel> user = context().userInfo;
    return [user] {
        const bool manager = user && user->isValidForUserGroups({UserGroup::manager}, false);
        return campaignCaption(manager, SharedText::current());
    };
}

ZTCampaignFacts ZTCampaignApp::facts() const
{
    return ZTCampaignFacts::of(*m_state->model(), SharedText::current());
}

void ZTCampaignApp::render(bool force)
{
    // A slot that throws would leave the tab half drawn; it is logged and the rest stays.
    try {
        const ZTCampaignFacts f = facts();
        renderHeader(f);
        renderButtons(f, force);
        renderWarnings(f);
        m_storeRow->setVisible(f.storeUser);
        renderDrawer(f, force);
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE,
                     QStringLiteral("drawing the campaign screen: %1").arg(error.what()));
    }
}

void ZTCampaignApp::renderHeader(const ZTCampaignFacts &f)
{
    const ZTCampaignModel *model = m_state->model();
    QStringList names;
    if (!ZTCampaignRules::renderingAnyWarnings(f)) {
        if (model->yearFolder())
            names << model->yearFolder()->name;
        if (model->weekFolder())
            names << model->weekFolder()->name;
    }
    m_folderNames->setText(names.join(QStringLiteral(" | ")));
}

void ZTCampaignApp::renderButtons(const ZTCampaignFacts &f, bool force)
{
    const QList<ZTCampaignRowButton> buttons = campaignRowButtons(f);
    if (!force && buttons == m_rowButtons)
        return;
    m_rowButtons = buttons;
    QLayout *row = m_buttons->layout();
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const SharedText &texts = SharedText::current();
    QPointer<ZTCampaignApp> self(this);
    for (const ZTCampaignRowButton &b : buttons) {
        const ZTCampaignAction action = b.action;
        const QString label = campaignActionCaption(action, texts);
        auto *button =
            new ZTButton({.onPressed =
                              [self, action] {
                                  if (self)
                                      detach(self->runAction(action, false), "a campaign action");
                              },
                          .label = [label] { return label; },
                          .icon = campaignActionIcon(action),
                          .disabled = b.disabled},
                         m_buttons);
        button->setObjectName(QStringLiteral("campaignAction%1").arg(int(action)));
        row->addWidget(button);
    }
    m_buttons->setVisible(!buttons.isEmpty());
}

void ZTCampaignApp::renderWarnings(const ZTCampaignFacts &f)
{
    const QStringList lines = campaignWarnings(f, SharedText::current());
    m_warnings->setText(lines.join(u'\n'));
    m_warnings->setVisible(!lines.isEmpty());
}

void ZTCampaignApp::renderDrawer(const ZTCampaignFacts &f, bool force)
{
    if (!m_drawer)
        return;
    std::vector<ZTCampaignDrawerItem> items = campaignDrawerItems(f, SharedText::current());
    if (!force && items == m_drawerItems)
        return;
    m_drawerItems = std::move(items);
    // A closed drawer makes its menu when it next shows.
    m_menuPending = true;
    if (m_drawer->isVisible())
        showPendingMenu();
}

ZTDrawerMenu *ZTCampaignApp::drawerMenu()
{
    showPendingMenu();
    return m_menu;
}

void ZTCampaignApp::showPendingMenu()
{
    if (!m_drawer || !std::exchange(m_menuPending, false))
        return;
    QPointer<ZTCampaignApp> self(this);
    const auto tap = [self](ZTCampaignAction action) {
        return [self, action](const ZTApplicationInfo &) {
            if (self)
                detach(self->runAction(action, true), "a campaign drawer action");
        };
    };
    QList<ZTDrawerMenuItem> items;
    for (const ZTCampaignDrawerItem &item : m_drawerItems) {
        QList<ZTDrawerSubMenuItem> subItems;
        for (const ZTCampaignDrawerItem &child : item.children) {
            if (auto sub = ZTDrawerSubMenuItem::render(
                    child.icon, {}, [c = child.caption] { return c; }, tap(child.action), true))
                subItems << *sub;
        }
        const bool group = !subItems.isEmpty();
        if (auto entry = ZTDrawerMenuItem::render(
                item.icon, {}, [c = item.caption] { return c; },
                group ? ZTDrawerTap([](const ZTApplicationInfo &) {}) : tap(item.action), true,
                subItems))
            items << *entry;
    }
    QWidget *window = this->window();
    const int height = window && window->height() > 0 ? window->height() : 768;
    auto *menu = new ZTDrawerMenu({.header = new CampaignDrawerHeader(caption(this)()),
                                   .items = items,
                                   .size = {kDrawerWidth, height},
                                   .applications = context().applications},
                                  m_drawer);
    auto *column = static_cast<QVBoxLayout *>(m_drawer->layout());
    if (m_menu)
        replaceLater(*column, m_menu, menu);
    else
        column->addWidget(menu);
    m_menu = menu;
}

void ZTCampaignApp::closeDrawer()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("doCloseDrawer"));
    if (scaffold() && scaffold()->isDrawerOpen())
        scaffold()->doCloseDrawerOrSlideout();
    render();
}

QCoro::Task<> ZTCampaignApp::runAction(ZTCampaignAction action, bool fromDrawer)
{
    ZTTracerMixin::trace(logger(), QString::number(int(action)));
    QPointer<ZTCampaignApp> self(this);
    const bool reminder = ZTCampaignRules::syncProductionFields(facts());
    co_await ZTCampaignActions::run(action, actionEnv(), reminder);
    if (self && fromDrawer)
        self->closeDrawer();
}

ZTCampaignActionEnv ZTCampaignApp::actionEnv()
{
    QPointer<ZTCampaignApp> self(this);
    ZTCampaignActionEnv env;
    env.model = m_state->model();
    env.client = context().client();
    env.fileIo = context().fileIo;
    env.statusOwner = applicationInfo().componentId;
    env.ask = [self](ZTFlowQuestion question) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await askFlowQuestion(self, std::move(question));
    };
    env.openDialog = [self](ZTCampaignDialog dialog) -> QCoro::Task<bool> {
        if (!self || !self->m_state->model())
            co_return false;
        ZTCampaignDialogHooks &h = self->m_hooks;
        ZTCampaignModel &model = *self->m_state->model();
        switch (dialog) {
        case ZTCampaignDialog::weekCreate:
            co_return co_await h.weekCreate(self, model);
        case ZTCampaignDialog::uploadList:
            co_return co_await h.uploadList(self, model);
        case ZTCampaignDialog::uploadListVariable:
            co_return co_await h.uploadListVariable(self, model);
        case ZTCampaignDialog::uploadListProduction:
            co_return co_await h.uploadListProduction(self, model);
        case ZTCampaignDialog::uploadMedia:
            co_return co_await h.uploadMedia(self, model);
        case ZTCampaignDialog::syncMediaProductionType:
            co_return co_await h.syncMediaProductionType(self, model);
        case ZTCampaignDialog::exportProductionPackage:
            co_return co_await h.exportProductionPackage(self, model);
        case ZTCampaignDialog::exportManagerProductionReport:
            co_return co_await h.exportManagerProductionReport(self, model);
        }
        co_return false;
    };
    env.openCreateAllStatus = [self](QString address) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->m_hooks.createAllUserOrderFoldersStatus(self, std::move(address));
    };
    return env;
}

void ZTCampaignApp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        render(true);
    QWidget::changeEvent(event);
}

void ZTCampaignApp::slideoutOpened(bool open)
{
    // A child's slideout lies over the list: its previews close.
    if (open && context().bus)
        context().bus->fire(ZTHideCampaignThumbnailPreviewsEvent{});
}

} // namespace zt
