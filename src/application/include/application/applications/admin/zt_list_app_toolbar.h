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

namespace zt {

class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTDropdown;
class ZTIconButton;
class ZTListAppExtension;
class ZTListAppParts;
class ZTListAppState;
class ZTUserPicker;
class ZTViewTypeSelector;

// The bar above a list application's records: page size, selection buttons while several may be
// chosen, the user picker of the user settings while a user is chosen, field selection, the
// list filter (green while its first row is valid), view types, options and the pager. The bar
// is made anew only when what it shows changed; the page size, the pager and the picker outlive
// it. The record list takes this box over as its toolbar.
class ZTListAppToolbar final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListApp")

    static constexpr int kMaximumShownFields = 15;
    static constexpr QRgb kActiveFilterColor = 0xFF198754;

    ZTListAppToolbar(const ZTComponentContext &context, ZTListAppState &state,
                     const ZTListAppParts &parts, QWidget *parent = nullptr,
                     ZTListAppExtension *extension = nullptr);
    ~ZTListAppToolbar() override;

    QWidget *bar() const { return m_bar; }
    ZTDataPagerLimitSelect *pageSize() const { return m_pageSize; }
    ZTDataPager *pager() const { return m_pager; }
    // Each null while the bar does not show it.
    QWidget *selector() const { return m_selector; }
    ZTUserPicker *userPicker() const;
    ZTIconButton *fieldSelectButton() const { return m_fieldSelect; }
    ZTIconButton *filterButton() const { return m_filter; }
    ZTViewTypeSelector *viewTypeSelector() const { return m_viewTypes; }
    ZTDropdown *options() const { return m_options; }

    // The bar anew when what it shows differs (always when forced: a language change).
    void render(bool force = false);
    void ON_FilterEditClick();
    QCoro::Task<> ON_FieldSelectClick();

private:
    QWidget *renderBar();
    QStringList shapeNow() const;

    ZTComponentContext m_context;
    ZTListAppState &m_state;
    const ZTListAppParts &m_parts;
    QPointer<ZTListAppExtension> m_extension;
    // The extension's controls after the filter button; they outlive the bar.
    QList<QPointer<QWidget>> m_extraControls;
    QWidget *m_bar = nullptr;
    QStringList m_shape;
    ZTDataPagerLimitSelect *m_pageSize = nullptr;
    ZTDataPager *m_pager = nullptr;
    QPointer<ZTUserPicker> m_picker;
    QPointer<QWidget> m_selector;
    // The controls of the bar shown now (renderBar sets them with it).
    ZTIconButton *m_fieldSelect = nullptr;
    ZTIconButton *m_filter = nullptr;
    ZTViewTypeSelector *m_viewTypes = nullptr;
    ZTDropdown *m_options = nullptr;
};

} // namespace zt
