#include "core/dashboard/zt_week_mail_model.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/client_call/zt_server_calls.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/vo/value_objects.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

namespace zt {

namespace {

// Gives the busy count back once, on every path, also after the model went.
class WeekMailBusy final
{
public:
    explicit WeekMailBusy(ZTBusyModel &busy)
        : m_busy(&busy)
    {
        busy.increment();
    }
    ~WeekMailBusy()
    {
        if (m_busy)
            m_busy->decrement();
    }
    WeekMailBusy(const WeekMailBusy &) = delete;
    WeekMailBusy &operator=(const WeekMailBusy &) = delete;

private:
    QPointer<ZTBusyModel> m_busy;
};

QString collapsedBlanks(const QString &text)
{
    return text.simplified();
}

} // namespace

QString ZTWeekMailSettings::testMailFallbackAddress()
{
    return QSettings().value(kTestMailFallbackSetting.toString()).toString().trimmed();
}

ZTWeekMailModel::ZTWeekMailModel(ZTDashboardServices services,
                                 std::optional<ZTWeekMailPayload> payload, Options options,
                                 ZTWeekMailPort port, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_payload(std::move(payload))
    , m_options(std::move(options))
    , m_port(std::move(port))
{
    connect(&m_shops, &ZTShopOrderList::selectionChanged, this,
            [this] { detach(loadVariables(), "loading the mail variables"); });
}

ZTWeekMailModel::~ZTWeekMailModel()
{
    // A send waiting for its 5 s ends now, sending nothing.
    cancelWait();
}

void ZTWeekMailModel::load()
{
    if (m_loaded || !isUsable())
        return;
    m_loaded = true;
    detach(loadShops(), "loading the week's shops");
    detach(loadTemplate(), "finding the ad-hoc mail template");
}

QCoro::Task<std::shared_ptr<const CorvaneFolder>> ZTWeekMailModel::cachedOrFetched(qint64 id)
{
    FoldersStore *folders = m_services.folders;
    if (!folders)
        co_return std::shared_ptr<const CorvaneFolder>();
    if (RecordPtr<CorvaneFolder> cached = folders->findById(id))
        co_return cached;
    co_return co_await folders->fetchById(id);
}

QCoro::Task<> ZTWeekMailModel::loadShops()
{
    const ZTUserInfoModel *user = m_services.userInfo;
    FoldersStore *folders = m_services.folders;
    if (!m_services.server || !user || !folders || !user->customerId())
        co_return;
    const QString dnaName =
        m_services.configuration ? m_services.configuration->folderDna() : QStringLiteral("DNA");
    const RecordPtr<CorvaneFolder> dna = folders->findByName(dnaName);
    if (!dna || !dna->id)
        co_return;
    QPointer<ZTWeekMailModel> self(this);
    const qint64 customerId = *user->customerId();
    const qint64 dnaFolderId = *dna->id;
    const qint64 weekFolderId = m_payload->weekFolderId();
    const qint64 yearFolderId = m_payload->yearFolderId();
    Client *client = &m_services.server->client();
    auto rows = std::make_shared<QList<CorvaneCampaignEmailLijstDnaItem>>();
    const CallResult<void> streamed = co_await ZTClientCallMixin::doClientStream(
        [client, customerId, dnaFolderId, weekFolderId] {
            return client->corvaneCampaign.getDashboardManagerEmailLijstDNA(customerId, dnaFolderId,
                                                                            weekFolderId);
        },
        QStringLiteral("List the shops of week %1").arg(weekFolderId),
        [rows](const CorvaneCampaignEmailLijstDnaItem &row) { rows->append(row); });
    if (!self)
        co_return;
    // The week's folders from the cache, else the server: a week opened by its id alone would
    // otherwise never offer the form.
    std::shared_ptr<const CorvaneFolder> week = co_await cachedOrFetched(weekFolderId);
    if (!self)
        co_return;
    std::shared_ptr<const CorvaneFolder> year = co_await cachedOrFetched(yearFolderId);
    if (!self)
        co_return;
    m_week = std::move(week);
    m_year = std::move(year);
    Q_EMIT foldersChanged();
    // A failed stream leaves the rows as they were.
    if (!streamed.isFailed())
        m_shops.setRows(*rows);
    Q_EMIT loaded();
}

QCoro::Task<> ZTWeekMailModel::loadTemplate()
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!m_services.server || !user || !user->customerId())
        co_return;
    QPointer<ZTWeekMailModel> self(this);
    const qint64 customerId = *user->customerId();
    Client *client = &m_services.server->client();
    const CallResult<std::optional<qint64>> found = co_await ZTClientCallMixin::doClientCall(
        [client, customerId] {
            return client->corvaneFilePersister.findByPathFragment(customerId,
                                                                   kTemplatePath.toString());
        },
        QStringLiteral("Find the ad-hoc mail template"));
    if (!self || !found)
        co_return;
    m_templateId = *found;
    Q_EMIT templateIdChanged();
}

