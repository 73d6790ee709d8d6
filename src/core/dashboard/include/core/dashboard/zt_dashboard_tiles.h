#pragma once

#include "core/dashboard/zt_dashboard_services.h"
#include "core/dashboard/zt_tile_poller.h"
#include "pkg_core/logging.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

class CorvaneChatUser;
class SharedText;

// The figures a dashboard tile shows, refreshed by its poller. A failed refresh keeps the
// figures and shows the failure until the next success; before the first answer every figure
// reads "--". When the user signs in, becomes valid or acts for another customer the tile
// refreshes at once (after the refresh under way, if one runs), so a tile made before the
// sign-in ends, or the figures of the customer acted for before, do not wait for the interval.
class ZTDashboardTile : public QObject
{
    Q_OBJECT
public:
    ~ZTDashboardTile() override;

    // Starts the poller (its first delay).
    void start() { m_poller.start(); }
    // The dependencies changed or a refresh was asked for: refresh at once.
    void refreshNow() { m_poller.refreshNow(); }
    // Stops for good; an answer that arrives later is dropped.
    void dispose() { m_poller.dispose(); }
    ZTTilePoller &poller() { return m_poller; }

    // The last refresh's failure (empty: none).
    const QString &failure() const { return m_failure; }
    bool hasFailed() const { return !m_failure.isEmpty(); }

    // The text a figure reads as: the number, or "--" without one.
    static QString figure(const std::optional<qint64> &value);

Q_SIGNALS:
    void figuresChanged();
    void failureChanged();

protected:
    ZTDashboardTile(ZTDashboardServices services, ZTTileTiming timing, QObject *parent);
    virtual QCoro::Task<ZTTilePoller::Pass> refresh() = 0;
    void setFailure(const QString &text);

    ZTDashboardServices m_services;

private:
    // Whom the figures are for: signed in and valid, and the effective customer.
    struct Viewer
    {
        bool signedIn = false;
        bool valid = false;
        std::optional<qint64> customerId;
        bool operator==(const Viewer &) const = default;
    };
    Viewer viewer() const;
    void userChanged();

    ZTTilePoller m_poller;
    QString m_failure;
    Viewer m_viewer;
    // The viewer changed while a refresh ran: one more as soon as it ends.
    bool m_stale = false;
};

// The customer's users and those of them logged in (in the chat room).
class ZTUserCountTile final : public ZTDashboardTile
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserCountTile")

    ZTUserCountTile(ZTDashboardServices services, ZTTileTiming timing = ZTTileTiming::users(),
                    QObject *parent = nullptr);

    const std::optional<qint64> &users() const { return m_users; }
    const std::optional<qint64> &loggedIn() const { return m_loggedIn; }
    QString usersLine(const SharedText &texts) const;
    QString loggedInLine(const SharedText &texts) const;

    // The names of the users of the customer in the chat room, at most 25 and "..." after
    // them; empty when nobody is there or the call failed.
    static QCoro::Task<QStringList> presentNames(ZTDashboardServices services, qint64 customerId);
    static QStringList namesOf(const QList<CorvaneChatUser> &users);
    static constexpr int kListedNames = 25;

protected:
    QCoro::Task<ZTTilePoller::Pass> refresh() override;

private:
    std::optional<qint64> m_users;
    std::optional<qint64> m_loggedIn;
};

// The same two figures for every other active customer, in name order.
class ZTAllUserCountTile final : public ZTDashboardTile
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTAllUserCountTile")

    struct Card
    {
        qint64 customerId = 0;
        QString name;
        std::optional<qint64> users;
        std::optional<qint64> loggedIn;
    };

    ZTAllUserCountTile(ZTDashboardServices services, ZTTileTiming timing = ZTTileTiming::users(),
                       QObject *parent = nullptr);

    const QList<Card> &cards() const { return m_cards; }
    // The most calls one refresh has in flight.
    static constexpr int kCallsInFlight = 4;

Q_SIGNALS:
    // The customers listed changed (the cards are made again).
    void cardsChanged();
    void cardChanged(int index);

protected:
    QCoro::Task<ZTTilePoller::Pass> refresh() override;

private:
    QList<Card> listedCards() const;
    QCoro::Task<> countCards(int worker, QList<int> *queue);

    QList<Card> m_cards;
};

// The bytes the customer's files take on the server against a fixed capacity.
class ZTStorageTile final : public ZTDashboardTile
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTStorageTile")

    static constexpr qint64 kCapacity = 100'000'000'000LL;

    ZTStorageTile(ZTDashboardServices services, ZTTileTiming timing = ZTTileTiming::storage(),
                  QObject *parent = nullptr);

    const std::optional<qint64> &used() const { return m_used; }
    QString capacityLine(const SharedText &texts) const;
    QString usedLine(const SharedText &texts) const;

protected:
    QCoro::Task<ZTTilePoller::Pass> refresh() override;

private:
    std::optional<qint64> m_used;
};

// The greeting of the campaign users' dashboard and what stands beside it; redrawn on its
// timer so that the greeting follows the clock.
class ZTCampaignHeaderModel final : public ZTDashboardTile
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignHeaderModel")

    // Beside the greeting.
    enum class Beside {
        hidden,          // no header: "no campaign header"
        greetingOnly,    // an uploader without an authentication record
        userName,        // an uploader
        managerSelector, // a manager's branch-link selector
        userSelector,    // any other user's selector
    };

    ZTCampaignHeaderModel(ZTDashboardServices services,
                          ZTTileTiming timing = ZTTileTiming::header(), QObject *parent = nullptr);

    static QString greetingAt(int hour, const SharedText &texts);
    QString greeting(const SharedText &texts) const;
    // The groups and the two top folders, present and active.
    bool shouldRender() const;
    Beside beside() const;
    QString userName() const;

protected:
    QCoro::Task<ZTTilePoller::Pass> refresh() override;
};

} // namespace zt
