/*
 * Four dashboard widgets, each built around a model object that it holds by pointer and hands out
 * by reference through model(). Three of them show counter cards, one card or a list of them; the
 * fourth shows a greeting label with a changeable widget beside it. The constructors take the
 * services and the timing, and dashboardServicesOf gets those services from a component context.
 * Private redraw methods work on the widgets held as members, and changeEvent is where Qt reports
 * changes such as language, font or palette.
 */
#pragma once

#include "application/applications/dashboard/zt_dashboard_counter_card.h"
#include "core/composition/zt_component_context.h"
#include "core/dashboard/zt_dashboard_services.h"
#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QPointer>
#include <QWidget>

#include <optional>

// Declared outside zt because Qt's classes are global; inside the namespace these lines would name
// different types.
class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace zt {

// Declarations are enough here, as the tiles hold these by pointer; code that uses what model()
// returns needs the full definitions.
class ZTAllUserCountTile;
class ZTCampaignHeaderModel;
class ZTStorageTile;
class ZTUserCountTile;

// The dashboard's services out of a component context.
ZTDashboardServices dashboardServicesOf(const ZTComponentContext &context);

// "zt-dashboard-user-count": the customer's users and those logged in; a tap lists them.
class ZTDashboardUserCount final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTDashboardUserCount(ZTDashboardServices services, ZTTileTiming timing,
                         QWidget *parent = nullptr);
    ~ZTDashboardUserCount() override;

    ZTUserCountTile &model() { return *m_model; }
    ZTDashboardCounterCard *card() const { return m_card; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void tap();

    ZTDashboardServices m_services;
    // Neither pointer has a default, so the constructor must set both before model(), card() or
    // redraw() reads them.
    ZTUserCountTile *m_model;
    ZTDashboardCounterCard *m_card;
};

// "zt-dashboard-all-user-count": a card per other active customer.
class ZTDashboardAllUserCount final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTDashboardAllUserCount(ZTDashboardServices services, ZTTileTiming timing,
                            QWidget *parent = nullptr);
    ~ZTDashboardAllUserCount() override;

    ZTAllUserCountTile &model() { return *m_model; }
    // Returns a copy of the list with the same card pointers; a copy kept by the caller does not
    // follow later changes to m_cards.
    QList<ZTDashboardCounterCard *> cards() const { return m_cards; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void redraw(int index);

    ZTDashboardServices m_services;
    ZTAllUserCountTile *m_model;
    QList<ZTDashboardCounterCard *> m_cards;
};

// "zt-dashboard-customer-storage": the bytes in use against the capacity.
class ZTDashboardCustomerStorage final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTDashboardCustomerStorage(ZTDashboardServices services, ZTTileTiming timing,
                               QWidget *parent = nullptr);
    ~ZTDashboardCustomerStorage() override;

    ZTStorageTile &model() { return *m_model; }
    ZTDashboardCounterCard *card() const { return m_card; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    ZTStorageTile *m_model;
    ZTDashboardCounterCard *m_card;
};

// "zt-dashboard-campaign-header": the greeting, and the user's name (uploaders) or the
// branch-link selector beside it.
class ZTDashboardCampaignHeader final : public QWidget
{
    Q_OBJECT
public:
    static ZTComponentConstructor create;
    ZTDashboardCampaignHeader(const ZTComponentContext &context, ZTDashboardServices services,
                              ZTTileTiming timing, QWidget *parent = nullptr);
    ~ZTDashboardCampaignHeader() override;

    ZTCampaignHeaderModel &model() { return *m_model; }
    QString greetingText() const;
    QWidget *beside() const { return m_beside; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();

    ZTComponentContext m_context;
    ZTCampaignHeaderModel *m_model;
    QLabel *m_greeting;
    QHBoxLayout *m_row;
    // Turns null by itself when the widget is destroyed, so beside() can return null.
    QPointer<QWidget> m_beside;
    int m_shownBeside = -1;
};

} // namespace zt
