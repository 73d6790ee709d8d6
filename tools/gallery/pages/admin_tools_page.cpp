// The admin tools as root opens them from the Management menu, signed in over the loopback test
// server at ZT_GALLERY_HOST: the greeting, and "Update scripts" under way (its first lines in,
// the buttons greyed); and the fallback picture of a tag the registry does not hold.
#include "application/applications/admin/zt_admin_app.h"
#include "application/registry/zt_unknown_components.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"

#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace admin_tools_page {

const QSize kToolsSize{1280, 768};

class AdminToolsPage final : public SignedInComponentPage
{
public:
    // The component is built through the registry by its tag, with the context of this page, so it
    // finds the scope the base class set up. It joins the layout only if the registry returned
    // one.
    explicit AdminToolsPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-admin-tools");
        info.componentTag = ZTComponentTags::adminApp;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
    // Null when there is no component, when it has been destroyed, or when it is of another class.
    ZTAdminApp *app() const { return qobject_cast<ZTAdminApp *>(m_component.data()); }
    // Kept per page because activationRuns() is called repeatedly and must press the button only
    // once.
    bool pressed = false;
};

QCoro::Task<> signInRoot()
{
    co_await signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                      QStringLiteral("demo-root-101"));
}

// Waits for exactly twelve lines, so a change to the length of the greeting must be followed here.
bool greetingShows(QWidget *page)
{
    const auto *tools = dynamic_cast<AdminToolsPage *>(page);
    return tools && tools->app() && tools->app()->logViewer()->shownLines().size() == 12;
}

// "Update scripts" pressed and answered yes as a user does; ready once two lines are in while
// the activation still runs.
bool activationRuns(QWidget *page)
{
    auto *tools = dynamic_cast<AdminToolsPage *>(page);
    // The greeting is required only until the press, since the run changes the lines shown. A page
    // of another class fails both tests, so tools is not null below.
    if (!greetingShows(page) && !(tools && tools->pressed))
        return false;
    ZTAdminApp *app = tools->app();
    if (!tools->pressed) {
        // Set before the press, so that even a call made from within press() could not press
        // again.
        tools->pressed = true;
        // Picked by position: a change to the order of the app's buttons must be followed here.
        app->buttons()[2]->press();
        return false;
    }
    // Searched from the window, as the question need not be a child of the page. Hidden dialogs
    // are passed over, and after an answer the next call looks again.
    for (ZTYesNoDialog *question : app->window()->findChildren<ZTYesNoDialog *>()) {
        if (question->isVisible()) {
            question->yesButton()->press();
            return false;
        }
    }
    // The twelve lines of the greeting would meet the count on their own; the busy test holds the
    // picture back until the run has begun.
    return app->logViewer()->shownLines().size() >= 2 && !app->model().busy().isNotBusy();
}

const PageRegistration toolsPage{
    {.name = QStringLiteral("admin-tools"),
     .title = QStringLiteral("The admin tools' greeting, as root"),
     .build = [](QWidget *parent) { return new AdminToolsPage(parent); },
     .size = kToolsSize,
     .prepare = &signInRoot,
     .settleMs = 500,
     .ready = &greetingShows}};
// No settling time, because the state shown is a passing one and a fixed wait could outlast the
// run.
const PageRegistration activationPage{
    {.name = QStringLiteral("admin-tools-activation"),
     .title = QStringLiteral("Update scripts under way: its lines in bold, the buttons greyed"),
     .build = [](QWidget *parent) { return new AdminToolsPage(parent); },
     .size = kToolsSize,
     .prepare = &signInRoot,
     .settleMs = 0,
     .ready = &activationRuns}};

// Needs neither sign-in nor ready test, as the fallback is created directly, without the registry.
const PageRegistration unknownPage{
    {.name = QStringLiteral("unknown-app"),
     .title = QStringLiteral("The fallback of a tag without a component: the camera-off picture"),
     .build =
         [](QWidget *parent) {
             auto *page = new QWidget(parent);
             auto *layout = new QVBoxLayout(page);
             layout->setContentsMargins(0, 0, 0, 0);
             layout->addWidget(ZTUnknownApp::create(gallery::contextAt(page),
                                                    QStringLiteral("gallery-unknown"), {}, page));
             return page;
         },
     .size = {800, 500}}};

} // namespace admin_tools_page
} // namespace zt::gallery
