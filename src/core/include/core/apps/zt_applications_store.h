#pragma once

#include "core/apps/zt_tab_page.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

class ZTEventBus;

// The open applications of the desktop: the tabs in order, each with at most one attached
// slideout (its info's childApp), and the active id. Provided to the screens under this type;
// listeners are notified synchronously, inside the changing call. It builds and deletes no
// screen: whoever shows the tabs builds them into the infos' componentRef and releases those
// that leave; the store only keeps those guarded pointers.
class ZTApplicationsStore : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    virtual const QList<ZTTabbedApplicationPtr> &tabs() const = 0;
    virtual std::optional<QString> activeId() const = 0;

    virtual bool hasItems() const = 0;
    // The tab with exactly this id.
    virtual ZTTabbedApplicationPtr fetch(const QString &id) const = 0;
    // The tab with this id, else the tab whose child has it, else the active tab.
    virtual ZTTabbedApplicationPtr findById(const QString &id) const = 0;
    // The tab with this id or whose child has it; no fall-back to the active tab.
    virtual ZTTabbedApplicationPtr findTabOrChild(const QString &id) const = 0;
    // findById of the info's parentId.
    virtual ZTTabbedApplicationPtr findForChild(const ZTApplicationInfo &info) const = 0;
    // The first tab whose info matches `info` (the tab's info applies the rule).
    virtual ZTTabbedApplicationPtr findByMatch(const ZTApplicationInfo &info) const = 0;
    // The info (a tab's, else its child's) whose componentRef is the component.
    virtual std::optional<ZTApplicationInfo> findForWidget(const QWidget *component) const = 0;
    // Position of findById's tab; -1 for none.
    virtual int indexOf(const QString &id) const = 0;
    // Position of the tab with the active id or whose child has it; -1 for none.
    virtual int activeIndex() const = 0;
    virtual bool activeHasSlideout() const = 0;
    bool activeHasNoSlideout() const { return !activeHasSlideout(); }

    // An empty id makes no tab active. Each notifies.
    virtual void activate(const QString &id) = 0;
    virtual void activateIndex(int index) = 0;
    // Appends, replaces a non-matching tab of the same id or unique tag in place, or only
    // activates a matching open one; a tab with a child re-adds its parent.
    virtual void add(const ZTTabbedApplicationPtr &tab) = 0;
    // Removes the tab with this id (a child's id removes none) and activates a neighbour.
    virtual void remove(const QString &id) = 0;
    virtual void clear() = 0;

    // Attaches `child` (without a component: one is built for this tab) to `tab` and re-adds the
    // tab. Returns the child it replaced, so its owner can be told it stopped before the new one
    // shows.
    virtual std::optional<ZTApplicationInfo> attachChild(const ZTTabbedApplicationPtr &tab,
                                                         const ZTApplicationInfo &child) = 0;
    // Closes what `id` names: a tab (with its child) or a child (its parent becomes active).
    // Returns the info to report as stopped: the child's when the tab had one, else the tab's.
    // An id naming neither changes nothing and gives nothing (logged).
    virtual std::optional<ZTApplicationInfo> stop(const QString &id) = 0;
};

class ZTApplicationsStoreImpl : public ZTApplicationsStore, protected ZTTracerMixin
{
public:
    ZT_DECLARE_LOGGER("ZTApplicationsStore")

    explicit ZTApplicationsStoreImpl(ZTEventBus &bus, QObject *parent = nullptr);

    const QList<ZTTabbedApplicationPtr> &tabs() const override { return m_tabs; }
    std::optional<QString> activeId() const override { return m_activeId; }

    bool hasItems() const override { return !m_tabs.isEmpty(); }
    ZTTabbedApplicationPtr fetch(const QString &id) const override;
    ZTTabbedApplicationPtr findById(const QString &id) const override;
    ZTTabbedApplicationPtr findTabOrChild(const QString &id) const override;
    ZTTabbedApplicationPtr findForChild(const ZTApplicationInfo &info) const override;
    ZTTabbedApplicationPtr findByMatch(const ZTApplicationInfo &info) const override;
    std::optional<ZTApplicationInfo> findForWidget(const QWidget *component) const override;
    int indexOf(const QString &id) const override;
    int activeIndex() const override;
    bool activeHasSlideout() const override;

    void activate(const QString &id) override;
    void activateIndex(int index) override;
    void add(const ZTTabbedApplicationPtr &tab) override;
    void remove(const QString &id) override;
    void clear() override;

    std::optional<ZTApplicationInfo> attachChild(const ZTTabbedApplicationPtr &tab,
                                                 const ZTApplicationInfo &child) override;
    std::optional<ZTApplicationInfo> stop(const QString &id) override;

protected:
    ZTEventBus &bus() const { return m_bus; }

private:
    ZTEventBus &m_bus;
    QList<ZTTabbedApplicationPtr> m_tabs;
    std::optional<QString> m_activeId;
};

} // namespace zt
