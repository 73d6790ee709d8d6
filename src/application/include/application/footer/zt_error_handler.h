#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_text.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>
#include <vector>

class QTimer;

namespace zt {

class ApplicationText;
class ZTIcon;
class ZTPopup;
class ZTTooltip;
class ZTUserInfoModel;

// The footer part that shows what screens and services report on the bus: one modal ZTPopup
// per error, fatal error, warning, information, OK message and connection report, stacked
// over the window, each closed on its own by a press beside it. A reconnect attempt and a
// failed reconnect close the popups open before them; the attempt's popup stays until the
// connection is back, which closes every popup. In the footer an icon of the last severity
// (hidden while nobody is signed in); a long press on it plays a demonstration of every
// popup, one event per step. Nothing shown here is logged: the popup is the report.
class ZTErrorHandler final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTErrorHandler")

    static constexpr int kIconSize = 16;
    static constexpr std::chrono::milliseconds kDemoStep{2000};
    static constexpr std::chrono::milliseconds kLongPress{500};

    struct Params
    {
        std::chrono::milliseconds demoStep = kDemoStep;
        std::chrono::milliseconds longPress = kLongPress;
    };

    // The registry's constructor: the parameters are ignored.
    static ZTComponentConstructor create;

    explicit ZTErrorHandler(const ZTComponentContext &context, QWidget *parent = nullptr);
    explicit ZTErrorHandler(const ZTComponentContext &context, Params params,
                            QWidget *parent = nullptr);
    ~ZTErrorHandler() override;

    // The three cleaning steps of a reported text, and all three in their order.
    static QString removeJavaExceptions(const QString &text);
    static QString simplifyErrorMessage(const QString &text, const ApplicationText &texts);
    static QString convertIfJson(const QString &text);
    static QString cleanMessage(const QString &text, const ApplicationText &texts);

    ErrorSeverity severity() const { return m_severity; }
    // The popups open now, oldest first.
    QList<ZTPopup *> openPopups() const;
    ZTIcon *indicator() const { return m_icon; }
    ZTTooltip *indicatorTooltip() const { return m_tooltip; }
    bool isDemoRunning() const;

    // Closes every open popup, oldest first.
    void closeAll();
    // Fires the demonstration's events, the first after one step.
    void startDemo();
    // The events the demonstration fires, in order, as a fire on the bus each.
    static int demoLength();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct ZTErrorHandlerPopupRun;
    struct Report
    {
        ZTTextProvider title = {};
        QString message = {};
        std::optional<QString> details = std::nullopt;
        ErrorSeverity severity = ErrorSeverity::ok;
        bool closesOthers = false;
        bool dismissible = true;
    };

    void subscribe();
    void report(Report report);
    void popupEnded(ZTPopup *popup);
    void setSeverity(ErrorSeverity severity);
    void ON_UserInfoChanged();
    void ON_DemoStep();
    static void fireDemoEvent(ZTEventBus &bus, int step);

    ZTComponentContext m_context;
    Params m_params;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfoModel;
    ErrorSeverity m_severity = ErrorSeverity::ok;
    QList<QPointer<ZTPopup>> m_open;
    std::vector<ZTEventBusSubscription> m_subscriptions;
    ZTIcon *m_icon = nullptr;
    ZTTooltip *m_tooltip = nullptr;
    QTimer *m_pressTimer = nullptr;
    QTimer *m_demoTimer = nullptr;
    int m_demoStep = 0;
};

} // namespace zt
