#pragma once

#include "pkg_core/json_value.h"
#include "test_server/record_fixtures.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace zt {

// The campaign endpoint (corvaneCampaign) over the records, as the server's campaign module
// answers it. Campaign folders: a top folder "Campagnes", a year below it, a week below the
// year ("Week NN" or a period's name), and below a week its "data" folder and one order folder
// per store named "#dna:<store file id>;"; the stores are the files of the top folder "DNA".
// Every call is for sessions that may read the customer (403 otherwise):
// - createUserOrderFolder: for a manager, the root customer, or a user linked to the store
//   (userShopDnaLink, userShopDnaLinks); anyone else gets the typed error. An approved week
//   answers 0 and makes nothing; an existing folder of that name answers its id again; else a
//   progress and a warm-up talkback go to the call's address first, then the folder and a copy
//   of each week item (its metadata, "copyOfId" the item) are written, and the folder's id
//   answers. checkUserOrderFolder answers the existing folder's id (0 without one) after it
//   copied the items it lacked.
// - isDnaRecordValidForCampaignWeek: the store's open and closed dates (milliseconds, under the
//   given keys) against the ISO days of "Week NN" of the week's year, else against the year.
// - getMediaDistribution: {"<value>": {"count", "ordered"}} over the folder's files by the
//   field (its empty value "Onbekend", or "Unknown" in English); {} for an empty field name.
// - createAllUserOrderFolders (managers and root): answers at once, then talks back
//   `jobStep` apart: a line to a foreign address, a line per store open in the week with its
//   order folder made (and pushed), then the two published mails are recorded and "ready".
// - The eight week mails and the order approval and disapproval mails (managers and root; the
//   order mails also the store's users) are recorded (mails(), GET "/_control/campaignMails").
// - updateWeekDeadlineEmailFutureCall (managers and root): the week's two deadline mails
//   ("campaign-deadline-shops-<week>", "-managers-") become future calls of the admin tools'
//   list at the week's "campaignWeekDeadlineMailDateTime" while the week is published and not
//   approved, else they are dropped; answers true. removeWeekDeadlineEmailFutureCall drops them.
// - getProductionArchiveId, getSheetsZipId: the server state's "campaignExports" by week, while
//   the file is still there; null otherwise.
// - exportCampaignToShop (managers and root): copies the week's items into a folder
//   "<year> <week>" of the shop folder; answers how many.
// Folders' writes: the week flags ("campaignWeekPublished", "campaignWeekApproved") only by a
// manager or the root customer, an order folder's "campaignOrderClosed" also by the store's
// users; anyone else gets the typed error and nothing is written. Failures, stalls and false
// answers come from the scripts and answer sequences.
class CampaignAnswers final
{
public:
    CampaignAnswers(LoopbackServer &server, RecordFixtures &records);

    void serve();
    // Forgets the mails and the planned deadlines.
    void clear();

    static QString foreignAddress()
    {
        return QStringLiteral("00000000-0000-4000-8000-0000000000cc");
    }

    struct Mail
    {
        QString method;
        qint64 customerId = 0;
        qint64 weekFolderId = 0;
        QString name;       // the order's store link, for the order mails
        QStringList stores; // the stores' names a mail to the stores reaches
        JsonValue toJson() const;
    };
    const QList<Mail> &mails() const { return m_mails; }
    // The metadata value of a stored record, by key (none when absent or not a text).
    static std::optional<QString> metaOf(const JsonMap &record, QStringView key);
    // Keeps a mail another part of the server answered (the ad-hoc mails).
    void keep(Mail mail) { m_mails.append(std::move(mail)); }
    // The planned deadline mails, as the admin tools list future calls.
    QList<JsonValue> futureCalls() const;

    // The ISO days of the week folder ("Week NN" of the year folder above it), else the year's.
    std::pair<QDate, QDate> daysOf(const JsonMap &weekFolder) const;

    std::chrono::milliseconds jobStep{20};

    // A job switched off elsewhere (CampaignJobs): its reply, none to answer as usual.
    std::function<std::optional<HttpReply>(const QString &method)> switched;
    // An archive made after the start (CampaignJobs), ahead of the server state's.
    std::function<std::optional<qint64>(qint64 weekId, QStringView key)> madeExport;
    // A manager of the customer, or the root customer.
    bool managesCustomer(const QByteArray &authorization, qint64 customerId) const
    {
        return isManagerOf(authorization, customerId);
    }

private:
    HttpReply createUserOrderFolder(const RecordedRequest &request, bool checkOnly);
    HttpReply isValidForWeek(const RecordedRequest &request);
    HttpReply mediaDistribution(const RecordedRequest &request);
    HttpReply createAll(const RecordedRequest &request);
    HttpReply mail(const RecordedRequest &request);
    HttpReply updateDeadline(const RecordedRequest &request);
    HttpReply removeDeadline(const RecordedRequest &request);
    HttpReply exportId(const RecordedRequest &request, QStringView key);
    HttpReply exportToShop(const RecordedRequest &request);

    bool mayWriteFolder(const QByteArray &authorization, const JsonMap *sent,
                        const JsonMap *stored) const;
    bool isManagerOf(const QByteArray &authorization, qint64 customerId) const;
    QSet<qint64> storesOf(const QByteArray &authorization) const;
    // The week folder of the request's "weekFolderId" of its customer, or none.
    JsonMapPtr weekOf(const RecordedRequest &request) const;
    // That week for a session that may read the customer (and, given the refusal's text, is a
    // manager of it); none, with the reply to give, otherwise.
    JsonMapPtr readableWeek(const RecordedRequest &request, HttpReply &refusal,
                            const QString &managersOnly = {}) const;
    bool isOpenDuring(const JsonMap &store, const JsonMap &week, const QString &openKey,
                      const QString &closedKey) const;
    // The folder of that name below the parent, made when missing.
    qint64 ensureFolder(qint64 customerId, qint64 parentId, const QString &name);
    // The order folder of the store link under the week, with a copy of every week item.
    qint64 ensureOrderFolder(const JsonMap &week, const QString &name);
    // Copies the week's items that the order folder lacks into it.
    void copyMissingItems(const JsonMap &week, qint64 orderFolderId);
    QStringList openStoreNames(const JsonMap &week, qint64 dnaFolderId) const;
    void talk(const QString &className, JsonMapPtr data) const;
    void plan(qint64 customerId, const JsonMap &week);
    void unplan(qint64 weekFolderId);

    LoopbackServer &m_server;
    RecordFixtures &m_records;
    QList<Mail> m_mails;
    QList<JsonValue> m_planned; // the deadline mails, as the calls plan and drop them
    QObject m_context;          // the pending talkbacks go with this object
};

} // namespace zt
