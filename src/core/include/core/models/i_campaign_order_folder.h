#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace zt {

// What the branch selectors ask of the campaign screens above them: the store order folder
// they work on. Provided by a campaign screen, absent elsewhere.
class ICampaignOrderFolder
{
public:
    virtual ~ICampaignOrderFolder() = default;
    // None clears it.
    virtual QCoro::Task<> setUserOrderFolder(std::optional<qint64> folderId) = 0;
};

} // namespace zt
