#pragma once

#include <QDateTime>
#include <QString>

namespace zt::ZTHumanTime {

// How far t lies from now in years, months (of 31 days) and days, in English whatever the
// interface language: "1 year, 1 month and 4 days ago", "3 days from now", "today" (less than
// a day ago), "tomorrow" (less than a day ahead). A number and its unit, and "from now", are
// joined by a no-break space.
QString toHuman(const QDateTime &t, const QDateTime &now);

} // namespace zt::ZTHumanTime
