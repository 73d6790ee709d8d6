#pragma once

#include "widgets/common/zt_placed_part.h"

#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <optional>

class QLabel;
class QTimer;

namespace zt {

class CorvaneEntityChanged;
class CorvaneEntityCreated;
class CorvaneEntityDeleted;
class IStorageUsageService;
class ZTLinearProgressIndicator;
class ZTScaffoldModel;
class ZTTooltip;
class ZTUserInfoModel;

// One amount of one folder, asked of the server when placed, for a new folder id and after a
// push about a file of that folder; painting only draws. "--" while asked, "??" after a
// failure, else the amount (no answer counts as 0). The latest request wins.
class ZTFolderAmountIndicator : public ZTPlacedPart
{
    Q_OBJECT
public:
    ~ZTFolderAmountIndicator() override;

    qint64 folderId() const { return m_folderId; }
    void setFolderId(qint64 folderId);
    QString text() const;

protected:
    ZTFolderAmountIndicator(const ZTComponentContext &context, qint64 folderId, QWidget *parent);

    enum class Ask { fileCount, storageUsed };
    virtual Ask ask() const = 0;
    virtual QString format(qint64 amount) const = 0;

    void contextAttached() override;
    void registerOn(ZTEventBus *bus) override;
    void changeEvent(QEvent *event) override;

private:
    void load();
    QCoro::Task<> fetch();
    void show(const QString &text);
    void onPush(const QString &className, std::optional<qint64> parentId);
    void EB_EntityCreated(const CorvaneEntityCreated &message);
    void EB_EntityChanged(const CorvaneEntityChanged &message);
    void EB_EntityDeleted(const CorvaneEntityDeleted &message);

    qint64 m_folderId;
    IStorageUsageService *m_storage = nullptr;
    QPointer<ZTUserInfoModel> m_userInfo;
    QLabel *m_label;
    ZTLatestQuery<CallResult<qint64>> m_query{this, "folder amount"};
    std::optional<qint64> m_answer;
    bool m_failed = false;
};

// "1 file", "0 files" ("1 bestand", "3 bestanden") of the folder.
class ZTFolderFileCountIndicator final : public ZTFolderAmountIndicator
{
    Q_OBJECT
public:
    ZTFolderFileCountIndicator(const ZTComponentContext &context, qint64 folderId,
                               QWidget *parent = nullptr);

protected:
    Ask ask() const override { return Ask::fileCount; }
    QString format(qint64 amount) const override;
};

// The bytes the folder holds in persistent storage, as "1.5 MB".
class ZTFolderStorageUsedIndicator final : public ZTFolderAmountIndicator
{
    Q_OBJECT
public:
    ZTFolderStorageUsedIndicator(const ZTComponentContext &context, qint64 folderId,
                                 QWidget *parent = nullptr);

protected:
    Ask ask() const override { return Ask::storageUsed; }
    QString format(qint64 amount) const override;
};

struct ZTCustomerStorageUsedIndicatorSettings
{
    qint64 capacity = 100'000'000'000;
    std::chrono::milliseconds refreshInterval{1'800'000};
};

// The customer's storage against a fixed capacity at the foot of the drawer: a bar of 450 with
// the tooltip "Disk storage used" and below it "<used> / <capacity>", or the used amount alone
// in a smaller font while the fixed drawer shows icons only (the scaffold model of the drawer it
// is placed in). Asked once made and again one
// refresh interval after each answer (a failure counts as 0 bytes); the bar shows at least 1 %.
class ZTCustomerStorageUsedIndicator final : public ZTPlacedPart
{
    Q_OBJECT
public:
    using Settings = ZTCustomerStorageUsedIndicatorSettings;

    explicit ZTCustomerStorageUsedIndicator(const ZTComponentContext &context,
                                            Settings settings = {}, QWidget *parent = nullptr);
    ~ZTCustomerStorageUsedIndicator() override;

    // -1 until the first answer.
    qint64 bytesUsed() const { return m_bytesUsed; }
    QString text() const;
    ZTLinearProgressIndicator *bar() const { return m_bar; }
    QLabel *label() const { return m_label; }
    ZTTooltip *tooltip() const { return m_tooltip; }
    QTimer *refreshTimer() const { return m_timer; }

protected:
    void contextAttached() override;
    void changeEvent(QEvent *event) override;

private:
    void followScaffold();
    QCoro::Task<> update();
    void redraw();

    Settings m_settings;
    IStorageUsageService *m_storage = nullptr;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<ZTScaffoldModel> m_scaffold;
    QMetaObject::Connection m_onScaffold;
    qint64 m_bytesUsed = -1;
    bool m_started = false;
    ZTLatestQuery<CallResult<qint64>> m_query{this, "customer storage"};
    ZTLinearProgressIndicator *m_bar;
    ZTTooltip *m_tooltip;
    QLabel *m_label;
    QTimer *m_timer;
};

} // namespace zt
