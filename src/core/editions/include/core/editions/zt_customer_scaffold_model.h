#pragma once

#include "core/editions/zt_customer_scaffold_controller.h"
#include "core/editions/zt_edition_profile.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/messages/push_messages_fwd.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <utility>

namespace zt {

class CustomersStore;
class FoldersStore;
class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class ShopCartStore;
class UserGroupsStore;
class ZTCustomerCallbackProviders;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTThemeModel;
class ZTUserInfoModel;
struct UserInfoModelEvent;
struct ZTComponentContext;
struct UserIsImpersonatingEvent;

// What the model works on, handed in by the scaffold that owns it.
struct ZTCustomerScaffoldServices
{
    ZTEventBus *bus = nullptr;
    ZTUserInfoModel *userInfo = nullptr;
    const CustomersStore *customers = nullptr;
    UserGroupsStore *userGroups = nullptr;
    ShopCartStore *shopCart = nullptr;
    FoldersStore *folders = nullptr;
    MetadataDefinitionsStore *definitions = nullptr;
    // The app-wide configuration and hooks the edition's are imported into.
    ZTCustomerConfiguration *configuration = nullptr;
    ZTCustomerCallbackProviders *callbacks = nullptr;
    // The light theme takes the customer's dialog colours.
    ZTThemeModel *theme = nullptr;
    // The compact-menu cookie (family A).
    IApplication *application = nullptr;
    // The launches of the controller.
    IUuidFactory *uuids = nullptr;

    bool isComplete() const;
    // The services a screen's context hands in.
    static ZTCustomerScaffoldServices of(const ZTComponentContext &context);
};

struct ZTCustomerScaffoldOptions
{
    // The quiet time before the notification that ends a run of the imports.
    std::chrono::milliseconds notifyDelay{30};
    // The quiet time before a burst of top-level folder changes notifies.
    std::chrono::milliseconds folderDelay{500};
    // False for a stand-in that only imports the configuration, hooks and dialog colours: no
    // cookie and no folder listeners.
    bool ownsScaffold = true;
};

// The drawer's key: family A's (id, version) of each top-level folder in id order, family B's
// count of them; a drawer rebuilds when it changes.
struct ZTDrawerKey
{
    QList<std::pair<qint64, qint64>> folders;
    qsizetype count = 0;
    bool operator==(const ZTDrawerKey &) const = default;
};

// The model of one edition's scaffold, widget-free. Made, it starts the imports: once the
// customer's top folders, shop cart and user groups are fetched (and the definitions, when none
// are held), the edition's configuration and hooks replace the app-wide ones (each from the
// base, so nothing of an edition shown before stays), the header colours are read and the
// light theme takes the dialog colours over the theme's own; then one notification follows
// after notifyDelay. Each user-info and impersonation event while signed in runs the imports
// again; overlapping runs carry a generation, and only the latest applies. A disposed model
// applies nothing; its timers are its own.
//
// Family A also keeps the compact-menu flag in a cookie ("<prefix><customer>-desktop") and
// notifies folderDelay after the last change of one of the customer's top-level folders. The
// scaffold writes drawerFlags, compactMenu and buttonStyle into the app-wide scaffold and
// button-style models; this model holds only the values.
class ZTCustomerScaffoldModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerScaffoldModel")

    // The customers' colour fields.
    static constexpr QStringView kHeaderBackgroundField = u"customer_header_background_color";
    static constexpr QStringView kHeaderForegroundField = u"customer_header_font_color";
    static constexpr QStringView kDialogBackgroundField =
        u"customer_dialog_header_background_color";
    static constexpr QStringView kDialogForegroundField = u"customer_dialog_header_font_color";
    // The colour of an assigned colour field without a value.
    static constexpr QStringView kDefaultColorText = u"00ADF0";

    // Without the services the imports need, nothing is imported (logged once).
    ZTCustomerScaffoldModel(const EditionProfile &edition, ZTCustomerScaffoldServices services,
                            ZTCustomerScaffoldOptions options = {}, QObject *parent = nullptr);
    ~ZTCustomerScaffoldModel() override;

    const EditionProfile &edition() const { return *m_edition; }
    const ZTCustomerScaffoldServices &services() const { return m_services; }
    ZTCustomerScaffoldController &controller() { return m_controller; }
    const ZTCustomerScaffoldController &controller() const { return m_controller; }

    // None: the theme's own.
    const std::optional<QColor> &headerBackgroundColor() const { return m_headerBackground; }
    const std::optional<QColor> &headerForegroundColor() const { return m_headerForeground; }

    // The drawer flags of the edition, with the compact menu in family A.
    std::optional<ZTEditionDrawerFlags> drawerFlags() const;
    bool compactMenu() const { return m_compactMenu; }
    // The user changed the drawer mode; the controller's doSaveCookieSettings stores it.
    void setCompactMenu(bool compact);
    const ZTCookieSettings &cookieSettings() const { return m_cookie; }
    // Family A: false until the cookie was read (well or not).
    bool isCookieLoaded() const { return m_cookie.isLoaded(); }
    // Family A: the cookie's read is under way (a scaffold shows its spinner only then, so a
    // model that cannot read it does not keep one spinning).
    bool awaitsCookie() const { return m_cookieReading; }

    ZTDrawerKey drawerKey() const;
    QStringList dashboardContents() const { return m_controller.dashboardContents(); }

    // The generation of the latest run of the imports, and of the one that applied last.
    quint64 generation() const { return m_generation; }
    quint64 appliedGeneration() const { return m_applied; }
    // A run of the imports is under way, or its notification is still to come.
    bool isBusy() const { return m_running > 0 || hasPendingNotification(); }

    void dispose() override;

private:
    friend class ZTCustomerScaffoldController;

    QCoro::Task<> init();
    void apply();
    void applyDialogColors();
    std::optional<QColor> customerColor(QStringView field);
    QCoro::Task<> loadCookieSettings();
    void onFolderPush(const QString &className, qint64 customerId,
                      const std::optional<qint64> &parentId);
    void EB_EntityCreated(const CorvaneEntityCreated &message);
    void EB_EntityChanged(const CorvaneEntityChanged &message);
    void EB_EntityDeleted(const CorvaneEntityDeleted &message);
    void EB_UserInfoModel(const UserInfoModelEvent &event);
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event);
    void runAgain();

    const EditionProfile *m_edition;
    const ZTCustomerScaffoldServices m_services;
    const ZTCustomerScaffoldOptions m_options;
    ZTCustomerScaffoldController m_controller;
    ZTCookieSettings m_cookie;
    std::optional<QColor> m_headerBackground;
    std::optional<QColor> m_headerForeground;
    bool m_compactMenu = false;
    quint64 m_generation = 0;
    quint64 m_applied = 0;
    int m_running = 0;
    bool m_handlers = false;
    bool m_cookieReading = false;
    // "<customer id>/<field>" of the colour texts told to be no colour.
    QSet<QString> m_warnedColors;
};

} // namespace zt