QCoro::Task<> ZTWeekMailModel::loadVariables()
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!m_services.server || !user || !user->customerId() || !m_year || !m_year->id)
        co_return;
    const ZTLatestLoad::Ticket ticket = m_variablesLoad.start();
    const qint64 customerId = *user->customerId();
    const qint64 yearFolderId = *m_year->id;
    const qint64 weekFolderId = m_payload->weekFolderId();
    const qint64 dnaId = m_shops.firstSelectedDnaId();
    Client *client = &m_services.server->client();
    const std::optional<CallResult<QList<QString>>> answer =
        co_await ticket.step(ZTClientCallMixin::doClientCall(
            [client, customerId, yearFolderId, weekFolderId, dnaId] {
                return client->corvaneCampaign.getMailVariables(customerId, yearFolderId,
                                                                weekFolderId, dnaId);
            },
            QStringLiteral("Get the mail variables")));
    // Only the latest selection's answer lands; a failure keeps the variables.
    if (!ticket || !answer || !*answer)
        co_return;
    m_variables = answer->value();
    Q_EMIT variablesChanged();
}

QString ZTWeekMailModel::heading() const
{
    if (!m_week || !m_year)
        return {};
    return m_year->name + QStringLiteral(" - ") + m_week->name;
}

bool ZTWeekMailModel::showsForm() const
{
    return m_week && m_year && !m_shops.selection().isEmpty();
}

void ZTWeekMailModel::setMail(ZTWeekMail mail)
{
    m_mail = std::move(mail);
    Q_EMIT mailChanged();
}

bool ZTWeekMailModel::mailRuleHolds(const std::optional<ZTWeekMail> &mail)
{
    if (!mail)
        return false;
    const QString body = collapsedBlanks(mail->body);
    return !collapsedBlanks(mail->subject).isEmpty() && body.size() >= kShortestBody;
}

QString ZTWeekMailModel::escaped(const QString &line)
{
    // Shop, subject and user texts are plain text: the mail's HTML shows them as typed. "{var}"
    // has none of these characters, so placeholders pass unchanged.
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString ZTWeekMailModel::paragraphBody(const QString &body)
{
    QStringList lines;
    for (const QString &line : body.split(QLatin1Char('\n')))
        lines.append(line.isEmpty()
                         ? QStringLiteral("<br />")
                         : QStringLiteral("<p>") + escaped(line) + QStringLiteral("</p>"));
    return lines.join(QLatin1Char('\n'));
}

QString ZTWeekMailModel::lineBreakBody(const QString &body)
{
    QString out;
    for (const QString &line : body.split(QLatin1Char('\n')))
        out += line.isEmpty() ? QStringLiteral("<br />") : escaped(line) + QStringLiteral("<br />");
    return out;
}

QList<CorvaneEmailInfo> ZTWeekMailModel::shopMails() const
{
    QList<CorvaneEmailInfo> mails;
    if (!m_mail)
        return mails;
    const QString body = paragraphBody(m_mail->body);
    const QList<ZTShopOrderList::Row> &rows = m_shops.rows();
    for (int place = 0; place < rows.size(); ++place) {
        if (!m_shops.isSelected(place))
            continue;
        CorvaneEmailInfo mail;
        mail.dnaId = rows[place].dnaId;
        mail.recipientAddress = rows[place].email;
        mail.recipientName = rows[place].filiaalNaam;
        mail.subject = m_mail->subject;
        mail.body = body;
        mails.append(std::move(mail));
    }
    return mails;
}

QString ZTWeekMailModel::testRecipient() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (user && user->user()) {
        const FieldValue email = user->user()->getField(QStringLiteral("email"));
        if (const auto *text = std::get_if<QString>(&email); text && !text->trimmed().isEmpty())
            return text->trimmed();
    }
    return m_options.testMailFallbackAddress.trimmed();
}

