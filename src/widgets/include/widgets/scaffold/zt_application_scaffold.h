#pragma once

#include "widgets/scaffold/zt_scaffold_model.h"

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTApplicationsStore;

class ZTAppBar;
class ZTDividedRow;
class ZTScaffoldFrame;

struct ZTApplicationScaffoldSettings
{
    ZTTextProvider caption = {}; // the application's caption function
    QList<QWidget *> actions = {};
    QWidget *body = nullptr;
    QWidget *drawer = nullptr;
    QWidget *slideout = nullptr; // the built component of the application's child
    QWidget *floatingButton = nullptr;
    bool menuIconEnabled = false;
    // Set where the tab container's close button floats over the title bar's right end.
    bool closeButtonRoom = false;
    std::function<void(bool open)> onSlideoutChanged = {};
    // The store that knows the slideout's launch form (the context's).
    const ZTApplicationsStore *applications = nullptr;
};

// The frame of one application: a title bar with the menu icon, the caption and the actions,
// the application's drawer, the body, a floating button on the content's top edge and the
// slideout area at the right, where the slideout sees a model copy with the form its launch
// asked for (the applications store it is given knows it). It keeps the app-wide scaffold model's
// open flags current.
class ZTApplicationScaffold final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTZTApplicationScaffoldState")
    static constexpr int kActionsRoomForCloseButton = 64;
    static constexpr int kActionsRightPadding = 20;

    // The app-wide scaffold model is the one provided above the scaffold when it is used.
    explicit ZTApplicationScaffold(ZTApplicationScaffoldSettings settings,
                                   QWidget *parent = nullptr);

    bool isDrawerOpen() const;
    bool isSlideoutOpen() const;
    void openDrawer();
    // Closes whichever of the drawer and the slideout area is open.
    void doCloseDrawerOrSlideout();

    // A new slideout setting: one that differs from the current one opens the area in a
    // microtask.
    void setSlideout(QWidget *slideout);

    ZTScaffoldFrame *frame() const { return m_frame; }
    ZTAppBar *appBar() const { return m_appBar; }
    QWidget *menuIcon() const { return m_menuIcon; }
    ZTDividedRow *actionsRow() const { return m_actions; }
    QWidget *slideout() const { return m_slideout; }
    // The model the drawer, and the model the slideout, see above them.
    ZTScaffoldModel *drawerModel() const { return m_drawerModel; }
    ZTScaffoldModel *slideoutModel() const { return m_slideoutModel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor backgroundColor() const;
    QWidget *renderAppBar();
    void renderSlideout();
    void onDrawerChanged(bool open);
    void onSlideoutChanged(bool open);
    ZTScaffoldModel *model() const;

    ZTApplicationScaffoldSettings m_settings;
    std::shared_ptr<ZTScaffoldModel> m_ownModel; // when no app-wide model is provided
    ZTScaffoldFrame *m_frame;
    ZTAppBar *m_appBar = nullptr;
    QWidget *m_menuIcon = nullptr;
    ZTDividedRow *m_actions = nullptr;
    QPointer<QWidget> m_slideout;
    QPointer<ZTScaffoldModel> m_drawerModel;
    QPointer<ZTScaffoldModel> m_slideoutModel;
};

struct ZTScaffoldSettings
{
    ZTAppBar *appBar = nullptr;
    QWidget *drawer = nullptr;
    QWidget *body = nullptr;
    bool openDrawerOnStart = false;
    int openDrawerDelayMs = 1000;
};

// The frame of an edition's home screen: the bar, the body and the drawer, which slides in over
// the content or stands fixed at the left edge as the app-wide scaffold model says.
class ZTScaffold final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTScaffold(ZTScaffoldSettings settings, QWidget *parent = nullptr);

    ZTScaffoldFrame *frame() const { return m_frame; }
    QWidget *drawer() const { return m_drawer; }
    bool isDrawerOpen() const;
    void openDrawer();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void place();

    ZTScaffoldSettings m_settings;
    std::shared_ptr<ZTScaffoldModel> m_ownModel; // before m_model: its initialiser may fill it
    ZTScaffoldModel *m_model = nullptr;
    ZTScaffoldFrame *m_frame;
    QPointer<QWidget> m_drawer;
    bool m_fixed = false;
};

} // namespace zt
