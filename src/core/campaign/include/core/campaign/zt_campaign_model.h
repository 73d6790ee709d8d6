#pragma once

// moc cannot parse the coroutine and store headers; the class it reads needs none of them.
#ifndef Q_MOC_RUN
#include "core/campaign/zt_campaign_rules.h"
#include "pkg_core/zt_latest_query.h"
#include <qcoro/qcorotask.h>
#endif
#include "core/campaign/zt_campaign_services.h"
#include "core/models/i_campaign_order_folder.h"
#include "core/models/i_campaign_week.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_microtask_stream.h"
#include "pkg_server_utils/field_value.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records_fwd.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

namespace zt {

class CorvaneCampaignUploaderInfoResult;
class CorvaneCampaignUserOrderInfoResult;
class SharedText;
class ZTCampaignDistributionFilterModel;
class ZTCampaignFilterValue;
struct UserInfoModelEvent;

// The list's four distribution filters and the values chosen in them; the screen owns them.
struct ZTCampaignFilters
{
    std::array<QPointer<ZTCampaignDistributionFilterModel>, 4> models;
    std::array<QPointer<ZTCampaignFilterValue>, 4> values;
};

// The state and the workflows of one campaign screen without a window. The campaign tree lives
// in the customer's folders: the root "Campagnes", its years, a year's weeks ("packages") or
// periods, and in a week its items, its "data" folder and one order folder per store
// ("#dna:<store id>;") holding that store's copies of the items.
//
// The model knows the selected root, year, week, data and order folders and the year and week
// lists, which it fills by the rules of the user's role; it loads a week's or an order's items
// with a progress popup, makes sure a store's user has his order folder, keeps the distribution
// filters current, and runs the week operations (publish, unpublish, approve, disapprove, export
// to the shop, the deadline mail) and the order operations (order or un-order items, approve or
// reopen an order). It never edits a record a store holds: a change is saved on a copy, and the
// stores take the server's answer.
//
// Each selection level has a load of its own: a level selected anew makes the steps still under
// way at that level and below stale, and a stale step writes nothing. The week and whole-order
// operations count as busy and refuse to start while another runs; the single-item saves do
// not count and wait for each other per item. Nothing resumes after dispose().
//
// Notifications: notifyListeners waits notifyDelay (100 ms) after its last call; the debounced
// form waits debounceDelay (30 ms) before that.
class ZTCampaignModel final : public ZTChangeNotifier,
                              public ICampaignWeek,
                              public ICampaignOrderFolder
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignModel")

    using Folder = RecordPtr<CorvaneFolder>;
    using Folders = QList<RecordPtr<CorvaneFolder>>;

    ZTCampaignModel(ZTCampaignServices services, ZTCampaignFilters filters,
                    ZTCampaignModelOptions options = {}, QObject *parent = nullptr);
    ~ZTCampaignModel() override;

    // ---- what is handed in
    const ZTCampaignServices &services() const { return m_services; }
    const ZTCampaignModelOptions &options() const { return m_options; }
    bool forSingleCampaign() const { return m_options.forSingleCampaign; }
    ZTCampaignFolders folderNames() const;
    ZTCampaignDistributionFilterModel *distributionFilterModel(int index) const;
    ZTCampaignFilterValue *distributionFilterValue(int index) const;
    // The address of the model's progress popups and of its own server jobs.
    const QString &genericTalkbackAddress() const { return m_genericTalkbackAddress; }

    // ---- the selection
    const Folder &campaignRoot() const { return m_root; }
    const Folder &yearFolder() const { return m_year; }
    const Folder &weekFolder() const { return m_week; }
    const Folder &dataFolder() const { return m_data; }
    const Folder &userOrderFolder() const { return m_order; }
    const Folders &yearFolders() const { return m_years; }
    const Folders &weekFolders() const { return m_weeks; }
    bool showArchivedWeekFolders() const { return m_showArchived; }
    bool isPushing() const { return m_pushing; }
    bool isCreatingUserOrderFolder() const { return m_creatingOrderFolder; }
    // {"root", "year", "week", "order"}: the names of the selected folders, null for none.
    JsonValue toJson() const;

