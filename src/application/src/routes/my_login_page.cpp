/*
 * Builds the page that holds the login dialog: an optional title bar above a desktop, both wrapped
 * in a SessionRouter. The bar looks up its background each time it paints, while its heading
 * carries a fixed colour and is remade when that colour changes. The accessors ask the desktop for
 * its areas and components on each call, so they follow what it holds at that moment.
 */
#include "application/routes/my_login_page.h"

#include "application/desktop/zt_desktop.h"
#include "application/login/zt_login_dialog.h"
#include "application/routes/session_router.h"
#include "application/window/my_app.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {
namespace {

// A bar that fills itself with a colour of the current theme and follows theme changes.
class LoginPageBand : public QWidget
{
public:
    using Fill = QColor (*)(const ThemeData &);
    LoginPageBand(Fill fill, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The temporary painter ends with this statement, before the paint event returns, as Qt
        // requires.
        QPainter(this).fillRect(rect(), m_fill(ThemeQt::current()));
    }

private:
    Fill m_fill;
};

QColor appBarColor(const ThemeData &theme)
{
    // Background and foreground fall back separately: a theme that sets only the bar's background
    // still takes its text colour from onPrimary.
    return theme.appBarTheme.backgroundColor.value_or(theme.colorScheme.primary);
}

QColor onAppBarColor(const ThemeData &theme)
{
    return theme.appBarTheme.foregroundColor.value_or(theme.colorScheme.onPrimary);
}

// The application bar: the product's name as a heading, in the bar's foreground colour.
class LoginTitleBar final : public LoginPageBand
{
public:
    LoginTitleBar()
        : LoginPageBand(&appBarColor)
        , m_row(new QHBoxLayout(this))
    {
        setFixedHeight(MyLoginPage::kTitleBarHeight);
        m_row->setContentsMargins(16, 0, 16, 0);
        makeHeading();
    }
    ZTHeading *heading() const { return m_heading; }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The heading's colour is part of its style: a new theme makes a new heading.
        if (event->type() == QEvent::PaletteChange && m_colour != onAppBarColor(ThemeQt::current()))
            makeHeading();
    }

private:
    void makeHeading()
    {
        // Later: a theme change reaches this while the toolkit walks every widget.
        if (m_heading) {
            // The deferred delete leaves the old heading alive until the event loop runs, so it is
            // hidden at once to keep two headings from showing together.
            m_heading->hide();
            m_heading->deleteLater();
        }
        // Kept for changeEvent to compare, so a palette change that leaves this colour alone does
        // not remake the heading.
        m_colour = onAppBarColor(ThemeQt::current());
        ZTTextStyle style;
        style.color = m_colour;
        m_heading = new ZTHeading(fixedText(MyApp::kTitle), style);
        // Index 0 puts the new heading ahead of the old one, which may still be in the row.
        m_row->insertWidget(0, m_heading, 0, Qt::AlignVCenter | Qt::AlignLeft);
    }

    QHBoxLayout *m_row;
    ZTHeading *m_heading = nullptr;
    QColor m_colour;
};

} // namespace

MyLoginPage::MyLoginPage(const ZTComponentContext &context, bool showTitleBar, QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget(this);
    auto *column = tightColumn(content);
    if (showTitleBar) {
        m_titleBar = new LoginTitleBar;
        column->addWidget(m_titleBar);
    }
    m_desktop = new ZTDesktop(context, content, ZTDesktop::primaryTopBorder());
    // The stretch of 1 gives the desktop all the height that the fixed title bar leaves.
    column->addWidget(m_desktop, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The router's constructor puts content into its own layout and so becomes its parent; this
    // page then only has to lay out the router.
    m_router = new SessionRouter(context, content, this);
    layout->addWidget(m_router);
}

QWidget *MyLoginPage::footer() const
{
    return m_desktop->area(ZTDesktop::Area::footer);
}

QWidget *MyLoginPage::body() const
{
    return m_desktop->area(ZTDesktop::Area::desktop);
}

QWidget *MyLoginPage::loginDialog() const
{
    // The area can hold other components, so the first one that is a ZTLoginDialog is returned, or
    // null when there is none.
    for (QWidget *component : m_desktop->components(ZTDesktop::Area::desktop)) {
        if (qobject_cast<ZTLoginDialog *>(component))
            return component;
    }
    return nullptr;
}

} // namespace zt
