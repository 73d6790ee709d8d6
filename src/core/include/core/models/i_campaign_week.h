#pragma once

namespace zt {

// What the user-info model asks of the campaign model: whether a campaign week is chosen.
class ICampaignWeek
{
public:
    virtual ~ICampaignWeek() = default;

    virtual bool hasSelectedWeekFolder() const = 0;
};

} // namespace zt
