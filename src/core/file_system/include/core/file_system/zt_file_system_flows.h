#pragma once

#include "core/apps/zt_application_info.h"
#include "core/jobs/zt_talkback_job.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class CustomersStore;
class IFileIo;
class IWidgetFactory;
class UserGroupsStore;
class ZTFileSystemState;

// What only the screen can do for a Files flow. The screen that implements it owns the flows,
// so a flow never calls it after the flows are gone.
class IFileSystemFlowPort
{
public:
    virtual ~IFileSystemFlowPort() = default;
    // Yes, no, or none when the question was closed unanswered.
    virtual QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) = 0;
    // Opens a child of the application; the screen gives it its component and parent ids.
    virtual void launchChild(ZTApplicationInfo info) = 0;
};

// The services the flows read besides the state's; each may be missing.
struct ZTFileSystemFlowServices
{
    // Decides which tags take locks over; without it no component takes them.
    const IWidgetFactory *factory = nullptr;
    const CustomersStore *customers = nullptr;
    const UserGroupsStore *groups = nullptr;
    IFileIo *fileIo = nullptr;
};

// The Files application's edit, copy/move, duplicate, add and JSON export, without a window:
// what they read from the state at the moment they start, the locks they take, the payloads
// they launch. A flow whose owner goes while it waits opens nothing; the locks it took go back.
class ZTFileSystemFlows final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSystemApp")

    ZTFileSystemFlows(ZTFileSystemState &state, IFileSystemFlowPort &port,
                      ZTFileSystemFlowServices services, QObject *parent = nullptr);

    // Whom the locks are for now, and the focused pane's selection now.
    ZTLockContext lockContext() const;
    ZTSelection selection() const;
    // The breadcrumb's folder names, root first, and the files pane's folder name, as the
    // store holds them.
    QStringList folderStackNames() const;
    std::optional<QString> currentFolderName() const;
    // The files the file list shows after its filters, and all of its folder's; the folder's
    // cached files until the list reports them.
    void setListedFileIds(QList<qint64> filtered, QList<qint64> unfiltered);
    QList<qint64> listedFileIds(bool filtered) const;

    // The focused selection's editor: the batch editor for several records, else the record's
    // editor (asked first where its type says so), holding the lock where it takes it over.
    QCoro::Task<> edit();
    // The copy-to slideout in "copy" or "move" mode with the locked ids, which it releases.
    QCoro::Task<> copyTo(QString mode);
    // The record editor with a copy of the first selected record.
    QCoro::Task<> duplicate();
    // The record editor with a new record under the focused pane's folder.
    QCoro::Task<> add();
    // The selected files (or all listed), or the folders, as a JSON file in Downloads.
    QCoro::Task<> jsonExport();

private:
    QString dependentTag(const QString &tag) const;

    ZTFileSystemState &m_state;
    IFileSystemFlowPort &m_port;
    ZTFileSystemFlowServices m_services;
    std::optional<QList<qint64>> m_filteredFileIds;
    std::optional<QList<qint64>> m_unfilteredFileIds;
};

} // namespace zt
