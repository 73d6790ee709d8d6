#pragma once

#include "core/enums/zt_campaign_status.h"
#include "widgets/campaign/zt_campaign_status_look.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace zt {

// The campaign card of a package or store order, coloured by its status: the manager's, the
// uploader's and the store user's share one layout and differ in colours, width and tooltip.
class ZTDashboardStatusCard final : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { manager, uploader, store };

    struct Look
    {
        QColor card;
        QColor iconBox;
        QColor icon;
        QColor text;
        int width = 460;
        // The icon's tooltip: the status's name, not a translated label; empty: none.
        QString tooltip;
    };
    static Look lookOf(Variant variant, ZTCampaignStatus status, const ZTCampaignColors &colors);

    struct Params
    {
        Variant variant = Variant::manager;
        ZTCampaignStatus status = ZTCampaignStatus::edit;
        // The text lines, top to bottom, built by the tile.
        QList<QWidget *> lines;
        std::function<void()> onTap;
    };
    // The tile gives the status's icon for its user (zt::icon of the status look).
    ZTDashboardStatusCard(Params params, ZTIcons icon, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }
    // The colour painted now: the card's, darkened while the pointer hovers.
    QColor surfaceColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Look m_look;
    std::function<void()> m_onTap;
    bool m_hovered = false;
};

// The heading above a tile's cards: the title bold at 20 over a thin bottom border.
class ZTOrderStatusHeader final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTOrderStatusHeader(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zt
