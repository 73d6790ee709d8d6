#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <QString>
#include <QStringList>

namespace zt {

// Which customer font families the text engine has and which it lacks. The font loader moves
// each family it has tried into one of the two sets; screens that draw customer text listen.
// Names keep the order in which they were first added.
class ZTFontAvailabilityModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    QStringList getAvailable() const { return m_available; }
    QStringList getMissing() const { return m_missing; }

    // Adds the family to one set and takes it out of the other; notifies when either set
    // changed.
    void markAvailable(const QString &name) { move(name, m_available, m_missing); }
    void markMissing(const QString &name) { move(name, m_missing, m_available); }

    // Empties both sets; notifies once, and only when there was something to empty.
    void clear();

private:
    void move(const QString &name, QStringList &into, QStringList &outOf);

    QStringList m_available;
    QStringList m_missing;
};

} // namespace zt
