#pragma once

#include "core/enums/zt_enums.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class ZTCampaignModel;

// A day's ISO 8601 week: its number and the year it belongs to (early January may still be
// the year before's week 52 or 53, late December the next year's week 1).
struct ZTIsoWeek
{
    int year = 0;
    int week = 0;
    friend bool operator==(const ZTIsoWeek &, const ZTIsoWeek &) = default;
};

// The names a new package may take and where it goes, as pure functions.
struct ZTCampaignWeekNames
{
    static ZTIsoWeek isoWeekOf(QDate day);
    // 52 or 53.
    static int weeksInYear(int year);
    // Today's ISO week-year and the four after it.
    static QList<int> offeredYears(QDate today);
    // Of today's ISO week-year: today's week to its last; of any other year all its weeks.
    static QList<int> offeredWeeks(int year, QDate today);
    // "Week 07" or "Week 07 S".
    static QString weekName(int week, const QString &suffix);
    // "Campagnes/<year>/<last part>".
    static QString pathFragment(int year, const QString &lastPart);
    // A period's name becomes a folder of the server's path: it is refused when empty once
    // trimmed, or holding "/", "\" or a control character, or beginning or ending with a dot.
    static bool isValidPeriod(const QString &text);
};

// The state and flow of the package create dialog: the chosen year, week (or period) and
// suffix, whether the package exists already (the latest check wins; a period's text is checked
// after a quiet time), and the creation: the path made, the folder found again, made active
// with the mandatory definitions and saved, its year made active, then year and week selected.
// Create is offered only once the check of what is shown has settled; a creation under way
// refuses a second press. A creation the server did not carry out keeps the dialog open.
class ZTCampaignWeekCreate final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekCreateDialog")

    struct Options
    {
        std::function<QDate()> today = [] { return QDate::currentDate(); };
        std::chrono::milliseconds periodQuiet{250};
    };

    ZTCampaignWeekCreate(ZTCampaignModel *model, Options options, QObject *parent = nullptr);
    ~ZTCampaignWeekCreate() override;

    CampaignMode mode() const { return m_mode; }
    const QStringList &suffixes() const { return m_suffixes; }
    int year() const { return m_year; }
    std::optional<int> week() const { return m_week; }
    const QString &suffix() const { return m_suffix; }
    const QString &period() const { return m_period; }
    QList<int> years() const;
    QList<int> weeks() const;

    // The path the choice makes; none while it names no valid package.
    std::optional<QString> pathFragment() const;
    // A period text that cannot be a folder's name (shown as a red hint).
    bool isPeriodRefused() const;
    bool exists() const { return m_exists; }
    bool isChecking() const { return m_checking; }
    bool isCreating() const { return m_creating; }
    // The last creation the server did not carry out.
    bool hasFailed() const { return m_failed; }
    bool canCreate() const;

    // The first check, of what the dialog starts with.
    void start();
    void setYear(int year);
    void setWeek(int week);
    void setSuffix(const QString &suffix);
    void setPeriod(const QString &text);

    // True once the package was made and selected; false, with hasFailed(), when the server
    // gave no id, no folder or refused the save; false at once when Create is not offered.
    QCoro::Task<bool> create();

Q_SIGNALS:
    void choiceChanged();
    void checkChanged();
    void creatingChanged();

private:
    void checkNow();
    void setCheck(bool checking, bool exists);
    QCoro::Task<> runCheck(QString path);
    QCoro::Task<bool> createOver(QString path);
    void setCreating(bool creating, bool failed);

    QPointer<ZTCampaignModel> m_model;
    Options m_options;
    CampaignMode m_mode = CampaignMode::week;
    QStringList m_suffixes;
    QStringList m_mandatory;
    int m_year = 0;
    std::optional<int> m_week;
    QString m_suffix;
    QString m_period;
    bool m_exists = false;
    bool m_checking = false;
    bool m_creating = false;
    bool m_failed = false;
    QTimer m_quiet;
    ZTLatestLoad m_check{this, "checking a package path"};
};

} // namespace zt
