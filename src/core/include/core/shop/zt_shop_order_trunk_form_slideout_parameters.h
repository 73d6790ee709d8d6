#pragma once

#include <QString>

namespace zt {

// What the trunk order form is launched with: the trunk record's class and id. Travels as JSON
// text, "@class" then "id".
struct ZTShopOrderTrunkFormSlideoutParameters
{
    QString className;
    qint64 id = 0;

    QString toString() const;
    // A missing "@class" gives "", a missing or non-integer "id" 0. Throws JsonParseError for
    // text that is no JSON.
    static ZTShopOrderTrunkFormSlideoutParameters fromJsonString(const QString &text);
};

} // namespace zt
