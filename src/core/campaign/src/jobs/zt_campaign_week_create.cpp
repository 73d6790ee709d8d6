/*
 * Offers years and weeks or a free period for a new campaign package, asks the server whether its
 * path is taken, and creates it. The choices meet in pathFragment(), on which the check,
 * canCreate() and create() all rest. Picked values are checked at once, typed text after a pause
 * timed by m_quiet, and a ticket from m_check discards overtaken answers. create() makes and
 * activates the week, activates its year where needed, and hands both folders to the model.
 */
#include "core/campaign/jobs/zt_campaign_week_create.h"

#include "../zt_campaign_model_parts.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zt {

using campaign_detail::callServer;

// The year is the one the ISO week belongs to and can differ from the calendar's: 1 January 2021
// gives week 53 of 2020.
ZTIsoWeek ZTCampaignWeekNames::isoWeekOf(QDate day)
{
    int year = 0;
    const int week = day.weekNumber(&year);
    return {year, week};
}

int ZTCampaignWeekNames::weeksInYear(int year)
{
    // The 28th of December always lies in the year's last ISO week.
    return QDate(year, 12, 28).weekNumber();
}

// Counts from the ISO year, so on 1 January 2021 the list runs from 2020 to 2024 and still holds
// the running week.
QList<int> ZTCampaignWeekNames::offeredYears(QDate today)
{
    const int first = isoWeekOf(today).year;
    return {first, first + 1, first + 2, first + 3, first + 4};
}

// The current ISO year begins at the running week, another year at week 1. In week 50 of 2020 the
// offer is 50 to 53 for 2020 and 1 to 52 for 2021.
QList<int> ZTCampaignWeekNames::offeredWeeks(int year, QDate today)
{
    const ZTIsoWeek now = isoWeekOf(today);
    QList<int> weeks;
    for (int week = year == now.year ? now.week : 1; week <= weeksInYear(year); ++week)
        weeks.append(week);
    return weeks;
}

// Week 7 with the suffix "A" gives "Week 07 A"; with an empty suffix the trailing space is trimmed
// and "Week 07" is left.
QString ZTCampaignWeekNames::weekName(int week, const QString &suffix)
{
    const QString name = u"Week "_s + QString::number(week).rightJustified(2, u'0') + u' ' + suffix;
    return name.trimmed();
}

QString ZTCampaignWeekNames::pathFragment(int year, const QString &lastPart)
{
    return ZTCampaignFolders::kRoot.toString() + u'/' + QString::number(year) + u'/' + lastPart;
}

// The text becomes one part of a path, so slashes, which would add levels, are refused, as are
// control characters and a dot at either end. "Spring 1.5" passes, "Spring." does not. Blanks
// around the text are ignored.
bool ZTCampaignWeekNames::isValidPeriod(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || name.startsWith(u'.') || name.endsWith(u'.'))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
    });
}

