#pragma once

#include "core/apps/zt_application_info.h"
#include "core/edit/zt_flow_question.h"
#include "core/edit/zt_selection_lock.h"
#include "core/lists/zt_record_json_export.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;
class ZTListAppState;
struct ZTListAppProfile;

// What only the screen can do for a list flow. The screen that implements it owns the flows,
// so a flow never calls it after the flows are gone.
class IListAppPort
{
public:
    virtual ~IListAppPort() = default;
    // Yes, no, or none when the question was closed unanswered.
    virtual QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) = 0;
    // Opens a child of the application (component id, parent and flags already set).
    virtual void launchChild(ZTApplicationInfo info) = 0;
    // Whether the tab is on screen ("Item is locked" is said only then).
    virtual bool isShown() const = 0;
};

// The actions of one administration list, without a window: what they read from the state
// when they start, the locks they take and hand over, the children they open. One action at a
// time per tab (busy); an action whose owner goes while it waits opens nothing, and a lock
// taken on the way goes back.
class ZTListAppFlows final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    ZTListAppFlows(ZTListAppState &state, IListAppPort &port, QObject *parent = nullptr);
    ~ZTListAppFlows() override;

    // Whom the locks are for (the working customer) and the selection now.
    ZTLockContext lockContext() const;
    ZTSelection selection() const;
    bool busy() const { return m_busy; }

    // Edit and the floating button: one record's editor, or the batch editor for several.
    QCoro::Task<> edit();
    // The metadata connector for one record, the batch connector for several.
    QCoro::Task<> metadata();
    // The user connector for one record, the batch user connector for several.
    QCoro::Task<> users();
    // The user-group connector for one record, the batch user-group connector for several.
    QCoro::Task<> userGroups();
    // The editor with a copy of the first selected record.
    QCoro::Task<> duplicate();
    // The editor with a new record.
    QCoro::Task<> add();
    // The record viewer (not modal, no lock).
    void itemInfo(qint64 recordId);
    // The selected records (all when none is selected) as a JSON file in Downloads; what the
    // profile asks for first (every customer's definitions, the link defaults' paths) is
    // fetched before, and a failure there writes nothing.
    QCoro::Task<> jsonExport();
    // The user settings' Delete: lock, question, deletions.
    QCoro::Task<> deleteSelected();

    // A child of this tab: a fresh component id, this tab as parent; none without a UUID
    // source.
    std::optional<ZTApplicationInfo> childInfo(QString tag, QString payload, bool modal,
                                               bool fullWidth) const;
    // The record's editor: modal, full width by the profile.
    std::optional<ZTApplicationInfo> editorInfo(const ZTListAppProfile &profile,
                                                const IDatabaseObject &record) const;
    void launch(std::optional<ZTApplicationInfo> info);
    // The checks before a lock: something selected, its first record not locked.
    QCoro::Task<bool> selectionIsFree(ZTLockContext lock, ZTSelection chosen);
    // What a JSON export names ids by (the definitions' and groups' stores) and the listed
    // records it holds (the selected ones, else all, in the store's order).
    ZTRecordExportNames exportNames() const;
    QList<std::shared_ptr<const IDatabaseObject>> exportedRecords() const;

    // The busy flag of one action: set while it runs, unless another action already holds it
    // (then the action does nothing).
    class Running
    {
    public:
        explicit Running(ZTListAppFlows &flows);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        bool started() const { return m_started; }

    private:
        QPointer<ZTListAppFlows> m_flows;
        bool m_started = false;
    };

Q_SIGNALS:
    void busyChanged();

private:
    enum class Child { editor, metadata, users, userGroups };

    // Edit and Metadata: the lock of one or all, then the child for the held ids.
    QCoro::Task<> lockAndOpen(Child child);
    // Opens the child and hands it the held ids where it takes them over.
    void open(ZTSelectionLock &held, std::optional<ZTApplicationInfo> info);
    void setBusy(bool busy);

    ZTListAppState &m_state;
    IListAppPort &m_port;
    bool m_busy = false;
};

} // namespace zt
