#pragma once

#include "core/dialogs/zt_dna_users_diff.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QList>
#include <QPointer>

#include <chrono>

namespace zt {

class Client;
class FilesStore;
class MetadataDefinitionsStore;
class UserGroupsStore;
class UsersStore;
class ZTButton;
class ZTEventBus;
class ZTListFilterSimpleCore;
class ZTPicklist;

// The users linked to one store record of the shop DNA: the campaign users in a pick list,
// those the server links to the store on the chosen side, titled with the store's link
// description. Apply writes the changed links into copies of the users that changed, locks
// them, saves them one at a time and releases them once; it answers "true" once saved (or when
// nothing changed), and stays open after a refused lock or a failed save. Cancel answers
// "false" at once.
class ZTDnaUsersSelectDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDnaUsersSelectDialog")
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kFilterWidth = 200;

    struct Services
    {
        ZTLockContext lock; // the client, the bus and whom the locks are for
        QPointer<UsersStore> users;
        QPointer<UserGroupsStore> groups;
        QPointer<MetadataDefinitionsStore> definitions;
        QPointer<FilesStore> files;
        QString singleLinkField = QStringLiteral("userShopDnaLink");
        QString multipleLinkField = QStringLiteral("userShopDnaLinks");
        std::chrono::milliseconds filterDelay{1000};
    };

    ZTDnaUsersSelectDialog(qint64 customerId, qint64 dnaRecordId, Services services,
                           QWidget *parent = nullptr);
    ~ZTDnaUsersSelectDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    ZTPicklist *picklist() const { return m_picklist; }
    ZTListFilterSimpleCore *filterField() const { return m_filter; }
    ZTButton *cancelButton() const { return m_cancel; }
    ZTButton *applyButton() const { return m_apply; }
    // The link description; empty until loaded.
    const QString &title() const { return m_title; }
    bool isLoaded() const { return m_loaded; }
    const QList<qint64> &linkedIds() const { return m_linked; }
    const QList<qint64> &chosenIds() const { return m_chosen; }

    void ON_ApplyClick();
    void ON_CancelClick();

Q_SIGNALS:
    // The lists are there (or the load failed).
    void loaded();
    // An Apply that did not close has ended.
    void applyEnded();

private:
    QCoro::Task<> load();
    QCoro::Task<> apply();
    void ON_PicklistChanged();
    void showLists();
    void sync();

    qint64 m_customerId;
    qint64 m_dnaRecordId;
    Services m_services;
    ZTModalAnswer<QString> m_answer;
    bool m_hasRecord = false;
    bool m_loaded = false;
    bool m_applying = false;
    QString m_title;
    QList<qint64> m_linked;
    QList<qint64> m_chosen;
    QList<qint64> m_excludedGroups;
    QList<qint64> m_campaignGroups;
    ZTPicklist *m_picklist = nullptr;
    ZTListFilterSimpleCore *m_filter = nullptr;
    ZTButton *m_cancel = nullptr;
    ZTButton *m_apply = nullptr;
};

} // namespace zt