ZTCampaignWeekCreate::ZTCampaignWeekCreate(ZTCampaignModel *model, Options options, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_options(std::move(options))
{
    const ZTIsoWeek now = ZTCampaignWeekNames::isoWeekOf(m_options.today());
    m_year = now.year;
    m_week = now.week;
    if (const ZTCustomerConfiguration *configuration =
            model ? model->services().configuration : nullptr) {
        m_mode = configuration->campaignModeProvider();
        m_suffixes = configuration->campaignWeekSuffixes();
        m_mandatory = configuration->metaCampaignWeekFolderMandatoryFields();
    }
    if (!m_suffixes.isEmpty())
        m_suffix = m_suffixes.first();
    // Single-shot, so one pause in typing leads to one check.
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(m_options.periodQuiet);
    connect(&m_quiet, &QTimer::timeout, this, &ZTCampaignWeekCreate::checkNow);
}

ZTCampaignWeekCreate::~ZTCampaignWeekCreate() = default;

QList<int> ZTCampaignWeekCreate::years() const
{
    return ZTCampaignWeekNames::offeredYears(m_options.today());
}

QList<int> ZTCampaignWeekCreate::weeks() const
{
    return ZTCampaignWeekNames::offeredWeeks(m_year, m_options.today());
}

// No value means the choice is incomplete or not allowed, and there is nothing to check or create.
std::optional<QString> ZTCampaignWeekCreate::pathFragment() const
{
    if (m_mode == CampaignMode::period) {
        if (!ZTCampaignWeekNames::isValidPeriod(m_period))
            return std::nullopt;
        // Trimmed as in isValidPeriod(), so the path holds the very text that was tested.
        return ZTCampaignWeekNames::pathFragment(m_year, m_period.trimmed());
    }
    if (!m_week)
        return std::nullopt;
    return ZTCampaignWeekNames::pathFragment(m_year,
                                             ZTCampaignWeekNames::weekName(*m_week, m_suffix));
}

// Empty text is merely unfinished and not refused, whereas text made up of blanks is.
bool ZTCampaignWeekCreate::isPeriodRefused() const
{
    return m_mode == CampaignMode::period && !m_period.isEmpty() &&
           !ZTCampaignWeekNames::isValidPeriod(m_period);
}

bool ZTCampaignWeekCreate::canCreate() const
{
    return pathFragment() && !m_checking && !m_exists && !m_creating;
}

void ZTCampaignWeekCreate::start()
{
    checkNow();
}

void ZTCampaignWeekCreate::setYear(int year)
{
    m_year = year;
    // Years differ in the weeks they offer, so the old week may not exist in the new one. In week
    // mode there is no path until setWeek() is called, and checkNow() clears the check.
    m_week.reset();
    Q_EMIT choiceChanged();
    checkNow();
}

void ZTCampaignWeekCreate::setWeek(int week)
{
    m_week = week;
    Q_EMIT choiceChanged();
    checkNow();
}

void ZTCampaignWeekCreate::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
    Q_EMIT choiceChanged();
    checkNow();
}

void ZTCampaignWeekCreate::setPeriod(const QString &text)
{
    if (text == m_period)
        return;
    m_period = text;
    Q_EMIT choiceChanged();
    // Typing is checked once it rests; until then nothing may be created.
    m_check.drop();
    // exists goes back to false because it was found for the earlier text.
    setCheck(true, false);
    // Starting a running timer begins its interval anew, so each change of the text puts the check
    // off again.
    m_quiet.start();
}

void ZTCampaignWeekCreate::setCheck(bool checking, bool exists)
{
    if (checking == m_checking && exists == m_exists)
        return;
    m_checking = checking;
    m_exists = exists;
    Q_EMIT checkChanged();
}

void ZTCampaignWeekCreate::checkNow()
{
    // This check covers the one the timer was waiting to make.
    m_quiet.stop();
    const std::optional<QString> path = pathFragment();
    if (!path) {
        m_check.drop();
        setCheck(false, false);
        return;
    }
    // m_exists keeps its last value until the answer is in; m_checking alone is enough to hold
    // canCreate() at false.
    setCheck(true, m_exists);
    detach(runCheck(*path), "checking a package path");
}

QCoro::Task<> ZTCampaignWeekCreate::runCheck(QString path)
{
    // Taken before the wait: a later start() or drop() on m_check makes this ticket invalid, and
    // the answer is then thrown away.
    const ZTLatestLoad::Ticket ticket = m_check.start();
    const QPointer<Client> client = m_model ? m_model->services().client : nullptr;
    const qint64 customerId = m_model && m_model->services().userInfo
                                  ? m_model->services().userInfo->customerId().value_or(0)
                                  : 0;
    const auto answer = co_await ticket.step(callServer(
        client,
        [customerId, path](Client &c) {
            return c.corvaneFolderPersister.findByPathFragment(customerId, path);
        },
        u"find a package by its path"_s));
    // An overtaken check says nothing of what is shown now.
    if (!ticket || !answer)
        co_return;
    // An answer with a positive id means the path is taken; other results leave m_exists false.
    const bool found = answer->isAnswered() && answer->value() > 0;
    setCheck(false, found);
}

void ZTCampaignWeekCreate::setCreating(bool creating, bool failed)
{
    m_creating = creating;
    m_failed = failed;
    Q_EMIT creatingChanged();
}

