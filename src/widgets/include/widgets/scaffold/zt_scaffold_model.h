#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <memory>
#include <optional>

namespace zt {

// What ZTScaffoldModel::copyWith changes; the rest is copied.
struct ZTScaffoldModelChanges
{
    std::optional<bool> fixedDrawer = std::nullopt;
    std::optional<bool> fixedDrawerOnlyIcons = std::nullopt;
    std::optional<bool> fullWidthSlideout = std::nullopt;
    std::optional<bool> modalSlideout = std::nullopt;
};

// The app-wide layout flags of the frames: whether the drawer stands fixed (and shows icons
// only), whether tabs show, how the slideout is shaped, and whether drawer and slideout are open.
// A setter that changes a value schedules one notification in a microtask, so listeners run
// after the step that changed it; setting the current value does nothing.
class ZTScaffoldModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    static constexpr double kDrawerWidth = 250;
    static constexpr double kIconsOnlyDrawerWidth = 62.5;

    explicit ZTScaffoldModel(QObject *parent = nullptr);

    // The layout flags of the scaffold a widget sits in: a scaffold frame provides a copy for
    // its drawer and slideout, a single-file application its own, the root scope the program's.
    // One of the look-ups through the widget tree that stay (docs/design.md).
    static ZTScaffoldModel *above(const QObject *context);

    bool fixedDrawerOnlyIcons() const { return m_fixedDrawerOnlyIcons; }
    bool fixedDrawer() const { return m_fixedDrawer; }
    bool showTabs() const { return m_showTabs; }
    bool modalSlideout() const { return m_modalSlideout; }
    bool fullWidthSlideout() const { return m_fullWidthSlideout; }
    bool isDrawerOpen() const { return m_isDrawerOpen; }
    bool isSlideoutOpen() const { return m_isSlideoutOpen; }

    void setFixedDrawerOnlyIcons(bool value);
    void setFixedDrawer(bool value);
    void setShowTabs(bool value);
    void setModalSlideout(bool value);
    void setFullWidthSlideout(bool value);
    void setIsDrawerOpen(bool value);
    void setIsSlideoutOpen(bool value);

    // Icons only needs the fixed drawer too: a sliding drawer always shows its labels.
    bool iconsOnly() const { return m_fixedDrawer && m_fixedDrawerOnlyIcons; }
    double drawerWidth() const { return iconsOnly() ? kIconsOnlyDrawerWidth : kDrawerWidth; }
    // The left offset of the content beside a fixed drawer.
    double scaffoldOffset() const { return m_fixedDrawer ? drawerWidth() : 0; }

    // A new model with the given values and this one's for the rest; showTabs is copied, the
    // open flags start false.
    std::shared_ptr<ZTScaffoldModel> copyWith(const ZTScaffoldModelChanges &changes) const;

private:
    void update(bool &field, bool value);

    bool m_fixedDrawerOnlyIcons = false;
    bool m_fixedDrawer = false;
    bool m_showTabs = true;
    bool m_modalSlideout = false;
    bool m_fullWidthSlideout = false;
    bool m_isDrawerOpen = false;
    bool m_isSlideoutOpen = false;
};

} // namespace zt
