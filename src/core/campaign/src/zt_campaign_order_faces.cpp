/*
 * Chooses the label, colour, tooltip and action of the order buttons, and the title, text, details
 * and colour of the questions about orders and weeks. The functions are plain mappings of their
 * arguments and the shared texts: they keep no state and change no order themselves. A button
 * names its action in the face, and carrying it out is left to the caller.
 */
#include "core/campaign/zt_campaign_order_faces.h"

#include "l10n/shared_text.h"

namespace zt {

ZTCampaignButtonFace orderButtonFace(const ZTCampaignOrderGroups &groups, bool hasFilteredIds,
                                     bool disabled, bool busy, const SharedText &texts)
{
    ZTCampaignButtonFace face;
    face.color = campaignRed();
    // With nothing to act on, the button keeps its plain label and gets no tooltip or action;
    // disabled and busy are not looked at.
    if (!hasFilteredIds || groups.isEmpty()) {
        face.label = texts.campaignOrder();
        return face;
    }
    face.disabled = disabled || busy;
    // One ordered item is enough to turn the button around: with 1 of 20 ordered it offers to
    // un-order, and only with none ordered does it offer to order all.
    if (groups.ordered.isEmpty()) {
        face.label = texts.campaignOrderAll();
        face.tooltip = texts.campaignOrderAllTooltip();
        face.action = ZTCampaignOrderAction::orderAll;
    } else {
        face.label = texts.campaignDoNotOrder();
        face.tooltip = texts.campaignDoNotOrderTooltip();
        face.glyph = ZTCampaignOrderGlyph::close;
        face.action = ZTCampaignOrderAction::orderNone;
    }
    return face;
}

ZTCampaignButtonFace copyButtonFace(bool hasFilteredIds, bool disabled, bool busy,
                                    const SharedText &texts)
{
    ZTCampaignButtonFace face;
    face.glyph = ZTCampaignOrderGlyph::copy;
    face.color = campaignGreen();
    // Without filtered ids the face keeps its default action and disabled state, as the order
    // button's does.
    if (!hasFilteredIds) {
        face.label = texts.campaignCopy();
        return face;
    }
    face.label = texts.campaignCopyToOtherOrder();
    face.tooltip = texts.campaignCopyToOtherOrderTooltip();
    face.disabled = disabled || busy;
    face.action = ZTCampaignOrderAction::copy;
    return face;
}

ZTCampaignButtonFace approveButtonFace(bool busy, const SharedText &texts)
{
    ZTCampaignButtonFace face;
    face.label = texts.campaignApprove();
    face.color = campaignGreen();
    // Only a busy model disables this button; the face's action is left at its default.
    face.disabled = busy;
    return face;
}

// The title is the tooltip of the matching order button, and the empty string leaves the details
// out.
ZTCampaignQuestion orderQuestion(bool order, qsizetype count, const SharedText &texts)
{
    // A group of none asks about one item, as a group of one does (the counted text's zero form).
    if (order)
        return {texts.campaignOrderAllTooltip(), texts.campaignOrderItemsQuestion(count), QString(),
                campaignGreen()};
    return {texts.campaignDoNotOrderTooltip(), texts.campaignDoNotOrderItemsQuestion(count),
            QString(), campaignRed()};
}

ZTCampaignQuestion approveOrderQuestion(const QString &year, const QString &week,
                                        const SharedText &texts)
{
    return {texts.campaignApproveOrderTitle(), texts.campaignApproveOrderQuestion(year, week),
            texts.campaignApproveOrderDetails(), campaignGreen()};
}

ZTCampaignQuestion adjustOrderQuestion(const QString &year, const QString &week,
                                       const SharedText &texts)
{
    return {texts.campaignAdjustOrder(), texts.campaignAdjustOrderQuestion(year, week),
            texts.campaignAdjustOrderDetails(), campaignRed()};
}

ZTCampaignQuestion deleteWeekQuestion(const QString &year, const QString &week,
                                      const SharedText &texts)
{
    return {texts.campaignDeleteWeek(), texts.campaignDeleteWeekQuestion(year, week),
            texts.campaignDeleteWeekDetails(), campaignRed()};
}

} // namespace zt
