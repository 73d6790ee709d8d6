#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;

namespace zt {

class IWidgetFactory;
class ZTConfigurationModel;
class ZTDesktopConfigurationLoader;
class ZTDesktopConfigurationModel;
class ZTEventBus;
class ZTListeningElement;
class ZTUserInfoModel;
struct ThemeData;
struct UserIsImpersonatingEvent;

// The frame into which the client places its desktop components: the sign-in page's body and
// every scaffold's body. It knows no component itself: it reads tag lists from the section of
// the desktop configuration that fits the user's sign-in state and builds each tag through the
// component registry, without key or parameters, into four areas: a header row, a body whose
// components lie over each other (first tag at the bottom), a footer bar and a hidden row whose
// components are built and live but take no space and get no input.
//
// It rebuilds when the configuration model notifies and when rebuild() is called (the page
// above does so when the user changes). A rebuild replaces an area's components only when that
// area's tag list changed, so components that stay keep their state. It works with what its
// context holds (the desktop configuration, its loader, the bus, the user-info model, the
// command line's customer and the registry, which builds each component with the context); a
// missing one leaves its part undone (no loader: no load, no registry: no components). As it is
// made it asks the configuration model to load the configuration of the customer it works for,
// and again, forced, when the user starts or stops acting for another customer.
class ZTDesktop final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDesktop")

    enum class Area { header, desktop, footer, offstage };
    static constexpr int kAreaCount = 4;

    // The footer bar's decoration for the current theme.
    using FooterDecoration = std::function<ZTDecoration(const QWidget &context, const ThemeData &)>;

    static constexpr int kFallbackFooterHeight = 32;
    static constexpr int kFooterPadding = 6;
    static constexpr int kDividerWidth = 20;
    static constexpr int kDividerInset = 3;
    static constexpr int kTopBorderWidth = 2;

    ZTDesktop(const ZTComponentContext &context, QWidget *parent = nullptr,
              FooterDecoration footerDecoration = {});
    ~ZTDesktop() override;

    // Only a top border, kTopBorderWidth wide, in the theme's primary colour: what every
    // screen that shows a desktop passes.
    static FooterDecoration primaryTopBorder();

    // The configuration's key of an area's list ("header", "desktop", "footer", "offstage").
    static QString listName(Area area);
    // "public" unless signed in; "private" when valid and active; "blocked" otherwise.
    static QString sectionName(const ZTUserInfoModel *users);
    // The section for the state, an empty object when the configuration has none.
    static JsonMap section(const JsonMap &configuration, const QString &name);
    // The list's text entries, in order; anything else is skipped.
    static QStringList tagsOf(const JsonMap &section, Area area);
    // The customer whose configuration the desktop loads: the one acted for, else the
    // command line's, else the user's own.
    static std::optional<QString> customerNameFor(const ZTUserInfoModel *users,
                                                  const QString &commandLineCustomer);

    // Builds again from the current configuration and sign-in state.
    void rebuild();

    // The area's row or stack; none while its list is empty (the body is always there).
    QWidget *area(Area area) const;
    // The built components of an area, in list order.
    QList<QWidget *> components(Area area) const;
    // The tags the area was last built from (unknown ones included).
    const QStringList &tags(Area area) const;
    // The name of the section the desktop shows.
    const QString &sectionShown() const { return m_section; }
    // The footer's dividers between neighbouring components.
    QList<QWidget *> footerDividers() const;
    // The loads this desktop started, forced ones included, and how many installed a new
    // configuration.
    int loadsStarted() const { return m_loadsStarted; }
    int loadsInstalled() const { return m_loadsInstalled; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct AreaState
    {
        QPointer<QWidget> container;
        QList<QPointer<QWidget>> components;
        QStringList tags;
        bool built = false;
    };

    void attach();
    void buildArea(Area area, const QStringList &tags, bool dividers);
    QWidget *makeContainer(Area area);
    void placeComponents(Area area);
    static void applyFooterTheme(QWidget &footer);
    QList<QWidget *> makeComponents(const QStringList &tags) const;
    void ON_UserIsImpersonating(const UserIsImpersonatingEvent &event);
    void startLoad(const std::optional<QString> &customerName, bool force);
    static QCoro::Task<void> runLoad(QPointer<ZTDesktop> self, std::optional<QString> name,
                                     bool force);

    FooterDecoration m_footerDecoration;
    QVBoxLayout *m_column = nullptr;
    std::array<AreaState, kAreaCount> m_areas;
    QString m_section;
    bool m_footerDividers = false;
    ZTListeningElement *m_consumer = nullptr;
    ZTComponentContext m_context;
    int m_loadsStarted = 0;
    int m_loadsInstalled = 0;
};

} // namespace zt
