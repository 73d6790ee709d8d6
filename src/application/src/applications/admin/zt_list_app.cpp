/*
 * Builds an administration list tab from a profile and a set of parts, and connects its state,
 * flows, body and drawer. The state holds the settings, selection and filters that the panes read;
 * user actions go from the panes into the flows, which come back to this tab to ask questions or
 * launch child applications. The constructor creates these objects in dependency order and the
 * destructor takes them down explicitly, since the panes keep references to the state.
 */
#include "application/applications/admin/zt_list_app.h"

#include "application/applications/admin/zt_list_app_body.h"
#include "application/applications/admin/zt_list_app_drawer_panel.h"
#include "application/applications/admin/zt_list_app_extension.h"
#include "application/applications/admin/zt_list_app_parts.h"
#include "application/applications/admin/zt_list_app_toolbar.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/services/content_viewer_service.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

ZTListApp::ZTListApp(const ZTComponentContext &context, const ZTListAppProfile &profile,
                     std::unique_ptr<ZTListAppParts> parts, ZTListAppServices services,
                     std::optional<QString> key, std::optional<JsonMap> parameters, QWidget *parent,
                     const ExtensionFactory &extension)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
    , m_profile(profile)
    , m_parts(std::move(parts))
{
    ZTTracerMixin::trace(logger(), m_profile.tag);
    m_state = new ZTListAppState(m_profile, applicationInfo(), std::move(services),
                                 m_parts->makeFiltering(), this);
    // The tab is passed twice: once as the port the flows call for ask(), launchChild() and
    // isShown(), once as the parent.
    m_flows = new ZTListAppFlows(*m_state, *this, this);
    // An extension factory sees the state and the flows already made, but no search field, body or
    // drawer yet.
    if (extension)
        m_extension = extension(*this);
    // Started first: it names the settings the page size is kept under. The one start of the
    // tab: nothing later loads again.
    detach(m_state->start(), "starting a list application");

    tightColumn(this);
    // The search field gets the same filtering object that the body provides to the list, so both
    // work on one set of filters.
    m_search = m_parts->makeSearch(m_state->filtering(), this->context(), this);
    m_search->setFixedWidth(kSearchWidth);
    QPointer<ZTListApp> self(this);
    m_body = new ZTListAppBody(this->context(), *m_state, *m_parts,
                               {.componentId = applicationInfo().componentId,
                                .extension = m_extension,
                                .onInfo =
                                    [self](qint64 id) {
                                        if (self)
                                            self->ON_ItemInfo(id);
                                    }},
                               this);
    m_drawer = new ZTListAppDrawerPanel(*this);
    placeFrame({.actions = {m_search},
                .body = m_body,
                .drawer = m_drawer->panel(),
                .floatingButton = m_drawer->fabs(),
                .menuIconEnabled = true,
                .showsChildren = true});
    m_drawer->start();
}

ZTListApp::~ZTListApp()
{
    ZTTracerMixin::trace(logger(), m_profile.tag);
    // The flows go before their port and state (a lock they hold goes back as they go), the
    // panes before the state whose signals they hear and whose filters the list reads.
    delete std::exchange(m_extension, nullptr);
    // The exchange clears the member before the delete runs, so code reached during the deletion
    // finds null rather than a half-destroyed object.
    delete std::exchange(m_flows, nullptr);
    delete std::exchange(m_drawer, nullptr);
    deleteFrame();
    m_state->dispose();
}

std::function<QString()> ZTListApp::caption(QWidget *) const
{
    // Captures the profile's text pointer, not the tab, so the returned function may outlive the
    // tab. The texts are looked up at each call and so follow a language change; the count of 2
    // asks for the plural.
    return
        [text = m_profile.caption] { return text ? (CorvaneText::current().*text)(2) : QString(); };
}

ZTRecordListWidget *ZTListApp::list() const
{
    return m_body->list();
}

QWidget *ZTListApp::toolbarBar() const
{
    return m_body->toolbar() ? m_body->toolbar()->bar() : nullptr;
}

ZTDrawerMenu *ZTListApp::drawerMenu() const
{
    return m_drawer->menu();
}

ZTEditFab *ZTListApp::editFab() const
{
    return m_drawer->editFab();
}

void ZTListApp::closeDrawer()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("doCloseDrawer"));
    // Does nothing without a scaffold or with the drawer closed, so the drawer panel can call it
    // before each of its entries, also for the edit button outside the drawer.
    if (scaffold() && scaffold()->isDrawerOpen())
        scaffold()->doCloseDrawerOrSlideout();
}

void ZTListApp::ON_ItemInfo(qint64 recordId)
{
    ZTTracerMixin::trace(logger(), QString::number(recordId));
    m_flows->itemInfo(recordId);
}

void ZTListApp::changeEvent(QEvent *event)
{
    // Texts only: the settings, the list and the stores stay as they are.
    if (event->type() == QEvent::LanguageChange) {
        m_body->retranslate();
        m_drawer->retranslate();
    }
    QWidget::changeEvent(event);
}

// ---- the flows' port

QCoro::Task<std::optional<bool>> ZTListApp::ask(ZTFlowQuestion question)
{
    ZTYesNoDialog::Params params{.title = fixedText(question.title),
                                 .question = fixedText(question.question),
                                 .icon = question.icon,
                                 .width = kQuestionWidth};
    if (question.warning)
        params.iconColor = ZTYesNoDialog::warningColor();
    // The coroutine waits here while the dialog is open. Yes gives true, No gives false, and
    // anything else, such as a dialog closed without an answer, gives an empty optional, so
    // callers must tell No from no answer.
    const std::optional<QString> answer = co_await ZTYesNoDialog::ask(this, std::move(params));
    logger().log(Level::FINEST, QStringLiteral("YESNO DIALOG RETURNED ") +
                                    answer.value_or(QStringLiteral("null")));
    if (answer == ZTYesNoDialog::kYes)
        co_return true;
    if (answer == ZTYesNoDialog::kNo)
        co_return false;
    co_return std::nullopt;
}

void ZTListApp::launchChild(ZTApplicationInfo info)
{
    ZTEventBus *bus = m_state->services().bus;
    if (!bus)
        return;
    // Overwrites whatever parent the caller set: a child launched here belongs to this tab.
    info.parentId = applicationInfo().componentId;
    // The service ends itself when its exchange is over.
    (new ZTApplicationLauncherService(std::move(info), applicationInfo().componentId, *bus))
        ->doLaunch();
}

bool ZTListApp::isShown() const
{
    return isVisible();
}

// ---- children

void ZTListApp::slideoutOpened(bool open)
{
    // The state hears first, because the drawer panel reads it again when it decides whether the
    // edit button shows.
    m_state->ON_SlideoutOpened(open);
    m_drawer->setSlideoutOpen(open);
}

} // namespace zt
