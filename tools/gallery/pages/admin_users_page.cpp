// The users list as Porvelt's anna opens it, signed in over the loopback test server at
// ZT_GALLERY_HOST: the list with its "Last login" column, the drawer over two selected users,
// the user-group filter with "campaign" ticked and the operation `all`, and the user-template
// dialog over Porvelt's two templates (in the page's language).
#include "application/applications/admin/dialogs/zt_user_from_template_dialog.h"
#include "application/applications/admin/zt_users_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "protocol/records/entity_records.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/pickers/zt_record_id_fields.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QLayout>
#include <QVBoxLayout>

namespace zt::gallery {
namespace admin_users_page {

const QSize kListSize{1280, 768};
constexpr qint64 kCampaign = 204;

// Goes out as .prepare of the pages that usersPage makes, so those three share one account; the
// template dialog page works on records made here and has no prepare step.
QCoro::Task<> signInAnna()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

class UsersPage final : public SignedInComponentPage
{
public:
    explicit UsersPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-users");
        info.componentTag = ZTComponentTags::usersApp;
        const ZTWidgetFactory registry;
        // The registry picks the class by the tag. If what comes back is not a ZTUsersApp, the
        // cast gives null, m_component is null and nothing joins the layout; usersOf then finds no
        // app and the ready checks stay false.
        auto *app = qobject_cast<ZTUsersApp *>(registry.create(
            info.componentTag, gallery::contextAt(this), info.componentId, info.toMap(), this));
        m_component = app;
        if (app)
            layout()->addWidget(app);
    }
};

ZTUsersApp *usersOf(QWidget *page)
{
    // Searches the whole tree below the page, so the app is found however deep it sits; null for a
    // null page or when there is none.
    return page ? page->findChild<ZTUsersApp *>() : nullptr;
}

// The list shows Porvelt's users (the demo's twenty and more).
bool usersShow(QWidget *page)
{
    const ZTUsersApp *app = usersOf(page);
    // The order matters: app and list() are tested for null before they are used. With 20 ids the
    // page still waits, with 21 it passes.
    return app && app->state().settingsLoaded() && app->list() &&
           app->list()->bodyShown() == u"records" && app->list()->unfilteredIds().size() > 20 &&
           noSpinnerShows(page);
}

// Two users selected as clicks do, then the drawer opened as the menu icon does.
bool drawerOverTwoUsers(QWidget *page)
{
    ZTUsersApp *app = usersOf(page);
    if (!usersShow(page))
        return false;
    const QList<qint64> two{1800, 1801};
    // A call does at most one step and then answers false, so a later call has to see its result:
    // the first selects 1800 and 1801, the next opens the drawer, the one after returns true. Two
    // lists are compared, so the ids must also stand in this order.
    if (app->state().selectedRecordIds() != two) {
        for (const qint64 id : two)
            app->list()->selectionUpdate(id, true);
        return false;
    }
    if (!app->scaffold()->isDrawerOpen()) {
        app->scaffold()->openDrawer();
        return false;
    }
    return true;
}

// "campaign" ticked in the selector and the operation `all` chosen.
bool campaignFiltered(QWidget *page)
{
    ZTUsersApp *app = usersOf(page);
    if (!usersShow(page))
        return false;
    ZTUsersAppExtension &users = app->users();
    // Again one step a call: the operation first, then the tick, and after both the comparison of
    // sizes.
    if (users.state().groupOperation() != BooleanOperation::all) {
        users.state().ON_UserGroupsBooleanOperationFilterChanged(BooleanOperation::all);
        return false;
    }
    const QList<CorvaneUserGroup> &copies = users.state().groupCopies();
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // The index into groupCopies is also the row handed to the selector, so both must keep the
        // same order. A group already ticked is passed over, which lets the loop run out.
        if (copies[i].id == kCampaign && !ZTUserGroupsSelector::isSelected(copies[i])) {
            users.groupSelector()->setChecked(i, true);
            return false;
        }
    }
    // True once the filter has dropped at least one user; if the group held everyone, this would
    // stay false.
    return app->list()->filteredIds().size() < app->list()->unfilteredIds().size();
}

GalleryPage usersPage(const char *name, const char *title,
                      std::function<bool(QWidget *)> ready = &usersShow)
{
    // fromLatin1 reads one byte per character, so name and title must keep to Latin-1.
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [](QWidget *parent) { return new UsersPage(parent); },
            .size = kListSize,
            .prepare = &signInAnna,
            .settleMs = 2500,
            .ready = std::move(ready)};
}

RecordPtr<CorvaneUser> templateNamed(const QString &name)
{
    auto user = std::make_shared<CorvaneUser>();
    user->name = name;
    return user;
}

const PageRegistration listPage{usersPage("admin-users", "Porvelt's users, as anna")};
const PageRegistration drawerPage{
    usersPage("admin-users-drawer", "The users' drawer over two users", &drawerOverTwoUsers)};
const PageRegistration groupFilterPage{usersPage(
    "admin-users-group-filter", "The users of the group campaign (all)", &campaignFiltered)};
const PageRegistration templateDialogPage{
    {.name = QStringLiteral("admin-user-template-dialog"),
     .title = QStringLiteral("The user-template dialog over the templates * and *Winkel"),
     .build =
         [](QWidget *parent) {
             auto *page = new QWidget(parent);
             auto *column = new QVBoxLayout(page);
             column->setContentsMargins(0, 0, 0, 0);
             auto *dialog = new ZTUserFromTemplateDialog(
                 {templateNamed(QStringLiteral("*")), templateNamed(QStringLiteral("*Winkel"))});
             dialog->select(QStringLiteral("*Winkel"));
             column->addWidget(onBarrier(page, dialog));
             return page;
         },
     .size = {900, 500}}};

} // namespace admin_users_page
} // namespace zt::gallery
