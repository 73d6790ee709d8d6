#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

namespace zt {
class ZTFileSystemApp;
} // namespace zt

namespace zt::gallery {

// Into "Campagnes" by its child indicator, then "Voorjaar 2027" selected, as a user walks there.
QCoro::Task<> walkToVoorjaar(QPointer<ZTFileSystemApp> app);

} // namespace zt::gallery
