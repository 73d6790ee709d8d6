#pragma once

// moc cannot parse the store headers below the rules; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/campaign/zt_campaign_rules.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/lists/zt_list_filtering_model.h"
#endif
#include "pkg_core/logging.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class CorvaneFile;
class CorvaneFolder;
class ZTCampaignModel;
class ZTDropdown;
class ZTFilledButton;
class ZTIconButton;

// The campaign's one-purpose buttons: the week actions of the button row, the tile's delete and
// deadline buttons and the store's "Adjust order". Each is disabled while the model is busy and
// follows the busy state in place; the questions are asked over the window and only "yes" acts.

// A week action of the button row in its look: create as a filled pill on the surface colour,
// publish and approve green, unpublish and disapprove red, the three exports black on amber.
// The press runs the action's flow; disabled also while `disabled`.
class ZTCampaignActionButton final : public QWidget
{
    Q_OBJECT
public:
    ZTCampaignActionButton(QPointer<ZTCampaignModel> model, ZTCampaignAction action, bool disabled,
                           std::function<void()> onPress, QWidget *parent = nullptr);

    ZTCampaignAction action() const { return m_action; }
    // The button drawn (a filled button for the pill and the exports, else the row's own).
    QWidget *button() const { return m_button; }
    bool isDisabledNow() const;
    void press();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<ZTCampaignModel> m_model;
    ZTCampaignAction m_action;
    bool m_disabled = false;
    bool m_busy = false;
    std::function<void()> m_press;
    QWidget *m_button = nullptr;
};

// What the tile hands its buttons.
struct ZTCampaignTileButtonFields
{
    QPointer<ZTCampaignModel> model;
    std::shared_ptr<const CorvaneFolder> folder;
    // Selects the tile's week first; none while the model is busy.
    std::function<void()> before = {};
    bool selected = false;
    QColor foreground;
};

// The tile's trash icon: selects the week, asks over the window naming it, then archives it.
class ZTCampaignWeekDeleteButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekDeleteButton")

    explicit ZTCampaignWeekDeleteButton(ZTCampaignTileButtonFields fields,
                                        QWidget *parent = nullptr);

    ZTIconButton *button() const { return m_button; }
    QCoro::Task<> ON_Delete();

private:
    ZTCampaignTileButtonFields m_fields;
    ZTIconButton *m_button = nullptr;
};

// The tile's mail icon: the deadline in its tooltip, red without one in the future; asks a date
// and a time, then saves the moment on a copy of the week and plans its mails again.
class ZTCampaignWeekDeadlineMailButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekDeadlineMailButton")

    // What the pickers answer; none: cancelled. Replaceable for tests.
    struct Pickers
    {
        std::function<QCoro::Task<std::optional<QDate>>(QWidget *, QDate, QLocale)> date;
        std::function<QCoro::Task<std::optional<QTime>>(QWidget *, QTime)> time;
    };
    static Pickers dialogPickers();

    ZTCampaignWeekDeadlineMailButton(ZTCampaignTileButtonFields fields, QWidget *parent = nullptr);

    ZTIconButton *button() const { return m_button; }
    QString tooltip() const;
    bool isRed() const;
    void setPickers(Pickers pickers) { m_pickers = std::move(pickers); }
    // The press: true when a moment was saved.
    QCoro::Task<bool> ON_DateTime();

private:
    ZTCampaignTileButtonFields m_fields;
    Pickers m_pickers;
    ZTIconButton *m_button = nullptr;
};

// "Adjust order": asks, then opens the store's order again.
class ZTCampaignUserOrderDisapproveButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignUserOrderDisapproveButton")

    explicit ZTCampaignUserOrderDisapproveButton(QPointer<ZTCampaignModel> model,
                                                 QWidget *parent = nullptr);

    ZTFilledButton *button() const { return m_button; }
    QCoro::Task<> ON_Tap();

private:
    void refresh();

    QPointer<ZTCampaignModel> m_model;
    ZTFilledButton *m_button = nullptr;
    bool m_disabled = false;
};

// The toolbar's ordered-items drop-down: all, ordered or not ordered items of the store's order,
// set as the list's fourth filter. It starts from the value in force, which outlives it.
class ZTCampaignViewOrderedItemsDropdown final : public QWidget
{
    Q_OBJECT
public:
    using Value = ZTCampaignViewOrderedItemsDropdownFilter;

    struct Fields
    {
        QPointer<ZTListFilteringModel<CorvaneFile>> filtering = {};
        // The value in force, kept by the screen.
        std::shared_ptr<std::optional<Value>> inForce = {};
        QString tooltip = {};
        bool disabled = false;
    };
    explicit ZTCampaignViewOrderedItemsDropdown(Fields fields, QWidget *parent = nullptr);

    ZTDropdown *dropdown() const { return m_dropdown; }
    QString faceText() const;
    bool isActive() const;
    void choose(Value value);

private:
    void build();

    Fields m_fields;
    ZTDropdown *m_dropdown = nullptr;
};

} // namespace zt
