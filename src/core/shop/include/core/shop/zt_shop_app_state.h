#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_cookie_settings.h"
#include "core/shop/zt_shop_folders_model.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace zt {

class IApplication;
class IMetadataDefinitionLookup;
class IUuidFactory;
class MetadataDefinitionsStore;
class ZTCustomerCallbackProviders;
class ZTUserInfoModel;
struct ZTApplicationPushEvent;

struct ZTShopAppServices
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    IApplication *application = nullptr; // the per-user settings
    ZTUserInfoModel *userInfo = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    const ZTCustomerCallbackProviders *callbacks = nullptr;
    FilesStore *files = nullptr;
    FoldersStore *folders = nullptr;
    MetadataDefinitionsStore *definitions = nullptr;
    IUuidFactory *uuids = nullptr;
};

struct ZTShopAppOptions
{
    std::chrono::milliseconds drawerDelay{1000};
    std::chrono::milliseconds pushDelay{1000};
};

// The file a shop tile's content opens: the media file its first item-thumbnail link names
// ("FileLink" with "useAsItemThumbnail") when that holds a record id, else the tile's own.
namespace ZTShopContentTarget {
qint64 of(const CorvaneFile &file, const IMetadataDefinitionLookup &definitions);
}

// The web-shop catalogue without its window: the shop tree (its folder model, loaded once for
// the tab's life), the selected folder and its files, the tiles' fields, the search (filter 2
// of the tab's one filtering model), the selection, the content of a tile and the records
// other screens push to the tab. The tab attaches once (`start`); a resize or a language
// change only repaints. Timers and answers belong to the state: nothing of it runs after
// `dispose`.
class ZTShopAppState final : public ZTChangeNotifier, public ZTTracerMixin, public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopApp")

    // `applicationId` is the tab's id: the parent of the slideouts it opens and the address of
    // the pushes it takes.
    ZTShopAppState(ZTShopAppServices services, QString applicationId, ZTShopAppOptions options = {},
                   QObject *parent = nullptr);
    ~ZTShopAppState() override;

    // The one attach: the settings name, the fields, the tree, the shop folder and the
    // settings; later calls do nothing.
    QCoro::Task<> start();

    ZTShopFoldersModel &folders() { return *m_folders; }
    const ZTShopFoldersModel &folders() const { return *m_folders; }
    ZTListFilteringModel<CorvaneFile> &filtering() { return m_filtering; }
    const QString &applicationId() const { return m_applicationId; }
    const QString &cookieSettingsName() const { return m_cookie.name(); }
    // The settings were read (or there is nothing to read them from): the list and toolbar show.
    bool settingsLoaded() const { return m_settingsLoaded; }
    const QStringList &fields() const { return m_fields; }
    std::optional<qint64> selectedFolderId() const { return m_selectedFolderId; }
    // The body shows only for a record id.
    bool showsBody() const { return m_selectedFolderId.value_or(0) > 0; }
    bool isBusy() const { return m_busy; }
    const QList<qint64> &selectedRecordIds() const { return m_selectedIds; }

    // The selected folder's files (0 when none); when it has none but active sub-folders, the
    // drawer opens after the delay.
    QCoro::Task<> doFetchFiles();
    // A clickable entry: its folder (fetched at once when its turn has not come), then its
    // files, then it is selected. A folder the store does not hold yet is read by its id; one
    // the server does not have either is logged and left.
    QCoro::Task<> navigateTo(qint64 folderId);
    // A breadcrumb folder (0 for none) becomes the selection; without files there, the drawer
    // opens after the delay.
    void folderPathClicked(std::optional<qint64> folderId);
    // The search box's filter, as filter 2.
    void setSearch(ZTListFilter<CorvaneFile> filter, const QString &text = {});
    void setSelectedRecordIds(const QList<qint64> &ids);
    // A tile's content icon: the file that opens is checked on the server by its own folder
    // and name; a missing one is reported, an existing one opens in the content viewer of its
    // kind ("zt-file-content-viewer-<kind>-slideout") under this tab.
    QCoro::Task<> openContent(qint64 fileId, const QString &fileName, const QString &viewerKind);
    // A push addressed to this tab: a file, after the delay, selects its folder and itself;
    // anything else is logged.
    void onPush(const ZTApplicationPushEvent &event);

    void dispose() override;

Q_SIGNALS:
    void folderChanged();
    void busyChanged();
    void selectionChanged();
    void settingsLoadedChanged();
    // The drawer is to open when it is not open yet.
    void drawerOpenRequested();

private:
    QCoro::Task<> initShopFolder();
    QCoro::Task<> handlePush(QString pushValue);
    void selectFolder(std::optional<qint64> folderId);
    void setBusy(bool busy);
    void openDrawerDelayed();
    void report(const CallFailure &failure);

    ZTShopAppServices m_services;
    QString m_applicationId;
    ZTShopAppOptions m_options;
    ZTShopFoldersModel *m_folders = nullptr;
    ZTListFilteringModel<CorvaneFile> m_filtering;
    ZTCookieSettings m_cookie;
    QStringList m_fields;
    std::optional<qint64> m_selectedFolderId;
    QList<qint64> m_selectedIds;
    bool m_busy = false;
    bool m_started = false;
    bool m_settingsLoaded = false;
    QTimer m_drawerTimer;
    QList<QPointer<QTimer>> m_pushTimers;
};

} // namespace zt