QString ZTWeekMailModel::customerName() const
{
    const ZTUserInfoModel *user = m_services.userInfo;
    if (!user)
        return QStringLiteral("unknown");
    if (user->impersonateFor())
        return user->impersonateFor()->name;
    if (user->customer())
        return user->customer()->name;
    return QStringLiteral("unknown");
}

CorvaneEmailInfo ZTWeekMailModel::testMail() const
{
    CorvaneEmailInfo mail;
    if (!m_shops.selection().isEmpty())
        mail.dnaId = m_shops.firstSelectedDnaId();
    mail.recipientAddress = testRecipient();
    mail.recipientName = customerName();
    if (m_mail) {
        mail.subject = m_mail->subject;
        mail.body = lineBreakBody(m_mail->body);
    }
    return mail;
}

bool ZTWeekMailModel::canSend() const
{
    return m_busy.isNotBusy() && m_week && m_year && mailRuleHolds(m_mail);
}

bool ZTWeekMailModel::canTest() const
{
    return canSend() && !testRecipient().isEmpty();
}

QString ZTWeekMailModel::testBlocker() const
{
    return testRecipient().isEmpty() ? CorvaneText::current().weekMailNoTestAddress() : QString();
}

void ZTWeekMailModel::cancelWait()
{
    m_cancelled = true;
    if (m_wait)
        m_wait->complete();
}

QCoro::Task<ZTWeekMailModel::Outcome> ZTWeekMailModel::sendToShops()
{
    const qsizetype count = m_shops.selection().size();
    // Built after the wait, from the selection the busy count kept as it was.
    return send([this] { return shopMails(); },
                {.title = CorvaneText::current().weekMailCaption(),
                 .question = CorvaneText::current().weekMailSendQuestion(int(count)),
                 .icon = ZTAppIcons::mail,
                 .warning = false});
}

QCoro::Task<ZTWeekMailModel::Outcome> ZTWeekMailModel::sendTest()
{
    if (testRecipient().isEmpty())
        co_return Outcome::notAsked;
    // Built before the question, as the question names its recipient.
    const CorvaneEmailInfo mail = testMail();
    co_return co_await send(
        [mail] { return QList<CorvaneEmailInfo>{mail}; },
        {.title = CorvaneText::current().weekMailCaption(),
         .question = CorvaneText::current().weekMailTestQuestion(mail.recipientAddress),
         .icon = ZTAppIcons::mail,
         .warning = false});
}

