#pragma once

#include <QStringList>

namespace zt {

namespace ZTTestTypeAhead {

// The names that hold the typed text (case-sensitive, all for none typed), in their order;
// none when the one name left is the typed text itself.
QStringList suggestions(const QStringList &names, const QString &typed);

} // namespace ZTTestTypeAhead

} // namespace zt
