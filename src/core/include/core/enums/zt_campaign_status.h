#pragma once

#include "l10n/shared_text.h"
#include "pkg_core/enum_names.h"

#include <QColor>
#include <QString>

#include <array>

namespace zt {

class CorvaneFolder;

// The status of a campaign week folder; also read by name from a campaign value's
// "campaignStatus".
enum class ZTCampaignStatus { edit, published, approved };

template <>
struct EnumNames<ZTCampaignStatus>
{
    static constexpr const char *type = "ZTCampaignStatus";
    static constexpr std::array<const char *, 3> members{"edit", "published", "approved"};
};

// approved when the week folder's "campaignWeekApproved" is true, else published when
// "campaignWeekPublished" is true, else edit.
ZTCampaignStatus fromFolder(const CorvaneFolder &weekFolder);

// The status's text for the user.
QString translation(ZTCampaignStatus status, const SharedText &texts = SharedText::current());
// The dashboard tile's colour and the colour of text on it.
QColor dashboard(ZTCampaignStatus status);
QColor onDashboard(ZTCampaignStatus status);

} // namespace zt