QCoro::Task<ZTWeekMailModel::Outcome>
ZTWeekMailModel::send(std::function<QList<CorvaneEmailInfo>()> build, ZTFlowQuestion question)
{
    if (!canSend() || !m_port.ask || !m_payload)
        co_return Outcome::notAsked;
    QPointer<ZTWeekMailModel> self(this);
    const WeekMailBusy busy(m_busy);
    const bool yes = co_await m_port.ask(std::move(question));
    logger().log(Level::FINEST, QStringLiteral("YESNO DIALOG RETURNED ") +
                                    (yes ? QStringLiteral("yes") : QStringLiteral("no")));
    if (!self)
        co_return Outcome::cancelled;
    if (!yes)
        co_return Outcome::declined;
    // Close in the wait cancels the send.
    m_cancelled = false;
    ZTCompletion wait;
    m_wait = wait;
    QTimer::singleShot(m_options.sendWait, this, [wait]() mutable { wait.complete(); });
    co_await wait;
    if (!self)
        co_return Outcome::cancelled;
    m_wait.reset();
    if (m_cancelled || !m_services.server || !m_services.userInfo ||
        !m_services.userInfo->customerId())
        co_return Outcome::cancelled;
    const qint64 customerId = *m_services.userInfo->customerId();
    const qint64 templateId = m_mail && m_mail->templateId ? *m_mail->templateId : 0;
    const qint64 yearFolderId = m_year && m_year->id ? *m_year->id : 0;
    const qint64 weekFolderId = m_week && m_week->id ? *m_week->id : 0;
    const QList<CorvaneEmailInfo> mails = build();
    Client *client = &m_services.server->client();
    QPointer<ZTEventBus> bus = m_services.bus;
    // From here the call ends and reports whatever becomes of the slideout.
    const CallResult<void> result = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, templateId, yearFolderId, weekFolderId, mails] {
            return client->corvaneCampaign.mailCampaignAdHoc(customerId, templateId, yearFolderId,
                                                             weekFolderId, mails);
        },
        QStringLiteral("Send the campaign mails"));
    if (result.isFailed()) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *result.failure());
        co_return Outcome::failed;
    }
    co_return Outcome::sent;
}

// ---- the form's rules

bool ZTMailFormModel::showsTemplate(const ZTUserInfoModel *user)
{
    return user && (!user->isNotImpersonating() || user->isAdministrator());
}

QList<CorvaneMetadataDefinition> ZTMailFormModel::definitions(bool withTemplate, bool active)
{
    const CorvaneText &en = CorvaneText::of(CorvaneText::Language::en);
    const CorvaneText &nl = CorvaneText::of(CorvaneText::Language::nl);
    const auto field = [active](QStringView name, const QString &inputType,
                                const QString &valueType, const QString &sortKey,
                                const QString &english, const QString &dutch) {
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = name.toString();
        definition.inputType = inputType;
        definition.valueType = valueType;
        definition.sortKey = sortKey;
        definition.active = active;
        definition.label = JsonBlob::fromString(getLabelObject(english, dutch).toString());
        return definition;
    };
    QList<CorvaneMetadataDefinition> fields;
    if (withTemplate)
        fields.append(field(kTemplateId, QStringLiteral("FileLink"), QStringLiteral("int"),
                            QStringLiteral("Z01"), en.weekMailTemplate(), nl.weekMailTemplate()));
    fields.append(field(kSubject, QStringLiteral("TextInput"), QStringLiteral("String"),
                        QStringLiteral("Z02"), en.weekMailSubject(), nl.weekMailSubject()));
    CorvaneMetadataDefinition body =
        field(kBody, QStringLiteral("TextArea"), QStringLiteral("String"), QStringLiteral("Z03"),
              en.weekMailBody(), nl.weekMailBody());
    body.settings.setField(QStringLiteral("maxLines"), JsonValue(qint64(50)));
    body.settings.setField(QStringLiteral("autoFocus"), JsonValue(true));
    fields.append(body);
    return fields;
}

std::shared_ptr<ZTRecordEditSession> ZTMailFormModel::newSession(std::optional<qint64> templateId,
                                                                 const QString &subject)
{
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    if (templateId)
        record->setField(kTemplateId.toString(), *templateId);
    record->setField(kSubject.toString(), subject);
    return std::make_shared<ZTRecordEditSession>(std::move(record));
}

ZTWeekMail ZTMailFormModel::mailOf(const IDatabaseObject &record)
{
    const auto textOf = [&record](QStringView key) {
        const FieldValue value = record.getField(key.toString());
        const QString *text = std::get_if<QString>(&value);
        return text ? *text : QString();
    };
    const FieldValue id = record.getField(kTemplateId.toString());
    const qint64 *templateId = std::get_if<qint64>(&id);
    return {.subject = textOf(kSubject),
            .body = textOf(kBody),
            .templateId = templateId ? std::optional<qint64>(*templateId) : std::nullopt};
}

QString ZTMailFormModel::proposedSubject(const QString &customer, const QString &year,
                                         const QString &week)
{
    return customer + QStringLiteral(", ") + year + QStringLiteral(" - ") + week;
}

} // namespace zt