    // ---- state
    bool isBusy() const;
    bool isNotBusy() const { return !isBusy(); }
    bool isPublished() const;
    bool isNotPublished() const { return !isPublished(); }
    bool isApproved() const;
    bool isNotApproved() const { return !isApproved(); }
    bool isLockedByApproval() const;
    bool isNotLockedByApproval() const { return !isLockedByApproval(); }
    bool isOrderFolderClosed() const;
    bool isOrderFolderOpen() const { return !isOrderFolderClosed(); }
    // The store of the order is open in the week. Fails closed: when the server could not say,
    // the store counts as closed and isFiliaalCheckFailed is set.
    bool filiaalOpen() const { return m_filiaalOpen; }
    bool isFiliaalClosed() const { return !m_filiaalOpen; }
    bool isFiliaalCheckFailed() const { return m_filiaalCheckFailed; }
    // A store's user: no manager, in the group "campaign", linked to a cached active store.
    bool isUser() const;
    bool canUploadMedia() const;
    bool canUploadList() const;
    bool abroadStoresCanOrder() const;
    ZTCampaignRole role() const;
    bool hasSelectedWeekFolder() const override { return static_cast<bool>(m_week); }

    // ---- selection operations; each ends when its work has ended
    QCoro::Task<> doInitCampaignRoot(bool update = true);
    QCoro::Task<> setCampaignRoot(Folder folder);
    QCoro::Task<> setYearFolder(Folder folder);
    QCoro::Task<> setWeekFolder(Folder folder);
    QCoro::Task<> setUserOrderFolder(Folder folder);
    // The order folder of that id (fetched when the store lacks it); none clears it.
    QCoro::Task<> setUserOrderFolder(std::optional<qint64> folderId) override;
    QCoro::Task<> doUpdateDistributionModel();
    QCoro::Task<> setShowArchivedWeekFolders(bool show);
    QCoro::Task<> setAbroadStoresCanOrder(bool canOrder);
    QCoro::Task<> doPushUserOrder(const CorvaneCampaignUserOrderInfoResult &result);
    QCoro::Task<> doPushUploaderOrder(const CorvaneCampaignUploaderInfoResult &result);

    // ---- status lines
    // Under the store's item list: "" without an order or while the store is closed.
    QString getUserOrderStatus(const SharedText &texts) const;
    // One line per mandatory item field the week's items lack, each ended by a line break.
    QString getCampaignManagerConnectedMetadataStatus(const SharedText &texts) const;
    // The customer's definition of "campaignItemOrder", or none.
    RecordPtr<CorvaneMetadataDefinition> orderDefinition() const;

    // ---- week operations (the manager's buttons); each runs alone and counts as busy
    // The publication's talkback address; none when it did not happen (reported).
    QCoro::Task<std::optional<QString>> doPublishWeek();
    QCoro::Task<> doUnpublishWeek();
    QCoro::Task<> doApproveWeek();
    QCoro::Task<> doDisapproveWeek();
    QCoro::Task<> doExportToShop();
    // Plans, moves or drops the week's deadline mails; needs the DNA folder.
    QCoro::Task<> doUpdateWeekDeadlineEmailFutureCall(qint64 weekId);
    // Saves the week's deadline mail moment (none clears it) on a copy of the week, then plans
    // its mails again; a refused or failed save is reported and plans nothing. True when saved.
    QCoro::Task<bool> doSetWeekDeadline(Folder week, std::optional<qint64> moment);
    // Archives a week, and its year when no active week is left.
    QCoro::Task<> doDeleteWeek(Folder week);

