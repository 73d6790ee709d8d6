#pragma once

#include "core/admin/zt_list_app_flows.h"
// moc cannot parse the record provider's concepts.
#ifndef Q_MOC_RUN
#include "core/stores/i_record_provider.h"
#endif
#include "pkg_core/logging.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class ZTUsersState;

// What only the users' screen can do beyond the list template's port.
class IUsersAppPort
{
public:
    virtual ~IUsersAppPort() = default;
    // The user-template dialog over the templates: the chosen template's full name, "*" for
    // none, nothing when cancelled.
    virtual QCoro::Task<std::optional<QString>>
    chooseUserTemplate(QList<RecordPtr<CorvaneUser>> templates) = 0;
    // The deleting-users progress dialog over the ids; returns when it closed.
    virtual QCoro::Task<> deleteUsersWithProgress(QList<qint64> ids) = 0;
    // The users' spreadsheet export dialog; returns when it closed.
    virtual QCoro::Task<> spreadsheetExport(QList<qint64> recordIds, QList<qint64> allIds,
                                            QStringList fields) = 0;
};

// The users' own actions: add from a template, the deletes, the spreadsheet import and export
// and the JSON export with links as paths. They share the template flows' one action at a
// time, read what they need when they start, and open nothing once their owner is gone. Every
// delete path gives the locks it took back once: after the deletions (done or failed), on any
// answer but yes, and when the user is gone from the store.
class ZTUsersFlows final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersApp")

    ZTUsersFlows(ZTUsersState &users, ZTListAppFlows &flows, IListAppPort &port,
                 IUsersAppPort &usersPort, QObject *parent = nullptr);
    ~ZTUsersFlows() override;

    QCoro::Task<> add();
    // One user: the question, then the deletion.
    QCoro::Task<> deleteUser();
    // Several: the question, then one at a time below two ids, else the progress dialog.
    QCoro::Task<> deleteUsers();
    QCoro::Task<> spreadsheetImport();
    QCoro::Task<> spreadsheetExport();
    // The selected users (all when none is selected) as a JSON file in Downloads; a failed
    // path request stops it, said on the bus, and writes nothing.
    QCoro::Task<> jsonExport();

private:
    enum class Several { no, yes };
    QCoro::Task<> lockAndDelete(Several several);

    ZTUsersState &m_users;
    ZTListAppFlows &m_flows;
    IListAppPort &m_port;
    IUsersAppPort &m_usersPort;
};

} // namespace zt
