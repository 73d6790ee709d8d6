#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <QString>

#include <optional>

namespace zt {

// One status line with progress. The owner writes `message` itself and then calls
// notifyListeners(), so a message and a progress step can go out as one notification; the
// progress setters notify on their own whenever the value changes.
class ZTStatusMessageModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    std::optional<QString> message;

    double progressCurrent() const { return m_progressCurrent; }
    double progressMaximum() const { return m_progressMaximum; }
    // Notify when the value differs from the stored one; not-a-number never equals anything.
    void setProgressCurrent(double value) { setIfDifferent(m_progressCurrent, value); }
    void setProgressMaximum(double value) { setIfDifferent(m_progressMaximum, value); }

private:
    void setIfDifferent(double &stored, double value);

    double m_progressCurrent = 0;
    double m_progressMaximum = 0;
};

} // namespace zt
