#pragma once

#include "core/dashboard/zt_dashboard_payload.h"
#include "core/dashboard/zt_dashboard_services.h"
#include "core/dashboard/zt_shop_order_list.h"
#include "core/edit/zt_flow_question.h"
#include "core/models/zt_busy_model.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class CorvaneEmailInfo;
class CorvaneFolder;
class IDatabaseObject;
class ZTRecordEditSession;
struct CallFailure;

// The program setting that names the recipient of a test mail for a user whose record has no
// "email"; empty by default (then such a user cannot send a test mail).
struct ZTWeekMailSettings
{
    static constexpr QStringView kTestMailFallbackSetting = u"mail/testMailFallbackAddress";
    static QString testMailFallbackAddress();
};

// What only the screen can do for the week e-mail: ask a yes/no question.
struct ZTWeekMailPort
{
    std::function<QCoro::Task<bool>(ZTFlowQuestion question)> ask;
};

// The mail as the form holds it.
struct ZTWeekMail
{
    QString subject;
    QString body;
    std::optional<qint64> templateId;
};

// The week e-mail of one campaign week: its shops (loaded once), the ad-hoc template, the mail
// variables of the first selected shop (the latest answer wins), the mail rule, both body forms,
// and the two sendings, each behind a question and a wait of 5 s that Close cancels. It has a
// busy count of its own; every sending gives it back on every path.
class ZTWeekMailModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDashboardEmailLijstDnaItemsSlideout")

    static constexpr int kShortestBody = 25;
    static constexpr QStringView kTemplatePath = u"Email/campaign_adhoc";

    struct Options
    {
        std::chrono::milliseconds sendWait{5000};
        QString testMailFallbackAddress;
    };

    enum class Outcome { notAsked, declined, cancelled, sent, failed };

    ZTWeekMailModel(ZTDashboardServices services, std::optional<ZTWeekMailPayload> payload,
                    Options options, ZTWeekMailPort port, QObject *parent = nullptr);
    ~ZTWeekMailModel() override;

    // A payload with a known status and both folders; without one the slideout shows "--".
    bool isUsable() const { return m_payload && m_payload->isUsable(); }
    const std::optional<ZTWeekMailPayload> &payload() const { return m_payload; }

    // Starts the loads once; later calls do nothing.
    void load();
    bool isLoaded() const { return m_loaded; }

    ZTShopOrderList &shops() { return m_shops; }
    ZTBusyModel &busy() { return m_busy; }
    const std::shared_ptr<const CorvaneFolder> &weekFolder() const { return m_week; }
    const std::shared_ptr<const CorvaneFolder> &yearFolder() const { return m_year; }
    // "<year> - <week>", empty until both folders are known.
    QString heading() const;
    const std::optional<qint64> &templateId() const { return m_templateId; }
    const QStringList &variables() const { return m_variables; }
    // The form shows while shops are selected and both folders are known.
    bool showsForm() const;

    // The form's mail, after every change.
    void setMail(ZTWeekMail mail);
    const std::optional<ZTWeekMail> &mail() const { return m_mail; }

    // The subject, and the body of at least 25 characters once blanks are collapsed.
    static bool mailRuleHolds(const std::optional<ZTWeekMail> &mail);
    // Each line escaped, then "<p>line</p>" (an empty line "<br />"), joined by line feeds.
    static QString paragraphBody(const QString &body);
    // Each line escaped, then "line<br />" (an empty line "<br />"), joined by nothing.
    static QString lineBreakBody(const QString &body);
    static QString escaped(const QString &line);

    // One mail per selected row, in the rows' order, hidden rows included.
    QList<CorvaneEmailInfo> shopMails() const;
    // The user record's "email", else the setting; empty: none.
    QString testRecipient() const;
    CorvaneEmailInfo testMail() const;
    QString customerName() const;

    bool canSend() const;
    bool canTest() const;
    // Why Test is disabled when it has no recipient (empty otherwise).
    QString testBlocker() const;

    QCoro::Task<Outcome> sendToShops();
    QCoro::Task<Outcome> sendTest();
    // Close: cancels a send in its wait; a call under way ends and reports.
    void cancelWait();

Q_SIGNALS:
    void loaded();
    void foldersChanged();
    void templateIdChanged();
    void variablesChanged();
    void mailChanged();

private:
    QCoro::Task<> loadShops();
    QCoro::Task<> loadTemplate();
    QCoro::Task<> loadVariables();
    QCoro::Task<Outcome> send(std::function<QList<CorvaneEmailInfo>()> build,
                              ZTFlowQuestion question);
    QCoro::Task<std::shared_ptr<const CorvaneFolder>> cachedOrFetched(qint64 id);

    ZTDashboardServices m_services;
    std::optional<ZTWeekMailPayload> m_payload;
    Options m_options;
    ZTWeekMailPort m_port;
    ZTShopOrderList m_shops;
    ZTBusyModel m_busy;
    std::shared_ptr<const CorvaneFolder> m_week;
    std::shared_ptr<const CorvaneFolder> m_year;
    std::optional<qint64> m_templateId;
    QStringList m_variables;
    std::optional<ZTWeekMail> m_mail;
    ZTLatestLoad m_variablesLoad{this, "the mail variables"};
    std::optional<ZTCompletion> m_wait;
    bool m_cancelled = false;
    bool m_loaded = false;
};

// The mail form: its three fields made in code, the session it edits over a dummy record and
// the subject it proposes. A variable goes in through the body editor's own replaceSelection.
struct ZTMailFormModel
{
    static constexpr QStringView kTemplateId = u"templateId";
    static constexpr QStringView kSubject = u"subject";
    static constexpr QStringView kBody = u"body";

    // "templateId" shows only for a user who impersonates or is an administrator.
    static bool showsTemplate(const ZTUserInfoModel *user);
    // "templateId" (when shown), "subject" and "body", in that order; each active only while
    // nothing is being sent, so the mail cannot change under a send.
    static QList<CorvaneMetadataDefinition> definitions(bool withTemplate, bool active);
    // A session over a dummy record holding the template id (unset stays unset) and the
    // proposed subject.
    static std::shared_ptr<ZTRecordEditSession> newSession(std::optional<qint64> templateId,
                                                           const QString &subject);
    // The mail the form's record holds.
    static ZTWeekMail mailOf(const IDatabaseObject &record);
    // "<customer>, <year> - <week>".
    static QString proposedSubject(const QString &customer, const QString &year,
                                   const QString &week);
};

} // namespace zt
