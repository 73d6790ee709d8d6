#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace zt {

class ZTApplicationScaffold;
struct ZTApplicationStartedEvent;
struct ZTApplicationStoppedEvent;

// What a tab puts in its frame: the title bar's actions, the body, the drawer with its
// floating button, and whether it shows its children in the slideout.
struct ZTTabFrameParts
{
    QList<QWidget *> actions = {};
    QWidget *body = nullptr;
    QWidget *drawer = nullptr;
    QWidget *floatingButton = nullptr;
    // A slideout of the tab's own, shown from the start (none: the children's, or none).
    QWidget *slideout = nullptr;
    // Without a drawer the menu icon shows disabled.
    bool menuIconEnabled = false;
    // Room for the tab's close button in the title bar, unless the window's drawer is fixed.
    bool closeButtonRoom = true;
    // The slideout shows the child the applications store holds for exactly this tab (its
    // look-up by id falls back to the active tab, whose child is another tab's): rendered when
    // the tab's child starts, closed (or rendered again while shut) when it stops.
    bool showsChildren = false;
};

// The frame every feature tab is built on (the Files application, the list applications, the
// operator applications, and the tabs to come): the context, key, parameters and launch of the
// tab, the application scaffold with its caption, and the slideout of the tab's children.
class ZTTabFrame : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ~ZTTabFrame() override;

    // What the tab and its parts are built with.
    const ZTComponentContext &context() const { return m_context; }
    const std::optional<QString> &key() const { return m_key; }
    const std::optional<JsonMap> &parameters() const { return m_parameters; }
    const ZTApplicationInfo &applicationInfo() const { return m_applicationInfo; }
    ZTApplicationScaffold *scaffold() const { return m_scaffold; }
    // The last child shown in the slideout; none before the first.
    QWidget *slideoutComponent() const { return m_slideoutComponent; }
    bool slideoutOpen() const { return m_slideoutOpen; }

protected:
    ZTTabFrame(const ZTComponentContext &context, std::optional<QString> key,
               std::optional<JsonMap> parameters, QWidget *parent);

    // Builds the scaffold over the parts and lays it out as the tab's one child; once, when the
    // parts are made.
    void placeFrame(const ZTTabFrameParts &parts);
    // Deletes the scaffold and what it holds before the tab's own members go (their panes hear
    // the state the tab disposes of last).
    void deleteFrame();
    // The slideout opened or closed.
    virtual void slideoutOpened(bool open) { Q_UNUSED(open); }

private:
    void renderSlideout();
    void EB_ApplicationStarted(const ZTApplicationStartedEvent &event);
    void EB_ApplicationStopped(const ZTApplicationStoppedEvent &event);

    ZTComponentContext m_context;
    std::optional<QString> m_key;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    ZTApplicationScaffold *m_scaffold = nullptr;
    QPointer<QWidget> m_slideoutComponent;
    bool m_slideoutOpen = false;
    bool m_showsChildren = false;
};

} // namespace zt
