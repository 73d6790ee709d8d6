#pragma once

#include "core/apps/zt_application_info.h"
#include "core/campaign/zt_campaign_services.h"
#include "core/edit/zt_flow_question.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace zt {

class FileIo;
class IDatabaseObject;
class IMetadataDefinitionLookup;
struct ZTLockContext;

// What the item list opens for an item.
enum class ZTCampaignLaunchKind { duplicate, editSlideout, editApplication, information, content };

struct ZTCampaignLaunchRequest
{
    ZTCampaignLaunchKind kind = ZTCampaignLaunchKind::information;
    QString componentId; // the new instance id
    QString screenId;    // the campaign screen's instance id, the parent of its slideouts
    QString tag;         // the editor's tag; the content type for content
    QString payload;     // the prepared record's JSON text; the item id for content
    bool fullWidth = false;
    bool editNext = false;
};

struct ZTCampaignLaunch
{
    ZTApplicationInfo info;
    QString concerned; // the id of the application the launch concerns
};

// One row of the launch table per kind: tag, parent, modal, full width, edit next, payload,
// push value and the id concerned.
ZTCampaignLaunch campaignLaunch(const ZTCampaignLaunchRequest &request);

// The record the editors and viewers get: its definition list with those of "active", "name"
// and "sortKey" added, each once and in that order ("<name> is absent" logged for a missing
// one). The record is a copy; a stored one is never changed.
void campaignTransformRecord(IDatabaseObject &record, const IMetadataDefinitionLookup &definitions);

// The item list's actions on one item: download (following the links to the file that holds
// the content), duplicate, edit by type under a lock (and edit next), information, content and
// delete. Each handler first selects its item; each goes on after a wait only while this
// object lives, and reports its failures on the bus, never throws.
class ZTCampaignItemActions final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignItemActions")

    struct Port
    {
        // Yes, no, or none (closed without an answer).
        std::function<QCoro::Task<std::optional<bool>>(ZTFlowQuestion)> ask;
        // Launches the info for the application concerned.
        std::function<void(ZTApplicationInfo info, QString concerned)> open;
        // The id of the active application (a download's status owner), "" without one.
        std::function<QString()> activeApplicationId;
        // The item list's filtered ids (edit next is offered with more than one).
        std::function<QList<qint64>()> filteredIds;
        // The selected week folder's id (the content check asks it).
        std::function<qint64()> weekFolderId;
        // Whether the screen still shows (the lock message only then).
        std::function<bool()> shown;
    };

    ZTCampaignItemActions(ZTCampaignServices services, QPointer<FileIo> fileIo, Port port,
                          QString screenId, QObject *parent = nullptr);
    ~ZTCampaignItemActions() override;

    const QList<qint64> &selectedRecordIds() const { return m_selected; }

    QCoro::Task<> download(qint64 id, QString name);
    QCoro::Task<> duplicate(qint64 id);
    QCoro::Task<> edit(qint64 id);
    // Ignored for an id that is no record id.
    QCoro::Task<> editNext(qint64 id);
    QCoro::Task<> info(qint64 id);
    QCoro::Task<> content(qint64 id, QString name, QString contentType);
    QCoro::Task<> remove(qint64 id);

Q_SIGNALS:
    void selectionChanged();

private:
    void select(qint64 id);
    ZTLockContext lockContext() const;
    // The selection checks: something selected, its first item not locked by anyone.
    QCoro::Task<bool> selectionIsFree();
    RecordPtr<CorvaneFile> cached(qint64 id) const;
    QString preparedPayload(const CorvaneFile &item) const;
    void fireError(const QString &message) const;
    void launch(ZTCampaignLaunchKind kind, QString payload, QString tag = {},
                bool fullWidth = false, bool editNext = false);
    void openApplication(const CorvaneFile &item, const QString &tag);
    // The selected item in a slideout, under its lock.
    QCoro::Task<> editInSlideout(QString tag, bool fullWidth);

    ZTCampaignServices m_services;
    QPointer<FileIo> m_fileIo;
    Port m_port;
    QString m_screenId;
    QList<qint64> m_selected;
};

} // namespace zt