    // ---- order operations (the store's buttons and check boxes)
    // Orders (or un-orders) the items one after the other with a popup; runs alone, busy.
    QCoro::Task<> doOrderFiles(const SharedText &texts, QList<RecordPtr<CorvaneFile>> items,
                               bool order);
    // One item's field saved on a copy (ordering an item of amount 0 makes it 1); not busy,
    // one save at a time per item. An item the store does not hold ends at once.
    QCoro::Task<> doUserOrderChangeItemOrder(qint64 fileId, QString fieldName, bool value);
    QCoro::Task<> doUserOrderChangeItemAmountFixed(qint64 fileId, QString fieldName, bool value);
    // The value of an item's field whose save has not settled yet: shown until the server's
    // record is read back (a save taken) or dropped (refused or failed).
    std::optional<bool> pendingItemValue(qint64 fileId, const QString &fieldName) const;
    // An amount (or maximum) of an item saved on a copy: the text read as an integer n (a
    // number, a truncated decimal, a byte size, else 0); the amount also orders the item
    // when n > 0 and un-orders it at 0. The save goes without thumbnails; then the item is
    // read back from the server whatever the answer (a refused or failed save is reported),
    // and the task ends amountSettle later. One save at a time per item, not busy; an item
    // the store does not hold ends at once.
    QCoro::Task<> doUserOrderChangeItemAmount(qint64 fileId, QString fieldName, QString value);
    QCoro::Task<> doUserOrderChangeItemAmountMaximum(qint64 fileId, QString fieldName,
                                                     QString value);
    // Every field of the item whose save has not settled, with the value shown meanwhile.
    QHash<QString, FieldValue> pendingItemValues(qint64 fileId) const;
    // Closes the store's order and mails its approval; reopening follows the store-open answer.
    QCoro::Task<> doApproveUserOrder();
    QCoro::Task<> doDisapproveUserOrder();
    // The items the order-all / do-not-order button works on, of the list's filtered ids.
    ZTCampaignOrderGroups groupedByOrderStatus(const QList<qint64> &ids) const;

    void notifyListeners() override;
    // Also while the model's own wait before notifying runs (hides the base's).
    bool hasPendingNotification() const
    {
        return ZTChangeNotifier::hasPendingNotification() || m_notifyTimer.isActive();
    }
    // The base's debounced form with the model's delay.
    void notifyListenersDebounced()
    {
        ZTChangeNotifier::notifyListenersDebounced(int(m_options.debounceDelay.count()));
    }
    void dispose() override;

    // Handlers, public for tests.
    void ON_BusyChanged();
    void EB_UserInfoModel(const UserInfoModelEvent &event);
    void ON_FoldersStoreChanged();
    void ON_FolderChanged(qint64 id, qint64 parentId);
    void ON_FileChanged(qint64 id, qint64 parentId);

Q_SIGNALS:
    // An item's pending value came or went.
    void pendingChanged(qint64 fileId);

private:
    class BusyScope;
    class OperationScope;
    class PopupScope;
    enum class Operation;

    bool isLive() const;
    // The store's user's customer (the one acted for, else the own); 0 while unknown.
    qint64 customerId() const;
    QString localeCode() const;
    Folder dnaFolder() const;
    void busyPush();
    void busyPop();
    // The popup's events, from the scope that owns it.
    void reportProgress(quint64 token, const QString &text, qint64 percent);
    void closePopup();
    void setPushing(bool pushing);
    // Makes the loads of the levels below stale, so no step of theirs writes any more.
    void dropBelowRoot();
    void dropBelowYear();

