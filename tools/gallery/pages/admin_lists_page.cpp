// The administration lists as root opens them from the Management menu while acting for
// Porvelt, signed in over the loopback test server at ZT_GALLERY_HOST: the user groups (also
// with one group selected and the drawer open), the user settings with the picker on the first
// of Porvelt's users, and the import definitions; root in the provider's own customer: the
// customers and the metadata definitions, each with one record selected and the drawer open.
#include "application/applications/admin/zt_list_app.h"
#include "application/applications/admin/zt_list_app_body.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QLayout>
#include <QPointer>

namespace zt::gallery {
namespace admin_lists_page {

using namespace std::chrono_literals;

const QSize kListSize{1280, 768};
constexpr qint64 kPorvelt = 2;
constexpr qint64 kAdminGroup = 201;
constexpr qint64 kBasUser = 703;          // bas@porvelt.example's user record
constexpr qint64 kLabelDefinition = 1904; // the provider's "label"

// Root, then Porvelt chosen in the customer picker.
QCoro::Task<> signInRootForPorvelt()
{
    if (!co_await signInRootActingFor(kPorvelt))
        co_return;
    const ZTProvider &root = signedInWorld().controller->scope();
    // The tab is opened once Porvelt's definitions are in, as a user's click comes later: the
    // list's columns are those of the definitions it finds when it is made.
    const auto *definitions = root.maybeOf<MetadataDefinitionsStore>();
    for (int i = 0; i < 100 && definitions; ++i) {
        const auto name = definitions->findByName(QStringLiteral("name"));
        if (name && name->customerId == kPorvelt)
            co_return;
        co_await QCoro::sleepFor(100ms);
    }
}

// Root in the provider's own customer, once every customer and the customer's joker
// definition are in (the lists' columns are those of the definitions found when made).
QCoro::Task<> signInRoot()
{
    co_await signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                      QStringLiteral("demo-root-101"));
    const ZTProvider &root = signedInWorld().controller->scope();
    const auto *definitions = root.maybeOf<MetadataDefinitionsStore>();
    const auto *customers = root.maybeOf<CustomersStore>();
    for (int i = 0; i < 100 && definitions && customers; ++i) {
        if (definitions->findByName(QStringLiteral("*")) && customers->length() >= 4)
            co_return;
        co_await QCoro::sleepFor(100ms);
    }
}

class ListAppPage final : public SignedInComponentPage
{
public:
    using SignedInComponentPage::SignedInComponentPage;

    ZTListApp *open(const QString &tag)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-") + tag;
        info.componentTag = tag;
        const ZTWidgetFactory registry;
        auto *app = qobject_cast<ZTListApp *>(registry.create(
            info.componentTag, gallery::contextAt(this), info.componentId, info.toMap(), this));
        m_component = app;
        if (app)
            layout()->addWidget(app);
        return app;
    }
};

ZTListApp *listOf(QWidget *page)
{
    return page ? page->findChild<ZTListApp *>() : nullptr;
}

// The list shows its records: its settings and the working customer's records are in.
bool recordsShow(QWidget *page)
{
    const ZTListApp *app = listOf(page);
    return app && app->state().settingsLoaded() && app->list() &&
           app->list()->bodyShown() == u"records" && noSpinnerShows(page);
}

// The user settings: once the first user is chosen, bas is chosen as the picker does, and his
// settings are listed.
bool basSettingsShow(QWidget *page)
{
    ZTListApp *app = listOf(page);
    if (!app || !app->state().settingsLoaded() || !app->state().hasSelectedUser())
        return false;
    if (app->state().selectedUserId() != kBasUser) {
        app->state().ON_UserSelect(kBasUser);
        return false;
    }
    return app->list() && app->list()->bodyShown() == u"records" && noSpinnerShows(page);
}

// The record selected as a click does, then the drawer opened as the menu icon does.
std::function<bool(QWidget *)> drawerOpenOver(qint64 id)
{
    return [id](QWidget *page) {
        ZTListApp *app = listOf(page);
        if (!recordsShow(page) || !app->list()->filteredIds().contains(id))
            return false;
        if (app->state().selectedRecordIds() != QList<qint64>{id}) {
            app->list()->selectionUpdate(id, true);
            return false;
        }
        if (!app->scaffold()->isDrawerOpen()) {
            app->scaffold()->openDrawer();
            return false;
        }
        return true;
    };
}

GalleryPage listPage(const char *name, const char *title, QString tag,
                     std::function<bool(QWidget *)> ready = &recordsShow,
                     QCoro::Task<> (*prepare)() = &signInRootForPorvelt)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build =
                [tag](QWidget *parent) {
                    auto *page = new ListAppPage(parent);
                    page->open(tag);
                    return page;
                },
            .size = kListSize,
            .prepare = prepare,
            .settleMs = 2500,
            .ready = std::move(ready)};
}

const PageRegistration userGroupsPage{
    listPage("admin-user-groups", "The user groups of Porvelt, as root acting for Porvelt",
             ZTComponentTags::userGroupsApp)};
const PageRegistration userGroupsDrawerPage{
    listPage("admin-user-groups-drawer", "The user groups' drawer over one selected group",
             ZTComponentTags::userGroupsApp, drawerOpenOver(kAdminGroup))};
const PageRegistration userSettingsPage{
    listPage("admin-user-settings", "The user settings of bas, as root acting for Porvelt",
             ZTComponentTags::userSettingsApp, &basSettingsShow)};
const PageRegistration importDefinitionsPage{listPage("admin-import-definitions",
                                                      "The import definitions of Porvelt, as root",
                                                      ZTComponentTags::importDefinitionsApp)};
const PageRegistration customersPage{listPage(
    "admin-customers", "Every customer, as root, with Porvelt selected and the drawer open",
    ZTComponentTags::customersApp, drawerOpenOver(kPorvelt), &signInRoot)};
const PageRegistration metadataDefinitionsPage{listPage(
    "admin-metadata-definitions",
    "The provider's metadata definitions, as root, with one selected and the drawer open",
    ZTComponentTags::metadataDefinitionsApp, drawerOpenOver(kLabelDefinition), &signInRoot)};

} // namespace admin_lists_page
} // namespace zt::gallery
