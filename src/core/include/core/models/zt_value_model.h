#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <optional>
#include <utility>

namespace zt {

// One shared value of type T, none at first. Setting a value equal to the stored one (by T's
// operator==) notifies nobody.
template <class T>
class ZTValueModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    const std::optional<T> &value() const { return m_value; }

    void setValue(std::optional<T> value)
    {
        if (value == m_value)
            return;
        m_value = std::move(value);
        notifyListeners();
    }

private:
    std::optional<T> m_value;
};

} // namespace zt
