#pragma once

#include "core/campaign/zt_campaign_rules.h"

#include <QColor>
#include <QString>

namespace zt {

class SharedText;

// What the three order buttons show and ask, worked out from the model's state alone; the
// buttons in src/widgets only draw it.

enum class ZTCampaignOrderGlyph { ok, close, copy };
// What a press does.
enum class ZTCampaignOrderAction { none, orderAll, orderNone, copy };

struct ZTCampaignButtonFace
{
    QString label;
    QString tooltip; // "" for none
    ZTCampaignOrderGlyph glyph = ZTCampaignOrderGlyph::ok;
    QColor color;
    bool disabled = true;
    ZTCampaignOrderAction action = ZTCampaignOrderAction::none;
};

inline QColor campaignRed()
{
    return QColor(0xFFDC3545);
}
inline QColor campaignGreen()
{
    return QColor(0xFF198754);
}

// The order-all / do-not-order button over the filtered ids: "Order" (always disabled) when
// none is filtered or no item passes the grouping, "Order all" when no passing item is
// ordered, else "Do not order". Disabled also when asked or while busy.
ZTCampaignButtonFace orderButtonFace(const ZTCampaignOrderGroups &groups, bool hasFilteredIds,
                                     bool disabled, bool busy, const SharedText &texts);
// The copy button: "Copy" (disabled) without filtered ids, else "Copy to another order".
ZTCampaignButtonFace copyButtonFace(bool hasFilteredIds, bool disabled, bool busy,
                                    const SharedText &texts);
// The approve button, disabled while busy.
ZTCampaignButtonFace approveButtonFace(bool busy, const SharedText &texts);

struct ZTCampaignQuestion
{
    QString title;
    QString question;
    QString details; // "" for none
    QColor iconColor;
};

// Asked before ordering (order true) or un-ordering the n items of a group.
ZTCampaignQuestion orderQuestion(bool order, qsizetype count, const SharedText &texts);
// Asked before the store's order of that year and week is closed.
ZTCampaignQuestion approveOrderQuestion(const QString &year, const QString &week,
                                        const SharedText &texts);
// Asked before the store's closed order of that year and week is opened again.
ZTCampaignQuestion adjustOrderQuestion(const QString &year, const QString &week,
                                       const SharedText &texts);
// Asked before that week is archived (its icon the trash).
ZTCampaignQuestion deleteWeekQuestion(const QString &year, const QString &week,
                                      const SharedText &texts);

} // namespace zt
