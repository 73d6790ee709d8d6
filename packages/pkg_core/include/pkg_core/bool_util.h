#pragma once

#include <QString>
#include <QVariant>

namespace zt::BoolUtil {

// Loose yes/no of user and spreadsheet values: "true", "1", "x", "ja", "j", "yes", "y" and
// "waar" in any case and with surrounding blanks are true; everything else, an absent
// (null) value included, is false.
bool parse(const QString &text);
bool parse(const QVariant &value);

} // namespace zt::BoolUtil
