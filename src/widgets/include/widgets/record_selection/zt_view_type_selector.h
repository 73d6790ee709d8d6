#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace zt {

class ZTDropdown;

// The drop-down of a list's toolbar that switches the list between the views its owner offers
// and hands the choice back; the owner shows the view and passes the new current one in. The
// current view's entry is disabled.
class ZTViewTypeSelector final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTViewTypeSelector")

    struct Params
    {
        ViewType viewType = ViewType::table;
        // In menu order; a view without a label (form, order line) is left out.
        QList<ViewType> viewTypes = {};
        std::function<void(ViewType)> onChanged = {};
    };
    explicit ZTViewTypeSelector(Params params, QWidget *parent = nullptr);

    static ZTIcons iconOf(ViewType viewType);

    // The drop-down is made anew for another view.
    void setViewType(ViewType viewType);
    ViewType viewType() const { return m_params.viewType; }
    ZTDropdown *dropdown() const { return m_dropdown; }

private:
    void build();

    Params m_params;
    ZTDropdown *m_dropdown = nullptr;
};

} // namespace zt
