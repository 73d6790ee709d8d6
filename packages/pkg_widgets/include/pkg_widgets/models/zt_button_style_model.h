#pragma once

#include "pkg_core/enum_names.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <array>
#include <memory>
#include <optional>

namespace zt {

// Which kind the buttons of a group are drawn as.
enum class ZTButtonStyle { filled, outlined, icon };

template <>
struct EnumNames<ZTButtonStyle>
{
    static constexpr const char *type = "ZTButtonStyle";
    static constexpr std::array<const char *, 3> members = {"filled", "outlined", "icon"};
};
// Its text form is enumToString: "ZTButtonStyle.filled".

struct ZTButtonStyleModelInit
{
    ZTButtonStyle style = ZTButtonStyle::icon;
    bool withAccentColor = true;
};

// Provided above a group of buttons: the kind they are drawn as and whether they use their
// accent colour. A setter notifies at once, and only when the value changes.
class ZTButtonStyleModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    using Init = ZTButtonStyleModelInit;
    explicit ZTButtonStyleModel(Init init = {}, QObject *parent = nullptr);

    ZTButtonStyle style() const { return m_style; }
    bool withAccentColor() const { return m_withAccentColor; }
    void setStyle(ZTButtonStyle style);
    void setWithAccentColor(bool on);

    // A new model, without listeners, of the given style and accent flag (this model's flag when
    // none is given).
    std::shared_ptr<ZTButtonStyleModel> copyWith(ZTButtonStyle style,
                                                 std::optional<bool> withAccentColor = {}) const;

private:
    ZTButtonStyle m_style;
    bool m_withAccentColor;
};

} // namespace zt
