#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <memory>

namespace zt {

class ZTButtonStyleModel;
struct ZTCampaignDialogHooks;
class ZTCampaignScreenState;
class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTHelpDropdown;
class ZTPagingModel;

// The campaign tab's sub-toolbar, its buttons drawn as icon buttons: the page size, the package
// kind, the store user's copy and do-not-order buttons, the ordered-items slot, the two
// distribution filters (each only with its configured field, its definition and values), the
// field selection, the view type (table, tile), the help documents and the pager. It is made
// anew only when what it shows changed; the page size, the pager and the help drop-down outlive
// each bar.
class ZTCampaignToolbar final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignApp")

    static constexpr int kMaximumShownFields = 15;

    ZTCampaignToolbar(const ZTComponentContext &context, ZTCampaignScreenState &state,
                      std::shared_ptr<const ZTCampaignDialogHooks> hooks,
                      QWidget *parent = nullptr);
    ~ZTCampaignToolbar() override;

    // The list's paging, which the order buttons count the passing items of.
    void setPaging(ZTPagingModel *paging);
    // The ordered-items drop-down's maker, set by the part that builds the drop-down: while its
    // rule holds each bar places a new one after the order buttons. None: the slot stays empty.
    void setOrderedItemsMaker(std::function<QWidget *()> maker);
    void render(bool force = false);
    QCoro::Task<> ON_FieldSelectClick();

    QWidget *bar() const { return m_bar; }
    ZTDataPagerLimitSelect *pageSize() const { return m_pageSize; }
    ZTHelpDropdown *helpDropdown() const { return m_help; }

private:
    QWidget *filterControl(int filter, bool busy);
    QWidget *orderButtons(bool busy);
    void keepLastingParts();

    ZTComponentContext m_context;
    ZTCampaignScreenState &m_state;
    std::shared_ptr<const ZTCampaignDialogHooks> m_hooks;
    std::shared_ptr<ZTButtonStyleModel> m_buttonStyle;
    std::function<QWidget *()> m_orderedItems;
    QPointer<ZTPagingModel> m_paging;
    ZTDataPagerLimitSelect *m_pageSize = nullptr;
    ZTDataPager *m_pager = nullptr;
    ZTHelpDropdown *m_help = nullptr;
    QPointer<QWidget> m_bar;
    QStringList m_shape;
};

} // namespace zt
