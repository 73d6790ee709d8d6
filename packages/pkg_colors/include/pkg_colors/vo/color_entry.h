#pragma once

#include <QString>

namespace zt::colors {

// One row of a colour table. The constructor takes the fields in the table sources' order
// (hex, displayName, flag, name); only hex changes afterwards, by the start-up upper-casing.
struct ColorEntry
{
    ColorEntry(QString hex_, QString displayName_, bool flag_, QString name_)
        : hex(std::move(hex_))
        , name(std::move(name_))
        , displayName(std::move(displayName_))
        , flag(flag_)
    {}

    QString hex;         // six upper-case hex digits RRGGBB
    QString name;        // lookup name and the name the screens and spot colours use
    QString displayName; // sort key of the table
    bool flag = false;   // the spot-colour export writes the guide prefix in front of name
};

} // namespace zt::colors
