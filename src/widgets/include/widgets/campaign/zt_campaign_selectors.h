#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QLabel;
class QHBoxLayout;
class QVariantAnimation;

namespace zt {

class CorvaneFolder;
class ZTCampaignModel;
class ZTCampaignWeekFolderV2;
class ZTDisabled;
class ZTDropdown;
class ZTSwitch;

// The campaign's year and week selection and the read-outs around it. Each control takes the
// model at construction, reduces it to one key (the busy flag, the selection and the listed
// folders' ids and versions) and draws again only when the key changed; it changes the
// selection only through the model.

// The year pill: a rounded pill with a drop-down of the model's years, its face the selected
// year's name or "-- Select year --"; disabled and dimmed while the model is busy.
class ZTCampaignYearSelector final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignYearSelector")

    explicit ZTCampaignYearSelector(QPointer<ZTCampaignModel> model, QWidget *parent = nullptr);

    ZTDropdown *dropdown() const { return m_dropdown; }
    QString faceText() const;
    int draws() const { return m_draws; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh(bool force = false);

    QPointer<ZTCampaignModel> m_model;
    ZTDisabled *m_dim = nullptr;
    ZTDropdown *m_dropdown = nullptr;
    QLabel *m_face = nullptr;
    size_t m_key = 0;
    int m_draws = 0;
};

// The strip of the selected year's weeks, latest first, in a horizontal scroll 82.5 high with
// 20 between the tiles; disabled while the model is busy or no year is selected.
class ZTCampaignWeekSelectorV2 final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekSelectorV2")

    static constexpr double kHeight = 82.5;
    static constexpr int kGap = 20;

    ZTCampaignWeekSelectorV2(const ZTComponentContext &context, QPointer<ZTCampaignModel> model,
                             QWidget *parent = nullptr);

    QList<ZTCampaignWeekFolderV2 *> tiles() const { return m_tiles; }
    ZTCampaignWeekFolderV2 *tile(qint64 weekId) const;
    int draws() const { return m_draws; }

private:
    void refresh(bool force = false);

    ZTComponentContext m_context;
    QPointer<ZTCampaignModel> m_model;
    ZTDisabled *m_dim = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QList<ZTCampaignWeekFolderV2 *> m_tiles;
    size_t m_key = 0;
    int m_draws = 0;
};

// One week of the strip: a card in the status colours (the selected colours when selected) with
// the status icon, the name, the delete and deadline buttons where their rules allow, the file
// count and storage used, and the status word while a customer is acted for. It shows the folder
// it is given and never changes it; a tap (and a press on either button first) selects it.
class ZTCampaignWeekFolderV2 final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignWeekFolderV2")

    static constexpr double kRadius = 10;
    static constexpr int kIconSize = 48;
    static constexpr int kHoverLighten = 40;

    struct Fields
    {
        std::shared_ptr<const CorvaneFolder> folder;
        bool selected = false;
        bool busy = false;
        std::function<void(std::shared_ptr<const CorvaneFolder>)> onTap = {};
    };
    ZTCampaignWeekFolderV2(const ZTComponentContext &context, QPointer<ZTCampaignModel> model,
                           Fields fields, QWidget *parent = nullptr);

    const CorvaneFolder &folder() const { return *m_fields.folder; }
    bool isSelected() const { return m_fields.selected; }
    // Made while the model was busy: a tap does nothing until the strip draws it anew.
    bool isBusy() const { return m_fields.busy; }
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    QColor shownBackground() const;
    QWidget *deleteButton() const { return m_delete; }
    QWidget *deadlineButton() const { return m_deadline; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *statusWord() const { return m_status; }
    // The tile's own tap: selects its week.
    void tap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void animateTo(const QColor &color);

    Fields m_fields;
    QColor m_background;
    QColor m_foreground;
    QColor m_painted;
    QVariantAnimation *m_animation = nullptr;
    QWidget *m_delete = nullptr;
    QWidget *m_deadline = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_status = nullptr;
    bool m_hovered = false;
};

// The store's order status line ("4 out of 6 items selected to order", "You have already
// ordered ..."), again at every model notification.
class ZTCampaignUserOrderStatus final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTCampaignUserOrderStatus(QPointer<ZTCampaignModel> model, QWidget *parent = nullptr);

    QString text() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QPointer<ZTCampaignModel> m_model;
    QLabel *m_label = nullptr;
};

// "ARCHIVED ON" / "ARCHIVED OFF" with a switch that shows archived weeks in the strip.
class ZTCampaignShowArchivedWeekFoldersToggleSwitch final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignShowArchivedWeekFoldersToggleSwitch")

    ZTCampaignShowArchivedWeekFoldersToggleSwitch(QPointer<ZTCampaignModel> model,
                                                  QWidget *parent = nullptr);

    ZTSwitch *switchControl() const { return m_switch; }
    QString labelText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QPointer<ZTCampaignModel> m_model;
    ZTSwitch *m_switch = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace zt
