#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_text.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace zt {

class ZTApplicationsStore;
class ZTEventBus;
class ZTRotatingIconButton;
class ZTScaffoldModel;
class ZTTabComponents;
class ZTTabbedPages;
struct ZTApplicationCaptionRequestEvent;
struct ZTApplicationInfoRequestEvent;
struct ZTApplicationPayloadEvent;
struct ZTApplicationPushEvent;
struct ZTApplicationStartEvent;
struct ZTApplicationStartedEvent;
struct ZTApplicationStopEvent;

// The body of a desktop: the open applications of the applications store as tabs, with a close
// button for the active one, and the answering side of the launch protocol on the application
// bus. Start events open a tab, attach a slideout to its parent tab or show a dialog; stop
// events close a tab or a slideout; the user's tab changes become deactivate, activate and
// tab-changed events. The tabs are the store's: the container keeps none and redraws (on the
// next turn of the event loop) when the store or the scaffold model notifies, updating its tab
// bar in place. Work queued for later is dropped when the container has gone.
//
// A dialog component is a ZTDialog that is also a ZTDialogComponent; it opens over a dark
// barrier that a click does not dismiss, and closes itself through its answer.
class ZTTabbedApplicationContainer final : public QWidget, private ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTabbedApplicationContainer")

    static constexpr int kCloseRight = 20;
    static constexpr int kCloseBoxHeight = 56;
    static constexpr QRgb kCloseColor = 0xFFED2E1C;

    struct Params
    {
        ZTTextProvider closeTooltip = {}; // each edition says it its own way
    };

    // The tabs' screens are built with the context, once the container is placed.
    ZTTabbedApplicationContainer(const ZTComponentContext &context, Params params,
                                 QWidget *parent = nullptr);
    ~ZTTabbedApplicationContainer() override;

    // Whether the close button shows, and where in a container `width` wide with `tabCount`
    // tabs: at the right, at the top with one tab (no tab bar then), under the bar with more.
    static bool showsCloseButton(bool hasTabs, bool activeHasSlideout, bool showTabs,
                                 bool fixedDrawer);
    static QRect closeButtonPlace(int width, int tabCount, QSize box);

    ZTTabbedPages *pages() const { return m_pages; }
    // The box around the close button (hidden while there is none).
    QWidget *closeBox() const { return m_closeBox; }
    ZTRotatingIconButton *closeButton() const { return m_closeButton; }

    // Draws the store's tabs now.
    void redraw();

    void ON_Close();
    void ON_TabIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void establish();
    void release();
    void scheduleRedraw();
    void placeCloseButton();

    void EB_ApplicationStart(const ZTApplicationStartEvent &event);
    void EB_ApplicationStarted(const ZTApplicationStartedEvent &event);
    void EB_ApplicationCaptionRequest(const ZTApplicationCaptionRequestEvent &event);
    void EB_ApplicationPayload(const ZTApplicationPayloadEvent &event);
    void EB_ApplicationPush(const ZTApplicationPushEvent &event);
    void EB_ApplicationStop(const ZTApplicationStopEvent &event);
    void EB_ApplicationInfoRequest(const ZTApplicationInfoRequestEvent &event);
    void ON_ApplicationsStoreChanged();

    void doActivateApp(const QString &id);
    void doDeactivateApp(const QString &id);
    void doNotifyTabChanged();

    ZTComponentContext m_context;
    Params m_params;
    QPointer<ZTApplicationsStore> m_store;
    // The screens of m_store's tabs, built here.
    std::unique_ptr<ZTTabComponents> m_components;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTScaffoldModel> m_scaffold;
    QMetaObject::Connection m_storeChanged;
    QMetaObject::Connection m_scaffoldChanged;
    ZTTabbedPages *m_pages;
    QWidget *m_closeBox;
    ZTRotatingIconButton *m_closeButton;
    // The tab an activate event was last fired for or shown: the one a tab change leaves.
    QString m_shownId;
    bool m_redrawPending = false;
};

} // namespace zt
