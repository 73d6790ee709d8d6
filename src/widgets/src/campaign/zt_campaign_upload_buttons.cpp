/*
 * Builds the button for a campaign upload action. The face from campaignUploadFace supplies icon
 * and label and decides between a filled red button and a plain one; both run the same callback.
 */
#include "widgets/campaign/zt_campaign_upload_buttons.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/buttons/zt_button.h"

namespace zt {

namespace {

constexpr QRgb kCampaignUploadRed = 0xFFDC3545;

QColor campaignUploadInk()
{
    QColor ink(Qt::white);
    ink.setAlphaF(0.7);
    return ink;
}

} // namespace

QWidget *makeCampaignUploadButton(ZTCampaignAction action, bool disabled,
                                  std::function<void()> onPressed, QWidget *parent)
{
    const std::optional<ZTCampaignUploadFace> face =
        campaignUploadFace(action, SharedText::current());
    // An action without a face has no button, so the caller must expect null; onPressed is then
    // dropped.
    if (!face)
        return nullptr;
    QWidget *button = nullptr;
    if (face->filled) {
        // The label is copied into the callback, as face ends with this function. Its text stays
        // the one that was current at this call.
        button = new ZTFilledButton({.onPressed = std::move(onPressed),
                                     .icon = face->icon,
                                     .label = [label = face->label] { return label; },
                                     .color = QColor::fromRgba(kCampaignUploadRed),
                                     .iconColor = campaignUploadInk(),
                                     .labelColor = campaignUploadInk(),
                                     .iconSize = ZTFilledButton::kIconSize,
                                     .disabled = disabled},
                                    parent);
    } else {
        button = new ZTButton({.onPressed = std::move(onPressed),
                               .label = [label = face->label] { return label; },
                               .icon = face->icon,
                               .disabled = disabled},
                              parent);
    }
    // The name carries the action's number: value 3 gives "campaignAction3".
    button->setObjectName(QStringLiteral("campaignAction%1").arg(int(action)));
    return button;
}

} // namespace zt