    // Selection steps.
    QCoro::Task<> updateAfterRootChanged(std::optional<Folders> children = std::nullopt);
    // The years and weeks offered from a folder's children: the rules' lists, or after a
    // pushed selection the children as they are, until the user picks a root or year.
    Folders offeredYears(Folders children) const;
    Folders offeredWeeks(Folders children) const;
    QCoro::Task<> updateAfterYearChanged(Folders children);
    QCoro::Task<Folder> findOrMakeDataFolder(qint64 weekId, ZTLatestLoad::Ticket ticket);
    // False when another creation ran.
    QCoro::Task<bool> createUserOrderFolder(QString link);
    QCoro::Task<> checkUserOrderFolder(QString link);
    // The server's answer for the store's order folder in the selected week, selected.
    QCoro::Task<> askForOrderFolder(QString link, bool create);
    QCoro::Task<> selectAnsweredOrderFolder(qint64 weekId, std::optional<qint64> folderId);
    QCoro::Task<> pushSelection(qint64 root, qint64 year, qint64 week, std::optional<qint64> order);
    QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetchItemsWithPopup(qint64 folderId, QString text,
                                                                   ZTLatestLoad::Ticket ticket);

    // The fresh copy of a folder; none (reported with the text) when the server has none.
    QCoro::Task<std::optional<CorvaneFolder>> freshFolder(qint64 customerId, qint64 id,
                                                          QString what, QString notFound);
    // Saves a copy; false (reported with the text) when the server did not take it.
    QCoro::Task<bool> saveFolder(CorvaneFolder folder, QString what, QString failed);
    void report(const QString &text) const;

    // Order operation steps.
    // The fresh copy of the selected order folder; none (reported) without one.
    QCoro::Task<std::optional<CorvaneFolder>> freshOrderFolder(QString what);
    struct ItemSave;
    QCoro::Task<> saveItemField(qint64 fileId, QString fieldName, bool value, bool amountRule,
                                QString what);
    QCoro::Task<> saveItem(qint64 fileId, ItemSave save);

    // Week operation steps.
    enum class WeekChange { unpublish, approve, disapprove };
    QCoro::Task<> doChangeWeek(WeekChange change);
    QCoro::Task<> removeWeekDeadlineEmailFutureCall(qint64 customerId, qint64 weekId);
    // The week's production archive, or its manager reports ZIP, deleted when there is one.
    QCoro::Task<> removeWeekArchive(qint64 customerId, qint64 dataId, qint64 weekId, bool sheets);
    void fireDashboardUpdate() const;

    ZTCampaignServices m_services;
    ZTCampaignFilters m_filters;
    ZTCampaignModelOptions m_options;
    QString m_genericTalkbackAddress;

    Folder m_root;
    Folder m_year;
    Folder m_week;
    Folder m_data;
    Folder m_order;
    Folders m_years;
    Folders m_weeks;
    bool m_showArchived = false;
    bool m_pushing = false;
    bool m_pushedLists = false;
    bool m_filiaalOpen = true;
    bool m_filiaalCheckFailed = false;
    bool m_creatingOrderFolder = false;
    bool m_disposed = false;
    std::optional<Operation> m_operation; // the week or whole-order operation under way

    ZTLatestLoad m_rootLoad{this, "the campaign root"};
    ZTLatestLoad m_yearListLoad{this, "the year list"};
    ZTLatestLoad m_yearLoad{this, "the campaign year"};
    ZTLatestLoad m_weekLoad{this, "the campaign week"};
    ZTLatestLoad m_orderLoad{this, "the store's order"};
    ZTLatestLoad m_distributionLoad{this, "the distribution filters"};

    quint64 m_popupSerial = 0;
    quint64 m_popupOwner = 0; // the scope that opened the popup last; 0: none is open

    // Per item and field: the value saved and not settled, and the number of its save.
    struct Pending
    {
        FieldValue value;
        quint64 serial = 0;
    };
    QHash<QString, Pending> m_pending;
    quint64 m_pendingSerial = 0;
    // Per item: the end of its latest save, which the next one waits for.
    QHash<qint64, ZTCompletion> m_itemSaves;

    QTimer m_notifyTimer;
    QMetaObject::Connection m_busyConnection;
    QMetaObject::Connection m_foldersConnection;
    ZTSubscription m_folderChanges;
    ZTSubscription m_fileChanges;
};

} // namespace zt
