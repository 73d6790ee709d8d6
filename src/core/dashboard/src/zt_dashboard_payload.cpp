/*
 * Turns launch parameters into typed payloads for the dashboard and the week e-mail, and picks the
 * tile tags a user gets. Both ofLaunch methods take the payload text out of the launch map, parse
 * it and fall back to an empty object, so their readers work on a JSON map. The other way round,
 * standInPayload picks a set, has it turned into tags and writes those as the same JSON text that
 * fromJsonString reads.
 */
#include "core/dashboard/zt_dashboard_payload.h"

#include "core/apps/tags/zt_desktop_tags.h"
#include "core/models/zt_user_info_model.h"

#include <QSet>

namespace zt {

namespace {

// The payload's object when it parsed to a map, else an empty object.
JsonObjectV2 parsedMap(const QString &text)
{
    JsonObjectV2 parsed = JsonObjectV2::fromJsonString(QStringView(text));
    // Valid JSON that is no map, such as "[1]", is also replaced, because the payload getters look
    // values up by key.
    return parsed.data().isMap() ? parsed : JsonObjectV2();
}

std::optional<QString> launchPayload(const std::optional<JsonMap> &parameters)
{
    // An empty map counts as no launch at all, whereas a map with other keys but no string under
    // "payload" still launches, with "{}".
    if (!parameters || parameters->isEmpty())
        return std::nullopt;
    const JsonValue payload = parameters->value(u"payload");
    return payload.isString() ? payload.toString() : QStringLiteral("{}");
}

} // namespace

ZTDashboardAppPayload ZTDashboardAppPayload::fromJsonString(const QString &text)
{
    return ZTDashboardAppPayload(parsedMap(text));
}

std::optional<ZTDashboardAppPayload>
ZTDashboardAppPayload::ofLaunch(const std::optional<JsonMap> &parameters)
{
    const std::optional<QString> text = launchPayload(parameters);
    if (!text)
        return std::nullopt;
    return fromJsonString(*text);
}

void ZTDashboardAppPayload::setWidgets(const QStringList &tags)
{
    JsonListPtr list = makeJsonList();
    for (const QString &tag : tags)
        list->push_back(JsonValue(tag));
    set(QStringLiteral("widgets"), JsonValue(std::move(list)));
}

QStringList ZTDashboardAppPayload::tiles() const
{
    // Every tile is keyed by its tag: a repeated tag would make a second tile of one key.
    QStringList tags;
    QSet<QString> seen;
    for (const QString &tag : widgets()) {
        // Blankness is tested on the trimmed tag, but the tag is compared and kept as written. So
        // "a", " ", "b", "a" gives "a", "b", while "a" and "a " stay two tiles.
        if (tag.trimmed().isEmpty() || seen.contains(tag))
            continue;
        seen.insert(tag);
        tags.append(tag);
    }
    return tags;
}

QStringList ZTDashboardContents::of(const ZTUserInfoModel *user, Set set)
{
    if (!user)
        return {};
    // Anyone acting for another customer gets the manager's tiles, whatever their own role. This
    // is tested before the uploader role, so it wins for a user who has both.
    const bool managing = user->isManager() || !user->isNotImpersonating();
    namespace Tags = ZTComponentTags;
    if (set == Set::status) {
        if (managing)
            return {Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                    Tags::dashboardAllUserCount};
        return {Tags::dashboardCampaignStatus};
    }
    if (managing)
        return {Tags::dashboardUserCount, Tags::dashboardCustomerStorage,
                Tags::dashboardCampaignManagerStatus};
    if (user->isUploader())
        return {Tags::dashboardCampaignHeader, Tags::dashboardCampaignUploaderStatus};
    return {Tags::dashboardCampaignHeader, Tags::dashboardCampaignUserStatus};
}

bool ZTDashboardContents::shouldRender(const ZTUserInfoModel *user)
{
    return user &&
           user->isValidForUserGroups({QStringLiteral("admin"), QStringLiteral("dev"),
                                       QStringLiteral("manager"), QStringLiteral("campaign")},
                                      false);
}

ZTDashboardContents::Set ZTDashboardContents::standInSet(const ZTUserInfoModel *user)
{
    return user && user->isRootUser() && user->isNotImpersonating() ? Set::status : Set::campaign;
}

QString ZTDashboardContents::standInPayload(const ZTUserInfoModel *user)
{
    ZTDashboardAppPayload payload;
    payload.setWidgets(of(user, standInSet(user)));
    return payload.toString();
}

std::optional<ZTWeekMailPayload>
ZTWeekMailPayload::ofLaunch(const std::optional<JsonMap> &parameters)
{
    const std::optional<QString> text = launchPayload(parameters);
    if (!text)
        return std::nullopt;
    return ZTWeekMailPayload(parsedMap(*text));
}

std::optional<ZTCampaignStatus> ZTWeekMailPayload::campaignStatus() const
{
    return enumFromName<ZTCampaignStatus>(getString(u"campaignStatus"));
}

qint64 ZTWeekMailPayload::weekFolderId() const
{
    return getInteger(u"weekFolderId");
}

qint64 ZTWeekMailPayload::yearFolderId() const
{
    return getInteger(u"yearFolderId");
}

bool ZTWeekMailPayload::isUsable() const
{
    // The status must parse to a known name, and an id of zero or below counts as no folder.
    return campaignStatus().has_value() && weekFolderId() > 0 && yearFolderId() > 0;
}

void ZTWeekMailPayload::setCampaignStatus(ZTCampaignStatus status)
{
    set(QStringLiteral("campaignStatus"), JsonValue(enumName(status)));
}

} // namespace zt
