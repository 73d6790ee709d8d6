#pragma once

#include "core/composition/zt_component_context.h"
#include "core/services/run_mode_service.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/common/zt_placed_part.h"

#include "pkg_core/json_value.h"

#include <QColor>
#include <QString>

#include <optional>

namespace zt {

class WidgetsText;
class ZTLabel;

// The footer's mark of the kind of server: "DEV", "STA", "PROD", or the run mode itself, with a
// tooltip that says what it means; "--" while the server has not answered and "unknown" when it
// could not tell.
class ZTDevelopmentIndicator final : public ZTPlacedPart
{
    Q_OBJECT
public:
    struct Display
    {
        QString label;
        QString tooltip;
        bool operator==(const Display &) const = default;
    };

    static ZTComponentConstructor create;

    explicit ZTDevelopmentIndicator(const ZTComponentContext &context, QWidget *parent = nullptr);

    static Display displayOf(const ZTRunMode &mode, const WidgetsText &texts);

    const ZTRunMode &runMode() const { return m_query->runMode(); }
    RunModeService *query() const { return m_query; }
    ZTLabel *label() const { return m_label; }

protected:
    void contextAttached() override;

private:
    RunModeService *m_query;
    ZTLabel *m_label;
};

// Wraps the signed-in application: while active and the server's run mode names a development
// or staging server, a ribbon with the run mode lies across the top-end corner of the wrapped
// widget. The ribbon takes no input, so everything under it stays usable.
class ZTDevelopmentBanner final : public ZTPlacedPart
{
    Q_OBJECT
public:
    static constexpr double kFontSize = 10.2;
    static constexpr int kFontWeight = 900;
    static QColor textColor() { return Qt::white; }
    static QColor ribbonColor() { return QColor::fromRgba(0xC8B71C1C); }

    explicit ZTDevelopmentBanner(const ZTComponentContext &context, QWidget *child,
                                 QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    // Active: laid out left to right and asking the server; inactive: the child alone, as if
    // unwrapped. Each activation asks again.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    const ZTRunMode &runMode() const { return m_query->runMode(); }
    RunModeService *query() const { return m_query; }
    bool showsBanner() const;
    QString bannerText() const;
    // The ribbon's own widget (a square over the corner).
    QWidget *ribbon() const { return m_ribbon; }

protected:
    void contextAttached() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshBanner();
    void placeRibbon();

    QWidget *m_child;
    RunModeService *m_query;
    QWidget *m_ribbon;
    bool m_active = false;
};

} // namespace zt
