#pragma once

#include "core/enums/zt_campaign_status.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

class ZTUserInfoModel;

// The dashboard's launch payload: the tags of its tiles, in display order.
class ZTDashboardAppPayload final : public JsonObjectV2
{
public:
    ZTDashboardAppPayload() = default;
    explicit ZTDashboardAppPayload(const JsonObjectV2 &source)
        : JsonObjectV2(source.clone())
    {}

    // The parsed text; an empty object for a text that is no JSON object (logged).
    static ZTDashboardAppPayload fromJsonString(const QString &text);
    // The launch map's "payload" ("{}" when missing); none without a map or for an empty one.
    static std::optional<ZTDashboardAppPayload> ofLaunch(const std::optional<JsonMap> &parameters);

    QStringList widgets() const { return getStrings(u"widgets"); }
    void setWidgets(const QStringList &tags);
    // The tiles to make: the non-empty tags, each once, at its first place.
    QStringList tiles() const;
};

// Which tiles a user's dashboard holds: the campaign set (the campaign editions') or the
// status set (the print editions').
struct ZTDashboardContents
{
    enum class Set { campaign, status };

    static QStringList of(const ZTUserInfoModel *user, Set set);
    // The groups that see a dashboard at all (root passes every group).
    static bool shouldRender(const ZTUserInfoModel *user);
    // Until the editions' scaffolds pick their own: the status set for root acting for no
    // customer, else the campaign set.
    static Set standInSet(const ZTUserInfoModel *user);
    static QString standInPayload(const ZTUserInfoModel *user);
};

// The week e-mail's launch payload: the week's status and folders.
class ZTWeekMailPayload final : public JsonObjectV2
{
public:
    ZTWeekMailPayload() = default;
    explicit ZTWeekMailPayload(const JsonObjectV2 &source)
        : JsonObjectV2(source.clone())
    {}

    static std::optional<ZTWeekMailPayload> ofLaunch(const std::optional<JsonMap> &parameters);

    // None for a name that is none of the three statuses.
    std::optional<ZTCampaignStatus> campaignStatus() const;
    qint64 weekFolderId() const;
    qint64 yearFolderId() const;
    // A payload the slideout can work with: a known status and both folder ids.
    bool isUsable() const;

    void setCampaignStatus(ZTCampaignStatus status);
    void setWeekFolderId(qint64 id) { set(QStringLiteral("weekFolderId"), JsonValue(id)); }
    void setYearFolderId(qint64 id) { set(QStringLiteral("yearFolderId"), JsonValue(id)); }
};

} // namespace zt