QCoro::Task<bool> ZTCampaignWeekCreate::create()
{
    // The path is fixed before the wait, so a choice changed meanwhile does not redirect the
    // creation.
    const std::optional<QString> path = pathFragment();
    if (!canCreate() || !path || !m_model)
        co_return false;
    // Makes canCreate() false until the end, which turns away a second create().
    setCreating(true, false);
    QPointer<ZTCampaignWeekCreate> self(this);
    const bool made = co_await createOver(*path);
    if (self)
        setCreating(false, !made);
    co_return made;
}

// Each step is a server call of its own that builds on the one before, and a false result does not
// tell how far the work got.
QCoro::Task<bool> ZTCampaignWeekCreate::createOver(QString path)
{
    QPointer<ZTCampaignWeekCreate> self(this);
    // Model, client, definitions and mandatory names are taken as locals now, since services
    // refers into a model that may be gone after a wait.
    const QPointer<ZTCampaignModel> model = m_model;
    const ZTCampaignServices &services = model->services();
    const QPointer<Client> client = services.client;
    const QPointer<MetadataDefinitionsStore> definitions = services.definitions;
    const qint64 customerId = services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    const QStringList mandatory = m_mandatory;

    const auto id = co_await callServer(
        client,
        [customerId, path](Client &c) {
            return c.corvaneFolderPersister.createByPathFragment(customerId, path);
        },
        u"create a package by its path"_s);
    const qint64 weekId = id.isAnswered() ? id.value() : 0;
    if (!self || weekId <= 0)
        co_return false;
    // Creating returned just an id; the full record is needed because update() takes a whole
    // folder.
    const auto found = co_await callServer(
        client,
        [customerId, weekId](Client &c) {
            return c.corvaneFolderPersister.findById(customerId, weekId);
        },
        u"find the new package"_s);
    if (!self || !found.isAnswered())
        co_return false;
    CorvaneFolder week = found.value();
    week.active = true;
    // Ids already on the folder stay, and missing mandatory ones are added behind them. With [3]
    // and mandatory names that resolve to 3, 9 and nothing, the result is [3, 9].
    QList<qint64> ids = week.metadataDefinitionIds.value_or(QList<qint64>{});
    for (const QString &name : mandatory) {
        const MetadataDefinitionsStore::Definition definition =
            definitions ? definitions->findByName(name) : nullptr;
        const qint64 definitionId = definition && definition->id ? *definition->id : 0;
        if (definitionId > 0 && !ids.contains(definitionId))
            ids.append(definitionId);
    }
    week.metadataDefinitionIds = ids;
    const CallResult<bool> saved = co_await callServer(
        client, [&week](Client &c) { return c.corvaneFolderPersister.update(week); },
        u"save the new package"_s);
    // Two ways to fail: no answer, or an answer of false.
    if (!self || !saved.isAnswered() || !saved.value())
        co_return false;

    const qint64 yearId = week.parentId.value_or(0);
    const auto yearFound = co_await callServer(
        client,
        [customerId, yearId](Client &c) {
            return c.corvaneFolderPersister.findById(customerId, yearId);
        },
        u"find the package's year"_s);
    if (!self)
        co_return false;
    // Stays null if the year cannot be found, which does not stop the creation; the model is then
    // given no year folder.
    RecordPtr<CorvaneFolder> year;
    if (yearFound.isAnswered()) {
        CorvaneFolder changed = yearFound.value();
        // A year that is already active is not written again.
        if (!changed.active) {
            changed.active = true;
            const CallResult<bool> yearSaved = co_await callServer(
                client, [&changed](Client &c) { return c.corvaneFolderPersister.update(changed); },
                u"save the package's year"_s);
            if (!self || !yearSaved.isAnswered() || !yearSaved.value())
                co_return false;
        }
        year = std::make_shared<const CorvaneFolder>(std::move(changed));
    }
    // From here on only the model is needed, so self is no longer tested. The model is tested
    // again after setYearFolder(), because it can go away during that wait too.
    if (!model)
        co_return false;
    co_await model->setYearFolder(year);
    if (!model)
        co_return false;
    co_await model->setWeekFolder(std::make_shared<const CorvaneFolder>(std::move(week)));
    co_return true;
}

} // namespace zt
